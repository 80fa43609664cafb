/*
 * Gives a test a uniquely named directory under the system's temporary folder, which lives exactly
 * as long as the object, plus raw byte access to the files in it and to the fixtures.
 */
#pragma once
// A program folder of its own for one test, removed afterwards.
#include "deal/ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tw::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("trickworth-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test run.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same directory when destroyed, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    tw::deal::ProgramFolder Folder() const { return tw::deal::ProgramFolder(root_); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string; Exists tells it from an empty one.
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }

private:
    std::filesystem::path root_;
};

inline std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(TRICKWORTH_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tw::test
