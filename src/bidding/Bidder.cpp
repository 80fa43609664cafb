// Auction control: starting an auction, the context for the seat to call,
// the evaluation and choice of calls, and the recording of every call.
#include "bidding/Bidder.h"

#include <algorithm>

#include "bidding/AuctionTable.h"
#include "deal/AuctionList.h"
#include "deal/Clock.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

Bidder::Bidder(DealState& state, AuctionTable* table) : deal(state), table_(table) {}

Bidder::Bidder(const Bidder& other, DealState& state)
    : BidContext(other), deal(state), table_(nullptr) {}

bool Bidder::OpenRoom() const {
    return !table_ || table_->OpenRoom();
}

bool Bidder::AlertNoted(Seat seat) const {
    // In the closed room every alert is noted; in the open room those of the
    // seats whose alerts the player sees.
    return !table_ || !table_->OpenRoom() || table_->ShowsAlertsOf(seat);
}

AuctionList* Bidder::ListBox() const {
    return table_ ? table_->AuctionListBox() : nullptr;
}

// ---------------------------------------------------------------------------
// Starting the auction

void Bidder::StartBidding(const Clock* clock) {
    if (clock) deal.PlayStartTime = clock->NowMs();
    if (table_) table_->SetShowAllHands(false);
    deal.GamePhase = 0;
    InitBidding();
    if (OpenRoom()) {
        deal.RestoreDealtHands();
    } else {
        for (auto& h : deal.Hands)
            h.HumanControlled = false;
    }
}

void Bidder::InitBidding() {
    for (auto& h : deal.Hands)
        h.Evaluate();
    deal.CallCount = 0;
    deal.AuctionNotes.clear();
    deal.Auction.clear();
    deal.LastContract = 2;
    AceControlsOnly = {};
    LastCallUnderstated = {};
    LastCallAlert = {};
    deal.LastStrain = 4;
    deal.LastLevel = 0;
    deal.DoubledState = 0;
    StrongBalancingDouble = false;
    // Nobody has opened or bid yet: no seat is opener, responder or declarer
    // until a call makes it so (not the seats of the last deal).
    deal.OpenerSeat = NoSeat;
    deal.ResponderSeat = NoSeat;
    deal.DeclarerSeat = NoSeat;
    for (int seat = 0; seat < 4; ++seat) {
        deal.CurrentSeat = static_cast<std::uint8_t>(seat);
        deal.SetCurrentSeat();
        THands& h = Me();
        h.Shown = TShownRanges{};
        h.LoserAdjust = 0.0;
        h.ExtraPoints = 0;
        h.SupportCounted = false;
        h.ControlCount = 0;
        h.QuickTricks = 0.0;
        h.LastMeaning = 26;
        h.LastCall = 38;
        PartnerSuit = 4;
        PartnerSecondSuit = 4;
        for (int s = 0; s < 4; ++s) {
            TSuitData& sd = h.Suits[s];
            sd.Artificial = false;
            h.QuickTricks += sd.QuickTricks();
            const bool ace = sd.HasRank(14), king = sd.HasRank(13);
            int add = 0;
            if (sd.Length == 0)
                add = 2;
            else if (ace && king)
                add = 2;
            else if (sd.Length == 1 && ace)
                add = 2;
            else if (sd.Length == 1)
                add = 1;
            else if (king)
                add = 1;
            h.ControlCount += add;
        }
        InitialHandValuation(seat);
        deal.SetMyDistribution();
        h.MeaningsShown = TMeaningSet{};
        deal.AlertCounter = 0;
    }
    if (AuctionList* box = ListBox()) {
        box->Clear();
        box->AddLine(AuctionFirstRow());
    }
    SetupBidContext();
}

// ---------------------------------------------------------------------------
// The context for the seat to call

void Bidder::SetupBidContext() {
    deal.CurrentSeat = static_cast<std::uint8_t>((Dealer() + deal.CallCount) & 3);
    deal.SetCurrentSeat();
    deal.ConventionSettings = deal.CurrentSide;
    deal.CallAlert = 0;
    THands& me = Me();
    THands& partner = PartnerHand();
    Choosing = !me.HumanControlled;
    PartnerMeaning = partner.LastMeaning;
    OwnLastMeaning = me.LastMeaning;
    deal.OurMeanings = me.MeaningsShown | partner.MeaningsShown;
    deal.TheirMeanings = RhoHand().MeaningsShown | LhoHand().MeaningsShown;
    SavedShown = BestShown;
    me.RhoLastCall = static_cast<std::uint8_t>(CallBefore(1));
    PartnerLastCall = CallBefore(2);
    LhoLastCall = CallBefore(3);
    OwnLastCall = CallBefore(4);
    PartnerPreviousCall = CallBefore(6);
    OwnPreviousCall = CallBefore(8);
    PartnerLastStrain = BidStrain(PartnerLastCall);
    OwnLastStrain = BidStrain(OwnLastCall);
    if (!IsSuit(OwnLastStrain) && me.MeaningsShown == TMeaningSet{2}) {
        // Only negative doubles so far: the suit they showed stands for the
        // bidder's last strain.
        for (int s = 3; s >= 0; --s)
            if (me.Shown.MinLength[s] >= 4) {
                OwnLastStrain = s;
                break;
            }
    }
    PartnerShown = partner.Shown;
    BestScore = -50;
    if (PartnerMeaning >= 41 && PartnerMeaning <= 44) {
        AddLengthPointsOverNotrump();
    } else if (me.Shown.FocusSuit == 5 && (PartnerMeaning == 5 || PartnerMeaning == 152)) {
        me.Shown.FocusSuit = partner.Shown.FocusSuit;
    }
    TrackIntendedSuit();
    if (partner.Seat == deal.OpenerSeat && deal.LastContract > 2 && me.QuickTricks > 2.4)
        me.LengthPoints = std::max(me.LengthPoints, 1);
    if (PartnerMeaning >= 41 && PartnerMeaning <= 44 && me.ShapeCode > 5400 &&
        me.ShapeCode % 10 < 2 && me.ExtraPoints == 0)
        me.ExtraPoints = 1;
    SavedExtraPoints = me.ExtraPoints;
    {
        const int longest = partner.LongestSuit();
        if (PartnerShown.MinLength[longest] > 3 && me.Suits[longest].Length < 2 &&
            partner.Seat == deal.OpenerSeat)
            me.LengthPoints = std::min(me.LengthPoints, 1);
    }
    PartnerMin = PartnerShown.MinPoints;
    PartnerMax = PartnerShown.MaxPoints;
    PartnerLosers = PartnerShown.MaxLosers;
    PartnerSuit = PartnerShown.FirstSuit;
    PartnerSecondSuit = PartnerShown.SecondSuit;
    SlamTryNeed = std::max(31 - PartnerMin, 0);
    SlamNeed = std::max(33 - PartnerMin, 0);
    PairMinPoints = me.TotalPoints() + PartnerMin;
    PairMaxPoints = PartnerMeaning == 89 ? PairMinPoints : me.TotalPoints() + PartnerMax;
    deal.BidderVulnerable = SideVulnerable(deal.CurrentSide);
    deal.RhoPassed = me.RhoLastCall == 2;
    RhoSuit = RhoHand().Shown.FirstSuit;
    LhoSuit = LhoHand().Shown.FirstSuit;
}

int Bidder::CallBefore(int n) const {
    const int i = deal.CallCount - n;
    if (i < 0 || i >= static_cast<int>(deal.Auction.size())) return 2;
    return std::stoi(deal.Auction[static_cast<std::size_t>(i)]);
}

bool Bidder::AuctionOver() const {
    return deal.CallCount >= 4 && CallBefore(1) == 2 && CallBefore(2) == 2 && CallBefore(3) == 2;
}

bool Bidder::IsLegalCall(int call) const {
    if (AuctionOver()) return false;
    if (call == 2) return true;
    const bool theyNamedIt =
        deal.LastContract > 2 && ((deal.CurrentSeat + deal.DeclarerSeat) & 1) == 1;
    if (call == 1) return theyNamedIt && deal.DoubledState == 0;
    if (call == 0) return deal.LastContract > 2 && !theyNamedIt && deal.DoubledState == 1;
    return call >= 3 && call <= 37 && call > deal.LastContract;
}

// ---------------------------------------------------------------------------
// Evaluation and choice

void Bidder::EvaluateCandidateBid(int call) {
    // A single evaluation reads what this seat's pass would show; rate that
    // pass first (unrecorded) rather than reading another seat's.
    if (!Choosing && call != 2) RatePassForThisSeat();
    THands& me = Me();
    deal.CandidateCall = static_cast<std::uint8_t>(call);
    deal.CandidateStrain = static_cast<std::uint8_t>(BidStrain(call));
    deal.CandidateLevel = static_cast<std::uint8_t>(BidLevel(call));
    ShownBlock = me.Shown;
    ShownBlock.HcpOnly = false;
    deal.CallMeaning = 28;
    CallScore = 0;
    deal.CallAlert = 0;
    routed_ = {};
    traceRater_ = {};
    traceRule_ = 0;
    VetoedForStrength = false;
    DispatchBidEvaluation();
    // Six of the agreed suit, bid in place of the ace ask whose answer two
    // aces short would be past five of the suit, rates as a slam the hand
    // means to bid.
    if (Choosing && call != 2 && call == SlamInPlaceOfAsk && CallScore < 50) Score(50);
    if (Choosing && IsFiveLevelSlamTry() && AskForAcesFirst())
        TriesGivingWayToAsk |= std::uint64_t{1} << call;
    const bool accept = !Choosing || call == 2 || (CallScore > BestScore && CallScore >= -2) ||
                        (CallScore == BestScore && CallScore >= 0);
    if (Tracing) RecordTrace(accept);
    if (!accept) return;
    deal.CallToMake = static_cast<std::uint8_t>(call);
    BestScore = CallScore;
    const int m = deal.CallMeaning;
    if (m == 53 || m == 54 || m == 66) ShownBlock.TwoSuited = true;
    BestShown = ShownBlock;
}

void Bidder::RatePassForThisSeat() {
    // Keep everything the evaluation writes except what the pass shows.
    const BidContext saved = *this;
    const auto callToMake = deal.CallToMake;
    const int meaning = deal.CallMeaning, alert = deal.CallAlert;
    const auto cc = deal.CandidateCall, cl = deal.CandidateLevel, cs = deal.CandidateStrain;
    const int extra = Me().ExtraPoints;
    const bool tracing = Tracing;
    Tracing = false;
    ShownBlock = Me().Shown;
    ShownBlock.HcpOnly = false;
    deal.CandidateCall = 2;
    deal.CandidateStrain = 4;
    deal.CandidateLevel = 0;
    deal.CallMeaning = 28;
    CallScore = 0;
    deal.CallAlert = 0;
    DispatchBidEvaluation();
    const bool bad = PassIsBad;
    const int shown = PassShownPoints;
    static_cast<BidContext&>(*this) = saved;
    Tracing = tracing;
    PassIsBad = bad;
    PassShownPoints = shown;
    deal.CallToMake = callToMake;
    deal.CallMeaning = static_cast<std::uint8_t>(meaning);
    deal.CallAlert = alert;
    deal.CandidateCall = cc;
    deal.CandidateLevel = cl;
    deal.CandidateStrain = cs;
    Me().ExtraPoints = extra;
}

void Bidder::ChooseBid() {
    Choosing = true;
    FallbackCall = 2;
    FallbackScore = -200;
    FallbackMax = -1;
    TriesGivingWayToAsk = 0;
    CheapestStandingCall = 2;
    CheapestExplainedCall = 2;
    SlamInPlaceOfAsk = 2;
    EvaluateCandidateBid(2);
    if (deal.LastContract > 2) {
        if (((deal.CurrentSeat + deal.DeclarerSeat) & 1) == 1) {
            if (deal.DoubledState == 0) EvaluateCandidateBid(1);
        } else if (deal.DoubledState == 1) {
            EvaluateCandidateBid(0);
        }
    }
    for (int call = deal.LastContract + 1; call <= 37; ++call)
        EvaluateCandidateBid(call);
    // A five-level try made only because the pass it replaces understates
    // the hand is no try the aces are asked for in place of: it stands.
    if (FallbackCall != 2 && deal.RhoPassed && (BestScore < -2 || deal.CallToMake == 2))
        deal.CallToMake = static_cast<std::uint8_t>(FallbackCall);
    else
        AskInPlaceOfFiveLevelTry();
    // Every call too poor to be chosen over partner's forcing call, or in
    // the side's game force: a rejected score ranks nothing, so the seat
    // makes the cheapest call that was not vetoed, or, with every one
    // vetoed, the cheapest one a rater explained, rather than the pass that
    // would drop the auction; never a bid above game (a slam, or 4NT) nor an
    // ace ask, which no one makes for want of anything better.
    if (deal.CallToMake == 2 && MayNotPass()) {
        const int call = CheapestStandingCall != 2 ? CheapestStandingCall : CheapestExplainedCall;
        if (call != 2) deal.CallToMake = static_cast<std::uint8_t>(call);
    }
    Choosing = false;
}

void Bidder::ComputerBids() {
    while (!AuctionOver() && !Me().HumanControlled) {
        ChooseBid();
        if (!MakeCall()) throw LogicError("ComputerBids");
    }
}

// ---------------------------------------------------------------------------
// Recording a call

bool Bidder::MakeCall() {
    const int call = deal.CallToMake;
    if (!IsLegalCall(call)) return false;
    THands& me = Me();
    // A made call is evaluated the same way whoever makes it: alone, not as
    // one of a choice, so a replayed auction records what the original did.
    Choosing = false;
    const TShownRanges before = me.Shown;
    EvaluateCandidateBid(call);
    me.LastCall = static_cast<std::uint8_t>(call);
    LastCallUnderstated[deal.CurrentSeat] = VetoedForStrength;
    LastCallAlert[deal.CurrentSeat] = deal.CallAlert;
    // Hiding a seat's alerts hides only the note; the number stays for the
    // logic that reads it below.
    const bool showAlert = deal.CallAlert > 0 && AlertNoted(deal.CurrentSeat);
    if (ShownBlock.MinPoints != before.MinPoints && ShownBlock.MinPoints > me.TotalPoints())
        me.LengthPoints -= ShownBlock.MinPoints - me.TotalPoints();
    if (!Choosing) {
        for (int s = 0; s < 4; ++s)
            if (ShownBlock.MinLength[s] != before.MinLength[s] &&
                ShownBlock.MinLength[s] > me.Suits[s].Length)
                ShownBlock.OverstatedSuit = static_cast<std::uint8_t>(s);
    }
    if (me.HumanControlled && me.TotalPoints() < ShownBlock.MinPoints)
        me.ExtraPoints += ShownBlock.MinPoints - me.TotalPoints();
    BestShown = ShownBlock;
    RevalueAfterCall(deal.RhoSeat);
    RevalueAfterCall(deal.LhoSeat);
    if (deal.CallMeaning == 83)
        RevalueAfterCall(deal.PartnerSeat);
    else if (deal.CallMeaning == 28)
        deal.CallMeaning = 108;
    deal.Auction.push_back(std::to_string(call));
    if (showAlert) {
        deal.AlertCounter += 1;
        deal.AuctionNotes.push_back("(" + std::to_string(deal.AlertCounter) + ") " +
                                    AlertText(deal.CallAlert));
    } else {
        deal.AuctionNotes.push_back(".");
    }
    me.LastMeaning = deal.CallMeaning;
    me.MeaningsShown.Add(deal.CallMeaning);
    MarkShownStoppers();
    if (call <= 1) {
        deal.DoubledState += 1;
        DoubledContract = deal.LastContract;
    } else if (call >= 3) {
        deal.LastContract = static_cast<std::uint8_t>(call);
        deal.LastStrain = static_cast<std::uint8_t>(BidStrain(call));
        deal.LastLevel = static_cast<std::uint8_t>(BidLevel(call));
        if (Intersects(me.MeaningsShown, OpeningMeanings) &&
            !Intersects(PartnerHand().MeaningsShown, OpeningMeanings)) {
            deal.OpenerSeat = deal.CurrentSeat;
            deal.ResponderSeat = deal.PartnerSeat;
        }
        deal.DoubledState = 0;
        for (int i = deal.CallCount; i >= 0; i -= 2) {
            const int c = std::stoi(deal.Auction[static_cast<std::size_t>(i)]);
            if (c >= 3 && BidStrain(c) == deal.LastStrain)
                deal.DeclarerSeat = static_cast<std::uint8_t>((Dealer() + i) & 3);
        }
    }
    TrackAgreedSuit();
    if (PartnerHand().Shown.FocusSuit <= 4) BestShown.FocusSuit = PartnerHand().Shown.FocusSuit;
    if (deal.CallMeaning == 2) {
        for (int s = 0; s < 4; ++s)
            if (BestShown.MinLength[s] > before.MinLength[s]) me.Suits[s].Artificial = true;
    }
    me.Shown = BestShown;
    if (AuctionList* list = ListBox()) {
        auto& box = *list;
        if (box.LineCount() > 10) box.SetVisible(false);
        ShowAuctionCall(deal.CallCount);
        box.SetTopIndex(std::max(0, box.LineCount() - deal.AlertCounter - 8));
        box.SetEnabled(box.LineCount() > 10);
        box.SetVisible(true);
        if (OpenRoom()) box.Refresh();
    }
    deal.CallCount += 1;
    SetupBidContext();
    return true;
}

bool Bidder::ReplayAuction(const std::vector<int>& calls) {
    InitBidding();
    for (int c : calls) {
        deal.CallToMake = static_cast<std::uint8_t>(c);
        if (!MakeCall()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The auction list: columns West, North, East, South; alert notes below.

int Bidder::AuctionRowOfCall(int n) const {
    const int d = Dealer();
    return d == 3 ? n / 4 : (n + d + 1) / 4;
}

std::string Bidder::AuctionFirstRow() const {
    std::string row;
    const int d = Dealer();
    if (d == 3) return row;
    for (int seat = 3; seat != d; seat = (seat + 1) & 3) {
        row += '\t';
        row += AuctionColumnX[seat];
        row += "\x97\x97";
    }
    return row;
}

void Bidder::ShowAuctionCall(int n) {
    AuctionList* list = ListBox();
    if (!list) return;
    auto& box = *list;
    const int seat = (Dealer() + n) & 3;
    const int row = AuctionRowOfCall(n);
    std::string text;
    if (seat == 3) {
        // A new row: the rows below it (the alert notes) move down one.
        const int count = box.LineCount();
        box.AddLine(" ");
        for (int i = count; i > row; --i)
            box.SetLine(i, box.Line(i - 1));
        box.SetLine(row, " ");
    } else {
        text = box.Line(row);
    }
    text += '\t';
    text += AuctionColumnX[seat];
    text += BidMarkupText(std::stoi(deal.Auction[static_cast<std::size_t>(n)]));
    const std::string& note = deal.AuctionNotes[static_cast<std::size_t>(n)];
    if (note != ".") {
        text += note.substr(0, note.find(')') + 1);
        box.AddLine(note);
    }
    box.SetLine(row, text);
}

// ---------------------------------------------------------------------------
// Rule trace

void Bidder::At(std::string_view rater, int rule) {
    traceRater_ = rater;
    traceRule_ = rule;
}

void Bidder::RecordTrace(bool accepted) {
    RuleTrace t;
    t.call = deal.CandidateCall;
    t.routedTo = std::string(routed_);
    t.rater = std::string(traceRater_);
    t.rule = traceRule_;
    t.meaning = deal.CallMeaning;
    t.score = CallScore;
    t.accepted = accepted;
    Trace.push_back(std::move(t));
}

} // namespace tw::bidding
