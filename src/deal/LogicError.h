#pragma once
// Engine inconsistencies and checked-index failures.
//
// LogicError names the routine that found the inconsistency; the window shows
// its message ("Logic Error " and the name, unless the routine words its own)
// and closes. IndexError is thrown by checked accessors (a strain used as a
// suit, a seat outside 0..3) and stops only the operation in progress.
#include <stdexcept>
#include <string>

namespace tw {

class LogicError : public std::logic_error {
public:
    explicit LogicError(const std::string& routine)
        : std::logic_error("Logic Error " + routine), routine_(routine) {}
    LogicError(const std::string& routine, const std::string& message)
        : std::logic_error(message), routine_(routine) {}
    const std::string& Routine() const { return routine_; }

private:
    std::string routine_;
};

class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace tw
