// Printing the card in colour or black and white, and the match-point and
// IMP score sheets printed on its back.
#include "gui/CardWindow.h"

#include "deal/Options.h"
#include "gui/PrintJob.h"
#include "gui/ScoreSheets.h"
#include "gui/Screen.h"

#include <QApplication>
#include <QPrinter>

namespace tw::gui {

namespace cv = conventions;

void CardWindow::Print(int mode) {
    SaveCCR();
    QPrinter printer(QPrinter::HighResolution);
    PrintTarget target;
    target.ForcedPdf = printFile_;
    // The card's name, made a plain file name, names its PDF.
    target.PdfFolder = folder_.Root();
    target.PdfStem = cv::CardBaseName(card_.CardFileName);
    target.RunDialog = RunDialog;
    int copies = 1;
    if (!PreparePrintJob(this, printer, target, copies, &Prompter())) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastPrint_ = PrintBitmap(CardPicture(mode), copies, printer);
    QApplication::restoreOverrideCursor();
    if (printFile_.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
        Prompter().Message("The card has been printed to " + FromQString(printer.outputFileName()),
                           MessageKind::Information);
}

void CardWindow::PrintEntireCC1Click() {
    Print(2);
}

void CardWindow::PrintCConBWPriner1Click() {
    Print(1);
    Prompter().Message("To conform with ACBL regulations, use highlighters to mark the alertable "
                       "conventions in red, and the announceable ones in light blue.",
                       MessageKind::Information);
}

void CardWindow::MPs1Click() {
    TScoringForm form(Options().ScreenColours, this);
    form.SetPrintFile(printFile_, folder_, Prompter());
    form.RunDialog = RunDialog;
    Exec(form);
}

void CardWindow::IMPs1Click() {
    UnBlock();
    TTeamBack form(this);
    form.SetPrintFile(printFile_, folder_, Prompter());
    form.RunDialog = RunDialog;
    Exec(form);
}

} // namespace tw::gui
