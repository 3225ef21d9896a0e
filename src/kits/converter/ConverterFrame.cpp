#include "kits/converter/ConverterFrame.h"

#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"

using namespace page;

TConverterFrame::TConverterFrame(TprNode& node, QWidget* host, const FrameTabs& tabs)
    : TDevicePage(node, host, 100), CommandGuard([](int) { return quint32{chosen::kRestartGuard}; })
{
    SetHelpContext(7);
    DetachHelpButtons();
    for (qsizetype i = 0; i < tabs.captions.size(); ++i) {
        const QByteArray name = i < tabs.names.size() ? tabs.names.at(i).toLatin1() : QByteArray();
        AddTab(tabs.captions.at(i), 0, name.isEmpty() ? nullptr : name.constData());
    }
    // With every tab protected, outside protected mode the page shows its
    // caption only.
    ProtectedOnly.allTabs = tabs.allProtected;
    ProtectedOnly.tabs = tabs.protectedTabs;
    ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
}

void TConverterFrame::ServiceCommand(int command)
{
    platform::BusyCursorGuard busy;
    Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(CommandGuard(command)));
    Write(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(command));
}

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
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"), {options.baud.text}, Offset(options.baud.code))
        .disabled();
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
    tab.button(name, caption, hint,
               [command](TDevicePage& p) { static_cast<TConverterFrame&>(p).ServiceCommand(command); })
        .leavesFocus();
}

void TConverterFrame::AddSerialNumber(TabSheet& tab, const SerialNumberEntry& entry, const Rows* rows)
{
    auto decl = tab.read(QStringLiteral("SERIALNUM"))
                    .text("edSerialNumber", RowOf(rows, entry.label))
                    .maxLength(entry.maxLength);
    if (entry.guarded)
        decl.writes(write::Action{[](TDevicePage& p, const QString& text) {
            p.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(chosen::kRestartGuard));
            p.Write(QStringLiteral("SERIALNUM"), text);
            return true;
        }});
}

void TConverterFrame::AddPassword(TabSheet& tab, const Rows* rows)
{
    tab.read(QStringLiteral("PAROLE"))
        .input("edParole", RowOf(rows, QStringLiteral("Пароль режима Конфигурирования:")), IntRange(0, 99))
        .maxLength(14)
        .masked();
}

void TConverterFrame::AddAlarmFunction(TabSheet& tab, const Rows* rows)
{
    static const QStringList functions = {
        QStringLiteral("F1: Прямая функция"),
        QStringLiteral("F2: Обратная функция"),
        QStringLiteral("F3: Прямая функция с защелкой"),
        QStringLiteral("F4: Обратная функция с защелкой"),
    };
    tab.read(QStringLiteral("ALERTFUNC"))
        .bitField("cbAlertFunc", RowOf(rows, QStringLiteral("Функция сигнализации:")), functions, BitField{0, 7, 0});
}

void TConverterFrame::AddDialogButtons(TabSheet& tab)
{
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QStringLiteral("Метрологическая настройка"),
               [](TDevicePage& p) { static_cast<TConverterFrame&>(p).bbCalibrateClick(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Поверка"),
               [](TDevicePage& p) { static_cast<TConverterFrame&>(p).bbCheckClick(); });
}

void TConverterFrame::bbCalibrateClick() { OpenDialog(CalibrateFormClass); }

void TConverterFrame::bbCheckClick() { OpenDialog(CheckFormClass); }

void TConverterFrame::AddDacCodes(TabSheet& tab, bool keptWhileFocused, bool voltagePoints, const Rows* rows)
{
    const Focus focus = keptWhileFocused ? Focus::Kept : Focus::Ignored;
    const auto code = [&](const char* key, const char* name, const QString& caption) {
        tab.read(QString::fromLatin1(key)).display(name, RowOf(rows, caption)).focus(focus);
    };
    code("DAC4MASAMPLE", "edDAC4mA", QStringLiteral("Код ЦАП 4 мА:"));
    code("DAC20MASAMPLE", "edDAC20mA", QStringLiteral("Код ЦАП 20 мА:"));
    if (!voltagePoints)
        return;
    code("DAC1VSAMPLE", "edDAC1V", QStringLiteral("Код ЦАП 1 В:"));
    code("DAC10VSAMPLE", "edDAC10V", QStringLiteral("Код ЦАП 10 В:"));
}
