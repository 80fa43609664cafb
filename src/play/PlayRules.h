#pragma once
// The card-play rule book: how each suit lies (suit evaluation), which suit
// and card to lead, how second, third and fourth hand follow, when to ruff and
// what to discard, and the opening lead from the side's lead table.
//
// Every rule reads the suit view made current by SetSuitView and the trick
// state of the play core, and writes its choice into the candidate slots or
// the follow-suit targets (CardToBeat, AlternativeCard) of the core.
#include <array>
#include <bit>
#include <cstdint>

#include "play/PlayCore.h"

namespace tw::play {

class PlayRules : public PlayCore {
public:
    using PlayCore::PlayCore;

    // ---- Suit evaluation -------------------------------------------------
    void EvaluateSuit(int seat, int suit);
    int ClassifyHonours();
    int ClassifyLength();
    // The side of A and B cashes its top cards against X and Y; the copies
    // are changed and the number of tricks taken is returned.
    int SimulateConcede(int& a, int& na, int& b, int& nb, int& x, int& nx, int& y, int& ny);
    int SimulateCash(int c);
    bool RhoCanRegainLead(int suit);
    bool LhoCanRegainLead(int suit);

    // ---- Following suit --------------------------------------------------
    void SecondHandPlay();
    void ThirdHandPlay();
    void FourthHandPlay();

    // ---- Ruffing and discarding -----------------------------------------
    void RuffOrDiscard();
    void ChooseDiscard();

    // ---- Lead-suit scoring -----------------------------------------------
    void ScoreLeadSuits();
    int DefenderSuitScore(int s);
    int GeneralSuitScore(int s);
    int DeclarerSuitScore(int s);

    // ---- Leads during play -----------------------------------------------
    struct RankedSuit {
        int Suit = 0;
        int Score = 0;
    };
    void LeadCandidates();
    int RankLeadSuits(std::array<RankedSuit, 4>& list);
    bool StopLeadCandidates(int n, int s, const std::array<RankedSuit, 4>& list);
    void ChooseLeadCard(int suit, int& leadCard, int& alternative);

    // ---- Opening lead ----------------------------------------------------
    void ChooseOpeningLead();
    void LeadAggressiveness();
    void ScoreOpeningLeadSuit(int suit);
    int BlendLeadScore(int rank, int attacking, int passive, int suit);
    int OpeningLeadCard(int suit);

    // ---- Plan of the deal, kept between leads ---------------------------
    int MySureTotal = 0, PartnerSureTotal = 0, LhoSureTotal = 0, RhoSureTotal = 0;
    int MyRuffSuits = 0, PartnerRuffSuits = 0;
    int OurSureTotal = 0, TheirSureTotal = 0, OurSideSuitSure = 0;
    int PartnerRunTricks = 0;
    int TricksNeeded = 0;
    int TrumpSureTricks = 0;
    int OurTrumpCards = 0, TheirTrumpCards = 0;
    int LhoTrumpCount = 0, RhoTrumpCount = 0;
    int OurLongestTrumps = 0, TheirLongestTrumps = 0;
    bool MyTrumpsOver = false, PartnerTrumpsOver = false;
    int PartnerShortLoser = 13, MyShortLoser = 13;
    int ShorterOppLength = 0;
    bool RuffThreat = false, RuffInShortHand = false, LongHonourPlan = false;
    bool GoodHonoursSeen = false, TenacePlan = false, LowLeadPlan = false;
    bool TrumpFlag = false;
    int ClassBonus = 0;
    int TrumpLengthLead = 0;
    // Sure tricks of each seat, and each side's forecast per suit, by trick.
    std::array<std::array<int, 13>, 4> SeatSureTricks{};
    std::array<std::array<std::array<int, 4>, 13>, 2> SuitTrickForecasts{};

    // ---- Lead card choice -----------------------------------------------
    bool LeadLow = false;
    bool SingleLeadCard = false;
    int TopLeadCard = 0;
    bool AllowAlternative = false;

    // ---- Opening lead ----------------------------------------------------
    double LeadAggression = 0.5;
    int OpeningSuitScore = 0;
    int ScoredLeadCard = 0;
    int LeadBaseScore = 0;
    int PartnerLeadSuit = 4;
    int TopRank = 2, SecondRank = 2, ThirdRank = 2, FourthRank = 2, LowRank = 2;

    // ---- Ruffing and discarding -----------------------------------------
    bool RuffWanted = false;
    int OurSuitTricks = 0, TheirSuitTricks = 0;
    int TheirTrumps = 0, OurTrumps = 0;

protected:
    // Clears everything the rules remember, so that a new deal starts clean.
    void ResetForNewDeal() override;

    // ---- Holdings as integers: bit r set for rank r ----------------------
    // The rules compare holdings, card bits and the markers 4 (a low card),
    // 0 and -1 (no alternative) with one another, so they work in int.
    // They run in the innermost loops of the search, so they use the
    // processor's bit instructions.
    static int Hi(int h) {
        const unsigned u = static_cast<unsigned>(h) & 0x7FFCu;
        return u == 0 ? 0 : static_cast<int>(1u << (std::bit_width(u) - 1));
    }
    static int Lo(int h) {
        const unsigned u = static_cast<unsigned>(h) & 0x7FFCu;
        return static_cast<int>(u & (~u + 1));
    }
    static int Nth(int h, int n) {
        if (n <= 0) return 0;
        int rest = h & 0x7FFC;
        while (--n > 0 && rest != 0)
            rest &= ~Hi(rest);
        return Hi(rest);
    }
    static int Cnt(int h) { return std::popcount(static_cast<unsigned>(h) & 0x7FFCu); }
    static int RankOf(int bit);
    // The lowest card of h at or above the card (or holding) b; 0 when none.
    static int LowestAtOrAbove(int h, int b);
    // The plan values of the lead scoring, back to their starting values.
    void ResetPlanValues();
    static int Without(int h, int bit) { return h & ~bit; }
    static int SecondLowest(int h) { return Lo(h & ~Lo(h)); }
    // The card bits strictly between two cards, in either order; an empty
    // holding (0) sits below every card.
    static int CardsBetween(int a, int b) {
        const int upper = a > b ? a : b, lower = a > b ? b : a;
        if (upper == 0) return 0;
        const int atOrBelowLower = lower == 0 ? 0 : (lower << 1) - 1;
        return (upper - 1) & ~atOrBelowLower & 0x7FFC;
    }

    // ---- The current view, in the rules' shorthand ----------------------
    // Makes a view current again without refreshing it: for a view already
    // refreshed in this decision, with no card played since.
    void UseView(int seat, int suit) { CurrentView = &SuitViews[seat][suit]; }
    SuitView& V() { return *CurrentView; }
    const SuitView& V() const { return *CurrentView; }
    int ViewSeat() const { return CurrentView->MySeat; }
    int ViewSuit() const { return CurrentView->Suit; }
    int HoldingOf(int seat, int suit) const { return static_cast<int>(CardsOf(seat, suit)); }
    int Me() const { return static_cast<int>(PlayCore::Me()); }
    int Pa() const { return static_cast<int>(PlayCore::Pa()); }
    int L() const { return static_cast<int>(PlayCore::L()); }
    int R() const { return static_cast<int>(PlayCore::R()); }
    int Ours() const { return Me() | Pa(); }
    int Theirs() const { return L() | R(); }
    int OL() const { return nMe() > nPa() ? nMe() : nPa(); }
    int TL() const { return nL() > nR() ? nL() : nR(); }
    int M2() const { return Nth(Me(), 2); }
    int M3() const { return Nth(Me(), 3); }
    int P2() const { return Nth(Pa(), 2); }
    int L2() const { return Nth(L(), 2); }
    int R2() const { return Nth(R(), 2); }
    int O2() const { return Nth(Ours(), 2); }
    int T2() const { return Nth(Theirs(), 2); }
    int T3() const { return Nth(Theirs(), 3); }
    int MyLow() const { return Lo(Me()); }
    int PaLow() const { return Lo(Pa()); }
    // Trumps of the four seats of the view (0 in notrump), and their counts.
    bool SuitContract() const { return !IsNotrump(); }
    int Trump() const { return G.LastStrain; }
    int tMe() const { return static_cast<int>(MyTrumps(*CurrentView)); }
    int tPa() const { return static_cast<int>(PartnerTrumps(*CurrentView)); }
    int tL() const { return static_cast<int>(LhoTrumps(*CurrentView)); }
    int tR() const { return static_cast<int>(RhoTrumps(*CurrentView)); }
    int ntMe() const { return TrumpLengthOf(CurrentView->MySeat); }
    int ntPa() const { return TrumpLengthOf(CurrentView->PartnerSeat); }
    int ntL() const { return TrumpLengthOf(CurrentView->LhoSeat); }
    int ntR() const { return TrumpLengthOf(CurrentView->RhoSeat); }
    bool ICanRuff() const { return CurrentView->ICanRuff; }
    bool PartnerCanRuff() const { return CurrentView->PartnerCanRuff; }
    bool LhoCanRuff() const { return CurrentView->LhoCanRuff; }
    bool RhoCanRuff() const { return CurrentView->RhoCanRuff; }
    bool TheyCanRuff() const { return CurrentView->TheyCanRuff; }
    // The card now winning the trick as a card bit, and who played it.
    int W() const { return static_cast<int>(PlayCore::W()); }
    int WSeat() const { return TrickWinnerSeat; }
    bool WIsTrump() const { return SuitContract() && G.TrickWinnerSuit == G.LastStrain; }
    int Position() const { return G.TrickPosition; }
    bool Defender() const { return IsDefenderSeat(CurrentView->MySeat); }
    bool SeatIsDummy(int seat) const { return seat == PartnerOf(G.DeclarerSeat); }
    static int SeatPartner(int s) { return (s + 2) & 3; }
    static int SeatLho(int s) { return (s + 1) & 3; }
    static int SeatRho(int s) { return (s + 3) & 3; }
    // Completed tricks, 0..12, the index of the per-trick tables.
    int TrickIndex() const { return G.TricksCompleted < 12 ? G.TricksCompleted : 12; }

private:
    // The simulated holdings of a suit being cashed.
    int sMe_ = 0, sPa_ = 0, sL_ = 0, sR_ = 0;
    int nsMe_ = 0, nsPa_ = 0, nsL_ = 0, nsR_ = 0;
    static void DropLowest(int& h, int& n);
    static void DropHighest(int& h, int& n);

    // Helpers of the rule lists, named after what they test.
    int LhoCardBelowMyTop() const;
    bool TopTwoTouchingHigh() const;
    bool NoCardBetween(int x, int y, int z) const;
    bool PartnerOutAndTheyRuff() const;
    bool CanRuffSideSuit(int seat);
    int SureTricksTotal();
    void SecondHand(int& b, int& a);
    void ThirdHand(int& b, int& a);
    void FourthHand(int& b, int& a);
    void LowCardsRule(int& b, int& a);
    void CoveringRule(int& b, int& a);

    bool DiscardSuitAvailable(int ignoreHonourSuit = -1);
    bool BothOpponentsHold() const { return nR() > 0 && nL() > 0; }
    bool RhoTrumpsSurvive() const;
    bool LhoTrumpsSurvive() const;
    bool PartnerRuffHere() const;
    bool ShortRuffPossible() const;
    bool PartnerSingletonOrVoid() const;
    bool ShortTrumpHandShort();
    bool ShortHandRuffs();
    bool SingletonHonourFalls() const;
    bool ShortHandRuns() const;
    int TrumpLengthAdjust(int x) const;
    bool PartnerTrumpsUnderLho() const;
    bool ShortTrumpOpponentRuffs(bool& lhoRuffs) const;
    int DefenderSideSuitRule(int s);
    int DefenderSideSuitBase(int s);
    int DefenderTrumpRule(int s);
    int WeakSuitRule(int s);
    int LosingSuitRule(int s);
    int DeclarerTrumpRule(int s);
    bool LhoReachesPartner(int s);
    bool RhoReachesPartner(int s);

    bool HighOrLowTest();
    bool OtherSuitClassMinusOne(int suit);
    int CoverCardFor(int x, bool& leadLow, bool& single);
    int SuitPreferenceLead(int suit);

    int ScoreDiscardSuit(int x, int best);
    // ChooseDiscard on behalf of the ruffing rule, which keeps its decision.
    void DiscardForRuffRule();
    bool discardInRuffRule_ = false;
    int LongSuitDiscard(int x);
    int RefineDiscard(int x, int lowRank);

    int LeadTableMark(int row) const;
    int NthCardOf(int suit, int n) const;
};

} // namespace tw::play
