#pragma once
// A random player at the table: a seeded driver of the table controller that
// plays boards with the user at South as a new user might, choosing at
// random among the commands the window offers at each moment (calls, cards,
// hints, take-backs, claims, Clear Table and clicks on the table, rebids,
// replays, the next, prior and new boards, explanations, the program modes,
// the menus and the keys), answering every prompt at random, and changing
// between boards what a player changes (the scoring, the seats played and
// seen, the thinking time, a practice pattern, a custom deal, where deals
// come from, a match, quitting and starting again).
//
// It quits now and then in the middle of a board too, and with the last
// card of a board down (the last trick still on the table) it often leaves
// the board by one of the ways of leaving it: Next Hand, Prior Hand, Rebid
// Hand, a program mode, or quitting. In the middle of a board it looks at a
// dialog of the Dealer Options panel (the Custom Dealer most often) and
// leaves it without a choice; in the auction it now and then saves the deal
// twice and replays one of the two copies. A short match it often plays
// through to the hand-over, where it presses the match player dialog's
// Score Book and Match Results before and after choosing the next player.
//
// After every command: no exception, the table as TableFault wants it, and
// what the player sees as SightFault wants it (of the board in play, no hand
// but those the player may see and no contract but this table's, at the
// table and in the score book opened then, a copy of the board as the board
// itself; in a match, no table of a board the player has yet to play, in
// the book and the match pad); nothing of the last player's as the machine
// is handed over to a match's next player, nor of the match in the match
// player dialog's book and pad until the next player is chosen; in the
// Custom Dealer opened in the middle of a board, none of its cards; and on
// every page of the score book a command opens (F7 during the auction and
// the play too), no card of the board in play that the table does not
// show.
// After every board: every hand file of the folder reads whole; the board
// played to its end is in its file, with its auction and play as made, its
// auction ended, every card held by its seat and the law's score, and the
// second room's table when the board had only the user's; the IMPs and
// matchpoints beside every table of the board are those its tables' scores
// give by the IMP scale; with rubber scoring the sheet took the hand as the
// laws of rubber bridge post it, and a new board dealt under rubber scoring
// is vulnerable for a side exactly when it has a game. At the end, and at
// every new start, every board recorded in the run is still in its file; a
// board left at its last card by quitting is recorded, one left before its
// last card is not.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

struct RandomPlayerSettings {
    std::uint32_t Seed = 1;
    // Boards dealt before the run stops.
    int Boards = 40;
    // Each command sent, for following a run that found a fault.
    std::function<void(const std::string&)> Trace;
};

struct RandomPlayerReport {
    int Boards = 0;    // boards dealt
    int Finished = 0;  // boards bid and played to their end (or passed out and scored)
    int Recorded = 0;  // of those, the tables recorded and found in their files
    int Rubber = 0;    // hands posted to the rubber sheet and checked
    int Commands = 0;  // commands sent
    int Prompts = 0;   // prompts answered
    int Restarts = 0;  // the program quit and started again
    int HandOvers = 0; // the machine handed over to a match's next player
    int Copies = 0;    // boards replayed from a copy of them saved twice
    // The ways a board played to its last card was left (by the name of the
    // command: "next hand", "prior hand", "rebid hand", "program mode 0" to
    // "program mode 6", "quit"), each with how often it was taken.
    std::map<std::string, int> LeftAtLastCard;
    std::vector<std::string> Faults; // what went wrong; the run stops at the first
};

RandomPlayerReport PlayAtRandom(const RandomPlayerSettings& settings);

} // namespace tw::test
