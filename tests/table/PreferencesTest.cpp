// The preferences at the table: the choices as the window shows them, what
// OK stores, and how the deal in progress follows them.
#include "table/Preferences.h"
#include "TableFixture.h"

#include <filesystem>
#include <functional>

namespace tw::test {
namespace {

TEST(Preferences, TheWindowShowsTheOptionsAndOKStoresTheChoices) {
    deal::OptionsRec options;
    options.ThinkingTime = 0;
    options.HandsYouPlay = deal::SeatBit(North) | deal::SeatBit(South);
    options.HandsYouSee = deal::SeatBit(East);
    options.ShowAlertsFor =
        deal::SeatBit(East) | deal::SeatBit(South); // odd sets read North's and East's bits
    table::PreferenceChoices c = table::LoadPreferences(options, false);
    EXPECT_EQ(c.ThinkingTime, 5); // 0 shows 5
    EXPECT_EQ(c.Play, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(c.See, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_FALSE(c.AlertsNorthSouth);
    EXPECT_TRUE(c.AlertsEastWest);
    EXPECT_TRUE(c.SeatGroupsEnabled);
    EXPECT_FALSE(table::LoadPreferences(options, true).SeatGroupsEnabled);

    c.AlertsNorthSouth = true;
    c.AlertsEastWest = false;
    c.ScoringMethod = 2;
    c.SuitOrder = 1;
    c.CardBack = 3;
    c.CardFaceStyle = 1;
    c.CardBackColour = 0x123456;
    table::StorePreferences(c, options);
    EXPECT_EQ(options.ShowAlertsFor, deal::SeatBit(North) | deal::SeatBit(South));
    EXPECT_EQ(options.ThinkingTime, 5);
    EXPECT_EQ(options.ScoringMethod, 2);
    EXPECT_EQ(options.SuitOrder, 1);
    EXPECT_EQ(options.CardBack, 3);
    EXPECT_EQ(options.CardFaceStyle, 1);
    EXPECT_EQ(options.CardBackColour, 0x123456u);
    EXPECT_EQ(options.HandsYouPlay, deal::SeatBit(North) | deal::SeatBit(South));
}

struct PreferencesAtTheTable : TableFixture {
    void SetUp() override { ASSERT_TRUE(table->StartUp()); }
    // The user plays every seat and sees South's hand only: a board bid to
    // 4 spades (by East or West with `eastWestDeclares`), its play started.
    void PlayEverySeatSeeingSouth(bool eastWestDeclares) {
        view.State = &state;
        choices = table->LoadPreferences();
        choices.Play = {true, true, true, true};
        choices.See = {false, false, true, false};
        table->SetupOptions1Click(choices);
        table->NextBoard();
        while (eastWestDeclares && (table->SeatToCall() == North || table->SeatToCall() == South))
            ASSERT_TRUE(table->ProcessBid("P"));
        ASSERT_TRUE(table->ProcessBid("S4"));
        for (int pass = 0; pass < 3; ++pass)
            ASSERT_TRUE(table->ProcessBid("P"));
        table->StartPlay();
        ASSERT_EQ(state.GamePhase, PhasePlay);
    }
    table::PreferenceChoices choices;
};

TEST_F(PreferencesAtTheTable, UntickingSouthDuringTheAuctionLetsTheComputerCallForSouthAtOnce) {
    engines->OpenRoomCalls = {Bid(1, Hearts), CallPass, Bid(1, Spades),
                              CallPass,       CallPass, CallPass};
    table->NextBoard();
    ASSERT_EQ(state.CallCount, 2);
    table::PreferenceChoices c = table->LoadPreferences();
    c.Play[South] = false;
    view.Clear();
    table->SetupOptions1Click(c);
    EXPECT_EQ(state.Options.HandsYouPlay, 0u);
    EXPECT_FALSE(state.Hands[South].HumanControlled);
    // South's 1S from the script, and the passes that end the auction.
    ASSERT_GE(state.CallCount, 3);
    EXPECT_EQ(TextToInt(state.Auction.at(2)), Bid(1, Spades));
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(view.Lines().front(), "caption Trickworth 3 -    Tester    NEW HANDS.ZKF");
    // The options file holds the choice.
    const auto stored = deal::ReadOptionsRecord(ReadBytes(folder, deal::OptionsFileName));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->HandsYouPlay, 0u);
}

// The caption after OK is the table's own, hand file and all, whatever file
// is in play.
TEST_F(PreferencesAtTheTable, TheCaptionKeepsNamingTheHandFile) {
    table->NextBoard();
    handFile->Save();
    std::filesystem::copy_file(temp.Path() / deal::NewHandsFileName, temp.Path() / "Club.zkf");
    ASSERT_TRUE(handFile->OpenZKF("Club"));
    table->ShowTeams();
    const std::string teams = view.LinesStartingWith("teams ").back();
    const std::string caption = teams.substr(teams.rfind(" | ") + 3);
    EXPECT_EQ(caption, "Trickworth 3 -    Tester    CLUB.ZKF");
    view.Clear();
    table->SetupOptions1Click(table->LoadPreferences());
    EXPECT_EQ(view.LinesStartingWith("caption "), std::vector<std::string>{"caption " + caption});
}

TEST_F(PreferencesAtTheTable, ANewScoringMethodStartsTheRunningTotalAgain) {
    // The score pad's total of IMPs is no total of matchpoints: a change of
    // method starts it again; OK with the same method keeps it.
    state.Options.ScoringMethod = 0;
    state.RunningTotal = -18;
    table::PreferenceChoices c = table->LoadPreferences();
    table->SetupOptions1Click(c);
    EXPECT_EQ(state.RunningTotal, -18);
    c.ScoringMethod = 1;
    table->SetupOptions1Click(c);
    EXPECT_EQ(state.RunningTotal, 0);
}

TEST_F(PreferencesAtTheTable, DarkCardFacesSurviveARestart) {
    // Before the first deal, with no match stored, the seats may be changed.
    ASSERT_EQ(handFile->DealNumber, 0);
    table::PreferenceChoices c = table->LoadPreferences();
    EXPECT_TRUE(c.SeatGroupsEnabled);
    c.CardFaceStyle = 1;
    table->SetupOptions1Click(c);
    table->ShutDown();
    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.CardFaceStyle, 1);
}

TEST_F(PreferencesAtTheTable, InAMatchTheSeatsCannotBeChanged) {
    engines->OpenRoomCalls = {CallPass, CallPass};
    table->NextBoard();
    state.Options.MatchFirstBoard = 1;
    state.Options.MatchLastBoard = 4;
    table::PreferenceChoices c = table->LoadPreferences();
    EXPECT_FALSE(c.SeatGroupsEnabled);
    c.Play = {true, true, true, true};
    c.ScoringMethod = 1;
    table->SetupOptions1Click(c);
    EXPECT_EQ(state.Options.HandsYouPlay, deal::SeatBit(South));
    EXPECT_EQ(state.Options.ScoringMethod, 1);
}

TEST_F(PreferencesAtTheTable, UntickingSouthDuringThePlayLetsTheComputerPlayForSouth) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("S4"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    table->StartPlay();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    const int played = state.CardsPlayed;
    table::PreferenceChoices c = table->LoadPreferences();
    c.Play = {false, false, false, false};
    table->SetupOptions1Click(c);
    EXPECT_GT(state.CardsPlayed, played);
}

// The offer to reveal the hand of the seat to act follows the seats the
// user plays from OK on: with a trick left on the table, the seat that won
// it, played by the user unseen until then and now the computer's, is not
// offered, and its hand cannot be turned face up.
TEST_F(PreferencesAtTheTable, ASeatNoLongerPlayedIsNotOfferedToBeRevealed) {
    ASSERT_NO_FATAL_FAILURE(PlayEverySeatSeeingSouth(false));
    // Tricks until one is won by a seat the user plays unseen.
    for (int guard = 0; guard < 60 && state.GamePhase == PhasePlay; ++guard) {
        if (state.TrickComplete && view.Screen().RevealCaption.starts_with("Sh&ow")) break;
        if (state.TrickComplete)
            table->ClearPlay();
        else
            ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    }
    ASSERT_TRUE(state.TrickComplete);
    const Seat winner = state.CurrentSeat;
    ASSERT_EQ(view.Screen().RevealCaption, "Sh&ow " + std::string(SeatNames[winner]) + "'s Hand");
    ASSERT_NE(winner, South);

    choices.Play = {false, false, true, false};
    table->SetupOptions1Click(choices);
    EXPECT_EQ(view.Screen().RevealCaption, "");
    table->HomeButClick();
    EXPECT_FALSE(view.Screen().HandFaceUp[winner]);
}

// OK before the opening lead shows no hand but those the preferences show:
// dummy is faced once the lead is made, not before.
TEST_F(PreferencesAtTheTable, BeforeTheOpeningLeadDummyStaysFaceDown) {
    // East or West declares, so that dummy is a hand the user does not see.
    ASSERT_NO_FATAL_FAILURE(PlayEverySeatSeeingSouth(true));
    ASSERT_EQ(state.CardsPlayed, 0);
    ASSERT_TRUE(state.DummySeat == East || state.DummySeat == West);

    table->SetupOptions1Click(choices);
    for (Seat seat : {North, East, West})
        EXPECT_FALSE(view.Screen().HandFaceUp[seat]) << SeatNames[seat];
    ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    EXPECT_TRUE(view.Screen().HandFaceUp[state.DummySeat]);
}

// After the hand the table shows the four hands face up as dealt, laid out
// as for spades, and the board as it was dealt. OK keeps it so, whatever is
// chosen, and draws it again in the new preferences; a hand the user does
// not see is seen again only at the next deal.
TEST_F(PreferencesAtTheTable, OKAfterTheHandKeepsTheTableAsTheHandLeftIt) {
    // The second room plays hearts: the hands stay laid out for spades.
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    table->NextBoard();
    EXPECT_EQ(view.LinesStartingWith("played before: "),
              std::vector<std::string>{"played before: "});
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    ASSERT_TRUE(table->ClosedRoomPlayed());

    const struct {
        const char* what;
        std::function<void(table::PreferenceChoices&)> choose;
    } cases[] = {
        {"nothing changed", [](table::PreferenceChoices&) {}},
        {"trump-rank order", [](table::PreferenceChoices& c) { c.SuitOrder = 1; }},
        {"another back", [](table::PreferenceChoices& c) { c.CardBack = 3; }},
        {"no hand seen", [](table::PreferenceChoices& c) { c.See = {}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table::PreferenceChoices choices = table->LoadPreferences();
        c.choose(choices);
        view.Clear();
        table->SetupOptions1Click(choices);
        EXPECT_TRUE(view.LinesStartingWith("played before: ").empty());
        EXPECT_EQ(view.LinesStartingWith("redraw "), std::vector<std::string>{"redraw all up"});
        EXPECT_EQ(state.LastStrain, Spades);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_TRUE(state.Hands[seat].FaceUp) << seat;
        EXPECT_EQ(state.GamePhase, PhaseHandOver);
    }
    // The next deal shows the hands the preferences now give.
    table->NextBoard();
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(state.Hands[seat].FaceUp) << seat;
}

} // namespace
} // namespace tw::test
