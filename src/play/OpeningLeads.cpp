// The opening lead: the suit by a score that blends an attacking and a
// passive view of each suit by how aggressive the lead should be, adjusted by
// what the auction showed; the card from the leading side's lead table and
// its small-card agreements.
#include <algorithm>
#include <cmath>
#include <string>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// A rank number, unlike the card bits used in play; 1 << kTenRank turns it into the bit.
constexpr int kTenRank = 10;

// The lead table's holding patterns, rows 1..27.
constexpr const char* kLeadTableHoldings[28] = {
    "",                                                                      // rows count from 1
    "xx",   "xxxx", "xxx",  "xxxxx", "AKx",  "T9x",  "KQx",  "KJTx",  "QJx", // 1-9
    "KT9x", "JT9",  "QT9x", "KQT9",  "xx",   "xxxx", "xxx",  "xxxxx",        // 10-17
    "AKJx", "AQJx", "AJT9", "AT9x",  "KQJx", "KQT9", "QJTx", "QT9x",  "JT9x", "T9xx"}; // 18-27

// The pattern of row r, a three-character pattern extended by a small card.
std::string RowPattern(int row) {
    // Three-character rows stand for four-card holdings: JT9 is compared as JT9x. Rows of two,
    // four or five characters are left as they are.
    std::string pattern = kLeadTableHoldings[row];
    if (pattern.size() == 3) pattern += 'x';
    return pattern;
}
} // namespace

// Scores each suit held and leads from the best, a later suit winning ties because of >=.
// LeadAggressiveness and PartnerLeadSuit must be set before the loop, since the scoring reads
// both. With no cards in hand G.CurrentCard is left untouched.
void PlayRules::ChooseOpeningLead() {
    const int seat = G.CurrentSeat;
    LeadAggressiveness();
    PartnerLeadSuit = G.Hands[SeatPartner(seat)].Shown.LeadSuit;
    int best = -101, chosen = -1;
    for (int suit = 0; suit < 4; ++suit) {
        if (LengthOf(seat, suit) == 0) continue;
        ScoreOpeningLeadSuit(suit);
        if (OpeningSuitScore >= best) {
            best = OpeningSuitScore;
            chosen = suit;
            // ScoredLeadCard is overwritten for every suit, so the best suit's card is kept here
            // and read back after the loop.
            G.CurrentCard = static_cast<CardCode>(ScoredLeadCard | suit);
        }
    }
    if (chosen < 0) return;
    // The card chosen by the scoring is that of the chosen suit, not of the
    // last suit scored.
    ScoredLeadCard = static_cast<int>(CardBit(G.CurrentCard));
    const int cards = HoldingOf(seat, chosen);
    // Against a slam an ace without the king is led outright, ahead of the lead table and the
    // small-card agreements.
    if (G.LastLevel >= 6 && (cards & (1 << 14)) && !(cards & (1 << 13))) {
        G.CurrentCard = MakeCard(chosen, 14);
        return;
    }
    G.CurrentCard = static_cast<CardCode>(OpeningLeadCard(chosen));
}

// Sets LeadAggression between 0.0, fully passive, and 1.0, fully attacking. Points shown by the
// opponents raise it; a hand stronger than partner's lowers it.
void PlayRules::LeadAggressiveness() {
    const int seat = G.CurrentSeat;
    const auto& lho = G.Hands[SeatLho(seat)].Shown;
    const auto& rho = G.Hands[SeatRho(seat)].Shown;
    const auto& partner = G.Hands[SeatPartner(seat)].Shown;
    const int eager = (G.CallCount <= 11 && G.LastLevel > 3) ? 1 : 0;
    const int need = std::min(3, 3 * G.LastLevel + 14 - (lho.MinPoints + rho.MinPoints));
    const int edge = (G.Hands[seat].HCP - partner.MinPoints) / 4;
    int m = eager - need - edge;
    // Example: level 4 after 10 calls, opponents showing 9 and 13, own 10 points against partner's
    // 2. Then eager is 1, need is min(3, 26 - 22) = 3 and edge is 2, so m is -4. The 13 on the
    // right makes it min(-3, -2) = -3, and the result is 0.2. Such a hand on the right keeps the
    // value at 0.2 or lower.
    if (rho.MinPoints > 11) m = std::min(-3, m / 2);
    m = std::clamp(m, -5, 5);
    LeadAggression = 0.5 + 0.1 * m;
}

// Picks a card and a pair of attacking and passive values from the shape of the holding; blend
// turns them into OpeningSuitScore and records the card in ScoredLeadCard. The suit must hold at
// least one card. The branches go from long to short and from special to general holdings, so a
// later branch may rely on the earlier ones having failed.
void PlayRules::ScoreOpeningLeadSuit(int suit) {
    const int seat = G.CurrentSeat;
    SetSuitView(seat, suit);
    const TSuitData& data = G.Hands[seat].Suits[suit];
    const int n = data.Length;
    const bool nt = !SuitContract();
    TopRank = data.NthHighestRank(1);
    SecondRank = data.NthHighestRank(2);
    ThirdRank = data.NthHighestRank(3);
    FourthRank = data.NthHighestRank(4);
    auto blend = [&](int rank, int a, int p) {
        OpeningSuitScore = BlendLeadScore(rank, a, p, suit);
    };

    if (n >= 3) {
        LowRank = data.LowestRank();
        if (G.LastLevel == 7 && TopRank == 14) {
            blend(14, 25 - n, 25 - n);
        } else if (n == 3) {
            if (TopRank <= 9) {
                blend(TopRank, 2, 8);
            } else if (TopRank <= 13) {
                // Counts as a sequence when the top two touch and the third is at most two ranks
                // lower. K-Q-T passes with 13 - 12 = 1 and 12 - 10 = 2 and leads the king; K-Q-9
                // fails and leads its lowest card.
                if (TopRank - SecondRank == 1 && SecondRank - ThirdRank <= 2)
                    blend(TopRank, TopRank, TopRank);
                else if (TopRank == 10)
                    blend(LowRank, 3, 5);
                else if (TopRank == 11)
                    blend(LowRank, 1, 0);
                else if (TopRank == 12)
                    blend(LowRank, 6, 6);
                else
                    blend(LowRank, 10, 5);
            } else if (SecondRank < 11) {
                blend(14, 4, 1);
            } else if (nt || SecondRank == 13) {
                if (SecondRank == 11)
                    blend(11, 3, 1);
                else if (SecondRank == 12)
                    blend(12, 4, 1);
                else
                    blend(13, 15, 12);
            } else {
                blend(14, 10, 1);
            }
        } else if (nt) {
            const auto& partner = G.Hands[SeatPartner(seat)].Shown;
            const auto& lho = G.Hands[SeatLho(seat)].Shown;
            const auto& rho = G.Hands[SeatRho(seat)].Shown;
            if ((SecondRank == 11 && ThirdRank == 10) || (SecondRank == 10 && ThirdRank == 9)) {
                blend(SecondRank, 2 * n + 2, 2 * n - 3);
            } else if ((SecondRank == 12 && ThirdRank == 11) ||
                       (SecondRank == 13 && ThirdRank == 12)) {
                blend(TopRank, 4 * n, 5 * n);
            } else {
                // Weighs the length of both hands against the opponents' shown length. With five
                // cards and 6 points here, partner counted as three and two shown by each
                // opponent, it gives 2 * (3 + 5 - 4) + 6 - 3 = 11, blended as 11 attacking and 15
                // passive.
                LeadBaseScore = 2 * (std::max(3, partner.MinLength[suit]) + n -
                                     rho.MinLength[suit] - lho.MinLength[suit]) +
                                data.HCP() - 3;
                const bool aceQueen = TopRank == 14 && SecondRank == 12;
                const bool kingJack = TopRank == 13 && SecondRank == 11;
                if ((aceQueen || kingJack) && partner.MinLength[suit] < 3) LeadBaseScore -= 3;
                const int clv = G.ConventionInt("CLv"), clu = G.ConventionInt("CLu");
                int rank;
                // The order of these tests settles mixed agreements: a four-card suit gets its
                // fourth card even when clv is 3, because n < 5 is tested first.
                if (clv == 2)
                    rank = ThirdRank;
                else if (clv == 1 || n < 5)
                    rank = FourthRank;
                else if (n % 2 == 1 && clu == 2)
                    rank = LowRank;
                else if (clv == 3)
                    rank = LowRank;
                else
                    rank = FourthRank;
                blend(rank, LeadBaseScore, LeadBaseScore + 4);
            }
        } else {
            if (TopRank <= 9) {
                blend(TopRank, 5, 5);
            } else if (TopRank == 14 && SecondRank == 13) {
                // An ace-king suit without the queen is worth little against a contract at level 3
                // or lower: five cards give 8 and 7 instead of 25 and 18.
                if (ThirdRank != 12 && G.LastLevel <= 3)
                    blend(13, 2 * n - 2, 2 * n - 3);
                else
                    blend(13, 25, 18);
            } else if (TopRank == 14) {
                if (SecondRank == 12)
                    blend(14, 3, 0);
                else
                    blend(14, 7, 1);
            } else if (TopRank - SecondRank == 1 && SecondRank - ThirdRank <= 2) {
                blend(TopRank, TopRank + 4, TopRank);
                // Added after the blend, so the bonus for a sequence does not depend on
                // LeadAggression and comes on top of the auction's adjustments.
                OpeningSuitScore += 12;
            } else if (((TopRank == 12 || TopRank == 13) && SecondRank == 10 && ThirdRank == 9) ||
                       (TopRank == 13 && SecondRank == 11 && ThirdRank == 10)) {
                blend(SecondRank, 15, 1);
            } else if (TopRank == 13 && SecondRank == 12) {
                blend(13, 13, 2);
            } else {
                // A gap of one card below the top, such as K-J or Q-T, counts only the points plus
                // one, while other holdings gain 4 for each card beyond four. The final branch
                // below is left with a ten as top card in a side suit.
                if (TopRank - SecondRank == 2)
                    LeadBaseScore = data.HCP() + 1;
                else
                    LeadBaseScore = 4 * std::max(0, n - 4) + data.HCP();
                const int base = LeadBaseScore;
                if (TopRank == 11)
                    blend(FourthRank, base + 1, base + 1);
                else if (TopRank == 12)
                    blend(FourthRank, base + 5, base + 1);
                else if (TopRank == 13)
                    blend(FourthRank, base + 4, base + 2);
                else if (suit == Trump())
                    blend(FourthRank, base + 4, base + 8);
                else
                    blend(10, base + 2, base + 8);
            }
        }
        return;
    }

    int p;
    if (n == 1) {
        // A singleton ace gives 4, a king 1, a queen 2 and anything lower 9, in full only with
        // trumps in hand to ruff with.
        const int s = TopRank == 14 ? 4 : (TopRank == 13 || TopRank == 12) ? 14 - TopRank : 9;
        p = (!nt && ntMe() > 0) ? s : s - 4;
    } else {
        p = TopRank == 14 ? 3 : TopRank == 13 ? 0 : 14 - TopRank;
    }
    // Without ruffs a short suit has little to offer. A singleton seven scores p = 9 with trumps
    // in hand, but in notrump it is 9 - 4 = 5 and then max(1, -1) = 1.
    if (nt || ntMe() == 0) p = std::max(1, p - 6);
    blend(TopRank, p + 4, p);
}

// Mixes the two values and then corrects the score by what the auction showed. Besides returning
// the score it sets ScoredLeadCard to the given rank, so the last call decides that member.
int PlayRules::BlendLeadScore(int rank, int attacking, int passive, int suit) {
    const int seat = G.CurrentSeat;
    const TSuitData& data = G.Hands[seat].Suits[suit];
    const int n = data.Length;
    const bool nt = !SuitContract();
    const auto& partner = G.Hands[SeatPartner(seat)].Shown;
    const auto& lho = G.Hands[SeatLho(seat)].Shown;
    const auto& rho = G.Hands[SeatRho(seat)].Shown;
    const int top = data.NthHighestRank(1);

    if (G.LastLevel == 7 && top == 14) {
        // Against a grand slam the ace is cashed at once.
        ScoredLeadCard = 1 << 14;
        return 60;
    }
    // LeadAggression moves the score from passive to attacking: 15 and 1 at 0.2 give 3.8, rounded
    // to 4.
    int score = static_cast<int>(std::nearbyint(passive + (attacking - passive) * LeadAggression));
    const bool opponentsShowed = G.OpponentsShowedSuit(suit);
    if (suit == PartnerLeadSuit) {
        // Partner's indicated suit drops the blended value for a fixed 50; the corrections further
        // down still apply to it.
        score = 50;
    } else if (!nt && suit == Trump()) {
        if (top == 14 || top < 12)
            score = n < 3 ? std::max(score, passive + 3) : score - n + 3;
        else
            score -= 10;
    } else if (partner.MinLength[suit] < 3 || partner.MinPoints < 8) {
        if (opponentsShowed && top < kTenRank && passive < 5) {
            score = suit == 0 ? 3 : suit == 1 ? 2 : 0;
        } else if (rho.Stopper[suit] > 0 || rho.Control[suit] > 0) {
            if (!nt)
                score -= 15;
            else if (!(n >= 5 && data.HCP() > 4))
                score -= 10;
        } else if (lho.Stopper[suit] > 0 || lho.Control[suit] > 0) {
            score -= 10;
        } else if (data.HasTenace()) {
            score -= 9;
        }
    } else {
        // Reached only when partner has shown both three cards in the suit and 8 points.
        score += (passive > 3 || nt) ? 14 : 4;
    }
    if (top == 11 && n >= 3) score -= 3;
    if (!opponentsShowed) score += 3;
    if (nt) {
        // Integer division: at level 3 the limit is 35 / 2 = 17, so the point is added from 18
        // upwards.
        if (G.Hands[seat].HCP > (3 * G.LastLevel + 26) / 2) score += 1;
        const int together = partner.MinLength[suit] + n;
        if (!opponentsShowed && together > 4) {
            score += 2 * together;
            if (n > 4) score += static_cast<int>(std::nearbyint(3 * data.HonourCount()));
        }
    }
    const int second = data.NthHighestRank(2);
    // An ace without the king or a king without the queen. At level 7 only the king gets this far,
    // since the ace has already returned 60.
    if ((top == 13 || top == 14) && top - second != 1) {
        if (G.LastLevel == 7)
            score = 1;
        else if ((G.LastLevel == 5 || G.LastLevel == 6) && rho.MinPoints > 16)
            score /= 2;
    }
    ScoredLeadCard = 1 << rank;
    return score;
}

// Returns the position of the marked card in a row's agreement, counted from 1, or 0 when the row
// has no mark. An X anywhere wins over a B.
int PlayRules::LeadTableMark(int row) const {
    // Rows 1 to 9 use their digit and rows from 10 on a lower-case letter: 87 + 10 is 'a' and 87 +
    // 27 is 'r'. A row's place in the holdings table is thus part of its key, and reordering the
    // table would attach the agreements to other holdings.
    const char c = row <= 9 ? static_cast<char>('0' + row) : static_cast<char>(87 + row);
    const std::string code = std::string("CLX") + c;
    const std::string_view value = G.Conventions().Value(code);
    auto at = value.find('X');
    if (at == std::string_view::npos) at = value.find('B');
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int PlayRules::NthCardOf(int suit, int n) const {
    return Nth(HoldingOf(G.CurrentSeat, suit), n);
}

// Finds the card for the chosen suit in three steps: a matching honour row of the lead table, the
// small-card agreements, then the scored card. ScoredLeadCard must already belong to this suit,
// because it is also the fallback for a row without a usable mark.
int PlayRules::OpeningLeadCard(int suit) {
    const int seat = G.CurrentSeat;
    const TSuitData& data = G.Hands[seat].Suits[suit];
    const int cards = static_cast<int>(data.Cards);
    const int n = data.Length;
    const bool nt = !SuitContract();
    // The card at a mark of the lead table; a mark past the holding's length
    // names no card, and the suit's own scored card is led instead.
    auto marked = [&](int row) {
        const int mark = LeadTableMark(row);
        const int bit = mark > 0 ? NthCardOf(suit, mark) : 0;
        return (bit != 0 ? bit : ScoredLeadCard) | suit;
    };

    if (n == 1) return cards | suit;
    if (data.NthHighestRank(1) >= kTenRank) {
        std::string pattern;
        const int shown = std::min(n, 4);
        // Writes down the top four cards at most. A nine keeps its own sign only right after a
        // ten: K-T-9-4 becomes KT9x, while K-9-5 becomes Kxx.
        for (int k = 1; k <= shown; ++k) {
            const int rank = data.NthHighestRank(k);
            if (rank >= kTenRank)
                pattern += RankChars[rank];
            else if (rank == 9 && !pattern.empty() && pattern.back() == 'T')
                pattern += '9';
            else
                pattern += 'x';
        }
        const int first = nt ? 18 : 5, last = nt ? 27 : 14;
        for (int row = first; row <= last; ++row) {
            const std::string rowPattern = RowPattern(row);
            // Any holding headed by ace and king takes the first AK row whatever its length or
            // other cards; the remaining rows must match exactly, and the first match wins.
            const bool bothAceKing = rowPattern.rfind("AK", 0) == 0 && pattern.rfind("AK", 0) == 0;
            if (bothAceKing || (n >= static_cast<int>(rowPattern.size()) && rowPattern == pattern))
                return marked(row);
        }
        // The agreements apply only where the scoring picked a card below the ten; an honour it
        // picked is led as it stands.
        if (ScoredLeadCard < (1 << kTenRank)) {
            int bit;
            if (G.ConventionOn(nt ? "3RDN" : "3RDS"))
                bit = NthCardOf(suit, n % 2 == 1 ? n : n - 1);
            else if (nt && G.ConventionOn("LATN"))
                bit = Lo(cards);
            else if (n >= 4)
                bit = NthCardOf(suit, 4);
            else if (n == 2)
                bit = Hi(cards);
            else
                bit = Lo(cards);
            return bit | suit;
        }
        return ScoredLeadCard | suit;
    }
    // Holdings without an honour use the rows for two, three, four and five or more small cards.
    // The notrump rows repeat that order 13 places further on, so three cards move from row 3 to
    // row 16.
    const int row = n == 2 ? 1 : n == 3 ? 3 : n == 4 ? 2 : 4;
    return marked(nt ? row + 13 : row);
}

} // namespace tw::play
