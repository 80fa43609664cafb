// The options record on any bytes: every field read is checked, and a record
// read, written and read again is the same record.
#include "FuzzSupport.h"

#include "deal/Options.h"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = deal::ReadOptionsRecord(fuzz::Bytes(data, size));
    fuzz::Require(read.has_value() == (size >= deal::OptionsRecordSize), "whole records read");
    if (!read) return 0;
    const std::string written = deal::WriteOptionsRecord(*read);
    fuzz::Require(written.size() == deal::OptionsRecordSize, "a record is 372 bytes");
    const auto again = deal::ReadOptionsRecord(written);
    fuzz::Require(again && *again == *read, "a record reads back the same");
    fuzz::Require(read->ThinkingTime >= 1 && read->ThinkingTime <= 10, "thinking time 1..10");
    fuzz::Require(read->PlayerName.size() <= deal::OptionsRec::PlayerNameCapacity, "name length");
    return 0;
}
