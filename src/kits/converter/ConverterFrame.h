#pragma once
// The frame of the DIN-rail converter pages of several families: five tabs
// (interface, input and output, parameters, status, service), all of them
// hidden outside protected mode while the tab shown is still polled, or
// tabs of a model's own with only some of them protected; the
// interface tab; the calibration and check buttons; the DAC codes of the
// output points; the serial number and password entries; and a service
// command sent behind the guard its role wants.

#include "core/page/DevicePage.h"
#include "core/page/PageLayout.h"

#include <QStringList>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace page {

// The one line speed a model offers and its code.
struct BaudRate {
    QString text = QStringLiteral("115200");
    int code = 10;
};

// The captions of the converter tabs.
inline const QStringList kConverterTabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Вход и выход"),
                                           QStringLiteral("Параметры"), QStringLiteral("Статус"),
                                           QStringLiteral("Служебные")};

// The tabs of a model's page.
struct FrameTabs {
    QStringList captions = kConverterTabs;
    // The sheets' names, one per caption; none: "tsTabN".
    QStringList names = {};
    // Outside protected mode the page shows its caption only; without it,
    // only the sheets named in protectedTabs wait for the mode.
    bool allProtected = true;
    QStringList protectedTabs = {};
};

// The interface tab of a model.
struct InterfaceTab {
    BaudRate baud;
    // Without it the tab offers no protocol (a model that speaks Modbus only).
    bool protocolShown = true;
    // The one frame format the parity list offers.
    QString parity = QStringLiteral("Нет");
    int protocolHelp = 0;
    // The most characters the address entry takes; 0: no limit.
    int addressLength = 0;
    // The address is shown only: the page never moves the instrument.
    bool addressShownOnly = false;
};

// How a model's serial number is entered.
struct SerialNumberEntry {
    QString label = QStringLiteral("Серийный номер:");
    // The restart guard goes to CALIBRATIONENABLE before the number.
    bool guarded = true;
    int maxLength = 14;
};

// The service commands the converters' firmware shares, each sent after
// the guard its role wants in CALIBRATIONENABLE (ServiceCommand): a
// restart, network control of the output on and off, the alarm latch reset.
inline constexpr int kCmdRestart = 23;
inline constexpr int kCmdHostOn = 30;
inline constexpr int kCmdHostOff = 31;
inline constexpr int kCmdLatchReset = 33;

// The captions of the shared parts below, for a tab that lays out their
// rows itself.
inline const QString kPasswordCaption = QStringLiteral("Пароль режима Конфигурирования:");
inline const QString kAlarmFunctionCaption = QStringLiteral("Функция сигнализации:");

// The alarm's registers as a check's defaults name them, also where the
// variant's page has no alarm to show them.
inline std::vector<std::pair<const char*, QString>> AlarmNames()
{
    return {{"ALERTFUNC", QStringLiteral("Функция сигнализации")},
            {"ALERTVALUE", QStringLiteral("Порог сигнализации, %")}};
}

// The rows of the DAC codes of the output points (TConverterFrame::AddDacCodes),
// made under the rows laid out so far: 4 and 20 mA, with voltagePoints
// also 1 and 10 V.
std::vector<Row> DacCodeRows(const Rows& rows, bool voltagePoints);

// A value of a service tab, shown as read under its caption.
struct ShownValue {
    const char* key;
    const char* name;
    QString caption;
};

// A row for each value under the rows laid out so far, then each value read
// into its row, in the order given.
void AddShownValues(TabSheet& tab, const Rows& rows, std::span<const ShownValue> values, Focus focus = Focus::Ignored);

// A measured value of an input tab, shown with its decimals under its
// caption, and giving way to the status texts.
struct MeasuredValue {
    const char* key;
    const char* name;
    const char* caption;
    int decimals;
};

// A row for each value under the rows laid out so far; then, once the tab's
// rows stand, each value read into its row behind the status guard, in the
// order given.
std::vector<Row> MeasuredRows(const Rows& rows, std::span<const MeasuredValue> values);
void AddMeasuredValues(TabSheet& tab, std::span<const MeasuredValue> values, const std::vector<Row>& rows,
                       const Guard& status);

} // namespace page

class TConverterFrame : public TDevicePage {
    Q_OBJECT
public:
    TConverterFrame(TprNode& node, QWidget* host, const page::FrameTabs& tabs = {});

    // The guard of the command's role (CommandGuard), then the command;
    // results ignored.
    void ServiceCommand(int command);
    virtual void bbCalibrateClick();
    virtual void bbCheckClick();

protected:
    // The calibration and check dialogs of the model.
    QString CalibrateFormClass;
    QString CheckFormClass;
    // The value CALIBRATIONENABLE must hold before a command: by default the
    // restart guard before every command.
    std::function<quint32(int command)> CommandGuard;

    // Without protocolShown the tab offers no protocol (a model that speaks
    // Modbus only).
    void BuildInterfaceTab(const page::BaudRate& baud = {}, bool protocolShown = true);
    void BuildInterface(const page::InterfaceTab& options);
    // The parts below stand in rows of their own under their captions, or
    // where the place given says (a cell of rows the tab laid out).
    void AddSerialNumber(page::TabSheet& tab, const page::SerialNumberEntry& entry = {});
    void AddSerialNumber(page::TabSheet& tab, const page::SerialNumberEntry& entry, const page::Place& place);
    void AddPassword(page::TabSheet& tab, const page::Place& place = page::kPasswordCaption);
    // The alarm function, F1 to F4, in the low seven bits of ALERTFUNC; the
    // bits above stay as the instrument has them.
    void AddAlarmFunction(page::TabSheet& tab, const page::Place& place = page::kAlarmFunctionCaption);
    void AddDialogButtons(page::TabSheet& tab);
    // The DAC codes of the output points: 4 and 20 mA, with voltagePoints
    // also 1 and 10 V, in rows of their own or in the rows DacCodeRows
    // made. keptWhileFocused: the codes stay still while the user is in them.
    void AddDacCodes(page::TabSheet& tab, bool keptWhileFocused = false, bool voltagePoints = false,
                     const std::vector<page::Row>& rows = {});
    // A button that sends a service command and leaves the focus.
    void AddCommandButton(page::TabSheet& tab, const char* name, const QString& caption, const QString& hint,
                          int command);
};
