#pragma once
// The bidder: chooses the computer's calls and records every call with its
// meaning, alert and the ranges it shows.
//
// One object works over the deal being bid (DealState). Its members are the
// bidding context that is set up for the seat to call and the per-candidate
// values of the evaluation; the raters are member functions with no arguments
// that read the context and write the candidate's result (CallMeaning,
// CallAlert, CallScore, ShownBlock). What the table does while an auction is
// recorded (the room, the alerts shown, the hands shown, the auction list) it
// asks of the table's AuctionTable. The bidder keeps no pointer into the
// deal: a copy made over a copied DealState (the hint pad, the test pad,
// explanations) evaluates without touching the live auction.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/ShownRanges.h"

namespace tw {
class AuctionList;
class Clock;
class DealState;
struct THands;
} // namespace tw

namespace tw::bidding {

class AuctionTable;

// Combined points for a suit and for a notrump contract by level 1..8, and
// the game level of each strain.
inline constexpr std::array<int, 9> SuitLevelPoints{0, 16, 18, 23, 26, 29, 32, 37, 50};
inline constexpr std::array<int, 9> NotrumpLevelPoints{0, 16, 23, 25, 31, 35, 33, 37, 50};
inline constexpr std::array<int, 5> GameLevels{5, 5, 4, 4, 3};

// Whether two meaning sets share a meaning.
bool Intersects(const TMeaningSet& a, const TMeaningSet& b);

// A seat value that names no seat: the opener, responder and declarer before
// anyone has opened or bid.
inline constexpr int NoSeat = 4;

// Which rater and rule decided a candidate: filled while tracing is on.
struct RuleTrace {
    int call = 0;
    std::string routedTo; // the rater the dispatch chose
    std::string rater;    // the rater whose rule decided
    int rule = 0;
    int meaning = 28;
    int score = 0;
    bool accepted = false;
};

// The bidder's working variables: plain values, copied whole with the bidder.
struct BidContext {

    // ---- Rule trace ----
    bool Tracing = false;
    std::vector<RuleTrace> Trace;

    // ---- Bidding context (set by SetupBidContext) ----
    bool Choosing = false;
    int BestScore = -50;
    int CallScore = 0;
    TShownRanges BestShown{};
    TShownRanges ShownBlock{};
    TShownRanges PartnerShown{};
    TShownRanges SavedShown{};
    int PartnerMeaning = 26;
    int OwnLastMeaning = 26;
    int PartnerLastCall = 2, LhoLastCall = 2, OwnLastCall = 2;
    int PartnerPreviousCall = 2, OwnPreviousCall = 2;
    int PartnerLastStrain = 4, OwnLastStrain = 4;
    int PartnerMin = 0, PartnerMax = 40;
    double PartnerLosers = 12.0;
    int PartnerSuit = 5, PartnerSecondSuit = 5;
    int RhoSuit = 5, LhoSuit = 5;
    int PairMinPoints = 0, PairMaxPoints = 0;
    int SlamTryNeed = 31, SlamNeed = 33;
    int SavedExtraPoints = 0;
    // The call vetoed for too much strength that understates the hand least
    // (highest maximum shown, then best score), its score and that maximum.
    int FallbackCall = 2, FallbackScore = -200, FallbackMax = -1;
    // The five-level slam tries of this choice that give way to the ace ask
    // (a bit per call code), and whether 4NT is being rated in place of one.
    std::uint64_t TriesGivingWayToAsk = 0;
    bool AskingInPlaceOfTry = false;
    // Over partner's forcing call, or in the side's game force, the calls
    // the seat may make when every call is rejected (bids none above game
    // and no ace ask, and over the opponents' bid the double): the cheapest
    // call of this choice not vetoed, and the cheapest one a rater explained
    // (pass = none).
    int CheapestStandingCall = 2;
    int CheapestExplainedCall = 2;
    // Six of the agreed suit, bid in place of an ace ask whose answer two
    // aces short is past five of the suit (pass = none).
    int SlamInPlaceOfAsk = 2;
    int DoubledContract = 2;
    // The candidate was vetoed because the hand is stronger than it shows;
    // and, by seat, whether the seat's last call was made so (the fallback
    // for a pass vetoed for strength).
    bool VetoedForStrength = false;
    std::array<bool, 4> LastCallUnderstated{};
    // By seat, the alert of the seat's last call, noted whether or not the
    // note is shown, since an alert that says the call forces binds partner.
    std::array<int, 4> LastCallAlert{};
    std::array<bool, 3> AceControlsOnly{}; // by side 1..2
    bool StrongBalancingDouble = false;
    // The dealer and vulnerability of the deal being bid (the hand file's).
    int DealDealer = 0;
    int DealVulnerability = 0;

    // ---- Slam asks: kept from one candidate to the next of a call ----
    int KeyCardTotal = 0;
    int AnswerStep = 0;

    // ---- Precision sequences ----
    // Steps from the last contract to the candidate, set for every candidate
    // the Precision dispatch rates.
    int PrecisionSteps = 0;
    // Ace, king and queen held in the suit whose quality partner asked.
    int PrecisionTopHonours = 0;
    // The answer names no suit: partner's artificial answer is rated as a
    // response to a suit opening, and its strain is no suit to raise.
    bool AnswerNamesNoSuit = false;

    // ---- Per-candidate values (set by DispatchBidEvaluation) ----
    int JumpLevel = 0;
    bool CandidateIsMajor = false;
    int GameLevelOfStrain = 4;
    int FitTarget = 7;
    int InviteNeed = 0;
    bool PassIsBad = false;
    int PassShownPoints = 0;

    // ---- Responses to a notrump opening ----
    // The suit a transfer shows: the strain above the candidate's.
    int TransferSuit = 0;
};

class Bidder : public BidContext {
public:
    // The bidder of the deal, recording its auction at `table` (none: as in
    // the open room, every alert noted, no list to fill).
    Bidder(DealState& state, AuctionTable* table);
    // The same working state over another deal (normally a copy of the one
    // this bidder works on), at no table, so that nothing it does reaches the
    // live table.
    Bidder(const Bidder& other, DealState& state);
    Bidder(const Bidder&) = delete;
    Bidder& operator=(const Bidder&) = delete;

    DealState& State() { return deal; }
    // The dealer and vulnerability of the deal to be bid; set before
    // StartBidding.
    void SetDeal(int dealer, int vulnerability) {
        DealDealer = dealer & 3;
        DealVulnerability = vulnerability & 3;
    }

    // ---- Auction control ----
    // Starts the auction of the deal now loaded; the auction's start time is
    // taken from `clock` when one is given.
    void StartBidding(const Clock* clock = nullptr);
    void InitBidding();
    void SetupBidContext();
    void EvaluateCandidateBid(int call);
    void ChooseBid();
    // Makes CallToMake for the seat to call; refuses (returns false, records
    // nothing) a call that is not legal now.
    bool MakeCall();
    void ComputerBids();
    bool AuctionOver() const;
    int CallBefore(int n) const;
    bool IsLegalCall(int call) const;
    // Makes the given calls again from the start of the auction, each
    // evaluated as a made call whoever calls it (after calls are taken back).
    bool ReplayAuction(const std::vector<int>& calls);

    // Auction list rows.
    void ShowAuctionCall(int n);
    int AuctionRowOfCall(int n) const;
    std::string AuctionFirstRow() const;

    // ---- Dispatch and veto ----
    void DispatchBidEvaluation();
    void CheckShownRanges();
    // The candidate shows more cards in the suit than the bidder holds (one
    // card more is allowed once, in the suit the rater marked), against the
    // bidder's record before the call.
    bool ShowsCardsNotHeld(int suit, const TShownRanges& before);
    void MergeShownRanges(int& points);
    bool HoldsControl(int suit);

    // ---- Meanings, alerts and shown-range setters ----
    void SetPointRange(int lo, int hi);
    void SetSuitRange(int suit, int lo, int hi);
    void SetBalancedRanges();
    void SetAllSuitsRange(int n);
    void SetPointRangeFromCard(const std::string& tag);
    void SetMinPointsForLevel(int level);
    void SetPointRangeForLevel(int level);
    void RaiseSuitControl(int suit);
    void AddLongSuitPoints();
    void CheckMinimumSuitBid();
    void MarkShownStoppers();
    std::string AlertText(int n) const;

    // ---- Valuation and trump tracking during the auction ----
    void InitialHandValuation(int seat);
    void AdjustHonourValue(int seat, int suit);
    bool CallShowsSuit(int suit);
    void RevalueAfterCall(int seat);
    void AddSupportPoints(int seat, int suit);
    void AddLengthPointsOverNotrump();
    void TrackIntendedSuit();
    void TrackAgreedSuit();

    // ---- Predicates and convention readers ----
    static int CallDistance(int a, int b) { return b - a; }
    int OpponentsMinPoints();
    bool ValuesForNoTrump();
    int StoppedSuitCount();
    void ShowStoppersWherePartnerHasNone();
    int FindUnguardedDoubleton();
    int PointsNeededForLevel(int level);
    bool SuitFirstRoundControlled(int s);
    bool SuitSecondRoundControlled(int s);
    bool SuitControlledForSlam(int s);
    bool BetterCallKept();
    int MeaningOfSeat(int seat);
    bool JacobyTransfersOn();
    bool HasVoid();
    bool HasSingleton();
    bool SlamControlsHeld();
    static int VulMargin(int v);
    bool WeakNoTrump();
    std::string NoTrumpRangeTag();
    static bool IsMajor(int strain) { return strain == 2 || strain == 3; }
    static int OtherMajor(int strain) { return strain == 2 ? 3 : 2; }
    bool HasTwoFits();
    int ConventionBid(const std::string& code);
    bool NegativeDoubleApplies();
    int OpponentSuit();
    bool PartnerBidGame();
    bool BalancingSeat();
    void FindUnbidSuits(int mode);
    bool OpponentSuitsStopped();
    int ConventionHigh(const std::string& stem);
    int ConventionLow(const std::string& stem);
    bool WeakJumpShiftApplies();
    int WeakTwoMaxPoints();
    bool SystemIsStandard();
    bool SystemIsGoren();
    bool SystemIsKaplan();
    bool SystemIsPrecision();
    bool SystemIsForum();
    bool SystemIsTwoOverOne();
    bool SystemIsTwoOverOneOrKaplan();
    bool SRFOrODFApplies();
    bool MDRIOrMODIApplies();
    bool MajorOneNTForcing();
    int ClubLength();
    int DiamondLength();
    int HeartLength();
    int SpadeLength();
    bool MajorRaiseForcing();
    bool FourCardMajorOpening();
    bool UnguardedSuitsAtLeast(int n);
    bool OpenerNegativeDoubleCase();
    bool KeyCardAskOn();
    bool KeyCardsOn();
    bool OpenerMeaningInSet();
    bool CueBidRaiseOn();
    bool LebensohlOn();
    bool PartnerRepeatedSuit();
    bool TwoOverOneGameForcing();
    void SetSlamPointRange();
    void ScoreAceAsk();
    bool ItalianJumpAllowed();
    // The text of the call picture: the long form of the call with the
    // doubled state (undoubled on the hint and test pads), and " by " and the
    // declarer's name when asked.
    std::string CallImageText(int call, bool withDeclarer);

    // ---- Opening bids ----
    void OpeningBid();
    void OneLevelSuitOpening();
    void TwoLevelOpening();
    void NotrumpOpening();
    void WeakTwoOpening();
    void FlanneryOpening();
    void RomanTwoDiamonds();
    void IntermediateTwoOpening();
    void PreemptOpening();
    void PrecisionOpening();
    void MajorSuitOpening();
    void MinorSuitOpening();
    void FourthSeatRule();
    bool NamyatsPlayed();
    bool FourCardMajorAllowed();

    // ---- Pass evaluation ----
    void EvaluatePass();
    void PassGeneralRules();
    void PassTail();
    void PreferencePass();
    bool FitInLastSuit();
    void LeaveInPenaltyDouble();
    void LimitOthersMax(int suit, int n);
    void PassWithTenMax();

    // ---- Penalty doubles ----
    void RatePenaltyDouble();
    double DefensiveTricks();
    int TrumpTricks();
    int LeadDirectingSuit();
    void ScorePenaltyMargin(int x);

    // ---- Raters of the later families: each leaves its candidate
    // undefined until its family is built ----
    void SlamDispatch();
    void DefendOneNotrump();
    void EvaluateDouble();
    void EvaluateRedouble();
    void ItalianShapeJump();
    void BidPCDispatch();
    void Bid_AfterOverCall();
    void Bid_Again();
    void Bid_Special();
    void CompetitiveSuitBid();
    void RespondToNTOpening();
    void RespondToSuitOpening();
    void Overcall();

    // ---- Responses to a suit opening, the general constructive raters, the
    // slam zone with its asks and answers, and the strong two openings ----
    // Responses to partner's one of a suit: routing and raises.
    void SuitResponse();
    void RaisePartner();
    void SingleRaise();
    void JumpRaise();
    void BergenRaises();
    bool DruryApplies();
    void DruryResponse();
    // Responses to partner's one of a suit: new suits and notrump.
    void OneLevelNewSuit();
    void TwoLevelNewSuit();
    void TwoOverOneTest();
    void JumpShiftResponse();
    void DoubleJumpResponse();
    void OneNTResponse();
    void TwoNTResponse();
    void ThreeNTResponse();
    // The general constructive rater, routing by strain.
    void FindBid();
    void NTRangeBid();
    void NTAfterOurOpening();
    // Raises of the agreed suit, bids in the trump suit, preference.
    void TrumpRaise();
    void TrumpSuitBid();
    void RaiseByLevel();
    bool PartnerSuitPreference();
    // The general new-suit rater.
    void NewSuitOrRaise();
    void StrongCueBid();
    bool CheaperControlAvailable();
    bool PartnerLastSuitIsNew();
    // The constructive suit and notrump rater.
    void ConstructiveSuitBid();
    void NewSuitBid();
    void AfterStaymanFollowUp();
    void CompetitiveRebidToPlay();
    void WideRangeAdjust();
    bool FourthSuitApplies();
    // Responder's and advancer's later suit calls.
    void RespondersRebid();
    void RaisePartnersSuit();
    void SecondRoundBid();
    void PreferenceOrNewSuit();
    void CompetitiveNewSuit();
    bool TwoLevelSoundTag();
    bool NotTwoLevelSound() { return !TwoLevelSoundTag(); }
    // Natural and unusual notrump bids.
    void NaturalNTBid();
    void UnusualNTBid();
    void NTVersusFit();
    // Cue bids of the opponents' suit and bids over their two-suiter.
    void CueBidTheirSuit();
    void WesternCue();
    void SplinterBid();
    void BidOverTwoSuiter();
    // The opponents' two suits of their two-suited call (first 4: only one
    // known) and a third suit for our cue response.
    void TheirTwoSuits(int& first, int& second, int& cue);
    // Slam zone bidding.
    void PlaceContract();
    void NTSlamBid();
    void SlamTry();
    void ControlBid();
    void TrumpsAgreedBid();
    bool CheckSlamControls();
    bool SlamIsSafe();
    bool SlamIsSafe(int level, const TShownRanges& partner);
    bool SlamAcesHeld(int level);
    bool SlamAcesHeld(int level, const TShownRanges& partner);
    bool SlamFailsOnlyOnAces();
    bool AceAnswersStopAtFive();
    bool AceAnswersShortStopAtFive(int ask, int shortBy);
    bool SignsOffOffAnAce();
    bool AskForAcesFirst();
    bool BidOrRaisedByBoth(int suit);
    bool IsFiveLevelSlamTry();
    void AskInPlaceOfFiveLevelTry();
    bool PartnerTriedForSlamAtFive();
    // The last bid before partner's last call (pass: none).
    int ContractBeforePartnersCall();
    // Partner's last call, the contract, is a jump to game or past it.
    bool PartnerJumpedToGame();
    bool HoldsAcesTheTryLacks();
    int KeyCardCount(int rank);
    bool OurSideAskedAces();
    bool OurSideBidSlam();
    void MarkPartnerControls();
    void SetControlBidPoints();
    // Ace, king and queen asks and answers.
    void AnswerAceAsk();
    void AnswerKingAsk();
    void AnswerStrongCue();
    void AnswerQueenAsk();
    void ContinueAfterAnswer();
    void AnswerGrandSlamForce();
    bool CheckBlackwoodStep(int rank, int& shown);
    bool CheckKeyCardStep(int rank, int& shown);
    void ContinueAfterAceAnswer(int missing);
    void ContinueAfterKingAnswer(int missing);
    bool HoldsAskedQueen();
    int SlamTrickCount();
    int GrandSlamTrickCount(int strain);
    // Strong two-club and strong two openings.
    void AnswerStrongTwoClubs();
    void StepAnswerTwoClubs();
    void RebidAfterTwoClubs();
    void ResponderAfterTwoClubsRebid();

    // ---- The later calls: responder's second call, opener's third, and
    // every call after partner has passed, rebid or made a second call ----
    void ResponderAfterReverse();
    void AnswerSplinterRelay();
    void RaiseAfterMeaning109();
    void AdvancerAfterNewSuit();
    void AfterAdvancerCueBid();
    void UpTheLineSuit();
    void AfterTakeoutDoublePassed();
    void ShowSuitPair();
    // The call after partner's natural notrump rebid or notrump call.
    void AfterOpenerNTRebid();
    void RateAfterNTRebid();
    void NewSuitAfterNTRebid();
    bool OurSideBidNotrump();
    bool NewMinorForcingApplies(int suit);

    // ---- The completion of partner's transfer (also reached from the
    // later calls after a transfer of the second form) ----
    void CompleteTransfer();

    // ---- Follow-ups to weak twos, Flannery, Roman 2D, intermediate twos,
    // preempts, Namyats and the gambling 3NT, and the responder's second
    // call after a strong two clubs ----
    // The weak-two 2NT options of the card, read for the opener's suit
    // (FeatureShown) or partner's suit (the other two).
    bool FeatureShown();
    bool OgustPlayed();
    bool NewSuitForcingOverWeakTwo();
    // The high end of the card's weak-two range for the weak two in `suit`.
    int WeakTwoMaxPoints(int suit);
    void RespondToWeakTwo();
    void OpenerAfterWeakTwoResponse();
    void AnswerOgust();
    void AfterOgustAnswer();
    void RespondToFlannery();
    void AfterFlanneryResponse();
    void RespondToRomanTwoDiamonds();
    void RomanRelayAnswer();
    void AfterRomanRelay();
    void RespondToIntermediateTwo();
    void AfterIntermediateTwoResponse();
    void RespondToPreempt();
    void RespondToNamyats();
    void SecondNegative();
    void ResponderAfterTwoClubsSequence();

    // ---- Competitive bidding: doubles and redoubles, overcalls, the
    // defences to an opening 1NT, competitive suit bids and Lebensohl, and
    // the advances of partner's overcalls, doubles and two-suited calls ----
    // Doubles and redoubles.
    void DoubleTail();
    void TakeoutDouble();
    void NegativeDouble();
    void PenaltyDoubleOfSuit();
    void RosenkranzCall();
    bool SupportDoubleAllowed();
    void SupportDouble();
    bool SupportLimitReached();
    bool TwoHcpHolding(int suit);
    // Defences to an opening 1NT.
    std::string NotrumpDefenceKey();
    bool WeakNotrumpOpener();
    int DefenceMinPoints(int base);
    void PenaltyDoubleOfNotrump();
    void NaturalDefenceCall();
    void AstroDefence();
    void LandyDefence();
    void BrozelDefence();
    void CappellettiDefence();
    void DontDefence();
    void CansinoDefence();
    // Overcalls.
    void NotrumpOvercall();
    void SimpleOvercall();
    void MichaelsCueBid();
    void CrashOvercall();
    void BrozelContinuation();
    // Competitive suit bids and Lebensohl.
    void Lebensohl();
    // Bidding after partner's overcall or double.
    void StrongCueAdvance();
    void AfterPartnersPenaltyDouble();
    void AfterPartnersStrengthCall();
    void AfterPartnersValuePass();
    void AdvanceTakeoutDouble();
    void AdvanceTakeoutDoubleSuit();
    void AdvanceSimpleOvercall();
    void AdvanceBalancingOvercall();
    void AdvancePreempt();
    void AdvanceCrash();
    // Advancing two-suited calls and the calls of the notrump defences.
    void AdvanceTwoSuitedCue();
    void AdvanceTwoSuitedCueRaise();
    void AdvanceUnusualNT();
    void AdvanceCappelletti();
    void AdvanceAstro();
    void AdvanceMajorsTwoSuiter();
    void AdvanceBrozel();
    void AdvanceCansino();
    void AdvanceDont();
    void AnswerAstroRelay();
    void RebidAfterDefenceAdvance();
    void AnswerDefenceRelay();
    void AnswerTwoNotrumpAsk();
    int HonourPointsWithoutAce(int suit);

    // ---- Precision sequences: the answers to the strong club and to the
    // Precision 1D, 2C and 2D openings, and the calls after them ----
    void AnswerStrongClub();
    void AnswerStrongClubOverInterference();
    void PositiveSuitAnswer();
    void AnswerPrecisionOneDiamond();
    void RebidAfterOneDiamondAnswer();
    void AnswerPrecisionTwoClubs();
    void AnswerPrecisionTwoDiamonds();
    void PrecisionTwoDiamondsJump();
    void RebidAfterTwoDiamondsAsk();
    void AnswerTwoClubsAsk();
    void RebidAfterNotrumpAnswer();
    void AfterStrongClubPositive();
    void AfterNegativeAnswer();
    void AnswerSuitQualityAsk();
    void AfterPrecisionNotrump();
    void AnswerRelay();
    void AfterStopperShowing();
    void AfterClubRaise();
    void AfterShapeJump();
    void ShowShapeAfterRelay();
    void TrumpAgreementInPrecision();
    // Whether the hand's two longest suits are `suit` and a minor.
    bool LongestTwoAreSuitAndMinor(int suit);

    // ---- Responses to our notrump openings, the continuations after a
    // conventional call by partner, and the follow-ups after transfers ----
    // Responses to partner's notrump opening.
    void NTRaiseResponse();
    void TwoLevelNTResponse();
    void RespondToPrecisionNT();
    void MinorSuitStayman();
    void MinorTransferTwoNT();
    bool NTSystemOn();
    bool TransfersOn();
    bool TexasOn();
    bool ThreeSuitedShape();
    bool HoldsUnbidMajorOfLength(int n);
    // Four or more high-card points in the suit, with the jack or the ten
    // beside exactly four and the ten beside exactly five.
    bool SlamTrySuitQuality(int suit);
    // The continuations after partner's conventional call.
    void AnswerNewMinorForcing();
    void AcceptTransfer();
    void CompleteFourWayTransfer();
    void AfterTransferCompleted();
    void RebidAfterMeaning15();
    void AfterSmolen();
    void AfterEscapeRelay();
    void AfterPuppetCompletion();
    void AnswerMinorSuitStayman();
    void AfterMinorStaymanAnswer();
    void AnswerStayman();
    void ResponderAfterStaymanAnswer();
    void AfterNamyatsRelay();
    void AfterLebensohlCompletion();
    bool PuppetStaymanPlayed();
    // The follow-ups after a completed transfer.
    void RebidAfterTransferCompleted();
    void OpenerAfterTransferNotrump();
    bool BelaMarked();
    // The next strain up for a suit; clubs for notrump.
    static int StrainAbove(int strain) { return strain >= 3 ? (strain == 3 ? 4 : 0) : strain + 1; }

    // ---- Opener's rebids: the case table on partner's answer, the natural
    // rebids, the rebids after special answers, after a two-level response,
    // game tries and the fourth suit, and after Swiss and splinter raises ----
    void ReBid();
    bool UncontestedForcingNTResponse();
    void RebidByStrain();
    void NTRebid();
    void RaiseResponder();
    void RebidOwnSuit();
    void LowerNewSuitRebid();
    void HigherNewSuitRebid();
    void SplinterRebid();
    static int StrainOfCallOrClubs(int call);
    void RebidAfterResponsiveDouble();
    void RebidAfterWesternCue();
    void RebidAfterDrury();
    void RebidAfterDruryFit();
    void RebidAfterEscapeRedouble();
    void RebidAfterTwoSuitedAdvance();
    void RebidAfterAdvance();
    void RebidAfterJacoby2NT();
    void RebidAfterMeaning79();
    void AnswerLebensohlRelay();
    void RebidAfterTwoOverOne();
    void NTRebidAfterTwoOverOne();
    void RebidAfterGameTry();
    void RebidAfterStrongGameTry();
    void RebidAfterFourthSuit();
    void OpenerAfterSwiss();
    void OpenerAfterSplinter();
    void OpenerAfterBergenSplinter();

    // ---- Shorthand used by the rules ----
    static int CheckedSuit(int s);
    static bool IsSuit(int s) { return s >= 0 && s <= 3; }
    THands& Hand(int seat);
    THands& Me();
    THands& PartnerHand();
    THands& RhoHand();
    THands& LhoHand();
    int Len(int s);
    int HcpIn(int s);
    int MinLen(int s);
    int MaxLen(int s);
    void SetMinLen(int s, int n);
    void SetMaxLen(int s, int n);
    int PartnerMinLen(int s);
    void Points(int lo, int hi) { SetPointRange(lo, hi); }
    void Score(int n) { CallScore = n; }
    // The flat score a rule gives whatever the rater it hands "anything
    // else" to made of the call: a call that rater rejected or vetoed (-100
    // or below) stays so.
    void ScoreIfStanding(int n) {
        if (CallScore > -100) CallScore = n;
    }
    void Reject() { CallScore = -100; }
    void Veto() { CallScore = -200; }
    void Undefined();
    void Meaning(int m);
    void Alert(int a);
    void At(std::string_view rater, int rule);
    void Route(std::string_view rater) {
        routed_ = rater;
        At(rater, 0);
    }
    bool On(const std::string& code);
    bool Is(const std::string& code, const std::string& value);
    int Int(const std::string& code);
    int Dealer() const;
    bool SideVulnerable(int side) const;
    std::string Value(const std::string& code) const;
    int SeatPosition() const;
    bool OurSideNamedStrain();
    // The strain partner's last call names, to raise or agree: his last
    // strain, or notrump (none) when his answer names no suit.
    int PartnerNamedStrain() const { return AnswerNamesNoSuit ? 4 : PartnerLastStrain; }
    // Partner's last call forces (a forcing bid, or a forcing pass or
    // redouble of our contract), below game, and the right-hand opponent
    // passed: this seat may not pass.
    bool PartnerBidForcesMe();
    // Partner's forcing call leaves this seat no pass, or the side's game
    // force does: its calls forced to game and the auction stands below it.
    bool MayNotPass();

private:
    void RatePassForThisSeat();
    void RecordTrace(bool accepted);

    // The room, the alerts shown and the auction list, as the table has
    // them; without a table, the open room with every alert noted.
    bool OpenRoom() const;
    bool AlertNoted(Seat seat) const;
    AuctionList* ListBox() const;

    DealState& deal;
    // What starting and recording the auction ask of the table; may be null.
    AuctionTable* table_;
    std::string_view routed_;
    std::string_view traceRater_;
    int traceRule_ = 0;
};

// Partner meanings after which a constructive new suit or notrump bid is not
// held to the usual point floor (partner's call asked for more, so a thin
// bid is allowed). Not the calls partner may not pass: those are below.
inline constexpr TMeaningSet NoPointFloorMeanings = TMeaningSet{25, 76, 77, 78, 91, 98, 100, 110}
                                                        .AddRange(1, 5)
                                                        .AddRange(8, 12)
                                                        .AddRange(14, 23)
                                                        .AddRange(82, 88);
// The meanings of the calls partner may not pass while the auction is below
// game and the next opponent passes: those whose text or rule calls them
// forcing (new minor forcing; the fourth suit; the game-forcing 2NT raise;
// opener's reverse; the forcing pass of partner's 1NT doubled, with no
// five-card suit; the escape redouble that asks for 2C), the strong openings
// and the forced steps of their sequences (the strong club and its answers,
// the answers to the Precision 1D in a major, the strong 2C or strong two,
// its answers and opener's suit rebids), and the asks, relays and transfers
// that call for an answer and the artificial raises and cue bids, Smolen's
// jump among them (both majors and game values). A relay that partner may
// pass or correct (after Namyats or the gambling 3NT) is not among them, nor
// the 1NT response, which forces only where the card plays it forcing (its
// alert says so, below); the new suit, forcing, is (below) where a
// responder makes it.
inline constexpr TMeaningSet MeaningsPartnerMayNotPass = TMeaningSet{
    1,   4,   5,   6,   7,   8,   11,  12,  13,  16,  17,  18,  19,  21,  23,  24,  25,  35,
    36,  74,  83,  85,  87,  88,  90,  91,  99,  110, 114, 122, 126, 127, 128, 130, 133, 134,
    137, 138, 139, 140, 144, 149, 151, 152, 154, 155, 156, 157, 158, 162, 163, 165, 166};

// The alerts that tell the opponents a call forces, one round or to game:
// new minor forcing, the forcing single raise, "Forcing one round" (the 1NT
// response the card plays forcing, and the asks of the two-suited advances),
// the fourth suit, the Jacoby 2NT, the new suit over their two-suiter, two
// over one game forcing, and two over one forcing one round only. Not the
// semi-forcing 1NT, nor "Natural, not forcing".
inline constexpr std::array<int, 9> ForcingAlerts{6, 32, 37, 68, 86, 92, 112, 129, 135};

// Whether a call, by its meaning, its alert and (for a bid) the record it
// leaves, obliges partner to call again below game: a meaning partner may
// not pass; an alert that says the call forces (the card decides which
// calls carry one); a bid whose record forces to game; the new suit,
// forcing (108), when it is a new suit by the unpassed responder to the
// side's opening, or in an auction the side opened with a strong 2C.
// sideMeanings holds every meaning of the caller's side so far, this call's
// included.
bool CallForcesPartner(int call, int meaning, int alert, const TShownRanges& record,
                       const TMeaningSet& sideMeanings, bool responderNewSuit);
// Whether the call at `index` of the auction, made by `seat`, names a suit
// its side has not named before and `seat` is the responder to his partner's
// opening, not a passed hand.
bool ResponderNewSuit(const DealState& deal, int seat, int index);

// Whether the calls of `seat`'s side have set up a game force as its card
// plays it: a record that forces to game (the two-over-one response where the
// card plays it game forcing, Stayman 2D where the card plays it so), the
// positive answer to the Precision strong club, or the positive answer to
// the strong 2C. `dealer` is the seat that made the first call.
bool SideForcedToGame(const DealState& deal, int dealer, int seat);
// Whether the game force of `seat`'s side binds where the auction stands:
// the side is forced to game, and the contract is below game (a double
// counting as twice the level), not the opponents' contract doubled.
bool GameForceBinds(const DealState& deal, int dealer, int seat);

// The call of game in each strain: 5C, 5D, 4H, 4S, 3NT.
inline constexpr std::array<int, 5> GameCalls{23, 24, 20, 21, 17};

// The hint pad's short explanation of a meaning for the given call.
std::string MeaningLabel(int meaning, int call);

} // namespace tw::bidding
