#include "gui/PrintJob.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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

void PrintPictureFitted(const QImage& picture, int copies, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) printer.newPage();
        const QRect page = painter.viewport();
        QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), picture);
    }
    painter.end();
}

} // namespace tw::gui
