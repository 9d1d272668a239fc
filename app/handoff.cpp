#include "app/handoff.h"

#include "app/instance_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace torvanel::app {
namespace {

constexpr int kSilenceMs = 2000;
constexpr char kTaken = '1';

// The path in the bytes, when they are exactly one absolute path in UTF-8 and its line feed.
std::optional<QString> pathOf(const QByteArray& bytes) {
    if (bytes.size() < 2 || !bytes.endsWith('\n') || bytes.indexOf('\n') != bytes.size() - 1)
        return std::nullopt;
    const QByteArray body = bytes.chopped(1);
    if (body.contains('\0') || !body.startsWith('/')) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString path = utf8(body);
    if (utf8.hasError()) return std::nullopt;
    return path;
}

} // namespace

std::filesystem::path handoffSocketPath(const std::filesystem::path& guardDirectory) {
    std::string name = guardFileName(kGuardName);
    name.replace(name.size() - std::string_view(".lock").size(), std::string::npos, ".socket");
    return guardDirectory / name;
}

HandoffServer::HandoffServer(const std::filesystem::path& socketPath,
                             std::function<void(const QString&)> received, QObject* parent)
    : QObject(parent), m_path(socketPath.string()), m_received(std::move(received)) {
    sockaddr_un address{};
    if (m_path.empty() || m_path.size() >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
    address.sun_family = AF_UNIX;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // This copy holds the guard: a socket left there belongs to a copy that has ended.
    ::unlink(m_path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(m_path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptAll(); });
}

HandoffServer::~HandoffServer() {
    if (m_fd < 0) return;
    delete m_notifier;
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

bool HandoffServer::listening() const {
    return m_fd >= 0;
}

void HandoffServer::acceptAll() {
    for (;;) {
        const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        take(connection);
    }
}

// One sender: its bytes gathered until a line feed, more than a path may hold, its end or
// a silence of two seconds; answered only when they are one absolute path.
void HandoffServer::take(int connection) {
    auto* watch = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    auto* silence = new QTimer(watch);
    auto* seen = new QByteArray;
    const auto end = [watch, silence, seen, connection] {
        if (!watch->isEnabled()) return;
        watch->setEnabled(false);
        silence->stop();
        ::close(connection);
        delete seen;
        watch->deleteLater();
    };
    silence->setSingleShot(true);
    connect(silence, &QTimer::timeout, watch, end);
    connect(watch, &QSocketNotifier::activated, watch, [this, connection, seen, end] {
        char chunk[kMaxHandoffBytes + 2];
        for (;;) {
            const ssize_t n = ::recv(connection, chunk, sizeof(chunk), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return end();
            seen->append(chunk, n);
            if (seen->indexOf('\n') >= 0) break;
            // Still coming, unless it is already longer than a path may be.
            if (seen->size() > kMaxHandoffBytes) return end();
        }
        const std::optional<QString> path = pathOf(*seen);
        if (path) ::send(connection, &kTaken, 1, MSG_NOSIGNAL);
        end();
        // Opened on the next turn of the event loop: the sender is answered first, and a
        // message the opening shows does not run inside this socket's signal.
        if (path) QTimer::singleShot(0, this, [this, p = *path] { m_received(p); });
    });
    silence->start(kSilenceMs);
}

bool handOff(const std::filesystem::path& socketPath, const QString& path, int timeoutMs) {
    const QByteArray bytes = QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    if (bytes.size() > kMaxHandoffBytes + 1) return false;
    const std::string name = socketPath.string();
    sockaddr_un address{};
    if (name.empty() || name.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    address.sun_family = AF_UNIX;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Connecting and sending wait at most timeoutMs each.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    bool taken = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += n;
        }
        pollfd answer{fd, POLLIN, 0};
        char byte = 0;
        taken = sent == bytes.size() && ::poll(&answer, 1, timeoutMs) == 1 && ::recv(fd, &byte, 1, 0) == 1 &&
                byte == kTaken;
    }
    ::close(fd);
    return taken;
}

std::optional<QString> fileArgument(int argc, char* argv[]) {
    if (argc != 2 || argv[1] == nullptr || argv[1][0] == '\0' || argv[1][0] == '-') return std::nullopt;
    return QFile::decodeName(argv[1]);
}

} // namespace torvanel::app
