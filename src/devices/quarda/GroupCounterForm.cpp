/*
 * Builds the shared pieces of a counter's settings page: the counts, outputs, reset inputs,
 * scaling and bounds, plus two complete tabs for the comparators and the common settings. The
 * constructor first ties two scales to registers, and the later methods hand them to displays and
 * entries, so raw counts appear with the instrument's decimal point. The Add methods fill a tab
 * that their caller has opened, while the Build methods open their own.
 */
#include "devices/quarda/GroupCounterForm.h"

using namespace page;
using namespace quarda;

namespace {

// Comparator 2 counts groups, which know no decimal point, while it follows that counter.
constexpr qint64 kGroupCounter = 3;

} // namespace

TGroupCounterForm::TGroupCounterForm(TprNode& node, QWidget* host, const char* name, int help)
    : TDevicePage(node, host)
{
    setObjectName(QString::fromLatin1(name));
    SetHelpContext(help);
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"));
    // Count has to be set first, because comparator 2 uses that scale until COMP2SOURCE reads 3;
    // from then on its values are whole groups.
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, kGroupCounter);
}

void TGroupCounterForm::AddCounters(TabSheet& tab)
{
    // The total and group displays get empty labels, since the column heads name them. The group
    // count also takes no scale.
    tab.columns(QStringLiteral("Счетчики:"), {QStringLiteral("Текущий:"), QStringLiteral("Общий:"),
                                              QStringLiteral("Групп:")});
    tab.read(QStringLiteral("COUNTMAIN"))
        .display("edMainCount", QStringLiteral("Текущее значение:"), ScaledBy(Count))
        .help(37);
    tab.read(QStringLiteral("COUNTTOTAL")).display("edTotalCount", QString(), ScaledBy(Count)).help(34);
    tab.read(QStringLiteral("COUNTGROUP")).display("edGroupCount", QString()).help(35);
}

void TGroupCounterForm::AddOutputs(TabSheet& tab)
{
    tab.read(QStringLiteral("OUT1STATE"))
        .indicator("lcOut1State", QStringLiteral("Состояние выхода 1:"), OutputOn())
        .help(59);
    tab.read(QStringLiteral("OUT2STATE"))
        .indicator("lcOut2State", QStringLiteral("Состояние выхода 2:"), OutputOn())
        .help(60);
}

void TGroupCounterForm::AddResetLamp(TabSheet& tab, int number, const QString& label, int help)
{
    // The number goes into both names, so 2 gives INRESET2STATE and lcInReset2State. The local
    // byte array keeps the text alive while the call uses its raw pointer.
    const QByteArray name = "lcInReset" + QByteArray::number(number) + "State";
    tab.read(QStringLiteral("INRESET%1STATE").arg(number)).indicator(name.constData(), label, InputActive()).help(help);
}

void TGroupCounterForm::AddResetBox(TabSheet& tab, int number, const QString& label, int help)
{
    const QByteArray name = "chbInReset" + QByteArray::number(number);
    tab.read(QStringLiteral("INRESET%1").arg(number))
        .switchBox(name.constData(), label, 1, 0)
        .tickedAboveZero()
        .help(help)
        .tag(number);
}

void TGroupCounterForm::AddMinPulse(TabSheet& tab)
{
    AddChoice(tab, "MINPULSE", "cbMinPulse", QStringLiteral("Минимальная длительность импульса:"), MinPulses(), 0,
              42);
}

void TGroupCounterForm::AddScaling(TabSheet& tab)
{
    // This table carries the page's own Count pointer, so it must not become static, or later
    // pages would get the first page's scale. The pre-divider has no scale and stays a plain whole
    // number.
    const Entry scaling[] = {
        {"PREDIV", "edPreDiv", "Предделитель:", nullptr, 1, 9999, 50},
        {"SCALEMULT", "edScaleMult", "Масштабирующий множитель:", Count, 1, 9999, 41},
    };
    AddEntries(tab, scaling);
}

void TGroupCounterForm::AddDecimalPoint(TabSheet& tab)
{
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"), DecimalPoints(),
              0, 49);
}

void TGroupCounterForm::AddBounds(TabSheet& tab)
{
    const Entry bounds[] = {
        {"COUNTLOW", "edCountLow", "Нижняя граница счета:", Count, -999, 9999, 45},
        {"COUNTHIGH", "edCountHigh", "Верхняя граница счета:", Count, 0, 9999, 26},
    };
    AddEntries(tab, bounds);
    AddChoice(tab, "COUNTHILOWMODE", "cbCountHighLowMode", QStringLiteral("На границе счета:"), BoundModes(), 1, 43);
    // The hold time is stored in tenths, so its limit of 999 means 99.9 s, while the hold in
    // counts follows the decimal point as the bounds do.
    const Entry holds[] = {
        {"COUNTLOCKTIME", "edCountLockTime", "Удержание на границах счета, с:", Scales::Tenths(), 0, 999, 70},
        {"COUNTLOCKPULSES", "edCountLockPulses", "Удержание на границах счета, ед. счета:", Count, 0, 9999, 69},
    };
    AddEntries(tab, holds);
}

void TGroupCounterForm::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 23, "TabSheet3");
    AddComparators(tab, Count, Comparator2, 0);
    // Codes start at 1, so the third item stores 3, the value at which Comparator2 drops the
    // decimal point.
    AddChoice(tab, "COMP2SOURCE", "cbComp2Source", QStringLiteral("Источник сигнала компаратора 2:"), Counters(), 1,
              40);
}

void TGroupCounterForm::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 24, "TabSheet5");
    AddChoice(tab, "COUNTIND", "cbCountInd", QStringLiteral("Индикация:"), Counters(), 1, 38);
    AddPasswords(tab);
    AddDaysOnline(tab);
}
