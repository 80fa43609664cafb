/*
 * Turns what the player types or picks in the deal-source windows into changes of a TZKF: which
 * file it has open, its DealNumber, its seed, or a deal added at its end. The free functions keep
 * nothing between calls and act on the TZKF passed in. SaveHand holds a second TZKF beside the
 * table's one, plus the last name that opened, so that another file can be filled while the
 * table's file stays open. File names are compared in upper case, so a difference in case does not
 * make two files.
 */
#include "deal/DealSources.h"

#include "deal/CustomHands.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tw::deal {

namespace {

// Strips the space character only; a tab stays and makes a typed number fail to parse. Text of
// nothing but spaces gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// With deals 1 to 12 in the file, "5" leaves DealNumber at 4, while "40" shows the message, puts
// "12" in the edit and leaves DealNumber at 11.
PriorBoardEntry TakePriorBoardNumber(TZKF& handFile, std::string_view entry, Prompts& prompts) {
    PriorBoardEntry out;
    const std::string text = Trimmed(entry);
    int n = 1;
    // The whole text must be a number that fits an int. For "12a" from_chars has already stored 12
    // when it stops at the letter, so n has to be put back to 1.
    if (const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        r.ec != std::errc{} || r.ptr != text.data() + text.size())
        n = 1;
    out.Entry = std::to_string(n);
    const int last = handFile.TheLastHand();
    // A return below that does not set DealNumber again leaves it at the typed number, as for a
    // deal missing from the file.
    handFile.DealNumber = n;
    if (n > last) {
        prompts.Message("Sorry...the highest Board Number in this file is " + std::to_string(last),
                        MessageKind::Plain);
        out.Entry = std::to_string(last);
        out.Refocus = true;
        handFile.DealNumber = last;
        // The number shown is a deal of the file: going to it plays that deal,
        // as for any number typed, not the board after it.
        if (handFile.HasDeal(last)) handFile.DealNumber = last - 1;
        return out;
    }
    if (n <= 0) {
        prompts.Message("There are no hands to play in this file!", MessageKind::Plain);
        out.GoButtonsEnabled = false;
        return out;
    }
    // Being no higher than the last deal is not enough, since the numbers in a file may have gaps.
    if (!handFile.HasDeal(n)) {
        prompts.Message("Deal " + std::to_string(n) + " does not exist in the file",
                        MessageKind::Plain);
        return out;
    }
    handFile.DealNumber = n - 1;
    return out;
}

std::vector<std::string> HandFileNames(const ProgramFolder& folder) {
    std::vector<std::string> names;
    folder.ListFiles(".zkf", names, nullptr); // none to choose from, when it cannot be listed
    return names;
}

// The name is checked before the player is asked anything. When the removal fails and the file was
// the open one, the hand file has already moved to the New Hands file and stays there.
bool DeleteHandFile(TZKF& handFile, const ProgramFolder& folder, const std::string& name,
                    Prompts& prompts) {
    if (name.empty() || !IsPlainFileName(name)) return false;
    if (UpperAscii(name) == UpperAscii(NewHandsFileName)) {
        prompts.Message("You can't delete the New Hands file", MessageKind::Plain);
        return false;
    }
    if (!prompts.AskYesNo("Delete the " + name + " File")) return false;
    // The open file is left before it goes: leaving it saves it, which
    // would write it again once it was gone.
    if (UpperAscii(name) == UpperAscii(handFile.FileName)) handFile.OpenNewHands();
    std::string error;
    if (!folder.Remove(name, &error)) {
        prompts.Message(error, MessageKind::Error);
        return false;
    }
    handFile.OpenNewHands();
    return true;
}

bool TakeRandomSeed(TZKF& handFile, std::string_view entry, Prompts& prompts) {
    const std::string text = Trimmed(entry);
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, value);
    // A number too large for long long is refused with the same message as zero or stray letters.
    if (text.empty() || r.ec != std::errc{} || r.ptr != end || value == 0) {
        prompts.Message(SeedZeroMessage, MessageKind::Plain);
        return false;
    }
    // The seed keeps the low 32 bits: -1 becomes 4294967295, and 4294967296 becomes 0, which is
    // replaced by 1 below.
    const auto seed = static_cast<std::uint32_t>(static_cast<unsigned long long>(value));
    // The text is made from the parsed value, not from the entry, so "+007" is kept as "7".
    handFile.HandSeed = std::to_string(value).substr(0, 16);
    // A seed whose low 32 bits are 0 still deals a board of its own.
    handFile.TypedSeed = seed != 0 ? seed : 1u;
    return true;
}

std::vector<std::string> TournamentFiles(const ProgramFolder& folder, std::string* error) {
    std::vector<std::string> out, names;
    folder.ListFiles(".zkf", names, error);
    for (const auto& name : names)
        if (name.size() >= 2 && UpperAscii(name.substr(0, 2)) == "TF") out.push_back(name);
    return out;
}

bool OpenTournament(TZKF& handFile, const ProgramFolder& folder, const std::string& chosen,
                    const std::string& player, Prompts& prompts) {
    std::string error;
    const auto files = TournamentFiles(folder, &error);
    // This comes before the test for an empty list, because a failed listing is empty too and
    // would be reported as a folder without tournament files.
    if (!error.empty()) {
        prompts.Message("The tournament files could not be listed: " + error + ".",
                        MessageKind::Error);
        return false;
    }
    if (files.empty()) {
        prompts.Message(NoTournamentMessage, MessageKind::Plain);
        return false;
    }
    // A chosen name that is not in the list, or is empty, falls back to the first file.
    std::string name = files.front();
    if (std::find(files.begin(), files.end(), chosen) != files.end()) name = chosen;
    if (!handFile.OpenZKF(name)) return false;
    handFile.GetFirstHand(player);
    return true;
}

// Both arguments may be the same object, as when a deal is saved into the open hand file: the
// block is a separate copy, taken before the target changes. A false from Save comes after the
// lines were inserted, so the target in memory holds them already.
bool CopyDealTo(TZKF& handFile, TZKF& target, int board) {
    std::vector<std::string> block = handFile.DealBlock(handFile.DealNumber);
    if (block.empty()) return false;
    // The first line of the block carries the deal's number and is rewritten for its new place,
    // for example "DEAL: 13"; the other lines go over unchanged.
    block[0] = "DEAL: " + std::to_string(board);
    target.LineIndex = target.Count();
    for (auto& line : block)
        target.MyInsert(std::move(line));
    return target.Save();
}

// The hand file and the folder are held by reference and must outlive this object.
SaveHand::SaveHand(TZKF& handFile, const ProgramFolder& folder, Prompts& prompts)
    : handFile_(handFile), folder_(folder), file_(std::make_unique<TZKF>(folder, prompts)) {
    // A file the deal is first saved into is started under the scoring in force.
    file_->ScoringInForce = handFile_.ScoringInForce;
    file_->BoardResults = handFile_.BoardResults;
}

void SaveHand::FormActivate() {
    if (file_->OpenZKF(SavedHandsFileName)) chosen_ = SavedHandsFileName;
}

std::vector<std::string> SaveHand::FileNames() const {
    return StorableHandFileNames(folder_);
}

const std::string& SaveHand::FileName() const {
    return file_->FileName;
}

// A blank box stands for the file chosen before. The result can still be empty, so callers test it
// before use.
std::string SaveHand::NamedFile(std::string_view boxText) const {
    const std::string name = Trimmed(boxText);
    return name.empty() ? chosen_ : PlainHandFileBase(name);
}

// A blank box opens nothing and only answers whether a file was chosen earlier. The chosen name
// changes only after the open succeeds, so a failed one keeps the previous choice.
bool SaveHand::ComboBoxExit(std::string_view boxText) {
    if (Trimmed(boxText).empty()) return !chosen_.empty();
    const std::string name = NamedFile(boxText);
    if (name.empty() || !file_->OpenZKF(name)) return false;
    chosen_ = name;
    return true;
}

// The dialog's own file answers from memory. Another file is read as plain bytes instead of
// through OpenZKF, which would create a missing one while the name is still being typed. A last
// deal of 7 gives 8; a file that cannot be read gives 1.
int SaveHand::BoardNumberFor(std::string_view boxText) {
    const std::string name = NamedFile(boxText);
    if (name.empty()) return 1;
    const std::string file = name + ".zkf";
    if (UpperAscii(file) == UpperAscii(file_->FileName)) return file_->TheLastHand() + 1;
    std::string bytes;
    if (!folder_.Exists(file) || !folder_.Read(file, bytes, nullptr)) return 1;
    return LastDealOfText(bytes) + 1;
}

bool SaveHand::SaveHandButtonClick(std::string_view boxText) {
    const std::string name = NamedFile(boxText);
    if (name.empty() || !file_->OpenZKF(name)) return false;
    chosen_ = name;
    // Two objects now stand for one file. Adding the deal through the dialog's object would leave
    // the open hand file without it, and the next save from there would write the file without the
    // new deal.
    if (UpperAscii(file_->FileName) == UpperAscii(handFile_.FileName)) {
        // The open hand file takes the copy in place, after its last deal,
        // and the dialog's own object reads the file again.
        const bool copied = CopyDealTo(handFile_, handFile_, handFile_.TheLastHand() + 1);
        file_->OpenZKF(chosen_);
        return copied;
    }
    return CopyDealTo(handFile_, *file_, file_->TheLastHand() + 1);
}

} // namespace tw::deal
