// The shared predicates of the raters, the point needs by level, the slam
// point range and the ace-ask score, the readers of the side's convention
// card, and the shorthand the rules are written in.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "conventions/SideValues.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

// ---------------------------------------------------------------------------
// Shorthand

int Bidder::CheckedSuit(int s) {
    // Notrump (4) and "no suit" (5) also travel as strain values, so this throws before either can
    // index a four-entry suit array. Callers holding a strain test IsSuit first.
    if (s < 0 || s > 3) throw IndexError("suit " + std::to_string(s) + " is not a suit");
    return s;
}

THands& Bidder::Hand(int seat) {
    if (seat < 0 || seat > 3) throw IndexError("seat " + std::to_string(seat) + " is not a seat");
    // The reference points into the deal itself, so a write through Me() or PartnerHand() changes
    // the stored hand, as SetSlamPointRange does with ExtraPoints.
    return deal.Hands[static_cast<std::size_t>(seat)];
}
THands& Bidder::Me() {
    return Hand(deal.CurrentSeat);
}
THands& Bidder::PartnerHand() {
    return Hand(deal.PartnerSeat);
}
THands& Bidder::RhoHand() {
    return Hand(deal.RhoSeat);
}
THands& Bidder::LhoHand() {
    return Hand(deal.LhoSeat);
}

int Bidder::Len(int s) {
    return Me().Suits[CheckedSuit(s)].Length;
}
int Bidder::HcpIn(int s) {
    return Me().Suits[CheckedSuit(s)].HCP();
}
int Bidder::MinLen(int s) {
    // Reads the length promised in ShownBlock, which the setters below and the slam code write;
    // Len gives the cards really held.
    return ShownBlock.MinLength[CheckedSuit(s)];
}
int Bidder::MaxLen(int s) {
    return ShownBlock.MaxLength[CheckedSuit(s)];
}
void Bidder::SetMinLen(int s, int n) {
    ShownBlock.MinLength[CheckedSuit(s)] = n;
}
void Bidder::SetMaxLen(int s, int n) {
    ShownBlock.MaxLength[CheckedSuit(s)] = n;
}
int Bidder::PartnerMinLen(int s) {
    return PartnerShown.MinLength[CheckedSuit(s)];
}

bool Bidder::On(const std::string& code) {
    return deal.ConventionOn(code);
}
bool Bidder::Is(const std::string& code, const std::string& value) {
    return deal.ConventionIs(code, value);
}
int Bidder::Int(const std::string& code) {
    return deal.ConventionInt(code);
}

void Bidder::Undefined() {
    deal.CallMeaning = 28;
}
void Bidder::Meaning(int m) {
    deal.CallMeaning = static_cast<std::uint8_t>(m);
}
void Bidder::Alert(int a) {
    deal.CallAlert = a;
}
int Bidder::SeatPosition() const {
    // The raw count of calls, not reduced to a seat number: it runs past 3 once the auction goes
    // round.
    return deal.CallCount;
}

int Bidder::Dealer() const {
    return DealDealer & 3;
}
bool Bidder::SideVulnerable(int side) const {
    // A value of 3 covers both sides; any other value names the one side it equals.
    return DealVulnerability == 3 || DealVulnerability == side;
}
std::string Bidder::Value(const std::string& code) const {
    return std::string(deal.Conventions().Value(code));
}

bool Intersects(const TMeaningSet& a, const TMeaningSet& b) {
    for (int m = 0; m < MeaningCount; ++m)
        if (a.Contains(m) && b.Contains(m)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Points, controls and stoppers

int Bidder::OpponentsMinPoints() {
    return RhoHand().Shown.MinPoints + LhoHand().Shown.MinPoints;
}

bool Bidder::ValuesForNoTrump() {
    const TMeaningSet& pm = PartnerHand().MeaningsShown;
    bool notrump = false;
    // One of these meanings counts only with a shown minimum of 15 or more. Failing that, the two
    // hands together must stop all four suits.
    for (int m : {41, 42, 43, 44, 67, 115, 116, 121})
        if (pm.Contains(m)) notrump = true;
    return (notrump && PartnerMin > 14) || StoppedSuitCount() == 4;
}

int Bidder::StoppedSuitCount() {
    int n = 0;
    // A suit stopped by both hands still counts once, so 4 means that no suit is open.
    for (int s = 0; s < 4; ++s)
        if (Me().Suits[s].HasStopper() || PartnerShown.Stopper[s] > 0) ++n;
    return n;
}

void Bidder::ShowStoppersWherePartnerHasNone() {
    // The hand is not consulted here. The max keeps a higher stopper value already in the block
    // instead of lowering it to 1.
    for (int s = 0; s < 4; ++s)
        if (PartnerShown.Stopper[s] <= 0)
            ShownBlock.Stopper[s] = std::max(1, ShownBlock.Stopper[s]);
}

int Bidder::FindUnguardedDoubleton() {
    // Runs from spades down, so with weak doubletons in hearts and diamonds the answer is 2,
    // hearts. A result of 4 means there is none, and ScoreAceAsk compares against that value.
    for (int s = 3; s >= 0; --s) {
        TSuitData& sd = Me().Suits[s];
        if (sd.Length == 2 && sd.TopHonourCount() == 0 && PartnerShown.MinLength[s] < 3) return s;
    }
    return 4;
}

int Bidder::PointsNeededForLevel(int level) {
    // The clamp keeps the table index in 1 to 8, so level 0 reads the entry for 1. A table entry
    // of 26 opposite a partner minimum of 12 leaves 14 to find, or 15 for a major at the five
    // level. The result turns negative when partner alone has more than enough.
    const int lv = std::clamp(level, 1, 8);
    return SuitLevelPoints[lv] - PartnerMin + (lv == 5 && CandidateIsMajor ? 1 : 0);
}

bool Bidder::SuitFirstRoundControlled(int s) {
    TSuitData& sd = Me().Suits[CheckedSuit(s)];
    // A void stops counting once partner has promised four cards there, since partner's length is
    // then likely to be the side's own suit.
    return sd.HasRank(14) || (sd.Length == 0 && PartnerShown.MinLength[s] < 4);
}

bool Bidder::SuitSecondRoundControlled(int s) {
    TSuitData& sd = Me().Suits[CheckedSuit(s)];
    // Covers the king or a singleton, not the ace or a void, so a caller wanting either kind of
    // control must also ask SuitFirstRoundControlled.
    return sd.HasRank(13) || (sd.Length == 1 && PartnerShown.MinLength[s] < 4);
}

bool Bidder::SuitControlledForSlam(int s) {
    // Called for its throw alone; the lines below index with s directly.
    CheckedSuit(s);
    const int S = ShownBlock.Control[s], P = PartnerShown.Control[s];
    TSuitData& sd = Me().Suits[s];
    const bool ctl2 = deal.UseSecondRoundControls();
    const bool close = CallDistance(PartnerLastCall, deal.CandidateCall) < 5;
    if (std::max(S, 1) + std::max(P, 1) == 2) return sd.HasRank(12) && close;
    if (P > 0) {
        // Partner has shown a control here, so with second-round controls in use an ace, king,
        // void or singleton will do, the short holdings subject to partner's promised length.
        if (ctl2) return SuitFirstRoundControlled(s) || SuitSecondRoundControlled(s);
        return sd.HasRank(13) && close;
    }
    if (S > 0) {
        if (ctl2 && PartnerMeaning != 89 && !BetterCallKept()) return SuitFirstRoundControlled(s);
        return sd.HasRank(14) && sd.HasRank(13);
    }
    if (SuitFirstRoundControlled(s)) return true;
    return ctl2 && SuitSecondRoundControlled(s) &&
           (deal.CandidateLevel < 5 ||
            (deal.CandidateLevel == 5 && deal.CandidateStrain < ShownBlock.AgreedStrain));
}

bool Bidder::BetterCallKept() {
    // Calls below 3 are not bids, so a pass or double being held does not count, nor does the
    // candidate now being rated.
    return deal.CallToMake >= 3 && deal.CallToMake != deal.CandidateCall;
}

int Bidder::MeaningOfSeat(int seat) {
    return Hand(seat).LastMeaning;
}

bool Bidder::JacobyTransfersOn() {
    return On("JACH") || On("JACS");
}
bool Bidder::HasVoid() {
    // Rests on the last digit of the shape code being the shortest suit: 5440 has a void, 5431 a
    // singleton. A 7510 hand answers true here and false to HasSingleton.
    return Me().ShapeCode % 10 == 0;
}
bool Bidder::HasSingleton() {
    return Me().ShapeCode % 10 == 1;
}

bool Bidder::SlamControlsHeld() {
    THands& me = Me();
    const int aces = me.CountRank(14), kings = me.CountRank(13);
    // At least half the high-card points must lie in aces and kings. One ace and one king make 7,
    // doubled 14, so a hand with 14 points passes and one with 15 fails.
    bool flag = me.ExtraPoints <= 1 && me.HCP <= 2 * (4 * aces + 3 * kings);
    const int lho = LhoHand().Shown.FirstSuit;
    // In the left-hand opponent's suit the hand must hold the ace or no points at all, because a
    // king there can be led through.
    if (flag && IsSuit(lho)) flag = HcpIn(lho) == 0 || me.Suits[lho].HasRank(14);
    const int rho = RhoHand().Shown.FirstSuit;
    // The king is enough in this suit, because the right-hand opponent plays before this hand and
    // the king sits over that holding.
    if (flag && IsSuit(rho))
        flag = HcpIn(rho) == 0 || me.Suits[rho].HasRank(14) || me.Suits[rho].HasRank(13);
    if (!flag) {
        // A hand that failed the tests above still qualifies with 2 points or more in a side suit
        // where partner has promised three cards, as those honours are likely to work.
        for (int s = 0; s < 4; ++s)
            if (s != ShownBlock.AgreedStrain && PartnerShown.MinLength[s] >= 3 && HcpIn(s) >= 2)
                return true;
    }
    return flag;
}

int Bidder::VulMargin(int v) {
    switch (v) {
    case 0: return 4;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
    }
}

bool Bidder::HasTwoFits() {
    int n = 0;
    for (int s = 0; s < 4; ++s)
        if (Len(s) + PartnerShown.MinLength[s] > 7) ++n;
    return n >= 2;
}

int Bidder::OpponentSuit() {
    // The right-hand opponent's suit wins when both have one; 4 means neither has.
    if (IsSuit(RhoSuit)) return RhoSuit;
    if (IsSuit(LhoSuit)) return LhoSuit;
    return 4;
}

bool Bidder::PartnerBidGame() {
    const int agreed = Me().Shown.AgreedStrain;
    if (agreed == 5) return false;
    // Call 17 is three notrump: bids start at 3 and run five to a level. With the values for
    // notrump, a partner's notrump bid is judged against that game and not against the agreed
    // suit's.
    if (PartnerLastCall >= 3 && PartnerLastStrain == 4 && ValuesForNoTrump())
        return PartnerLastCall >= 17;
    // Compares the level alone, so partner's last bid need not be in the agreed strain. The min
    // guards the table index.
    return BidLevel(PartnerLastCall) >= GameLevels[std::min(agreed, 4)];
}

bool Bidder::BalancingSeat() {
    // The equality is exact: any further meaning shown by our side ends the balancing case. The
    // last contract may be no higher than three notrump, call 17.
    return deal.OurMeanings == TMeaningSet{27} && deal.CallCount >= 3 && deal.RhoPassed &&
           deal.LastContract <= 17;
}

void Bidder::FindUnbidSuits(int mode) {
    // If the opponents have shown hearts alone, the list is 0, 1, 3: mode 0 stores 0 and 1, any
    // other mode stores 3 and 0. A single unbid suit fills both fields, and an empty list leaves
    // both at 0.
    std::vector<int> unbid;
    for (int s = 0; s < 4; ++s)
        if (!deal.OpponentsShowedSuit(s)) unbid.push_back(s);
    int first = 0, second = 0;
    if (unbid.size() == 1) {
        first = second = unbid[0];
    } else if (unbid.size() >= 2) {
        if (mode == 0) {
            first = unbid[0];
            second = unbid[1];
        } else {
            first = unbid.back();
            second = unbid.front();
        }
    }
    ShownBlock.TwoSuitFirst = static_cast<std::uint8_t>(first);
    ShownBlock.TwoSuitSecond = static_cast<std::uint8_t>(second);
}

bool Bidder::OpponentSuitsStopped() {
    bool all = true;
    for (int s = 0; s < 4; ++s) {
        if (deal.OpponentsShowedSuit(s) && PartnerShown.Stopper[s] <= 0) {
            // Written before the hand is tested and with no early exit, so a caller that gets
            // false still finds these stoppers in ShownBlock. When the opponents have shown no
            // suit the result is true.
            ShownBlock.Stopper[s] = 1;
            if (!Me().Suits[s].HasStopper()) all = false;
        }
    }
    return all;
}

// ---------------------------------------------------------------------------
// Convention card readers

std::string Bidder::NoTrumpRangeTag() {
    const std::string when = Value("WHEN");
    // With no condition on the card the first range holds everywhere; otherwise position and
    // vulnerability choose between the two tags.
    if (when.empty()) return "1NAL";
    return conventions::SecondNotrumpRangeApplies(when, Int("1NBL"), deal.CallCount,
                                                  deal.BidderVulnerable)
               ? "1NBL"
               : "1NAL";
}

bool Bidder::WeakNoTrump() {
    // Tests the number under the tag in force: 12 is weak, 14 is not.
    return Int(NoTrumpRangeTag()) < 14;
}

int Bidder::ConventionHigh(const std::string& stem) {
    // Three characters of the stem are kept, so 1NAL leads to 1NAH. An open-ended "up" entry
    // becomes 40, all the high-card points in the pack and so no limit.
    const std::string code = stem.substr(0, 3) + "H";
    if (Is(code, "+up") || Is(code, "+UP") || Is(code, "+Up")) return 40;
    return Int(code);
}

int Bidder::ConventionLow(const std::string& stem) {
    return Int(stem.substr(0, 3) + "L");
}

int Bidder::ConventionBid(const std::string& code) {
    const std::string v = Value(code);
    // The bid is the third and fourth characters of the value; a value of two characters or fewer
    // hands the parser an empty text.
    const std::string text = v.size() > 2 ? v.substr(2, 2) : std::string();
    int doubled = 0;
    return ParseBid(text, doubled);
}

bool Bidder::NegativeDoubleApplies() {
    const int p = PartnerLastCall;
    // Call 6 is one spade and 4 is one diamond, so this system has the double over one spade
    // alone, with partner's last call no higher than one diamond.
    if (SystemIsForum()) return deal.LastContract == 6 && p >= 0 && p <= 4;
    if (deal.LastStrain == 4) return false;
    if (ConventionBid("NegX") < deal.LastContract) return false;
    if (p < 7) return true; // redouble, double, pass or a one-level suit
    // From one notrump (7) upward, partner's call must carry one of these two meanings.
    return PartnerMeaning == 124 || PartnerMeaning == 125;
}

bool Bidder::WeakJumpShiftApplies() {
    return (JumpLevel == 1 && On("WJSA")) || (!deal.RhoPassed && On("WJSC"));
}

int Bidder::WeakTwoMaxPoints() {
    return WeakTwoMaxPoints(PartnerSuit);
}

int Bidder::WeakTwoMaxPoints(int suit) {
    if (suit == 1) return ConventionHigh("2DH");
    if (suit == 2) return ConventionHigh("2HH");
    // Any suit other than 1 or 2 falls to the spade entry, clubs and notrump included.
    return ConventionHigh("2SH");
}

bool Bidder::SystemIsStandard() {
    return Is("GENS", "STANDA");
}
bool Bidder::SystemIsGoren() {
    return Is("GENS", "GOREN");
}
bool Bidder::SystemIsKaplan() {
    return Is("GENS", "KAPLAN");
}
bool Bidder::SystemIsPrecision() {
    return Is("GENS", "PRECIS");
}
bool Bidder::SystemIsForum() {
    return Is("GENS", "FORUM ");
}
bool Bidder::SystemIsTwoOverOne() {
    return Is("GENS", "2/1 GA");
}
bool Bidder::SystemIsTwoOverOneOrKaplan() {
    return SystemIsTwoOverOne() || SystemIsKaplan();
}

bool Bidder::SRFOrODFApplies() {
    // The two codes have opposite senses: after a pass the entry must be on, after any other call
    // it must be off.
    return deal.RhoPassed ? On("(SRF") : !On("(ODF");
}

bool Bidder::MDRIOrMODIApplies() {
    if (OwnLastCall == 2) return true;
    return deal.RhoPassed ? On("MDRI") : On("MODI");
}

bool Bidder::MajorOneNTForcing() {
    return On("M1NF") || On("M1NS");
}
int Bidder::ClubLength() {
    return Len(0);
}
int Bidder::DiamondLength() {
    return Len(1);
}
int Bidder::HeartLength() {
    return Len(2);
}
int Bidder::SpadeLength() {
    return Len(3);
}

bool Bidder::MajorRaiseForcing() {
    const TMeaningSet& mine = Me().MeaningsShown;
    return deal.CandidateCall >= 3 && IsMajor(deal.CandidateStrain) && deal.CandidateLevel < 5 &&
           SystemIsTwoOverOneOrKaplan() && mine.Contains(77) && !mine.Contains(27) &&
           deal.CandidateStrain == PartnerSuit;
}

bool Bidder::FourCardMajorOpening() {
    bool early;
    // Nothing has been bid yet, so the number of calls gives the position. Once there is an
    // opener, the opener's seat is measured from the dealer: with dealer 3, (3 + 1) & 3 makes seat
    // 0 second in hand.
    if (deal.LastContract == 2) {
        early = deal.CallCount < 2;
    } else {
        const int d = Dealer();
        early = deal.OpenerSeat == d || deal.OpenerSeat == ((d + 1) & 3);
    }
    return On(early ? "ML14" : "ML34");
}

bool Bidder::UnguardedSuitsAtLeast(int n) {
    int count = 0;
    for (int s = 0; s < 4; ++s)
        if (PartnerShown.Control[s] == 0 && !Me().Suits[s].HasRank(14)) ++count;
    return count >= n;
}

bool Bidder::OpenerNegativeDoubleCase() {
    return Me().Shown.MinPoints > 10 && PartnerMeaning == 93 && IsSuit(deal.LastStrain) &&
           ConventionBid("Negx") >= deal.LastContract &&
           (deal.CurrentSeat != deal.OpenerSeat || deal.RhoPassed);
}

bool Bidder::KeyCardAskOn() {
    // The ask in clubs, by either partner, is governed by RKCG alone; the other two codes are not
    // consulted for it. Meaning 5 is the one ScoreAceAsk sets.
    const bool gerber = (PartnerMeaning == 5 && PartnerLastCall >= 3 && PartnerLastStrain == 0) ||
                        (OwnLastMeaning == 5 && OwnLastCall >= 3 && OwnLastStrain == 0);
    if (gerber) return On("RKCG");
    return On("RKC") || On("RKC1");
}

bool Bidder::KeyCardsOn() {
    return On("KEYC");
}

bool Bidder::OpenerMeaningInSet() {
    if (deal.OpenerSeat > 3) return false; // nobody has opened
    return ArtificialMeanings.Contains(Hand(deal.OpenerSeat).LastMeaning);
}

bool Bidder::CueBidRaiseOn() {
    const int ls = deal.LastStrain;
    return (ls <= 1 && On("Q2Mi")) || (IsMajor(ls) && On("Q2MA")) ||
           (On("Q2Ar") && OpenerMeaningInSet());
}

bool Bidder::LebensohlOn() {
    return On("LEBF") || On("LEBS");
}

bool Bidder::PartnerRepeatedSuit() {
    return deal.CallCount > 8 && PartnerPreviousCall >= 3 && PartnerLastCall >= 3 &&
           BidStrain(PartnerPreviousCall) == PartnerLastStrain;
}

bool Bidder::TwoOverOneGameForcing() {
    const bool twoOverOne =
        Me().MeaningsShown.Contains(77) || PartnerHand().MeaningsShown.Contains(77);
    const bool weOpened =
        deal.OpenerSeat == deal.CurrentSeat || deal.OpenerSeat == deal.PartnerSeat;
    const bool major = deal.OurMeanings.Contains(39) || deal.OurMeanings.Contains(40);
    // 2/1G holds throughout, while 2/1X lapses once partner repeats a suit. The system's own
    // default applies just when 2/1X is off, so it cannot revive a lapsed 2/1X.
    const bool card = On("2/1G") || (On("2/1X") && !PartnerRepeatedSuit()) ||
                      (SystemIsTwoOverOne() && !On("2/1X"));
    // The force ends once the contract reaches game, doubling included: two hearts with
    // DoubledState 1 gives (1 + 1) * 2 = 4, the game level in hearts.
    return twoOverOne && weOpened && major && card &&
           (deal.DoubledState + 1) * deal.LastLevel < GameLevels[deal.LastStrain];
}

bool Bidder::ItalianJumpAllowed() {
    return SystemIsPrecision() && OwnLastMeaning == 140 && JumpLevel == 1 && FitTarget > 4 &&
           On("Ital");
}

// ---------------------------------------------------------------------------
// Slam point range and the ace ask

void Bidder::SetSlamPointRange() {
    // Works by side effect: fills MinPoints and MaxLosers in ShownBlock, turns a missing agreed
    // suit into notrump, and may set CallScore. ScoreAceAsk reads these results, so it must call
    // this before scoring.
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    int A = S.AgreedStrain;
    const int level = deal.CandidateLevel;
    // Below the four level it is enough that slam is possible opposite partner's maximum; higher
    // up, partner's minimum counts. With partner on 12 to 14, level 3 asks for 33 - 14 = 19, while
    // the last case asks for 33 - 12 = 21.
    if (level < 4 && PartnerMax < 33)
        S.MinPoints = 33 - PartnerMax;
    else if (level <= 4 && deal.CandidateStrain < A)
        S.MinPoints = 29 - PartnerMin;
    else if (A >= 2 && PartnerMax > 30)
        S.MinPoints = 31 - PartnerMin;
    else
        S.MinPoints = 33 - PartnerMin;
    // A floor for the cheaper cases above: with partner on 12 to 14, a four-level bid below the
    // agreed strain first gets 29 - 12 = 17 and is raised to 33 - 14 = 19.
    if (PartnerMax < 30) S.MinPoints = std::max(S.MinPoints, 33 - PartnerMax);
    if (PartnerMeaning == 83 && IsSuit(PartnerLastStrain)) {
        // Wasted values opposite partner's shortness.
        TSuitData& sd = me.Suits[PartnerLastStrain];
        // The ace is not wasted, other honours and cards past the fourth are. KQxxx gives 5 + 1 =
        // 6, cut to a deduction of 2; Axx gives 0.
        const int v = sd.HCP() - (sd.HasRank(14) ? 4 : 0) + std::max(sd.Length - 4, 0);
        me.ExtraPoints = -std::min(2, v);
    }
    if (!IsSuit(A)) {
        A = 4;
        S.AgreedStrain = 4;
    } else if (!deal.OurMeanings.Contains(157)) {
        S.MinLength[A] = 7 - PartnerShown.MinLength[A];
        // Partner has promised no card in the suit, so it must stand on this hand's four honours
        // and nine points.
        if (PartnerShown.MinLength[A] == 0 &&
            !(me.Suits[A].HonourCount() >= 4 && me.Suits[A].HCP() >= 9))
            CallScore = -1;
    }
    if (me.TotalPoints() < S.MinPoints) {
        // The hand is short of points, so a loser limit is worked out as well. The easing for more
        // than five controls comes after the comparison and does not undo this branch.
        if (me.ControlCount > 5) S.MinPoints -= 1;
        // Partner's loser count is used when below 11.9; otherwise the limit is estimated from the
        // minimum points and rounded to a tenth. A minimum of 12 gives 10 / 3 + 1.5, stored as
        // 4.8.
        if (PartnerLosers < 11.9)
            S.MaxLosers = 10.25 - PartnerLosers;
        else
            S.MaxLosers = std::nearbyint(((PartnerMin - 2) / 3.0 + 1.5) * 10.0) / 10.0;
        S.PointsAndLosers = false;
        if (!IsSuit(A) ||
            (me.Suits[A].Length + PartnerShown.MinLength[A] < 9 && me.Suits[A].HonourCount() < 3.4))
            S.MaxLosers -= 1.0;
    }
    // Stays true after partner's meaning 89, or when the last contract is exactly game in the
    // agreed strain and partner's range is narrow or the last two calls of the pair lie far apart.
    bool tighten = true;
    if (PartnerMeaning != 89) {
        const bool gameInA =
            deal.LastStrain == A && deal.LastLevel == GameLevels[std::min<int>(deal.LastStrain, 4)];
        if (!gameInA)
            tighten = false;
        else if (PartnerMax - PartnerMin > 1 && CallDistance(OwnLastCall, PartnerLastCall) < 6)
            tighten = false;
    }
    if (tighten && PairMinPoints < 33 && PairMaxPoints < 35) {
        // Going past game on limited joint values costs two more points without two aces, and half
        // a loser wherever a real limit is set.
        if (me.CountRank(14) < 2) S.MinPoints += 2;
        if (S.MaxLosers < 11.9) S.MaxLosers -= 0.5;
    }
    // The test for a positive score keeps an earlier -1 from being lifted to 6.
    if (IsSuit(A) && !SuitControlledForSlam(A) && CallScore > 0 && PartnerMin < 14) CallScore = 6;
}

void Bidder::ScoreAceAsk() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    Meaning(5);
    const int named = PartnerNamedStrain();
    // With neither strain nor focus settled, partner's named strain is adopted and an eight-card
    // fit promised: opposite five cards, three. This must precede SetSlamPointRange, which would
    // otherwise settle on notrump.
    if (S.AgreedStrain == 5 && S.FocusSuit == 5) {
        S.AgreedStrain = static_cast<std::uint8_t>(named);
        if (IsSuit(named)) S.MinLength[named] = 8 - PartnerShown.MinLength[named];
    }
    SetSlamPointRange();
    const int A = S.AgreedStrain;
    const int aces = me.CountRank(14);
    if (deal.CandidateLevel == 4 && aces < 2 && A <= 2) {
        if (aces == 1) {
            if (AceAnswersShortStopAtFive(deal.CandidateCall, 2)) {
                // One ace and room for the answer: the ask gets a low 2, or -1 when points are
                // short.
                Score(me.TotalPoints() < S.MinPoints ? -1 : 2);
            } else {
                // The answer two aces (key cards) short is past five of the
                // agreed suit, so that the asker would bid six off two aces:
                // a hand with one ace does not ask there. Over partner's four
                // of the suit, with the values for six off an ace and two
                // trumps or more, it bids the slam instead.
                Reject();
                if (Choosing && !AskingInPlaceOfTry && deal.RhoPassed && deal.LastStrain == A &&
                    deal.LastLevel == 4 && !SignsOffOffAnAce() && me.Suits[A].Length >= 2)
                    SlamInPlaceOfAsk = MakeBid(6, A);
            }
        } else if (JumpLevel > 0 && IsSuit(A) && PartnerShown.AgreedStrain == 5 &&
                   A == PartnerLastStrain) {
            // No ace at all: the ask survives just as a jump in support of partner's last suit
            // with nothing agreed on partner's side, and then scores a mere 4.
            Score(4);
            S.MinLength[A] = 8 - PartnerShown.MinLength[A];
        } else {
            Reject();
        }
    } else if (FindUnguardedDoubleton() != 4 || HasVoid()) {
        // The number of aces cannot show whether a weak doubleton is covered or an ace faces the
        // void, so the hand's own strength decides. Two points over the minimum score 25, one
        // point short scores -5.
        Score(me.LosingTricks < S.MaxLosers ? 75 : (me.TotalPoints() - S.MinPoints) * 10 + 5);
    } else if (IsSuit(A) && me.Suits[A].Length + PartnerShown.MinLength[A] < 8) {
        Score(5);
    } else {
        // Partner's focus suit sets the score: 110 when it is the agreed strain, 60 when lower,
        // and 75 or 40, by jump or not, when higher or absent.
        const int pf = PartnerShown.FocusSuit;
        if (pf == 5 || pf > A)
            Score(JumpLevel > 0 ? 75 : 40);
        else if (pf < A)
            Score(60);
        else
            Score(110);
    }
    if (deal.CandidateLevel == 5 && JumpLevel > 0) {
        const int F = S.FocusSuit;
        // If the joint values fall short, neither branch runs, and the earlier score and meaning 5
        // stand.
        if (IsSuit(F) && CallScore > 0 &&
            (PairMinPoints > 33 || me.LosingTricks + PartnerLosers < 11.5)) {
            const int tops = IsSuit(A) ? me.Suits[A].TopHonourCount() : 0;
            if (tops == 1) {
                Meaning(166);
                // Every suit but the focus suit, the agreed one included, needs first-round
                // control; a single gap rejects the call.
                for (int s = 0; s < 4; ++s)
                    if (s != F && !me.Suits[s].HasFirstRoundControl()) Reject();
            } else {
                Reject();
            }
        } else if (F == 5) {
            S.FocusSuit = static_cast<std::uint8_t>(named);
            if (IsSuit(named)) S.MinLength[named] = 8 - PartnerShown.MinLength[named];
        }
    }
}

std::string Bidder::CallImageText(int call, bool withDeclarer) {
    // In phases 5 and 6 the doubled state is left out of the name.
    const int doubled = deal.GamePhase == 5 || deal.GamePhase == 6 ? 0 : deal.DoubledState;
    std::string text = BidName(call, doubled);
    // A declarer seat above 3 means there is none yet, and would also run past the seat names.
    if (withDeclarer && deal.DeclarerSeat <= 3)
        text += " by " + std::string(SeatNames[deal.DeclarerSeat]);
    return text;
}

} // namespace tw::bidding
