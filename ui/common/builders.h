#pragma once
// Small builders shared by the design window's tabs and the response page: the plain state
// labels, the tabs' buttons and tool rows, fields with a message beside them, reading the
// window's own number fields, and the text of a computation that failed.

#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "calc/number.h"
#include "calc/plain_number.h"
#include "texts/windows_texts.h"
#include "ui/common/exports_table.h"
#include "ui/common/qtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace torvanel::ui::builders {

inline QLabel* stateLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// A page that holds nothing but a state label, made into label.
inline QWidget* statePage(QLabel*& label, const QString& name) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label = stateLabel(page, name);
    layout->addWidget(label);
    return page;
}

// A label that tells what is wrong, in dark red.
inline QLabel* warningLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(176, 0, 0));
    label->setPalette(p);
    return label;
}

// A field with its caption and the message that says why its text does not read: "EdFs"
// has the message "MsgFs". The message has room for its lines whether it shows one or
// not, wraps, never widens its column, and carries its whole text as a tooltip: showing
// it moves nothing.
struct MessagedField {
    QLabel* caption = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* message = nullptr;
};

inline MessagedField messagedField(QWidget* parent, std::string_view caption, const char* name, int lines) {
    MessagedField f{new QLabel(qtext(caption), parent), new QLineEdit(parent), warningLabel(parent)};
    f.edit->setObjectName(QString::fromLatin1(name));
    f.edit->setFixedWidth(70);
    f.caption->setBuddy(f.edit);
    f.message->setObjectName(QStringLiteral("Msg") + QString::fromLatin1(name + 2));
    f.message->setWordWrap(true);
    f.message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    f.message->setFixedHeight(lines * QFontMetrics(f.message->font()).lineSpacing() + 2);
    return f;
}

// Shows why a field does not read (empty: it reads).
inline void showFieldMessage(QLabel* message, const QString& text) {
    message->setText(text);
    message->setToolTip(text);
}

inline QPushButton* button(QWidget* parent, const char* name, std::string_view text, std::string_view tip) {
    auto* b = new QPushButton(qtext(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(qtext(tip));
    b->setAutoDefault(false);
    return b;
}

// The button of an export, as the table of exports names it.
inline QPushButton* exportButton(QWidget* parent, const ExportRow& row) {
    return button(parent, row.button, row.caption, row.tooltip);
}

// An export button is enabled exactly when there is something to export; a disabled one
// says why in its tooltip.
inline void enableExport(QPushButton* b, const ExportRow& row, const QString& blocked) {
    b->setEnabled(blocked.isEmpty());
    b->setToolTip(blocked.isEmpty() ? qtext(row.tooltip) : blocked);
}

// The row above a drawing: its fit button on the left, the export buttons on the right.
inline QHBoxLayout* toolRow(QWidget* parent, QPushButton* fit, std::initializer_list<QPushButton*> exports) {
    auto* row = new QHBoxLayout;
    row->addWidget(fit);
    row->addStretch(1);
    row->addWidget(new QLabel(qtext(texts::kExportLabel), parent));
    for (QPushButton* b : exports)
        row->addWidget(b);
    return row;
}

// A number in one of the design window's own fields: with the locale's decimal separator,
// a full stop or a comma (figures pasted from a datasheet keep their full stop).
inline std::optional<double> readEitherSeparator(std::string_view text, const Separator& sep) {
    if (auto v = readReal(text, sep)) return v;
    for (const char* other : {".", ","})
        if (auto v = readReal(text, Separator(other))) return v;
    return std::nullopt;
}

// The digits a number is shown with.
struct Digits {
    enum class Rule {
        Shortest,    // the shortest text that reads back as the same value
        Decimals,    // `count` digits after the separator, zeros kept
        Significant, // `count` significant digits (a whole number's whole part kept), at most
                     // `mostDecimals` after the separator, trailing zeros dropped
    };
    Rule rule = Rule::Shortest;
    int count = 0;
    int mostDecimals = 0;

    static constexpr Digits shortest() { return {}; }
    static constexpr Digits decimals(int n) { return {Rule::Decimals, n, n}; }
    static constexpr Digits significant(int n, int mostDecimals = 15) {
        return {Rule::Significant, n, mostDecimals};
    }
};

// The one way the windows write a number as text, never with an exponent but for the
// shortest form of a huge or tiny value: the given digits, the given decimal separator.
inline QString numberText(double v, const Separator& sep, Digits digits = Digits::shortest()) {
    QString text;
    switch (digits.rule) {
    case Digits::Rule::Shortest:
        text = QString::fromStdString(plain::shortest(v));
        break;
    case Digits::Rule::Decimals:
        text = QString::number(v, 'f', digits.count);
        break;
    case Digits::Rule::Significant: {
        const int magnitude = v != 0 ? static_cast<int>(std::floor(std::log10(std::abs(v)))) : 0;
        text = QString::number(v, 'f', std::clamp(digits.count - 1 - magnitude, 0, digits.mostDecimals));
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        break;
    }
    }
    text.replace(u'.', qtext(sep.view()));
    return text;
}

// "<what failed>: <why>" for a computation that threw.
inline QString failureText(std::string_view what, std::exception_ptr failure) {
    QString why = qtext(texts::kUnexpectedFailure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        if (*e.what()) why = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return qtext(what).arg(why);
}

} // namespace torvanel::ui::builders
