/*
 * Returns the program's name and version as string literals, which callers must not free.
 */
#include "deal/Version.h"
namespace tw {
const char* ProgramName() {
    return "Trickworth";
}
const char* ProgramVersion() {
    return "0.1";
}
} // namespace tw
