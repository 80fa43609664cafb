#pragma once
// What the game logic asks of the person at the table: messages and
// questions. The Qt window implements it with message boxes; tests use a
// scripted double that answers in order and fails on an unexpected prompt.
// The table layer adds the dialogs by kind, the hint pad and the player's name.
#include <string>

namespace tw {

enum class MessageKind { Plain, Error, Information, Warning };

class Prompts {
public:
    virtual ~Prompts() = default;
    // A notice with an OK button. Texts are Windows-1252 bytes.
    virtual void Message(const std::string& text, MessageKind kind = MessageKind::Plain) = 0;
    // A confirmation with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A confirmation with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
};

} // namespace tw
