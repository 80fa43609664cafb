/*
 * Builds file names that fit the file system and makes a new file under the first name that is
 * free. CreateNumberedFile turns the given text into a plain UTF-8 stem with FileStem, then tries
 * NumberedFileName for 1, 2, 3 and so on. The open call itself decides whether a name is free, so
 * no other program can take it between a check and the making.
 */
#include "deal/NewFileName.h"

#include "deal/Codes.h"
#include "deal/ProgramFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace tw::deal {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`
// (no overlong form, no surrogate, nothing above U+10FFFF); 0 for none.
std::size_t Utf8CharLength(std::string_view text) {
    // The text must not be empty, since the lead byte is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 could only begin overlong forms. The narrowed second byte below shuts out overlong
    // forms after E0 and F0, surrogates after ED, and values above U+10FFFF after F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so the second byte is read only when it exists.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The UTF-8 text cut to at most `bytes` bytes, at a character's start.
std::string_view CutUtf8(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    // Steps back from a continuation byte to the start of its character. Cutting the two bytes C3
    // A9 to 1 lands on A9, so the end moves to 0 and the whole character is dropped.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string FileStem(std::string_view text) {
    const std::string utf8 = IsUtf8(text) ? std::string(text) : Utf8From1252(text);
    return SafeFileName(utf8);
}

std::string NumberedFileName(std::string_view stem, std::string_view extension, int number) {
    // The suffix is never cut; only the stem gives way. For ".pdf" and number 12 it is " 12.pdf",
    // 7 bytes, which leaves 248 for the stem.
    const std::string suffix =
        (number <= 1 ? std::string() : " " + std::to_string(number)) + std::string(extension);
    const std::size_t room =
        MaxFileNameBytes > suffix.size() ? MaxFileNameBytes - suffix.size() : 0;
    return std::string(CutUtf8(stem, room)) + suffix;
}

std::filesystem::path CreateNumberedFile(FileSystem& files, const std::filesystem::path& folder,
                                         std::string_view stem, std::string_view extension,
                                         std::string* error, int maxNumber, int* fd) {
    const auto fail = [&](const std::string& reason) {
        if (error != nullptr) *error = reason;
        return std::filesystem::path();
    };
    const std::string plainStem = FileStem(stem);
    const std::string first = NumberedFileName(plainStem, extension, 1);
    // An empty folder would make the path relative and put the file in the current folder.
    if (folder.empty()) return fail("no folder was given for " + first);
    for (int number = 1; number <= maxNumber; ++number) {
        const std::string name = NumberedFileName(plainStem, extension, number);
        // The stem is plain; so must the whole name be, the extension too,
        // or the file could land outside the folder.
        if (!IsPlainFileName(name) || !IsUtf8(name))
            return fail("\"" + name + "\" is not a plain file name");
        const std::filesystem::path path = folder / name;
        const int made =
            files.Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // The descriptor goes to the caller if one was asked for; otherwise it is closed here and
        // just the empty file remains.
        if (made >= 0) {
            if (fd != nullptr)
                *fd = made;
            else
                files.Close(made);
            return path;
        }
        // Only a taken name leads on to the next number. Another failure, such as a folder that
        // cannot be written in, ends the search with the system's reason.
        if (errno != EEXIST)
            return fail("cannot make " + path.string() + ": " + std::strerror(errno));
    }
    return fail("every name from " + first + " to " +
                NumberedFileName(plainStem, extension, maxNumber) + " is taken in " +
                folder.string());
}

} // namespace tw::deal
