// Handing a project to the running copy: the path arrives made absolute and is answered;
// anything that is not one absolute path of bounded length in UTF-8 is refused unanswered;
// without a listening copy the hand-off fails (and the new copy shows its refusal). The
// command line names a file only as its one argument.

#include "app/handoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace torvanel;
using namespace torvanel::app;

namespace {

// Runs f on a thread of its own while the event loop serves the server; its result.
template <class F> auto whileServing(F f) {
    std::atomic<bool> done = false;
    decltype(f()) result{};
    std::thread t([&] {
        result = f();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    return result;
}

// Sends raw bytes and gives what came back before the server closed or went silent.
QByteArray sendRaw(const std::filesystem::path& socket, const QByteArray& bytes) {
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(socket.string()));
    if (!s.waitForConnected(3000)) return "no connection";
    s.write(bytes);
    s.waitForBytesWritten(3000);
    QByteArray back;
    while (s.waitForReadyRead(3000))
        back += s.readAll();
    return back;
}

} // namespace

class HandoffTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    std::filesystem::path socket() const { return handoffSocketPath(m_dir.path().toStdString()); }

  private slots:
    void socketBesideTheLock() {
        QCOMPARE(QString::fromStdString(handoffSocketPath("/run/user/1000").string()),
                 QStringLiteral("/run/user/1000/Torvanel 1.0.socket"));
    }

    void pathArrivesAbsolute() {
        QStringList received;
        HandoffServer server(socket(), [&](const QString& p) { received << p; });
        QVERIFY(server.listening());
        const bool taken =
            whileServing([&] { return handOff(socket(), QStringLiteral("проект 1.torvanel")); });
        QVERIFY(taken);
        QTRY_COMPARE(received,
                     QStringList{QDir::current().absoluteFilePath(QStringLiteral("проект 1.torvanel"))});
    }

    void anythingElseIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("relative") << QByteArray("p.torvanel\n");
        QTest::newRow("two lines") << QByteArray("/a.torvanel\n/b.torvanel\n");
        QTest::newRow("NUL") << QByteArray("/a\0b.torvanel\n", 14);
        QTest::newRow("not UTF-8") << QByteArray("/a\xff.torvanel\n");
        QTest::newRow("too long") << "/" + QByteArray(kMaxHandoffBytes + 10, 'a') + "\n";
        QTest::newRow("empty line") << QByteArray("\n");
        QTest::newRow("no line end, silence") << QByteArray("/a.torvanel");
    }
    void anythingElseIsRefused() {
        QFETCH(QByteArray, bytes);
        QStringList received;
        HandoffServer server(socket(), [&](const QString& p) { received << p; });
        QVERIFY(server.listening());
        const QByteArray back = whileServing([&] { return sendRaw(socket(), bytes); });
        QCOMPARE(back, QByteArray());
        QTest::qWait(50);
        QVERIFY(received.isEmpty());
    }

    void noCopyListening() {
        QVERIFY(!handOff(m_dir.filePath(QStringLiteral("none.socket")).toStdString(),
                         QStringLiteral("/p.torvanel"), 500));
    }

    void fileArgumentOnly_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one file") << QStringList{"p.torvanel"} << "p.torvanel";
        QTest::newRow("an option") << QStringList{"-style"} << QString();
        QTest::newRow("options and a file") << QStringList{"-style", "windows", "p.torvanel"} << QString();
        QTest::newRow("two files") << QStringList{"a.torvanel", "b.torvanel"} << QString();
        QTest::newRow("empty") << QStringList{""} << QString();
    }
    void fileArgumentOnly() {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        std::vector<QByteArray> bytes{"torvanel"};
        for (const QString& a : args)
            bytes.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        const std::optional<QString> got = fileArgument(int(bytes.size()), argv.data());
        QCOMPARE(got.value_or(QString()), file);
    }
};

QTEST_GUILESS_MAIN(HandoffTest)
#include "handoff_test.moc"
