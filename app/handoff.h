#pragma once
// Handing a project to the copy that runs: a copy started with a file while another
// copy holds the single-instance guard passes the file's absolute path to that copy over
// a local socket beside the guard's lock file (in the same private directory) and ends;
// the running copy opens it as "Открыть" does. The running copy takes one absolute path
// of bounded length in UTF-8, ended by a line feed, and nothing else: anything more, a
// NUL byte, a relative path or a silence of two seconds ends the connection unanswered.
// It answers a taken path with one byte, so the sender knows it arrived.
// The socket is a plain Unix stream socket watched by the event loop: the program does
// not load Qt's network library for it at start.

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QSocketNotifier;

namespace torvanel::app {

// The longest path taken, in bytes (PATH_MAX).
inline constexpr int kMaxHandoffBytes = 4096;

// The socket's file: the guard's lock file's name with ".socket" in place of ".lock".
std::filesystem::path handoffSocketPath(const std::filesystem::path& guardDirectory);

// The running copy's end: listens while it lives.
class HandoffServer final : public QObject {
    Q_OBJECT
  public:
    // received is given each path taken, on the event loop's turn.
    HandoffServer(const std::filesystem::path& socketPath, std::function<void(const QString&)> received,
                  QObject* parent = nullptr);
    ~HandoffServer() override;
    // Whether it listens (false: another socket is in the way, or the directory refused it).
    bool listening() const;

  private:
    void acceptAll();
    void take(int connection);

    std::string m_path;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(const QString&)> m_received;
};

// The new copy's end: sends path (made absolute) and waits up to timeoutMs for the
// answer. False when no copy took it.
bool handOff(const std::filesystem::path& socketPath, const QString& path, int timeoutMs = 3000);

// The file named on a command line: one argument that is not an option; none for any
// other command line (Qt's options and anything else are passed over).
std::optional<QString> fileArgument(int argc, char* argv[]);

} // namespace torvanel::app
