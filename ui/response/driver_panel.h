#pragma once
// The driver's part of the response page: the buttons that choose a driver from the list
// and save the fields as the user's own, the line naming the driver chosen, and the
// driver's group of fields (Fs to the amplifier's power). The list is read on first use.
// The fields are remembered between runs, and so is the driver's name while they are its
// figures.

#include "calc/number.h"
#include "ui/response/interface/response_page_interface.h"
#include "ui/response/response_fields.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace torvanel::drivers {
class Catalogue;
struct Driver;
struct SaveOptions;
struct WindowFields;
} // namespace torvanel::drivers

namespace torvanel::ui {

class DriverPicker;

class DriverPanel final : public QObject {
  public:
    struct Hooks {
        std::function<void()> changed;             // a figure changed: the curves follow
        std::function<std::string()> coneAreaText; // the main window's cone area as typed, cm²
    };

    // The page is the parent of the dialogs and messages.
    DriverPanel(QWidget* page, Hooks hooks);
    ~DriverPanel() override;

    // The buttons, the driver's line and the group of fields, into the panel's column.
    void build(QWidget* panel, QVBoxLayout* column);
    void setSeparator(const Separator& sep) { m_sep = sep; }
    // The fields and the driver's name as the last run left them.
    void load();

    const FieldGroup& fields() const { return m_fields; }
    FieldGroup& fields() { return m_fields; }

    std::optional<std::string> driverName() const { return m_driverName; }
    void setDriverName(std::optional<std::string> name);
    void setConeAreaRequest(ConeAreaRequest request) { m_coneAreaRequest = std::move(request); }
    // Chooses the driver of that full name as the list's dialog does; the reason when
    // there is none, else empty.
    std::string chooseDriver(const std::string& fullName);

  private:
    QWidget* buildButtons(QWidget* panel);
    // The list, read the first time it is asked for.
    drivers::Catalogue& catalogue();
    void openPicker();
    // Puts a driver's figures into the fields and its cone area into the main window.
    void applyDriver(const drivers::Driver& d);
    // The line beside the driver's name: the name, what the data lacks, and how its cone
    // area went into the main window when the list's figure has a fraction.
    void showDriverNote();
    void askDriverName();
    // Saves the fields as the user's driver of that name, asking before a name is reused.
    void saveDriver(const QString& name, const drivers::SaveOptions& options);
    // The figures of the driver's fields as they read now; empty (with a message) when
    // one does not.
    bool readFigures(drivers::WindowFields& w);
    void tellProblem(const QString& text);
    void ask(const QString& question, std::function<void()> yes);

    QWidget* m_page;
    Hooks m_hooks;
    Separator m_sep;
    FieldGroup m_fields;
    std::unique_ptr<drivers::Catalogue> m_catalogue;
    DriverPicker* m_picker = nullptr;
    std::optional<std::string> m_driverName;
    QLabel* m_driverNote = nullptr;
    // The chosen driver's cone area as the list gives it and as the main window took it,
    // whole cm²; empty unless they differ.
    QString m_coneAreaNote;
    ConeAreaRequest m_coneAreaRequest;
};

} // namespace torvanel::ui
