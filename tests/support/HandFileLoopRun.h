#pragma once
// One run of the program on a folder of the failure loop, as far as the hand
// file sees it (HandFileLoop.h), and the files the loop's folders are filled
// with.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "support/HandFileLoop.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

// The player whose tables the folders' boards hold.
inline constexpr const char* LoopPlayer = "Runner";

// Prompts that answer Yes and keep every message.
class LoopPrompts : public Prompts {
public:
    void Message(const std::string& text, MessageKind) override { Log.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        Log.push_back("? " + text);
        return true;
    }
    bool AskOkCancel(const std::string& text) override { return AskYesNo(text); }
    std::vector<std::string> Log;
};

// The four hands of the current deal, as one text.
std::string CardsOf(const deal::TZKF& file);

// Every name of the folder, hidden ones too, with its bytes.
std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder);

class LoopRun {
public:
    // `tag` names the run in the West seat of its tables ("Run 7").
    LoopRun(const std::filesystem::path& root, deal::FileSystem& files, std::string tag);

    // The start: "New Hands.zkf" opened, and the first board the player
    // has not played found. A file said to go on from a board deals it.
    void Start();
    // The next board dealt and, when the player has not played it, its
    // table and the second room's recorded, and the file saved; or, not
    // `play`ed, only dealt.
    bool PlayBoard(bool play = true);
    // Another hand file of the folder opened (the one open saved first), a
    // table of this run recorded on its first board, and the file saved.
    void SaveInto(const std::string& name);
    void End();

    std::string Tag(int board) const { return tag_ + " " + std::to_string(board); }
    void Fault(std::string check, std::string text) {
        Faults.push_back({std::move(check), std::move(text)});
    }

    deal::ProgramFolder Folder;
    LoopPrompts Prompts;
    GameState State;
    deal::TZKF File;
    deal::DealGenerator Dealer;
    struct Board {
        int Number = 0;
        std::string Cards;
        bool Table = false; // the run recorded its table
        bool Saved = false; // a save since took it in
        std::string Tag;    // its table's West
    };
    std::vector<Board> Boards;
    std::vector<LoopFinding> Faults;
    std::vector<int> Saves; // how each save of a board wrote the file

private:
    void MarkSaved();
    // The player's table, its West naming the board and the run.
    void AddRunTable();
    std::string tag_;
};

// The text of a hand file of boards first..last with the player's tables
// and the second room's; set aside from `setAsideFrom` when it is given.
// `salt` draws other cards for the same numbers (0: those of the tests'
// fixtures, which depend on the number alone).
std::string LoopBoardsText(int first, int last, const std::string& setAsideFrom = {},
                           unsigned salt = 0);
// Writes a file of the folder being filled, which says it was written
// after every file written before it since StartLoopFolder.
void StartLoopFolder();
void WriteLoopFile(const std::filesystem::path& folder, const std::string& name,
                   const std::string& text, bool readOnly = false);

} // namespace tw::test
