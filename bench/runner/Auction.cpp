// trickworth-bench auction FIRST LAST [--ns CARD --ew CARD] [--explain] [--time] [--contracts]
// [--par] [--routes] [--raters]
//
// Bids the boards FIRST..LAST with the computer at all four seats, by the
// shipped cards (North-South "Std American", East-West "Two Over one" unless
// named), and prints one line per board: the board number, a colon and the
// calls as the hand file's Bids tokens ("(!)" on alerted calls). --explain
// adds each call's meaning and alert text; --time prints, instead of the
// auctions, the time of a whole auction (median, 99th percentile) and of
// ChooseBid per call; --contracts prints, instead of the auctions, how many
// sides holding 26+ HCP together bid game and how many with 33+ bid a slam,
// the same by total points as the bidding counts them, how many games
// and slams were bid below those marks, the bids after which the bidder's
// record shows a minimum 5 or more points above his total points (with their
// boards), the boards with an answer to an uncontested 4NT above the five
// level, a slam off two aces (a grand off one) or a slam on under 26 HCP
// between the hands, how many slams bid make double dummy, and the auctions
// that ended with partner passing a forcing call below game (by board); then
// the calls no player makes, by board: bids at the slam level or 4NT chosen
// over a forcing call (partner's, or the side's game force) from scores all
// rejected, six or seven bid by the ace asker after an answer showing two
// aces (key cards) missing, openings at the seven level, auctions left
// below game by a side its calls forced to game, calls made for want of a
// better one (their score rejected) that the call made takes as an ace or
// key-card ask, control bids at or above the level of a slam the
// bidder's side has bid, and passes of partner's forcing call below game
// over the next opponent's pass; with --par also the mean of
// the IMPs by which each board's contract, scored double dummy, misses the
// par score (a double-dummy table per board: minutes for 2,000 boards).
// --routes adds, under each auction, the rater the dispatch sent each call's
// bid candidates to, and closes with a summary: games and slams bid, auctions
// passed out, the auctions whose deciding final pass came from a seat
// whose bids all went undefined, by rater, and for the later calls
// (Bid_Again) and the continuations after a conventional call (Bid_Special)
// how many calls and deciding passes went there with every bid undefined;
// the same for the responses to a notrump opening (RespondToNTOpening), and
// for Bid_Special how many calls each row of its table (partner's meaning)
// was reached by. --raters prints, instead of the auctions, every rater
// that decided a candidate (the last rule recorded for it) with how many
// candidates it decided, so that a rater no auction reaches shows by its
// absence.
#include "Commands.h"
#include "DoubleDummy.h"

#include "bidding/Bidder.h"
#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "scoring/BoardResults.h"
#include "scoring/ScoreContract.h"
#include "table/GameAuctionTable.h"
#include "table/StartUp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tw;

class SilentPrompts : public Prompts {
public:
    void Message(const std::string& text, MessageKind) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

struct Table {
    SilentPrompts prompts;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    deal::ProgramFolder scratch{std::filesystem::temp_directory_path()};
    GameState gs;
    deal::TZKF file{scratch, prompts};
    deal::DealGenerator generator{gs, file, prompts};
    table::GameAuctionTable auctionTable{gs};
    bidding::Bidder bidder{gs, &auctionTable};

    void LoadCard(int side, const std::string& name) {
        std::string bytes, error;
        if (!data.Read(name + ".CC", bytes, &error))
            throw std::runtime_error("cannot read the card " + name + ": " + error);
        conventions::TTheCC card(prompts);
        card.LoadText(bytes, name + ".CC");
        gs.SideConventions[side].Assign(conventions::BuildConventionValues(card, name));
    }

    void LoadAlerts() {
        std::string bytes, error;
        if (!data.Read("Alerts.TXT", bytes, &error))
            throw std::runtime_error("no alert file: " + error);
        gs.Alerts = table::ReadAlerts(bytes);
    }

    // Deals the board and starts its auction with every seat the computer's.
    void Deal(int board) {
        file.DealNumber = board;
        file.HandSeed.clear();
        if (!generator.GenerateBoardDeal())
            throw std::runtime_error("no deal for board " + std::to_string(board));
        generator.LoadBoardDeal();
        gs.OpenRoom = false;
        bidder.SetDeal(file.Dealer, file.Vulnerability);
        bidder.StartBidding();
    }
};

// Sides by combined high-card points and whether they bid game or slam.
struct ContractTally {
    int gameSides = 0, gamesBid = 0, slamSides = 0, slamsBid = 0;

    // ---- Total points: the sides again, counted as the raters count ----
    // Each hand's total points are the most its own calls were chosen on
    // (high cards, length, and the distribution and support points the
    // auction added), or high cards and length when it never called.
    struct ByPoints {
        int gameSides = 0, gamesBid = 0, slamSides = 0, slamsBid = 0;
    } total;
    int games = 0, slams = 0;
    int gamesUnder26Hcp = 0, gamesUnder26Both = 0, slamsUnder33Hcp = 0, slamsUnder33Both = 0;
    std::array<int, 4> counted{};

    // ---- Slams the cards cannot stand: the boards where they happened ----
    // Answers to partner's 4NT ace ask, the right-hand opponent passing,
    // above the five level; slams bid with two aces or more missing between
    // the declaring side's hands, grand slams with one missing; slams bid on
    // under 26 HCP between the hands.
    int board = 0;
    std::vector<int> aceAnswersAboveFive, slamsOffTwoAces, grandsOffOneAce, slamsUnder26Hcp;
    // Slams bid that make double dummy (the solver is given with --contracts).
    bench::DoubleDummy* solver = nullptr;
    int slamsMade = 0;

    void StartBoard(const GameState& gs, int number) {
        board = number;
        for (int s = 0; s < 4; ++s)
            counted[s] = gs.Hands[s].TotalPoints();
    }
    // The call chosen, before it is made.
    void Chosen(const GameState& gs, const bidding::Bidder& bidder) {
        const int call = gs.CallToMake;
        if (bidder.PartnerMeaning == 5 && bidder.PartnerLastCall == MakeBid(4, NoTrump) &&
            gs.RhoPassed && BidLevel(call) > 5)
            aceAnswersAboveFive.push_back(board);
    }
    // Around a seat's choice of its call.
    void BeforeCall(const GameState& gs) {
        const int s = gs.CurrentSeat;
        counted[s] = std::max(counted[s], gs.Hands[s].TotalPoints());
    }

    void Add(const GameState& gs) {
        const int level = gs.LastLevel, strain = gs.LastStrain;
        const bool bid = gs.LastContract > 2 && gs.DeclarerSeat <= 3;
        if (bid && level >= 6)
            ++slams;
        else if (bid && level >= bidding::GameLevels[strain])
            ++games;
        if (bid && level >= 6) {
            const int side = gs.DeclarerSeat & 1;
            const THands &a = gs.Hands[side], &b = gs.Hands[side + 2];
            const int acesMissing = 4 - a.CountRank(14) - b.CountRank(14);
            if (acesMissing >= 2)
                slamsOffTwoAces.push_back(board);
            else if (level == 7 && acesMissing == 1)
                grandsOffOneAce.push_back(board);
            if (a.HCP + b.HCP < 26) slamsUnder26Hcp.push_back(board);
            if (solver && solver->ContractTricks(gs) >= level + 6) ++slamsMade;
        }
        for (int side = 0; side < 2; ++side) {
            const int hcp = gs.Hands[side].HCP + gs.Hands[side + 2].HCP;
            const int tp = counted[side] + counted[side + 2];
            const bool ours = bid && (gs.DeclarerSeat & 1) == side;
            const bool game = ours && level >= bidding::GameLevels[strain];
            const bool slam = ours && level >= 6;
            if (hcp >= 26) {
                ++gameSides;
                if (game) ++gamesBid;
            }
            if (hcp >= 33) {
                ++slamSides;
                if (slam) ++slamsBid;
            }
            if (tp >= 26) {
                ++total.gameSides;
                if (game) ++total.gamesBid;
            }
            if (tp >= 33) {
                ++total.slamSides;
                if (slam) ++total.slamsBid;
            }
            if (game && !slam && hcp < 26) {
                ++gamesUnder26Hcp;
                if (tp < 26) ++gamesUnder26Both;
            }
            if (slam && hcp < 33) {
                ++slamsUnder33Hcp;
                if (tp < 33) ++slamsUnder33Both;
            }
        }
    }

    void Print() const {
        std::printf(
            "sides with 26+ HCP: %d, bid game: %d; sides with 33+ HCP: %d, bid a slam: %d\n",
            gameSides, gamesBid, slamSides, slamsBid);
        std::printf("sides with 26+ total points: %d, bid game: %d; sides with 33+ total points: "
                    "%d, bid a slam: %d\n",
                    total.gameSides, total.gamesBid, total.slamSides, total.slamsBid);
        std::printf("games (below slam) bid %d: under 26 HCP %d, of them under 26 total points %d; "
                    "slams bid %d: under 33 HCP %d, of them under 33 total points %d\n",
                    games, gamesUnder26Hcp, gamesUnder26Both, slams, slamsUnder33Hcp,
                    slamsUnder33Both);
        if (solver) std::printf("slams bid that make double dummy: %d of %d\n", slamsMade, slams);
        PrintBoards("answers to an uncontested 4NT ace ask above the five level",
                    aceAnswersAboveFive);
        PrintBoards("slams bid with two aces or more missing", slamsOffTwoAces);
        PrintBoards("grand slams bid with one ace missing", grandsOffOneAce);
        PrintBoards("slams bid on under 26 HCP between the hands", slamsUnder26Hcp);
    }

    static void PrintBoards(const char* what, const std::vector<int>& boards) {
        std::string list;
        for (int b : boards)
            list += (list.empty() ? "" : " ") + std::to_string(b);
        std::printf("%s: %zu%s%s%s\n", what, boards.size(), boards.empty() ? "" : " (boards ",
                    list.c_str(), boards.empty() ? "" : ")");
    }
};

// ---- Points shown beyond the hand ----
// The bids after which the bidder's record shows a minimum of 5 points or
// more above his total points as the bidding counts them once the call is
// made: points partner reads that were never there.
struct PointsBeyondHand {
    int bids = 0, beyond = 0;
    std::string where; // " board:call" for each

    void Add(const GameState& gs, int board, int seat, int call) {
        if (call < 3) return;
        ++bids;
        const THands& h = gs.Hands[seat];
        if (h.Shown.MinPoints - h.TotalPoints() < 5) return;
        ++beyond;
        where += " " + std::to_string(board) + ":" + BidShortText(call);
    }

    void Print() const {
        std::printf("bids %d: the record's minimum 5+ above the bidder's total points after %d%s\n",
                    bids, beyond, beyond ? (" (" + where.substr(1) + ")").c_str() : "");
    }
};

// ---- Forcing calls passed out ----
// Auctions whose last forcing call (a bid that obliged partner to bid again,
// by its meaning, alert and record as the bidder reads them, or a forcing pass or
// redouble of the side's own contract) partner passed below game after the
// next opponent's pass.
struct ForcingPassTally {
    int passedOut = 0;
    std::vector<int> boards;
    bool lastForcing = false;
    std::size_t last = 0; // the last bid, or forcing pass or redouble after it
    int side = 0;         // of the seat that made it

    // After each call, with the seat that made it.
    void AfterCall(const GameState& gs, const bidding::Bidder& bidder, int seat) {
        if (gs.Auction.size() == 1) lastForcing = false;
        const int call = std::stoi(gs.Auction.back());
        const THands& caller = gs.Hands[seat];
        const bool forcing = bidding::CallForcesPartner(
            call, caller.LastMeaning, bidder.LastCallAlert[seat], caller.Shown,
            caller.MeaningsShown | gs.Hands[(seat + 2) & 3].MeaningsShown,
            caller.LastMeaning == 108 &&
                bidding::ResponderNewSuit(gs, seat, static_cast<int>(gs.Auction.size()) - 1));
        if (call < 3 && !forcing) return;
        last = gs.Auction.size() - 1;
        lastForcing = forcing;
        side = seat & 1;
    }
    // `gameForceLeft`: a side forced to game left the auction below game.
    void EndAuction(const GameState& gs, int board, bool gameForceLeft) {
        if (gameForceLeft || PartnerPassedForcingCall(gs)) {
            ++passedOut;
            boards.push_back(board);
        }
    }
    bool PartnerPassedForcingCall(const GameState& gs) const {
        if (!lastForcing || gs.LastContract < 3 ||
            gs.LastLevel >= bidding::GameLevels[gs.LastStrain] || (gs.DeclarerSeat & 1) != side)
            return false;
        return last + 2 < gs.Auction.size() && std::stoi(gs.Auction[last + 1]) == 2 &&
               std::stoi(gs.Auction[last + 2]) == 2;
    }
    void Print() const {
        std::string text = "forcing calls passed out below game: " + std::to_string(passedOut);
        if (!boards.empty()) {
            text += " (boards";
            for (int b : boards)
                text += " " + std::to_string(b);
            text += ")";
        }
        std::printf("%s\n", text.c_str());
    }
};

// ---- Calls no player makes ----
// By board: bids at the slam level or 4NT chosen over a forcing call
// (partner's, or the side's game force) from scores all rejected (below -2);
// six or seven bid by the asker after the answer to his four-level ace ask
// shows the side two aces, or two key cards, short; openings at the seven
// level; auctions that end below game with a side forced to game; bids
// made for want of a better one (their last rating in the choice below -2:
// the fallback of a hand too strong for every call, or over a forcing call)
// that the call made takes as an ace or key-card ask; control bids at or
// above the level of a slam the bidder's side has bid; passes of partner's
// forcing call (by its meaning, alert and record, as the bidder reads them)
// below game, the next opponent passing, whether or not the auction ends
// there.
struct UnplayedCalls {
    std::vector<int> forcedSlamOrAsk, slamTwoShort, sevenLevelOpenings, gameForceLeft, fallbackAsks,
        controlBidsPastSlam, forcingCallsPassed;
    bool fallback = false; // the call chosen was made from a rejected score

    // The call chosen, before it is made.
    void Chosen(GameState& gs, bidding::Bidder& bidder, int dealer, int board) {
        fallback = false;
        const int call = gs.CallToMake;
        if (call == CallPass && bidder.PartnerBidForcesMe()) forcingCallsPassed.push_back(board);
        if (call < 3) return;
        // The call's last rating in this choice.
        int score = 0;
        for (const bidding::RuleTrace& r : bidder.Trace)
            if (r.call == call) score = r.score;
        fallback = score < -2;
        const int level = BidLevel(call);
        if (level == 7 && gs.LastContract == CallPass) sevenLevelOpenings.push_back(board);
        if ((level >= 6 || call == MakeBid(4, NoTrump)) && fallback &&
            (bidder.PartnerBidForcesMe() || bidding::GameForceBinds(gs, dealer, gs.CurrentSeat)))
            forcedSlamOrAsk.push_back(board);
        if (level >= 6 && bidder.OwnLastMeaning == 5 && BidLevel(bidder.OwnLastCall) == 4 &&
            bidder.PartnerMeaning == 10) {
            const THands& me = gs.Hands[gs.CurrentSeat];
            const THands& partner = gs.Hands[gs.PartnerSeat];
            const int focus = me.Shown.FocusSuit;
            const bool gerber = BidStrain(bidder.OwnLastCall) == Clubs;
            const bool keyCards =
                focus <= 3 && (gerber ? gs.ConventionOn("RKCG")
                                      : gs.ConventionOn("RKC") || gs.ConventionOn("RKC1") ||
                                            gs.ConventionOn("KEYC"));
            const int held = me.CountRank(14) + (keyCards && me.Suits[focus].HasRank(13) ? 1 : 0);
            const int missing = (keyCards ? 5 : 4) - held - std::max(0, partner.Shown.Aces);
            if (missing >= 2) slamTwoShort.push_back(board);
        }
    }
    // The call just made, by `seat`, with the meaning it was made with.
    void Made(const GameState& gs, int seat, int board) {
        const int meaning = gs.Hands[seat].LastMeaning;
        const int call = std::stoi(gs.Auction.back());
        if (fallback && meaning == MeaningAceAsk) fallbackAsks.push_back(board);
        if (meaning != MeaningControlBid || call < 3) return;
        for (int i = static_cast<int>(gs.Auction.size()) - 3; i >= 0; i -= 2) {
            const int earlier = std::stoi(gs.Auction[static_cast<std::size_t>(i)]);
            if (earlier >= 3 && BidLevel(earlier) >= 6 && BidLevel(earlier) <= BidLevel(call)) {
                controlBidsPastSlam.push_back(board);
                return;
            }
        }
    }
    // Whether a side forced to game left the auction below game.
    bool EndAuction(const GameState& gs, int dealer, int board) {
        for (int seat : {0, 1})
            if (bidding::GameForceBinds(gs, dealer, seat)) {
                gameForceLeft.push_back(board);
                return true;
            }
        return false;
    }
    void Print() const {
        ContractTally::PrintBoards(
            "bids at the slam level or 4NT over a forcing call from rejected scores",
            forcedSlamOrAsk);
        ContractTally::PrintBoards(
            "six or seven bid after an ace answer showing two aces (key cards) missing",
            slamTwoShort);
        ContractTally::PrintBoards("openings at the seven level", sevenLevelOpenings);
        ContractTally::PrintBoards("game-forcing auctions passed below game", gameForceLeft);
        ContractTally::PrintBoards(
            "calls made from rejected scores that the call made takes as an ace or key-card ask",
            fallbackAsks);
        ContractTally::PrintBoards("control bids at or above the level of the side's slam",
                                   controlBidsPastSlam);
        ContractTally::PrintBoards("forcing calls passed below game", forcingCallsPassed);
    }
};

// ---- IMPs against par ----
// Each board's contract scored double dummy for North-South (its declarer's
// tricks with every card seen; a passed-out board scores 0) against the par
// score, in IMPs.
struct ParTally {
    bench::DoubleDummy* solver = nullptr;
    long boards = 0, imps = 0;

    void Add(const GameState& gs, int dealer, int vulnerability) {
        const bench::DoubleDummy::Par par = solver->DealPar(gs, dealer, vulnerability);
        int score = 0;
        if (gs.LastContract > 2) {
            const int declarer = gs.DeclarerSeat;
            const bool vulnerable = (vulnerability & ((declarer & 1) != 0 ? 2 : 1)) != 0;
            scoring::Scorer scorer;
            score = scorer.ScoreContract(gs.LastContract, gs.DoubledState, declarer, vulnerable,
                                         par.tricks[gs.LastStrain][declarer], nullptr, {});
        }
        ++boards;
        imps += std::abs(scoring::ImpsFor(score - par.score));
    }
    void Print() const {
        std::printf("mean |IMPs against par|: %.3f over %ld boards\n",
                    boards ? static_cast<double>(imps) / static_cast<double>(boards) : 0.0, boards);
    }
};

std::string Token(const GameState& gs, std::size_t i) {
    std::string t = BidShortText(std::stoi(gs.Auction[i]));
    if (gs.AuctionNotes[i] != ".") t += "(!)";
    return t;
}

// ---- Routes: where each call's bid candidates were rated ----

// The raters the bid candidates (not pass, double or redouble) of the call
// just chosen went to, and whether every one of them was left undefined.
struct CallRoute {
    std::string raters; // "-" when no bid was possible
    bool allUndefined = false;
    // Partner's last meaning, which chooses the handler of the later calls.
    int partnerMeaning = 26;
    std::set<std::string> routedTo; // the raters the bids went to
};

CallRoute RouteOfCall(const std::vector<bidding::RuleTrace>& trace) {
    std::set<std::string> names, deciders;
    bool anyBid = false, allUndefined = true;
    for (const auto& t : trace) {
        if (t.call < 3) continue;
        anyBid = true;
        names.insert(t.routedTo);
        deciders.insert(t.rater);
        if (t.meaning != 28) allUndefined = false;
    }
    CallRoute r;
    if (!anyBid) {
        r.raters = "-";
        return r;
    }
    for (const auto& n : names)
        r.raters += (r.raters.empty() ? "" : "+") + n;
    // One rater below the dispatch's decided every bid: name it too.
    if (names.size() == 1 && deciders.size() == 1 && *deciders.begin() != *names.begin() &&
        !deciders.begin()->empty())
        r.raters += "/" + *deciders.begin();
    r.allUndefined = allUndefined;
    r.routedTo = names;
    return r;
}

// The deciding final pass: the pass by the last bidder's partner that lets
// the bid stand. None for a passed-out auction.
int DecidingPassIndex(const std::vector<std::string>& calls) {
    int lastBid = -1;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (std::stoi(calls[i]) >= 3) lastBid = static_cast<int>(i);
    if (lastBid < 0) return -1;
    const int partnerCall = lastBid + 2;
    return partnerCall < static_cast<int>(calls.size()) ? partnerCall : -1;
}

// " (by partner's meaning M:N ...)", or nothing for an empty count.
std::string ByMeaning(const std::map<int, int>& counts) {
    if (counts.empty()) return "";
    std::string text = " (by partner's meaning";
    for (const auto& [m, n] : counts)
        text += " " + std::to_string(m) + ":" + std::to_string(n);
    return text + ")";
}

struct RouteSummary {
    int boards = 0, games = 0, slams = 0, passedOut = 0;
    std::map<std::string, int> undefinedDecidingPass;
    // The families chosen by partner's meaning (the later calls, and the
    // continuations after partner's conventional call): calls whose bids
    // went there, those left with every bid undefined by partner's meaning,
    // and the deciding passes.
    struct FamilyTally {
        int calls = 0, passes = 0, undefinedPasses = 0;
        std::map<int, int> undefinedByMeaning, undefinedPassesByMeaning, callsByMeaning;
    };
    std::map<std::string, FamilyTally> families{
        {"Bid_Again", {}}, {"Bid_Special", {}}, {"RespondToNTOpening", {}}};

    void Add(const GameState& gs, const std::vector<CallRoute>& routes) {
        ++boards;
        const int last = gs.LastContract;
        if (last <= 2) {
            ++passedOut;
        } else if (gs.LastLevel >= 6) {
            ++slams;
        } else if (gs.LastLevel >= bidding::GameLevels[gs.LastStrain]) {
            ++games;
        }
        const int i = DecidingPassIndex(gs.Auction);
        if (i >= 0 && routes[static_cast<std::size_t>(i)].allUndefined)
            ++undefinedDecidingPass[routes[static_cast<std::size_t>(i)].raters];
        for (auto& [name, f] : families) {
            for (const CallRoute& r : routes) {
                if (!r.routedTo.count(name)) continue;
                ++f.calls;
                ++f.callsByMeaning[r.partnerMeaning];
                if (r.allUndefined) ++f.undefinedByMeaning[r.partnerMeaning];
            }
            if (i < 0) continue;
            const CallRoute& pass = routes[static_cast<std::size_t>(i)];
            if (!pass.routedTo.count(name)) continue;
            ++f.passes;
            if (pass.allUndefined) {
                ++f.undefinedPasses;
                ++f.undefinedPassesByMeaning[pass.partnerMeaning];
            }
        }
    }

    void Print(const ContractTally& tally) const {
        std::printf("boards %d: games %d, slams %d, passed out %d\n", boards, games, slams,
                    passedOut);
        tally.Print();
        int total = 0;
        for (const auto& [rater, n] : undefinedDecidingPass)
            total += n;
        std::printf("deciding final pass from a seat whose bids were all undefined: %d\n", total);
        std::vector<std::pair<int, std::string>> byCount;
        for (const auto& [rater, n] : undefinedDecidingPass)
            byCount.push_back({-n, rater});
        std::sort(byCount.begin(), byCount.end());
        for (const auto& [n, rater] : byCount)
            std::printf("  %-28s %d\n", rater.c_str(), -n);
        for (const auto& [name, f] : families) {
            int undefined = 0;
            for (const auto& [m, n] : f.undefinedByMeaning)
                undefined += n;
            std::printf("calls whose bids went to %s: %d, every bid undefined: %d%s\n",
                        name.c_str(), f.calls, undefined, ByMeaning(f.undefinedByMeaning).c_str());
            std::printf("deciding final pass from a seat whose bids went to %s: %d, every bid "
                        "undefined: %d%s\n",
                        name.c_str(), f.passes, f.undefinedPasses,
                        ByMeaning(f.undefinedPassesByMeaning).c_str());
            if (name == "Bid_Special")
                std::printf("calls by row of Bid_Special%s\n", ByMeaning(f.callsByMeaning).c_str());
        }
    }
};

int Run(const std::vector<std::string>& args) {
    if (args.size() < 2)
        throw std::invalid_argument("auction FIRST LAST [--ns CARD --ew CARD] [--explain] [--time] "
                                    "[--contracts] [--par] [--routes] [--raters]");
    const int first = std::stoi(args[0]);
    const int last = std::stoi(args[1]);
    std::string ns = "Std American", ew = "Two Over one";
    bool explain = false, timing = false, contracts = false, routes = false, raters = false,
         parScores = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--ns" && i + 1 < args.size())
            ns = args[++i];
        else if (args[i] == "--ew" && i + 1 < args.size())
            ew = args[++i];
        else if (args[i] == "--explain")
            explain = true;
        else if (args[i] == "--time")
            timing = true;
        else if (args[i] == "--contracts")
            contracts = true;
        else if (args[i] == "--par")
            parScores = true;
        else if (args[i] == "--routes")
            routes = true;
        else if (args[i] == "--raters")
            raters = true;
        else
            throw std::invalid_argument("unknown option " + args[i]);
    }
    Table t;
    t.LoadCard(NorthSouth, ns);
    t.LoadCard(EastWest, ew);
    t.LoadAlerts();
    using Clock = std::chrono::steady_clock;
    std::vector<double> auctionMs, chooseUs;
    ContractTally tally;
    std::optional<bench::DoubleDummy> solver;
    if (contracts) tally.solver = &solver.emplace();
    PointsBeyondHand beyond;
    ForcingPassTally forcingPasses;
    UnplayedCalls unplayed;
    ParTally par;
    par.solver = tally.solver;
    RouteSummary summary;
    // The route summary reads the trace, and so do the counts of calls no
    // player makes (for the scores of the calls chosen).
    const bool routing = (routes || raters) && !timing;
    t.bidder.Tracing = routing || (contracts && !timing);
    std::map<std::string, long> decided;
    for (int board = first; board <= last; ++board) {
        t.Deal(board);
        tally.StartBoard(t.gs, board);
        std::vector<CallRoute> callRoutes;
        const auto start = Clock::now();
        int guard = 0;
        while (!t.bidder.AuctionOver()) {
            if (++guard > 400)
                throw std::runtime_error("board " + std::to_string(board) +
                                         ": the auction does not end");
            t.bidder.Trace.clear();
            tally.BeforeCall(t.gs);
            const auto c0 = Clock::now();
            t.bidder.ChooseBid();
            tally.BeforeCall(t.gs);
            tally.Chosen(t.gs, t.bidder);
            if (contracts) unplayed.Chosen(t.gs, t.bidder, t.file.Dealer, board);
            chooseUs.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - c0).count());
            if (raters)
                for (const bidding::RuleTrace& tr : t.bidder.Trace)
                    ++decided[tr.rater.empty() ? tr.routedTo : tr.rater];
            if (routing) {
                callRoutes.push_back(RouteOfCall(t.bidder.Trace));
                callRoutes.back().partnerMeaning = t.bidder.PartnerMeaning;
            }
            const int seat = t.gs.CurrentSeat, call = t.gs.CallToMake;
            if (!t.bidder.MakeCall())
                throw std::runtime_error("board " + std::to_string(board) + ": an illegal call");
            beyond.Add(t.gs, board, seat, call);
            forcingPasses.AfterCall(t.gs, t.bidder, seat);
            if (contracts) unplayed.Made(t.gs, seat, board);
        }
        auctionMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        tally.Add(t.gs);
        const bool gameForceLeft = contracts && unplayed.EndAuction(t.gs, t.file.Dealer, board);
        forcingPasses.EndAuction(t.gs, board, gameForceLeft);
        if (contracts && parScores) par.Add(t.gs, t.file.Dealer, t.file.Vulnerability);
        if (routing) summary.Add(t.gs, callRoutes);
        if (timing || contracts || raters) continue;
        std::string line = std::to_string(board) + ":";
        for (std::size_t i = 0; i < t.gs.Auction.size(); ++i)
            line += " " + Token(t.gs, i);
        std::printf("%s\n", line.c_str());
        if (routes) {
            const int dealer = t.file.Dealer;
            const int deciding = DecidingPassIndex(t.gs.Auction);
            for (std::size_t i = 0; i < callRoutes.size(); ++i)
                std::printf("    %c %-5s %s%s%s\n", SeatNames[(dealer + i) & 3][0],
                            BidShortText(std::stoi(t.gs.Auction[i])).c_str(),
                            callRoutes[i].raters.c_str(),
                            callRoutes[i].allUndefined ? " (every bid undefined)" : "",
                            static_cast<int>(i) == deciding ? " (deciding pass)" : "");
        }
        if (explain) {
            // Replay the calls to read each one's meaning as it was made.
            const std::vector<std::string> calls = t.gs.Auction, notes = t.gs.AuctionNotes;
            t.bidder.InitBidding();
            for (std::size_t i = 0; i < calls.size(); ++i) {
                const Seat seat = t.gs.CurrentSeat;
                t.gs.CallToMake = static_cast<CallCode>(std::stoi(calls[i]));
                const int alert = [&] {
                    t.bidder.Choosing = false;
                    t.bidder.EvaluateCandidateBid(t.gs.CallToMake);
                    return t.gs.CallAlert;
                }();
                t.bidder.MakeCall();
                const int meaning = t.gs.Hands[seat].LastMeaning;
                std::printf("    %s %-5s meaning %3d %s%s\n", std::string(SeatNames[seat]).c_str(),
                            BidShortText(std::stoi(calls[i])).c_str(), meaning,
                            bidding::MeaningLabel(meaning, std::stoi(calls[i])).c_str(),
                            alert > 0 ? (" alert " + std::to_string(alert) + ": " +
                                         t.bidder.AlertText(alert))
                                            .c_str()
                                      : "");
            }
        }
    }
    if (contracts) {
        tally.Print();
        beyond.Print();
        forcingPasses.Print();
        unplayed.Print();
        if (parScores) par.Print();
    }
    if (raters) {
        for (const auto& [name, n] : decided)
            std::printf("%-36s %ld\n", name.c_str(), n);
    } else if (routing) {
        summary.Print(tally);
    }
    if (timing) {
        auto pct = [](std::vector<double> v, double p) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0
                             : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
        };
        std::printf("boards %zu: auction median %.3f ms, p99 %.3f ms, max %.3f ms; ChooseBid per "
                    "call median %.1f us, p99 %.1f us (%zu calls)\n",
                    auctionMs.size(), pct(auctionMs, 0.5), pct(auctionMs, 0.99),
                    pct(auctionMs, 1.0), pct(chooseUs, 0.5), pct(chooseUs, 0.99), chooseUs.size());
    }
    return 0;
}

const bench::RegisterCommand reg("auction",
                                 "auction FIRST LAST [--ns CARD --ew CARD] [--explain] [--time] "
                                 "[--contracts] [--par] [--routes] [--raters]",
                                 Run);

} // namespace
