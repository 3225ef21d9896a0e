/*
 * Builds one settings page that serves the variants of the instrument by adapting itself on each
 * tick. Controls for both the current output and comparator 1 are created, and rules keyed on
 * MODIFICATION then enable or show the set that applies. Those rules find controls by object name,
 * so the names in the lists, the rules and the tab builders have to agree. The constructor obtains
 * the decimal-point scale before building tabs, since entries and the measured value take its
 * pointer. Variant() gives other code the same answer as the layout, including the fallback when
 * the variant cannot be read.
 */
#include "devices/quarda/Quarda53Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

using namespace page;
using namespace quarda;

namespace {

// The measured value reads this while no pulses arrive, and above the
// largest it shows when it overflows.
constexpr qint64 kNoSignal = -1;
constexpr qint64 kLargestShown = 9999;

// The scaling multiplier is held in thousandths.
const Scale kThousandths{3, true};

// What only one variant uses: the current output in variant 1,
// comparator 1 in the others.
const QStringList kCurrentOutput = {QStringLiteral("lbCurrOut1Low"),  QStringLiteral("edCurrOut1Low"),
                                    QStringLiteral("lbCurrOut1High"), QStringLiteral("edCurrOut1High"),
                                    QStringLiteral("lbCurrOut1Mode"), QStringLiteral("cbCurrOut1Mode")};
// These names are produced in BuildComparatorTab, mostly from a pattern and the unit number:
// edSetPoint for unit 1 becomes edSetPoint1. A control renamed there must be renamed here, or it
// drops out of the switching. Comparator 2 is in neither list, so the variant does not touch it.
const QStringList kComparator1 = {QStringLiteral("lbComparator1"), QStringLiteral("edSetPoint1"),
                                  QStringLiteral("cbFunc1"), QStringLiteral("edOut1LockTime"),
                                  QStringLiteral("chbOut1Pending")};

bool relayAndCurrent(qint64 variant) { return variant == TQuarda53Form::kRelayAndCurrent; }
// Defined as the exact opposite of relayAndCurrent, so one of the two sets applies for any number
// read: 1 selects the current output, while 0, 2 or 7 select comparator 1.
bool twoRelays(qint64 variant) { return !relayAndCurrent(variant); }

} // namespace

TQuarda53Form::TQuarda53Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda53Form"));
    SetHelpContext(167);
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    // Set this before building tabs: Count has no initializer, and the builders copy the pointer
    // into entries and into the measured value's formatter.
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"));
    // The layout follows the variant on every tick; one that cannot be read
    // counts as the relay and current output. Output 1 reports a number in
    // that variant, a state otherwise.
    EveryTick(QStringLiteral("MODIFICATION"))
        .publishes(variant_)
        .enables(kCurrentOutput, relayAndCurrent, true)
        .enables(kComparator1, twoRelays, false);

    TabSheet& port = AddTab(QStringLiteral("Интерфейс связи"), 168, "TabSheet2");
    AddInterface(port, 0);
    port.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                             "<Enter>."));
    // These builders create the controls that the tick rule above already refers to by name.
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    // Output 1 has a number field and a lamp for one register, and these two rules show one or the
    // other. The last argument is the answer for an unreadable variant: it must match the
    // fallbacks given to enables() and the one in Variant(), or the page would show parts of both
    // layouts at once.
    ShowPart({QStringLiteral("edOut1State")}, Shown::EveryTick(QStringLiteral("MODIFICATION"), relayAndCurrent, true));
    ShowPart({QStringLiteral("lcOut1State")}, Shown::EveryTick(QStringLiteral("MODIFICATION"), twoRelays, false));
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

int TQuarda53Form::Variant() const
{
    qint64 n = 0;
    // Both failures lead to the same fallback: nothing published yet, or text that is not a
    // number. The test for a value has to come first, because the second operand dereferences it.
    // A published "2" returns 2, and "abc" returns kRelayAndCurrent.
    return variant_.value() && numtext::tryInt64(*variant_.value(), n) ? int(n) : kRelayAndCurrent;
}

void TQuarda53Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 169, "TabSheet4");
    tab.read(QStringLiteral("INCOUNTSTATE"))
        .indicator("lcInCountState", QStringLiteral("Состояние входа СЧЕТ:"), InputActive())
        .help(174);
    tab.read(QStringLiteral("INSTROBESTATE"))
        .indicator("lcStrobeState", QStringLiteral("Состояние входа СТРОБ:"), InputActive())
        .help(179);
    for (const Unit& u : repeat(2))
        tab.read(u.key("INRESET#STATE"))
            .indicator(u.name("lcInReset#State"), u.text(QStringLiteral("Состояние входа СБРОС%1:")), InputActive())
            .help(175 + u.index());
    // In variant 1 output 1 reports a number in tenths, shown in place of its lamp.
    tab.read(QStringLiteral("OUT1STATE"))
        .indicator("lcOut1State", QStringLiteral("Состояние выхода 1:"), OutputOn())
        .help(180)
        .display("edOut1State", QStringLiteral("Состояние выхода 1:"), ScaledBy(Scales::Tenths()))
        .help(181)
        .labelName("lbOut1State");
    tab.read(QStringLiteral("OUT2STATE"))
        .indicator("lcOut2State", QStringLiteral("Состояние выхода 2:"), OutputOn())
        .help(182);
    // The virtual resets are holding registers in the map but are absent from kParamNames, so they
    // are not among the settings a file carries. The key becomes INRESET1 or INRESET2, distinct
    // from the INRESET1STATE and INRESET2STATE lamps above.
    for (const Unit& u : repeat(2))
        tab.read(u.key("INRESET"))
            .switchBox(u.name("chbInReset"), u.text(QStringLiteral("Виртуальный вход СБРОС%1:")), 1, 0)
            .ticked(Ticked::AboveZero)
            .help(177 + u.index())
            .tag(u.number());
    // A local copy lets the lambda capture the pointer without capturing the page. The scale
    // behind it follows DECIMALPOINT, so the formatter picks up a changed decimal point.
    const Scale* count = Count;
    tab.read(QStringLiteral("INPUTVALUE"))
        .display("edInputValue", QStringLiteral("Измеренное значение:"),
                 [count](const QString& v) {
                     // The special cases are tested on the raw number, before scaling. With two
                     // decimals -1 would otherwise appear as a small negative measurement instead
                     // of the no-signal text.
                     const qint64 n = numtext::toInt64(v);
                     if (n == kNoSignal)
                         return rsNoSignal;
                     // The limit itself is still a measurement: 9999 is scaled and shown, 10000
                     // gives the overflow text.
                     if (n > kLargestShown)
                         return rsOverflow;
                     return ScaledBy(count)(v);
                 })
        .help(173);
}

void TQuarda53Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 170, "TabSheet1");
    tab.compact();
    // The position in this list is the value held in MEASUREMODE, counted from the 0 passed to
    // AddChoice: 0 is 0.05 s, 1 is 0.1 s, 10 is 100 s, 11 the strobe and 12 the pulse period.
    // Inserting an entry in the middle would shift the meaning of those after it.
    QStringList intervals{QStringLiteral("Интервал 0,05 с")};
    // The numbers are kept as text to preserve the decimal comma. They are plain ASCII, so
    // QLatin1String suits them, while the Cyrillic around them needs QStringLiteral.
    for (const char* s : {"0,1", "0,2", "0,5", "1", "2", "5", "10", "20", "50", "100"})
        intervals << QStringLiteral("Интервал: %1 с").arg(QLatin1String(s));
    intervals << QStringLiteral("Определяется стробом") << QStringLiteral("По периоду следования импульсов");
    AddChoice(tab, "MEASUREMODE", "cbMeasureMode", QStringLiteral("Метод и интервал измерения:"), intervals, 0, 183)
        .visibleItems(13);
    AddChoice(tab, "MINPULSE", "cbMinPulse", QStringLiteral("Минимальная длительность импульса:"),
              {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
               QStringLiteral("1 мс"), QStringLiteral("2 мс"), QStringLiteral("5 мс"), QStringLiteral("10 мс"),
               QStringLiteral("20 мс"), QStringLiteral("50 мс"), QStringLiteral("100 мс")},
              0, 184)
        .visibleItems(12);
    AddChoice(tab, "STROBEMODE", "cbStrobeMode", QStringLiteral("Вид строба:"),
              {QStringLiteral("Между положительными фронтами"), QStringLiteral("Между отрицательными фронтами"),
               QStringLiteral("Положительный импульс"), QStringLiteral("Отрицательный импульс")},
              1, 188);
    // Counted from 0, unlike the strobe choice above, which starts at 1: here 0 forbids every kind
    // of reset and 3 permits them all.
    AddChoice(tab, "RESETMODE", "cbResetMode", QStringLiteral("Режим сброса:"),
              {QStringLiteral("Запрещены все виды сбросов"), QStringLiteral("Разрешены только внешним сигналом"),
               QStringLiteral("Разрешен только с передней панели"), QStringLiteral("Разрешены все виды сбросов")},
              0, 203);
    AddEntry(tab, "PREDIV", "edPreDiv", "Предделитель:", nullptr, 1, 9999, 185);
    // The value equals the number of digits after the point, from 0 for 0000 to 3 for 0,000. Count
    // is read from this same register, so a new choice also changes how the measured value, the
    // set points and the current limits read.
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"),
              {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")}, 0,
              187);
    // The multiplier keeps three decimals whatever DECIMALPOINT says: raw 1 to 9999 means 0.001 to
    // 9.999. Passing the address is fine because kThousandths lives as long as the program.
    AddEntry(tab, "SCALEMULT", "edScaleMult", "Масштабирующий множитель:", &kThousandths, 1, 9999, 186);
    // The current output's rows, named for the variant to enable them.
    AddEntry(tab, "CURROUT1LOW", "edCurrOut1Low", "Нижняя граница токового выхода:", Count, 0, 9999, 189)
        .labelName("lbCurrOut1Low");
    // The label is named so that kCurrentOutput can switch it together with its entry.
    AddEntry(tab, "CURROUT1HIGH", "edCurrOut1High", "Верхняя граница токового выхода:", Count, 0, 9999, 190)
        .labelName("lbCurrOut1High");
    AddChoice(tab, "CURROUT1MODE", "cbCurrOut1Mode", QStringLiteral("Диапазон токового выхода:"),
              {QStringLiteral("0 ... 5 мА"), QStringLiteral("0 ... 20 мА"), QStringLiteral("4 ... 20 мА")}, 1, 191)
        .labelName("lbCurrOut1Mode");
    tab.hint(QStringLiteral("В модификации 2Р настройки токового выхода недоступны."));
}

void TQuarda53Form::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 171, "TabSheet3");
    // The one name given here goes to the first column's heading, so that the heading of
    // comparator 1 is switched along with its controls.
    const Rows rows =
        tab.rows(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")},
                 {QStringLiteral("lbComparator1")});
    const Row setPoint = rows.row(QStringLiteral("Уставка компаратора:"));
    const Row function = rows.row(QStringLiteral("Функция компаратора:"));
    const Row lockTime = rows.row(QStringLiteral("Интервал удержания:"));
    const Row pending = rows.row(QStringLiteral("Отложенная сигнализация:"));
    const std::vector<Unit> comparators = repeat(2);
    // The captions carry the register values themselves, starting at 1, which is why AddChoice
    // below gets 1 as its first value.
    const QStringList functions = {
        QStringLiteral("1: выше уставки с гистерезисом"), QStringLiteral("2: ниже уставки с гистерезисом"),
        QStringLiteral("3: в интервал с гистер. 2 ЕМР"),  QStringLiteral("4: вне интервала с гистер. 2 ЕМР"),
        QStringLiteral("5: защелка выше уставки"),        QStringLiteral("6: защелка ниже уставки"),
    };
    // The paired controls carry their comparator's number.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("SETPOINT"), u.name("edSetPoint"), setPoint.at(u.index()), Count, 0, 9999, 192 + u.index())
            .tag(u.number());
    // The # puts the number inside the key, giving COMP1FUNC and COMP2FUNC, while the control
    // names get it at the end. Help 194 and 195 follow the 192 and 193 of the set points.
    for (const Unit& u : comparators)
        AddChoice(tab, u.key("COMP#FUNC"), u.name("cbFunc"), function.at(u.index()), functions, 1, 194 + u.index())
            .tag(u.number());
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("OUT#LOCKTIME"), u.name("edOut#LockTime"), lockTime.at(u.index()), Count, 0, 9999,
                 196 + u.index())
            .tag(u.number());
    for (const Unit& u : comparators)
        tab.read(u.key("OUT#PENDING"))
            .switchBox(u.name("chbOut#Pending"), pending.at(u.index()), 1, 0)
            .ticked(Ticked::AboveZero)
            .help(198 + u.index())
            .tag(u.number());
    tab.hint(QStringLiteral("В модификации 1Р1У настройки Компаратора 1 недоступны."));
}

void TQuarda53Form::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 172, "TabSheet5");
    AddChoice(tab, "VALUEIND", "cbValueInd", QStringLiteral("Отображение результата:"),
              {QStringLiteral("Частота (x/t - прямой результат)"), QStringLiteral("Период (t/x - обратный результат)")},
              1, 200);
    tab.read(QStringLiteral("ENABLEPASSCONFIG"))
        .switchBox("chbEnablePassConfig", QStringLiteral("Защита паролем меню конфигурирования:"), 1, 0)
        .ticked(Ticked::AboveZero)
        .help(201);
    tab.read(QStringLiteral("ENABLEPASSCONTROL"))
        .switchBox("chbEnablePassControl", QStringLiteral("Защита паролем оперативного меню:"), 1, 0)
        .ticked(Ticked::AboveZero)
        .help(202);
    // No formatter is given, as days are whole numbers that the decimal point must not affect.
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик моточасов, сутки:"))
        .help(62);
}

QWidget* quarda::MakeQuarda53Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda53Form>(node, host);
}
