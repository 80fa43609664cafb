#pragma once
// The state of the deal being played, shared by the table, the engines, the
// windows and scoring: the deal as the engines read it (deal/DealState.h)
// and what the table keeps around it: the two rooms' auctions, the auction
// list's window, the room and play-out flags, scores and statistics, the
// program folder and the preferences.
//
// One object is owned by the program and passed by reference. A copy is a
// real copy: hints, tested calls and explanations work on one and leave the
// original as it was. The window links (auction list) are not copied.
#include "deal/DealState.h"
#include "deal/Options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class AuctionList;

// A link to a window object the state does not own. A copy of the state
// starts unlinked, so that work on a copy never reaches the window.
template <class T> class WindowLink {
public:
    WindowLink() = default;
    WindowLink(T* target) : target_(target) {}
    WindowLink(const WindowLink&) {}
    WindowLink& operator=(const WindowLink&) { return *this; }
    WindowLink& operator=(T* target) {
        target_ = target;
        return *this;
    }
    T* operator->() const { return target_; }
    T* get() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }

private:
    T* target_ = nullptr;
};

class GameState : public DealState {
public:
    // --- The rooms' auctions and the auction list ---
    std::vector<std::string> OpenRoomAuction, OpenRoomNotes;
    std::vector<std::string> ClosedRoomAuction, ClosedRoomNotes;
    WindowLink<AuctionList> AuctionListBox; // may be unlinked

    // --- Room and play-out flags ---
    bool OpenRoom = true;         // false while the computer plays the closed room
    std::uint8_t PlayOutMode = 0; // 0 normal, 2 all remaining cards unseen
    bool ClaimActive = false;
    bool ShowAllHands = false;
    bool StartFailed = false;
    bool DarkRedSuits = false;
    bool TrickComplete = false; // the trick waits to be cleared from the table

    // --- Scores ---
    std::int32_t HandScore = 0; // North-South score of the finished hand
    double RunningTotal = 0.0;
    std::uint8_t StatSide = 0;     // 0 North-South declare, 1 East-West
    std::uint8_t HandCategory = 0; // 0..8

    // --- Files and statistics ---
    std::string AppFolder;
    deal::OptionsRec Options;
    std::array<std::array<std::int32_t, 2>, 10> StatCounts{}; // [category][side]
    std::array<std::array<double, 2>, 10> StatImps{};
    // The player's statistics file is there but could not be read: this
    // run's counts are never saved over it.
    bool StatisticsUnread = false;
    // The player's statistics file is damaged (too short to hold the
    // statistics): it is set aside under a new name before this run's
    // counts are first saved.
    bool StatisticsDamaged = false;

    // --- Matches ---
    // The player who has just played the match's last board, while the
    // machine is handed over to the next player (the message and the match
    // player dialog); empty at any other time.
    std::string MatchFinishedBy;
};

} // namespace tw
