// torvanel-session FILE | -
// Runs the program's windows on the offscreen platform (unless another platform is
// chosen), feeds them the script's actions as real input events and prints the state
// as JSON on each `dump`. Exit status 0 after the last line, 2 at a line that cannot be
// run (its number and the reason go to standard error), 1 when the script cannot be read.

#include "tools/session/session.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// Keys that a control leaves unused (a letter typed into a read-only marker) are not
// a problem of the script: the test library's warning about them is dropped.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Keyboard event not accepted"))) return;
    g_defaultHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvanel-session FILE  (or - for standard input)\n");
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(messageHandler);

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(torvanel::ui::kAppTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile file;
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    QTextStream err(stderr);
    if (!opened) {
        err << "cannot read " << torvanel::session::escaped(path) << ": " << file.errorString() << '\n';
        return 1;
    }
    const QString script = QString::fromUtf8(file.readAll());
    QStringList lines = script.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    QTextStream out(stdout);
    torvanel::session::Session session(out, err);
    if (path != QLatin1String("-")) session.setScriptFolder(QFileInfo(path).absolutePath());
    return session.run(lines);
}
