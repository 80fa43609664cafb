#pragma once
// What every fuzz target shares: prompts that show nothing, a scratch
// program folder, and a check that stops the run with a message when a
// reader breaks a rule it must keep.
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::fuzz {

class SilentPrompts : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// A program folder of its own for the run, made once and removed at its end.
inline const deal::ProgramFolder& ScratchFolder() {
    struct Scratch {
        deal::ProgramFolder Folder;
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(Folder.Root(), ec);
        }
    };
    static const Scratch scratch{[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trickworth-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return deal::ProgramFolder(pattern);
    }()};
    return scratch.Folder;
}

inline void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace tw::fuzz
