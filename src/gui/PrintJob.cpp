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
        painter.drawImage(FittedPictureRect(picture.size(), painter.viewport()), picture);
    }
    painter.end();
}

QRect FittedPictureRect(QSize picture, const QRect& page) {
    if (picture.isEmpty()) return QRect(page.topLeft(), QSize(0, 0));
    return QRect(page.topLeft(), picture.scaled(page.size(), Qt::KeepAspectRatio));
}

QPageLayout::Orientation OrientationFor(QSize picture) {
    return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace tw::gui
