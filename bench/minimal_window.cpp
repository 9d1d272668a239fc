// The smallest Qt Widgets program: one window with one label. Its start-up time and
// memory are the floor that the program's own start-up is compared against.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.show();
    return QApplication::exec();
}
