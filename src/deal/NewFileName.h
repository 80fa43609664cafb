#pragma once
// New files that never replace an earlier one: a print with no printer
// goes to a PDF file of its own in the program folder, "Score Book.pdf" the
// first time, "Score Book 2.pdf" when that name is taken, then
// "Score Book 3.pdf", and so on; whatever was printed before stays as it was.
#include "deal/FileSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tw::deal {

// The longest file name, in bytes, that the file systems take.
inline constexpr std::size_t MaxFileNameBytes = 255;
// The highest number a new file's name is given.
inline constexpr int MaxFileNumber = 9999;

// The stem a new file is named after, from any text (a card's name): a
// plain file name (SafeFileName: no "/" or "\\", no control character,
// never "." or ".."), in UTF-8 as this platform's file names are written; a
// text that is not valid UTF-8 is read as Windows-1252.
std::string FileStem(std::string_view text);

// The name of the `number`th file of a stem: the stem and the extension
// (".pdf") for 1, else the stem, a blank, the number and the extension
// ("Score Book 2.pdf"). A stem too long for the name to fit
// MaxFileNameBytes is cut, never inside a UTF-8 character.
std::string NumberedFileName(std::string_view stem, std::string_view extension, int number);

// Makes a new, empty file in `folder`, through `files`, at the first free
// name of the stem (FileStem of `stem`, numbered 1 to `maxNumber` as
// NumberedFileName), made there and then with O_EXCL: a name already taken
// by anything (a file, a folder, a symbolic link, even one leading nowhere)
// is passed over, never opened, so nothing that is there is replaced. The
// path of the file made; empty, with the reason in *error, when none could
// be made (the folder cannot be written in, every name is taken). With
// `fd`, the file is left open for writing and *fd is its descriptor, for the
// caller to write the file through (the name may lead elsewhere by then)
// and close.
std::filesystem::path CreateNumberedFile(FileSystem& files, const std::filesystem::path& folder,
                                         std::string_view stem, std::string_view extension,
                                         std::string* error, int maxNumber = MaxFileNumber,
                                         int* fd = nullptr);

} // namespace tw::deal
