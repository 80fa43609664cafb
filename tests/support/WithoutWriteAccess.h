#pragma once
// Runs a piece of a test where a folder cannot be written: in a child
// process that, when the tests run as root (who may write anywhere), takes
// the identity of the unprivileged user "nobody", and otherwise finds the
// folder made read-only for the while. The child hands back a text, which
// the test then checks.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tw::test {

inline std::string WithoutWriteAccess(const std::filesystem::path& folder,
                                      const std::function<std::string()>& action) {
    namespace fs = std::filesystem;
    const bool root = ::geteuid() == 0;
    const fs::perms before = fs::status(folder).permissions();
    // Readable and searchable by anyone, writable by its owner only (and by
    // nobody at all when the tests do not run as root).
    fs::permissions(folder, root ? fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec
                                 : fs::perms::owner_read | fs::perms::owner_exec);
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        constexpr uid_t Nobody = 65534;
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
        const std::string text = action();
        (void)!::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    fs::permissions(folder, before);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed";
    return text;
}

} // namespace tw::test
