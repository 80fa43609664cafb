#pragma once
// The hand file: a ZKF text file of deals and the tables played on them.
//
// TZKF holds one hand file as its list of lines, the parsed current deal
// (number, dealer, vulnerability, holdings, hand seed) and the parsed current
// table (players, convention-card names, calls, remarks, contract, declarer,
// tricks, score, IMPs, matchpoints, cards played). Scores, IMPs, matchpoints
// and tricks are kept from North-South's point of view.
//
// Reading a deal parses the deal's own block and notes where each of its
// tables starts; a table is parsed when it is asked for. Writing appends a
// deal block at the end of the file or adds a table block at the end of its
// own deal's block. The lines are held compactly (HandFileLines: the file's
// bytes and where each line lies in them), and the DEAL lines, the Table
// lines and the lines that end a deal's block are indexed, so that finding a
// board, or the first board a player has not played, in a file of 100,000
// deals reads only the lines it needs.
//
// Every fault in a file is shown in an error box naming the file, the line
// and the fault; reading goes on, and the deal read with a fault counts as
// missing. Texts are Windows-1252 bytes; lines are read with LF or CRLF ends
// and written with CRLF.
//
// Another program may change the open file at any time: add boards to it,
// edit it (sed -i, an editor's save of a copy read earlier), cut it short,
// copy another file over it or make it read-only. Before every operation that
// reads or changes the lines, and before every save, the object checks that
// the file on disk is still the one it read or saved (the same file, size
// and time of its last write), and that the name still leads to it (a link
// put there, changed or removed, or a file saved over a link, is a change
// like any other). Boards added to its end are taken in. A file
// whose time of writing moved on and whose bytes did not (touch, a backup
// or sync tool) is compared once with what was read and taken as it is. Any
// other change is read anew, and every record of this run that the
// file no longer holds is written back into it: the deals dealt here and
// the tables recorded here, saved before or not (with the deal being
// played, and the results just recorded); when it is no longer a hand
// file, or holds another deal of the number of one of them, it is left as
// it is and this run's records go on in a new file of the folder ("New
// Hands 1.zkf"). One message says which, naming what was written back. A
// file made read-only is not written: the boards it lacks go on in a new
// file too, and those it holds stay there alone. So too a file no write is
// allowed for (its folder takes no record of a save nor a temporary file,
// or its file system is mounted read-only), the message giving the
// refusal's reason; and a file that could not be read at all, whose boards
// of this run all go aside.
// While the folder itself is gone, nothing is read again: the lines wait
// for it. A save itself is checked before, just before and just after its
// write (see Save).
//
// The save's state (TZKF's members), what each holds, what sets it, what
// clears it ("the lines replaced": LinesReplaced, as a file is opened, read
// again or started, and as lines are given):
//   unsaved_        lines changed since the file was read or saved | Put, MyInsert |
//                   the lines replaced, a save done (NoteSaved), nothing to save
//   notReadWhole_   the file could not be read whole: never saved over | OpenZKF's
//                   failed read, a refused "New Hands.zkf" kept nowhere | a file
//                   opened (OpenBytes), started (StartNewFile) or gone on in
//                   (TakeSetAsideFile)
//   watching_       the lines are a file on disk, checked before each operation |
//                   OpenZKF, NoteSaved, TakeLines (read again, a set-aside file gone
//                   on in), WatchNewFile | the lines replaced (SetLines, OpenText, a
//                   file opened) until one of those
//   diskPath_       the file the name leads to, links followed | OpenZKF,
//                   WatchNewFile, a whole-file save (SavedWhole), CheckFileOnDisk (the
//                   name leads to another file now) | never
//   disk_           its identity as last read or saved | OpenZKF, NoteSaved, a failed
//                   append (the file it left), FileHoldsDiskImage (a touch),
//                   TakeLinesAddedElsewhere, TakeLines, RecoverMovedWrite,
//                   TakeReplacedFileChange; its Mode by CheckFileOnDisk (only the
//                   permissions changed); its Size grown by AddLinesFromElsewhere (for
//                   its own NoteDiskTail; every caller then sets disk_ whole) |
//                   WatchNewFile (a file not yet there); {} whenever the file is not
//                   known (gone, or not read steadily)
//   diskKnown_      the file holds diskLines_ lines as Text() writes them | OpenZKF,
//                   NoteSaved, SavedWhole, TakeLines, each when the bytes are in
//                   written form | the lines replaced, WatchNewFile, a failed write,
//                   RecoverMovedWrite (unless done), AddLinesFromElsewhere (lines not
//                   in written form, or a last deal grown too long to write again in
//                   place), TakeReplacedFileChange
//   diskLines_, firstChanged_, diskTailLine_, diskTailOffset_, diskTail_   where the
//                   file ends among the lines, the first line changed since, the last
//                   deal as on disk | OpenZKF, NoteSaved, TakeLines (NoteDiskTail);
//                   AddLinesFromElsewhere (another program's lines appended: the end
//                   moved past them, diskTail_ grown, firstChanged_ moved with them) |
//                   firstChanged_ lowered by Changed, 0 when the lines are replaced;
//                   diskTail_ emptied by SavedWhole (NoteDiskTail again) when the file
//                   written is not known
//   diskDigest_     the digest of the file as saved, once a line before the last deal
//                   changed | Changed; grown by AddLinesFromElsewhere | NoteDiskTail,
//                   the lines replaced
//   pending_        the deal blocks changed since the save, each as it was (Base), and
//                   another program's deals held only here | NotePending (Put,
//                   MyInsert), TakeReplacedFileChange | NoteSaved, nothing to save, the
//                   lines replaced
//   ours_           every deal and table this run wrote, Saved once in the file |
//                   NoteOurDeal (WriteDeal), NoteOurTable (WriteTable), while the
//                   file is watched or could not be read; Saved by
//                   NoteSaved | another file opened (OpenZKF, OpenText); SaveAside from
//                   a file read-only, that cannot be written or looked at (at the last
//                   save, for any failure) keeps only what went into the new file; from
//                   any other
//                   (locked, not read, ...) it keeps them all
//   untold_         what is to be said of another program's change once a save has
//                   written it | AdoptChangedFile, NotePending, SaveAside |
//                   TellOnceSaved, another file opened (OpenZKF)
//   changeUnreported_  a change taken in with nothing of this run's written into it
//                   yet | AdoptChangedFile | NotePending (the first record written),
//                   SaveAside, the lines replaced
//   movedWrite_     a moved write's file and what it holds without this run's bytes |
//                   RecoverMovedWrite | NoteSaved, LeaveOutMovedWrite (the file read
//                   again), another file opened (OpenZKF)
//   replaced_       the file a whole-file save renamed away, held open | that save |
//                   TakeReplacedFileChange once it has looked (not while another
//                   program holds a lock, nor while a look fails), WatchNewFile,
//                   CheckFileOnDisk (the name leads to another file)
//   lookFailure_    why the last check of the file could not look at it: nothing is
//                   saved then | CheckFileOnDisk (FileHoldsDiskImage too),
//                   TakeFileChangedElsewhere | the next CheckFileOnDisk, SaveUnlooked
//   lock_, lockRefused_  the lock on the file, or another program's refusal, for the
//                   operation under way | LockDisk | the end of the outermost Entry,
//                   WatchNewFile
//   inUseReported_  the file in use by another program has been said | SaveFile |
//                   NoteSaved
//   setAside_       the files this run's boards were set aside in, by the file left |
//                   SaveAside | never (the whole run)
//   setAsideFrom_   the file the open file's boards were set aside from, which every
//                   save keeps in its header | a file opened (its header; none for "New
//                   Hands.zkf", whatever its header says), SaveAside | a new file started
//   numberedAfter_  the last board of the files random deals went to before, which
//                   new boards follow | OpenNewHands, SaveAside (from a file read-only,
//                   locked, that cannot be written, looked at or was not read: raised to
//                   the last board of the file left, where it was read) | another file opened
//                   (OpenZKF), SaveAside (any other)
//   numbersUnchecked_  why the looks at the files set aside from "New Hands.zkf" that
//                   number new boards failed (empty: they went through) |
//                   NumberAfterBoardsSetAside (OpenNewHands, NewBoardNumbersKnown) |
//                   another file opened (OpenZKF), those looks going through
//   openedReadOnly_ the file was read-only (or took no writes, see TakesNoWrites) when
//                   opened | OpenZKF | another file opened
//   toldWhereSetAside_  where the boards set aside are has been said | OpenNewHands |
//                   never
//   toldOtherDeals_ the boards set aside under numbers "New Hands.zkf" holds with other
//                   cards have been said | TellOtherDealsUnderItsNumbers | never
//   currentDeal_    the deal TableStart belongs to | WriteDeal, ReadDeal; kept by
//                   AdoptChangedFile and SaveAside | InitNewDeal, GetFirstHand,
//                   ZeroAll, the lines replaced
//   currentOut_     another program's change left that deal out of the file |
//                   AdoptChangedFile, SaveAside | PutCurrentDealBack, WriteDeal,
//                   InitNewDeal, ZeroAll, the lines replaced
#include "deal/Codes.h"
#include "deal/DurableAppend.h"
#include "deal/FileSystem.h"
#include "deal/HandFileLines.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::deal {

class ProgramFolder;

inline constexpr const char* NewHandsFileName = "New Hands.zkf";
inline constexpr const char* OldHandsFileName = "Old Hands.zkf";
inline constexpr const char* HandFileVersion = "1.1";
inline constexpr const char* HandFileEvent = "Trickworth 3 - Hand File";
// The longest player name a table holds; longer names are cut.
inline constexpr std::size_t PlayerNameLength = 25;
// The last board a DEAL line holds: its number has five digits at most.
inline constexpr int LargestDealNumber = 99999;

// The record a continuation line continues.
enum : std::uint8_t {
    ReadingHands = 0,
    ReadingCalls = 1,
    ReadingPlay = 2,
    ReadingPlayers = 3,
    ReadingNothing = 4,
};

// The error box text for a fault on a line (counted from 1) of a hand file.
std::string HandFileFaultText(std::string_view fileName, int line, std::string_view fault);
// A line of a file as a fault quotes it: at most its first 60 characters.
std::string QuotedLine(std::string_view line);

// A result record ("IMPS: NS: " or "MP: NS: ") with its value written with a
// "." and two decimals, right-aligned in at least six characters, whatever
// the locale.
std::string ResultRecordText(std::string_view key, double value);

// Cleans a name, a convention-card name or a remark for the file: line
// breaks and other control characters become blanks, and a "DEAL:" inside
// loses its colon, because a line holding "DEAL:" ends a deal's block.
std::string CleanRecordText(std::string_view text);

// The number of the last DEAL line of a hand file's text, read as
// TZKF::TheLastHand reads it of an open file; 0 when there is none.
int LastDealOfText(std::string_view bytes);

// The header line of a file of boards set aside, naming the file they were
// set aside from ("Rem: Boards set aside from New Hands.zkf"): only the
// files that say so count for the numbering of that file's boards.
std::string SetAsideLine(std::string_view from);
// The header reader of that line, the one every place that asks uses: the
// first line among the header lines (up to the first line that ends a deal
// block) that begins with "Rem: Boards set aside from ", without regard to
// case, and ends within the file's first SetAsideHeaderLimit bytes; the
// file named is the rest of the line, trailing blanks removed. `bytes` are
// the file's text, or at least its first SetAsideHeaderLimit + 1 bytes (so
// that a line cut by the limit is told from the file's last line). Its
// place (`At`, `Length`, the line end left out) is where the text holds it.
inline constexpr std::size_t SetAsideHeaderLimit = 4096;
struct SetAsideHeader {
    std::string From;
    std::size_t At = 0, Length = 0;
};
std::optional<SetAsideHeader> FindSetAsideHeader(std::string_view bytes);
// The file a hand file's text says its boards were set aside from; empty
// when it says none.
std::string SetAsideOrigin(std::string_view bytes);
// The first bytes of the file at `path` that the header reader reads; false
// when it is no regular file or cannot be read: with *error, when given,
// empty when no regular file is there, else the system's reason.
bool ReadSetAsideHeaderBytes(FileSystem& files, const std::filesystem::path& path,
                             std::string& bytes, std::string* error = nullptr);

class TZKF {
public:
    TZKF(const ProgramFolder& folder, Prompts& prompts);

    // --- the lines of the file -------------------------------------------------
    int Count() const { return lines_.Count(); }
    std::string_view Line(int index) const;
    // A copy of every line.
    std::vector<std::string> Lines() const;
    // Replaces one line (the board results rewrite an IMPS or MP line so).
    void Put(int index, std::string line);
    // The whole file as written: every line followed by CR LF.
    std::string Text() const;

    // --- opening and saving ----------------------------------------------------
    // Opens a hand file of the program folder, after saving what the file
    // open before has not saved yet. An empty name starts a new file
    // of random deals: "New Hands.zkf" becomes "Old Hands.zkf" in place of
    // the one before (see RotateNewHands); when that cannot be done, the
    // result is false and the file open before stays open. The extension
    // becomes ".zkf"; a missing file is created with a fresh header and
    // saved at once (its Scoring record the scoring in force, see
    // ScoringInForce). A file whose first line is no
    // ZKF doctype is reported and left as it is, and "New Hands.zkf" is opened
    // in its place; when "New Hands.zkf" itself is refused it is kept as
    // "Old Hands.zkf" (an earlier "Old Hands.zkf" as "Old Hands N.zkf") and a
    // new one is started. A file that exists but cannot be read whole is
    // reported and never saved over: the boards of this run go aside at its
    // save. False when the file asked for could not be opened.
    bool OpenZKF(std::string name);
    // Opens "New Hands.zkf", the file random deals go to; or, while it is
    // read-only (or in a folder this user cannot write in, see
    // TakesNoWrites) and its boards have been set aside (in this run, or in an
    // earlier one: the last "New Hands N.zkf" that can be written and says
    // its boards were set aside from it), the file they went on in. Either
    // way its new boards are numbered after every board of "New Hands.zkf"
    // and of the files set aside from it (those whose header says so, see
    // SetAsideLine); a "New Hands.zkf" that takes boards again says where
    // those set aside are, until it holds a board past them, and which of
    // them stand under numbers it holds with other cards, until it has
    // taken a board.
    bool OpenNewHands();
    // Whether the numbers of new boards are known: the looks at the files
    // set aside from "New Hands.zkf" that numbering them takes went through
    // (as the file was opened, or now, taken again). When they still fail
    // the player is told why and no new board is to be dealt. A board the
    // file lacks whose number the looks now show to be one set aside gives
    // way to the next after them (DealNumber).
    bool NewBoardNumbersKnown();
    // Whether new boards of random deals go into the open file: one that
    // takes them ("New Hands.zkf", or a "New Hands N.zkf" its boards went on
    // in), but not a "New Hands.zkf" opened read-only whose boards go on
    // elsewhere.
    bool TakesNewBoards() const;
    // Takes `bytes` as the text of the file `name` (without touching the
    // folder) and reads its header: OpenZKF's work once the file is loaded.
    bool OpenText(std::string name, std::string_view bytes);
    // Clears all lines and adds the three header lines.
    void StartZKF(std::string_view version, std::string_view event);
    void ZeroAll();
    // Writes the lines back under FileName, first taking in what another
    // program changed in the file since (see above), and always with the
    // "Doctype: ZKF 1.1" line first. When the file on disk is as this
    // object last read or saved it and every change since lies after its
    // end (a new deal, a new table of the last deal), only the new lines are
    // appended and synced; when the changes lie within the last deal's block
    // (a table of the last deal with the results of its other tables), that
    // block alone is written again (see DurableAppend.h); otherwise the
    // whole file is written to a temporary file that is renamed over it,
    // once the file is seen to be still the one expected. The file is read,
    // checked and written under an advisory lock (flock) on it, which
    // programs that take it too wait for. Should another program change the
    // file in the meantime, the save starts again from the file as it now
    // is. Either way a save cut short leaves the file reading as before or
    // as after. A failure is reported and loses nothing. False, writing
    // nothing, for a file that could not be read whole. Every attempt asks
    // for the lock on the file it is about to look at or write; while
    // another program holds it (longer than half a second), nothing is read
    // or written: the boards wait for a later save, which tries again, and
    // a message says so once.
    bool Save();
    // The last save of the file, before another takes its place or the run
    // ends: as Save, but should another program still hold its lock, the
    // file is not read and this run's boards go to a new file beside it;
    // a save that fails is tried once more, there being no later one.
    bool SaveBeforeClosing();
    // How the last save went, and the bytes it wrote.
    enum class SaveKind { None, Unchanged, Appended, LastDealRewritten, Rewritten };
    SaveKind LastSaveKind() const { return lastSaveKind_; }
    std::size_t LastSaveBytes() const { return lastSaveBytes_; }

    // --- reading ---------------------------------------------------------------
    // Makes deal n current. False, with nothing changed, when the file has no
    // line "DEAL: n"; false too when reading it reported a fault.
    bool ReadDeal(int n);
    // Whether the file holds the line "DEAL: n" (without regard to case).
    bool HasDeal(int n);
    // The lines of deal n's block, from its DEAL line to the line that ends
    // it; none when the file has no line "DEAL: n".
    std::vector<std::string> DealBlock(int n);
    // Whether a line ends a deal's block as the file is read: a DEAL line,
    // or another line with "DEAL:" in it that no record of the deal reads
    // (a deal written onto a line cut short leaves one).
    static bool EndsDealBlock(std::string_view line);
    void InitNewDeal(int n);
    void ClearTableResult();
    // Makes table n of the current deal current (nothing for n <= 0).
    void ReadTable(int n);
    double ReadIMPSfor(int n);
    double ReadMPSfor(int n);
    // The number of the last DEAL line of the file; 0 when there is none.
    int TheLastHand();
    // The line of table n whose text starts with `key` (after leading blanks,
    // without regard to case); -1 when there is none.
    int FindRecord(int n, std::string_view key);
    // Whether a table of the current deal lists `player` at any seat.
    bool AlreadyPlayed(std::string_view player);
    // Moves to the first deal the player has not played: DealNumber is left
    // one below it, so that the next board is that deal (or the first number
    // beyond the file's deals). The deals passed over are not read, only
    // where their tables start and who is listed at each: a faulty
    // deal the player has played is passed over like any other, and only
    // the deal it stops at is read (and reported when faulty, DealNumber
    // then being that deal, so that the board after it comes next).
    void GetFirstHand(std::string_view player);
    bool VulStatus(int side) const;
    std::string WhosVul() const;
    // Declarer's tricks over six, or minus the undertricks; 0 without a level.
    int DeclarerMade() const;
    // The seat's hand text: spades, hearts, diamonds, clubs, 25 characters.
    std::string CardString(int seat) const;
    // The number of tables of the current deal.
    int TableCount() const { return TableStart.empty() ? 0 : TableStart[0]; }

    // --- writing ---------------------------------------------------------------
    // Appends the current deal's block at the end of the file; it becomes the
    // current deal, with no tables.
    void WriteDeal();
    // (Also the deal a table is written to when another program's change
    // left it out of the file: it is written again before the table.)
    // Adds the current table results as a new table at the end of the current
    // deal's block.
    void WriteTable();
    // Inserts a line at LineIndex (appends it at or beyond the end) and moves
    // LineIndex past it.
    void MyInsert(std::string line);
    // After k lines were inserted into table n: moves the later tables' starts
    // and the end mark by k.
    void PadTableStart(int n, int k);
    // The Play header for Declarer: the four seats from declarer's left-hand
    // opponent to declarer.
    std::string PlayerLine() const;
    // Writes the table's IMPS record: it replaces an IMPS line or comes
    // directly after the Score line.
    void WriteImps(int table, double imps);
    // Writes the table's MP record: it replaces an MP line or comes directly
    // before the IMPS line (after the Score line when there is none).
    void WriteMatchPoints(int table, double matchPoints);

    // Shows the fault box for the line LineIndex and marks the deal faulty.
    void BadHandFile(std::string_view fault);

    // The guard of every operation that reads or changes the lines: the
    // outermost one checks the file on disk first, and lets go of the lock
    // on the file when it ends. A caller that takes places in the lines
    // (a table's records) and then writes there holds one across both, so
    // that no other program's change is read in between.
    class Entry {
    public:
        explicit Entry(TZKF& file) : depth_(file) {
            if (file.depth_ == 1) file.CheckFileOnDisk();
        }

    private:
        struct Depth {
            TZKF& File;
            explicit Depth(TZKF& file) : File(file) { ++File.depth_; }
            ~Depth() {
                if (--File.depth_ > 0) return;
                File.lock_.Release();
                File.lockRefused_ = false;
            }
            Depth(const Depth&) = delete;
            Depth& operator=(const Depth&) = delete;
        } depth_;
    };

    // --- the parsed deal and table ---------------------------------------------
    bool ErrorFlag = false; // a fault since the current deal was started
    std::string CurLine;    // the line being read, upper-cased, leading blanks removed
    std::uint8_t ReadState = ReadingNothing;
    bool InTable = false;       // a table (not a deal) is being read
    std::string Rest;           // the value of the line being read
    std::int32_t SeatsSeen = 0; // bit (2 << seat) per hand line read in this deal
    std::int32_t LineIndex = 0; // the line being read, or where the next line goes
    std::int32_t ImpsCount = 0; // IMPS records read for the current deal
    std::vector<std::string> EventLines;
    std::string DealText; // the current deal number as text
    std::string FileName; // with the extension ".zkf"
    std::int32_t DealNumber = 0;
    std::vector<std::string> Bids;    // the call tokens of the current table
    SideArray<std::string> BidSystem; // the convention-card names by side
    std::string Contract;             // padded to 6; empty when the table had no Contract record
    Seat Dealer = North;
    std::uint8_t Scoring = 0; // 0 IMP, 1 MP, 2 RUBBER
    // The scoring method (0 IMP, 1 MP, 2 RUBBER) in force: a new file is
    // started under it and says so in its Scoring record. Unset, a new file
    // takes the scoring of the file read last.
    std::function<std::uint8_t()> ScoringInForce;
    // Works out the results of every table of the current deal (the board
    // results, which the table gives): run on a deal of another program's
    // that a table of this run is written back into, so that its other
    // tables' IMPs and matchpoints count it, as a save of a new table does.
    std::function<void(TZKF&)> BoardResults;
    // Called when this run's boards go on in a new file (FileName, which
    // the table names in its caption, changed by a set-aside), before the
    // message that says so.
    std::function<void()> NewFileInUse;
    Seat Declarer = North;
    SeatArray<SuitArray<Holding>> Holdings;
    std::string HandSeed;        // the "REM: HandSeed" text, at most 16 characters
    std::uint32_t TypedSeed = 0; // a seed the player typed: deals the next new board (0 none)
    double ImpsNS = 0;
    double MatchPointsNS = 0;
    std::int32_t ScoreNS = 0;
    std::int32_t TricksNS = 0;
    std::vector<std::string> Remarks;
    std::vector<std::string> PlayerNames; // sorted and unique without regard to case
    std::vector<std::string> PlayTokens;
    SeatArray<std::string> Players;
    std::array<std::int32_t, 4> RubberValues{};
    std::int32_t CurrentTable = 0;
    // [0] the number of tables of the current deal, [k] the line of table k's
    // Table record, [count + 1] the end mark: the line after the deal's block.
    std::vector<std::int32_t> TableStart{0, 0};
    std::uint8_t Vulnerability = 0;
    // The contract worked out from the calls of a table without a Contract
    // record. It belongs to the table record; the live auction is untouched.
    CallCode LastContract = CallPass;
    tw::DoubledState DoubledState = Undoubled;

private:
    enum class LineEnd { Goes, EndsBlock };
    enum class Key;
    static Key KeyOf(std::string_view upperLine);
    LineEnd ReadLine(std::string_view line);
    // The records that a line holding "DEAL:" is read as, rather than
    // ending the deal's block.
    static bool ReadBeforeDealTest(Key key);
    enum : std::uint8_t { TableLine = 1, DealKeyLine = 2, EndsBlockLine = 3 };
    static std::uint8_t BlockKind(std::string_view line);
    // Whether a line continues the record open before it, as reading it
    // would have it: not empty, no key, and not a line that ends a block.
    static bool ContinuesRecord(std::string_view line);
    // A block line's entry: its index, doubled, and 1 for a line that ends
    // a deal's block.
    static int BlockEntry(int index, std::uint8_t kind) {
        return (index << 1) | (kind == TableLine ? 0 : 1);
    }
    void IndexLine(int index, std::uint8_t kind) const;
    static bool DealNumberOf(std::string_view line, int& n);
    bool OpenBytes(std::string name, FileBytes bytes);
    void LinesReplaced();
    void IndexReadLines();
    int DealLine(int n) const;
    void LocateTables(int dealLine);
    void ReadHeader();
    void ReadHandLine(std::string_view text);
    void ReadCallTokens(std::string_view text);
    void ReadPlayTokens(std::string_view text);
    void ReadPlayerEntry(std::string_view text);
    void ReadContract(std::string_view value);
    void ReadTricks(std::string_view value);
    void ReadScore(std::string_view value);
    double ReadResult(std::string_view value);
    bool ReadNumber(std::string_view text, std::int32_t lo, std::int32_t hi, std::int32_t& value);
    void ReadRubber(std::string_view value);
    void FindContract();
    void PlaceResult(int table, std::string_view key, std::string text, int insertAt);
    void CheckDeal(int dealLine);
    void AddPlayerName(const std::string& name);
    void SetLines(std::vector<std::string> lines);
    bool RotateNewHands();
    // A rotation left part-way by an earlier run (see HandFileRotation.cpp):
    // put back, or tidied when it was done; false while it cannot be.
    bool FinishRotation();
    std::string SetAsideNewHands();
    void ReportFault(std::string_view fileName, int line, std::string_view fault);
    // The faults found in the lines as they now stand (line number and
    // fault) that have been shown: each is shown once, however often its
    // deal is read again (the score book reads the open deal three times as
    // it opens and closes), until the lines are replaced (the file opened or
    // read again).
    std::set<std::string> faultsShown_;

    void EnsureIndex() const;
    void ShiftIndex(int from, int by);

    const ProgramFolder& folder_;
    // Every call on a file goes through the folder's file system.
    FileSystem& Files() const;
    Prompts& prompts_;
    HandFileLines lines_;
    bool contractSeen_ = false; // the table being read had a Contract record
    bool notReadWhole_ = false; // FileName could not be read whole: never saved over
    bool unsaved_ = false;      // lines changed since the file was read or saved
    // The file on disk as last read or saved holds the first diskLines_
    // lines exactly as Text() writes them (the last deal's block as
    // diskTail_ holds it, should this run have changed it since). Not known
    // after a file not in that form was read, or after a failed save.
    bool diskKnown_ = false;
    bool tookText_ = false; // OpenText took the bytes given as the file's
    FileIdentity disk_;
    int diskLines_ = 0;
    int firstChanged_ = 0; // the first line changed since; Count() when none
    // The last deal's DEAL line on disk, where it begins in the file, and
    // the file's bytes from there on as last read or saved.
    int diskTailLine_ = 0;
    std::uint64_t diskTailOffset_ = 0;
    std::string diskTail_;
    // The most a change within the last deal rewrites in place of the file.
    static constexpr std::uint64_t LargestTailReplaced = std::uint64_t{1} << 20;
    void NoteDiskTail();
    // Whether the bytes of the file as last read or saved are known here:
    // the lines before the last deal unchanged since, and diskTail_; or,
    // once this run changed a line before the last deal, a digest of them
    // taken just before that change.
    bool DiskImageHeld() const {
        return diskKnown_ && (firstChanged_ >= diskTailLine_ || diskDigest_.has_value());
    }
    std::optional<ByteDigest> diskDigest_;
    ByteDigest DigestOfDiskImage() const;
    // Whether `bytes` begin with the file as last read or saved.
    bool BeginsWithDiskImage(std::string_view bytes) const;
    // The file was saved as the lines now are (its identity `file`).
    void NoteSaved(const FileIdentity& file, SaveKind kind, std::size_t bytes);

    // --- the file on disk, and what other programs do to it ------------------
    int depth_ = 0;
    void CheckFileOnDisk();
    bool TakeLinesAddedElsewhere(const FileIdentity& now);
    bool FileHoldsDiskImage(FileIdentity& now);
    bool AddLinesFromElsewhere(std::string_view added);
    void InsertLine(std::string line);
    void TakeFileChangedElsewhere(bool present);
    void AdoptChangedFile(FileBytes bytes, const FileIdentity& identity, bool present);
    bool RecoverMovedWrite(const WrittenAt& wrote, std::uint64_t from, std::string_view tail,
                           std::string_view old);
    // The file as a moved write left it (its size and digest) and what it
    // holds without that write's bytes, until a save writes it as the lines
    // are: read again while it still begins with those bytes (another
    // program added to it before the save could), it is read without them.
    struct MovedWrite {
        std::uint64_t Size = 0, Digest = 0;
        std::string Theirs;
    };
    std::optional<MovedWrite> movedWrite_;
    void LeaveOutMovedWrite(FileBytes& bytes);
    void TakeReplacedFileChange();
    void TakeLines(HandFileLines lines, const FileIdentity& identity, std::size_t size);
    // Waits for another program's writing to end (the file's identity the
    // same a moment later), a short while at most.
    void SettleFile() const;
    // The lock on the file, held while it is read, checked and written,
    // and how long another program's is waited for (the table waits too).
    FileLock lock_;
    static constexpr int LockWaitMs = 500;
    // Takes the lock for the operation under way: false when another
    // program holds it, which is then not waited for again in the same
    // operation.
    bool LockDisk();
    bool lockRefused_ = false;
    bool inUseReported_ = false;
    // `closing`: the last save, which sets the boards aside whatever the
    // failure; `quiet`: a failure is not told (it is tried again).
    bool SaveFile(bool closing, bool quiet = false);
    // Why the last check of the file on disk could not look at it (empty:
    // it looked); nothing is saved then.
    std::string lookFailure_;
    bool SaveUnlooked(bool closing, bool quiet);
    // Says which of this run's boards and tables the file does not hold,
    // as a last save fails.
    void TellWhatIsNotSaved();
    // The file a whole-file save last replaced, held open: a program that
    // had it open may still write into it.
    ReplacedFile replaced_;
    // disk_ is the file as last read or saved ({} when there was none).
    bool watching_ = false;
    std::filesystem::path diskPath_; // FileName's file, symbolic links followed
    void WatchNewFile();
    // The deal blocks changed since the file was read or saved: the records
    // of this run not yet in the file; Base is the block as it was before
    // (none for a new deal).
    struct PendingDeal {
        int Number = 0;
        bool New = false;
        std::vector<std::string> Base;
    };
    std::vector<PendingDeal> pending_;
    bool IsPending(int n) const;
    void NotePending(int index, bool insert, std::string_view line);
    // Every deal block this run wrote into the file: the deals it dealt
    // (New) and the tables it recorded, each table as last written here; a
    // table is known by its lines without its Table line and its results
    // (Key). The file holds them all after every save, and when another
    // program's change leaves any out, they are written back. Saved: in the
    // file as last saved.
    struct OurTable {
        std::vector<std::string> Lines;
        std::string Key;
        bool Saved = false;
    };
    struct OurDeal {
        int Number = 0;
        bool New = false;
        bool Saved = false;
        std::vector<std::string> Deal; // the block up to its first table
        std::vector<OurTable> Tables;
    };
    std::vector<OurDeal> ours_;
    OurDeal& OurDealOf(int n, int dealLine);
    void NoteOurDeal();
    void NoteOurTable(int first, int end);
    static std::string TableKey(const std::vector<std::string>& lines);
    // This run's deal blocks as they are to go into a file read again: its
    // deal and its tables as held here (with their results now), and for a
    // block changed since the last save the whole block and the block as
    // it was before (Base).
    struct OurBlock {
        int Number = 0;
        bool New = false;
        bool Saved = false;
        bool Pending = false;
        std::vector<std::string> Lines, Base; // the whole block, when pending
        std::vector<std::string> Deal;
        std::vector<OurTable> Tables;
    };
    std::vector<OurBlock> OurBlocks() const;
    static std::vector<std::string> LinesOfOurBlock(const OurBlock& block, bool whole);
    // What a merge wrote back that the file held before: whole boards, or
    // tables of a board.
    struct WrittenBack {
        int Number = 0;
        int Tables = 0; // 0: the whole board
    };
    bool MergeBlock(const OurBlock& block, std::vector<WrittenBack>& writtenBack);
    void WorkOutResults(int dealLine);
    bool CutShortFrom(int dealLine, int end, const OurBlock& block,
                      std::vector<WrittenBack>& writtenBack);
    // Sends this run's records to a new file beside this one, saved at
    // once, with the message why: another deal under number `otherDeal`,
    // a file that is no longer a hand file (0), one made read-only, one
    // another program keeps locked, one that cannot be written (`why`
    // gives the reason), one that could not be looked at just before its
    // save (`why` again) or one that could not be read at all. A file made
    // read-only, that cannot be written or looked at, keeps what it holds:
    // only the records it lacks go aside. A locked one is not read, nor one that
    // could not be: all of them go aside.
    static constexpr int SetAsideReadOnly = -1;
    static constexpr int SetAsideInUse = -2;
    static constexpr int SetAsideUnwritable = -3;
    static constexpr int SetAsideUnreadable = -4;
    static constexpr int SetAsideUnlooked = -5;
    // With `named`, those of this run's boards and tables, as a message
    // names them.
    std::vector<OurBlock>
    BlocksTheFileLacks(std::vector<OurBlock> ours, int& lastDeal,
                       std::vector<std::pair<int, int>>* named = nullptr) const;
    // The files this run set its boards aside in, by the file they left.
    std::vector<std::pair<std::string, std::string>> setAside_;
    std::string SetAsideFileOf(std::string_view from) const;
    // With `origin`, the file its header says its boards were set aside from.
    bool IsOwnHandFile(std::string_view name, std::string* origin = nullptr) const;
    std::string FreeSetAsideName(std::string_view from) const;
    bool TakeSetAsideFile(const std::string& name);
    // Where the boards of a file set aside because it is read-only go on
    // when it is opened again: this run's file, or at the next start the
    // last "New Hands N.zkf" it can write.
    std::string GoesOnIn(const std::string& name) const;
    // The boards of this file follow on those of the files random deals
    // went to before, when this one is "New Hands.zkf" or stands in for it
    // while it is read-only: numbered after the last of them (0: none).
    int numberedAfter_ = 0;
    bool openedReadOnly_ = false;    // the open file was read-only when it was opened
    bool toldWhereSetAside_ = false; // where the boards set aside are has been said
    struct BoardsAside {
        std::string File;
        std::vector<int> Boards;
    };
    bool BoardsSetAside(std::string_view opened, int own, int& last, std::vector<BoardsAside>& past,
                        std::string* error) const;
    // False, with the reason in *error (the file the player knows and the
    // system's reason), when the folder cannot be listed or a ".zkf" file
    // that may be one set aside cannot have its header or its DEAL lines
    // read: no answer is taken from a look that failed.
    bool FilesSetAsideFromNewHands(std::string_view opened, std::vector<BoardsAside>& files,
                                   std::string* error) const;
    // Numbers the open file's new boards after every board set aside from
    // "New Hands.zkf" (see OpenNewHands), saying where those set aside are
    // and which stand under numbers it holds with other cards. False when a
    // look at those files failed: the boards are then numbered after the
    // file's own, none is to be dealt (NewBoardNumbersKnown), and the
    // reason is kept in numbersUnchecked_.
    bool NumberAfterBoardsSetAside(bool opened);
    bool LastBoardOfNewHands(int& own, std::string* error);
    std::string numbersUnchecked_;
    std::string NumbersUncheckedText() const;
    static std::string BoardsAsideText(const std::vector<BoardsAside>& files);
    void PutRightSavesCutShortAside() const;
    // Says which boards of the files set aside from "New Hands.zkf", open
    // and taking boards, stand under numbers it holds with other cards.
    bool TellOtherDealsUnderItsNumbers(std::string* error);
    bool OtherDealAt(int n, const std::vector<std::string>& deal) const;
    bool toldOtherDeals_ = false; // the boards under its numbers have been said
    static std::string SetAsideText(std::string_view name, int otherDeal, std::string_view newName,
                                    std::string_view why);
    bool SaveAside(const std::vector<OurBlock>& ours, int otherDeal, std::string_view why = {});
    // A save refused for good (no write allowed, in the file or beside it),
    // or the last save failing for any reason (`closing`), sets this run's
    // boards aside, as for a read-only file, while the program folder can
    // take them and, but at the last save, the file is not itself one they
    // were set aside in.
    bool SetsAsideOnFailure(int error, bool closing) const;
    // What the object has to say of another program's change, said once a
    // save has written what it says: this run's records written back into
    // the file, or saved in a new file.
    struct Untold {
        std::string Text;
        MessageKind Kind = MessageKind::Plain;
    } untold_;
    void TellOnceSaved();
    bool FileIsReadOnly() const;
    bool TakesNoWrites(const std::filesystem::path& path) const;
    void ReadHeaderQuietly();
    // Whether the block at dealLine holds deal n with the dealer,
    // vulnerability and cards of `ours` (a block's lines).
    bool SameDealAt(int dealLine, int n, const std::vector<std::string>& ours) const;
    int BlockEnd(int dealLine) const;
    // The deal TableStart belongs to (0 none), and whether another
    // program's change left it out of the file.
    int currentDeal_ = 0;
    bool currentOut_ = false;
    // A change another program made was taken in without a word, nothing
    // of this run's being written into it yet: the first record that is
    // says so.
    bool changeUnreported_ = false;
    void PutCurrentDealBack();
    // The lines WriteDeal writes for the current deal under `number`.
    std::vector<std::string> DealLinesOf(int number) const;
    void EnsureDoctypeLine();
    void EnsureSetAsideLine();
    std::string HeaderText() const;
    void InsertHeaderLines(int at, const std::vector<std::string>& lines);
    // The file the open file's boards were set aside from, as its header
    // said when it was read or as this run wrote it: every save of the file
    // keeps that line in its header (see EnsureSetAsideLine). None for "New
    // Hands.zkf": the boards set aside from it name it.
    std::string setAsideFrom_;
    // The three header lines StartZKF writes.
    std::vector<std::string> HeaderLines(std::string_view version, std::string_view event) const;
    std::vector<std::string> NewFileHeader();
    // Starts the lines of a new file of the program's own under `name`: its
    // header under the scoring in force, and its event.
    void StartNewFile(std::string name);
    SaveKind lastSaveKind_ = SaveKind::None;
    std::size_t lastSaveBytes_ = 0;
    void Changed(int index);
    void SavedWhole(std::size_t bytes, const FileIdentity& written);
    std::string TextFrom(int first) const;
    std::string_view asWritten_; // the line being read, leading blanks removed, case kept

    // Deal n to the first line "DEAL: n" (in any case), as its
    // place in dealLines_; the DEAL lines and the block lines (see
    // BlockKind) as BlockEntry values, in order.
    mutable std::unordered_map<int, int> dealIndex_;
    mutable std::vector<int> dealLines_;
    mutable std::vector<int> blockLines_;
    mutable bool indexStale_ = true;
};

} // namespace tw::deal
