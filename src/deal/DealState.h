#pragma once
// The deal being bid and played, as the bidding and play engines read it:
// the auction, the contract, the acting seat and its context, the trick
// state, the game phase, the engines' time budget, the two sides' convention
// values and their queries, the bidding engine's shared scratch, the alert
// texts and the four hands.
//
// It is the part of the game state (deal/GameState.h) that the engines work
// on; what only the table and the windows keep (the room auctions, the
// auction list's window, the play-out flags, scores, statistics and the
// options) is GameState's own, so that a change there rebuilds neither
// engine. A copy is a real copy: hints, tested calls and explanations work
// on one and leave the original as it was.
#include "deal/Codes.h"
#include "deal/ConventionQueries.h"
#include "deal/GamePhases.h"
#include "deal/Hands.h"
#include "deal/ShownRanges.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Prompts;

// One played card and the seat that played it.
struct PlayRecord {
    CardCode Card = 0;
    ::tw::Seat Seat = North;
    friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
};

// One line of the alert file: its number and its text.
struct AlertText {
    AlertNumber Number = 0;
    std::string Text;
    friend bool operator==(const AlertText&, const AlertText&) = default;
};

class DealState {
public:
    // --- Auction ---
    std::vector<std::string> Auction;      // decimal CallCode of each call from the dealer on
    std::vector<std::string> AuctionNotes; // "." or "(n) " + alert text, parallel to Auction
    std::int32_t CallCount = 0;            // the seat to call is (dealer + CallCount) & 3
    std::int32_t AlertCounter = 0;         // running number of the alerted calls
    std::string CallText;                  // call being entered: "C1".."N7", "P" or "X"
    CallCode CallToMake = 0;

    // --- Contract ---
    CallCode LastContract = CallPass; // 2 while no bid has been made; 2 = passed out
    std::uint8_t LastLevel = 0;
    Strain LastStrain = NoTrump; // during play the trump suit, 4 for notrump
    ::tw::DoubledState DoubledState = Undoubled;
    ::tw::Seat DeclarerSeat = North;
    ::tw::Seat DummySeat = North;
    CallCode SavedContract = 0;
    ::tw::Seat SavedDeclarer = North;
    ::tw::DoubledState SavedDoubled = Undoubled;

    // --- Seat context: follows CurrentSeat through SetCurrentSeat ---
    ::tw::Seat CurrentSeat = North;
    ::tw::Seat PartnerSeat = South;
    ::tw::Seat LhoSeat = East;
    ::tw::Seat RhoSeat = West;
    Side CurrentSide = NorthSouth;
    ::tw::Seat OpenerSeat = North;
    ::tw::Seat ResponderSeat = North;
    ::tw::Seat ExplainedSeat = North;

    // --- Trick state ---
    std::uint8_t CardsPlayed = 0;     // trick number is CardsPlayed / 4
    std::uint8_t RealCardsPlayed = 0; // cards really played at the table
    std::uint8_t TrickPosition = 1;   // 1..4, (CardsPlayed & 3) + 1
    ::tw::Seat LeaderSeat = North;
    TSuit LedSuit = Clubs;
    CardCode CurrentCard = 0;
    std::int32_t TricksCompleted = 0;
    std::int32_t DeclarerTricks = 0;
    TSuit TrickWinnerSuit = Clubs;
    // 0..51 the cards in playing order (4t leads trick t + 1); entry 52's seat
    // is the winner of the last trick.
    CheckedArray<PlayRecord, 53> Plays;

    // --- Phase ---
    std::uint8_t GamePhase = PhaseHandOver;

    // --- The engines' time budget ---
    // When the auction, a run of computer cards or a claim started, in
    // milliseconds of the monotonic clock, so the play time shown never
    // goes negative across midnight.
    std::int64_t PlayStartTime = 0;
    double ThinkSeconds = 0.0;
    std::int32_t NodeCount = 0;

    // --- Convention values ---
    SideArray<ConventionList> SideConventions;
    // The side whose list every convention query reads.
    Side ConventionSettings = NorthSouth;
    std::string LastMissingCode; // at most 4 characters
    // In developer mode a convention code the card lacks is reported, to
    // Prompter when there is one.
    bool DeveloperMode = false;
    Prompts* Prompter = nullptr;

    // --- Bidding engine's shared scratch ---
    std::uint8_t CandidateCall = 0;
    std::uint8_t CandidateLevel = 0;
    std::uint8_t CandidateStrain = 0;
    MeaningCode CallMeaning = 0;
    AlertNumber CallAlert = 0;
    std::int32_t GameNeed = 0;
    TMeaningSet OurMeanings;
    TMeaningSet TheirMeanings;
    bool RhoPassed = false;
    bool BidderVulnerable = false;
    // 0 only the opponents vulnerable, 1 equal, 2 only this side vulnerable.
    SideArray<std::uint8_t> RelativeVul;

    // --- The alert file's texts ---
    std::vector<AlertText> Alerts;

    // --- The hands ---
    SeatArray<THands> Hands;

    DealState();

    // The hands of the acting seat and of its partner and opponents.
    THands& MyHand() { return Hands[CurrentSeat]; }
    const THands& MyHand() const { return Hands[CurrentSeat]; }
    THands& PartnerHand() { return Hands[PartnerSeat]; }
    THands& LhoHand() { return Hands[LhoSeat]; }
    THands& RhoHand() { return Hands[RhoSeat]; }

    // --- Trick state ---
    // No card played and no trick taken: the trick state of a deal before
    // its opening lead.
    void ClearTricks();

    // --- Seat context ---
    // Derives partner, opponents, side and trick position from CurrentSeat.
    void SetCurrentSeat();
    // The side that is not CurrentSide.
    Side OtherSide() const { return OtherSideOf(CurrentSide); }
    // The acting seat is on the other side from declarer.
    bool IsDefender() const { return ((CurrentSeat + DeclarerSeat) & 1) != 0; }

    // --- Hands ---
    // Shape code and no-short-suit flag of MyHand.
    void SetMyDistribution() { MyHand().SetDistribution(); }
    // Puts every suit back as dealt and evaluates the four hands.
    void RestoreDealtHands();
    // The seat's calls have shown the suit naturally: four or more cards not
    // raised by an artificial call, or a one-club / one-diamond opening.
    bool SeatShowedSuit(int seat, int suit) const;
    bool OpponentsShowedSuit(int suit) const;
    bool OurSideShowedSuit(int suit) const;
    // The larger of the opponents' shown minimum lengths in the suit.
    std::int32_t OpponentsShownLength(int suit) const;
    // TSuitData.IsGoodSuit with the right-hand opponent's shown length.
    bool IsGoodSuit(const TSuitData& suit) const;
    // TSuitData.ControlLevel by the acting side's card.
    std::int32_t ControlLevel(const TSuitData& suit) {
        return suit.ControlLevel(UseSecondRoundControls());
    }

    // --- Convention queries over the list of ConventionSettings ---
    const ConventionList& Conventions() const { return SideConventions[ConventionSettings]; }
    // The code's value, cut to 6 characters, equals the first 6 characters of
    // `value`; in developer mode a missing code is reported once while it recurs.
    bool ConventionIs(std::string_view code, std::string_view value);
    // The item is ticked.
    bool ConventionOn(std::string_view code);
    // The code's value as an integer; 0 when empty or not a number.
    std::int32_t ConventionInt(std::string_view code) const;
    // low := code + "L"; high := the larger of low and code + "H".
    void ConventionRange(std::string_view code, std::int32_t& low, std::int32_t& high) const;
    // Second-round controls count as controls ("CTL2" ticked).
    bool UseSecondRoundControls();
};

} // namespace tw
