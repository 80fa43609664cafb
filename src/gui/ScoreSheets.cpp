/*
 * Draws two blank bridge score sheets at fixed pixel positions and shows each in a dialog with a
 * print and a close button. Each constructor first paints its image and then hands it to
 * PictureView, which puts a copy into a label; the order matters, since the label does not follow
 * later drawing. A click on the print button sends the image, not the screen, to PrintSheet, so
 * screen colours do not reach the paper. The scale tables are shared text that both forms paint,
 * and the layout around them depends on their row counts.
 */
#include "gui/ScoreSheets.h"

#include "gui/PrintJob.h"
#include "gui/Screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tw::gui {

namespace {

// The ruled form ends at x 716 and y 612, so the image keeps a white margin on the right and
// below.
constexpr int SheetWidth = 740;
constexpr int SheetHeight = 640;
// Column x positions of one half of the matchpoint sheet; the right half is
// the left half shifted by 360.
constexpr std::array<int, 8> Columns{0, 34, 69, 95, 178, 234, 290, 325};
constexpr int RightHalf = 360;

// Sizes are in pixels, not points, so the letters keep their proportion to the fixed coordinates
// whatever the screen resolution.
QFont SheetFont(int pixels, bool bold = true, bool condensed = false) {
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text with its top left at (x, y).
void TextAt(QPainter& painter, int x, int y, const QString& text) {
    // drawText takes y as the baseline, so the ascent of the painter's current font is added; the
    // font must be set before the call.
    painter.drawText(x, y + QFontMetrics(painter.font()).ascent(), text);
}

// Leaves the painter with a black pen, which also colours text drawn afterwards. The flat cap
// keeps a thick line from running past its end points.
void Rule(QPainter& painter, int x1, int y1, int x2, int y2, int width = 1) {
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x1, y1, x2, y2);
}

// A scroll box holding a picture, with a print button below it.
QScrollArea* PictureView(QDialog* dialog, const QImage& image, QLabel*& label,
                         const QString& printCaption, std::function<void()> print) {
    auto* layout = new QVBoxLayout(dialog);
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    label = new QLabel(scroll);
    label->setPixmap(QPixmap::fromImage(image));
    // The scroll area leaves the label at its own size, so the label gets the picture's full size
    // and the scroll bars reach all of it.
    label->resize(image.size());
    scroll->setWidget(label);
    layout->addWidget(scroll, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* printButton = new QPushButton(printCaption, dialog);
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter goes
    // to Close instead of starting a print.
    printButton->setAutoDefault(false);
    // The lambda keeps its own copy of print, as the parameter is gone by the time of a click.
    // With the dialog as context, the connection ends with the dialog.
    QObject::connect(printButton, &QPushButton::clicked, dialog, [print] { print(); });
    auto* close = new QPushButton(QStringLiteral("&Close"), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(printButton);
    row->addWidget(close);
    layout->addLayout(row);
    return scroll;
}

} // namespace

// The pattern repeats every 16 boards and entry 0 serves boards 16, 32 and so on: board 20 gives
// index 4, BOTH. Adding 16 before the second remainder keeps the index in 0 to 15 for negative
// numbers too, as -1 becomes 15.
const char* SheetVulnerability(int board) {
    static constexpr const char* ByBoard[16] = {"E-W", "NONE", "N-S",  "E-W", "BOTH", "N-S",
                                                "E-W", "BOTH", "NONE", "E-W", "BOTH", "NONE",
                                                "N-S", "BOTH", "NONE", "N-S"};
    return ByBoard[((board % 16) + 16) % 16];
}

// Text for a fixed-width font, padded with blanks and dots. ShowImps splits it after 12 steps and
// DrawForm sizes a frame for 24, so a change in the count touches both. The extern declaration in
// the header is what lets these const arrays be used elsewhere.
const std::array<const char*, 24> ImpScaleSteps{
    " 20- 40.....1", " 50- 80.....2", " 90-120.....3", "130-160.....4", "170-210.....5",
    "220-260.....6", "270-310.....7", "320-360.....8", "370-420.....9", "430-490....10",
    "500-590....11", "600-740....12", "750-890....13", "900-1090...14", "1100-1290..15",
    "1300-1490..16", "1500-1740..17", "1750-1990..18", "2000-2240..19", "2250-2490..20",
    "2500-2990..21", "3000-3490..22", "3500-3990..23", "4000-and up.24"};
// IMP margin on the left, victory points on the right, each pair adding up to 20: a margin of 9
// falls in 8-10 and reads 14-6.
const std::array<const char*, 11> Vp20Scale{
    " 0     10-10", " 1-2   11-9",  " 3-4   12-8", " 5-7   13-7", " 8-10  14-6", "11-13  15-5",
    "14-16  16-4",  "17-19  17-3 ", "20-23  18-2", "24-27  19-1", "28+    20-0"};
// Here the pairs add up to 30; the same margin of 9 reads 24-6.
const std::array<const char*, 14> Vp30Scale{
    " 0    15-15", " 1    18-12", " 2    19-11", " 3    20-10", " 4    21-9",
    " 5-6  22-8",  " 7-8  23-7",  " 9-10  24-6", "11-13  25-5", "14-16  26-4",
    "17-19  27-3", "20-23  28-2", "24-27  29-1", "28+    30-0"};

// ---------------------------------------------------------------------------
// Printing

void ScoreSheetPrinting::SetPrintFile(const QString& forcedPdf, const deal::ProgramFolder& folder,
                                      Prompts& prompts) {
    // The folder's root is copied, but prompts is kept as a pointer, so that object must outlive
    // the prints made here.
    forcedPdf_ = forcedPdf;
    folderRoot_ = folder.Root();
    prompts_ = &prompts;
}

bool ScoreSheetPrinting::PrintSheet(QWidget* parent, const QImage& picture,
                                    const std::string& pdfStem) {
    PrintJob job;
    PrintTarget target;
    target.ForcedPdf = forcedPdf_;
    target.PdfFolder = folderRoot_;
    target.PdfStem = pdfStem;
    target.RunDialog = RunDialog;
    int copies = 1;
    // Returning here leaves lastPrint_ with the pages of the print before.
    if (!job.Prepare(parent, target, copies, prompts_)) return false;
    // Set after Prepare and taken off before the result is reported, so the wait cursor covers
    // only the printing itself.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastPrint_ = PrintBitmap(picture, copies, job);
    QApplication::restoreOverrideCursor();
    std::string error;
    // Before SetPrintFile has been called there are no prompts to report through; the job is then
    // just finished and its error text dropped. lastPrint_ is already filled at this point, even
    // if the result is false.
    return prompts_ != nullptr ? SayWherePrinted(job, *prompts_) : job.Finish(&error);
}

// ---------------------------------------------------------------------------
// The matchpoint sheet

TScoringForm::TScoringForm(const std::array<std::uint32_t, 4>& colours, QWidget* parent)
    : QDialog(parent), colours_(colours), image_(SheetWidth, SheetHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Match Point Scoring "));
    FormCreate();
    PictureView(this, image_, view_, QStringLiteral("&Print"), [this] { BitBtn1Click(); });
    // Gives 780 by 720; the limit of 900 takes effect only for a sheet higher than 820.
    resize(SheetWidth + 40, std::min(SheetHeight + 80, 900));
}

// Row n holds board n on the left and board n + 16 on the right. The dealer repeats every 4 boards
// and the vulnerability every 16, so one value serves both. The left half stops at board 16 to
// leave room for the scales. The fill must come first, because a new QImage has undefined pixels.
void TScoringForm::FormCreate() {
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setPen(Qt::black);
    static constexpr char Dealers[4] = {'N', 'E', 'S', 'W'};
    for (int n = 1; n <= 20; ++n) {
        // The rule under row n lies at 29 * n + 32: 61 for row 1, 496 for row 16, where the left
        // half ends, and 612 for row 20, the bottom of the form.
        const int y = 29 * n;
        painter.setFont(SheetFont(13));
        if (n <= 16) TextAt(painter, 13, y + 10, QString::number(n));
        TextAt(painter, 370, y + 10, QString::number(n + 16));
        painter.setFont(SheetFont(11));
        const QString dealer = QString(QChar(Dealers[(n - 1) % 4]));
        if (n <= 16) TextAt(painter, 49, y + 6, dealer);
        TextAt(painter, 408, y + 6, dealer);
        painter.setFont(SheetFont(8));
        const QString vul = QString::fromLatin1(SheetVulnerability(n));
        // The four-letter words start 3 pixels further left, so they sit as centred as the shorter
        // ones.
        const int x = (vul == QLatin1String("N-S") || vul == QLatin1String("E-W")) ? 401 : 398;
        if (n <= 16) TextAt(painter, x - 358, y + 19, vul);
        TextAt(painter, x, y + 19, vul);
        // Rows 17 to 19 are ruled on the right only, or the lines would cut through the scales;
        // row 20 crosses both halves as the thick bottom edge.
        const int from = (n >= 17 && n <= 19) ? RightHalf : 0;
        Rule(painter, from, y + 32, 715, y + 32, n == 20 ? 2 : 1);
    }
    Rule(painter, 0, 0, 715, 0);
    Rule(painter, 0, 33, 715, 33);
    // Eight verticals for each half, and a last one that closes the right half at 325 + 360 + 31 =
    // 716.
    for (int k = 0; k < 17; ++k) {
        int x;
        if (k < 8)
            x = Columns[static_cast<std::size_t>(k)] + 1;
        else if (k < 16)
            x = Columns[static_cast<std::size_t>(k - 8)] + RightHalf;
        else
            x = Columns.back() + RightHalf + 31;
        // The inner lines of the left half stop under row 16; its left edge and the lines of the
        // right half run to the bottom.
        const int bottom = (k == 0 || k >= 8) ? 612 : 496;
        Rule(painter, x, 0, x, bottom, (k == 0 || k == 8 || k == 16) ? 2 : 1);
    }
    // The column headings, each in lines of the small font.
    static const std::array<std::vector<const char*>, 8> Headings{
        {{"BD", "NO."},
         {"DLR"},
         {"VUL"},
         {"VS"},
         {"CONTRACT", "AND", "DECLARER"},
         {"PLUS"},
         {"MINUS"},
         {"PTS.", "EST.", "AND", "PTS."}}};
    painter.setFont(SheetFont(8));
    const QFontMetrics fm(painter.font());
    for (std::size_t c = 0; c < Headings.size(); ++c) {
        const int left = Columns[c] + 1;
        // The last column has no next entry to end at, so it takes the same width of 31 as the
        // closing line above.
        const int right = c + 1 < Columns.size() ? Columns[c + 1] : Columns.back() + 31;
        const auto& lines = Headings[c];
        // Centres the lines, 8 pixels apart, in the 33 pixel heading: one line starts at 12, four
        // lines at 0.
        const int top = (33 - static_cast<int>(lines.size()) * 8) / 2;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const QString text = QString::fromLatin1(lines[l]);
            const int x = left + (right - left - fm.horizontalAdvance(text)) / 2;
            TextAt(painter, x, top + static_cast<int>(l) * 8 - 1, text);
            TextAt(painter, x + RightHalf, top + static_cast<int>(l) * 8 - 1, text);
        }
    }
    // An image takes only one active painter at a time, so this one must end before ShowImps opens
    // its own.
    painter.end();
    ShowImps();
}

// Paints over the image without clearing it, so the white ground and the rules of FormCreate must
// be there already.
void TScoringForm::ShowImps() {
    QPainter painter(&image_);
    painter.setPen(Qt::black);
    // The IMP scale in two columns under the left half, the two victory-point
    // scales beside it.
    painter.setFont(SheetFont(8));
    TextAt(painter, 4, 499, QStringLiteral("INTERNATIONAL MATCH POINT SCALE"));
    painter.setFont(SheetFont(8, false, true));
    for (int half = 0; half < 2; ++half) {
        const int x = half == 0 ? 4 : 103;
        TextAt(painter, x, 508, QStringLiteral("Diff.In Pts."));
        TextAt(painter, x + 64, 508, QStringLiteral("IMPs"));
    }
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(7);
    painter.setFont(mono);
    // The row step is 7.5 pixels, so the product is formed before halving: rows 1, 2 and 3 lie 7,
    // 15 and 22 below 517. Step 12 starts the second column at the top again.
    for (std::size_t k = 0; k < ImpScaleSteps.size(); ++k) {
        const int x = k < 12 ? 4 : 103;
        TextAt(painter, x, 517 + static_cast<int>(k % 12) * 15 / 2,
               QString::fromLatin1(ImpScaleSteps[k]));
    }
    painter.setFont(SheetFont(7, true, true));
    TextAt(painter, 191, 499, QStringLiteral("20-PT. VP SCALE"));
    TextAt(painter, 276, 499, QStringLiteral("30-PT. VP SCALE"));
    mono.setPixelSize(7);
    painter.setFont(mono);
    for (std::size_t k = 0; k < Vp20Scale.size(); ++k)
        TextAt(painter, 192, 517 + static_cast<int>(k) * 8, QString::fromLatin1(Vp20Scale[k]));
    // Three more rows than the 20-point scale in the same space, so this list starts 9 pixels
    // higher and steps by 7: its last row lands at 599, the other's at 597.
    for (std::size_t k = 0; k < Vp30Scale.size(); ++k)
        TextAt(painter, 277, 508 + static_cast<int>(k) * 7, QString::fromLatin1(Vp30Scale[k]));
    Rule(painter, 188, 497, 188, 612, 2);
    Rule(painter, 99, 517, 99, 596);
    Rule(painter, 273, 517, 273, 606);
}

void TScoringForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Runs at every show with the colours copied at construction. No repaint is forced, since a window
// being shown is painted anyway.
void TScoringForm::FormActivate() {
    ColorForm(this, colours_, false);
}

bool TScoringForm::BitBtn1Click() {
    return PrintSheet(this, image_, "Match Point Scoring");
}

// ---------------------------------------------------------------------------
// The team sheet

namespace {
constexpr int TeamWidth = 739;
constexpr int TeamHeight = 712;
// A block takes 24 + 30 + 11 * 24 = 318 pixels with this count, just inside the step of 322
// between blocks; one more board would make them overlap.
constexpr int TeamBoards = 10;
} // namespace

TTeamBack::TTeamBack(QWidget* parent)
    : QDialog(parent), image_(TeamWidth, TeamHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Team Scoring"));
    DrawForm();
    QLabel* label = nullptr;
    scrollBox_ =
        PictureView(this, image_, label, QStringLiteral("Print"), [this] { BitBtn2Click(); });
    // Smaller than the 739 by 712 sheet, so the rest is reached with the scroll bars.
    scrollBox_->setFixedSize(525, 433);
}

void TTeamBack::DrawForm() {
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setPen(Qt::black);
    auto box = [&](int x, int y, int w, int h, int width = 1) {
        painter.setPen(QPen(Qt::black, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(x, y, w, h);
    };
    // Measures with the font set on the painter at the time of the call, so set the font first.
    auto centred = [&](int left, int right, int y, const QString& text) {
        const int w = QFontMetrics(painter.font()).horizontalAdvance(text);
        TextAt(painter, left + (right - left - w) / 2, y, text);
    };

    // Our team's number.
    painter.setFont(SheetFont(12));
    box(8, 8, 150, 44, 2);
    TextAt(painter, 16, 12, QStringLiteral("Our Team"));
    TextAt(painter, 16, 30, QStringLiteral("Number"));
    box(100, 14, 50, 32);

    // Two blocks against the other teams: a heading row, the boards and the totals.
    static constexpr std::array<int, 7> Cols{8, 52, 188, 252, 316, 378, 440};
    // Six headings for seven edges: heading c lies between Cols[c] and Cols[c + 1].
    static constexpr std::array<std::array<const char*, 2>, 6> Heads{{{"Bd.", "No."},
                                                                      {"Contract and", "Declarer"},
                                                                      {"Plus", ""},
                                                                      {"Minus", ""},
                                                                      {"I.M.P.", "+"},
                                                                      {"I.M.P.", "-"}}};
    // The first block's grid ends at 382 and the second block starts at 386, ending at 704 within
    // the height of 712.
    for (int block = 0; block < 2; ++block) {
        const int top = 64 + block * 322;
        painter.setFont(SheetFont(12));
        TextAt(painter, 8, top, QStringLiteral("VERSUS TEAM"));
        box(130, top - 2, 60, 20);
        const int gridTop = top + 24;
        const int rowHeight = 24;
        const int headHeight = 30;
        // One row more than there are boards, for the totals.
        const int bottom = gridTop + headHeight + (TeamBoards + 1) * rowHeight;
        box(Cols.front(), gridTop, Cols.back() - Cols.front(), bottom - gridTop, 2);
        for (std::size_t c = 1; c + 1 < Cols.size(); ++c)
            Rule(painter, Cols[c], gridTop, Cols[c], bottom);
        painter.setFont(SheetFont(10));
        for (std::size_t c = 0; c < Heads.size(); ++c) {
            centred(Cols[c], Cols[c + 1], gridTop + 2, QString::fromLatin1(Heads[c][0]));
            centred(Cols[c], Cols[c + 1], gridTop + 15, QString::fromLatin1(Heads[c][1]));
        }
        Rule(painter, Cols.front(), gridTop + headHeight, Cols.back(), gridTop + headHeight, 2);
        // Runs up to and including TeamBoards, so the last rule parts board 10 from the totals
        // row.
        for (int r = 1; r <= TeamBoards; ++r)
            Rule(painter, Cols.front(), gridTop + headHeight + r * rowHeight, Cols.back(),
                 gridTop + headHeight + r * rowHeight);
        painter.setFont(SheetFont(11));
        centred(Cols[1], Cols[2], bottom - rowHeight + 5, QStringLiteral("TOTAL"));
    }

    // The scales and the vulnerability on the right.
    const int x = 462;
    painter.setFont(SheetFont(11));
    TextAt(painter, x, 8, QStringLiteral("IMP SCALE"));
    painter.setFont(SheetFont(9, false));
    TextAt(painter, x, 24, QStringLiteral("Diff.In Pts."));
    TextAt(painter, x + 84, 24, QStringLiteral("IMPs"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(10);
    painter.setFont(mono);
    for (std::size_t k = 0; k < ImpScaleSteps.size(); ++k)
        TextAt(painter, x, 38 + static_cast<int>(k) * 11, QString::fromLatin1(ImpScaleSteps[k]));
    // Ends at 4 + 302 = 306, clear of the victory-point frame that starts at 320.
    box(x - 4, 4, 116, 38 + 24 * 11);

    // The same cycle as SheetVulnerability, written out with four boards, 16 apart, to a line; a
    // change to one table has to be made in the other.
    static constexpr std::array<const char*, 16> Vulnerability{
        " 1, 17, 33, 49.....NONE", " 2, 18, 34, 50.....NS",   " 3, 19, 35, 51.....EW",
        " 4, 20, 36, 52.....BOTH", " 5, 21, 37, 53.....NS",   " 6, 22, 38, 54.....EW",
        " 7, 23, 39, 55.....BOTH", " 8, 24, 40, 56.....NONE", " 9, 25, 41, 57.....EW",
        "10, 26, 42, 58....BOTH",  "11, 27, 43, 59....NONE",  "12, 28, 44, 60....NS",
        "13, 29, 45, 61....BOTH",  "14, 30, 46, 62....NONE",  "15, 31, 47, 63....NS",
        "16, 32, 48, 64....EW"};
    const int vx = 590;
    painter.setFont(SheetFont(11));
    TextAt(painter, vx, 8, QStringLiteral("VULNERABILITY"));
    painter.setFont(SheetFont(9, false));
    TextAt(painter, vx, 24, QStringLiteral("Board No."));
    painter.setFont(mono);
    for (std::size_t k = 0; k < Vulnerability.size(); ++k)
        TextAt(painter, vx, 38 + static_cast<int>(k) * 11, QString::fromLatin1(Vulnerability[k]));
    box(vx - 4, 4, 146, 38 + 16 * 11);

    // The victory-point scales below the IMP scale and the vulnerability.
    const int vpTop = 324;
    for (int scale = 0; scale < 2; ++scale) {
        const int sx = scale == 0 ? x : vx;
        const int width = scale == 0 ? 116 : 146;
        painter.setFont(SheetFont(11));
        TextAt(painter, sx, vpTop,
               scale == 0 ? QStringLiteral("20-PT. VP SCALE") : QStringLiteral("30-PT. VP SCALE"));
        mono.setPixelSize(10);
        painter.setFont(mono);
        const int rows =
            scale == 0 ? static_cast<int>(Vp20Scale.size()) : static_cast<int>(Vp30Scale.size());
        for (int k = 0; k < rows; ++k)
            TextAt(painter, sx, vpTop + 20 + k * 12,
                   QString::fromLatin1(scale == 0 ? Vp20Scale[static_cast<std::size_t>(k)]
                                                  : Vp30Scale[static_cast<std::size_t>(k)]));
        // The height follows the row count: 26 + 11 * 12 = 158 for the first scale, 26 + 14 * 12 =
        // 194 for the second.
        box(sx - 4, vpTop - 4, width, 26 + rows * 12);
    }
}

void TTeamBack::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Every show starts at the left edge and 8 pixels down, the height at which the box for our team's
// number begins.
void TTeamBack::FormActivate() {
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(8);
}

bool TTeamBack::BitBtn2Click() {
    return PrintSheet(this, image_, "Team Scoring");
}

} // namespace tw::gui
