#pragma once
// A power loss for tests: a file system laid over another (a FailingFiles,
// whose stop is where the power goes) that keeps what the disk itself would
// hold of one folder, were the power to go now. A file's bytes reach the
// disk when it is synced; a name made, renamed, linked or removed in the
// folder does when the folder is synced. After the run is stopped, Lose()
// puts the folder into a state the disk may hold after the power came back:
//
// - Dropped: every write since its file's last sync, and every change of a
//   name since the folder's last sync, is lost;
// - Torn: each such write is lost, kept, or kept in part (its file holds
//   the new bytes up to some byte, the old ones after it), and each change
//   of a name is lost or kept, where one kept keeps every earlier change of
//   the same name with it, as a file system that orders the changes of each
//   name does (one renamed over another that was first moved aside keeps
//   the move aside too); the choice is a seeded draw.
//
// What the run did with the folder is taken from the calls it made through
// this file system: only the folder given is looked after, flat, without
// links that lead out of it. Every file keeps its inode through the power
// loss, as on a disk (a record that names files by inode tells them apart
// so): each is held by a link in a folder beside it until Lose(), which
// also removes that folder.
#include "deal/FileSystem.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

class PowerLossFiles : public deal::FileSystem {
public:
    // Every file now in `folder` counts as on the disk as it is.
    PowerLossFiles(deal::FileSystem& through, std::filesystem::path folder);
    ~PowerLossFiles() override;
    PowerLossFiles(const PowerLossFiles&) = delete;
    PowerLossFiles& operator=(const PowerLossFiles&) = delete;

    enum class Loss { Dropped, Torn };
    // Puts the folder as the disk holds it after the power came back (the
    // run stopped, its descriptors closed).
    void Lose(Loss loss, unsigned seed);
    // How many writes and changes of names were not yet on the disk.
    std::size_t UnsyncedFiles() const;
    std::size_t UnsyncedNames() const { return changes_.size(); }

    int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) override;
    int MakeTemporary(std::string& pattern) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;
    ssize_t Write(int fd, const void* bytes, std::size_t size) override;
    ssize_t WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Truncate(int fd, off_t size) override;
    int ChangeMode(int fd, mode_t mode) override;
    int GetFlags(int fd) override;
    int SetFlags(int fd, int flags) override;
    off_t Seek(int fd, off_t offset, int whence) override;
    int Lock(int fd, int operation) override;
    int StatOpen(int fd, struct stat& info) override;
    int Stat(const std::filesystem::path& path, struct stat& info) override;
    int StatLink(const std::filesystem::path& path, struct stat& info) override;
    int Access(const std::filesystem::path& path, int mode) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to,
               unsigned flags = 0) override;
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int ReadLink(const std::filesystem::path& path, std::string& target) override;
    int MakeFolder(const std::filesystem::path& path, mode_t mode) override;
    int List(const std::filesystem::path& folder, std::vector<Entry>& entries) override;

private:
    // A file of the folder, whatever names it has: its bytes as last synced.
    struct Node {
        std::string Durable;
        mode_t Mode = 0644;
    };
    // A change of names in the folder: a name made (From, the file Node),
    // removed (From), renamed or linked (From to To), or two names
    // exchanged.
    struct Change {
        enum Kind { Made, Removed, Renamed, Linked, Exchanged } What;
        std::string From, To;
        int Node = 0;
    };
    // The name of `path` in the folder; empty for any other path.
    std::string NameIn(const std::filesystem::path& path) const;
    // A new file, held by a link beside the folder.
    int NewNode(const std::filesystem::path& path, mode_t mode);
    void Made(const std::string& name, int fd, mode_t mode);
    std::filesystem::path Held(int node) const;
    std::string Current(int node) const;
    static void Apply(const Change& change, std::map<std::string, int>& names);

    deal::FileSystem& through_;
    std::filesystem::path folder_, held_;
    std::vector<Node> nodes_;
    std::map<std::string, int> names_;  // the folder as it now is
    std::map<std::string, int> synced_; // the folder as its last sync left it
    std::vector<Change> changes_;       // since then
    std::map<int, int> open_;           // descriptor to node; -1 the folder
};

} // namespace tw::test
