#pragma once
// Small builders shared by the design window's tabs: texts from the program's texts,
// the plain state labels, the tabs' buttons.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "qtext.h"

#include <string_view>

namespace torvanel::design_window {

inline QLabel* stateLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

inline QWidget* labelPage(QLabel*& label, const QString& name) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label = stateLabel(page, name);
    layout->addWidget(label);
    return page;
}

inline QWidget* statePage(QLabel*& label, const QString& name) {
    return labelPage(label, name);
}

inline QPushButton* button(QWidget* parent, const char* name, std::string_view text) {
    auto* b = new QPushButton(qtext(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace torvanel::design_window
