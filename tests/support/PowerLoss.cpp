/*
 * Simulates what a disk may hold after the power fails, for one folder of files. Calls are passed
 * on to another file system, and on the way it is noted which file each name stands for, which
 * bytes of a file were last synced and which changes of names came since the folder was last
 * synced. Files are numbered nodes, kept apart from their names, so that renames, links and
 * removals move names and leave the nodes alone. Lose then builds the folder again from the synced
 * state and, for a torn loss, from a seeded choice of what came after it.
 */
#include "support/PowerLoss.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small seeded draw (xorshift).
struct Draw {
    // The seed is spread over 64 bits. A state of 0 would stay 0 through every shift, so it is
    // replaced by 1.
    explicit Draw(unsigned seed)
        : state(0x9E3779B97F4A7C15ull ^ (std::uint64_t{seed} * 2654435761u)) {
        if (state == 0) state = 1;
    }
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Draws from 0 to n - 1; an n of 0 gives 0 and takes no number from the sequence.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    std::uint64_t state;
};

} // namespace

// What the folder holds at the start counts as synced, names and bytes alike. The held folder lies
// beside it, not inside, so that it is not listed with the files, and near enough for hard links,
// which cannot cross file systems.
PowerLossFiles::PowerLossFiles(deal::FileSystem& through, fs::path folder)
    : through_(through), folder_(std::move(folder)),
      held_(folder_.parent_path() / (folder_.filename().string() + ".held")) {
    fs::remove_all(held_);
    fs::create_directory(held_);
    for (const auto& entry : fs::directory_iterator(folder_)) {
        // is_regular_file follows a symbolic link, so links need the second test to be passed
        // over.
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        const int node = NewNode(entry.path(), info.st_mode & 07777);
        nodes_[static_cast<std::size_t>(node)].Durable = ReadWhole(entry.path());
        names_.emplace(entry.path().filename().string(), node);
    }
    synced_ = names_;
}

PowerLossFiles::~PowerLossFiles() {
    std::error_code ec;
    fs::remove_all(held_, ec);
}

// Compares the paths as written, without resolving them. A path outside the folder, or the folder
// itself, gives the empty string, which callers take as not tracked.
std::string PowerLossFiles::NameIn(const fs::path& path) const {
    return path.parent_path() == folder_ ? path.filename().string() : std::string();
}

fs::path PowerLossFiles::Held(int node) const {
    return held_ / std::to_string(node);
}

// The hard link keeps the inode, and so its bytes, within reach after its name is removed or
// another file is renamed over it. Durable starts empty: a new file has no bytes on the disk until
// its first sync. Nodes are not removed, so a number stays valid as an index.
int PowerLossFiles::NewNode(const fs::path& path, mode_t mode) {
    nodes_.push_back({});
    nodes_.back().Mode = mode;
    const int node = static_cast<int>(nodes_.size()) - 1;
    ::link(path.c_str(), Held(node).c_str());
    return node;
}

void PowerLossFiles::Made(const std::string& name, int fd, mode_t mode) {
    struct stat info {};
    // The mode the file really got is preferred, since the umask may have taken bits from the one
    // asked for.
    if (::fstat(fd, &info) == 0) mode = info.st_mode & 07777;
    const int node = NewNode(folder_ / name, mode);
    names_[name] = node;
    changes_.push_back({Change::Made, name, "", node});
    open_[fd] = node;
}

std::string PowerLossFiles::Current(int node) const {
    return ReadWhole(Held(node));
}

// Replays one change on a map of names, which Lose starts from the synced names. A rename, link or
// exchange whose names are missing there changes nothing.
void PowerLossFiles::Apply(const Change& change, std::map<std::string, int>& names) {
    switch (change.What) {
    case Change::Made: names[change.From] = change.Node; break;
    case Change::Removed: names.erase(change.From); break;
    case Change::Renamed:
        if (const auto from = names.find(change.From); from != names.end()) {
            const int node = from->second;
            names.erase(from);
            names[change.To] = node;
        }
        break;
    case Change::Linked:
        if (const auto from = names.find(change.From); from != names.end())
            names[change.To] = from->second;
        break;
    case Change::Exchanged: {
        const auto a = names.find(change.From), b = names.find(change.To);
        if (a != names.end() && b != names.end()) std::swap(a->second, b->second);
        break;
    }
    }
}

// Looks at every node, also those with no name left. A new file that is still empty equals its
// empty Durable and is not counted.
std::size_t PowerLossFiles::UnsyncedFiles() const {
    std::size_t unsynced = 0;
    for (std::size_t node = 0; node < nodes_.size(); ++node)
        if (Current(static_cast<int>(node)) != nodes_[node].Durable) ++unsynced;
    return unsynced;
}

// Works in three steps: which changes of names survive, which bytes each named file has, then the
// folder itself. The same seed and history give the same result. The held links are gone
// afterwards, so this comes last in the life of the object.
void PowerLossFiles::Lose(Loss loss, unsigned seed) {
    Draw draw(seed);
    // The changes of names that reach the disk: none, or a draw in which
    // each kept change keeps every earlier one of the same name.
    std::vector<bool> kept(changes_.size(), false);
    if (loss == Loss::Torn)
        for (std::size_t j = 0; j < changes_.size(); ++j)
            kept[j] = draw.Below(2) == 1;
    const auto shares = [](const Change& a, const Change& b) {
        // To is empty for a file made or removed; two empty names must not count as a shared one.
        for (const std::string* x : {&a.From, &a.To})
            for (const std::string* y : {&b.From, &b.To})
                if (!x->empty() && *x == *y) return true;
        return false;
    };
    // Goes backwards so that a change marked here passes the mark on in its turn. With x made, x
    // renamed to y and y removed, keeping the removal keeps the rename through y, and the rename
    // then keeps the making through x.
    for (std::size_t j = changes_.size(); j-- > 0;)
        if (kept[j])
            for (std::size_t i = 0; i < j; ++i)
                if (shares(changes_[i], changes_[j])) kept[i] = true;
    std::map<std::string, int> names = synced_;
    for (std::size_t j = 0; j < changes_.size(); ++j)
        if (kept[j]) Apply(changes_[j], names);
    // Each file's bytes: as last synced, or, torn, as now, or as now up to
    // some byte and as last synced after it.
    std::map<int, std::string> bytes;
    for (const auto& [name, node] : names) {
        // Two linked names share a node; its bytes are drawn once, so that both show the same
        // text.
        if (bytes.count(node)) continue;
        const std::string& durable = nodes_[static_cast<std::size_t>(node)].Durable;
        std::string now = loss == Loss::Torn ? Current(node) : durable;
        if (now != durable) {
            const std::size_t way = draw.Below(3);
            if (way == 0) {
                now = durable;
            } else if (way == 2) {
                // The cut falls between the first differing byte and the end of the present text.
                // With "ABCD" synced and "ABxyz" now, same is 2 and cut is 2 to 5; a cut at 3
                // gives "ABx" and then "D" from the synced text.
                const auto differ =
                    std::mismatch(now.begin(), now.end(), durable.begin(), durable.end());
                const std::size_t same = static_cast<std::size_t>(differ.first - now.begin());
                const std::size_t cut = same + draw.Below(now.size() - same + 1);
                std::string torn = now.substr(0, cut);
                if (cut < durable.size()) torn += durable.substr(cut);
                now = std::move(torn);
            }
        }
        bytes.emplace(node, std::move(now));
    }
    // The folder as the disk holds it, each file under its own inode.
    for (const auto& [node, text] : bytes) {
        const fs::path held = Held(node);
        // Written through the held link, which keeps the inode. The mode is opened up first, as
        // the file may be read-only, and the tracked mode is set after the writing.
        if (Current(node) != text) {
            ::chmod(held.c_str(), 0644);
            std::ofstream(held, std::ios::binary | std::ios::trunc) << text;
        }
        ::chmod(held.c_str(), nodes_[static_cast<std::size_t>(node)].Mode);
    }
    // The names can go now because the held links still keep the inodes; the held folder is
    // removed only once the new names are linked.
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.is_symlink() || entry.is_regular_file()) fs::remove(entry.path());
    for (const auto& [name, node] : names)
        fs::create_hard_link(Held(node), folder_ / name);
    fs::remove_all(held_);
}

int PowerLossFiles::Open(const fs::path& path, int flags, mode_t mode) {
    const std::string name = NameIn(path);
    const bool known = names_.count(name) > 0;
    const int fd = through_.Open(path, flags, mode);
    if (fd < 0) return fd;
    // Node -1 marks a descriptor of the folder itself, whose sync makes names last. For a file
    // elsewhere any old entry is dropped, since descriptor numbers are used again.
    if (path == folder_)
        open_[fd] = -1;
    else if (name.empty())
        open_.erase(fd);
    else if (!known)
        Made(name, fd, mode);
    else
        open_[fd] = names_[name];
    return fd;
}

int PowerLossFiles::MakeTemporary(std::string& pattern) {
    const int fd = through_.MakeTemporary(pattern);
    if (fd >= 0) {
        // The pattern is read after the call, when it holds the name that was made.
        if (const std::string name = NameIn(pattern); !name.empty()) Made(name, fd, 0600);
    }
    return fd;
}

ssize_t PowerLossFiles::Read(int fd, void* buffer, std::size_t size) {
    return through_.Read(fd, buffer, size);
}

ssize_t PowerLossFiles::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return through_.ReadAt(fd, buffer, size, offset);
}

// Nothing is noted for a write: unsynced bytes show as a difference between the held file and its
// Durable.
ssize_t PowerLossFiles::Write(int fd, const void* bytes, std::size_t size) {
    return through_.Write(fd, bytes, size);
}

ssize_t PowerLossFiles::WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) {
    return through_.WriteAt(fd, bytes, size, offset);
}

// Syncing a file makes its bytes last but not its name; that takes a sync of the folder, which in
// turn leaves the bytes of files as they were. A failed sync makes nothing last.
int PowerLossFiles::Sync(int fd) {
    const int result = through_.Sync(fd);
    if (result != 0) return result;
    const auto open = open_.find(fd);
    if (open == open_.end()) return result;
    if (open->second < 0) {
        synced_ = names_;
        changes_.clear();
    } else {
        nodes_[static_cast<std::size_t>(open->second)].Durable = Current(open->second);
    }
    return result;
}

int PowerLossFiles::Close(int fd) {
    open_.erase(fd);
    return through_.Close(fd);
}

int PowerLossFiles::Truncate(int fd, off_t size) {
    return through_.Truncate(fd, size);
}

// A mode counts as lasting at once, without a sync: Lose gives the file the latest one.
int PowerLossFiles::ChangeMode(int fd, mode_t mode) {
    const int result = through_.ChangeMode(fd, mode);
    if (const auto open = open_.find(fd); result == 0 && open != open_.end() && open->second >= 0)
        nodes_[static_cast<std::size_t>(open->second)].Mode = mode & 07777;
    return result;
}

int PowerLossFiles::GetFlags(int fd) {
    return through_.GetFlags(fd);
}

int PowerLossFiles::SetFlags(int fd, int flags) {
    return through_.SetFlags(fd, flags);
}

off_t PowerLossFiles::Seek(int fd, off_t offset, int whence) {
    return through_.Seek(fd, offset, whence);
}

int PowerLossFiles::Lock(int fd, int operation) {
    return through_.Lock(fd, operation);
}

int PowerLossFiles::StatOpen(int fd, struct stat& info) {
    return through_.StatOpen(fd, info);
}

int PowerLossFiles::Stat(const fs::path& path, struct stat& info) {
    return through_.Stat(path, info);
}

int PowerLossFiles::StatLink(const fs::path& path, struct stat& info) {
    return through_.StatLink(path, info);
}

int PowerLossFiles::Access(const fs::path& path, int mode) {
    return through_.Access(path, mode);
}

int PowerLossFiles::Rename(const fs::path& from, const fs::path& to, unsigned flags) {
    const std::string a = NameIn(from), b = NameIn(to);
    const bool exchange = (flags & RENAME_EXCHANGE) != 0;
    const auto source = names_.find(a), target = names_.find(b);
    const bool tracked = !a.empty() && !b.empty() && source != names_.end();
    // Renaming between two links to the same file succeeds and leaves both names, so no change may
    // be noted.
    const bool same = tracked && target != names_.end() && target->second == source->second;
    const int result = through_.Rename(from, to, flags);
    if (result != 0 || !tracked || same) return result;
    if (exchange) {
        if (target == names_.end()) return result;
        std::swap(source->second, target->second);
        changes_.push_back({Change::Exchanged, a, b, 0});
        return result;
    }
    // A file replaced under the new name keeps its node. If "a" was node 0 and a temporary file,
    // node 1, is renamed to it, a loss of that rename puts node 0 back under "a".
    const int node = source->second;
    names_.erase(source);
    names_[b] = node;
    changes_.push_back({Change::Renamed, a, b, 0});
    return result;
}

int PowerLossFiles::Link(const fs::path& from, const fs::path& to) {
    const int result = through_.Link(from, to);
    const std::string a = NameIn(from), b = NameIn(to);
    if (const auto source = names_.find(a); result == 0 && !b.empty() && source != names_.end()) {
        names_[b] = source->second;
        changes_.push_back({Change::Linked, a, b, 0});
    }
    return result;
}

// Only the name goes; the node and its held link stay, since a removal that is not synced may be
// undone by the loss.
int PowerLossFiles::Unlink(const fs::path& path) {
    const std::string name = NameIn(path);
    const int result = through_.Unlink(path);
    if (result == 0 && names_.erase(name) > 0) changes_.push_back({Change::Removed, name, "", 0});
    return result;
}

int PowerLossFiles::ReadLink(const fs::path& path, std::string& target) {
    return through_.ReadLink(path, target);
}

int PowerLossFiles::MakeFolder(const fs::path& path, mode_t mode) {
    return through_.MakeFolder(path, mode);
}

int PowerLossFiles::List(const fs::path& folder, std::vector<Entry>& entries) {
    return through_.List(folder, entries);
}

} // namespace tw::test
