#include "gui/PrintJob.h"

#include "deal/Codes.h"
#include "deal/NewFileName.h"
#include "deal/Prompts.h"
#include "gui/Screen.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <system_error>

namespace tw::gui {

namespace {

// Sets the printer to write the PDF file at `path`.
void PrintToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Sets the printer to write a new PDF file as the target says (a print with
// no printer); false, said through `prompts`, when none could be made.
bool PrintToNewPdf(QPrinter& printer, const PrintTarget& target, Prompts* prompts) {
    std::string error;
    const std::filesystem::path path =
        deal::CreateNumberedFile(target.PdfFolder, target.PdfStem, PdfExtension, &error);
    // The printer is given the name as a text: it must stand for the very
    // file made, byte for byte, or the print would go to another file.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.native()));
    if (!path.empty() && QFile::encodeName(name).toStdString() != path.native()) {
        error = "the file name " + path.string() + " cannot be given to the printer";
        std::error_code ec;
        std::filesystem::remove(path, ec); // the empty file just made
    }
    if (!error.empty()) {
        if (prompts != nullptr)
            prompts->Message("The page could not be printed: " + Cp1252FromUtf8(error) + ".",
                             MessageKind::Error);
        return false;
    }
    PrintToPdf(printer, name);
    return true;
}

bool MachineHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

bool PreparePrintJob(QWidget* parent, QPrinter& printer, const PrintTarget& target, int& copies,
                     Prompts* prompts) {
    copies = 1;
    if (!target.ForcedPdf.isEmpty()) {
        PrintToPdf(printer, target.ForcedPdf);
        return true;
    }
    if (!MachineHasPrinter()) return PrintToNewPdf(printer, target, prompts);
    QPrintDialog dialog(&printer, parent);
    const int result = target.RunDialog ? target.RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    return true;
}

bool PrepareDirectPrint(QPrinter& printer, const PrintTarget& target, Prompts& prompts) {
    if (!target.ForcedPdf.isEmpty()) {
        PrintToPdf(printer, target.ForcedPdf);
        return true;
    }
    return MachineHasPrinter() || PrintToNewPdf(printer, target, &prompts);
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
