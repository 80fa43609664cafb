#pragma once
// The program folder: the per-user writable folder that holds the options,
// the alert texts, the convention cards, the hand files, the statistics and
// the card images. Every file is opened by its plain name in it, looked up
// without regard to case, because the shipped names mix case ("Alerts.TXT",
// ".CC" and ".cc"). Names are bytes (Windows-1252) and are used as they are.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {

// Where the program folder is: $TRICKWORTH_HOME when set and not empty, else
// "Trickworth" in the XDG data folder ($XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share). `getEnv` answers an environment variable or
// nothing; by default the process environment.
std::filesystem::path
LocateProgramFolder(const std::function<std::optional<std::string>(const char*)>& getEnv = {});

// The largest file the program reads: larger than any hand file it writes.
inline constexpr std::size_t MaxReadBytes = std::size_t{256} << 20;

// Reads a whole regular file; false with the reason in *error when it cannot
// be read whole. A folder, a pipe or a device of that name is refused
// without waiting on it, and so is a file larger than `maxBytes`.
bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string* error,
              std::size_t maxBytes = MaxReadBytes);

// The bytes of a file: mapped from the file read-only (a large hand file
// is then not copied at all), or held in memory.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::string bytes) : owned_(std::move(bytes)) {}
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const {
        return map_ ? std::string_view(static_cast<const char*>(map_), size_) : owned_;
    }
    // Keeps only the first `size` bytes.
    void Shrink(std::size_t size);

private:
    friend bool MapFile(const std::filesystem::path&, FileBytes&, std::string*, std::size_t);
    void Release();
    std::string owned_;
    void* map_ = nullptr;
    std::size_t mapLength_ = 0;
    std::size_t size_ = 0;
};

// Reads a whole regular file as ReadFile does, mapping it rather than
// copying it. Reading the bytes of a file another program has since cut
// short in place stops the program, so whoever holds them checks that the
// file is still as it was mapped before reading them (the hand file object
// does so before every operation).
bool MapFile(const std::filesystem::path& path, FileBytes& bytes, std::string* error,
             std::size_t maxBytes = MaxReadBytes);

// Splits text into its lines: a line ends at LF, and every CR before the LF
// is dropped, so CR LF and CR CR LF ends read as LF; a UTF-8 byte-order mark
// at the start of the text is dropped too. No line for an empty text or
// after a final LF.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The file a path stands for: when the path is a symbolic link, the file it
// leads to (through every link on the way, a link to a file not yet made
// included); otherwise the path itself.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Replaces a whole file: the bytes go to a temporary file in the same folder,
// which is then renamed over the old one, so the old file stays whole until
// the new one is complete. A path that is a symbolic link is written
// through: the temporary file goes beside the file it leads to and is
// renamed over that file, and the link stays. False with the reason in
// *error when anything fails; the old file is then left as it was.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// True when `name` is a plain file name in the folder: not empty, not "." or
// "..", no "/" and no "\\", no control character.
bool IsPlainFileName(std::string_view name);

// Turns any text (a player's name, a card name) into a plain file name:
// "/", "\\" and control characters become "_", and a name that is empty or
// only dots is prefixed by "_". Plain names come back unchanged.
std::string SafeFileName(std::string_view text);

class ProgramFolder {
public:
    explicit ProgramFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Creates the folder when needed. On the first start (no options file in
    // the folder yet) copies into it every file of the shipped folders (the
    // source's data/ and the images drawn by the build) that it does not
    // already hold by name without regard to case, never overwriting one;
    // only the files at the top of each shipped folder, as the program folder
    // is flat. False with the reason in *error when the folder cannot be made
    // or a file cannot be copied.
    bool Prepare(const std::vector<std::filesystem::path>& shippedFolders,
                 std::string* error) const;

    // The path of the file `name` in the folder: the existing file whose name
    // matches without regard to case (an exact match first), else the name as
    // given. Throws std::invalid_argument when `name` is not a plain file name.
    std::filesystem::path PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // Whether something of that name, a regular file or not, is in the folder.
    bool Holds(std::string_view name) const;
    // Reads, writes (atomically, see WriteFileAtomic) and removes a file of the
    // folder by its plain name. A name that is not plain fails with a reason.
    bool Read(std::string_view name, std::string& bytes, std::string* error,
              std::size_t maxBytes = MaxReadBytes) const;
    bool Map(std::string_view name, FileBytes& bytes, std::string* error) const;
    bool Write(std::string_view name, std::string_view bytes, std::string* error) const;
    bool Remove(std::string_view name, std::string* error) const;

    // The names of the regular files in the folder whose names end in
    // `extension` (without regard to case; e.g. ".sta"), sorted.
    std::vector<std::string> ListFiles(std::string_view extension) const;

    // Removes the temporary files that a whole-file write killed part-way
    // left behind (".NAME.XXXXXX", see WriteFileAtomic). Only while this run
    // holds the folder's lock, so that no other copy's write is in progress.
    void RemoveStaleTemporaryFiles() const;

private:
    std::filesystem::path root_;
};

// The lock that keeps two copies of the program off one program folder: a
// lock file in the folder held with flock, which the system lets go of when
// the run ends in any way, a crash or a kill included.
class FolderLock {
public:
    static constexpr const char* FileName = ".Trickworth.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result {
        Taken,
        InUse,       // another run holds the lock
        NotWritable, // the lock file cannot be made or opened, or the folder cannot be written
    };
    // Takes the lock of the folder, which must be one the program can write
    // in; else the reason in *error.
    Result Acquire(const ProgramFolder& folder, std::string* error);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

} // namespace tw::deal
