#pragma once
// The dialog of "Выбрать динамик...": the drivers installed with the program and the
// user's own in a table (maker, model, Fs, Qts, Vas, Sd, Xmax, Pe, the figures of a
// datasheet that disagree with each other, where the driver comes from) under a filter
// field that narrows the table as the user types part of the maker's name or the model.
// Choosing one (a double click, OK or Enter) hands it to the page; "Удалить" removes one
// of the user's own once the user agrees.

#include "calc/number.h"

#include <QDialog>

#include <cstddef>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torvanel::drivers {
class Catalogue;
struct Driver;
} // namespace torvanel::drivers

namespace torvanel::ui {

// The table's columns, in their order.
enum class PickerColumn { Vendor, Model, Fs, Qts, Vas, Sd, Xmax, Pe, Disagree, Source };
inline constexpr int kPickerColumns = 10;

class DriverPicker final : public QDialog {
  public:
    using Chosen = std::function<void(const drivers::Driver& d)>;

    DriverPicker(drivers::Catalogue& catalogue, Chosen chosen, QWidget* parent);

    // Fills the table from the list again (figures with the given separator), keeping
    // the filter.
    void reload(const Separator& separator);

    void accept() override;

  protected:
    // The arrow and page keys in the filter field move through the table.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyFilter();
    void updateButtons();
    // Asks whether to remove the user's own driver of the current row, and removes it
    // when the user agrees.
    void removeCurrent();
    // Removes the user's driver d, at position i of the list.
    void remove(const drivers::Driver& d, std::size_t i);
    // The position in the list of the driver of the current row, when it is shown.
    std::optional<std::size_t> current() const;

    drivers::Catalogue& m_catalogue;
    Chosen m_chosen;
    Separator m_sep;
    QLineEdit* m_filter = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_problems = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace torvanel::ui
