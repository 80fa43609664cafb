#pragma once
// Where a print goes and how a picture sits on its page: the machine's
// printer (after its print dialog, for the prints that have one), or, when
// the machine has no printer, a new PDF file in the program folder that
// replaces no earlier print (or the PDF file a test names); every picture
// the program prints as large as fits the page, its proportions kept, the
// page turned its way round.
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRect>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace tw {
class Prompts;
} // namespace tw

namespace tw::gui {

// Where a print to a new PDF file stands, for tests: the file just made,
// nothing written in it yet; and its pages written, the file about to be
// closed.
enum class PrintStep { FileMade, Closing };

struct PrintTarget {
    // The PDF file to write without a dialog, written over when it is there
    // (a test names it); empty: the printer when there is one.
    QString ForcedPdf;
    // Where the print goes when the machine has no printer: a new PDF file
    // in this folder (the program folder) named after the stem, "Score
    // Book.pdf", or "Score Book 2.pdf" when that name is taken, then
    // "Score Book 3.pdf" and so on (deal::CreateNumberedFile), so that no
    // earlier print is replaced.
    std::filesystem::path PdfFolder;
    std::string PdfStem;
    // Runs the print dialog (tests answer it).
    std::function<int(QDialog&)> RunDialog;
    // Called at each step of a print to a new PDF file with the file's
    // descriptor (tests change the file or its name there).
    std::function<void(PrintStep, int)> AtStep;
};

// The PDF extension of the files printed without a printer.
inline constexpr const char* PdfExtension = ".pdf";

// A print under way and where its pages go: the machine's printer, or a
// PDF file written through the very file made (or opened) for it, so that
// nothing another program puts at its name in the meantime (a link to a
// file elsewhere) is followed or written.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Sets the print up: the forced PDF file; else the print dialog, when
    // the machine has a printer; else a new PDF file as PrintTarget says.
    // False when nothing is to be printed: the print dialog was cancelled,
    // or no PDF file could be made, which is said through `prompts` (when
    // given). `copies` is the number of copies chosen (the printer itself
    // is set to one).
    bool Prepare(QWidget* parent, const PrintTarget& target, int& copies, Prompts* prompts);
    // The same without a dialog: the forced PDF file; else the machine's
    // default printer; else a new PDF file.
    bool PrepareDirect(const PrintTarget& target, Prompts& prompts);

    // Where the pages go.
    QPagedPaintDevice& Device();
    // Whether they go to a PDF file, and its name.
    bool ToPdf() const { return !pdfName_.isEmpty(); }
    const QString& PdfName() const { return pdfName_; }
    // Ends a print to a PDF file, once its pages are done: every byte
    // written and the file closed. False, with the reason in *error (UTF-8),
    // when any of it failed (a full disk, a limit on the file's size).
    bool Finish(std::string* error);

private:
    bool ToPdfFile(const QString& name, int fd, std::string* error);
    bool ToNewPdf(const PrintTarget& target, Prompts* prompts);
    bool ToForcedPdf(const QString& name, Prompts* prompts);

    std::unique_ptr<QPrinter> printer_;
    class CheckedFile;
    std::unique_ptr<CheckedFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QString pdfName_;
    int fd_ = -1; // the descriptor of the new PDF file made, closed by Finish
    std::function<void(PrintStep, int)> atStep_;
};

// One printed page: the page's printable rectangle and the rectangle the
// picture took on it, in printer dots.
struct PrintedPage {
    QRect Page;
    QRect Picture;
};

// A print of pictures, one to a page, each as large as the page's printable
// rectangle takes it with its proportions kept, from its top left. The pages
// are turned landscape when the first picture is wider than high, else
// portrait (the pages of one print share their way round). The print ends
// when the object goes.
class FittedPrint {
public:
    explicit FittedPrint(QPagedPaintDevice& device);
    ~FittedPrint();
    FittedPrint(const FittedPrint&) = delete;
    FittedPrint& operator=(const FittedPrint&) = delete;

    // Prints the picture on a page of its own; false when the printer takes
    // no more pages.
    bool AddPage(const QImage& picture);
    const std::vector<PrintedPage>& Pages() const { return pages_; }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    std::vector<PrintedPage> pages_;
};

// Prints a captured picture once per copy, each copy on a page of its own
// (a print job of its own on a printer), as FittedPrint places it; the
// pages printed.
std::vector<PrintedPage> PrintBitmap(const QImage& picture, int copies, PrintJob& job);

// Ends a print (see PrintJob::Finish) and says how it went: one to a PDF
// file, `printed` ("The page was printed to "), the file and `end` (".");
// nothing when `printed` is empty. One whose PDF file could not be written
// whole and closed, "The page could not be printed: " and why. A print on a
// printer says nothing. False when it failed.
bool SayWherePrinted(PrintJob& job, Prompts& prompts,
                     std::string_view printed = "The page was printed to ",
                     std::string_view end = ".");

// Where a picture goes on a page's printable rectangle when printed as large
// as fits, keeping its proportions: at the rectangle's top left, as wide or
// as high as the rectangle.
QRect FittedPictureRect(QSize picture, const QRect& page);
// The way round a page a picture fills best: landscape for a picture wider
// than high, else portrait.
QPageLayout::Orientation OrientationFor(QSize picture);

} // namespace tw::gui
