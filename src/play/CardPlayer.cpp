/*
 * Picks a card in stages and stops at the first that settles it: a forced card, a sole candidate
 * from the rules, the first candidate once time is up, or a search. The search plays each
 * candidate on the shared deal state and asks the same choice for the cards that follow, so
 * searches can nest and each must take its cards back. Nested decisions refill PlayCandidates, so
 * a search works from a copy of it.
 */
#include "play/CardPlayer.h"

#include "deal/LogicError.h"

namespace tw::play {

void CardPlayer::ResetForNewDeal() {
    PlayRules::ResetForNewDeal();
    RejectedCandidates = 0;
}

// ---- Card choice --------------------------------------------------------------

CardCode CardPlayer::ChooseCard(int& out) {
    out = -1;
    if (CardCode forced = ForcedCard()) return forced;
    Candidates candidates;
    GetCandidates(candidates);
    if (candidates[1] == 0) return candidates[0];
    // When time runs out inside a play-out, out stays -1, so the calling search goes on playing
    // first candidates instead of stopping halfway.
    if (TimeIsUp()) return candidates[0];
    return PlayOutSearch(candidates, out);
}

// A result of 0 cannot be mistaken for a card, because a card code carries a rank bit as well as
// its suit number.
CardCode CardPlayer::ForcedCard() {
    const THands& hand = G.Hands[G.CurrentSeat];
    if (G.CardsPlayed < 48) {
        if (G.TrickPosition == 1) return 0;
        const TSuitData& led = hand.Suits[G.LedSuit];
        if (led.Length == 1) return static_cast<CardCode>(LowBit(led.Cards) | G.LedSuit);
        return 0;
    }
    // The last trick: the one card left.
    for (int t = 0; t < 4; ++t)
        if (hand.Suits[t].Cards != 0) return static_cast<CardCode>(LowBit(hand.Suits[t].Cards) | t);
    throw LogicError("ForcedCard");
}

void CardPlayer::GetCandidates(Candidates& out) {
    BuildCandidates();
    CheckCandidates();
    for (int i = 0; i < 4; ++i)
        out[i] = PlayCandidates[i];
}

// Closes gaps in place: a list of A, illegal, B becomes A, B, 0, 0. Reading stops at the first 0,
// so the rules must fill the slots from the front. Drops made during play-outs are counted too.
void CardPlayer::CheckCandidates() {
    int kept = 0;
    for (int i = 0; i < 4 && PlayCandidates[i] != 0; ++i) {
        if (IsLegalCard(PlayCandidates[i]))
            PlayCandidates[kept++] = PlayCandidates[i];
        else
            ++RejectedCandidates;
    }
    for (int i = kept; i < 4; ++i)
        PlayCandidates[i] = 0;
    if (kept == 0) throw LogicError("BuildCandidates");
}

CardCode CardPlayer::PlayOutSearch(const Candidates& candidates, int& out) {
    const int root = G.CardsPlayed;
    const int breadth = SearchBreadth;
    const bool defender = IsDefender();
    const int base = TricksLost(defender);
    // No line can lose more than 13 tricks, so 14 lets the first candidate set the mark. Later
    // ones must lose strictly fewer, so a tie keeps the earlier candidate.
    int best = 14;
    int bestIndex = 0;
    for (int i = 0; i <= breadth && i < 4 && candidates[i] != 0; ++i) {
        CardCode card = candidates[i];
        int nested = -1;
        int lost = 0;
        for (;;) {
            PlayCard(card);
            lost = TricksLost(defender) - base;
            // This line cannot beat the best one, or the deal is over.
            if (lost >= best || G.CardsPlayed == 52) break;
            card = ChooseCard(nested);
            // A deeper search has valued the rest of the deal; its card is
            // not played.
            if (nested >= 0) break;
        }
        if (nested >= 0) {
            // The nested value counts the declaring side's tricks, which are a defender's losses.
            // For the declaring side the rest are lost: with 22 cards played, 13 - 5 = 8 tricks
            // remain, and a nested value of 6 adds 2.
            if (defender)
                lost += nested;
            else
                lost += 13 - G.CardsPlayed / 4 - nested;
        }
        if (lost < best) {
            best = lost;
            bestIndex = i;
        }
        // The next candidate, and finally the caller, must find the deal as it stood at the root.
        TakeBackTo(root);
    }
    out = defender ? best : 13 - root / 4 - best;
    return candidates[bestIndex];
}

// ---- Candidates ---------------------------------------------------------------

void CardPlayer::BuildCandidates() {
    for (auto& c : PlayCandidates)
        c = 0;
    // Rounds up so that a trick in progress still counts: 3 cards played gives 13, 4 gives 12.
    TricksLeft = (55 - G.CardsPlayed) / 4;
    if (G.TrickPosition == 1) {
        if (G.CardsPlayed > 0) {
            LeadCandidates();
        } else {
            LeadCandidates();
            ChooseOpeningLead();
            // The opening lead is cut down to one candidate, so ChooseCard returns it without a
            // search.
            for (auto& c : PlayCandidates)
                c = 0;
            PlayCandidates[0] = G.CurrentCard;
        }
        return;
    }
    SetSuitView(G.CurrentSeat, G.LedSuit);
    if (nMe() > 0) {
        FollowSuit();
        return;
    }
    const Holding w = PlayCore::W();
    const bool partnerPlayedWinner = TrickWinnerSeat == G.PartnerSeat;
    // In second seat partner has yet to play, so this is a forecast from the holdings. Holdings
    // are sets of rank bits, so comparing them as numbers compares their top cards first.
    switch (G.TrickPosition) {
    case 2: PartnerWinning = PlayCore::Pa() > (w | PlayCore::L()); break;
    case 3: PartnerWinning = partnerPlayedWinner && PlayCore::L() < w; break;
    default: PartnerWinning = partnerPlayedWinner; break;
    }
    if (CurrentView->ICanRuff)
        RuffOrDiscard();
    else
        ChooseDiscard();
}

void CardPlayer::FollowSuit() {
    const int suit = G.LedSuit;
    const Holding me = PlayCore::Me();
    if (nMe() == 1) {
        PlayCandidates[0] = static_cast<CardCode>(me | suit);
        return;
    }
    const Holding w = PlayCore::W();
    const bool winnerIsTrump = !IsNotrump() && G.TrickWinnerSuit == G.LastStrain;
    Holding first = 0;
    Holding second = 0;
    CardCode signal = 0;

    // Once the trick has been ruffed, no card of a plain led suit can win it, however high.
    // Otherwise me < w means that even the seat's top card is too low.
    if ((winnerIsTrump && !IsTrumpSuit(suit)) || me < w) {
        // The seat cannot win the trick.
        if (G.CardsPlayed == 2 && IsNotrump()) {
            // Third hand at trick one in notrump.
            if (w == RankBit(Queen) && (me & RankBit(Jack)) != 0 && FosterEchoOn())
                first = RankBit(Jack);
            else if (FosterEchoOn() && nMe() < nPa())
                first = CurrentView->MySecond;
            else if (!SignalCard(suit, signal))
                first = CurrentView->MyLowest;
            else
                first = CardBit(signal);
        } else if (!SignalCard(suit, signal)) {
            first = CurrentView->MyLowest;
            // Unblock under partner's bare winner.
            if (nPa() >= nMe() - 1 && nPa() == 1 && PlayCore::Pa() > PlayCore::Theirs() &&
                nMe() == 2) {
                // The high card goes first and the low one stays as the alternative, unless the
                // two touch and the check below drops it.
                first = HighBit(me);
                second = LowBit(me);
            }
        } else {
            first = CardBit(signal);
        }
    } else {
        // The seat can win: the hand rule of its place in the trick.
        WinnerIsOpponent = ((TrickWinnerSeat + G.CurrentSeat) & 1) != 0 ? 1 : 0;
        // The hand rules answer through these two fields. CardToBeat left at TwoBit asks for no
        // particular height, which lets a signal choose the card.
        CardToBeat = TwoBit;
        AlternativeCard = static_cast<int>(TwoBit);
        switch (G.TrickPosition) {
        case 2: SecondHandPlay(); break;
        case 3: ThirdHandPlay(); break;
        default: FourthHandPlay(); break;
        }
        if (CardToBeat != TwoBit || !SignalCard(suit, signal)) {
            first = LowestCardAbove(CardToBeat);
            // A defender with two touching cards plays the higher of them.
            if (IsDefender() && nMe() == 2 && Touching(HighBit(me), LowBit(me)) &&
                first == LowBit(me))
                first = HighBit(me);
        } else {
            first = CardBit(signal);
        }
        // Late in the deal, at the higher levels, a missing alternative is replaced by one of the
        // opposite kind, so that the search has something to compare: low if the first card had a
        // height to beat, otherwise a height taken from the whole holding.
        if (ThinkLevel >= 6 && G.RealCardsPlayed > 20 && AlternativeCard == 0)
            AlternativeCard =
                CardToBeat == TwoBit ? static_cast<int>(me) : static_cast<int>(TwoBit);
        const Holding alternative = static_cast<Holding>(AlternativeCard);
        if (AlternativeCard < static_cast<int>(TwoBit) || alternative == CardToBeat)
            second = 0;
        else if (alternative == TwoBit && SignalCard(suit, signal))
            second = CardBit(signal);
        else
            second = LowestCardAbove(alternative);
    }

    // A second card next to the first in rank would play the same.
    if (second != 0) {
        // Slot 1 then stays 0, which spares ChooseCard a search between equal cards.
        if (second == first || Touching(second, first))
            second = 0;
        else
            PlayCandidates[1] = NormaliseCard(static_cast<CardCode>(second | suit));
    }
    PlayCandidates[0] = NormaliseCard(static_cast<CardCode>(first | suit));
}

} // namespace tw::play
