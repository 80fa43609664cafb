#pragma once
// SIGTERM (a desktop logout, a shut-down of the machine), SIGHUP (the
// terminal closed) and SIGINT (Ctrl+C in it) end the program as Exit does,
// whatever window or box is open: the table window closes, which saves the
// hand file, the statistics and the options with the clean-close mark. From the signal on the
// program asks nothing and shows no box (what it has to say goes to standard error, a question is
// answered No). The signal handler only writes a byte to a pipe; the event loop in force, the main
// one or a window's own, reads it. A modal window or menu open then is closed, as by its Cancel,
// and the program ends once the command behind it has returned to the main event loop.
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tw::gui {

class ShutDownSignals : public QObject {
public:
    // Catches SIGTERM, SIGHUP and SIGINT while this object lives (one at a
    // time), each unless it is ignored when the object is made (started by
    // nohup, or by a script that ignores Ctrl+C): that one stays ignored.
    // `stopAsking` silences every box as the signal comes, `endProgram` is
    // what Exit does.
    ShutDownSignals(std::function<void()> stopAsking, std::function<void()> endProgram);
    ~ShutDownSignals() override;
    ShutDownSignals(const ShutDownSignals&) = delete;
    ShutDownSignals& operator=(const ShutDownSignals&) = delete;

    // The main event loop runs from now on at the present loop level: a
    // signal caught before, while the program starts, ends it only then.
    void MainLoopStarts();

private:
    void SignalArrived();
    void EndWhenIdle();

    std::function<void()> stopAsking_;
    std::function<void()> endProgram_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool pending_ = false;
    bool mainLoopStarted_ = false;
    int mainLoopLevel_ = 0;
};

} // namespace tw::gui
