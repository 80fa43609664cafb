#pragma once
// The small windows of the shell: the custom colours window, the welcome
// window that asks for the player's name, the questions-and-answers window,
// the splash window, the about window, the plain dialog frame, and the help
// window that shows the program's HTML help pages.
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "gui/MyCard.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw::gui {

// A colour as the text of its red, green and blue values: 0xC0C0C0 gives
// "192-192-192"; the high byte is not shown.
std::string ColorToRGBText(std::uint32_t colour);

// The name of the user logged on to the machine.
std::string GetWindowsUserName();

// "Custom Colors": one panel per screen colour; a click chooses that slot's
// colour, refusing a colour another slot already has.
class TCustomColors : public QDialog {
    Q_OBJECT
public:
    // Runs the colour dialog: the chosen colour, or nothing when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& initial)>;

    TCustomColors(std::array<std::uint32_t, 4>& colours, Prompts& prompts,
                  const deal::ProgramFolder* folder, QWidget* parent = nullptr);
    void SetColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

    void FormActivate();
    // A click on the panel of slot 0..3.
    void ColorClick(int slot);
    QLabel* ColourLabel(int slot) const { return labels_[static_cast<std::size_t>(slot)]; }
    QWidget* ColourPanel(int slot) const { return panels_[static_cast<std::size_t>(slot)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<std::uint32_t, 4>& colours_;
    Prompts& prompts_;
    const deal::ProgramFolder* folder_;
    ColourChooser chooser_;
    std::array<QWidget*, 4> panels_{};
    std::array<QLabel*, 4> labels_{};

    void ShowCaptionsReadably();
};

// "Initial hand": asks for the player's name, starting from the login name.
class TWelcomeForm : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeForm(const std::string& defaultName, QWidget* parent = nullptr);
    QLineEdit* CurrentPlayer() const { return currentPlayer_; }
    // The thirteen lines of the welcome text.
    static const std::array<const char*, 13>& WelcomeText();

private:
    QLineEdit* currentPlayer_;
};

// "More Help": the text of "Answers.txt".
class TReadMeForm : public QDialog {
    Q_OBJECT
public:
    TReadMeForm(const deal::ProgramFolder& folder, Prompts& prompts, QWidget* parent = nullptr);
    // Loads the answers, or says the file can't be found and leaves the box empty.
    void FormActivate();
    QPlainTextEdit* Memo() const { return memo_; }

private:
    const deal::ProgramFolder& folder_;
    Prompts& prompts_;
    QPlainTextEdit* memo_;
};

// "Welcome to Trickworth", shown while the program starts: one window
// without a frame of its own, centred on the screen.
class TSplashScreen : public QFrame {
    Q_OBJECT
public:
    TSplashScreen();
    // Shows the window in front and paints it at once, even though the
    // program then works on without serving its events for a while: the
    // window system is given a moment to put the window on the screen.
    void ShowPainted();
    // Once the table window is shown: keeps this window in front of it, as
    // the table's own, and paints both. Every window the program opens
    // meanwhile (the name question, a message) stands in front of this one,
    // so that this one stays between them and the table.
    void StayInFront(QWidget* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> table_;
};

// "About Trickworth".
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    void FormActivate();
    QLabel* Version() const { return version_; }

private:
    QLabel* version_;
};

// The plain dialog frame "Dialog", centred on the screen: a panel with a
// bevel over an OK and a Cancel button. A dialog built on it puts its own
// controls into the panel and may recaption the two buttons; OK runs
// OKClick, which closes the dialog with OK unless the dialog checks first,
// and Cancel closes it with Cancel.
class TVornDlb : public QDialog {
    Q_OBJECT
public:
    explicit TVornDlb(QWidget* parent = nullptr);
    QFrame* Panel() const { return panel_; }
    QPushButton* OKBtn() const { return ok_; }
    QPushButton* CancelBtn() const { return cancel_; }

protected:
    virtual void OKClick() { accept(); }
    void showEvent(QShowEvent* event) override;

private:
    QFrame* panel_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool centred_ = false;
};

// The help window over the HTML pages in the program folder.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(const deal::ProgramFolder& folder, const QString& page, QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The first page of the help.
inline constexpr const char* HelpContentsPage = "TrickworthHelp.html";
// Opens the help window at a page, modally.
void ShowHelp(const deal::ProgramFolder& folder, const QString& page, QWidget* parent);

} // namespace tw::gui
