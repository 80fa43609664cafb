#include "scoring/BoardResults.h"

#include <charconv>
#include <cstdlib>

namespace tw::scoring {

std::int32_t ImpsFor(std::int32_t difference) {
    const std::int64_t size = std::llabs(static_cast<std::int64_t>(difference));
    std::int32_t imps = 0;
    for (int i = 0; i < 24; ++i)
        if (ImpTable[i] <= size) ++imps;
    return difference < 0 ? -imps : imps;
}

std::string ResultValueText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

} // namespace tw::scoring
