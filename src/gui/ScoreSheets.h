#pragma once
// The printable score sheets players keep score on at a real table: the
// matchpoint sheet and the team (IMP) sheet. They hold no data of the
// program: each is a drawn form with a print command.
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "gui/PrintJob.h"

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace tw::gui {

// The vulnerability of a board on the matchpoint sheet, by board number.
const char* SheetVulnerability(int board);
// The 24 steps of the IMP scale as the sheets print them.
extern const std::array<const char*, 24> ImpScaleSteps;
extern const std::array<const char*, 11> Vp20Scale;
extern const std::array<const char*, 14> Vp30Scale;

// Where a sheet prints: a PDF file named by a test, else the printer (or a
// new PDF in the program folder when the machine has none, "Match Point
// Scoring.pdf", "Match Point Scoring 2.pdf", ..., see PrintTarget); a page
// printed to a PDF file is announced through `prompts`.
class ScoreSheetPrinting {
public:
    void SetPrintFile(const QString& forcedPdf, const deal::ProgramFolder& folder,
                      Prompts& prompts);
    std::function<int(QDialog&)> RunDialog;
    // The pages the last print printed.
    const std::vector<PrintedPage>& LastPrint() const { return lastPrint_; }

protected:
    // Prints the picture as large as the page takes it, in the copies
    // chosen; false when cancelled.
    bool PrintSheet(QWidget* parent, const QImage& picture, const std::string& pdfStem);

private:
    QString forcedPdf_;
    std::filesystem::path folderRoot_;
    Prompts* prompts_ = nullptr;
    std::vector<PrintedPage> lastPrint_;
};

// "Match Point Scoring ": 16 boards on the left half, 17 to 36 on the right,
// with the IMP and victory-point scales below the left half.
class TScoringForm : public QDialog, public ScoreSheetPrinting {
    Q_OBJECT
public:
    TScoringForm(const std::array<std::uint32_t, 4>& colours, QWidget* parent = nullptr);

    void FormCreate();
    void ShowImps();
    void FormActivate();
    bool BitBtn1Click();
    const QImage& Picture() const { return image_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<std::uint32_t, 4> colours_;
    QImage image_;
    QLabel* view_ = nullptr;
};

// The team sheet: our team's number, two blocks against the other teams,
// the IMP scale, the vulnerability by board and the victory-point scales.
class TTeamBack : public QDialog, public ScoreSheetPrinting {
    Q_OBJECT
public:
    explicit TTeamBack(QWidget* parent = nullptr);

    void FormActivate();
    bool BitBtn2Click();
    const QImage& Picture() const { return image_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawForm();
    QImage image_;
    QScrollArea* scrollBox_ = nullptr;
};

} // namespace tw::gui
