#pragma once
// Small builders shared by the design window's tabs and the response page: texts from
// the program's texts, the plain state labels, the tabs' buttons and tool rows, and
// fields with a message beside them.

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "qtext.h"
#include "texts.h"

#include <initializer_list>
#include <string_view>

namespace torvanel::builders {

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

// A field with its caption and, beside it, the message that says why its text does not
// read: "EdFs" has the message "MsgFs".
struct MessagedField {
    QLabel* caption = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* message = nullptr;
};

inline MessagedField messagedField(QWidget* parent, std::string_view caption, const char* name) {
    MessagedField f{new QLabel(qtext(caption), parent), new QLineEdit(parent), warningLabel(parent)};
    f.edit->setObjectName(QString::fromLatin1(name));
    f.edit->setFixedWidth(70);
    f.caption->setBuddy(f.edit);
    f.message->setObjectName(QStringLiteral("Msg") + QString::fromLatin1(name + 2));
    return f;
}

inline QPushButton* button(QWidget* parent, const char* name, std::string_view text) {
    auto* b = new QPushButton(qtext(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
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

} // namespace torvanel::builders
