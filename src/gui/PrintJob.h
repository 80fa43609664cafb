#pragma once
// Where a print goes and how a picture sits on its page: the machine's
// printer after its print dialog, or a PDF file when the machine has no
// printer (or a test names the file); every picture the program prints as
// large as fits the page, its proportions kept, the page turned its way round.
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QPrinter;

namespace tw {
class Prompts;
} // namespace tw

namespace tw::gui {

struct PrintTarget {
    // The PDF file to write without a dialog; empty: the printer when there is one.
    QString ForcedPdf;
    // The PDF file used when the machine has no printer.
    QString DefaultPdf;
    // Runs the print dialog (tests answer it).
    std::function<int(QDialog&)> RunDialog;
};

// Sets the printer up for a print. False when the print dialog was
// cancelled: then nothing is printed. `copies` is the number of copies
// chosen (the printer itself is set to one).
bool PreparePrintJob(QWidget* parent, QPrinter& printer, const PrintTarget& target, int& copies);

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
    explicit FittedPrint(QPrinter& printer);
    ~FittedPrint();
    FittedPrint(const FittedPrint&) = delete;
    FittedPrint& operator=(const FittedPrint&) = delete;

    // Prints the picture on a page of its own; false when the printer takes
    // no more pages.
    bool AddPage(const QImage& picture);
    const std::vector<PrintedPage>& Pages() const { return pages_; }

private:
    QPrinter& printer_;
    QPainter painter_;
    std::vector<PrintedPage> pages_;
};

// Prints a captured picture once per copy, each copy on a page of its own
// (a print job of its own on a printer), as FittedPrint places it; the
// pages printed.
std::vector<PrintedPage> PrintBitmap(const QImage& picture, int copies, QPrinter& printer);

// After a print that went to a PDF file (the machine has no printer): says
// where the page went, "The page was printed to " and the file. A print on a
// printer says nothing.
void SayWherePrinted(const QPrinter& printer, Prompts& prompts);

// Where a picture goes on a page's printable rectangle when printed as large
// as fits, keeping its proportions: at the rectangle's top left, as wide or
// as high as the rectangle.
QRect FittedPictureRect(QSize picture, const QRect& page);
// The way round a page a picture fills best: landscape for a picture wider
// than high, else portrait.
QPageLayout::Orientation OrientationFor(QSize picture);

} // namespace tw::gui
