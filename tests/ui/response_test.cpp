// The response page's own values: the number texts the windows write, the fields' first
// texts (the model's defaults), and the fill's material passed through the page's
// interface, shown in its list and kept for the next run by its name.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "acoustics/fill.h"
#include "ui/common/builders.h"
#include "ui/design/design_window.h"
#include "ui/response/interface/response_page_interface.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

namespace ac = acoustics;
using builders::Digits;

} // namespace

Q_DECLARE_METATYPE(torvanel::ui::builders::Digits)

class ResponseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { forgetSettings(); }

    // The one formatter of the windows: each rule, rounding, the separator, and the zeros
    // a rule keeps or drops.
    void numberTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<Digits>("digits");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("shortest") << 0.1 << Digits::shortest() << ","
                                  << "0,1";
        QTest::newRow("shortest whole") << 2440.0 << Digits::shortest() << ","
                                        << "2440";
        QTest::newRow("one decimal") << 42.68 << Digits::decimals(1) << ","
                                     << "42,7";
        QTest::newRow("one decimal keeps its zero") << 35.0 << Digits::decimals(1) << "."
                                                    << "35.0";
        QTest::newRow("no decimals") << 1947.6 << Digits::decimals(0) << ","
                                     << "1948";
        QTest::newRow("a unit's conversion error gone") << 0.9600000000000001 << Digits::significant(6) << ","
                                                        << "0,96";
        QTest::newRow("six digits") << 1234.5678 << Digits::significant(6) << ","
                                    << "1234,57";
        QTest::newRow("six digits of a small figure") << 0.0123456789 << Digits::significant(6) << "."
                                                      << "0.0123457";
        QTest::newRow("three digits") << 12.64 << Digits::significant(3, 6) << ","
                                      << "12,6";
        QTest::newRow("three digits, zeros dropped") << 1.8 << Digits::significant(3, 6) << ","
                                                     << "1,8";
        QTest::newRow("a whole number kept whole") << 1234.6 << Digits::significant(3, 6) << ","
                                                   << "1235";
        QTest::newRow("at most six decimals") << 0.00001234 << Digits::significant(3, 6) << "."
                                              << "0.000012";
        QTest::newRow("zero") << 0.0 << Digits::significant(3, 6) << ","
                              << "0";
    }
    void numberTexts() {
        QFETCH(double, value);
        QFETCH(Digits, digits);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(builders::numberText(value, Separator(separator.toStdString()), digits), text);
    }

    // A fresh page shows the defaults the model takes for a parameter left out, and a
    // project's field without text goes back to its default.
    void fieldsStartAtTheModelsDefaults() {
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        const struct {
            const char* name;
            const char* text;
        } first[] = {{"EdFs", ""},
                     {"EdLe", "0"},
                     {"EdXmax", ""},
                     {"EdEg", "2.83"},
                     {"EdLoss", "0"},
                     {"EdAmp", ""},
                     {"EdFillDensity", "0"},
                     {"EdFillLength", ""},
                     {"EdFibreDiameter", "6"},
                     {"EdFlowResistivity", ""}};
        for (const auto& f : first)
            QCOMPARE(field(d, f.name)->text(), QString::fromLatin1(f.text));

        ResponseInputs in = d.responsePage()->inputs();
        QCOMPARE(in.fields.size(), std::size_t(15));
        QCOMPARE(in.fields.front().name, std::string("EdFs"));
        QCOMPARE(in.fields.back().name, std::string("EdFlowResistivity"));
        typeInto(d, "EdEg", QStringLiteral("5"));
        typeInto(d, "EdFibreDiameter", QStringLiteral("9"));
        in.fields = {{"EdEg", std::nullopt}, {"EdFibreDiameter", "12"}, {"EdNone", "1"}};
        d.responsePage()->setInputs(in);
        QCOMPARE(field(d, "EdEg")->text(), QStringLiteral("2.83"));
        QCOMPARE(field(d, "EdFibreDiameter")->text(), QStringLiteral("12"));
    }

    // Each material goes through the interface as itself, shows in the list in the model's
    // order, is kept by its name and comes back in the next run; choosing from the list
    // gives the material of that entry.
    void everyMaterialThroughThePage() {
        for (std::size_t i = 0; i < std::size(ac::kFillMaterials); ++i) {
            const ac::Fill::Material m = ac::kFillMaterials[i];
            const QString name = QString::fromUtf8(ac::fillMaterialName(m));
            {
                Harness h;
                DesignWindow& d = openDesign(h, kResponseTab);
                ResponseInputs in = d.responsePage()->inputs();
                in.material = m;
                d.responsePage()->setInputs(in);
                QVERIFY2(d.responsePage()->inputs().material == m, qPrintable(name));
                auto* list = d.findChild<QComboBox*>(QStringLiteral("CbFillMaterial"));
                QCOMPARE(list->count(), int(std::size(ac::kFillMaterials)));
                QCOMPARE(list->currentIndex(), int(i));
                QCOMPARE(settingsFile().value(QStringLiteral("response/FillMaterial")).toString(), name);
            }
            Harness again;
            DesignWindow& d = openDesign(again, kResponseTab);
            QVERIFY2(d.responsePage()->inputs().material == m, qPrintable(name));
            auto* list = d.findChild<QComboBox*>(QStringLiteral("CbFillMaterial"));
            list->setCurrentIndex(int((i + 1) % std::size(ac::kFillMaterials)));
            QVERIFY(d.responsePage()->inputs().material ==
                    ac::kFillMaterials[(i + 1) % std::size(ac::kFillMaterials)]);
        }
    }
};

QTEST_MAIN(ResponseTest)
#include "response_test.moc"
