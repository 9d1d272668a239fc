#pragma once
// The design window's exports, one table of them (exports_table.h): their buttons in the
// tabs, the save dialog that asks where one goes, the bytes made in memory from what the
// tabs show, and the one file writer. A button is disabled, with the reason as its
// tooltip, while there is nothing to export; a failure shows its message.

#include "design/csv_writer.h"
#include "ui/common/exports_table.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace torvanel::ui {

struct DesignBox;
class DrawingTab;
class MessagePresenter;
class ResponseTab;
class SheetsTab;

class Exports final : public QObject {
    Q_OBJECT
  public:
    // Its dialogs and messages belong to the window.
    Exports(QWidget& window, MessagePresenter& messages, const DesignBox& box);
    // The tabs the exports are made from, once they are built.
    void attach(const DrawingTab& drawing, const SheetsTab& sheets, const ResponseTab& response);

    // The button of an export, made in the tab that shows it.
    QPushButton* button(QWidget* parent, ExportKind kind);
    // Each button enabled when its export can be made, else disabled with the reason.
    void updateButtons();

    // Asks where an export goes (empty: cancelled). The default shows a save dialog;
    // tests and scripted sessions answer without one.
    using Chooser = std::function<QString(ExportKind kind)>;
    void setChooser(Chooser chooser);
    // Why the export cannot be made now; empty when it can.
    QString blocked(ExportKind kind) const;
    // Writes the export to path; a failure is shown in a message box. False when nothing
    // was written. A CSV is written in the form given; other kinds pass it over.
    bool exportTo(ExportKind kind, const QString& path, design::CsvStyle csv);
    // A button pressed: asks where it goes, then writes it there.
    void exportByButton(ExportKind kind);

  private:
    std::optional<QByteArray> exportBytes(ExportKind kind, QString& reason, design::CsvStyle csv);
    QString askExportPath(ExportKind kind, design::CsvStyle& csv);
    void reportFailure(const QString& text);

    QWidget& m_window;
    MessagePresenter& m_messages;
    const DesignBox& m_box;
    const DrawingTab* m_drawing = nullptr;
    const SheetsTab* m_sheets = nullptr;
    const ResponseTab* m_response = nullptr;
    std::array<QPushButton*, kExports.size()> m_buttons{};
    Chooser m_chooser;
};

} // namespace torvanel::ui
