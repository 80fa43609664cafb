// Call parsing on any text: the call and contract reader gives only call
// codes 0..38, the bid pad's parser only calls 0..37, and every bid's short
// text reads back as that bid.
#include "FuzzSupport.h"

#include "deal/GameState.h"
#include "play/CallParsing.h"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    DoubledState doubled = Undoubled;
    const CallCode code = ParseBid(text, doubled);
    fuzz::Require(code <= CallNone, "call codes 0..38");
    fuzz::Require(doubled == Undoubled || doubled == Doubled || doubled == Redoubled,
                  "a doubled state");
    if (code >= 2 && code <= 37) {
        DoubledState d = Undoubled;
        fuzz::Require(ParseBid(BidShortText(code), d) == code, "a bid's text reads back");
    }

    GameState state;
    state.CallText = std::string(text.substr(0, 8));
    if (play::ParseCallText(state))
        fuzz::Require(state.CallToMake <= 37, "the bid pad gives calls 0..37");
    return 0;
}
