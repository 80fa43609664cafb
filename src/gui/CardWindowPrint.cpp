// Printing the card in colour or black and white, and the match-point and
// IMP score sheets printed on its back.
#include "gui/CardWindow.h"

#include "deal/Options.h"
#include "gui/PrintJob.h"
#include "gui/ScoreSheets.h"
#include "gui/Screen.h"

#include <QApplication>

namespace tw::gui {

namespace cv = conventions;

void CardWindow::Print(int mode) {
    SaveCCR();
    PrintJob job;
    PrintTarget target;
    target.ForcedPdf = printFile_;
    // The card's name, made a plain file name, names its PDF.
    target.PdfFolder = folder_.Root();
    target.PdfStem = cv::CardBaseName(card_.CardFileName);
    target.RunDialog = RunDialog;
    int copies = 1;
    if (!job.Prepare(this, target, copies, &Prompter())) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastPrint_ = PrintBitmap(CardPicture(mode), copies, job);
    QApplication::restoreOverrideCursor();
    // A card printed to the file a test names says nothing of where it went.
    SayWherePrinted(job, Prompter(), printFile_.isEmpty() ? "The card has been printed to " : "",
                    "");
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
