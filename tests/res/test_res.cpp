// The bundled pictures: each one loads from the resources of torvanel_res
// alone, at the size the windows lay out for it, and the drawings that the
// windows show with a masked-out background keep pure white there.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

class TestRes : public QObject {
    Q_OBJECT

  private slots:
    void loadsAtItsSize_data();
    void loadsAtItsSize();
    void maskedDrawingsHaveWhiteCorner_data();
    void maskedDrawingsHaveWhiteCorner();
    void iconIsTransparentOutsideTheSquare();
};

void TestRes::loadsAtItsSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("speaker") << ":/res/speaker.png" << QSize(212, 120);
    QTest::newRow("layout1") << ":/res/layout1.png" << QSize(368, 136);
    QTest::newRow("layout2") << ":/res/layout2.png" << QSize(368, 136);
    QTest::newRow("layout3") << ":/res/layout3.png" << QSize(368, 204);
    QTest::newRow("layout4") << ":/res/layout4.png" << QSize(368, 204);
    QTest::newRow("banner") << ":/res/banner.png" << QSize(183, 25);
    QTest::newRow("emblem") << ":/res/emblem.png" << QSize(96, 96);
    QTest::newRow("icon32") << ":/res/icon32.png" << QSize(32, 32);
}

void TestRes::loadsAtItsSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestRes::maskedDrawingsHaveWhiteCorner_data() {
    QTest::addColumn<QString>("path");
    for (const char* name : {"speaker", "layout1", "layout2", "layout3", "layout4", "emblem"})
        QTest::newRow(name) << QStringLiteral(":/res/%1.png").arg(QLatin1String(name));
}

// The windows treat the colour of the bottom-left pixel as transparent, so
// it must be opaque pure white, the background colour of these drawings.
void TestRes::maskedDrawingsHaveWhiteCorner() {
    QFETCH(QString, path);
    const QImage image(path);
    QCOMPARE(QColor(image.pixel(0, image.height() - 1)), QColor(255, 255, 255));
    QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 255);
}

void TestRes::iconIsTransparentOutsideTheSquare() {
    const QImage icon(QStringLiteral(":/res/icon32.png"));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
}

QTEST_GUILESS_MAIN(TestRes)
#include "test_res.moc"
