#pragma once
// The design window's "Раскрой" tab: the sheet's width, height and kerf and the grain
// rule, every sheet of the packing plan stacked in a zoomable view with the drivers'
// cut-outs and the saw's numbered cuts, the summary, the parts the sheets cannot take,
// the cut list (with its cut-out line and a "Поворот" box per row, usable under the grain
// rule) and the saw's cuts listed sheet by sheet.
//
// A sheet field is taken when its editing ends (Enter, Tab, a click elsewhere): a value
// that does not read says why beside it and leaves the plan as it was. The fields' values
// and the grain rule are kept for the next run.

#include "design/sheets.h"
#include "project/project.h"
#include "ui/design/design_box.h"
#include "ui/drawing/drawing_painter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace torvanel::ui {

class DesignHost;
class DrawingView;
class Exports;

class SheetsTab final : public QObject {
    Q_OBJECT
  public:
    // The fields read numbers with the host's decimal separator; the tab packs the box the
    // window keeps; its export buttons are the exports'.
    SheetsTab(DesignHost& host, const DesignBox& box, Exports& exports);

    QWidget* widget() const { return m_tab; }
    DrawingView* view() const { return m_view; }
    // No plan: the tab says why, the cut list follows the box (empty without one).
    void clear(const QString& why);
    // The box's cut list, and the plan packed for it on the sheet of the fields.
    void show();
    // Shows beside each field why it does not read; true when all read.
    bool readFields();

    // The sheet the layout is packed on: the last values of the fields that all read.
    const design::Sheet& sheet() const { return m_sheet; }
    // The layout on show; null without one.
    const design::SheetLayout* layout() const { return m_layout ? &*m_layout : nullptr; }
    // Why the packing failed; empty when it did not.
    QString failure() const { return m_failure; }
    // Each sheet's cuts in the saw's order and its totals.
    std::vector<QStringList> sawCutNotes() const;

    // "Учитывать направление волокон", and the parts ticked "Поворот" (names as in the
    // cut list: "Крышка", "№ 3"), in cut-list order.
    bool grainRule() const;
    std::vector<std::string> turnableParts() const { return m_turnable; }
    // Sets both as the user would (the check box kept for the next run), then lays out again.
    void setGrain(bool enabled, const std::vector<std::string>& turnable);

    // The tab's share of a project: the sheet and the grain rule.
    void storeInto(project::Project& p) const;
    // Sets them as the user would type them; the plan follows the next calculation.
    void takeFrom(const project::Project& p);

  signals:
    // The plan was laid out again: what can be exported may have changed.
    void laidOut();

  private:
    QGridLayout* buildFields();
    QWidget* buildPlan();
    QWidget* buildSide(QWidget* parent);
    void applyFields();
    void showSummary();
    void relayout();
    void showCutList();
    void showSawCuts();
    void updateTurnBoxes();
    void turnGroup(std::size_t group, bool on);
    void sortTurnable();

    DesignHost& m_host;
    const DesignBox& m_box;
    QWidget* m_tab = nullptr;
    QLabel* m_state = nullptr;
    QStackedWidget* m_stack = nullptr; // the state, or the sheets
    DrawingView* m_view = nullptr;
    // The sheet's width, height and kerf, and their messages.
    std::array<QLineEdit*, 3> m_fields{};
    std::array<QLabel*, 3> m_messages{};
    QLabel* m_summary = nullptr;
    QLabel* m_refused = nullptr;
    QTableWidget* m_cutTable = nullptr;
    QPlainTextEdit* m_sawCuts = nullptr;
    QCheckBox* m_grainBox = nullptr;
    std::vector<QCheckBox*> m_turnBoxes; // per row of the cut list
    std::vector<std::string> m_turnable; // the parts ticked "Поворот", by name
    drawing::QtTextMeasure m_measure;
    design::Sheet m_sheet;
    std::optional<design::SheetLayout> m_layout;
    QString m_failure;   // why the packing failed; empty when it did not
    bool m_held = false; // a sheet field that does not read holds the plan back
};

} // namespace torvanel::ui
