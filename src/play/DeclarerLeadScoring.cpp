// Declarer's lead-suit scoring: the lead score of a suit when declarer or
// dummy is on lead. Side suits are weighed by whether their winners can be
// cashed before the defenders ruff, whether a ruff in the short hand is on,
// and whether there is a discard to be had; trumps by whether to draw them.
#include <algorithm>

#include "play/PlayRules.h"

namespace tw::play {

// Searches the side suits for one where our hands differ in length, the sure tricks cover the
// shorter length and a trump-holding opponent cannot ruff too early. Passing a suit as
// ignoreHonourSuit treats its honour class as 0, so a class of 1 no longer rules that suit out.
// The search moves the current view, so the caller's seat and suit are saved first.
bool PlayRules::DiscardSuitAvailable(int ignoreHonourSuit) {
    if (!SuitContract()) return false;
    const int seat = ViewSeat(), own = ViewSuit();
    bool found = false;
    for (int t = 0; t < 4 && !found; ++t) {
        if (t == Trump()) continue;
        UseView(seat, t);
        const SuitView& v = V();
        const int hc = t == ignoreHonourSuit ? 0 : static_cast<int>(v.HonourClass);
        if (hc == 1 || nMe() == nPa()) continue;
        // After this many rounds the shorter hand is out of the suit, and the next round is the
        // one on which it can throw a loser.
        const int shorter = std::min(nMe(), nPa());
        if (v.SureTricks < shorter) continue;
        // An opponent without trumps cannot hurt us. One with trumps must follow to the discard
        // round as well: with shorter at 2, two cards fail and three pass.
        const bool lhoOk = tL() == 0 || nL() > shorter;
        const bool rhoOk = tR() == 0 || nR() > shorter;
        found = lhoOk && rhoOk;
    }
    // Callers go on reading V(), nMe() and the like for their own suit, so the view has to be put
    // back whether or not a suit was found.
    UseView(seat, own);
    return found;
}

// Returns false only when both tests hold: our longest trump holding is at least as long as RHO's,
// and Hi(OurTrumpCards) beats Lo(tR()). Four trumps against two satisfy the first test, three
// against four do not.
bool PlayRules::RhoTrumpsSurvive() const {
    return !(OurLongestTrumps >= RhoTrumpCount && Hi(OurTrumpCards) > Lo(tR()));
}

bool PlayRules::LhoTrumpsSurvive() const {
    return !(OurLongestTrumps >= LhoTrumpCount && Hi(OurTrumpCards) > Lo(tL()));
}

// Tests whether partner can ruff this suit once its one or two cards are gone. A void fails here,
// because npa must be above 0. The trump members it reads are filled by the second pass of
// ScoreLeadSuits, so that pass must have run.
bool PlayRules::PartnerRuffHere() const {
    const int npa = nPa(), nl = nL(), nr = nR();
    if (!(ntPa() > 0 && npa > 0 && npa < 3 && npa < nMe())) return false;
    bool holds;
    // If partner runs out before both opponents, or they have no trumps, nobody can ruff ahead of
    // partner. Otherwise each opponent who runs out no later than partner is judged on its trump
    // count, on whether those trumps survive, and on how its trump holding compares with
    // partner's.
    if (npa < std::min(nr, nl) || TheirLongestTrumps == 0)
        holds = true;
    else
        holds = !(npa >= nl && LhoTrumpCount > 0 && !LhoTrumpsSurvive() && tL() >= tPa()) &&
                (npa < nr || RhoTrumpCount == 0 || RhoTrumpsSurvive() || tR() < tPa());
    // When an opponent has as many trumps as partner or more, length alone does not carry the
    // ruff, so one of our hands must also have its trumps on top.
    if (holds && TheirLongestTrumps >= ntPa()) return PartnerTrumpsOver || MyTrumpsOver;
    return holds;
}

// The counterpart of PartnerRuffHere for the hand on lead: it holds at most two cards, fewer than
// partner, and at least as many trumps as partner.
bool PlayRules::ShortRuffPossible() const {
    if (!SuitContract() || ntMe() == 0 || ntMe() < ntPa() || nMe() > 2 || nMe() >= nPa())
        return false;
    // An opponent with trumps must outlast us in the suit. With two cards each, that opponent
    // would be ready to ruff on the same round as we are, so equality fails too.
    if (RhoTrumpCount > 0 && nMe() >= nR()) return false;
    if (LhoTrumpCount > 0 && nMe() >= nL()) return false;
    if (TheirLongestTrumps >= ntPa()) return PartnerTrumpsOver || MyTrumpsOver;
    return true;
}

// A void counts at once. A singleton counts only with two sure tricks and at least three cards in
// each opponent's hand, so that the second round can be cashed while both still follow.
bool PlayRules::PartnerSingletonOrVoid() const {
    if (SuitContract() && ViewSuit() == Trump()) return false;
    return nPa() == 0 || (nPa() == 1 && V().SureTricks >= 2 && nL() >= 3 && nR() >= 3);
}

// Looks for a side suit in which the hand with fewer trumps is also the shorter one, while the
// long hand has more cards than sure tricks and so has losers to ruff. Equal trump lengths give
// false, since neither hand is then the short one.
bool PlayRules::ShortTrumpHandShort() {
    const int seat = ViewSeat(), own = ViewSuit();
    const int partner = SeatPartner(seat);
    if (ntMe() == ntPa()) return false;
    const int shortHand = ntMe() < ntPa() ? seat : partner;
    const int longHand = SeatPartner(shortHand);
    bool found = false;
    for (int t = 0; t < 4 && !found; ++t) {
        if (t == Trump()) continue;
        const int shortLen = LengthOf(shortHand, t), longLen = LengthOf(longHand, t);
        if (shortLen >= longLen) continue;
        // The short hand may be partner's, whose suits the scoring passes have not evaluated, so
        // selecting a view is not enough and the suit is evaluated from that seat.
        EvaluateSuit(shortHand, t);
        // Four cards in the long hand with two sure tricks leave two to be ruffed; four sure
        // tricks would leave none.
        found = V().SureTricks < longLen;
    }
    UseView(seat, own);
    return found;
}

bool PlayRules::ShortHandRuffs() {
    if (!SuitContract()) return false;
    const int seat = ViewSeat(), s = ViewSuit();
    const int nme = nMe(), npa = nPa();
    // The sure tricks must last until the shorter hand is out. Equal lengths can never work, since
    // both hands run out on the same round.
    if (V().SureTricks < std::min(nme, npa) || nme == npa) return false;
    bool canRuff;
    // With partner short, partner needs a trump, and our own trumps must be either gone or at
    // least as long as partner's.
    if (npa < nme) {
        canRuff = ntPa() > 0 && (ntMe() == 0 || ntMe() >= ntPa());
    } else {
        // With the leading hand short, the lead has to get across first. Holdings are bit masks,
        // so Theirs() < Pa() asks whether partner has the highest card of the suit; failing that,
        // a safe way to partner is looked for.
        canRuff = ntMe() > 0 && Theirs() < Pa();
        if (!canRuff && ntMe() > 0) {
            canRuff = PartnerCanReachSafely(SeatPartner(seat), s);
            // The reach helper may leave another view selected, and the length test below reads
            // nL() and nR() for this suit.
            UseView(seat, s);
        }
    }
    if (!canRuff) return false;
    const int shorter = std::min(nme, npa);
    // A trumpless opponent may run out as early as the short hand, because it has nothing to ruff
    // with.
    return shorter < ShorterOppLength || (ntL() == 0 && shorter >= nL()) ||
           (ntR() == 0 && shorter >= nR());
}

// Shifts a ruffing score by how partner's trumps compare in length; the first branch that fits
// wins. With the closing 10 the net shifts are +160, +60, +310 and -140. A base of 200 with two
// trumps in partner's hand and five in ours becomes 360.
int PlayRules::TrumpLengthAdjust(int x) const {
    if (ntPa() < ntMe())
        x += 150;
    else if (ntPa() < TheirLongestTrumps)
        x += 50;
    else if (Theirs() < Me() && RhoTrumpCount == 0 && LhoTrumpCount >= 2 && ntPa() >= 2 &&
             Nth(tPa(), 2) < Hi(tL()))
        x += 300;
    else
        x -= 150;
    // A lone trump in partner's hand takes off 10 more, so the same 200 ends at 350 instead of
    // 360.
    if (ntPa() == 1) x -= 10;
    return x + 10;
}

// Scores a trump lead in three steps: a base value, then a correction for ruff threats and honour
// class, then a last choice between drawing trumps and keeping them for ruffs or discards.
int PlayRules::DeclarerTrumpRule(int s) {
    const int seat = ViewSeat();
    const SuitView& v = V();
    const int hc = v.HonourClass, lc = v.LengthClass;
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int ours = Ours(), theirs = Theirs();
    const int tricksLeftBut1 = 12 - static_cast<int>(G.TricksCompleted);
    int a = 0;

    if (theirs != 0) {
        // They have the higher trump, but TL() is 1. If both opponents are down to one trump, a
        // single round takes both, hence 300 and not 50.
        if (TL() == 1 && ours < theirs && OL() > 1) {
            a = (nL() == 1 && nR() == 1) ? 300 : 50;
        } else if (v.SuitRuns && OurSureTotal >= tricksLeftBut1) {
            // With sure tricks for all but one of the rest, running trumps are worth 405, unless a
            // ruff is still to be had or the honour class is poor while partner has trumps.
            a = ((hc < 0 && ntPa() > 0) || RuffInShortHand) ? 50 : 405;
        } else {
            // TrumpLengthLead is a member and this function sets it only on this path. The closing
            // test reads it on every path, so the other branches get there with the value it
            // already had.
            TrumpLengthLead = OL() - TL();
            bool reach = false;
            if (nMe() < nPa() && RuffInShortHand) {
                reach = PartnerCanReach(SeatPartner(seat), s);
                UseView(seat, s);
            }
            // A ruff that can be reached comes before drawing trumps. 100 is also just too low for
            // the RuffThreat rise below, which needs more than 100.
            if (reach) {
                a = 100;
            } else if (TrumpLengthLead < 0) {
                // A negative value skips both corrections below, since one needs more than 100 and
                // the other at least 0.
                a = BothOpponentsHold() ? 100 : -100;
            } else if (TrumpLengthLead == 0) {
                if (v.SuitRuns)
                    a = (OL() == 1 && TL() == 1) ? 60 : 300;
                else
                    a = BothOpponentsHold() ? 200 : 10;
            } else {
                if (v.SuitRuns && (lc == 1 || hc == 1)) {
                    a = 300;
                } else if (hc == -2) {
                    a = 30;
                } else if (lc == -1 || hc == -1) {
                    ClassBonus = 100;
                    a = BothOpponentsHold() ? 180 : 70;
                } else if (ours < l && r < pa) {
                    a = 280;
                } else if (M2() < r) {
                    // The more our length exceeds theirs, the higher the score: a lead of 2 gives
                    // 300, and 330 if both opponents still hold trumps.
                    a = 20 * TrumpLengthLead + 260;
                } else if (theirs < ours) {
                    a = 40 * v.SureTricks + 230;
                } else {
                    a = 280;
                }
                if (BothOpponentsHold()) a += 30;
            }
        }
    } else {
        // No trumps are out, so another round draws nothing. 2 keeps trumps just playable, and
        // only the need to reach partner's hand with a low trump lifts this to 500.
        a = 2;
        if (LowLeadPlan && MyLow() < pa) {
            bool partnerEntries = PartnerCanReachSafely(SeatPartner(seat), s);
            UseView(seat, s);
            // Two kinds of entry are tried, the ruff only if the first fails. Either one makes the
            // trump lead needless as a way across. Both helpers may move the view, so it is
            // restored after each.
            if (!partnerEntries) {
                partnerEntries = PartnerCanRuffElsewhere();
                UseView(seat, s);
            }
            a = partnerEntries ? 2 : 500;
        }
    }

    // The two corrections exclude each other, but a RuffThreat with a score of 100 or less still
    // falls through to the honour class branch.
    if (RuffThreat && a > 100) {
        a += 50;
    } else if (a >= 0) {
        // A poor class is capped at 50, so 300 drops to 50 and 30 to 20. When our sure tricks are
        // exactly enough and trumps are still out, 280 rises to 450, because the winners must be
        // protected from ruffs.
        if (hc < 0)
            a = std::min(a - 10, 50);
        else if (a > 150 && OurSureTotal == TricksNeeded && (hc > 0 || !LongHonourPlan) &&
                 TheirLongestTrumps > 0)
            a = std::max(a + 150, 450);
        else if (hc > 0)
            a += 150;
    }

    if (RuffInShortHand || TrumpLengthLead <= 0 || TL() <= 0) {
        // We lack the top trump but can throw a loser elsewhere first, so trumps wait at 50.
        if (ours < theirs && DiscardSuitAvailable()) return 50;
        if (!RuffInShortHand || ntMe() < ntPa()) return a;
        // A ruff is wanted and our trumps are no shorter than partner's. Drawing would use up the
        // trumps needed for it, so the score loses 50 and stops at 300.
        return std::min(a - 50, 300);
    }
    (void)me;
    // Reached only with a positive TrumpLengthLead, trumps still out and no ruff planned. Drawing
    // them then scores at least 450, even if the steps above had capped it at 50.
    return std::max(a + 100, 450);
}

// Trumps get their own rule and side suits in a suit contract go through the long decision below,
// while no-trump keeps 0. In the final steps 0 means no verdict yet and calls up the general
// rules, which is why branches that want a poor score return 1 and not 0.
int PlayRules::DeclarerSuitScore(int s) {
    const int seat = ViewSeat();
    const bool nt = !SuitContract();
    const bool isTrump = !nt && s == Trump();
    const int me = Me(), pa = Pa(), l = L(), r = R();
    const int theirs = Theirs();
    const int nme = nMe(), npa = nPa();
    const int tricksLeft = 13 - static_cast<int>(G.TricksCompleted);
    int c = 0;
    // Both lambdas restore the view straight after the search, so they can stand inside conditions
    // without upsetting the terms that follow.
    auto reachSafely = [&](int who) {
        const bool result = PartnerCanReachSafely(who, s);
        UseView(seat, s);
        return result;
    };
    auto reach = [&](int who) {
        const bool result = PartnerCanReach(who, s);
        UseView(seat, s);
        return result;
    };

    if (isTrump) {
        c = DeclarerTrumpRule(s);
        UseView(seat, s);
    } else if (!nt) {
        const SuitView& v = V();
        const int sure = v.SureTricks, net = v.NetTricks, hc = v.HonourClass;
        // Only the branches that add to c keep this starting value; the others overwrite it.
        c = sure;
        if (sure < 1 || TheyCanRuff()) {
            const bool onlyRho = tR() != 0 && tL() == 0, onlyLho = tL() != 0 && tR() == 0;
            // Exactly one opponent has trumps, so the question is whether that hand's trumps can
            // be beaten or drawn before our winners are cashed.
            if (sure >= 1 && TheirLongestTrumps >= 1 && (onlyRho || onlyLho)) {
                if (onlyRho)
                    c = Hi(OurTrumpCards) < Hi(tR()) ? 250 : 1;
                else if (npa > 0 && Hi(OurTrumpCards) > Hi(tL()))
                    c = OurLongestTrumps < LhoTrumpCount ? 300 : 1;
                else
                    c = 400;
            } else if (OurSureTotal >= 12 - static_cast<int>(G.TricksCompleted) &&
                       TheirLongestTrumps == 0) {
                if ((nme == 1 && me > theirs) || (npa == 1 && pa > theirs)) {
                    c += 350;
                } else if (theirs == 0) {
                    c += 320;
                } else if (c < 1) {
                    c = 3;
                    if (PartnerCanRuff()) {
                        c = 300;
                        if (ntPa() >= ntMe())
                            c = ((TL() < OL() && ntPa() >= TL()) || T2() < M2()) ? 250 : 3;
                    }
                } else {
                    c += 300;
                }
            } else if (TheyCanRuff()) {
                // Both opponents ruffing is nearly hopeless. With one of them ruffing, the checks
                // look at that opponent's trumps, then at a ruff by partner, then at bare trump
                // length.
                if (LhoCanRuff() && RhoCanRuff())
                    c = 10;
                else if (RhoCanRuff() ? RhoTrumpsSurvive() : LhoTrumpsSurvive())
                    c = MySureTotal != 0 ? 200 : 350;
                else if (PartnerCanRuff())
                    c = ((RhoCanRuff() && tR() < tPa()) || (LhoCanRuff() && Lo(tL()) < tPa()))
                            ? TrumpLengthAdjust(100)
                            : 1;
                else if (TheirLongestTrumps < OurLongestTrumps)
                    c = 1;
                else
                    c = OurLongestTrumps == 1 ? 50 : 10;
            } else if (v.SuitRuns && hc != -1) {
                const int ourTopTrump = Hi(OurTrumpCards);
                if (nme > 1 && npa > 1 &&
                    ((ntL() == 1 && tL() < ourTopTrump) || (ntR() == 1 && tR() < ourTopTrump)))
                    c = ClassBonus + 150;
                else if (TheirLongestTrumps == 0)
                    c = 400;
                else if (TheyCanRuff())
                    c = ClassBonus + 120;
                else
                    c = DiscardSuitAvailable() ? 500 : 180;
            } else if (hc == 1) {
                c = 380;
                // The suit itself is passed so that its own honour class of 1 does not keep it out
                // of the search for a discard suit.
                if (theirs >= pa) c = DiscardSuitAvailable(s) ? 390 : 200;
            } else if (PartnerCanRuff()) {
                // The last case measures partner's spare trump length: 4 against 3 gives 100.
                // Equal lengths give 0, which leaves the suit to the general rules in the final
                // steps.
                if (ntPa() < ntMe())
                    c = 400;
                else if (ntPa() == ntMe())
                    c = 330;
                else
                    c = 100 * (ntPa() - TheirLongestTrumps);
            } else if ((nL() + sure < 1 && LhoTrumpCount > 0 &&
                        OurLongestTrumps >= LhoTrumpCount) ||
                       (nR() + sure < 1 && RhoTrumpCount > 0 &&
                        OurLongestTrumps >= RhoTrumpCount)) {
                c = 50;
            } else if (PartnerRuffHere()) {
                const int stillNeeded = TricksStillNeeded();
                if (sure < npa && (TL() >= MySureTotal || ntPa() < TL())) {
                    // Partner must lose npa - sure rounds before it can ruff. With four tricks
                    // still needed and two rounds to lose, 3 >= 2 holds and the base is 200.
                    if (stillNeeded - 1 >= npa - sure) {
                        c = TrumpLengthAdjust(200);
                    } else if (ntPa() < ntMe()) {
                        // A brief look at the trump suit. The figures of this suit were copied
                        // into locals beforehand, and the view is switched back before anything
                        // else reads it.
                        UseView(seat, Trump());
                        const bool trumpsRun = V().SuitRuns;
                        UseView(seat, s);
                        c = TrumpLengthAdjust(trumpsRun ? 400 : 350);
                        // Two cards in partner's hand mean one more round before the ruff, which
                        // costs 200.
                        if (npa > 1) c -= 200;
                    } else if (l < me && R2() < me) {
                        if (MySureTotal == 0 && TheirLongestTrumps >= ntMe())
                            c = TrumpLengthAdjust(300);
                        else if (MySureTotal > 1 || net < 3)
                            c = hc * 50 + 160;
                        else
                            c = TrumpLengthAdjust(40 * net + 200);
                    } else if (MySureTotal + ntMe() >= 1 && (TL() < nme || T2() < M2())) {
                        c = TrumpLengthAdjust(300);
                    } else if (MySureTotal > 1 || net < 3) {
                        c = TrumpLengthAdjust(120);
                    } else {
                        c = TrumpLengthAdjust(40 * net + 200);
                    }
                } else if (sure < npa) {
                    c = TrumpLengthAdjust(350);
                } else {
                    c = TrumpLengthAdjust(250);
                }
                // The trump adjustment can push a base of 120 down to -20 or lower, so a singleton
                // opposite a poor holding gets a floor of 30.
                if (npa == 1 && hc < 0) c = std::max(c, 30);
            } else {
                c = 0;
                if (ShortRuffPossible()) {
                    const bool fewer = ntMe() < ntPa();
                    // Here too many losers rule the ruff out: with two tricks still needed and two
                    // rounds to lose, 1 < 2 gives 0 and the general rules decide.
                    if (sure < nme)
                        c = TricksStillNeeded() - 1 < nme - sure
                                ? 0
                                : TrumpLengthAdjust(fewer ? 350 : 160);
                    else
                        c = TrumpLengthAdjust(fewer ? 400 : 250);
                }
            }
        } else {
            // Winners to cash, and no defender can ruff the suit.
            if (sure >= nme || ntPa() == 0 || (tL() != 0 && npa >= nL()) ||
                (tR() != 0 && npa >= nR())) {
                if ((npa < sure && npa < ShorterOppLength) ||
                    (nme < sure && nme < ShorterOppLength)) {
                    if (TheirLongestTrumps == 0)
                        c = (npa > 0 || reachSafely(seat)) ? 450 : 500;
                    else if (OurLongestTrumps < TheirLongestTrumps)
                        c = 400;
                    else if (ShortTrumpHandShort() || MySureTotal == 0)
                        c = nme < sure ? 600 : 400;
                    else
                        c = 200;
                } else if (ShortHandRuffs()) {
                    c = 500;
                } else if (hc < 0 && sure == 1 && net > 2) {
                    c = 250;
                } else {
                    c = 300;
                    if (theirs >= pa || !DiscardSuitAvailable()) {
                        if (theirs < pa && (me < L2() || (me < l && me < r)))
                            c = hc * 200 + 100;
                        else
                            c = hc * 200 + 275;
                    }
                }
            } else {
                const int tlt = TheirLongestTrumps;
                if (sure >= npa && ntPa() < ntMe() && ntPa() < tlt) {
                    if (Nth(TheirTrumpCards, tlt) >= tPa() ||
                        (ntMe() >= tlt && Nth(tMe(), tlt) >= TheirTrumpCards))
                        c = hc * 540 + 600;
                    else
                        c = hc * 150 + 200;
                } else if (ShortHandRuffs() && reachSafely(seat)) {
                    c = (GoodHonoursSeen && hc < 1) ? 200 : 480;
                } else {
                    // Each round by which the winners fall short of the shorter hand costs 100,
                    // and the honour class moves the result by 300: one winner against a length of
                    // two gives 100 at class 0 and 400 at class 1.
                    c = 100 * (sure - std::min(npa, nme)) + 300 * hc + 200;
                }
            }
            if (TheirLongestTrumps > 1 && OurLongestTrumps >= TheirLongestTrumps &&
                (nL() == 1 || nR() == 1) && ntMe() > 0 && !DiscardSuitAvailable())
                c /= 2;
            else if (c > 100 && v.NextTricks < 0)
                c += 25 * v.NextTricks;
        }
    }

    // The final steps, shared by every suit.
    UseView(seat, s);
    const SuitView& v = V();
    const int sure = v.SureTricks, next = v.NextTricks, net = v.NetTricks, hc = v.HonourClass;
    // Partner has tricks in suits where the hand on lead is void, so suits that can put partner in
    // are lifted above the rest.
    if (PartnerRunTricks > 0 && !isTrump) {
        if (sure > 0) {
            if (Defender() || G.CardsPlayed > 12 || TL() >= OL() || !nt)
                c = std::max(400, c + 100);
            else
                c = 100 * (OL() - TL()) + 400;
            // Losers to come weigh against the lift: a NextTricks of -2 costs 150.
            if (next < -1) c += 75 * next;
        } else if (next > 0) {
            // A suit without sure tricks helps only if one hand can get in with it; otherwise it
            // is fixed at 40 whatever it scored before.
            const bool meEntry = T2() < me && (npa > 1 || reach(seat));
            const bool paEntry = T2() < pa && (nme > 1 || reach(SeatPartner(seat)));
            c = (meEntry || paEntry) ? std::max(350, c + 100) : 40;
        }
    }
    if (c == 0) {
        if (nme == 1 && npa == 1 && sure == 1) {
            c = 200;
        } else if (MySureTotal == sure && npa == 0) {
            // The suit holds all our sure tricks and partner is void, so cashing comes first if
            // nothing more can be set up or if partner has trumps.
            c = (next == 0 || (!nt && ntPa() > 0)) ? 700 : 400;
        } else if (sure == OL() && OL() >= 1 && !(!nt && TheyCanRuff())) {
            if ((nt && OL() < TL()) || hc < 0 || !ShortHandRuns()) {
                if (hc < 0) {
                    c = 100;
                } else {
                    c = 100 * hc + 200 * (v.SuitRuns ? 1 : 0) + 240;
                    if (nt && sure != net && !v.SuitRuns) c += 200 * net;
                }
                if (npa == 0) c += 50;
            } else {
                c = 900;
            }
        } else {
            bool done = false;
            // Cash first when the winners outlast the shortest side suit in which a hand still has
            // a loser, because that loser can then be thrown.
            if (!nt && sure >= PartnerShortLoser && sure > 0 &&
                (PartnerSingletonOrVoid() || sure - nme >= MyShortLoser)) {
                c = 275;
                done = true;
            }
            if (!done) {
                // Without tricks to set up, or with a poor class, the general score decides, and
                // the small additions below mostly separate suits that come out level.
                if (next < 1 || hc < 0) {
                    c = GeneralSuitScore(s);
                    UseView(seat, s);
                    if (sure < 1 || nt)
                        c += 7 * next;
                    else if (sure < nme)
                        c += 20;
                    else if (ntMe() < ntPa() && ICanRuff())
                        c += 150;
                    else if (v.SuitRuns)
                        c += 15;
                } else {
                    if (nL() == 1 && nR() == 1)
                        c = 350;
                    else if (hc > 0 && sure == -1 && OurSureTotal + TheirSureTotal < tricksLeft)
                        c = 300;
                    else
                        c = nt ? 180 * std::min(2, net) + 165 : 100 * std::min(2, next) + 150;
                    if (!nt && hc == 0 && TheirLongestTrumps > 0) c -= 100;
                    if (nt && TL() < OL()) c += 100;
                    // The left side is what we can afford to lose. With eight tricks left, six
                    // needed and three sure for them, 2 < 3 holds, and 525 shrinks to 52 since
                    // setting up a suit is too slow.
                    if (tricksLeft - TricksNeeded < TheirSureTotal) c /= 10;
                }
            }
        }
    }
    // Cashing from a poor holding would cost tricks later, as net is below sure. The score is
    // halved with a ceiling of 100, or just capped at 300 when the hand on lead has no sure trick.
    if (hc < 0 && !PartnerCanRuff() && net < sure)
        c = MySureTotal != 0 ? std::min(100, c / 2) : std::min(c, 300);
    if (LongHonourPlan && hc >= 1) c += 100;
    return c;
}

} // namespace tw::play
