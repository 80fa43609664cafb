/*
 * Keeps the program's options in a fixed 372-byte record and handles that file from start to exit.
 * WriteOptionsRecord and ReadOptionsRecord place each field through the same table of offsets, and
 * a field out of its range falls back to its default and is counted. LoadOptions runs first: it
 * reads, resets or makes the options, then saves them with CleanClose at 0. SaveOptionsAtShutDown
 * sets CleanClose to the run stamp, so a file found with the two different tells the next start
 * that the last run did not end cleanly.
 */
#include "deal/Options.h"

#include "deal/PlayerStats.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <fcntl.h>
#include <istream>
#include <iterator>

namespace tw::deal {

namespace {

// Offsets of the fields in the 372-byte record.
constexpr std::size_t AtRunStamp = 0;
constexpr std::size_t AtProgramMode = 4;
// The names take bytes 5 to 66. Byte 67 belongs to no field and is written as 0, like the other
// gaps in the record.
constexpr std::size_t AtCardNames = 5; // two string[30], 31 bytes each
constexpr std::size_t AtHandsYouPlay = 68;
constexpr std::size_t AtHandsYouSee = 72;
constexpr std::size_t AtShowAlertsFor = 76;
constexpr std::size_t AtThinkingTime = 80;
constexpr std::size_t AtCardBack = 81;
constexpr std::size_t AtSuitOrder = 82;
constexpr std::size_t AtScoringMethod = 83;
constexpr std::size_t AtPlayerName = 84;
constexpr std::size_t AtReserved112 = 112;
constexpr std::size_t AtReserved116 = 116;
constexpr std::size_t AtMatchFirstBoard = 120;
constexpr std::size_t AtMatchLastBoard = 124;
constexpr std::size_t AtCardFaceStyle = 128;
constexpr std::size_t AtCardBackColour = 132;
constexpr std::size_t AtScreenColours = 136;
constexpr std::size_t AtReserved152 = 152;
constexpr std::size_t AtReserved154 = 154;
constexpr std::size_t AtReserved160 = 160;
// The pattern's own fields end at its offset 126, so bytes 298 and 299 of the record stay 0.
constexpr std::size_t AtPracticePattern = 172;
// Each row is eight cells of 4 bytes, 32 in all, so the two rows end at 364.
constexpr std::size_t AtRubber = 300; // N-S row, then E-W row at 332
constexpr std::size_t AtReserved364 = 364;
constexpr std::size_t AtCleanClose = 368;

// Offsets within the practice pattern; every count is a string[2] of 3 bytes.
constexpr std::size_t CountSize = 1 + TPracticePattern::CountCapacity;
// The offsets follow from 3-byte counts: four seats take 12 bytes, and four seats of four suits
// take 48, giving 12, 24, 72 and 120. One byte per seat for Balanced then leads to 124.
constexpr std::size_t AtHcpMin = 0;
constexpr std::size_t AtHcpMax = 12;
constexpr std::size_t AtSuitMin = 24;
constexpr std::size_t AtSuitMax = 72;
constexpr std::size_t AtBalanced = 120;
constexpr std::size_t AtDealerChoice = 124;
constexpr std::size_t AtMixRandom = 125;

// Fills a record that begins as all zero bytes, so whatever is not written is 0 in the file.
// Offsets are not checked; they must come from the table above. Take moves the buffer out and must
// be the last call.
class RecordWriter {
public:
    RecordWriter() : bytes_(OptionsRecordSize, '\0') {}

    void Byte(std::size_t at, std::uint8_t v) { bytes_[at] = static_cast<char>(v); }
    void Int16(std::size_t at, std::int16_t v) { Unsigned(at, static_cast<std::uint16_t>(v), 2); }
    void Int32(std::size_t at, std::int32_t v) { Unsigned(at, static_cast<std::uint32_t>(v), 4); }
    void UInt32(std::size_t at, std::uint32_t v) { Unsigned(at, v, 4); }
    // A short string: the length byte, then the text cut to the capacity; the
    // bytes after the text stay 0.
    void ShortString(std::size_t at, std::size_t capacity, const std::string& text) {
        // A longer text is cut without notice. The count "10" with capacity 2 becomes the bytes 2,
        // '1', '0'.
        std::size_t n = std::min(text.size(), capacity);
        Byte(at, static_cast<std::uint8_t>(n));
        text.copy(&bytes_[at + 1], n);
    }
    std::string Take() { return std::move(bytes_); }

private:
    void Unsigned(std::size_t at, std::uint32_t v, int size) {
        // The lowest byte goes first whatever the machine's own order: 300 is written as 2C 01 00
        // 00.
        for (int i = 0; i < size; ++i)
            bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string bytes_;
};

// Reads fields out of a record and counts those that are out of range. It only views the bytes, so
// they must outlive it, and they must be a whole record because offsets are not checked.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    // The cast brings the sign back: the bytes FF FF read as -1.
    std::int16_t Int16(std::size_t at) const { return static_cast<std::int16_t>(Unsigned(at, 2)); }
    std::int32_t Int32(std::size_t at) const { return static_cast<std::int32_t>(Unsigned(at, 4)); }
    std::uint32_t UInt32(std::size_t at) const { return Unsigned(at, 4); }

    // A byte within lo..hi, else the default.
    std::uint8_t ByteIn(std::size_t at, int lo, int hi, std::uint8_t fallback) const {
        std::uint8_t v = Byte(at);
        // The fallback is returned as it is, and the fault is counted by Checked.
        return Checked(v >= lo && v <= hi) ? v : fallback;
    }
    // A short string whose length byte is within its capacity, else the default.
    std::string ShortString(std::size_t at, std::size_t capacity,
                            const std::string& fallback) const {
        // The length byte is tested before it is used. With capacity 30, a length of 40 would
        // otherwise take in bytes of the fields that follow.
        std::size_t n = Byte(at);
        if (!Checked(n <= capacity)) return fallback;
        return std::string(bytes_.substr(at + 1, n));
    }
    // A seat set holds only the bits of the four seats.
    SeatSet Seats(std::size_t at, SeatSet fallback) const {
        SeatSet v = UInt32(at);
        return Checked((v & ~AllSeats) == 0) ? v : fallback;
    }
    // A colour's high byte is 0 (plain) or 2 (palette-relative).
    Colour ColourAt(std::size_t at, Colour fallback) const {
        Colour v = UInt32(at);
        std::uint32_t high = v >> 24;
        return Checked(high == 0 || high == 2) ? v : fallback;
    }
    // Counts a field out of its range.
    bool Checked(bool inRange) const {
        // The count can change in const methods because it is mutable. ReadOptionsRecord compares
        // it before and after a field to learn whether that very field failed.
        if (!inRange) ++outOfRange_;
        return inRange;
    }
    int OutOfRange() const { return outOfRange_; }

private:
    std::uint32_t Unsigned(std::size_t at, int size) const {
        std::uint32_t v = 0;
        // Starts from the highest byte, the reverse of the writer's loop, so that the byte at the
        // lowest offset ends up lowest in the value.
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
        return v;
    }
    std::string_view bytes_;
    mutable int outOfRange_ = 0;
};

void WritePattern(RecordWriter& w, const TPracticePattern& p) {
    constexpr std::size_t cap = TPracticePattern::CountCapacity;
    for (std::size_t seat = 0; seat < 4; ++seat) {
        w.ShortString(AtPracticePattern + AtHcpMin + CountSize * seat, cap, p.HcpMin[seat]);
        w.ShortString(AtPracticePattern + AtHcpMax + CountSize * seat, cap, p.HcpMax[seat]);
        for (std::size_t suit = 0; suit < 4; ++suit) {
            // Suits run within a seat: seat 2, suit 1 is cell 3 * (4 * 2 + 1) = 27, so its SuitMin
            // is at 172 + 24 + 27 = 223. ReadPattern must work out the same place.
            std::size_t cell = CountSize * (4 * seat + suit);
            w.ShortString(AtPracticePattern + AtSuitMin + cell, cap, p.SuitMin[seat][suit]);
            w.ShortString(AtPracticePattern + AtSuitMax + cell, cap, p.SuitMax[seat][suit]);
        }
        w.Byte(AtPracticePattern + AtBalanced + seat, p.Balanced[seat]);
    }
    w.Byte(AtPracticePattern + AtDealerChoice, p.DealerChoice);
    w.Byte(AtPracticePattern + AtMixRandom, p.MixRandom);
}

TPracticePattern ReadPattern(const RecordReader& r) {
    constexpr std::size_t cap = TPracticePattern::CountCapacity;
    // The constructor fills in the defaults, so each damaged field falls back to its own default
    // while its neighbours keep what was read.
    const TPracticePattern d;
    TPracticePattern p;
    for (std::size_t seat = 0; seat < 4; ++seat) {
        std::size_t at = AtPracticePattern + CountSize * seat;
        p.HcpMin[seat] = r.ShortString(at + AtHcpMin, cap, d.HcpMin[seat]);
        p.HcpMax[seat] = r.ShortString(at + AtHcpMax, cap, d.HcpMax[seat]);
        for (std::size_t suit = 0; suit < 4; ++suit) {
            std::size_t cell = AtPracticePattern + CountSize * (4 * seat + suit);
            p.SuitMin[seat][suit] = r.ShortString(cell + AtSuitMin, cap, d.SuitMin[seat][suit]);
            p.SuitMax[seat][suit] = r.ShortString(cell + AtSuitMax, cap, d.SuitMax[seat][suit]);
        }
        p.Balanced[seat] = r.ByteIn(AtPracticePattern + AtBalanced + seat, 0, 1, d.Balanced[seat]);
    }
    // Unlike the 0 or 1 of Balanced and MixRandom, this choice has five values, 0 to 4.
    p.DealerChoice = r.ByteIn(AtPracticePattern + AtDealerChoice, 0, 4, d.DealerChoice);
    p.MixRandom = r.ByteIn(AtPracticePattern + AtMixRandom, 0, 1, d.MixRandom);
    return p;
}

bool WriteOptionsFile(const OptionsRec& options, const ProgramFolder& folder, Prompts& prompts) {
    std::string error;
    // The reason for a failure goes into the message for the user; the caller learns only that the
    // write failed.
    if (folder.Write(OptionsFileName, WriteOptionsRecord(options), &error)) return true;
    folder.ReportWriteFailure(prompts, OptionsFileName,
                              std::string("Cannot write ") + OptionsFileName + ": " + error);
    return false;
}

// The clean-close mark written into the options file in place, its four
// bytes over the four there, in a record of the program's: a disk too full
// for the whole file (written through a new temporary file beside it) still
// takes them, so that the next start does not take a run ended by Exit for
// one that never ended.
bool MarkCleanCloseInPlace(const ProgramFolder& folder, std::int32_t mark) {
    FileSystem& files = folder.Files();
    // Opened for reading as well as writing, because the stamp already in the file is checked
    // before anything is changed.
    const int fd = OpenRegularFile(files, folder.PathOf(OptionsFileName), O_RDWR);
    if (fd < 0) return false;
    // Must give the same byte order as RecordWriter, since the mark is later read back by
    // RecordReader.
    const auto bytesOf = [](std::int32_t v) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] =
                static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i) & 0xFF);
        return bytes;
    };
    std::string stamp(4, '\0');
    FileIdentity file;
    const std::string bytes = bytesOf(mark);
    // The order of these tests matters: the size and the stamp must both match before the first
    // byte is written, so another file under this name is left untouched. The size must be exactly
    // that of the record, although ReadOptionsRecord also accepts a longer file.
    const bool done = IdentifyOpenFile(files, fd, file) && file.Size == OptionsRecordSize &&
                      files.ReadAt(fd, stamp.data(), 4, AtRunStamp) == 4 &&
                      stamp == bytesOf(OptionsRunStamp) &&
                      files.WriteAt(fd, bytes.data(), 4, AtCleanClose) == 4 && files.Sync(fd) == 0;
    files.Close(fd);
    return done;
}

} // namespace

// A new pattern is usable at once; ReadPattern relies on this for its fallback values.
TPracticePattern::TPracticePattern() {
    SetPracticeDefaults(*this);
}

// Minimums and maximums are kept as text of at most two characters, which is what a count in the
// record can hold.
void SetPracticeDefaults(TPracticePattern& pattern) {
    for (std::size_t seat = 0; seat < 4; ++seat) {
        pattern.HcpMin[seat] = "0";
        pattern.HcpMax[seat] = "37";
        pattern.SuitMin[seat].fill("0");
        pattern.SuitMax[seat].fill("13");
        pattern.Balanced[seat] = 0;
    }
    pattern.DealerChoice = 0;
    pattern.MixRandom = 0;
}

void ClearRubberSheet(OptionsRec& options) {
    options.Rubber[NorthSouth].fill(0);
    options.Rubber[EastWest].fill(0);
}

void DefaultColours(OptionsRec& options) {
    // The colours are copied from a fresh record, so their defaults are stated in one place only.
    options.ScreenColours = OptionsRec{}.ScreenColours;
}

void NegateMatchLastBoard(OptionsRec& options) {
    // Only a positive number is turned, so a second call changes nothing: 16 becomes -16 and stays
    // -16, and 0 stays 0.
    if (options.MatchLastBoard > 0) options.MatchLastBoard = -options.MatchLastBoard;
}

Colour ScreenColour(const OptionsRec& options, int n, Colour c) {
    // For a number outside 0 to 3 the caller's own colour comes back.
    return n >= 0 && n <= 3 ? options.ScreenColours[static_cast<std::size_t>(n)] : c;
}

// A field added here needs the same offset and width in ReadOptionsRecord, or it will not survive
// a save and a load.
std::string WriteOptionsRecord(const OptionsRec& o) {
    RecordWriter w;
    w.Int32(AtRunStamp, o.RunStamp);
    w.Byte(AtProgramMode, o.ProgramMode);
    // Subtracting NorthSouth gives the row in the file, counted from 0: the first name is at 5 and
    // the second at 5 + 31 = 36.
    for (int side = NorthSouth; side <= EastWest; ++side)
        w.ShortString(AtCardNames + (OptionsRec::CardNameCapacity + 1) * (side - NorthSouth),
                      OptionsRec::CardNameCapacity, o.CardNames[side]);
    w.UInt32(AtHandsYouPlay, o.HandsYouPlay);
    w.UInt32(AtHandsYouSee, o.HandsYouSee);
    w.UInt32(AtShowAlertsFor, o.ShowAlertsFor);
    w.Byte(AtThinkingTime, o.ThinkingTime);
    w.Byte(AtCardBack, o.CardBack);
    w.Byte(AtSuitOrder, o.SuitOrder);
    w.Byte(AtScoringMethod, o.ScoringMethod);
    // With PlayerNameStandIn set, the field gets length 0 and PlayerName itself is not stored.
    w.ShortString(AtPlayerName, OptionsRec::PlayerNameCapacity,
                  o.PlayerNameStandIn ? std::string() : o.PlayerName);
    w.Int32(AtReserved112, o.Reserved112);
    w.Int32(AtReserved116, o.Reserved116);
    w.Int32(AtMatchFirstBoard, o.MatchFirstBoard);
    w.Int32(AtMatchLastBoard, o.MatchLastBoard);
    w.Byte(AtCardFaceStyle, o.CardFaceStyle);
    w.UInt32(AtCardBackColour, o.CardBackColour);
    for (std::size_t i = 0; i < 4; ++i)
        w.UInt32(AtScreenColours + 4 * i, o.ScreenColours[i]);
    w.Int16(AtReserved152, o.Reserved152);
    w.Byte(AtReserved154, o.Reserved154);
    w.Byte(AtReserved160, o.Reserved160);
    WritePattern(w, o.PracticePattern);
    // Cell 3 of the second row lands at 300 + 32 + 12 = 344.
    for (int side = NorthSouth; side <= EastWest; ++side)
        for (std::size_t cell = 0; cell < 8; ++cell)
            w.Int32(AtRubber + 32 * (side - NorthSouth) + 4 * cell, o.Rubber[side][cell]);
    w.Byte(AtReserved364, o.Reserved364);
    w.Int32(AtCleanClose, o.CleanClose);
    return w.Take();
}

std::optional<OptionsRec> ReadOptionsRecord(std::string_view bytes, OptionsReadFaults* faults) {
    // A shorter text is no record at all, while bytes beyond the record are ignored.
    if (bytes.size() < OptionsRecordSize) return std::nullopt;
    const RecordReader r(bytes.substr(0, OptionsRecordSize));
    const OptionsRec d;
    OptionsRec o;
    // The run stamp is a constant of the format; any other value is damage.
    o.RunStamp = d.RunStamp;
    // The options returned always carry the right stamp, so a wrong one in the file shows only
    // through faults->RunStamp. It is not added to the count of fields out of range.
    const bool runStampRead = r.Int32(AtRunStamp) == d.RunStamp;
    o.ProgramMode = r.ByteIn(AtProgramMode, 0, 6, d.ProgramMode);
    for (int side = NorthSouth; side <= EastWest; ++side)
        o.CardNames[side] =
            r.ShortString(AtCardNames + (OptionsRec::CardNameCapacity + 1) * (side - NorthSouth),
                          OptionsRec::CardNameCapacity, d.CardNames[side]);
    o.HandsYouPlay = r.Seats(AtHandsYouPlay, d.HandsYouPlay);
    o.HandsYouSee = r.Seats(AtHandsYouSee, d.HandsYouSee);
    o.ShowAlertsFor = r.Seats(AtShowAlertsFor, d.ShowAlertsFor);
    // Here 0 is out of range as well, so a zeroed byte gives the default.
    o.ThinkingTime = r.ByteIn(AtThinkingTime, 1, 10, d.ThinkingTime);
    o.CardBack = r.ByteIn(AtCardBack, 0, 12, d.CardBack);
    o.SuitOrder = r.ByteIn(AtSuitOrder, 0, 1, d.SuitOrder);
    o.ScoringMethod = r.ByteIn(AtScoringMethod, 0, 2, d.ScoringMethod);
    // The count is noted around the name so that a damaged name can be told apart from damaged
    // preferences.
    const int beforeName = r.OutOfRange();
    o.PlayerName = r.ShortString(AtPlayerName, OptionsRec::PlayerNameCapacity, d.PlayerName);
    const bool nameRead = r.OutOfRange() == beforeName;
    // The reserved values are taken unchecked and written back by the next save as they were
    // found.
    o.Reserved112 = r.Int32(AtReserved112);
    o.Reserved116 = r.Int32(AtReserved116);
    // Board numbers start at 1; 0 means no match has been set up.
    o.MatchFirstBoard = r.Int32(AtMatchFirstBoard);
    if (!r.Checked(o.MatchFirstBoard >= 0)) o.MatchFirstBoard = d.MatchFirstBoard;
    // Not checked for range, because NegateMatchLastBoard makes negative values that are meant to
    // be kept.
    o.MatchLastBoard = r.Int32(AtMatchLastBoard);
    o.CardFaceStyle = r.ByteIn(AtCardFaceStyle, 0, 1, d.CardFaceStyle);
    o.CardBackColour = r.ColourAt(AtCardBackColour, d.CardBackColour);
    for (std::size_t i = 0; i < 4; ++i)
        o.ScreenColours[i] = r.ColourAt(AtScreenColours + 4 * i, d.ScreenColours[i]);
    o.Reserved152 = r.Int16(AtReserved152);
    o.Reserved154 = r.Byte(AtReserved154);
    o.Reserved160 = r.Byte(AtReserved160);
    o.PracticePattern = ReadPattern(r);
    // Any number is accepted in the cells; only the first of each row is checked, just below.
    for (int side = NorthSouth; side <= EastWest; ++side)
        for (std::size_t cell = 0; cell < 8; ++cell)
            o.Rubber[side][cell] = r.Int32(AtRubber + 32 * (side - NorthSouth) + 4 * cell);
    // Games won in the current rubber: 0, 1 or 2 (the vulnerability of the
    // next rubber deal is made from them).
    for (int side = NorthSouth; side <= EastWest; ++side)
        if (!r.Checked(o.Rubber[side][0] >= 0 && o.Rubber[side][0] <= 2)) o.Rubber[side][0] = 0;
    o.Reserved364 = r.Byte(AtReserved364);
    o.CleanClose = r.Int32(AtCleanClose);
    if (faults) {
        faults->RunStamp = !runStampRead;
        faults->PlayerName = !nameRead;
        // The name's own fault is taken out of the total: three fields out of range, one of them
        // the name, give 2.
        faults->Preferences = r.OutOfRange() - (nameRead ? 0 : 1);
    }
    return o;
}

std::optional<OptionsRec> ReadOptionsRecord(std::istream& in) {
    std::string bytes(OptionsRecordSize, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // After a short read only the bytes that came are kept, so the size test in the other overload
    // refuses them instead of reading zeros as fields.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadOptionsRecord(bytes);
}

bool SaveOptions(const OptionsRec& options, const ProgramFolder& folder, Prompts& prompts) {
    return WriteOptionsFile(options, folder, prompts);
}

// Puts everything back to the defaults and saves at once. The statistics are cleared only if a
// function for it was given, and the result of the save is not passed on.
void DefaultOptions(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                    const std::function<void()>& clearStatistics) {
    options = OptionsRec{};
    SetPracticeDefaults(options.PracticePattern);
    ClearRubberSheet(options);
    if (clearStatistics) clearStatistics();
    SaveOptions(options, folder, prompts);
}

void ResetOptionsAfterError(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                            const std::function<void()>& clearStatistics) {
    // The message comes before the reset, so the user is told before the old options file is
    // written over.
    prompts.Message(OptionsErrorMessage, MessageKind::Plain);
    DefaultOptions(options, folder, prompts, clearStatistics);
}

void LoadOptions(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                 bool developerMode, const std::function<void()>& clearStatistics) {
    // Only a file certainly not there is started anew.
    if (!folder.Look(OptionsFileName).Absent()) {
        std::string bytes;
        // Stays empty both when the file cannot be read and when it is too short, so the two cases
        // lead to the same reset below.
        std::optional<OptionsRec> read;
        OptionsReadFaults faults;
        if (folder.Read(OptionsFileName, bytes, nullptr, MaxOptionsFileBytes))
            read = ReadOptionsRecord(bytes, &faults);
        // CleanClose is 0 from the start of a run and equals RunStamp after a proper exit.
        // Developer mode skips the comparison, and with it both the message and the reset for a
        // wrong stamp.
        const bool inUse = read && !developerMode && read->RunStamp != read->CleanClose;
        // Bytes of a file left in use that are no record this program wrote
        // (their run stamp is not the format's) hold nothing to keep.
        if (!read || (inUse && faults.RunStamp)) {
            // This also clears the statistics, which is why a file in use with a sound stamp goes
            // the other way and keeps what could be read.
            ResetOptionsAfterError(options, folder, prompts, clearStatistics);
        } else {
            // A run that did not end cleanly left the file marked as in use;
            // its record is kept, each field that could be read, and the
            // message says what that is.
            if (inUse)
                prompts.Message(
                    OptionsKeptText(faults.Preferences == 0,
                                    !faults.PlayerName && !PlayerNameOf(read->PlayerName).empty()),
                    MessageKind::Plain);
            // Fields that failed their checks already hold defaults here, so the whole record can
            // be taken over.
            options = *read;
        }
    } else {
        DefaultOptions(options, folder, prompts, clearStatistics);
    }
    // Marks the file as in use for this run, whichever way the options were obtained. If the run
    // is cut short, this 0 is what the next start finds.
    options.CleanClose = 0;
    SaveOptions(options, folder, prompts);
}

std::string OptionsKeptText(bool everyPreference, bool playerName) {
    // Four outcomes are possible: the fixed message when all was kept, the short ending when only
    // the name is missing, and two wordings for damaged preferences, with and without the name.
    if (everyPreference && playerName) return OptionsKeptMessage;
    const std::string why = "Error encountered while trying to start Trickworth. Multiple versions "
                            "of Trickworth are operating OR there was a non-standard close of the "
                            "program. ";
    if (everyPreference) return why + "Your preferences have been kept.";
    return why + (playerName ? "Your player name and the preferences" : "The preferences") +
           " that could be read have been kept; the others have been set to their defaults.";
}

void SaveOptionsAtShutDown(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts) {
    // Must be set before the save below, which writes the record with this value in it.
    options.CleanClose = options.RunStamp;
    // A file certainly gone is not made again at exit. When the full save fails, which has already
    // been reported to the user, the mark alone is written into the existing file, so the options
    // there stay as last saved.
    if (!folder.Look(OptionsFileName).Absent() && !SaveOptions(options, folder, prompts))
        MarkCleanCloseInPlace(folder, options.CleanClose);
}

} // namespace tw::deal
