// The markup parser on any text: every item takes at least one character and
// no more than are left, so a line is always read to its end.
#include "FuzzSupport.h"

#include "deal/Markup.h"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    for (std::string_view rest = text; !rest.empty();) {
        const deal::MarkupItem item = deal::ParseMarkupItem(rest);
        fuzz::Require(item.Used >= 1 && static_cast<std::size_t>(item.Used) <= rest.size(),
                      "an item takes what the text holds");
        rest.remove_prefix(static_cast<std::size_t>(item.Used));
    }
    std::size_t used = 0;
    for (const deal::MarkupItem& item : deal::ParseMarkupLine(text))
        used += static_cast<std::size_t>(item.Used);
    fuzz::Require(used == text.size(), "a line's items take the whole line");
    return 0;
}
