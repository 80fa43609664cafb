// The bidder over any card values: both sides bid by the shipped cards
// ("Std American" North-South, "Two Over one" East-West) with the input's
// values in place of the cards' own, and on each of a few boards every call
// is legal and the auction ends; the sanitizers stop the run on any
// arithmetic on a value that overflows.
//
// The input: its first two bytes pick the first board; the rest is lines
// "CODE=value", each taking the place of the value of that code on both
// sides' cards, or on one side's only after "NS:" or "EW:".
#include "FuzzSupport.h"

#include "bidding/Bidder.h"
#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/LogicError.h"
#include "table/GameAuctionTable.h"
#include "table/StartUp.h"

#include <array>
#include <stdexcept>

using namespace tw;

namespace {

// The values the shipped card gives, and the alert texts.
struct Shipped {
    std::array<std::vector<std::string>, 3> Values;
    std::vector<AlertText> Alerts;
};

const Shipped& ShippedData() {
    static const Shipped shipped = [] {
        fuzz::SilentPrompts prompts;
        const deal::ProgramFolder data(TRICKWORTH_DATA_DIR);
        Shipped s;
        const char* names[3] = {"", "Std American", "Two Over one"};
        for (Side side : {NorthSouth, EastWest}) {
            std::string bytes, error;
            conventions::TTheCC card(prompts);
            if (!data.Read(std::string(names[side]) + ".CC", bytes, &error)) std::abort();
            card.LoadText(bytes, std::string(names[side]) + ".CC");
            s.Values[side] = conventions::BuildConventionValues(card, names[side]);
        }
        std::string alerts, error;
        if (!data.Read(table::AlertsFileName, alerts, &error)) std::abort();
        s.Alerts = table::ReadAlerts(alerts);
        return s;
    }();
    return shipped;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int firstBoard = 1 + (data[0] | data[1] << 8);
    const Shipped& shipped = ShippedData();

    GameState gs;
    gs.Alerts = shipped.Alerts;
    // The input's lines go first: the first line of a code is its value.
    std::array<std::vector<std::string>, 3> lines;
    for (const std::string& line : deal::SplitTextLines(fuzz::Bytes(data + 2, size - 2))) {
        std::string_view text = line;
        bool northSouth = true, eastWest = true;
        if (text.starts_with("NS:") || text.starts_with("EW:")) {
            northSouth = text[0] == 'N';
            eastWest = !northSouth;
            text.remove_prefix(3);
        }
        if (northSouth) lines[NorthSouth].emplace_back(text);
        if (eastWest) lines[EastWest].emplace_back(text);
    }
    for (Side side : {NorthSouth, EastWest}) {
        lines[side].insert(lines[side].end(), shipped.Values[side].begin(),
                           shipped.Values[side].end());
        gs.SideConventions[side].Assign(std::move(lines[side]));
    }

    fuzz::SilentPrompts prompts;
    deal::TZKF file(fuzz::ScratchFolder(), prompts);
    deal::DealGenerator generator(gs, file, prompts);
    table::GameAuctionTable auctionTable(gs);
    bidding::Bidder bidder(gs, &auctionTable);
    for (int board = firstBoard; board < firstBoard + 3; ++board) {
        file.DealNumber = board;
        file.HandSeed.clear();
        fuzz::Require(generator.GenerateBoardDeal(), "every board has a deal");
        generator.LoadBoardDeal();
        gs.OpenRoom = false;
        bidder.SetDeal(file.Dealer, file.Vulnerability);
        try {
            bidder.StartBidding();
            int calls = 0;
            while (!bidder.AuctionOver()) {
                // 35 bids, each passed twice, doubled, passed twice, redoubled
                // and passed twice: at most 35 x 9 calls and the last pass.
                fuzz::Require(++calls <= 35 * 9 + 1, "every auction ends");
                bidder.ChooseBid();
                fuzz::Require(bidder.MakeCall(), "every call is legal");
            }
        } catch (const LogicError&) {
            // A dispatcher with no case for a meaning stops the program with
            // its report; the next board starts afresh.
        }
    }
    return 0;
}
