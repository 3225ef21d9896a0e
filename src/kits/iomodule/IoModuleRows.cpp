#include "kits/iomodule/IoModuleRows.h"

#include "core/features/TimeOfDay.h"
#include "core/nodes/prIoModule.h"
#include "core/page/DevicePage.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "kits/parts/PageParts.h"

#include <QPointer>
#include <iterator>

using namespace page;

namespace {

// SLFDGNS: the bit that tells INIT mode.
constexpr qint64 kInitBit = 15;
constexpr int kShortEditWidth = 110;
constexpr int kTimeEditWidth = 80;
constexpr int kLongestAddress = 3;
constexpr int kLongestName = 14;
constexpr int kLongestVersion = 6;
constexpr int kLongestWord = 5;
constexpr int kLongestDiagnosis = 6;
constexpr int kDaysOnlineHelp = 312;

const QString kBaudItems[] = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                              QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                              QStringLiteral("57600"), QStringLiteral("115200")};

} // namespace

void page::IoModuleInterfaceRows(TabSheet& tab, TprIoModule& module, Published& initRead, const QStringList& parity,
                                 LrcBox lrc)
{
    // Read first on every tick of the tab. A failed read, or a word that is
    // no number, leaves the module in INIT mode.
    tab.read(QStringLiteral("SLFDGNS")).publishes(initRead);
    tab.onTick([&module, &initRead] {
        qint64 word = 0;
        const QString* value = initRead.value();
        module.InitMode = value && numtext::tryInt64(*value, word) && ((word >> kInitBit) & 1) == 0 ? 0 : 1;
    });
    tab.read(QStringLiteral("NETADDR"))
        .address("edAddress", QStringLiteral("Сетевой адрес:"))
        .maxLength(kLongestAddress)
        // In INIT mode the module answers at its factory address whatever it was given.
        .movesOnlyWhen([&module] { return module.InitMode == 0; });
    tab.read(QStringLiteral("NETBDRT"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"), QStringList(std::begin(kBaudItems), std::end(kBaudItems)),
                Offset(3));
    tab.read(QStringLiteral("MDBFMT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"), parity,
                CodeTable(ParityIndexOfCode, ParityCodeOfIndex));
    if (lrc != LrcBox::None) {
        SwitchDecl box =
            tab.read(QStringLiteral("DCSFMT")).switchBox("chbLRC", QStringLiteral("Использовать LRC (DCS)"), 64, 0);
        // A module that took the checksum format from a box shown only would
        // stop answering a program that does not frame its requests so, and
        // the box could not reach it again.
        if (lrc == LrcBox::Shown)
            box.readOnly();
    }
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
}

void page::IoModuleCommonRows(TabSheet& tab, const IoModuleCommon& common)
{
    // The clock stands beside the days, after their unit; the row under
    // them stays blank, to set the clock's row apart.
    const Rows rows = tab.rows();
    const Row days = rows.row("Время во включенном состоянии:");
    const Row clockRow = rows.row(QString());
    const Row name = rows.row("Имя модуля:");
    const Row version = rows.row("Версия ПО:");
    const QStringList clock = {QStringLiteral("SECNS"), QStringLiteral("MINTS"), QStringLiteral("HOURS")};
    // Read first, though its entry is laid out after the days'.
    ReadBuilder time =
        common.clockReads ? tab.read(clock, TimeOfDayText, *common.clockReads) : tab.read(clock, TimeOfDayText);
    tab.read(QStringLiteral("MNAME")).text("edName", name.at()).maxLength(kLongestName).minimumWidth(kShortEditWidth);
    if (common.beforeVersion)
        tab.plan().addStep(common.beforeVersion);
    tab.read(QStringLiteral("MVERSION"))
        .display("edVersion", version.at())
        .focus(common.readOnlyFocus)
        .maxLength(kLongestVersion)
        .minimumWidth(kShortEditWidth);
    tab.read(QStringLiteral("DAYS"))
        .input("edDays", days.at(), IntRange(0, 65535))
        .maxLength(kLongestWord)
        .minimumWidth(kShortEditWidth)
        .unit(QStringLiteral("суток,"));
    auto timeOfDay = time.input("edTime", clockRow.at(), RangeSource{});
    timeOfDay.writes(WritesTimeOfDay(clock)).beside("edDays").minimumWidth(kTimeEditWidth);
    // It shares the days' label: a screen reader hears which part it holds.
    timeOfDay.control()->setAccessibleName(kTimeOfDayName);
    tab.read(QStringLiteral("NETWDT"))
        .input("edWD", QStringLiteral("Таймаут сторожевого таймера:"), IntRange(0, 65535))
        .maxLength(kLongestWord)
        .minimumWidth(kShortEditWidth)
        .unit(QStringLiteral("Х 0,1 с."));
    const StatusReset statuses[] = {
        {"NWDTSTATUS", "lcWDStatus", "bbWDStatusReset", "Статус сторожевого таймера:"},
        {"RSTSTATUS", "lcRestartStatus", "bbRestartStatusReset", "Статус рестарта:"},
    };
    AddStatusResets(tab, statuses, common.lampHelp);
    ReadBuilder diag = tab.read(QStringLiteral("SLFDGNS"));
    diag.display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), SelfDiagnosis(common.diagnosis))
        .focus(common.readOnlyFocus)
        .maxLength(kLongestDiagnosis)
        .minimumWidth(kShortEditWidth);
    diag.indicator("lcInitStatus", QStringLiteral("Модуль в режиме INIT:"), BitSet(kInitBit)).help(common.lampHelp);
    if (common.daysOnline)
        tab.read(QStringLiteral("OPERATINGTIME"))
            .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
            .focus(Focus::Kept)
            .help(kDaysOnlineHelp)
            .minimumWidth(kShortEditWidth);
}

DisplayDecl& page::UnreadWhileDisabled(DisplayDecl& display, const QString& text)
{
    // A guard that always answers: the judge looks only at the control.
    static const Published answered = [] {
        Published p;
        p.setGood(QString());
        return p;
    }();
    display.guardedBy(Guard{&answered, [control = QPointer<QWidget>(display.control()), text](const QString*) {
                                return control && !control->isEnabled() ? Verdict::Shown(text, clWindowText)
                                                                        : Verdict::ReadOn();
                            }});
    return display;
}
