/*
 * Builds the tabs and rows that the converters' pages share and sends their service commands. The
 * constructor makes the tabs, after which the Build and Add methods declare registers and buttons
 * on them; the interface rows go to tab 0, so there must be at least one tab. Some rows are made
 * in one call and filled in another, which pairs them by position and so needs the same values in
 * the same order. Button and write actions run later and get the page as an argument, which the
 * buttons cast back to this class.
 */
#include "kits/converter/ConverterFrame.h"

#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"

#include <span>

using namespace page;

// CommandGuard gives the value that ServiceCommand writes ahead of a command; the one set here
// gives the restart guard for every command.
TConverterFrame::TConverterFrame(TprNode& node, QWidget* host, const FrameTabs& tabs)
    : TDevicePage(node, host, 100), CommandGuard([](int) { return quint32{chosen::kRestartGuard}; })
{
    SetHelpContext(7);
    DetachHelpButtons();
    for (qsizetype i = 0; i < tabs.captions.size(); ++i) {
        // There may be fewer names than captions, and a tab left without one is added with a null
        // name. The bytes are kept in a local so that the pointer taken from them stays valid
        // during the call.
        const QByteArray name = i < tabs.names.size() ? tabs.names.at(i).toLatin1() : QByteArray();
        AddTab(tabs.captions.at(i), 0, name.isEmpty() ? nullptr : name.constData());
    }
    // With every tab protected, outside protected mode the page shows its
    // caption only.
    ProtectedOnly.allTabs = tabs.allProtected;
    ProtectedOnly.tabs = tabs.protectedTabs;
    // This must stay the name AddDialogButtons gives its calibration button, as the two are
    // matched by text alone.
    ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
}

void TConverterFrame::ServiceCommand(int command)
{
    platform::BusyCursorGuard busy;
    // The guard value for this very command has to stand in the register before the command is
    // sent, so the two writes must not be swapped.
    Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(CommandGuard(command)));
    Write(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(command));
}

// A shorter form of BuildInterface: all options but these two keep their defaults.
void TConverterFrame::BuildInterfaceTab(const BaudRate& baud, bool protocolShown)
{
    InterfaceTab options;
    options.baud = baud;
    options.protocolShown = protocolShown;
    BuildInterface(options);
}

void TConverterFrame::BuildInterface(const InterfaceTab& options)
{
    TabSheet& tab = Tab(0);
    if (options.protocolShown) {
        auto protocol = tab.read(QStringLiteral("DATACOMMUNICATIONPROTOCOL"))
                            .choice("cbProtocol", QStringLiteral("Протокол обмена:"),
                                    {QStringLiteral("Modbus"), QStringLiteral("Kelvo")});
        // A help context of 0 means none is set, just as an address length of 0 below sets no
        // limit.
        if (options.protocolHelp != 0)
            protocol.help(options.protocolHelp);
    }
    const QString addressCaption = QStringLiteral("Сетевой адрес:");
    if (options.addressShownOnly) {
        auto address = tab.read(QStringLiteral("DEVICEADDRESS")).display("edAddress", addressCaption);
        if (options.addressLength > 0)
            address.maxLength(options.addressLength);
    } else {
        auto address = tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", addressCaption);
        if (options.addressLength > 0)
            address.maxLength(options.addressLength);
    }
    // The list has a single item, the given rate, and the offset by that rate's code maps the code
    // to index 0. The control is disabled, so it only shows the rate.
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"), {options.baud.text}, Offset(options.baud.code))
        .disabled();
    // The two functions must undo each other, or the list would show a parity other than the one
    // the register holds.
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"), {options.parity},
                CodeTable([](int code) { return ParityIndexOfCode(code); },
                          [](int index) { return ParityCodeOfIndex(index); }))
        .disabled();
    tab.hint(
        QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>. "));
}

void TConverterFrame::AddCommandButton(TabSheet& tab, const char* name, const QString& caption, const QString& hint,
                                       int command)
{
    // The command is captured by value because the click comes long after this call. The cast is
    // unchecked, so the tab must belong to a TConverterFrame.
    tab.button(name, caption, hint,
               [command](TDevicePage& p) { static_cast<TConverterFrame&>(p).ServiceCommand(command); })
        .leavesFocus();
}

void TConverterFrame::AddSerialNumber(TabSheet& tab, const SerialNumberEntry& entry)
{
    AddSerialNumber(tab, entry, entry.label);
}

void TConverterFrame::AddSerialNumber(TabSheet& tab, const SerialNumberEntry& entry, const Place& place)
{
    auto decl = tab.read(QStringLiteral("SERIALNUM")).text("edSerialNumber", place).maxLength(entry.maxLength);
    // A guarded number is written in two steps, the guard value and then the text. It takes the
    // restart guard directly, so a different CommandGuard has no effect here.
    if (entry.guarded)
        decl.writes(write::Action{[](TDevicePage& p, const QString& text) {
            p.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(chosen::kRestartGuard));
            p.Write(QStringLiteral("SERIALNUM"), text);
            return true;
        }});
}

void TConverterFrame::AddPassword(TabSheet& tab, const Place& place)
{
    tab.read(QStringLiteral("PAROLE")).input("edParole", place, IntRange(0, 99)).maxLength(14).masked();
}

void TConverterFrame::AddAlarmFunction(TabSheet& tab, const Place& place)
{
    static const QStringList functions = {
        QStringLiteral("F1: Прямая функция"),
        QStringLiteral("F2: Обратная функция"),
        QStringLiteral("F3: Прямая функция с защелкой"),
        QStringLiteral("F4: Обратная функция с защелкой"),
    };
    tab.read(QStringLiteral("ALERTFUNC")).bitField("cbAlertFunc", place, functions, BitField{0, 7, 0});
}

void TConverterFrame::AddDialogButtons(TabSheet& tab)
{
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QStringLiteral("Метрологическая настройка"),
               [](TDevicePage& p) { static_cast<TConverterFrame&>(p).bbCalibrateClick(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Поверка"),
               [](TDevicePage& p) { static_cast<TConverterFrame&>(p).bbCheckClick(); });
}

// The form class is looked up at the click, not when the button is made.
void TConverterFrame::bbCalibrateClick() { OpenDialog(CalibrateFormClass); }

void TConverterFrame::bbCheckClick() { OpenDialog(CheckFormClass); }

namespace {

// The DAC codes in the order they are read; the voltage points follow the
// current ones.
struct DacCode {
    const char* key;
    const char* name;
    const char* caption;
};
// The current points must stay in front, because DacCodes leaves out the voltage ones by taking
// only the start of the table.
constexpr DacCode kDacCodes[] = {
    {"DAC4MASAMPLE", "edDAC4mA", "Код ЦАП 4 мА:"},
    {"DAC20MASAMPLE", "edDAC20mA", "Код ЦАП 20 мА:"},
    {"DAC1VSAMPLE", "edDAC1V", "Код ЦАП 1 В:"},
    {"DAC10VSAMPLE", "edDAC10V", "Код ЦАП 10 В:"},
};
constexpr std::size_t kCurrentPoints = 2;

// Without voltage points this gives the 4 mA and 20 mA codes, with them all four. The span looks
// into a static table, so it stays valid after the return.
std::span<const DacCode> DacCodes(bool voltagePoints)
{
    return std::span(kDacCodes).first(voltagePoints ? std::size(kDacCodes) : kCurrentPoints);
}

} // namespace

// Makes one row per code for AddDacCodes to fill later; both must be given the same voltagePoints.
std::vector<Row> page::DacCodeRows(const Rows& rows, bool voltagePoints)
{
    const std::span<const DacCode> codes = DacCodes(voltagePoints);
    std::vector<Row> made;
    made.reserve(codes.size());
    for (const DacCode& code : codes)
        made.push_back(rows.row(code.caption));
    return made;
}

void page::AddShownValues(TabSheet& tab, const Rows& rows, std::span<const ShownValue> values, Focus focus)
{
    // All rows are made before the first read is declared, and each value then finds its row by
    // position.
    std::vector<Row> made;
    made.reserve(values.size());
    for (const ShownValue& v : values)
        made.push_back(rows.row(v.caption));
    for (std::size_t i = 0; i < values.size(); ++i)
        tab.read(QString::fromLatin1(values[i].key)).display(values[i].name, made[i].at()).focus(focus);
}

// Only makes the rows, so a caller can add others before it declares the reads with
// AddMeasuredValues.
std::vector<Row> page::MeasuredRows(const Rows& rows, std::span<const MeasuredValue> values)
{
    std::vector<Row> made;
    made.reserve(values.size());
    for (const MeasuredValue& v : values)
        made.push_back(rows.row(v.caption));
    return made;
}

void page::AddMeasuredValues(TabSheet& tab, std::span<const MeasuredValue> values, const std::vector<Row>& rows,
                             const Guard& status)
{
    // All the values stand behind the one status guard. With fewer rows than values, at() throws.
    for (std::size_t i = 0; i < values.size(); ++i)
        tab.read(QString::fromLatin1(values[i].key))
            .guardedBy(status)
            .display(values[i].name, rows.at(i).at(), Fixed(values[i].decimals));
}

void TConverterFrame::AddDacCodes(TabSheet& tab, bool keptWhileFocused, bool voltagePoints,
                                  const std::vector<Row>& rows)
{
    // Kept holds a good value back from a display while it has the focus; Ignored lets the display
    // follow the instrument even then.
    const Focus focus = keptWhileFocused ? Focus::Kept : Focus::Ignored;
    const std::span<const DacCode> codes = DacCodes(voltagePoints);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Without rows each code is placed by its own caption. Rows made for the two current
        // points but used with voltagePoints set would make at(2) throw.
        const Place place = rows.empty() ? Place(codes[i].caption) : Place(rows.at(i).at());
        tab.read(QString::fromLatin1(codes[i].key)).display(codes[i].name, place).focus(focus);
    }
}
