#pragma once
// Where a print goes: the machine's printer after its print dialog, or a PDF
// file when the machine has no printer (or a test names the file).
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>

#include <functional>

class QPrinter;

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

// Prints a picture as large as fits the page, keeping its proportions, once
// per copy, each copy on a page of its own.
void PrintPictureFitted(const QImage& picture, int copies, QPrinter& printer);

// Where a picture goes on a page's printable rectangle when printed as large
// as fits, keeping its proportions: at the rectangle's top left, as wide or
// as high as the rectangle.
QRect FittedPictureRect(QSize picture, const QRect& page);
// The way round a page a picture fills best: landscape for a picture wider
// than high, else portrait.
QPageLayout::Orientation OrientationFor(QSize picture);

} // namespace tw::gui
