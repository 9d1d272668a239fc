// The driver's part of the response page: its buttons and fields, the list read on first
// use, filling the fields from a driver and the questions and messages on the way.

#include "ui/response/driver_panel.h"

#include "drivers/catalogue.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings_store.h"
#include "ui/response/driver_picker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvanel::ui {
namespace {

namespace dt = texts::drivers;

const QString kDriverNameKey = settingsKey("DriverName");

// A driver's figure for a field: six significant digits, the shortest text that reads
// back as that, never with an exponent; the given separator.
QString fieldText(double v, const Separator& sep) {
    return builders::numberText(v, sep, builders::Digits::significant(6));
}

} // namespace

DriverPanel::DriverPanel(QWidget* page, Hooks hooks)
    : QObject(page), m_page(page), m_hooks(std::move(hooks)) {}

DriverPanel::~DriverPanel() = default;

void DriverPanel::build(QWidget* panel, QVBoxLayout* column) {
    column->addWidget(buildButtons(panel));
    auto* group = new QGroupBox(qtext(texts::kDriverGroup), panel);
    group->setObjectName(QStringLiteral("DriverGroup"));
    auto* grid = new QGridLayout(group);
    m_fields.build(group, grid, kFirstField, kDriverFieldCount, 0,
                   {.changed = [this] { m_hooks.changed(); },
                    .edited =
                        [this](Field f) {
                            // The figures are no longer those of the driver chosen.
                            if (f <= Field::Pe) setDriverName(std::nullopt);
                            m_fields.keep(f, m_sep);
                        }});
    column->addWidget(group);
}

QWidget* DriverPanel::buildButtons(QWidget* panel) {
    auto* box = new QWidget(panel);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* choose = new QPushButton(qtext(dt::kChooseDriver), box);
    choose->setObjectName(QStringLiteral("ButChooseDriver"));
    choose->setToolTip(qtext(dt::kChooseDriverHint));
    connect(choose, &QPushButton::clicked, this, &DriverPanel::openPicker);
    auto* save = new QPushButton(qtext(dt::kSaveDriver), box);
    save->setObjectName(QStringLiteral("ButSaveDriver"));
    save->setToolTip(qtext(dt::kSaveDriverHint));
    connect(save, &QPushButton::clicked, this, &DriverPanel::askDriverName);
    row->addWidget(choose);
    row->addWidget(save);
    column->addLayout(row);
    m_driverNote = new QLabel(box);
    m_driverNote->setObjectName(QStringLiteral("DriverNote"));
    m_driverNote->setWordWrap(true);
    m_driverNote->hide();
    column->addWidget(m_driverNote);
    return box;
}

void DriverPanel::load() {
    m_fields.load(m_sep);
    if (const std::optional<QVariant> kept = SettingsStore().value(kDriverNameKey);
        kept && !kept->toString().isEmpty())
        setDriverName(kept->toString().toStdString());
}

drivers::Catalogue& DriverPanel::catalogue() {
    if (!m_catalogue) m_catalogue = std::make_unique<drivers::Catalogue>();
    return *m_catalogue;
}

void DriverPanel::openPicker() {
    if (!m_picker)
        m_picker = new DriverPicker(
            catalogue(), [this](const drivers::Driver& d) { applyDriver(d); }, m_page);
    else
        catalogue().reloadOwn(); // the user's folder may have changed since
    m_picker->reload(m_sep);
    m_picker->open();
}

std::string DriverPanel::chooseDriver(const std::string& fullName) {
    const std::vector<drivers::Driver>& all = catalogue().drivers();
    const drivers::Lookup found = drivers::lookup(all, fullName);
    if (found.outcome != drivers::Lookup::Found) return drivers::lookupMessage(found, all, fullName);
    applyDriver(all[found.found]);
    return {};
}

void DriverPanel::applyDriver(const drivers::Driver& d) {
    const std::pair<Field, std::optional<double>> figures[] = {
        {Field::Fs, d.fs}, {Field::Qms, d.qms},   {Field::Qes, d.qes},       {Field::Vas, d.vasLitres()},
        {Field::Re, d.re}, {Field::Le, d.leMh()}, {Field::Xmax, d.xmaxMm()}, {Field::Pe, d.pe},
    };
    // Every field first, then the curves once; kept for the next run as a typed figure is:
    // the number the field shows (the list's figures in its own units would come back as
    // 0.9600000000000001 mH where the field shows 0,96).
    for (const auto& [f, v] : figures)
        m_fields.setText(f, v ? fieldText(*v, m_sep) : QString(), m_sep);
    setDriverName(d.fullName());
    m_hooks.changed();
    // The cone area goes to the main window's field as the user would type it. The field
    // takes whole cm² (a fraction gives way to its default of 490), so it gets the nearest
    // whole number, as torvanel-cut --driver enters it, and the note says so.
    const double sd = d.sdCm2();
    const QString listed = fieldText(sd, m_sep);
    const QString whole = QString::number(drivers::wholeConeAreaCm2(d));
    m_coneAreaNote = listed == whole ? QString() : qtext(dt::kConeAreaRounded).arg(listed, whole);
    showDriverNote();
    // The line comes back through setLine.
    if (m_coneAreaRequest) m_coneAreaRequest(whole);
}

void DriverPanel::setDriverName(std::optional<std::string> name) {
    if (name == m_driverName) return;
    m_driverName = std::move(name);
    SettingsStore().setValue(kDriverNameKey,
                             m_driverName ? QString::fromStdString(*m_driverName) : QString());
    m_coneAreaNote.clear();
    showDriverNote();
}

void DriverPanel::showDriverNote() {
    QString text;
    if (m_driverName) {
        text = qtext(dt::kDriverChosen).arg(QString::fromStdString(*m_driverName));
        if (!m_coneAreaNote.isEmpty()) text += u' ' + m_coneAreaNote;
    }
    m_driverNote->setText(text);
    m_driverNote->setVisible(m_driverName.has_value());
}

void DriverPanel::askDriverName() {
    auto* dialog = new QInputDialog(m_page);
    dialog->setObjectName(QStringLiteral("SaveDriverDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qtext(dt::kSaveDriver));
    dialog->setLabelText(qtext(dt::kSaveDriverPrompt));
    dialog->setTextValue(m_driverName ? QString::fromStdString(*m_driverName) : QString());
    connect(dialog, &QInputDialog::textValueSelected, this,
            [this](const QString& name) { saveDriver(name, drivers::SaveOptions{}); });
    dialog->open();
}

bool DriverPanel::readFigures(drivers::WindowFields& w) {
    std::optional<double>* optionals[] = {&w.xmaxMm, &w.peW};
    double* required[] = {&w.fsHz, &w.qms, &w.qes, &w.vasLitres, &w.reOhm, &w.leMh};
    const Field requiredFields[] = {Field::Fs, Field::Qms, Field::Qes, Field::Vas, Field::Re, Field::Le};
    const Field optionalFields[] = {Field::Xmax, Field::Pe};
    auto unread = [&](Field f) {
        QString caption = m_fields.edit(f)->objectName().mid(2);
        tellProblem(qtext(dt::kDriverNotSaved).arg(qtext(dt::kFieldDoesNotRead).arg(caption)));
        return false;
    };
    for (std::size_t i = 0; i < std::size(requiredFields); ++i) {
        const auto v = m_fields.read(requiredFields[i], m_sep);
        if (!v || !*v) return unread(requiredFields[i]);
        *required[i] = **v;
    }
    for (std::size_t i = 0; i < std::size(optionalFields); ++i) {
        const auto v = m_fields.read(optionalFields[i], m_sep);
        if (!v) return unread(optionalFields[i]);
        *optionals[i] = *v;
    }
    return true;
}

void DriverPanel::saveDriver(const QString& name, const drivers::SaveOptions& options) {
    // The driver's fields as they read now, and the cone area of the main window.
    drivers::WindowFields w;
    w.model = name.trimmed().toStdString();
    if (!readFigures(w)) return;
    const std::optional<double> sd = readReal(m_hooks.coneAreaText(), m_sep);
    if (!sd || !(*sd > 0)) return tellProblem(qtext(dt::kDriverNotSaved).arg(qtext(dt::kNoConeArea)));
    w.sdCm2 = *sd;

    const drivers::Driver d = drivers::fromWindowFields(w);
    const drivers::SaveResult result = catalogue().saveOwn(d, options);
    const QString message = QString::fromStdString(result.message);
    switch (result.outcome) {
    case drivers::SaveResult::Saved:
        setDriverName(d.fullName());
        if (m_picker) m_picker->reload(m_sep);
        return;
    case drivers::SaveResult::OwnExists:
        return ask(message, [this, name, options] {
            drivers::SaveOptions again = options;
            again.replaceOwn = true;
            saveDriver(name, again);
        });
    case drivers::SaveResult::BundledExists:
        return ask(message, [this, name, options] {
            drivers::SaveOptions again = options;
            again.shadowBundled = true;
            saveDriver(name, again);
        });
    default:
        return tellProblem(qtext(dt::kDriverNotSaved).arg(message));
    }
}

void DriverPanel::tellProblem(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, qtext(texts::kAppName), text, QMessageBox::Ok, m_page);
    box->setObjectName(QStringLiteral("DriverMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DriverPanel::ask(const QString& question, std::function<void()> yes) {
    auto* box = new QMessageBox(QMessageBox::Question, qtext(texts::kAppName), question,
                                QMessageBox::Yes | QMessageBox::No, m_page);
    box->setObjectName(QStringLiteral("DriverQuestion"));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [box, yes = std::move(yes)] {
        if (box->standardButton(box->clickedButton()) == QMessageBox::Yes) yes();
    });
    box->open();
}

} // namespace torvanel::ui
