// The alert file on any text: numbers of three digits at most, texts of 30
// characters at most.
#include "FuzzSupport.h"

#include "deal/DealState.h"
#include "table/StartUp.h"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const AlertText& alert : table::ReadAlerts(fuzz::Bytes(data, size))) {
        fuzz::Require(alert.Number >= 0 && alert.Number <= 999, "alert numbers 0..999");
        fuzz::Require(alert.Text.size() <= 30, "alert texts of 30 characters");
    }
    return 0;
}
