/*
 * Builds the counter's settings page by binding controls to register keys, one tab per builder
 * method. The constructor first obtains the two scales and then runs the builders, because the
 * counting and comparator tabs pass those pointers on to their entries. The larger tabs lay out
 * all their rows first and fill them afterwards, so the order in which controls are made need not
 * match the order on screen. Text typed for the multiplier takes its own path: it is checked as a
 * decimal and handed to the register as text, while the boundaries and set points go through a
 * scale.
 */
#include "devices/quarda/Quarda55Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/DecimalText.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

using namespace page;
using namespace quarda;

namespace {

// The same limit serves the decimal point scale, the list of point positions and the display of
// real counts, so the three stay in step.
constexpr int kMaxDigits = 7;
// Both limits take eight characters, the minus sign included, and fit the signed 32-bit registers
// of the boundaries and set points.
constexpr int kLowestCount = -9999999;
constexpr int kHighestCount = 99999999;
constexpr int kLongestHold = 10000; // tenths of a second
// Comparator 2 counts whole groups while it watches this counter.
constexpr qint64 kGroupSource = 3;

// The order matters, as the position gives the register value. The displayed counter is numbered
// from 0 and comparator 2's source from 1, so the group counter is 2 in COUNTIND but 3 in
// COMP2SOURCE, which is kGroupSource.
const QStringList kCounters = {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"),
                               QStringLiteral("Счетчик групп")};

// A 64-bit real count, always with seven decimals.
Format Real7()
{
    // The text goes through a double, which keeps fifteen decimal digits: enough for eight whole
    // digits and the seven decimals shown here.
    return [](const QString& v) { return numtext::fixed(numtext::toDouble(v), kMaxDigits); };
}

} // namespace

// Each bound is a sign flag, its digits and a power of ten, so "1" with -7 is 0.0000001. As a
// double, 99999999.000000001 would round to the upper bound and pass; compared as a decimal it is
// refused.
bool ScaleMultWithin(const QString& typed)
{
    // 1e-07 and 99999999, both included.
    return decimal::within(typed, {false, "1", -7}, {false, "99999999", 0});
}

namespace {

// Turns a failed test into an exception that quotes the text. Both the typed write and the stores
// hook of the multiplier use it, so the two paths keep the same bounds. Text that is no number
// gets the same message.
void CheckScaleMult(const QString& text)
{
    if (!ScaleMultWithin(text))
        throw EConvertError(QStringLiteral("%1 вне диапазона 1e-07..99999999").arg(text));
}

} // namespace

TQuarda55Form::TQuarda55Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda55Form"));
    SetHelpContext(7);
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    // Neither scale pointer has an initialiser in the class, so nothing may use them before these
    // two assignments. Count has to come first because Comparator2 is built from it.
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"), kMaxDigits);
    // With DECIMALPOINT at 2, a raw set point of 1250 means 12.50 while comparator 2 watches the
    // current or total counter, but 1250 whole groups once COMP2SOURCE is 3.
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, kGroupSource);

    BuildPortTab();
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

// The address, baud rate and frame format set here are absent from the map's kParamNames, so a
// configuration file does not carry them. Dropping the first baud rate also moves the numbering:
// 2400 becomes value 0.
void TQuarda55Form::BuildPortTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Интерфейс связи"), 20, "TabSheet2");
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    // No 1200 here: the list starts at 2400.
    AddChoice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"), BaudRates().mid(1), 0, 14);
    AddChoice(tab, "MODBUSFORMAT", "cbParity", QStringLiteral("Формат передачи:"),
              {QStringLiteral("8N2"), QStringLiteral("8N1"), QStringLiteral("8E1"), QStringLiteral("8O1")}, 0, 15);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
}

void TQuarda55Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 21, "TabSheet4");
    // This block has a column for each counter heading, and the counts, reset lamps and virtual
    // reset boxes share those columns. The block after it has no headings and holds one control a
    // row.
    const Rows counters = tab.rows(QStringLiteral("Счетчики:"), CounterHeads());
    const Row counts = counters.row(QStringLiteral("Текущее значение:"));
    const Row resetLamps = counters.row(QStringLiteral("Состояние входа сброса:"));
    const Row resetBoxes = counters.row(QStringLiteral("Виртуальный вход сброса:"));
    const Rows inputs = tab.rows();
    const Row disableLamp = inputs.row(QStringLiteral("Состояние входа Блокировка:"));
    const Row disableBox = inputs.row(QStringLiteral("Виртуальный вход Блокировка:"));
    const Row countLamp = inputs.row(QStringLiteral("Состояние входа Счет:"));
    const std::vector<Row> outputs = rowsOf(inputs, repeat(2), QStringLiteral("Состояние выхода %1:"));
    tab.read(QStringLiteral("INCOUNTSTATE")).indicator("lcInCountState", countLamp.at(), InputActive()).help(53);
    AddDisableLamp(tab, disableLamp.at());
    AddThreeResetLamps(tab, resetLamps);
    // The zero-based index picks both the row and the help topic: output 1 takes row 0 and topic
    // 59, output 2 row 1 and topic 60.
    for (const Unit& u : repeat(2))
        AddOutputLamp(tab, u, outputs.at(std::size_t(u.index())).at(), 59 + u.index());
    AddDisableBox(tab, disableBox.at());
    AddThreeResetBoxes(tab, resetBoxes);
    AddCounterRow(tab, counts, Real7());
}

namespace {

// The rows of the counting tab, top to bottom.
struct CountRows {
    Row front;
    Row minPulse;
    Row scaleMult;
    Row point;
    Row begin;
    Row end;
    Row mainMode;
    Row totalMode;
    Row total2Mode;
    Row groupMode;
    Row disableLevel;
    // These two vectors hold one row for each reset input, in input order; CellOf reads them by
    // the unit's zero-based index.
    std::vector<Row> resetLevels;
    std::vector<Row> resetWays;
    Row resetMode;
};

// Braced initialisers are evaluated from left to right, so each call adds its row in the order
// written. Designated initialisers must also follow the order of the members, so moving a row on
// screen means moving it both here and in the struct.
CountRows LayOutCountRows(const Rows& rows, const std::vector<Unit>& resets)
{
    return {
        .front = rows.row(QStringLiteral("Активный фронт импульса:")),
        .minPulse = rows.row(QStringLiteral("Минимальная длительность импульса:")),
        .scaleMult = rows.row(QStringLiteral("Масштабирующий множитель:")),
        .point = rows.row(QStringLiteral("Положение десятичной точки:")),
        .begin = rows.row(QStringLiteral("Начальная граница счета:")),
        .end = rows.row(QStringLiteral("Конечная граница счета:")),
        .mainMode = rows.row(QStringLiteral("Порядок работы текущего счетчика:")),
        .totalMode = rows.row(QStringLiteral("Режим работы общего счетчика:")),
        .total2Mode = rows.row(QStringLiteral("Порядок работы общего счетчика:")),
        .groupMode = rows.row(QStringLiteral("Порядок работы счетчика групп:")),
        .disableLevel = rows.row(QStringLiteral("Активный уровень сигнала Блокировка:")),
        .resetLevels = rowsOf(rows, resets, QStringLiteral("Активный уровень по входу Сброс %1:")),
        .resetWays = rowsOf(rows, resets, QStringLiteral("Способ сброса по входу Сброс %1:")),
        .resetMode = rows.row(QStringLiteral("Режим работы сбросов:")),
    };
}

// The reset input's cell among rows made one for each input.
Cell CellOf(const std::vector<Row>& made, const Unit& u) { return made.at(std::size_t(u.index())).at(); }

// How a counter counts to a boundary or to a comparator's set point, and
// what resets it.
QStringList CountOrders(const char* comparator)
{
    const QString c = QString::fromLatin1(comparator);
    // Entries 0 to 2 count to the boundary and 3 to 5 to the set point, each group going through
    // external, immediate and output-or-external reset. The last text has %1 twice, and a single
    // arg() call fills both places.
    return QStringList{
        QStringLiteral("Счет до границы счета, сброс внешний"),
        QStringLiteral("Счет до границы счета, сброс сразу "),
        // Comparator 1's list has a trailing blank here, comparator 2's none.
        QStringLiteral("Счет до границы счета, сброс выходом комп. %1 или внешний").arg(c)
            + (c == QLatin1String("1") ? QStringLiteral(" ") : QString()),
        QStringLiteral("Счет до уставки комп. %1, сброс внешний").arg(c),
        QStringLiteral("Счет до уставки комп. %1, сброс сразу").arg(c),
        QStringLiteral("Счет до уставки комп. %1, сброс выходом комп. %1 или внешний").arg(c),
    };
}

// The counters' orders of work and the ways they are reset.
void AddCountModes(TabSheet& tab, const CountRows& rows, const std::vector<Unit>& resets)
{
    // The current counter's orders name comparator 1; those of the total and group counters below
    // name comparator 2.
    AddChoice(tab, "COUNTMAINMODE", "cbCountMainMode", rows.mainMode.at(), CountOrders("1"), 0, 43);
    AddChoice(tab, "COUNTTOTALMODE", "cbCountTotalMode", rows.totalMode.at(),
              {QStringLiteral("Счет входа текущего счетчика до Блокировки"),
               QStringLiteral("Счет выхода текущего счетчика до Блокировки и Сброса")},
              0, 43);
    AddChoice(tab, "COUNTTOTAL2MODE", "cbCountTotalMode2", rows.total2Mode.at(), CountOrders("2"), 0, 43);
    AddChoice(tab, "COUNTGROUPMODE", "cbCountGroupMode", rows.groupMode.at(), CountOrders("2"), 0, 43);
    AddChoice(tab, "RESETMODE", "cbResetMode", rows.resetMode.at(),
              {QStringLiteral("Запрещен"), QStringLiteral("Разрешен внешним сигналом"),
               QStringLiteral("Разрешен с передней панели"), QStringLiteral("Разрешен")},
              0, 51);
    const QStringList resetWays = {QStringLiteral("Передний фронт"), QStringLiteral("Уровень")};
    // The # in a pattern gives way to the input's number, so RESET#MODE becomes RESET1MODE to
    // RESET3MODE, which must match the map's keys.
    for (const Unit& u : resets)
        AddChoice(tab, u.key("RESET#MODE"), u.name("cbReset#Mode"), CellOf(rows.resetWays, u), resetWays, 0, 44);
}

} // namespace

void TQuarda55Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    tab.scrolls();
    // The same units lay out the rows and later fill them, so each index used by CellOf has a row
    // behind it.
    const std::vector<Unit> resets = repeat(3);
    const CountRows rows = LayOutCountRows(tab.rows(), resets);
    const QStringList levels = {QStringLiteral("Низкий"), QStringLiteral("Высокий")};
    AddChoice(tab, "ACTIVECOUNTFRONT", "cbActiveFront", rows.front.at(),
              {QStringLiteral("Передний"), QStringLiteral("Задний")}, 0, 25);
    AddChoice(tab, "MINPULSE", "cbMinPulse", rows.minPulse.at(),
              {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
               QStringLiteral("1 мс"), QStringLiteral("2 мс"), QStringLiteral("5 мс"), QStringLiteral("10 мс"),
               QStringLiteral("20 мс"), QStringLiteral("50 мс"), QStringLiteral("100 мс")},
              0, 42)
        .visibleItems(12);
    AddCountModes(tab, rows, resets);
    QStringList points;
    // Each text shows eight digits with d of them after the comma: 0 gives 00000000, 2 gives
    // 000000,00 and 7 gives 0,0000000. The position in the list is thus the digit count that the
    // Count scale reads from the same register. A limit of 8 would leave no digit before the
    // comma.
    for (int d = 0; d <= kMaxDigits; ++d)
        points << (d == 0 ? QString(8, QLatin1Char('0'))
                          : QString(8 - d, QLatin1Char('0')) + QLatin1Char(',') + QString(d, QLatin1Char('0')));
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", rows.point.at(), points, 0, 49);
    // The empty RangeSource leaves the bounds to CheckScaleMult. The field shows seven decimals,
    // but the write keeps what was typed: 1.23456789 goes out whole and is shown rounded to
    // 1.2345679.
    tab.read(QStringLiteral("SCALEMULT"))
        .input("edScaleMult", rows.scaleMult.at(), RangeSource{}, Real7())
        .focus(Focus::Frozen)
        .writes(write::Action{[](TDevicePage& p, const QString& typed) {
            // Both checks must come before the write, since an exception from either leaves the
            // register untouched.
            CheckTyped(typed);
            CheckScaleMult(typed);
            // The register converts the typed text itself, so nothing is lost on the way.
            return p.Write(QStringLiteral("SCALEMULT"), typed);
        }})
        .stores(CheckScaleMult)
        .help(41);
    // Both boundaries are entered in Count's units, so a change of DECIMALPOINT changes what the
    // same raw value means on screen.
    AddEntry(tab, "COUNTBEGIN", "edCountBegin", rows.begin.at(), Count, kLowestCount, kHighestCount, 45);
    AddEntry(tab, "COUNTEND", "edCountEnd", rows.end.at(), Count, kLowestCount, kHighestCount, 26);
    AddChoice(tab, "ACTIVEDISABLELEVEL", "cbActiveDisableLevel", rows.disableLevel.at(), levels, 0, 44);
    for (const Unit& u : resets)
        AddChoice(tab, u.key("ACTIVERESET#LEVEL"), u.name("cbActiveReset#Level"), CellOf(rows.resetLevels, u), levels,
                  0, 44);
}

void TQuarda55Form::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 23, "TabSheet3");
    // The columns stand for the comparators, so below u.index() chooses the column, while
    // u.number() goes into the tag.
    const Rows rows =
        tab.rows(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    const Row setPoint = rows.row(QStringLiteral("Уставка компаратора:"));
    const Row lockTime = rows.row(QStringLiteral("Время удержания, с:"));
    const Row inverted = rows.row(QStringLiteral("Инверсия выхода компаратора:"));
    const std::vector<Unit> comparators = repeat(2);
    // Indexed by comparator, in the same order as the units: set point 1 uses the counts' scale
    // and set point 2 the one that depends on its source.
    const Scale* scales[] = {Count, Comparator2};
    const QStringList inversion = {QStringLiteral("Отключена"), QStringLiteral("Используется")};
    // The paired controls carry their comparator's number.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("SETPOINT"), u.name("edSetPoint"), setPoint.at(u.index()), scales[u.index()], kLowestCount,
                 kHighestCount, 72 + u.index())
            .tag(u.number());
    for (const Unit& u : comparators)
        AddChoice(tab, u.key("COMP#INV"), u.name("cbComp#Inv"), inverted.at(u.index()), inversion, 0, 75 + u.index())
            .tag(u.number());
    // Entered in seconds and held in tenths: 12.5 is written as 125, and the limit of 10000 is
    // 1000.0 s. The help topics are 66 and 68.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("COMP#LOCKTIME"), u.name("edComp#LockTime"), lockTime.at(u.index()), Scales::Tenths(), 0,
                 kLongestHold, 66 + 2 * u.index())
            .tag(u.number());
    // This is the register that Comparator2 follows, so a choice made here also changes the units
    // of set point 2 above.
    AddChoice(tab, "COMP2SOURCE", "cbComp2Source", QStringLiteral("Источник сигнала компаратора 2:"), kCounters, 1, 40);
}

void TQuarda55Form::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 24, "TabSheet5");
    tab.compact();
    const Rows rows = tab.rows();
    const Row config = rows.row(QStringLiteral("Доступ к меню Конфигурирование:"));
    const Row control = rows.row(QStringLiteral("Доступ к оперативным параметрам:"));
    const Row shown = rows.row(QStringLiteral("Параметр индикации:"));
    const Row mainParam = rows.row(QStringLiteral("Отображаемый параметр:"));
    // Five slots offer the same list of parameters; the index picks the slot's row, and the number
    // completes its key, OPERPARAM1 to OPERPARAM5.
    const std::vector<Unit> operatives = repeat(5);
    const std::vector<Row> operativeRows = rowsOf(rows, operatives, QStringLiteral("Оперативный параметр %1:"));
    const Row days = rows.row(QStringLiteral("Счетчик наработанного времени, сутки:"));
    // Whether the instrument asks for its menu password, not the password itself.
    const QStringList access = {QStringLiteral("Без пароля"), QStringLiteral("Защищен паролем")};
    AddChoice(tab, "COUNTIND", "cbCountInd", shown.at(), kCounters, 0, 255);
    AddChoice(tab, "PASSCONFIG", "cbPermissionsConfig", config.at(), access, 0, 253);
    AddChoice(tab, "PASSCONTROL", "cbPermissionsControl", control.at(), access, 0, 254);
    AddChoice(tab, "MAINPARAM", "cbMainParam", mainParam.at(),
              {QStringLiteral("Название счетчика"), QStringLiteral("Время удержания компаратора 1"),
               QStringLiteral("Время удержания компаратора 2")},
              0, 255);
    // The position is the value written, so new entries belong at the end. The tenth, value 9,
    // marks a slot with no parameter.
    const QStringList operative = {
        QStringLiteral("Начальная граница счета"),       QStringLiteral("Конечная граница счета"),
        QStringLiteral("Уставка компаратора 1"),         QStringLiteral("Уставка компаратора 2"),
        QStringLiteral("Время удержания компаратора 1"), QStringLiteral("Время удержания компаратора 2"),
        QStringLiteral("Положение десятичной точки"),    QStringLiteral("Масштабирующий множитель"),
        QStringLiteral("Время наработки, сутки"),        QStringLiteral("[параметр отстутствует]"),
    };
    for (const Unit& u : operatives)
        AddChoice(tab, u.key("OPERPARAM"), u.name("cbOperParam"), operativeRows.at(std::size_t(u.index())).at(),
                  operative, 0, 256)
            .visibleItems(10);
    // The days of operation come from an input register, which Modbus can only read, hence a
    // display and not an entry.
    tab.read(QStringLiteral("DAYSONLINE")).display("edDaysOnline", days.at()).help(257);
}

// The family's registration passes this function as the page factory, so its signature must stay
// convertible to PageFactory.
QWidget* quarda::MakeQuarda55Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda55Form>(node, host);
}
