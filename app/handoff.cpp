#include "handoff.h"

#include "instance_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

namespace torvanel {
namespace {

constexpr int kSilenceMs = 2000;
constexpr char kTaken = '1';

QString socketName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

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
    : QObject(parent), m_server(new QLocalServer(this)), m_received(std::move(received)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(socketPath);
    // This copy holds the guard: a socket left there belongs to a copy that has ended.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            take(socket);
    });
}

HandoffServer::~HandoffServer() = default;

bool HandoffServer::listening() const {
    return m_server->isListening();
}

void HandoffServer::take(QLocalSocket* socket) {
    socket->setReadBufferSize(kMaxHandoffBytes + 2);
    auto* silence = new QTimer(socket);
    silence->setSingleShot(true);
    connect(silence, &QTimer::timeout, socket, &QLocalSocket::abort);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        const QByteArray seen = socket->peek(kMaxHandoffBytes + 2);
        const qsizetype end = seen.indexOf('\n');
        if (end < 0) {
            // Still coming, unless it is already longer than a path may be.
            if (seen.size() > kMaxHandoffBytes) socket->abort();
            return;
        }
        const QByteArray bytes = socket->readAll();
        const std::optional<QString> path = pathOf(bytes);
        if (!path) {
            socket->abort();
            return;
        }
        socket->write(&kTaken, 1);
        socket->flush();
        socket->disconnectFromServer();
        // Opened on the next turn of the event loop: the sender is answered first, and a
        // message the opening shows does not run inside this socket's signal.
        QTimer::singleShot(0, this, [this, p = *path] { m_received(p); });
    });
    silence->start(kSilenceMs);
}

bool handOff(const std::filesystem::path& socketPath, const QString& path, int timeoutMs) {
    const QByteArray bytes = QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    if (bytes.size() > kMaxHandoffBytes + 1) return false;
    QLocalSocket socket;
    socket.connectToServer(socketName(socketPath));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(bytes);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.read(1) == QByteArray(1, kTaken);
}

std::optional<QString> fileArgument(int argc, char* argv[]) {
    if (argc != 2 || argv[1] == nullptr || argv[1][0] == '\0' || argv[1][0] == '-') return std::nullopt;
    return QFile::decodeName(argv[1]);
}

} // namespace torvanel
