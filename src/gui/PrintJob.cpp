#include "gui/PrintJob.h"

#include "deal/Codes.h"
#include "deal/NewFileName.h"
#include "deal/Prompts.h"
#include "gui/Screen.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tw::gui {

namespace {

bool MachineHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

// The PDF file as the writer writes it, unbuffered: whether any of its
// writes failed, which the writer itself does not ask. A write cut short
// is taken up again, so that the one that takes nothing gives the reason.
class PrintJob::CheckedFile final : public QFile {
public:
    bool Failed = false;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        qint64 written = 0;
        while (written < length) {
            const qint64 n = QFile::writeData(data + written, length - written);
            if (n <= 0) {
                Failed = true;
                return written > 0 ? written : n;
            }
            written += n;
        }
        return written;
    }
};

PrintJob::PrintJob() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrintJob::~PrintJob() {
    pdf_.reset();
    if (fd_ >= 0) ::close(fd_);
}

QPagedPaintDevice& PrintJob::Device() {
    if (pdf_) return *pdf_;
    return *printer_;
}

// The pages go to the PDF file open on `fd` (or, with fd -1, to the file
// `name` opened anew), laid out as the printer lays out a PDF file.
bool PrintJob::ToPdfFile(const QString& name, int fd, std::string* error) {
    file_ = std::make_unique<CheckedFile>();
    file_->setFileName(name);
    const bool open =
        fd >= 0 ? file_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                              QFileDevice::DontCloseHandle)
                : file_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (!open) {
        *error = "cannot write " + name.toStdString() + ": " + file_->errorString().toStdString();
        file_.reset();
        return false;
    }
    printer_->setOutputFormat(QPrinter::PdfFormat);
    pdf_ = std::make_unique<QPdfWriter>(file_.get());
    pdf_->setResolution(printer_->resolution());
    pdf_->setPageLayout(printer_->pageLayout());
    pdfName_ = name;
    return true;
}

// A new PDF file as the target says (a print with no printer), written
// through the descriptor it was made with; false, said through `prompts`,
// when none could be made.
bool PrintJob::ToNewPdf(const PrintTarget& target, Prompts* prompts) {
    std::string error;
    int fd = -1;
    const std::filesystem::path path =
        deal::CreateNumberedFile(deal::SystemFiles(), target.PdfFolder, target.PdfStem,
                                 PdfExtension, &error, deal::MaxFileNumber, &fd);
    if (!path.empty()) {
        fd_ = fd;
        atStep_ = target.AtStep;
        if (atStep_) atStep_(PrintStep::FileMade, fd);
        ToPdfFile(QFile::decodeName(QByteArray::fromStdString(path.native())), fd, &error);
    }
    if (!pdf_) {
        if (prompts != nullptr)
            prompts->Message("The page could not be printed: " + Cp1252FromUtf8(error) + ".",
                             MessageKind::Error);
        return false;
    }
    return true;
}

bool PrintJob::ToForcedPdf(const QString& name, Prompts* prompts) {
    std::string error;
    if (ToPdfFile(name, -1, &error)) return true;
    if (prompts != nullptr)
        prompts->Message("The page could not be printed: " + Cp1252FromUtf8(error) + ".",
                         MessageKind::Error);
    return false;
}

bool PrintJob::Prepare(QWidget* parent, const PrintTarget& target, int& copies, Prompts* prompts) {
    copies = 1;
    if (!target.ForcedPdf.isEmpty()) return ToForcedPdf(target.ForcedPdf, prompts);
    if (!MachineHasPrinter()) return ToNewPdf(target, prompts);
    QPrintDialog dialog(printer_.get(), parent);
    const int result = target.RunDialog ? target.RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    copies = std::max(1, printer_->copyCount());
    printer_->setCopyCount(1);
    return true;
}

bool PrintJob::PrepareDirect(const PrintTarget& target, Prompts& prompts) {
    if (!target.ForcedPdf.isEmpty()) return ToForcedPdf(target.ForcedPdf, &prompts);
    return MachineHasPrinter() || ToNewPdf(target, &prompts);
}

bool PrintJob::Finish(std::string* error) {
    if (!pdf_) return true;
    // The writer writes the file's last bytes as its painter ends, and
    // nothing once it is gone.
    pdf_.reset();
    bool written = !file_->Failed && file_->error() == QFileDevice::NoError;
    std::string why = file_->errorString().toStdString();
    file_->close();
    if (fd_ >= 0 && atStep_) atStep_(PrintStep::Closing, fd_);
    if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && written) {
        written = false;
        why = std::strerror(errno);
    }
    if (!written && error != nullptr)
        *error = "cannot write " + pdfName_.toStdString() + ": " + why;
    file_.reset();
    return written;
}

FittedPrint::FittedPrint(QPagedPaintDevice& device) : device_(device) {}

FittedPrint::~FittedPrint() {
    if (painter_.isActive()) painter_.end();
}

bool FittedPrint::AddPage(const QImage& picture) {
    if (pages_.empty()) {
        device_.setPageOrientation(OrientationFor(picture.size()));
        if (!painter_.begin(&device_)) return false;
    } else if (!painter_.isActive() || !device_.newPage()) {
        return false;
    }
    const QRect page = painter_.viewport();
    const QRect target = FittedPictureRect(picture.size(), page);
    painter_.drawImage(target, picture);
    pages_.push_back({page, target});
    return true;
}

std::vector<PrintedPage> PrintBitmap(const QImage& picture, int copies, PrintJob& job) {
    // Each copy is a print job of its own on a printer; a PDF file holds
    // the copies as its pages.
    std::vector<PrintedPage> pages;
    std::unique_ptr<FittedPrint> print;
    for (int copy = 0; copy < copies; ++copy) {
        if (!print || !job.ToPdf()) {
            print.reset();
            print = std::make_unique<FittedPrint>(job.Device());
        }
        if (!print->AddPage(picture)) break;
        pages.push_back(print->Pages().back());
    }
    return pages;
}

bool SayWherePrinted(PrintJob& job, Prompts& prompts, std::string_view printed,
                     std::string_view end) {
    std::string error;
    if (!job.Finish(&error)) {
        prompts.Message("The page could not be printed: " + Cp1252FromUtf8(error) + ".",
                        MessageKind::Error);
        return false;
    }
    if (job.ToPdf() && !printed.empty())
        prompts.Message(std::string(printed) + FromQString(job.PdfName()) + std::string(end),
                        MessageKind::Information);
    return true;
}

QRect FittedPictureRect(QSize picture, const QRect& page) {
    if (picture.isEmpty()) return QRect(page.topLeft(), QSize(0, 0));
    return QRect(page.topLeft(), picture.scaled(page.size(), Qt::KeepAspectRatio));
}

QPageLayout::Orientation OrientationFor(QSize picture) {
    return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace tw::gui
