#pragma once
// Whole files as bytes, for tests that prepare a folder or read a fixture.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tw::test {

inline void WriteTestFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file under tests/fixtures, by its path relative to that folder.
inline std::string ReadFixture(const std::string& relative) {
    return ReadTestFile(std::filesystem::path(TRICKWORTH_FIXTURES_DIR) / relative);
}

} // namespace tw::test
