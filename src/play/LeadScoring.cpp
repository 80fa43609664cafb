// Lead-suit scoring: before every lead the four suits are evaluated for the
// seat on lead, a plan of the deal is drawn up (who takes how many tricks at
// once, who can ruff, the trump lengths), and each suit gets a lead score.
// A score of 0 or less means the suit is not worth leading; a void suit
// scores -1000.
#include <algorithm>
#include <cstdlib>

#include "play/PlayRules.h"

namespace tw::play {

namespace {
// Compared with holdings as whole masks and by a strict >. Bit 10 alone equals 1024 and fails;
// with any other bit beside it, or with any higher bit, the holding passes.
constexpr int kJackOrTenWithAnother = 1024;
}

// Runs three passes in a fixed order, because each needs the totals of the one before over all
// four suits. The results stay in members that the declarer and defender rules read, so those
// rules give meaningful scores only when called from the third pass.
void PlayRules::ScoreLeadSuits() {
    const int seat = G.CurrentSeat;
    const int partner = SeatPartner(seat), lho = SeatLho(seat), rho = SeatRho(seat);
    const bool suitContract = SuitContract();
    const int trump = Trump();
    // In a suit contract trumps come first in every pass, as the trump counts they leave behind
    // are used for the side suits. Adding k and masking with 3 wraps round: from 2 the order is 2,
    // 3, 0, 1.
    const int start = suitContract ? trump : 0;
    const int trick = TrickIndex();
    const int ourSide = seat & 1, theirSide = ourSide ^ 1;
    const int tricksLeft = 13 - static_cast<int>(G.TricksCompleted);

    // The passes add to the totals and only ever switch most plan flags on, so nothing from the
    // previous lead may survive beyond this point.
    ResetPlanValues();
    TricksNeeded = TricksStillNeeded();

    // First pass: evaluate every suit and count each hand's sure tricks.
    for (int k = 0; k < 4; ++k) {
        const int s = (start + k) & 3;
        // This both evaluates the suit and makes it the current view; the later passes only need
        // to select it again.
        EvaluateSuit(seat, s);
        const SuitView& v = V();
        SuitTrickForecasts[0][trick][s] = 0;
        SuitTrickForecasts[1][trick][s] = 0;
        // One suit is enough to raise the flag here. The overall trick totals decide after the
        // third pass whether it stands.
        if (O2() < Theirs() && T2() < O2()) TenacePlan = true;
        // Winners count only as far as the hand opposite has cards to lead to them, so the totals
        // also serve as entry counts: three winners opposite a singleton count 1, opposite a void
        // 0.
        MySureTotal += std::min(nPa(), static_cast<int>(v.MyWinners));
        PartnerSureTotal += std::min(nMe(), static_cast<int>(v.PartnerWinners));
        RhoSureTotal += std::min(nL(), static_cast<int>(v.RhoWinners));
        LhoSureTotal += std::min(nR(), static_cast<int>(v.LhoWinners));
        // Only suits the leading hand is void in are counted. Their tricks exist but can be taken
        // only after partner gets in some other way.
        if (v.NetTricks > 0 && nMe() == 0 && !(suitContract && s == trump))
            PartnerRunTricks += v.NetTricks;
        // A ruff is one more way into the hand, so it adds one sure trick there, and the suit is
        // tallied separately for the low lead plan.
        if (PartnerCanRuff()) {
            ++PartnerSureTotal;
            ++PartnerRuffSuits;
        }
        if (ICanRuff()) {
            ++MySureTotal;
            ++MyRuffSuits;
        }
    }
    SeatSureTricks[seat][trick] = MySureTotal;
    SeatSureTricks[partner][trick] = PartnerSureTotal;
    SeatSureTricks[lho][trick] = LhoSureTotal;
    SeatSureTricks[rho][trick] = RhoSureTotal;

    // Second pass: the plan.
    for (int k = 0; k < 4; ++k) {
        const int s = (start + k) & 3;
        UseView(seat, s);
        SuitView& v = V();
        const bool isTrump = suitContract && s == trump;
        // The run of tricks is checked against partner's entries, which are known only now that
        // the first pass has covered all four suits.
        if (PartnerRunTricks > 0 && nMe() == 0 && v.NetTricks > 0) {
            // Giving up the lead in the suit itself uses up partner's entries: with SureTricks at
            // -2 and two sure tricks in partner's hand, none is left and the whole run is dropped.
            if (v.SureTricks < 1 && -v.SureTricks >= PartnerSureTotal) PartnerRunTricks = 0;
            if (v.SureTricks >= 1 && v.SureTricks < v.NetTricks &&
                std::abs(v.NextTricks) >= PartnerSureTotal)
                PartnerRunTricks -= v.LaterTricks;
        }
        // A negative SureTricks counts tricks for their side, so it is stored there with its sign
        // turned. This comes before the changes below, and the forecasts therefore keep the
        // evaluated figure.
        if (v.SureTricks < 1)
            SuitTrickForecasts[theirSide][trick][s] += -v.SureTricks;
        else
            SuitTrickForecasts[ourSide][trick][s] += v.SureTricks;
        if (v.HonourClass > 0) GoodHonoursSeen = true;
        if (v.SureTricks > 0) {
            // The leading hand is void and partner has neither an entry nor a trump for this suit,
            // so its winners cannot be reached. Writing 0 changes the stored evaluation, which the
            // third pass then sees.
            if (nMe() == 0 && PartnerSureTotal == 0 && (!suitContract || tPa() == 0)) {
                v.SureTricks = 0;
            } else if (v.HonourClass == 1 && v.SureTricks < OL() && Theirs() < Pa() && nMe() > 1) {
                LongHonourPlan = true;
            }
            OurSureTotal += v.SureTricks;
            if (!isTrump) OurSideSuitSure += v.SureTricks;
        } else if (v.SureTricks < 0) {
            if (suitContract) {
                // A hand with trumps loses no more rounds than it has cards, since it can ruff
                // after that. From -4, two cards in partner's hand give -2, and a singleton in
                // ours then gives -1.
                int floor = v.SureTricks;
                if (tPa() != 0) floor = std::max(floor, -nPa());
                if (tMe() != 0) floor = std::max(floor, -nMe());
                v.SureTricks = floor;
            }
            // SureTricks is negative here, so subtracting it raises their total.
            TheirSureTotal -= v.SureTricks;
        }
        if (isTrump) {
            // These two flags decide in the ruffing tests whether a ruff holds up against an
            // opponent with at least as many trumps as partner.
            MyTrumpsOver = (R() | L2()) < Me();
            PartnerTrumpsOver = (L() | R2()) < Pa();
        }
        // Once a suit has set the plan, later suits cannot clear it. It is set by a poor holding
        // that still beats L(), or by a void from which the lead has to cross to partner.
        if (!LowLeadPlan) {
            if (v.HonourClass < 0 && L() < Me())
                LowLeadPlan = true;
            else if (nMe() == 0 &&
                     (Theirs() < Pa() ||
                      (suitContract && tMe() != 0 && !(MyRuffSuits > 0 && PartnerRuffSuits > 0))))
                LowLeadPlan = true;
        }
        ShorterOppLength = std::min(nL(), nR());
        // Copied into members because the side suits, which come later in this loop and in the
        // third pass, have to consult the trump position while another suit is in view.
        if (isTrump) {
            if (v.SureTricks > 0) TrumpSureTricks = v.SureTricks;
            OurTrumpCards = Ours();
            TheirTrumpCards = Theirs();
            RhoTrumpCount = nR();
            LhoTrumpCount = nL();
            OurLongestTrumps = std::max(nMe(), nPa());
            TheirLongestTrumps = std::max(nL(), nR());
        } else {
            // Keeps the shortest side suit in which partner's lowest card is beaten. Declarer's
            // rule uses it to see whether winners elsewhere outlast that loser.
            if (nPa() > 0 && nPa() < PartnerShortLoser && PaLow() < Theirs())
                PartnerShortLoser = nPa();
            // A suit that runs, or whose winners last as long as an opponent's cards, needs
            // neither a ruff of ours nor protection from one of theirs.
            if (v.SuitRuns || v.SureTricks >= nR() || v.SureTricks >= nL() || !suitContract) {
                RuffInShortHand = false;
                RuffThreat = false;
            } else {
                const bool declarerSide = !Defender();
                const bool noShortRuff = ntMe() == 0 || nMe() >= nPa() || v.SureTricks >= nPa() ||
                                         (declarerSide && ntPa() < ntMe());
                RuffInShortHand = !noShortRuff;
                // The leading hand is not the ruffer here, so partner is tried: shorter in the
                // suit, holding a trump, and with cards in our hand that the sure tricks do not
                // cover.
                if (noShortRuff && ntPa() > 0 && nPa() < nMe() && v.SureTricks < nMe() &&
                    (Defender() || ntMe() >= ntPa()))
                    RuffInShortHand = true;
                // A ruff by RHO counts as a threat only if we cannot answer it with a better trump
                // holding of our own.
                RuffThreat = LhoCanRuff() || (RhoCanRuff() && (!ICanRuff() || tMe() < tR()));
                if (!RuffThreat) {
                    // Nobody can ruff yet, but one opponent is down to a singleton and has trumps.
                    // That becomes a threat if the other opponent can get in to lead the suit.
                    const bool lhoShort =
                        nR() == 1 && RhoTrumpCount > 0 && nL() > 1 && LhoReachesPartner(s);
                    // The test on lhoShort saves a second search when the first has already found
                    // the danger.
                    const bool rhoShort = !lhoShort && nL() == 1 && LhoTrumpCount > 0 && nR() > 1 &&
                                          RhoReachesPartner(s);
                    if (lhoShort || rhoShort) {
                        // For a defender the threat is real only if the singleton lies with the
                        // shorter trump holding. For declarer it is enough that they hold the top
                        // card of the suit.
                        if (Defender())
                            RuffThreat = (nL() == 1 && LhoTrumpCount < RhoTrumpCount) ||
                                         (nR() == 1 && RhoTrumpCount < LhoTrumpCount);
                        else
                            RuffThreat = Ours() < Theirs();
                    }
                }
            }
            if (nMe() > 0 && nMe() < MyShortLoser && MyLow() < Theirs()) MyShortLoser = nMe();
        }
    }
    // With sure tricks for all the rest, no ruff is needed.
    if (OurSureTotal >= tricksLeft) RuffInShortHand = false;

    // Third pass: the lead scores.
    for (int k = 0; k < 4; ++k) {
        const int s = (start + k) & 3;
        // The rule functions set this while scoring a suit, so it must not leak into the next one.
        ClassBonus = 0;
        UseView(seat, s);
        const bool isTrump = suitContract && s == trump;
        if (nMe() > 0) {
            if (isTrump && V().SureTricks < 0 && OurLongestTrumps > TheirLongestTrumps) {
                // Our longer trumps will make tricks once the top ones are gone, so they are
                // counted now. Trumps are scored first, and the side suits therefore already see
                // the raised total.
                OurSureTotal += V().NextTricks;
                // The ruff is dropped as soon as the total suffices: 7 sure and 2 more against 9
                // needed leaves no reason for it.
                RuffInShortHand = RuffInShortHand && OurSureTotal < TricksNeeded;
            }
            const int score = Defender() ? DefenderSuitScore(s) : DeclarerSuitScore(s);
            // The rule functions look at other suits and seats, so the view is selected again
            // before the score is written to it.
            UseView(seat, s);
            SuitView& v = V();
            v.LeadScore = score;
            // Partner has the top card but fewer sure tricks than we do, so putting partner in is
            // less attractive: 300 becomes 200.
            if (v.SureTricks > 0 && Theirs() < Pa() && PartnerSureTotal < MySureTotal &&
                Me() < Theirs() && v.LeadScore > 200)
                v.LeadScore -= 100;
            // Every completed trick that declarer did not win belongs to the defenders.
            const int defenderTricks =
                static_cast<int>(G.TricksCompleted) - static_cast<int>(G.DeclarerTricks);
            const int defendersNeed = 7 - static_cast<int>(G.LastLevel) - defenderTricks;
            // They can take all the remaining tricks once in, so suits that cash a trick or give
            // partner a ruff gain 200 and the others lose 100.
            if (TheirSureTotal >= tricksLeft && OurSideSuitSure >= 1) {
                v.LeadScore += (v.SureTricks > 0 || PartnerCanRuff()) ? 200 : -100;
            } else if (suitContract || defendersNeed < TheirSureTotal || v.NextTricks < 1 ||
                       v.HonourClass < 0 || v.SureTricks < 1) {
                // Trumps that win all but one of the remaining tricks are worth playing out at
                // once.
                if (isTrump && v.SureTricks == 12 - static_cast<int>(G.TricksCompleted))
                    v.LeadScore += 200;
                else if (Defender() && G.LastContract > 16 && v.SureTricks > 0 &&
                         v.SureTricks >= TricksNeeded && v.LeadScore > 150)
                    v.LeadScore += 300;
            } else {
                // Reached only in no-trump with a sure trick in hand, a sound class and few enough
                // sure tricks for them, so there is time to set the suit up. Three tricks to come
                // add 300.
                v.LeadScore += 100 * v.NextTricks;
            }
            // A suit we hold cards in never ends below 1, which keeps it apart from the -1000 of a
            // void. The cast gives std::max two arguments of the same type.
            v.LeadScore = std::max(1, static_cast<int>(v.LeadScore));
        } else {
            // A void cannot be led. It still matters to the plan, since it lets this hand ruff:
            // for a defender that sets TrumpFlag at once, for declarer only if our trumps are
            // shorter than theirs and no longer than partner's.
            V().LeadScore = -1000;
            if (suitContract && ntMe() > 0) {
                if (Defender())
                    TrumpFlag = true;
                else
                    TrumpFlag = TrumpFlag || (ntPa() >= ntMe() && ntMe() < TheirLongestTrumps);
            }
        }
    }

    // The plan stands only if we have more sure tricks than they do, cannot take all the rest, and
    // the two totals cover every trick left: 4 and 2 with six to play keep it.
    TenacePlan = TenacePlan && TheirSureTotal < OurSureTotal && OurSureTotal < tricksLeft &&
                 tricksLeft <= OurSureTotal + TheirSureTotal;

    // With no trumps out against us, cash or set up the suits that run.
    if (TheirLongestTrumps == 0) {
        for (int s = 0; s < 4; ++s) {
            UseView(seat, s);
            SuitView& v = V();
            if (v.LeadScore <= 0 || v.HonourClass < 0) continue;
            const bool isTrump = suitContract && s == trump;
            // Only one trick is missing, so a side suit without a sure trick is put last unless
            // partner can ruff it. From the fortieth card on the rule no longer applies.
            if (!isTrump && OurSureTotal >= 12 - static_cast<int>(G.TricksCompleted) &&
                (!suitContract || !PartnerCanRuff()) && v.SureTricks < 1 && G.CardsPlayed < 40)
                v.LeadScore = 1;
            if (TenacePlan && MySureTotal == 0 && Pa() < Me()) {
                v.LeadScore += v.SureTricks + 200;
            } else if (!isTrump && v.LeadScore > 1) {
                // The addition is 220 for sure tricks once the total suffices and usually 200
                // otherwise. It is only 50 when we are exactly one trick short and this suit can
                // still produce more.
                if (MySureTotal != 0 || v.SureTricks < 1 || Theirs() >= Me()) {
                    if (v.SureTricks < 1 || OurSureTotal < TricksNeeded ||
                        (v.HonourClass < 1 && LongHonourPlan))
                        v.LeadScore += (TricksNeeded == OurSureTotal + 1 && v.NextTricks > 0 &&
                                        v.HonourClass >= 0)
                                           ? 50
                                           : 200;
                    else
                        v.LeadScore += 220;
                }
                if (TrumpFlag && v.PartnerHoldsTop) v.LeadScore += 150;
            }
            v.LeadScore = std::max(1, static_cast<int>(v.LeadScore));
        }
    }
    // The loops leave the view on whatever suit came last, so it is set to a known one for the
    // caller.
    UseView(seat, start);
}

// True at once if L() has the highest card of the suit; otherwise the reach search is made from
// LHO's seat and the view put back.
bool PlayRules::LhoReachesPartner(int s) {
    const int seat = ViewSeat();
    bool result = L() > (R() | Ours());
    if (!result) {
        result = PartnerCanReach(SeatLho(seat), s);
        UseView(seat, s);
    }
    return result;
}

bool PlayRules::RhoReachesPartner(int s) {
    const int seat = ViewSeat();
    bool result = R() > (L() | Ours());
    if (!result) {
        result = PartnerCanReach(SeatRho(seat), s);
        UseView(seat, s);
    }
    return result;
}

// In a suit contract a special rule is tried first, and 0 from it means no opinion, so
// GeneralSuitScore decides. No-trump goes there directly. The additions at the end apply to either
// source.
int PlayRules::DefenderSuitScore(int s) {
    const int seat = ViewSeat();
    const bool suitContract = SuitContract();
    const bool isTrump = suitContract && s == Trump();
    int score = 0;
    if (suitContract) {
        if (!isTrump) {
            score = DefenderSideSuitRule(s);
        } else if (Theirs() == 0) {
            // No trumps are out against us. 1 makes the lead a last resort if partner still has
            // trumps; otherwise the score stays 0 and the general rule takes over.
            if (tPa() != 0) score = 1;
        } else {
            score = DefenderTrumpRule(s);
        }
        UseView(seat, s);
    }
    if (score == 0) {
        score = GeneralSuitScore(s);
        UseView(seat, s);
    }
    // Continues the suit of the first card of the deal when declarer sits at our left. The count
    // is tested first because before the opening lead there is no such card.
    if (G.CardsPlayed > 0 && (G.Plays[0].Card & 3) == s &&
        static_cast<int>(G.DeclarerSeat) == SeatLho(seat))
        score += 10;
    // A ruff for either defender is worth 90, less 30 for each round that must be lost first: a
    // two-card holding with no sure trick gains 30, with one sure trick 60.
    if (suitContract && V().HonourClass != -1 && !isTrump &&
        (ShortRuffPossible() || PartnerRuffHere()))
        score = score - 30 * (std::min(nMe(), nPa()) - V().SureTricks) + 90;
    return score;
}

// Asks whether partner's best trump fits just below LHO's trump number a, where a is partner's
// trump count, and above the next one. Equal counts skip the second comparison, because LHO then
// has no trump at a + 1.
bool PlayRules::PartnerTrumpsUnderLho() const {
    const int a = ntPa();
    if (LhoTrumpCount < a) return false;
    if (Hi(tPa()) > Nth(tL(), a)) return false;
    if (a != LhoTrumpCount && !(Nth(tL(), a + 1) < Hi(tPa()))) return false;
    return true;
}

// Only the opponent with fewer trumps is considered. With equal counts the answer is false and
// lhoRuffs is left as the caller set it, so it has to be initialised there.
bool PlayRules::ShortTrumpOpponentRuffs(bool& lhoRuffs) const {
    if (LhoTrumpCount < RhoTrumpCount) {
        lhoRuffs = true;
        return LhoCanRuff();
    }
    if (RhoTrumpCount < LhoTrumpCount) {
        lhoRuffs = false;
        return RhoCanRuff();
    }
    return false;
}

// Adjusts the base score for the whole plan. A 0 stays 0 through both branches, so the caller can
// still tell that no rule applied.
int PlayRules::DefenderSideSuitRule(int s) {
    int score = DefenderSideSuitBase(s);
    if (LowLeadPlan && Theirs() < Pa())
        score *= 2;
    else if (V().HonourClass < 0 && nPa() > 0)
        score = std::min(60, score / 2);
    return score;
}

int PlayRules::DefenderSideSuitBase(int s) {
    const int seat = ViewSeat();
    const SuitView& v = V();
    const int hc = v.HonourClass;
    const int me = Me(), pa = Pa();
    const int ours = Ours(), theirs = Theirs();
    int score = 0;

    // Whatever we lead here gets ruffed. It pays only if partner can ruff too, above RHO's trumps
    // and without being placed under LHO's.
    if (LhoCanRuff() && RhoCanRuff())
        return (PartnerCanRuff() && Hi(tPa()) > Hi(tR()) && PartnerTrumpsUnderLho()) ? 300 : 10;
    bool lhoShort = false;
    if (ShortTrumpOpponentRuffs(lhoShort)) {
        if (lhoShort) {
            if (PartnerCanRuff() && PartnerTrumpsUnderLho()) return 300;
            // Partner's top card would be ruffed away, so even a class of 1 brings no more than
            // 40.
            if (theirs < pa) return hc * 10 + 30;
            if (PartnerCanRuff() && Hi(tL()) < Hi(tPa())) return 350;
            return 10;
        }
        if (PartnerCanRuff() && ntPa() < TheirLongestTrumps && Hi(tR()) < Hi(tPa())) return 300;
        if ((theirs < ours && TL() == 1) || T2() < O2()) return hc * 60 + 150;
        return 10;
    }
    // The last branch below is left for the plain case: partner can ruff, they cannot, and we are
    // not holding a short suit with its top card.
    if (!PartnerCanRuff() || (nMe() <= 2 && me >= theirs) || TheyCanRuff()) {
        if (PartnerCanRuff() && me < theirs) {
            const bool lhoOver = LhoCanRuff() && Hi(tL()) >= Hi(tPa());
            const bool rhoOver = RhoCanRuff() && Hi(tR()) >= Hi(tPa());
            // An opponent who can ruff above partner lowers the value to 300, unless partner's
            // trumps are shorter than theirs and so of little other use.
            if (lhoOver || rhoOver)
                score = ntPa() < TheirLongestTrumps ? 400 : 300;
            else
                score = 400;
        } else if (theirs < ours && TheyCanRuff() && TheirLongestTrumps >= OurLongestTrumps) {
            if ((pa | M2()) < T2())
                score = 70;
            else if ((ntL() > 0 && ntR() > 0) || TheirLongestTrumps == OurLongestTrumps)
                score = hc * 100 + 11;
            else
                score = 350;
        } else if (!TheyCanRuff()) {
            // We have the top card, partner a singleton and trumps: cash it and give the ruff next
            // round, for 420 if partner's trumps are the shorter. If none of these cases fits, the
            // score stays 0 and the general rule decides.
            if (ntPa() > 0 && theirs < me && nPa() == 1 && nMe() > 1) {
                score = ntPa() < TheirLongestTrumps ? 420 : std::max(score, 275);
            } else if (v.SureTricks >= TL() ||
                       (theirs < me && nPa() == 0 && ShorterOppLength > 0) || theirs < M2()) {
                score = 400;
            } else if (ntMe() > 0 && theirs < pa && nMe() == 1 && nPa() > 1) {
                score = std::max(score, 275);
            }
        } else {
            if (OurLongestTrumps == TheirLongestTrumps) {
                score = 350;
            } else {
                bool reach = false;
                // Looks for a way in for either opponent. The view is restored between the two
                // searches because nL() has to be read for this suit and from this seat.
                if (OL() == 1) {
                    if (nR() > 1 && PartnerCanReach(SeatRho(seat), s)) reach = true;
                    UseView(seat, s);
                    if (!reach && nL() > 1 && PartnerCanReach(SeatLho(seat), s)) reach = true;
                    UseView(seat, s);
                }
                if (reach)
                    score = 20;
                else if (R() < me && LhoCanRuff())
                    score = 10;
                else
                    score = hc * 100 + 150;
            }
        }
    } else {
        score = (theirs < me && v.NetTricks < 0) ? 50 : 400;
    }
    return score;
}

// Scores a defender's trump lead by its power to stop ruffs and by what it costs our own holding,
// then adds to it for each side suit in which a ruff is looming.
int PlayRules::DefenderTrumpRule(int s) {
    const int seat = ViewSeat();
    const int hc = V().HonourClass;
    const int me = Me(), theirs = Theirs(), ours = Ours();
    int score;
    if (nR() == 0 || nL() == 0) {
        score = 5;
    } else if (RuffThreat) {
        // Leading trumps cuts down their ruffs: 350 with a class of 1, 200 with 0 and 50 with -1.
        score = (hc < 0 && R() < me) ? 10 : hc * 150 + 200;
    } else if (hc < 0) {
        // A negative score, unlike 0, is a verdict, so the general rule is not asked; the side
        // suits below can still lift it.
        score = -100;
    } else if (nPa() > 0) {
        if (theirs < ours && T2() < O2())
            score = CardsLeftInSuit() == 13 ? 10 : 100;
        else
            score = hc * 50 + 50;
    } else {
        // Partner has no trumps, so only our own holding counts. In the last case our length
        // beyond their longest matters: four against three give 300, doubled to 600.
        if (nMe() > 1 && T2() < M2())
            score = 50;
        else if (theirs < ours)
            score = TL() > 2 ? 200 : 350;
        else
            score = 100 * std::max(0, nMe() - (TL() - 1)) + 100;
        if (nL() > 0 && nR() > 0) score *= 2;
    }
    // Leading trumps to stop ruffs is not tried if they have more trumps than we do, or if the
    // shorter of their hands still has three or more.
    const bool lopsided = (nL() >= 3 && nL() < nR()) || (nR() >= 3 && nR() < nL());
    if (!(OurLongestTrumps < TheirLongestTrumps || lopsided)) {
        for (int t = 0; t < 4; ++t) {
            if (t == s) continue;
            // Reads the holdings by seat, which leaves the current view alone.
            const int lhoCards = HoldingOf(SeatLho(seat), t),
                      rhoCards = HoldingOf(SeatRho(seat), t);
            const int ourTop = Hi(HoldingOf(seat, t) | HoldingOf(SeatPartner(seat), t));
            const int nl = Cnt(lhoCards), nr = Cnt(rhoCards);
            // An opponent with a singleton we can beat and the shorter trumps may ruff the next
            // round, provided the other one still has two or more cards. Every such suit adds to
            // the score, so two of them at class 0 add 400.
            if ((nl == 1 && lhoCards < ourTop && nr >= 2 && 0 < LhoTrumpCount &&
                 LhoTrumpCount < RhoTrumpCount) ||
                (nr == 1 && rhoCards < ourTop && nl >= 2 && 0 < RhoTrumpCount &&
                 RhoTrumpCount < LhoTrumpCount))
                score += hc * 150 + 200;
        }
    }
    return score;
}

// We hold the top card and an opponent's only card beats O2(), so one round removes it and lets
// O2() take over.
bool PlayRules::SingletonHonourFalls() const {
    const int o2 = O2();
    return Theirs() < Ours() &&
           ((nL() == 1 && L() > o2 && R2() < o2) || (nR() == 1 && R() > o2 && L2() < o2));
}

// True for a running suit with a singleton winner in one hand and fewer than two sure tricks in
// the other. The entries to the long hand are scarce, so the suit has to be started early.
bool PlayRules::ShortHandRuns() const {
    const int sure = V().SureTricks;
    if (!(sure > 1 && V().SuitRuns)) return false;
    if (nMe() == 1 && PartnerSureTotal < 2 && (PaLow() | Theirs()) < Me()) return true;
    return nPa() == 1 && MySureTotal < 2 && Theirs() < Pa();
}

// The general score for suits on which the special rules had no opinion. It branches on the sign
// of SureTricks, picks one base value, and then applies corrections for class, length and the last
// trick a defender needs. Negative SureTricks without a ruff go on to WeakSuitRule.
int PlayRules::GeneralSuitScore(int s) {
    const int seat = ViewSeat();
    const SuitView& v = V();
    const bool nt = !SuitContract();
    const bool isTrump = !nt && s == Trump();
    const int sure = v.SureTricks, next = v.NextTricks, later = v.LaterTricks, net = v.NetTricks;
    const int hc = v.HonourClass, lc = v.LengthClass;
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int theirs = Theirs();
    const int nme = nMe(), npa = nPa();
    int c = 0;

    // ShortHandRuffs needs sure tricks for the whole of the shorter hand, so with none at all it
    // can hold only when one hand is void.
    if (sure == 0 && ShortHandRuffs()) {
        c = 480;
    } else if (sure < 0) {
        if (PartnerCanRuff()) {
            if (TheirLongestTrumps < ntPa())
                c = 100;
            else if (ntPa() > ntMe() || Defender())
                c = 250;
            else
                c = 150;
        } else {
            c = WeakSuitRule(s);
            UseView(seat, s);
        }
    } else {
        if (RuffInShortHand && !isTrump && ntMe() > 1 && ntMe() <= TheirLongestTrumps &&
            theirs < pa) {
            c = hc * 50 + 400;
        } else if (v.SuitRuns) {
            // Against trumps a running suit depends on its class. In no-trump length decides: if
            // they outlast us it is worth about 80, otherwise 900, or 120 with a poor class.
            if (!nt)
                c = hc * 150 + 240;
            else if (OL() < TL())
                c = hc * 10 + 80;
            else
                c = hc < 0 ? 120 : 900;
            if (TL() == 1 || (MySureTotal == 0 && pa < me && hc >= 0))
                c += 200;
            else if (ShortHandRuns())
                c += 100;
        } else if (v.PartnerHoldsTop && P2() < l && (r | L2()) < P2()) {
            c = hc == 1 ? next * 10 + 240 : sure + 220;
        } else if (SingletonHonourFalls()) {
            c = (npa > 0 || sure < MySureTotal) ? sure + 230 : hc * 100 + 325;
        } else if (MySureTotal != 0 || theirs >= me || (nt && next < -1)) {
            if (LhoCanRuff() && RhoCanRuff()) {
                c = 10;
            } else if (LhoCanRuff() || RhoCanRuff()) {
                // Exactly one opponent can ruff. Making the shorter trump hand ruff scores 50
                // against 20, and partner being able to ruff higher adds far more.
                const bool lhoRuffs = LhoCanRuff();
                const int ruffer = lhoRuffs ? ntL() : ntR(), other = lhoRuffs ? ntR() : ntL();
                c = ruffer < other ? 50 : 20;
                if (lhoRuffs && PartnerCanRuff() && Hi(tL()) < Hi(tPa()))
                    c += ntMe() < ntPa() ? 250 : 350;
                if (OurLongestTrumps == 0) c += 80;
            } else if (PartnerCanRuff()) {
                c = ntMe() < ntPa() ? 50 : 250;
            } else if (PartnerSureTotal == 1 && nme == 1 && theirs < me && theirs < pa && npa > 1) {
                c = 320;
            } else {
                // With no sure trick, or with their top card above ours, the lead counts as safe
                // at once. Otherwise the entry search is made, and only when net is at most 1, as
                // nothing else reads the result.
                bool safe = sure <= 0 || theirs >= me;
                if (!safe && net <= 1) {
                    safe = PartnerCanReachSafely(seat, s);
                    UseView(seat, s);
                }
                if (net <= 1 && safe) {
                    const bool singletonWinner =
                        (nme == 1 && me > theirs) || (npa == 1 && pa > theirs);
                    if (hc == -2)
                        c = 10;
                    else if (sure > 1 && singletonWinner)
                        c = 100 * sure + 50;
                    else if (TheirLongestTrumps >= OurLongestTrumps || isTrump ||
                             TheirLongestTrumps < 1) {
                        if (TL() < OL() && next == -1)
                            c = (nme == OL() && MySureTotal > 0) ? 325 : 125;
                        else
                            c = hc >= 0 ? net * 25 + 80 : 50;
                    } else {
                        c = sure + hc * 100 + 20;
                    }
                } else if (nt && net < 0) {
                    c = 20 * sure;
                } else if (npa == 0 && sure >= MySureTotal) {
                    c = hc * 100 + 350;
                } else if (nt && MySureTotal > 0) {
                    // For net 2, class 1 and one next trick this gives 80 + 150 + 200 + 50 = 480.
                    // Two later tricks add another 200.
                    c = 40 * net + 150 * hc + 200 + 50 * next;
                    if (later > 1 && net > 0) c += 100 * later;
                } else if (theirs < pa && P2() < r && (me | P2()) < l && r < me) {
                    c = 40;
                } else if (Defender()) {
                    c = hc * 60 + 80;
                } else {
                    c = 30 * net + 60 * hc + 80;
                }
            }
        } else {
            // Left for a hand without other sure tricks that holds the top card of this suit.
            c = O2() < T2() ? 100 : 320;
        }
    }

    if (nt && OL() >= TL() && net > 0) {
        // Rewards length we can turn into tricks: net 3 with class 1 adds 45 + 70 = 115.
        if (hc < 0)
            c -= 20;
        else
            c += 15 * net + 70 * hc;
    }
    if (hc == -1 || lc == -1) {
        ClassBonus = 100;
        // The deduction is largest when just one net trick is at stake, half the score but at most
        // 100, since that trick is the one a lead can throw away.
        if (net <= 0)
            c -= 10;
        else if (net == 1)
            c -= std::min(100, c / 2);
        else
            c -= 20;
    } else if (nt && ((MySureTotal > 0 && TL() < nme) || (PartnerSureTotal > 0 && TL() < npa))) {
        // One of our hands has more cards than TL() and an entry to cash them.
        c += 60;
    }
    // One more trick is enough for the defenders, so a suit with a sure one goes ahead of nearly
    // everything.
    if (Defender() && TricksStillNeeded() == 1 && sure > 0) c += 400;
    return c;
}

// Called when the suit's SureTricks is negative. The first matching case gives e, the length
// floors follow, and a result below 1 is passed to LosingSuitRule.
int PlayRules::WeakSuitRule(int s) {
    const int seat = ViewSeat();
    const SuitView& v = V();
    const bool nt = !SuitContract();
    const int sure = v.SureTricks, next = v.NextTricks, later = v.LaterTricks, net = v.NetTricks;
    const int hc = v.HonourClass;
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours(), theirs = Theirs();
    const int nme = nMe(), npa = nPa();
    int e;
    auto reachSafely = [&](int who) {
        const bool result = PartnerCanReachSafely(who, s);
        UseView(seat, s);
        return result;
    };

    // Nothing, or too little, can be set up here. The 130 stands only if they lack the top card,
    // partner does not hold it, and one opponent is void.
    if (next < 1 || (hc < 0 && next < 3)) {
        e = 130;
        if (theirs >= me || v.PartnerHoldsTop || (nL() > 0 && nR() > 0)) {
            if ((nL() == 1 && ours < l) || (nR() == 1 && ours < r)) {
                e = OL() < 2 ? 95 : 150;
            } else if (l < me && me < r) {
                // Can fall below 1: net -1 at class 0 gives -20, and the suit then goes to
                // LosingSuitRule.
                e = 100 * net + 100 * hc + 80;
            } else if (OL() == 1) {
                e = 100;
            } else {
                e = pa > kJackOrTenWithAnother ? 50 : 0;
                // Partner holds bit 13 and L() the bit directly above it, so the lead runs through
                // that higher card towards partner's. A score is then worth giving in place of the
                // 0 that would mean a losing suit.
                if ((pa & (1 << 13)) && (l & (1 << 14))) e = (r < me && me < L2()) ? 113 : 163;
            }
        }
    } else if (next > 2 && nt && reachSafely(seat)) {
        // Three next tricks against one loser give 270 - 20 = 250, provided the long suit can be
        // reached afterwards.
        e = 90 * next + 20 * sure;
    } else if (nt && TL() < npa && reachSafely(SeatPartner(seat))) {
        e = 400;
    } else if (R2() < M2() && M2() < l) {
        e = (next >= 2 ? 35 : 10) * next + 100 * hc - 10 * later;
        // The extra 100 is for a single loser only, when the lead can be regained by an entry or
        // by our longer trumps.
        if (sure == -1 && (reachSafely(seat) || (!nt && TheirLongestTrumps < ntMe()))) e += 100;
    } else if ((PartnerSureTotal + sure >= 0 && sure + npa > 0) ||
               (MySureTotal + sure >= 0 && sure + nme > 0)) {
        // One of the hands has enough sure tricks to make up for the losers and also more cards
        // than losers, so the suit is still alive when the lead comes back.
        e = 30 * next - 10 * later + 140 + 50 * hc;
    } else if (!(MySureTotal <= 0 || TL() != 1)) {
        e = 300;
    } else if ((r | L2()) < me && pa < L2()) {
        e = T2() < M2() ? 250 : 20;
    } else if (pa < r && r < me) {
        e = 10 * net + 50;
    } else if (P2() < r && r < pa && pa < l && me < theirs) {
        e = 30 * net + (nt ? 150 : 0);
    } else if (nt && TL() < OL() && ((npa < nme && MySureTotal > 1) || [&] {
                   // This search runs only if the cheaper tests have not settled the question, and
                   // it restores the view for the statements that follow.
                   const bool reach = PartnerCanReach(SeatPartner(seat), s);
                   UseView(seat, s);
                   return reach;
               }())) {
        e = 200 * (next + hc + sure);
    } else {
        e = 30 * sure + 20 * next + 130 + 10 * later + 100 * hc;
    }

    bool skipLengthFloor = false;
    if (nt) {
        // No net gain, and the losers cancel our sure tricks. The score is halved and the length
        // floor below is skipped, so the suit can still sink to LosingSuitRule.
        if (net < 0 && OurSureTotal + sure < 1) {
            e /= 2;
            skipLengthFloor = true;
        } else if (TL() < OL()) {
            // Extra length is worth at least 20 for each card we outlast them by.
            e = std::max(e, 20 * (OL() - TL()));
        }
    }
    // A floor of 5 keeps a suit of sufficient length away from LosingSuitRule while our trumps
    // outnumber theirs.
    if (!skipLengthFloor && OL() >= TL() && TheirLongestTrumps < OurLongestTrumps)
        e = std::max(e, 5);
    if (e < 1) e = LosingSuitRule(s);
    return e;
}

// Ranks suits that only lose tricks, so that the least harmful can be led when nothing better
// exists.
int PlayRules::LosingSuitRule(int s) {
    const int seat = ViewSeat();
    const SuitView& v = V();
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours();
    // The tricks left, less the losers of this suit: after eight tricks with SureTricks at -3 that
    // is 5 - 3 = 2. At 0 or below the losers use up every trick left, and the score stays 1.
    const int d = v.SureTricks - static_cast<int>(G.TricksCompleted) + 13;
    int score = 1;
    auto reachSafely = [&](int who) {
        const bool result = PartnerCanReachSafely(who, s);
        UseView(seat, s);
        return result;
    };
    // For each opponent who could win the suit, the other must still have cards in it or be open
    // to the reach search. Otherwise no case below is tried.
    if (d > 0 && (ours >= r || nL() > 0 || reachSafely(SeatRho(seat))) &&
        (ours >= l || nR() > 0 || reachSafely(SeatLho(seat)))) {
        if (v.NextTricks == 0)
            score = 110;
        else if ((nL() == 1 && ours < l && nR() >= 2) || (nR() == 1 && ours < r && nL() >= 2))
            score = 120;
        else if (me > kJackOrTenWithAnother && r > kJackOrTenWithAnother && r != 0 && me / r <= 2)
            score = 50;
        else if (me < r && r / 4 < me)
            score = nMe() == 1 ? 50 : nMe();
        else if (l >= pa || pa >= r || (me | P2()) >= L2())
            score = 10 * v.NextTricks + 96;
        else
            score = 40;
    }
    // Integer halving turns the default of 1 into 0, so a poor class can still end with no score
    // at all.
    if (v.HonourClass < 0)
        score /= 2;
    else if (v.HonourClass > 0)
        score += 20;
    return score;
}

} // namespace tw::play
