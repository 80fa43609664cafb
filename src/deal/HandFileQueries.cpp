// The questions asked of an open hand file: whether it holds a deal and its
// block, its last deal, a table's record, whether a player has played the
// deal, the first deal a player has not played, and what the current deal
// and table say (vulnerability, declarer's tricks, a hand's text).
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/ProgramFolder.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {

using namespace handfile;

bool TZKF::HasDeal(int n) {
    const Entry entry(*this);
    return DealLine(n) >= 0;
}

std::vector<std::string> TZKF::DealBlock(int n) {
    const Entry entry(*this);
    std::vector<std::string> block;
    if (const int at = DealLine(n); at >= 0)
        for (int i = at, end = BlockEnd(at); i < end; ++i)
            block.emplace_back(lines_[i]);
    return block;
}

double TZKF::ReadIMPSfor(int n) {
    ReadTable(n);
    return ImpsNS;
}

double TZKF::ReadMPSfor(int n) {
    ReadTable(n);
    return MatchPointsNS;
}

namespace {

// The number a file's last DEAL line gives: at most five digits; 0 when
// the line is the file's first, where the header belongs.
int LastDealNumber(std::string_view line, int index) {
    if (index == 0) return 0;
    std::int32_t n = 0;
    LeadingInt(DropTrailingBlanks(line.substr(6, 5)), 0, LargestDealNumber, n);
    return n;
}

} // namespace

// A file that stands in for a read-only one has its last board there at
// least.
int TZKF::TheLastHand() {
    const Entry entry(*this);
    for (int i = Count() - 1; i >= 0; --i) {
        const std::string_view line = lines_[i];
        if (line.starts_with("DEAL: ")) {
            LineIndex = i;
            return std::max(LastDealNumber(line, i), numberedAfter_);
        }
    }
    return numberedAfter_;
}

int LastDealOfText(std::string_view bytes) {
    int last = 0;
    ForEachDealLine(bytes, [&](std::string_view line, bool first) {
        last = LastDealNumber(line, first ? 0 : 1);
    });
    return last;
}

int TZKF::FindRecord(int n, std::string_view key) {
    const Entry entry(*this);
    if (n < 1 || n > TableCount()) return -1;
    int from = TableStart[static_cast<std::size_t>(n)];
    int to = std::min(TableStart[static_cast<std::size_t>(n) + 1], Count());
    for (int i = std::max(from, 0); i < to; ++i) {
        std::string_view line = SkipBlanks(lines_[i]);
        if (line.size() >= key.size() && SameText(line.substr(0, key.size()), key)) return i;
    }
    return -1;
}

// The player has played the deal when any seat of any of its tables bears
// the name: a table lists its players in seat order from North, so one who
// sat East-West comes after North's player.
bool TZKF::AlreadyPlayed(std::string_view player) {
    const Entry entry(*this);
    std::string_view me = player.substr(0, std::min(player.size(), PlayerNameLength));
    for (int k = 1; k <= TableCount(); ++k) {
        int at = FindRecord(k, "Players:");
        if (at <= 1) continue;
        const int end = std::min(TableStart[static_cast<std::size_t>(k) + 1], Count());
        // The record's first entry follows its key; each line that continues
        // the record holds one more.
        std::string_view entry = lines_[at];
        entry = entry.substr(entry.find(':') + 1);
        for (int i = at;;) {
            int seat = -1;
            std::string_view name;
            if (ReadPlayerEntryText(entry, seat, name) && SameText(name, me)) return true;
            if (++i >= end || !ContinuesRecord(lines_[i])) break;
            entry = lines_[i];
        }
    }
    return false;
}

void TZKF::GetFirstHand(std::string_view player) {
    const Entry entry(*this);
    currentDeal_ = 0;
    // Whether a deal was played needs only where its tables start and their
    // first Players lines: the deals are not read on the way. Numbers the
    // file lacks up to the boards it follows on (those of a read-only file
    // it stands in for, or boards set aside in another file) are passed
    // over: they are not this file's to deal.
    int n = 1;
    for (int at; (at = DealLine(n)) >= 0 || n <= numberedAfter_; ++n) {
        if (at < 0) continue;
        LocateTables(at);
        if (!AlreadyPlayed(player)) break;
    }
    // Deal n is missing or not played by the player: it is read, or the one
    // before it when it is missing, as reading deals 1, 2, 3, ... leaves them.
    bool exists = false;
    if (HasDeal(n))
        exists = ReadDeal(n);
    else if (HasDeal(n - 1))
        ReadDeal(n - 1);
    else if (numberedAfter_ > 0)
        DealNumber = numberedAfter_;
    if (DealNumber > 0 && exists) DealNumber -= 1;
}

bool TZKF::VulStatus(int side) const {
    return Vulnerability == 3 || Vulnerability == side;
}

std::string TZKF::WhosVul() const {
    return std::string(VulNames[Vulnerability & 3]);
}

int TZKF::DeclarerMade() const {
    if (Contract.empty() || Contract[0] < '1' || Contract[0] > '9') return 0;
    int level = Contract[0] - '0';
    const int tricksNS = std::clamp<std::int32_t>(TricksNS, 0, MostTricks);
    int tricks = SideOfSeat(Declarer) == NorthSouth ? tricksNS : MostTricks - tricksNS;
    int over = tricks - 6;
    return over < level ? over - level : over;
}

std::string TZKF::CardString(int seat) const {
    std::string text;
    for (int suit = Spades; suit >= Clubs; --suit) {
        text += SuitLetters[static_cast<std::size_t>(suit)];
        text += ':';
        for (int rank = Ace; rank >= 2; --rank)
            if (Holdings[seat][suit] >> rank & 1u)
                text += RankChars[static_cast<std::size_t>(rank)];
        text += ' ';
    }
    return text.substr(0, 25);
}

} // namespace tw::deal
