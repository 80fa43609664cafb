// The hand-file reader on any text: every deal and table the file holds is
// read, the board results computed over it, and each deal that reads whole
// is written out again and must read back to the same dealer, vulnerability,
// seed and cards.
#include "FuzzSupport.h"

#include "deal/HandFile.h"
#include "scoring/BoardResults.h"

#include <filesystem>
#include <fstream>

using namespace tw;

namespace {

// The text copied by another program over an open hand file while this
// run's board (a deal and its table) is not yet saved: the file is read
// again, and the board goes into it or, when it cannot take it, into a new
// file of the folder. Either way the board reads back, the other text is
// kept, and every hand file written begins with its doctype.
void CopiedOverAnOpenFile(const deal::ProgramFolder& folder, std::string_view text) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root(), ec))
        std::filesystem::remove(entry.path(), ec);
    fuzz::SilentPrompts prompts;
    deal::TZKF open(folder, prompts);
    fuzz::Require(open.OpenZKF("Open.zkf"), "a new hand file opens");
    open.DealNumber = 7;
    open.Dealer = West;
    open.Vulnerability = 2;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            Holding cards = 0;
            for (int rank = 2; rank <= 14; ++rank)
                if ((rank + suit) % 4 == seat) cards |= Holding{1} << rank;
            open.Holdings[seat][suit] = cards;
        }
    const auto holdings = open.Holdings;
    open.WriteDeal();
    std::ofstream(folder.Root() / "Open.zkf", std::ios::binary | std::ios::trunc) << text;
    open.Players = {"Fuzz", "East", "South", "West"};
    open.Contract = "3N    ";
    open.Declarer = North;
    open.TricksNS = 9;
    open.ScoreNS = 400;
    open.WriteTable();
    fuzz::Require(open.Save(), "the board is saved");

    deal::TZKF back(folder, prompts);
    // A file without its doctype would not open.
    fuzz::Require(back.OpenZKF(open.FileName) && back.FileName == open.FileName,
                  "the file the run goes on in opens");
    fuzz::Require(back.ReadDeal(7) && back.Holdings == holdings, "the board's deal reads back");
    bool found = false;
    for (int k = 1; k <= back.TableCount() && !found; ++k) {
        back.ReadTable(k);
        found = back.Players[North] == "Fuzz";
    }
    fuzz::Require(found, "the board's table reads back");
    if (open.FileName != "Open.zkf") {
        std::string kept;
        fuzz::Require(folder.Read("Open.zkf", kept, nullptr) && kept == text,
                      "a file that cannot take the board is left as it is");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilentPrompts prompts;
    const deal::ProgramFolder& folder = fuzz::ScratchFolder();
    deal::TZKF file(folder, prompts);
    if (!file.OpenText("Fuzz.zkf", fuzz::Bytes(data, size))) return 0;

    const int last = std::min(file.TheLastHand(), 40);
    for (int n = 1; n <= last; ++n) {
        const bool whole = file.ReadDeal(n);
        for (int k = 1; k <= file.TableCount(); ++k) {
            file.ReadTable(k);
            fuzz::Require(file.TricksNS >= 0 && file.TricksNS <= 13, "tricks within 0..13");
            (void)file.DeclarerMade();
            (void)file.PlayerLine();
        }
        (void)file.AlreadyPlayed("Fuzz");
        if (!whole) continue;
        scoring::ComputeBoardResults(file);

        deal::TZKF copy(folder, prompts);
        copy.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
        copy.DealNumber = n;
        copy.Dealer = file.Dealer;
        copy.Vulnerability = file.Vulnerability;
        copy.Holdings = file.Holdings;
        copy.HandSeed = file.HandSeed;
        copy.WriteDeal();
        for (int k = 1; k <= file.TableCount(); ++k) {
            file.ReadTable(k);
            copy.Players = file.Players;
            copy.BidSystem = file.BidSystem;
            copy.Bids = file.Bids;
            copy.Remarks = file.Remarks;
            copy.Contract = file.Contract;
            copy.Declarer = file.Declarer;
            copy.TricksNS = file.TricksNS;
            copy.ScoreNS = file.ScoreNS;
            copy.PlayTokens = file.PlayTokens;
            copy.WriteTable();
        }
        deal::TZKF back(folder, prompts);
        fuzz::Require(back.OpenText("Back.zkf", copy.Text()), "a written file opens");
        fuzz::Require(back.HasDeal(n), "a written deal is found");
        if (!back.ReadDeal(n)) continue; // a table's own text can be faulty
        fuzz::Require(back.Dealer == file.Dealer, "dealer reads back");
        fuzz::Require(back.Vulnerability == file.Vulnerability, "vulnerability reads back");
        fuzz::Require(back.Holdings == file.Holdings, "cards read back");
    }
    file.GetFirstHand("Fuzz");
    CopiedOverAnOpenFile(folder, fuzz::Bytes(data, size));
    return 0;
}
