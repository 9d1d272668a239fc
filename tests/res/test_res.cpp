// The bundled pictures: each one loads from the resources of torvanel_res
// alone, at the size the windows lay out for it, and the drawings that the
// windows show with a masked-out background keep pure white there.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPoint>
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
    void markerLiesOnABoard_data();
    void markerLiesOnABoard();
    void emblemKeepsItsWhiteDetails();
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

void TestRes::markerLiesOnABoard_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("drawingAt");
    QTest::addColumn<QPoint>("markerAt");
    // Drawing and marker positions on the layout pages of the main window.
    const QPoint wide(7, 27);
    const QPoint tall(7, 3);
    const struct {
        const char* layout;
        QPoint drawingAt;
        QList<QPoint> markers; // markers "1", "2", ... in order
    } pages[] = {
        {"layout1", wide, {{183, 144}, {8, 80}, {183, 27}, {355, 112}, {183, 80}}},
        {"layout2", wide, {{183, 144}, {8, 80}, {183, 27}, {303, 112}, {183, 80}, {355, 80}}},
        {"layout3", tall, {{150, 184}, {8, 56}, {150, 3}, {354, 120}, {150, 56}, {150, 120}}},
        {"layout4", tall, {{150, 184}, {8, 56}, {150, 3}, {303, 120}, {150, 56}, {150, 120}, {355, 121}}},
    };
    for (const auto& page : pages) {
        for (qsizetype i = 0; i < page.markers.size(); ++i) {
            QTest::addRow("%s marker %lld", page.layout, static_cast<long long>(i + 1))
                << QStringLiteral(":/res/%1.png").arg(QLatin1String(page.layout)) << page.drawingAt
                << page.markers[i];
        }
    }
}

// A marker is a 17 x 21 box laid over the board that bears its number; the
// middle of the box must show a board, not the masked-out background.
void TestRes::markerLiesOnABoard() {
    QFETCH(QString, path);
    QFETCH(QPoint, drawingAt);
    QFETCH(QPoint, markerAt);
    const QImage image(path);
    const QPoint middle = markerAt - drawingAt + QPoint(8, 10);
    QVERIFY(image.rect().contains(middle));
    QVERIFY(QColor(image.pixel(middle)) != QColor(Qt::white));
}

// The About window masks out pure white, so the stars and lane marks inside
// the emblem's rounded square must be drawn in a colour just off white.
void TestRes::emblemKeepsItsWhiteDetails() {
    const QImage emblem(QStringLiteral(":/res/emblem.png"));
    // A cross of two bands that stays clear of the rounded corners.
    const QRect bands[] = {QRect(19, 3, 58, 90), QRect(3, 19, 90, 58)};
    for (const QRect& band : bands) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                if (emblem.pixel(x, y) == qRgb(255, 255, 255))
                    QFAIL(qPrintable(QStringLiteral("pure white at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

void TestRes::iconIsTransparentOutsideTheSquare() {
    const QImage icon(QStringLiteral(":/res/icon32.png"));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
}

QTEST_GUILESS_MAIN(TestRes)
#include "test_res.moc"
