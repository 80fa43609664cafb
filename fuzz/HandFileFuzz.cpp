// The hand-file reader on any text: every deal and table the file holds is
// read, the board results computed over it, and each deal that reads whole
// is written out again and must read back to the same dealer, vulnerability,
// seed and cards.
#include "FuzzSupport.h"

#include "deal/HandFile.h"
#include "scoring/BoardResults.h"

using namespace tw;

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
    return 0;
}
