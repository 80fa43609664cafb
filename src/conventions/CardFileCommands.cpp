/*
 * Carries out the card window's file commands on the program folder and reloads the values of the
 * sides that play a card. The refusal functions change nothing and return a message, empty when
 * the command may go ahead, so they belong before the save or the delete. ImportCard does its own
 * checks and shows its own messages through Prompts. TeamButClick and RebuildSidesPlaying read
 * into a scratch card, so the results reach the GameState while the card being edited keeps its
 * contents.
 */
#include "conventions/CardFileCommands.h"

#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"

#include <algorithm>

namespace tw::conventions {

namespace {

// The length must exceed three, so a bare ".CC" with no name in front is turned down, and the
// substr start cannot wrap below zero.
bool HasCardExtension(std::string_view fileName) {
    return fileName.size() > 3 && UpperAscii(fileName.substr(fileName.size() - 3)) == ".CC";
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return UpperAscii(a) == UpperAscii(b);
}

} // namespace

std::string SideNames(Side side) {
    return side == NorthSouth ? "N-S" : "E-W";
}

bool CardTabs(const deal::ProgramFolder& folder, std::vector<std::string>& tabs,
              std::string* error) {
    // The listing goes into a local vector first, so `tabs` keeps its old contents when it fails.
    std::vector<std::string> files;
    if (!folder.ListFiles(".cc", files, error)) return false;
    tabs.clear();
    for (const std::string& file : files)
        tabs.push_back(CardBaseName(file));
    return true;
}

std::optional<std::size_t> TabOf(const std::vector<std::string>& tabs, std::string_view fileName) {
    // Tabs hold base names, so the file name is reduced to one before comparing.
    const std::string base = CardBaseName(fileName);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (SameNameIgnoringCase(tabs[i], base)) return i;
    return std::nullopt;
}

// The tabs must already be in order for the new one to land correctly. "B" put into "A", "C" gets
// position 1; a name equal to an existing tab goes in front of it.
std::size_t InsertTab(std::vector<std::string>& tabs, const std::string& name) {
    auto at = std::find_if(tabs.begin(), tabs.end(),
                           [&](const std::string& tab) { return !(tab < name); });
    // The position is taken before the insert, which invalidates the iterator.
    const auto position = at - tabs.begin();
    tabs.insert(at, name);
    return static_cast<std::size_t>(position);
}

std::string SaveAsRefusal(const deal::ProgramFolder& folder, std::string_view fileName) {
    // The checks run in this order and the first that fails gives the message, so an existing file
    // is reported before a wrong extension.
    if (folder.Exists(fileName))
        return "This file already exists. Use \"File|Save\" to save with the same file name.";
    if (!HasCardExtension(fileName)) return "You may not change the file extension";
    if (!CardNameAllowed(CardBaseName(fileName)))
        return "A card's name must be a plain file name of at most " +
               std::to_string(deal::OptionsRec::CardNameCapacity) + " characters";
    return "";
}

std::string DeleteCardRefusal(std::string_view fileName, const deal::OptionsRec& options,
                              std::size_t cardCount) {
    // The options keep card names without an extension, so ".CC" is added to match the file name:
    // "mine.cc" is refused while a side plays "Mine".
    for (Side side : {NorthSouth, EastWest})
        if (SameNameIgnoringCase(fileName, options.CardNames[side] + ".CC"))
            return "You must first select a different CC to play " + SideNames(side) +
                   " before you may delete this CC";
    if (cardCount <= 1) return "This is the only CC left: it may not be deleted";
    return "";
}

// `deleted` is an index into the list as it was before the deletion. From "A", "B", "C", deleting
// 0 gives "B" and deleting 2 gives "A"; with fewer than two tabs nothing remains and the result is
// empty.
std::string TabAfterDelete(const std::vector<std::string>& tabsBefore, std::size_t deleted) {
    if (tabsBefore.size() < 2) return "";
    return tabsBefore[deleted == 0 ? 1 : 0];
}

std::optional<std::string> ImportCard(const deal::ProgramFolder& folder,
                                      const std::filesystem::path& picked, Prompts& prompts) {
    const std::string fileName = picked.filename().string();
    if (!HasCardExtension(fileName)) {
        prompts.Message("You must select a .CC file");
        return std::nullopt;
    }
    std::error_code ec;
    // A card already in the program folder is opened as it is, without a copy or a name check.
    // With the error code passed, a failed comparison counts as a different folder instead of
    // throwing.
    if (std::filesystem::equivalent(picked.parent_path(), folder.Root(), ec)) return fileName;
    if (!CardNameAllowed(CardBaseName(fileName))) {
        prompts.Message("A card's name must be a plain file name of at most " +
                            std::to_string(deal::OptionsRec::CardNameCapacity) + " characters",
                        MessageKind::Information);
        return std::nullopt;
    }
    std::string bytes, error;
    // The source is read completely before the question about replacing, so an unreadable file
    // ends here with the existing card untouched.
    if (!deal::ReadFile(deal::SystemFiles(), picked, bytes, &error)) {
        prompts.Message("The " + fileName + " could not be read: " + error, MessageKind::Error);
        return std::nullopt;
    }
    if (folder.Exists(fileName) &&
        !prompts.AskYesNo("A card named " + CardBaseName(fileName) +
                          " is already in the program folder. Replace it with the one opened?"))
        return std::nullopt;
    // Writing comes last, after each check and the user's consent.
    if (!folder.Write(fileName, bytes, &error)) {
        prompts.Message("The " + fileName + " could not be copied: " + error, MessageKind::Error);
        return std::nullopt;
    }
    return fileName;
}

bool TeamButClick(const deal::ProgramFolder& folder, deal::OptionsRec& options, GameState& state,
                  Side side, const std::string& baseName, Prompts& prompts) {
    // The check precedes the assignment, so a refused name leaves the side's options and values as
    // they were.
    if (!CardNameAllowed(baseName)) return false;
    options.CardNames[side] = baseName;
    TTheCC scratch(prompts);
    // ReadCCStuff is given the options and the side but no card name, so the new name has to be
    // stored first.
    ReadCCStuff(scratch, folder, options, state, side);
    return true;
}

void RebuildSidesPlaying(const deal::ProgramFolder& folder, const deal::OptionsRec& options,
                         GameState& state, const std::string& baseName, Prompts& prompts) {
    TTheCC scratch(prompts);
    // This calls the overload that takes a card to read into, not this function again.
    RebuildSidesPlaying(scratch, folder, options, state, baseName);
}

bool HelponCardloom(const deal::ProgramFolder& folder, Prompts& prompts) {
    if (folder.Exists("CARDLOOM.HLP")) return true;
    prompts.Message("The Cardloom .HLP system is not finished.", MessageKind::Information);
    return false;
}

} // namespace tw::conventions
