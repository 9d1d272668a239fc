#pragma once
// The end of a desktop session: SIGTERM ends the program the way its exit command does, through the event
// loop, so that it ends with status 0 like every other way out. The signal handler only writes a byte into a
// socket pair; the event loop reads it and runs the given action. Whatever the program is doing, it ends:
// when the event loop has not ended it a few seconds after the signal, the program ends with status 0 there
// and then, the file writer's temporary files removed.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace torvanel::app {

class TerminationWatch final : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; onTerminate runs in the event loop once a signal arrived.
    explicit TerminationWatch(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationWatch() override;

    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

  private:
    std::function<void()> m_onTerminate;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace torvanel::app
