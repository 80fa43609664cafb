#pragma once
// The files of start-up: the alert texts and the developer-mode marker.

#include <string_view>
#include <vector>

namespace tw {
struct AlertText;
} // namespace tw

namespace tw::table {

inline constexpr const char* AlertsFileName = "Alerts.TXT";
// Present in the program folder: developer mode (missing convention codes
// reported, no clean-close check, the last random board dealt again).
inline constexpr const char* DeveloperMarkerFile = "Developer.MRK";

// The alert file's lines: columns 1-3 the alert number (blanks before it
// allowed, reading stops at the first non-digit, none gives 0), columns 4-33
// its text.
std::vector<AlertText> ReadAlerts(std::string_view bytes);

} // namespace tw::table
