#pragma once
// The table's auction list as the bidding engine fills it while calls are
// made: lines of list markup, one row of four calls per line. The window
// implements it; the engine never draws.
#include <string>

namespace tw {

class AuctionList {
public:
    virtual ~AuctionList() = default;
    virtual void Clear() = 0;
    virtual void AddLine(const std::string& text) = 0;
    // Replaces line `index` (from 0).
    virtual void SetLine(int index, const std::string& text) = 0;
    virtual std::string Line(int index) const = 0;
    virtual int LineCount() const = 0;
    // Scrolls so that line `index` is the top one shown.
    virtual void SetTopIndex(int index) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Refresh() = 0;
};

} // namespace tw
