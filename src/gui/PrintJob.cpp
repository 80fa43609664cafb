#include "gui/PrintJob.h"

#include "deal/Prompts.h"
#include "gui/Screen.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tw::gui {

bool PreparePrintJob(QWidget* parent, QPrinter& printer, const PrintTarget& target, int& copies) {
    copies = 1;
    const QString pdf = !target.ForcedPdf.isEmpty()                   ? target.ForcedPdf
                        : QPrinterInfo::availablePrinters().isEmpty() ? target.DefaultPdf
                                                                      : QString();
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    const int result = target.RunDialog ? target.RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    return true;
}

FittedPrint::FittedPrint(QPrinter& printer) : printer_(printer) {}

FittedPrint::~FittedPrint() {
    if (painter_.isActive()) painter_.end();
}

bool FittedPrint::AddPage(const QImage& picture) {
    if (pages_.empty()) {
        printer_.setPageOrientation(OrientationFor(picture.size()));
        if (!painter_.begin(&printer_)) return false;
    } else if (!painter_.isActive() || !printer_.newPage()) {
        return false;
    }
    const QRect page = painter_.viewport();
    const QRect target = FittedPictureRect(picture.size(), page);
    painter_.drawImage(target, picture);
    pages_.push_back({page, target});
    return true;
}

std::vector<PrintedPage> PrintBitmap(const QImage& picture, int copies, QPrinter& printer) {
    // Each copy is a print job of its own on a printer; a PDF file, which a
    // new job would write over, holds the copies as its pages.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    std::vector<PrintedPage> pages;
    std::unique_ptr<FittedPrint> print;
    for (int copy = 0; copy < copies; ++copy) {
        if (!print || !pdf) {
            print.reset();
            print = std::make_unique<FittedPrint>(printer);
        }
        if (!print->AddPage(picture)) break;
        pages.push_back(print->Pages().back());
    }
    return pages;
}

void SayWherePrinted(const QPrinter& printer, Prompts& prompts) {
    if (printer.outputFormat() != QPrinter::PdfFormat) return;
    prompts.Message("The page was printed to " + FromQString(printer.outputFileName()) + ".",
                    MessageKind::Information);
}

QRect FittedPictureRect(QSize picture, const QRect& page) {
    if (picture.isEmpty()) return QRect(page.topLeft(), QSize(0, 0));
    return QRect(page.topLeft(), picture.scaled(page.size(), Qt::KeepAspectRatio));
}

QPageLayout::Orientation OrientationFor(QSize picture) {
    return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace tw::gui
