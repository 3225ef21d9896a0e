/*
 * Builds the page parts the two modules have in common. BuildFrame comes first, as it sets the
 * page's options and adds the tabs; the other functions each fill a tab they are given with
 * controls bound to register keys. Clicks run later through stored lambdas, which carry their own
 * copies of what they need. Only the output boxes use a write of their own, FreshBit, which reads
 * the word again before changing it.
 */
#include "devices/brensa44x/Brensa44XParts.h"

#include "core/features/SensorList.h"
#include "core/nodes/prModel.h"
#include "core/page/ConfigFileUnit.h"
#include "core/registers/NumberText.h"

#include <QPushButton>

using namespace page;
using namespace singlechannel;

namespace {

constexpr int kPageHelp = 204;
constexpr int kOutputs = 6;

void BuildInterfaceTab(TabSheet& tab) { InterfaceRows(tab, QStringLiteral("Перезапуск модуля")); }

// The module sets and clears its outputs itself: a click asks it afresh
// and changes only the box's bit of what it says now.
write::Click FreshBit(const QString& key, int bit)
{
    return {[key, bit](TDevicePage& p, QWidget& box) {
        if (TprDevReg* word = p.Reg(key))
            p.Model().ReadReg(word);
        // Without a known word the other outputs' bits can't be kept, so nothing is written.
        const QString fresh = p.Cached(key);
        if (fresh.isEmpty())
            return;
        const qint64 mask = qint64(1) << bit;
        const qint64 now = numtext::toInt64(fresh);
        // The cast is unchecked, so this click may be attached only to a button-type widget.
        const bool on = static_cast<QAbstractButton&>(box).isChecked();
        // With 5 (binary 101) just read, ticking bit 1 writes 7 and clearing bit 2 writes 1.
        p.Write(key, QString::number(on ? now | mask : now & ~mask));
        TDevicePage::FocusParent(&box);
    }};
}

} // namespace

namespace brensa44x {

void BuildFrame(TDevicePage& page, std::span<const TabDef> tabs)
{
    page.SetHelpContext(kPageHelp);
    page.OwnsContextHelp = true;
    page.CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    page.ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    page.UseConfigFiles(confignotice::kInterface, page.MainTimer);
    for (const TabDef& t : tabs)
        page.AddTab(QString::fromUtf8(t.caption), t.help, t.name);
    // Tab 0 has to exist by now, so the tabs are added first and the list must start with the
    // interface tab.
    BuildInterfaceTab(page.Tab(0));
}

void AnalogParameters(TabSheet& tab)
{
    Choice(tab, "INPUTTYPE", "cbSensor", QStringLiteral("Тип датчика:"), InputTypes(), 226);
    InputScaleRows(tab);
}

void OutputStates(TabSheet& tab)
{
    tab.heading(QStringLiteral("Дискретные выходы:"));
    const QString key = QStringLiteral("DOUTPUTS");
    ReadBuilder outputs = tab.read(key);
    // One index picks the bit shown, the tag and the bit written, so a box always changes the bit
    // it displays.
    for (const Unit& u : repeat(kOutputs))
        outputs.functionBit(u.name("chbDo"), u.text(QStringLiteral("Состояние выхода %1")), u.index())
            .focus(Focus::Ignored)
            .tag(u.index())
            .writes(FreshBit(key, u.index()))
            .help(243);
}

void OutputHost(TabSheet& tab, const QString& label, double high)
{
    // Its bounds are exact in single precision, so both ends pass.
    Decimal(tab, "IOUTHOST", "edIOutHost", label, 258, 0, high);
}

void LoggerAndErrors(TabSheet& tab)
{
    LoggerRows(tab);
    Choice(tab, "ERRORCODE", "cbErrorCode", QStringLiteral("Контроль ошибок:"),
           {QStringLiteral("Нет ошибок"), QStringLiteral("Обрыв контура регулирования"),
            QStringLiteral("Обрыв датчика или нарушение границ диапазона"),
            QStringLiteral("Ошибка датчика холодного спая"), QStringLiteral("Ошибка EEPROM")},
           234)
        .disabled();
    LoggerResets(tab);
}

void DialogButtons(TabSheet& tab, dialogs::Forms dialogs)
{
    // Starts disabled; its name must match the one in BuildFrame's ProtectedOnly list. The names
    // are captured by value, as the click comes after this function has returned.
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [dialogs](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(dialogs.calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Внимание! Операция изменяет настройки!"),
               [dialogs](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(dialogs.check)); })
        .help(220);
}

} // namespace brensa44x
