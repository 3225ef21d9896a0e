#include "devices/brensa44x/Brensa44XParts.h"

#include "core/page/ConfigFileUnit.h"

#include <QPushButton>

using namespace page;

namespace {

// Written to the virtual inputs, it restarts the module.
constexpr int kRestartCommand = 16384;
constexpr int kPageHelp = 204;

void BuildInterfaceTab(TabSheet& tab)
{
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"),
                {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                 QStringLiteral("57600"), QStringLiteral("115200")})
        .help(14);
    tab.read(QStringLiteral("DEVICEPARITY"))
        .choice("cbParity", QStringLiteral("Формат передачи:"),
                {QStringLiteral("8-N-2"), QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-O-1")})
        .help(211);
    tab.buttonRow("bbResetDevice", QStringLiteral("Перезапустить устройство:"), QStringLiteral("Перезапуск"),
                  QStringLiteral("Перезапуск модуля"),
                  [](TDevicePage& p) { p.Write(QStringLiteral("VIRTUALINPUTS"), QString::number(kRestartCommand)); })
        .help(224)
        .leavesFocus();
}

} // namespace

void brensa44x::BuildFrame(TDevicePage& page, std::span<const TabDef> tabs)
{
    page.SetHelpContext(kPageHelp);
    page.OwnsContextHelp = true;
    page.CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    page.ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    page.UseConfigFiles(confignotice::kInterface, page.MainTimer);
    for (const TabDef& t : tabs)
        page.AddTab(QString::fromUtf8(t.caption), t.help, t.name);
    BuildInterfaceTab(page.Tab(0));
}

void brensa44x::DialogButtons(TabSheet& tab, const char* calibration, const char* check)
{
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [calibration](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Внимание! Операция изменяет настройки!"),
               [check](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(check)); })
        .help(220);
}
