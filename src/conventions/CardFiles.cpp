// Reading a card file from the program folder and writing it back.
#include "conventions/ConventionCard.h"
#include "deal/ProgramFolder.h"

namespace tw::conventions {

std::string CardBaseName(std::string_view fileName) {
    if (fileName.size() >= 3 && UpperAscii(fileName.substr(fileName.size() - 3)) == ".CC")
        fileName.remove_suffix(3);
    return std::string(fileName);
}

bool TTheCC::FiletoList(const deal::ProgramFolder& folder) {
    if (!folder.Exists(CardFileName)) {
        prompts_.Message("The " + CardFileName + " has been deleted!!");
        std::vector<std::string> cards;
        if (std::string error; !folder.ListFiles(".cc", cards, &error)) {
            prompts_.Message("The convention cards could not be listed: " + error + ".",
                             MessageKind::Error);
            return false;
        }
        if (cards.empty()) {
            prompts_.Message(
                "No .CC files (convention cards) have been found. You must now re-install "
                "Trickworth");
            return false;
        }
        CardFileName = cards.front();
    }
    std::string bytes, error;
    if (!folder.Read(CardFileName, bytes, &error)) {
        prompts_.Message("The " + CardFileName + " could not be read: " + error,
                         MessageKind::Error);
        return false;
    }
    LoadText(bytes, CardFileName);
    return true;
}

bool TTheCC::SaveCCFile(const deal::ProgramFolder& folder, bool force) {
    if (!force) {
        if (!Modified) return false;
        // The card is named: the question may come just before another
        // card is shown or named (a tab, Open CC, Save CC As).
        if (!prompts_.AskYesNo("Save the changes made to this cc (" + CardBaseName(CardFileName) +
                               ")?"))
            return false;
    }
    std::string error;
    if (!folder.Write(CardFileName, CardText(), &error)) {
        // Nothing is lost: the old file stays whole and the changes stay marked.
        prompts_.Message("The " + CardFileName + " could not be saved: " + error,
                         MessageKind::Error);
        return false;
    }
    if (AfterSave) AfterSave(CardBaseName(CardFileName));
    Modified = false;
    return true;
}

} // namespace tw::conventions
