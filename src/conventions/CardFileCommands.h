#pragma once
// The card window's file commands and team choice: the tabs of the folder's
// cards, Save As with its refusals, Delete with its refusals, a card opened
// from another folder, and the choice of the card each side plays, which
// rebuilds that side's values without touching the card being edited.
#include "conventions/ConventionCard.h"
#include "deal/Codes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class GameState;
}
namespace tw::deal {
struct OptionsRec;
class ProgramFolder;
} // namespace tw::deal

namespace tw::conventions {

// "N-S" and "E-W", the sides as the card window's messages name them.
std::string SideNames(Side side);

// The tabs: the base names of the folder's card files, sorted. False, with
// the reason in *error, when the folder cannot be listed.
bool CardTabs(const deal::ProgramFolder& folder, std::vector<std::string>& tabs,
              std::string* error = nullptr);
// The tab of a card's file name (compared without regard to case), or nothing.
std::optional<std::size_t> TabOf(const std::vector<std::string>& tabs, std::string_view fileName);
// A new card's tab goes before the first tab that is not below it (letter
// case counts), at the end when there is none. Returns its position.
std::size_t InsertTab(std::vector<std::string>& tabs, const std::string& name);

// Why a name chosen in "Save CC As..." is refused ("" when it is taken):
// a card of that name exists, the extension is not ".CC", or the name does
// not fit a side's card name.
std::string SaveAsRefusal(const deal::ProgramFolder& folder, std::string_view fileName);

// Why the shown card may not be deleted ("" when it may): a side plays it
// (North-South asked first), or it is the only card left.
std::string DeleteCardRefusal(std::string_view fileName, const deal::OptionsRec& options,
                              std::size_t cardCount);
// The tab shown after the card at `deleted` has gone from `tabsBefore`: the
// first remaining tab, the second one when the first was deleted.
std::string TabAfterDelete(const std::vector<std::string>& tabsBefore, std::size_t deleted);

// A card picked in another folder is copied into the program folder under
// its own name (asking before replacing a card of that name) and the copy
// opened. Returns the file name to open, or nothing when refused or declined.
std::optional<std::string> ImportCard(const deal::ProgramFolder& folder,
                                      const std::filesystem::path& picked, Prompts& prompts);

// A side's card chosen in the "N-S CC" or "E-W CC" list: the side's card name
// becomes `baseName` (at most 30 characters) and the side's values are
// rebuilt from the file. The card being edited is not touched. False when the
// name is refused.
bool TeamButClick(const deal::ProgramFolder& folder, deal::OptionsRec& options, GameState& state,
                  Side side, const std::string& baseName, Prompts& prompts);

// After a card is saved: rebuilds the values of the sides that play it, from
// the file, leaving the card being edited as it is.
void RebuildSidesPlaying(const deal::ProgramFolder& folder, const deal::OptionsRec& options,
                         GameState& state, const std::string& baseName, Prompts& prompts);

// "&Help": the card window's help file when it is in the folder; otherwise
// the notice that it is not finished. True when the file is there.
bool HelponCardloom(const deal::ProgramFolder& folder, Prompts& prompts);

} // namespace tw::conventions
