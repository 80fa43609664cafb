// Trickworth: shows the splash window while the program folder is filled and
// the table starts, then runs the table window.
#include "deal/ProgramFolder.h"
#include "gui/Program.h"
#include "gui/ShutDownSignals.h"
#include "gui/SmallWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trickworth 3"));

    auto splash = std::make_unique<tw::gui::TSplashScreen>();
    splash->ShowPainted();

    tw::gui::Program program(
        tw::deal::LocateProgramFolder(),
        {TRICKWORTH_DATA_DIR, TRICKWORTH_DATA_DIR "/help", TRICKWORTH_GENERATED_DATA_DIR});
    std::string error;
    if (!program.PrepareFolder(&error)) {
        splash.reset();
        QMessageBox::critical(nullptr, QStringLiteral("Trickworth"),
                              QStringLiteral("The program folder can't be made ready: ") +
                                  QString::fromStdString(error));
        return 1;
    }
    // A logout, a closed terminal or Ctrl+C in it ends the program as Exit
    // does, also while it starts, and waits on no box.
    tw::gui::ShutDownSignals shutDownSignals([&program] { program.Desk().StopAsking(); },
                                             [&program] { program.Desk().CloseWithoutBoxes(); });
    program.Start(nullptr, true, std::move(splash));
    // Another copy runs on the same program folder, or the folder cannot be
    // written: this one stops.
    if (program.Table().FolderInUse()) return 1;
    QTimer::singleShot(0, &shutDownSignals, &tw::gui::ShutDownSignals::MainLoopStarts);
    return app.exec();
}
