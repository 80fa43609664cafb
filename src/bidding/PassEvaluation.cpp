// The pass: what it shows and how good it is, by partner's last meaning
// where that has a rule of its own, else by an ordered list of general
// rules; a pass late in an auction with a fit is a preference.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// Partner meanings after which a pass is not a preference in a short auction.
const TMeaningSet PreferenceForcing = TMeaningSet{25, 91, 98, 100, 110}
                                          .AddRange(1, 5)
                                          .AddRange(8, 12)
                                          .AddRange(14, 23)
                                          .AddRange(76, 78)
                                          .AddRange(82, 88);

// Meanings by which our side has opened, overcalled, doubled or redoubled.
const TMeaningSet ActiveMeanings =
    TMeaningSet{1, 5, 29, 30, 31, 34, 35, 103, 141, 146, 148, 160, 162, 163, 165}
        .AddRange(37, 67)
        .AddRange(122, 125);

} // namespace

// Any one of three grounds is enough: the meaning, a game force recorded for a real bid, or the
// alert. Meaning 108 alone is not; it forces only as responder's new suit or when the side has
// shown 162 or 163.
bool CallForcesPartner(int call, int meaning, int alert, const TShownRanges& record,
                       const TMeaningSet& sideMeanings, bool responderNewSuit) {
    if (MeaningsPartnerMayNotPass.Contains(meaning) || (call >= 3 && record.GameForcing) ||
        std::ranges::find(ForcingAlerts, alert) != ForcingAlerts.end())
        return true;
    return meaning == 108 &&
           (responderNewSuit || sideMeanings.Contains(162) || sideMeanings.Contains(163));
}

// Tells whether the call at index is a suit bid by an unpassed responder, in a strain the side has
// not bid before, after partner's genuine opening. The index must lie within the auction, whose
// entries are call numbers held as text.
bool ResponderNewSuit(const DealState& deal, int seat, int index) {
    const int call = std::stoi(deal.Auction.at(static_cast<std::size_t>(index)));
    if (call < 3 || BidStrain(call) > 3) return false;
    if (seat != deal.ResponderSeat || deal.Hands[seat].MeaningsShown.Contains(27)) return false;
    // Steps of two stay on our own side, visiting partner's calls and the bidder's earlier ones,
    // so a suit bid only by the opponents still counts as new.
    for (int i = index - 2; i >= 0; i -= 2) {
        const int earlier = std::stoi(deal.Auction[static_cast<std::size_t>(i)]);
        if (earlier >= 3 && BidStrain(earlier) == BidStrain(call)) return false;
    }
    const TMeaningSet& opener = deal.Hands[deal.OpenerSeat].MeaningsShown;
    for (int m = 0; m < MeaningCount; ++m)
        if (OpeningMeanings.Contains(m) && opener.Contains(m)) return true;
    return false;
}

namespace {

// The meanings by which an answer to the strong club shows 8 points or more:
// the positive suit answer, the 1NT answer, the answers by a card option,
// the redouble of a double of the club, and the notrump answers and the cue
// bid over interference.
const TMeaningSet StrongClubPositives{128, 133, 139, 32, 116, 91};

int CallAt(const DealState& deal, std::size_t i) {
    return std::stoi(deal.Auction[i]);
}

// The answer at `index` to the strong club the call two places before it
// opened: positive unless it is a pass or double, the 1D negative, or the
// weak jump to 2H or 2S over the next opponent's pass.
bool PositiveStrongClubAnswer(const DealState& deal, std::size_t index,
                              const TMeaningSet& answerer) {
    // The caller must pass an index of at least 1, since the call before the answer is read too.
    // The meanings cover everything the answerer has shown in the auction, not this call alone,
    // which is why the actual call is checked as well.
    const int answer = CallAt(deal, index);
    if (answer == CallPass || answer == CallDouble || !Intersects(answerer, StrongClubPositives))
        return false;
    if (answer == MakeBid(1, Diamonds)) return false;
    // After 1C, pass, 2H the answer is the weak jump and not positive. After 1C, 1S, 2H it is
    // positive if the answerer's meanings agree.
    const bool overPass = CallAt(deal, index - 1) == CallPass;
    return !(overPass && (answer == MakeBid(2, Hearts) || answer == MakeBid(2, Spades)));
}

} // namespace

// A game force comes either from the flag on one of the two hands or from the opening and its
// first answer. The loop only skips the passes before the first bid; that bid decides the result,
// whichever branch it reaches.
bool SideForcedToGame(const DealState& deal, int dealer, int seat) {
    const int partner = (seat + 2) & 3;
    if (deal.Hands[seat].Shown.GameForcing || deal.Hands[partner].Shown.GameForcing) return true;
    // The opening bid, and partner's answer to it two calls later.
    for (std::size_t i = 0; i < deal.Auction.size(); ++i) {
        const int call = CallAt(deal, i);
        if (call < 3) continue;
        const int opener = (dealer + static_cast<int>(i)) & 3;
        // Seats of one side have the same parity, so a difference means the opponents opened. The
        // second test covers an auction in which partner has not yet had a turn to answer.
        if ((opener & 1) != (seat & 1) || i + 2 >= deal.Auction.size()) return false;
        const TMeaningSet& opened = deal.Hands[opener].MeaningsShown;
        const TMeaningSet& answers = deal.Hands[(opener + 2) & 3].MeaningsShown;
        if (call == MakeBid(1, Clubs) && opened.Contains(122))
            return PositiveStrongClubAnswer(deal, i + 2, answers);
        if (call == MakeBid(2, Clubs) && opened.Contains(162)) return answers.Contains(155);
        return false;
    }
    return false;
}

// Says whether our side still has to bid on because of a game force. It no longer does when there
// is no contract, when we have doubled theirs, or when the contract is already worth a game.
bool GameForceBinds(const DealState& deal, int dealer, int seat) {
    if (deal.LastContract < 3) return false;
    const bool theirs = ((deal.DeclarerSeat + seat) & 1) != 0;
    if (theirs && deal.DoubledState != Undoubled) return false;
    // Doubling multiplies the level: 2S doubled counts as 2 x 2 = 4 and so reaches game, while 2D
    // doubled also counts 4 but falls short of the five needed in a minor.
    if ((deal.DoubledState + 1) * deal.LastLevel >= GameLevels[deal.LastStrain]) return false;
    return SideForcedToGame(deal, dealer, seat);
}

// Writes the maximum directly, replacing any limit those suits already had.
void Bidder::LimitOthersMax(int suit, int n) {
    for (int s = 0; s < 4; ++s)
        if (s != suit) ShownBlock.MaxLength[s] = n;
}

void Bidder::PassWithTenMax() {
    ShownBlock.MaxPoints = 10;
    Score(5);
}

// Begins with a neutral pass, score 0 and meaning 93, which stands wherever a case returns without
// changing it. Partner's last meaning then picks a rule of its own, and everything else goes to
// PassGeneralRules. Many cases turn on RhoPassed, since after a bid or double by RHO the pass
// cannot end the auction and partner will have another turn.
void Bidder::EvaluatePass() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const bool doubledOnce = deal.DoubledState == 1;
    Score(0);
    Meaning(93);
    At("EvaluatePass", 0);
    switch (P) {
    case 12:
    case 114:
        if (doubledOnce && On("ACCP") && IsSuit(PartnerLastStrain)) {
            // Partner's transfer has been doubled, and passing instead of completing it shows at
            // most two cards in the suit it asked for.
            SetMaxLen(NextSuitUp(PartnerLastStrain), 2);
            Alert(55);
        }
        return;
    case 57:
        if (deal.DeclarerSeat == deal.PartnerSeat && LS == 0) {
            SetMinLen(0, 7);
            SetMaxLen(2, 2);
            SetMaxLen(3, 2);
        }
        return;
    case 58:
    case 60:
        if (PartnerLastCall == 1 && deal.RhoPassed) {
            // Leaving the double in shows at least as many points as the opponent with meaning 41
            // has promised, whichever side of us that opponent sits.
            S.MinPoints =
                LhoHand().LastMeaning == 41 ? LhoHand().Shown.MinPoints : RhoHand().Shown.MinPoints;
            if (IsSuit(LS)) SetMinLen(LS, 4);
        } else {
            if (IsSuit(LS)) SetMinLen(LS, 3);
            Score(20);
        }
        return;
    case 143:
        // Partner's weak two: the card says whether a new suit over it is forcing.
        if (IsSuit(S.FirstSuit) && !On("2" + std::string(SuitLetters[S.FirstSuit]) + "SN"))
            Reject();
        return;
    case 63:
        SetMinLen(0, 6);
        LimitOthersMax(0, 4);
        return;
    case 115:
        if (level == 4) S.MaxPoints -= 1;
        return;
    case 66: {
        const int a = PartnerShown.TwoSuitFirst, b = PartnerShown.TwoSuitSecond;
        // With equal length there is no preference to give. If RHO bid just one level above
        // partner's call, the pass hands the choice back to partner; in other positions a suit
        // must be chosen.
        if (IsSuit(a) && IsSuit(b) && Len(a) == Len(b) && !deal.RhoPassed &&
            level == BidLevel(PartnerLastCall) + 1)
            Score(3);
        else
            Reject();
        return;
    }
    case 34:
    case 52: Score(10); return;
    case 4:
        if (deal.DoubledState == 0 && deal.RhoPassed) Reject();
        return;
    case 35:
        // Three cards in partner's suit are enough to go back to it, so the pass is refused.
        // Without them, passing needs four cards and 3 HCP in the suit being played.
        if (IsSuit(PartnerSuit) && Len(PartnerSuit) > 2) {
            Reject();
        } else if (IsSuit(LS)) {
            SetMinLen(LS, 4);
            if (HcpIn(LS) < 3)
                Reject();
            else if (IsSuit(PartnerSuit) &&
                     SuitLevelPoints[GameLevels[PartnerSuit]] > PairMinPoints)
                Score(50);
            else
                Score(1);
        } else if (me.NoShortSuit) {
            ShowStoppersWherePartnerHasNone();
            Score(300);
            SetPointRangeForLevel(level);
        }
        return;
    case 49:
    case 50:
        if (deal.RhoPassed) {
            // The pass leaves partner's takeout double in.
            Meaning(29);
            // Leaving the double in against a suit needs five trumps with at least 5 HCP among
            // them, and each further trump adds 20: 100 for five, 120 for six.
            if (IsSuit(LS)) {
                SetMinLen(LS, 5);
                S.MinPoints = 10;
                if (HcpIn(LS) < 5)
                    Reject();
                else
                    Score(20 * Len(LS));
            } else {
                SetBalancedRanges();
                // Against notrump the quick tricks needed grow as the contract gets lower: more
                // than 4 against 1NT, more than 2 against 3NT.
                if (me.QuickTricks + 2 > 7 - level)
                    Score(50);
                else if (PairMinPoints > 20 && me.ShapeCode < 6300)
                    Score(deal.RelativeVul[deal.CurrentSide] == 2 ? 10 : 100);
                else
                    Reject();
            }
        } else {
            // RHO has taken partner off the hook, so the pass shows only weakness: at most 5
            // points at the one level and 7 at the two level. The limit rises by 2 for a hand with
            // no five-card suit and fewer than four cards in the major LHO did not bid.
            S.MaxPoints = 2 * level + 3;
            if (me.LongestLength() < 5 &&
                ((LhoSuit == 3 && Len(2) < 4) || (LhoSuit == 2 && Len(3) < 4)))
                S.MaxPoints += 2;
        }
        return;
    case 31:
        // With two five-card suits the pass stays neutral; other hands either reject it after an
        // artificial call of their own or give it meaning 35.
        if (me.SecondLength() >= 5) return;
        if (ArtificialMeanings.Contains(OwnLastMeaning))
            Reject();
        else
            Meaning(35);
        return;
    // SideForcedToGame treats 155 as the answer that forces to game, so the pass is pushed far
    // down.
    case 155: Score(-250); return;
    case 83:
        if (deal.RhoPassed) Reject();
        return;
    case 33:
        // Passing is possible only when RHO has passed and the hand has no long suit to run to,
        // seven cards in the first or five in the second. It then shows 12 points or more.
        if (!deal.RhoPassed)
            Reject();
        else if (IsSuit(S.FirstSuit) && Len(S.FirstSuit) > 6)
            Reject();
        else if (IsSuit(S.SecondSuit) && Len(S.SecondSuit) > 4)
            Reject();
        else {
            SetPointRange(12, 40);
            Score(200);
        }
        return;
    case 159:
        if (IsSuit(LS) && deal.DoubledState == 0 && !deal.IsDefender()) {
            SetMinLen(2, 4);
            SetMinLen(3, 4);
            SetMinLen(LS, 4);
            // The limit is what keeps the pair at no more than 22 points opposite partner's
            // minimum: if partner has shown 16, the pass shows 6 at most.
            S.MaxPoints = 22 - PartnerMin;
            if (me.TotalPoints() <= S.MaxPoints)
                Score(5);
            else
                Reject();
        }
        return;
    case 101:
        if (IsSuit(LS) && !deal.IsDefender()) SetMinLen(LS, 3);
        return;
    case 156:
        S.MaxPoints = 4;
        // Rank 14 is the ace, and two aces are too much for a pass that shows at most 4 points.
        if (me.CountRank(14) >= 2) Reject();
        return;
    case 162:
        // Partner's strong 2C cannot be left in. Once RHO has acted, partner gets another turn and
        // the pass merely shows up to 7 points.
        if (deal.RhoPassed)
            Reject();
        else {
            S.MaxPoints = 7;
            Score(10);
        }
        return;
    case 51:
        if (deal.RhoPassed)
            RatePenaltyDouble();
        else
            PassWithTenMax();
        return;
    // Sized against partner's maximum: opposite at most 18 points, the pass shows 8 or fewer. The
    // first term keeps the maximum above the minimum, so the range does not turn empty.
    case 67: S.MaxPoints = std::max(S.MinPoints + 1, 26 - PartnerMax); return;
    case 126:
        // Contract 13 is 3C. With a 4441 hand the pass shows the exact length of each suit, with
        // the lower and upper bounds set equal.
        if (!deal.RhoPassed && deal.LastContract == 13 && me.ShapeCode == 4441) {
            for (int s = 0; s < 4; ++s)
                SetSuitRange(s, Len(s), Len(s));
            Meaning(108);
            Alert(27);
            Score(250);
        }
        return;
    case 125:
        Meaning(89);
        S.MaxPoints = 13;
        SetMinLen(1, 6);
        return;
    case 109:
        // Passing 3NT promises a club stopper. It needs clubs as the longest suit, strong honours
        // in them and no other four-card suit.
        if (deal.LastContract == 17) {
            SetMinLen(0, 4);
            S.Stopper[0] = 1;
            if (me.LongestSuit() == 0 && me.SecondLength() < 4 && me.Suits[0].HonourCount() >= 2.5)
                Score(50);
            else
                Reject();
        } else {
            Reject();
        }
        return;
    case 18:
        if (deal.RhoPassed) {
            if (LS <= 1)
                SetMinLen(LS, 5);
            else
                Reject();
        }
        return;
    case 106:
    case 140:
    case 154: Undefined(); return;
    case 29: LeaveInPenaltyDouble(); return;
    case 122:
        // Partner's strong 1C is not passed out, but after interference the pass is available as a
        // limit of 5 points.
        if (deal.RhoPassed)
            Reject();
        else if (doubledOnce || level == 1)
            S.MaxPoints = 5;
        return;
    default: PassGeneralRules(); return;
    }
}

// An ordered list in which the first matching rule decides, so moving a rule changes the meaning
// of those after it. The numbers given to At() follow the order. The rules up to 13 return by
// themselves; only the suit contracts at the end continue into PassTail, which may still adjust
// the limits and score.
void Bidder::PassGeneralRules() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const bool doubledOnce = deal.DoubledState == 1;
    const bool declaring = !deal.IsDefender();
    const bool iOpened = deal.CurrentSeat == deal.OpenerSeat;
    const bool partnerOpened = deal.PartnerSeat == deal.OpenerSeat;
    const int rhoMeaning = RhoHand().LastMeaning;
    const int lhoMeaning = LhoHand().LastMeaning;

    if ((P == 55 || P == 59) && IsSuit(LS) && declaring) {
        At("EvaluatePass", 1);
        // Asks for seven trumps between the hands, or eight when doubled: opposite five cards that
        // means two, or three if doubled.
        SetMinLen(LS, 7 - PartnerMinLen(LS) + (doubledOnce ? 1 : 0));
        Meaning(89);
        Score(30);
        return;
    }
    // The two-suited call does not promise the suit it names, so it may be left in only when the
    // double gives partner another way to act.
    if (P == 103 && deal.DeclarerSeat == deal.PartnerSeat) {
        At("EvaluatePass", 2);
        Meaning(104);
        Score(doubledOnce ? 10 : -100);
        return;
    }
    if ((OwnLastMeaning == 55 || (OwnLastMeaning >= 57 && OwnLastMeaning <= 60)) && declaring &&
        IsSuit(LS)) {
        At("EvaluatePass", 3);
        Meaning(89);
        SetMinLen(LS, 4);
        Score(100);
        return;
    }
    // Our side has not yet opened or entered the auction. If they have not opened either, the pass
    // limits the hand to 12 points, since a stronger one would have opened.
    if (!Intersects(deal.OurMeanings, ActiveMeanings)) {
        At("EvaluatePass", 4);
        Meaning(27);
        if (!Intersects(deal.TheirMeanings, OpeningMeanings)) S.MaxPoints = 12;
        return;
    }
    // Doubling brings game into reach at half the level, as with 2S. The decision to stay rests on
    // trumps alone: six or fewer between the hands gives -1, seven 2, eight 15, nine or more 100.
    if (doubledOnce && IsSuit(LS) && GameLevels[LS] <= 2 * level && S.AgreedStrain == LS &&
        (rhoMeaning == 29 || lhoMeaning == 29)) {
        At("EvaluatePass", 5);
        const int t = Len(LS) + PartnerMinLen(LS);
        Score(t < 7 ? -1 : t == 7 ? 2 : t == 8 ? 15 : 100);
        return;
    }
    if (deal.DoubledState == 2 && !deal.OurMeanings.Contains(30)) {
        At("EvaluatePass", 6);
        Score(deal.RhoPassed ? -100 : 0);
        return;
    }
    // The contract has already reached the game level of the focus suit. In the wrong strain the
    // pass is refused; otherwise it denies slam values, with 15 points at most opposite a minimum
    // of 16.
    if (IsSuit(S.FocusSuit) && deal.LastContract != PartnerLastCall &&
        GameLevels[S.FocusSuit] <= level) {
        At("EvaluatePass", 7);
        if (LS != S.AgreedStrain && declaring)
            Reject();
        else if (doubledOnce)
            Score(30);
        else {
            S.MaxPoints = 31 - PartnerMin;
            Score(10);
        }
        return;
    }
    // Contract 7 is 1NT, here doubled by RHO early in the auction. What the pass shows depends on
    // how partner came to notrump; after an opening by partner it denies a five-card suit.
    if (doubledOnce && deal.LastContract == 7 && !deal.RhoPassed && deal.CallCount < 5 &&
        declaring && PartnerMin < 14 && rhoMeaning != 58 && rhoMeaning != 59 && rhoMeaning != 60) {
        At("EvaluatePass", 8);
        if (partnerOpened) {
            Meaning(35);
            Alert(67);
            for (int s = 0; s < 4; ++s)
                S.MaxLength[s] = 4;
        } else if (WeakNoTrump()) {
            Meaning(31);
            SetAllSuitsRange(4);
        } else if (P >= 41 && P <= 44) {
            S.MaxPoints = deal.GameNeed - 2;
        }
        return;
    }
    if (P == 89) {
        At("EvaluatePass", 9);
        // Partner has named the final contract, so the pass scores 10, except that three or more
        // aces opposite a partner who has shown meaning 5 leave it neutral.
        Score(PartnerHand().MeaningsShown.Contains(5) && KeyCardAskOn() && me.CountRank(14) >= 3
                  ? 0
                  : 10);
        return;
    }
    // This stands ahead of the rule for artificial calls, so a known fit late in the auction is
    // judged as a preference even if partner's last call was artificial.
    if (deal.CallCount > 5 && declaring && FitInLastSuit()) {
        At("EvaluatePass", 10);
        PreferencePass();
        return;
    }
    if (ArtificialMeanings.Contains(P)) {
        At("EvaluatePass", 11);
        Score(-2);
        return;
    }
    if (deal.RhoPassed && deal.LastContract == 17 && declaring) {
        At("EvaluatePass", 12);
        const int A = S.AgreedStrain;
        // An eight-card major fit is worth correcting 3NT to four of the major.
        if (IsMajor(A) && Len(A) + PartnerMinLen(A) > 7) {
            Reject();
            return;
        }
        if (P == 151 || P == 152)
            Reject();
        else if (me.LongestLength() > 6 || me.ShapeCode % 10 < 2)
            Score(45);
        else
            Score(70);
        if (P == 86) {
            ShowStoppersWherePartnerHasNone();
            S.MaxPoints = 17;
            Score(me.NoShortSuit ? 100 : 10);
        }
        return;
    }
    // RHO has acted, so partner will speak again and the pass costs little. It is marked up
    // slightly for an opener with a minimum.
    if (!deal.RhoPassed) {
        At("EvaluatePass", 13);
        if (iOpened && me.TotalPoints() < 14)
            Score(2);
        else if (rhoMeaning == 49 && partnerOpened && PartnerMin >= 12)
            S.MaxPoints = 9;
        else
            Score(0);
        return;
    }

    At("EvaluatePass", 14);
    // From this rule on RHO has passed. A doubled contract of ours in a suit the opponents have
    // shown must not be left in.
    if (declaring && deal.DoubledState > 0 && deal.OpponentsShowedSuit(LS)) {
        Veto();
        return;
    }
    if (LS == 4) {
        // Opener keeps the auction alive in a low notrump contract when the pair has at least 25
        // points, enough for game.
        Score(deal.DoubledState == 0 && level <= 2 && iOpened && me.TotalPoints() + PartnerMin > 24
                  ? -2
                  : 0);
        return;
    }
    if (P == 108 && iOpened && !PartnerHand().MeaningsShown.Contains(27)) {
        Score(-50);
        return;
    }
    if (P == 68 && LS != S.AgreedStrain) {
        Reject();
    } else if (!declaring) {
        if (doubledOnce && level < 3) RatePenaltyDouble();
    } else if (S.AgreedStrain <= 4 && S.AgreedStrain != LS) {
        if (level >= 4) {
            SetMinLen(LS, 5 - PartnerMinLen(LS));
            Score(0);
        } else if (level == 2 && PartnerMax < 26) {
            SetMinLen(LS, 6 - PartnerMinLen(LS));
        } else {
            Reject();
        }
    } else {
        if (GameLevels[LS] == level) {
            Score(10);
            S.MaxPoints = SlamTryNeed;
            // Setting the focus suit also steers PassTail away from its first branch, which would
            // cut the limit to 8 points.
            S.FocusSuit = static_cast<std::uint8_t>(LS);
        } else if (level > GameLevels[LS]) {
            Score(1);
        } else if (iOpened && BidLevel(me.LastCall) == 1 && me.TotalPoints() > 11) {
            Reject();
        }
    }
    PassTail();
}

// Adds final limits to the passes of suit contracts. A value of 5 in FocusSuit or AgreedStrain
// stands for none, so the first branch is a raised suit with no game interest fixed yet.
void Bidder::PassTail() {
    TShownRanges& S = ShownBlock;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const bool iOpened = deal.CurrentSeat == deal.OpenerSeat;
    if (S.FocusSuit == 5 && S.AgreedStrain == LS) {
        S.MaxPoints = 8;
        SetMinLen(LS, 3);
        Score(1);
    } else if (deal.DoubledState == 1) {
        if (S.AgreedStrain == 5) Score(-1);
    } else if (deal.LastContract < 23 && PartnerMax < 30) {
        // Responder's pass at the one level shows 6 points at most. Otherwise the maximum
        // complements partner's minimum: 15 opposite 12. Contracts from 5C up, number 23, are left
        // alone.
        S.MaxPoints = level == 1 && !iOpened ? 6 : 27 - PartnerMin;
        if (iOpened) {
            if (level < 3) SetMinLen(LS, 3);
            Score(12);
        }
    }
}

// A fit is an agreed strain that is also the last one bid, a notrump contract with no short suit
// when no suit is agreed, or seven known cards in an unagreed suit.
bool Bidder::FitInLastSuit() {
    const int A = ShownBlock.AgreedStrain;
    const int LS = deal.LastStrain;
    if (A <= 4 && A == LS) return true;
    if ((A == 4 || A == 5) && LS == 4 && Me().NoShortSuit) return true;
    return A == 5 && IsSuit(LS) && Len(LS) + PartnerMinLen(LS) >= 7;
}

// Judges whether to stay in a contract of ours that already fits. Notrump is handled first and
// returns. For suits, the checks that may force another bid come before the scoring, and a choice
// between partner's two suits is settled at the end.
void Bidder::PreferencePass() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const int lastContract = deal.LastContract;
    At("PreferencePass", 0);
    if (LS == 4) {
        At("PreferencePass", 12);
        const int lho = LhoSuit;
        // With meaning 90 shown by partner and a suit known from LHO, 2NT may not be passed, while
        // 3NT may be, on a stopper in that suit.
        if (PartnerHand().MeaningsShown.Contains(90) && IsSuit(lho)) {
            if (lastContract == 12) {
                Reject();
            } else if (lastContract == 17) {
                S.Stopper[lho] = 1;
                Score(100);
                S.MaxPoints = std::min(S.MaxPoints, 28 - PartnerMin);
            }
            return;
        }
        const bool weOpened =
            deal.OpenerSeat == deal.CurrentSeat || deal.OpenerSeat == deal.PartnerSeat;
        if (lastContract == 12 && deal.DoubledState == 0)
            S.MaxPoints = 25 - PartnerMin;
        else if (lastContract >= 17)
            Score(15);
        else if (level < 3 && !weOpened)
            S.MaxPoints = 25 - PartnerMax;
        else
            S.MaxPoints = PartnerMax < 30 ? 25 - PartnerMax : 22 - PartnerMin;
        return;
    }
    const int len = Len(LS);
    const int partnerLen = PartnerMinLen(LS);
    SetMinLen(LS, 7 - partnerLen);
    S.FocusSuit = static_cast<std::uint8_t>(LS);
    // A very weak hand may pass before the forcing check below is reached, even after meaning 82,
    // which that check includes.
    if ((P == 82 || PartnerMin < 17) && me.TotalPoints() < 7) {
        At("PreferencePass", 2);
        Score(3);
        S.MaxPoints = 6;
        return;
    }
    if (P == 82 && IsSuit(PartnerSuit) && IsSuit(PartnerSecondSuit) &&
        PartnerSecondSuit < PartnerSuit && level == 3 && !SystemIsGoren()) {
        At("PreferencePass", 3);
        S.MaxPoints = 8;
        return;
    }
    // The bidder of a transfer (either form) may pass its completion.
    if (PreferenceForcing.Contains(P) && deal.CallCount < 10 && OwnLastMeaning != 12 &&
        OwnLastMeaning != 114) {
        At("PreferencePass", 4);
        Reject();
        return;
    }
    if (TwoOverOneGameForcing()) {
        At("PreferencePass", 5);
        Reject();
        return;
    }
    if (OwnLastMeaning == 77 && !S.GameForcing) {
        At("PreferencePass", 6);
        return;
    }
    // These doubled contracts already count as game: two of a major doubled is worth four, and
    // three of a minor worth six.
    if (deal.DoubledState == 1 && (level >= 3 || (level == 2 && IsMajor(LS)))) {
        At("PreferencePass", 7);
        Score(100);
        return;
    }
    if (level >= GameLevels[LS]) {
        At("PreferencePass", 8);
        if (level == GameLevels[LS])
            Score(PairMinPoints > 32 ? 0 : 5 * (3 * len + partnerLen - 11) + 15);
        else
            Score(10);
        return;
    }
    At("PreferencePass", 9);
    const TMeaningSet& mine = me.MeaningsShown;
    // Only a hand that has not passed before is given a new limit here; the earlier pass has
    // already limited the others. Opposite an opening of at most 15 points, the pass shows 12 or
    // fewer.
    if (!mine.Contains(27) && !mine.Contains(93)) {
        if (deal.PartnerSeat == deal.OpenerSeat || PartnerHand().MeaningsShown.Contains(49))
            S.MaxPoints = 27 - PartnerMax;
        else if (mine.Contains(122) && deal.RhoPassed && (lastContract == 10 || lastContract == 11))
            S.MaxPoints = 18;
        else if (level < 4)
            S.MaxPoints = PartnerMin > 5 ? 25 - PartnerMin : 3 * level + 16;
    }
    const bool partnerPassedHand = PartnerHand().MeaningsShown.Contains(27);
    // The first true test decides. A game force bars the pass of an undoubled contract below 3NT.
    // Later tests hold the score down when the pair may have the 25 points for game, and a hand
    // without that chance passes comfortably at 10.
    if (S.GameForcing && lastContract < 17 && deal.DoubledState == 0)
        Reject();
    else if (!PreferenceForcing.Contains(P) && deal.CallCount > 8)
        Score(3);
    else if (level < 3 && PairMinPoints > 23 && !partnerPassedHand)
        Score(-1);
    else if (me.TotalPoints() + PartnerMax >= 25)
        Score(0);
    else
        Score(10);
    if (IsSuit(PartnerSuit) && IsSuit(PartnerSecondSuit)) {
        At("PreferencePass", 11);
        // Partner has shown two suits, so the pass is a choice between them: three cards for the
        // second suit, but two are enough for the first.
        SetMinLen(LS, std::max(MinLen(LS), LS == PartnerSecondSuit ? 3 : 2));
        Meaning(71);
        // This comes after the scoring because it overrides it: greater length in partner's second
        // suit calls for going back to it, unless that suit is the lower one and RHO has not
        // passed.
        if (Len(PartnerSecondSuit) > Len(PartnerSuit) && LS != PartnerSecondSuit &&
            (PartnerSecondSuit > PartnerSuit || deal.RhoPassed))
            Reject();
    }
}

// Values leaving partner's double in. Against notrump, a five-card suit with fewer than 20 points
// between the hands makes running attractive, so the pass drops from 50 to 1. Against a suit, four
// trumps give 100, while fewer score only their number.
void Bidder::LeaveInPenaltyDouble() {
    THands& me = Me();
    const int LS = deal.LastStrain;
    At("LeaveInPenaltyDouble", 0);
    if (LS == 4)
        Score(me.LongestLength() > 4 && me.HCP + PartnerMin < 20 ? 1 : 50);
    else
        Score(Len(LS) > 3 ? 100 : Len(LS));
}

} // namespace tw::bidding
