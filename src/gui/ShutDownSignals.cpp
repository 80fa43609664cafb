#include "gui/ShutDownSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace tw::gui {

namespace {

// A logout or a shut-down of the machine, the terminal closed, Ctrl+C in it.
constexpr int CaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr std::size_t SignalCount = std::size(CaughtSignals);

// The pipe the handler writes to, the handlers it replaced, and which of
// the signals it catches.
int signalPipe[2] = {-1, -1};
struct sigaction replaced[SignalCount];
bool caught[SignalCount] = {};

// What a program started with the signal ignored was told to go on through:
// nohup with SIGHUP, a script of its own with SIGINT.
bool IgnoredAtStart(int signal) {
    struct sigaction now = {};
    if (::sigaction(signal, nullptr, &now) != 0) return false;
    return (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN;
}

extern "C" void WriteToSignalPipe(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a byte that ends the program.
    (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

ShutDownSignals::ShutDownSignals(std::function<void()> stopAsking, std::function<void()> endProgram)
    : stopAsking_(std::move(stopAsking)), endProgram_(std::move(endProgram)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ShutDownSignals::SignalArrived);
    struct sigaction action = {};
    action.sa_handler = WriteToSignalPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored when the program starts stays ignored, as in every
    // program of the system.
    for (std::size_t i = 0; i < SignalCount; ++i)
        caught[i] = !IgnoredAtStart(CaughtSignals[i]) &&
                    ::sigaction(CaughtSignals[i], &action, &replaced[i]) == 0;
}

ShutDownSignals::~ShutDownSignals() {
    if (!notifier_) return;
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (caught[i]) ::sigaction(CaughtSignals[i], &replaced[i], nullptr);
        caught[i] = false;
    }
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void ShutDownSignals::MainLoopStarts() {
    mainLoopStarted_ = true;
    mainLoopLevel_ = QThread::currentThread()->loopLevel();
    if (pending_) EndWhenIdle();
}

void ShutDownSignals::SignalArrived() {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (pending_) return;
    pending_ = true;
    // Closing what is open must not wait on a question: an unsaved change
    // is not saved, since nobody said yes.
    stopAsking_();
    EndWhenIdle();
}

// A window open in a loop of its own is closed as by its Cancel, and the
// program waits until the command that opened it has returned: the table
// shuts down between commands, never inside one.
void ShutDownSignals::EndWhenIdle() {
    if (!pending_) return;
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    const bool idle = mainLoopStarted_ && QThread::currentThread()->loopLevel() <= mainLoopLevel_ &&
                      QApplication::activeModalWidget() == nullptr &&
                      QApplication::activePopupWidget() == nullptr;
    if (!idle) {
        QTimer::singleShot(10, this, &ShutDownSignals::EndWhenIdle);
        return;
    }
    pending_ = false;
    endProgram_();
}

} // namespace tw::gui
