/*
 * Turns register keys into the controls of counter and timer pages: scaled entries, choice lists,
 * lamps and whole tabs. Scales registers tick callbacks that refresh Scale structs in place, while
 * formats and write actions keep pointers to those structs, so a change of the decimal point
 * reaches displays and entries without rebuilding them. Typed text goes the other way, through
 * ScaledText into register units. TGroupCounterForm makes its two scales in its constructor, and
 * its Add and Build methods hand them to the free functions, so the scales must exist before a tab
 * is laid out.
 */
#include "devices/quarda/QuardaParts.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

#include <QLineEdit>
#include <cstring>

using namespace page;

namespace quarda {

namespace {

constexpr int kMaxDigits = 3;
constexpr int kPasswordHigh = 9999;

// A null value fails here before any parsing, so callers test only the result; they use n only
// after a true return.
bool readInt(const QString* value, qint64& n) { return value && numtext::tryInt64(*value, n); }

} // namespace

const Scale* Scales::Decimals(TDevicePage& page, const QString& key) { return Decimals(page, key, kMaxDigits); }

// Each call adds a new Scale, even for a key already used. The callback and the caller both keep
// its address, which holds because a deque does not move its elements when it grows at the end; a
// vector would leave them dangling. The pointer is good only as long as this Scales object.
const Scale* Scales::Decimals(TDevicePage& page, const QString& key, int maxDigits)
{
    Scale* scale = &scales_.emplace_back();
    page.EveryTick(key, [scale, maxDigits](const QString* value) {
        qint64 n = 0;
        // With maxDigits 3, a reading of 2 gives two known digits, while 5 or -1 gives zero digits
        // and unknown.
        scale->known = readInt(value, n) && n >= 0 && n <= maxDigits;
        scale->digits = scale->known ? int(n) : 0;
    });
    return scale;
}

// The callback looks at base when it runs, not when it is registered, so it copies what base holds
// at that moment. The base scale must therefore be non-null and outlive the page's ticks.
const Scale* Scales::Following(TDevicePage& page, const QString& sourceKey, const Scale* base, qint64 unitsCode)
{
    Scale* scale = &scales_.emplace_back();
    page.EveryTick(sourceKey, [scale, base, unitsCode](const QString* value) {
        qint64 n = 0;
        const bool read = readInt(value, n);
        // Plain units need no decimal point, so the scale counts as known here even while base is
        // not.
        if (read && n == unitsCode)
            *scale = {0, true};
        else
            *scale = {base->digits, read && base->known};
    });
    return scale;
}

const Scale* Scales::Tenths()
{
    // One constant shared by all pages and tied to no register, so no tick changes it and it may
    // outlive any page.
    static const Scale tenths{1, true};
    return &tenths;
}

Format ScaledBy(const Scale* scale)
{
    // The lambda holds the pointer, not the digits, so each call formats with the latest reading.
    // It does not look at known: an unread decimal point has zero digits, and the integer then
    // appears unscaled.
    return [scale](const QString& v) {
        qint64 divisor = 1;
        for (int i = 0; i < scale->digits; ++i)
            divisor *= 10;
        // With two digits the divisor is 100, and a register of 1234 is shown with the value
        // 12.34.
        return numtext::fixed(double(numtext::toInt64(v)) / double(divisor), scale->digits);
    };
}

QString ScaledText(const QString& typed, const Scale* scale, int low, int high)
{
    // The engine counts the point from one; zero means there is none to use.
    return ScaledEntry(typed, scale->known ? scale->digits + 1 : 0, low, high);
}

EntryDecl AddEntry(TabSheet& tab, const QString& key, const ControlName& name, const Place& place, const Scale* scale,
                   int low, int high, int help)
{
    // A null scale is how callers ask for a plain whole number; the range is then checked by the
    // input itself and no conversion is attached.
    if (!scale)
        return tab.read(key).input(name, place, IntRange(low, high)).focus(Focus::Frozen).help(help);
    return tab.read(key)
        .input(name, place, RangeSource{}, ScaledBy(scale))
        .focus(Focus::Frozen)
        .writes(write::Action{[key, scale, low, high](TDevicePage& p, const QString& text) {
            // The conversion happens at write time, with the scale as it stands then, not as it
            // was when the entry was declared. The key and limits are captured by value because
            // this lambda outlives the call.
            return p.Write(key, ScaledText(text, scale, low, high));
        }})
        .stores(InRange(IntRange(low, high)))
        .help(help);
}

std::function<bool(qint64)> InputActive()
{
    // Zero counts as active, and so does a negative state; OutputOn is the exact opposite, so the
    // two must not be swapped between lamps.
    return [](qint64 v) { return v <= 0; };
}

std::function<bool(qint64)> OutputOn()
{
    return [](qint64 v) { return v > 0; };
}

ChoiceDecl AddChoice(TabSheet& tab, const QString& key, const ControlName& name, const Place& place,
                     const QStringList& items, int offset, int help)
{
    return tab.read(key).choice(name, place, items, Offset(offset)).help(help);
}

QStringList BaudRates()
{
    // The position in the list makes the code, so the order must stay: 9600 is item 3, which is
    // code 3 with offset 0 and code 4 with offset 1.
    return {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),
            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
}

QStringList Parities() { return {QStringLiteral("Нет"), QStringLiteral("Четность"), QStringLiteral("Нечетность")}; }

void AddInterface(TabSheet& tab, int offset)
{
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    AddChoice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"), BaudRates(), offset, 14);
    AddChoice(tab, "MODBUSFORMAT", "cbParity", QStringLiteral("Четность (Modbus):"), Parities(), offset, 15);
}

void AddPasswords(TabSheet& tab, int configHelp, int controlHelp)
{
    // The null scale makes the password a whole number, unaffected by any decimal point.
    AddEntry(tab, "PASSCONFIG", "edConfigPass", "Пароль меню конфигурирования:", nullptr, 0, kPasswordHigh, configHelp)
        .masked();
    AddEntry(tab, "PASSCONTROL", "edControlPass", "Пароль оперативного меню:", nullptr, 0, kPasswordHigh, controlHelp)
        .masked();
}

QStringList MinPulses()
{
    return {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
            QStringLiteral("1 мс"),    QStringLiteral("2 мс"),   QStringLiteral("5 мс"),   QStringLiteral("10 мс"),
            QStringLiteral("20 мс"),   QStringLiteral("50 мс"),  QStringLiteral("100 мс")};
}

QStringList DecimalPoints()
{
    // The item index equals the number of digits after the point, which is what Decimals reads
    // from the same register: item 2, "00,00", means two digits. The last index, 3, matches
    // kMaxDigits.
    return {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")};
}

QStringList Edges() { return {QStringLiteral("Передний"), QStringLiteral("Задний")}; }

QStringList Directions()
{
    return {QStringLiteral("Инкрементный (увеличение)"), QStringLiteral("Декрементный (уменьшение)")};
}

QStringList BoundModes()
{
    return {QStringLiteral("Останов до внешнего сброса"), QStringLiteral("Останов на время удержания"),
            QStringLiteral("Останов на число импульсов")};
}

QStringList ResetModes()
{
    return {QStringLiteral("Запрещен"), QStringLiteral("Разрешен внешним сигналом"),
            QStringLiteral("Разрешен с передней панели"), QStringLiteral("Разрешен")};
}

QStringList Counters()
{
    // Used with offset 1, so the group counter, third here, has code 3. That must agree with
    // kGroupCounter, or comparator 2 would be scaled wrongly.
    return {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"), QStringLiteral("Счетчик групп")};
}

QStringList ComparatorFunctions()
{
    QStringList functions;
    // The texts run from 1 to 7, so with offset 1 the number shown is also the register's code.
    for (int f = 1; f <= 7; ++f)
        functions << QString::number(f);
    return functions;
}

TabSheet& AddPortTab(TDevicePage& page, int help)
{
    // The tab is returned so that the caller can go on adding its own controls below the interface
    // settings.
    TabSheet& tab = page.AddTab(QStringLiteral("Интерфейс связи"), help, "TabSheet2");
    AddInterface(tab, 0);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
    return tab;
}

void AddComparators(TabSheet& tab, const Scale* first, const Scale* second, int setPointLow)
{
    // The loops below go row by row, declaring both comparators' controls for one setting before
    // the next setting.
    const Rows rows =
        tab.rows(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    const Row setPoint = rows.row(QStringLiteral("Уставка компаратора:"));
    const Row function = rows.row(QStringLiteral("Функция компаратора:"));
    const Row lockTime = rows.row(QStringLiteral("Удержание выхода, с:"));
    const Row lockPulses = rows.row(QStringLiteral("Удержание выхода, ед. счета:"));
    const std::vector<Unit> comparators = repeat(2);
    // Indexed by the comparator's zero-based index, so it must have as many entries as repeat
    // makes units.
    const Scale* scales[] = {first, second};
    // Each control carries its comparator's number.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("SETPOINT"), u.name("edSetPoint"), setPoint.at(u.index()), scales[u.index()], setPointLow,
                 9999, 72 + u.index())
            .tag(u.number());
    for (const Unit& u : comparators)
        AddChoice(tab, u.key("COMP#FUNC"), u.name("cbFunc"), function.at(u.index()), ComparatorFunctions(), 1,
                  75 + u.index())
            .tag(u.number());
    // Hold times are in tenths whatever the comparator counts: 999 is 99.9 s. Help numbers of
    // times and pulses interleave, 66 and 68 here, 65 and 67 below.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("OUT#LOCKTIME"), u.name("edOut#LockTime"), lockTime.at(u.index()), Scales::Tenths(), 0, 999,
                 66 + 2 * u.index())
            .tag(u.number());
    // Pulses are held in the units the comparator counts, so they take its own scale, as the set
    // point does.
    for (const Unit& u : comparators)
        AddEntry(tab, u.key("OUT#LOCKPULSES"), u.name("edOut#LockPulses"), lockPulses.at(u.index()), scales[u.index()],
                 0, 9999, 65 + 2 * u.index())
            .tag(u.number());
}

void AddDisableLamp(TabSheet& tab, const Cell& cell)
{
    tab.read(QStringLiteral("INDISABLESTATE")).indicator("lcInDisableState", cell, InputActive()).help(52);
}

void AddDisableBox(TabSheet& tab, const Cell& cell)
{
    tab.read(QStringLiteral("INDISABLE")).switchBox("chbInDisable", cell, 1, 0).ticked(Ticked::AboveZero).help(27);
}

void AddOutputLamp(TabSheet& tab, const Unit& output, const Cell& cell, int help)
{
    tab.read(output.key("OUT#STATE")).indicator(output.name("lcOut#State"), cell, OutputOn()).help(help);
}

void AddResetLamp(TabSheet& tab, const Unit& input, const Cell& cell, int help)
{
    tab.read(input.key("INRESET#STATE")).indicator(input.name("lcInReset#State"), cell, InputActive()).help(help);
}

void AddResetBox(TabSheet& tab, const Unit& input, const Cell& cell, int help)
{
    tab.read(input.key("INRESET"))
        .switchBox(input.name("chbInReset"), cell, 1, 0)
        .ticked(Ticked::AboveZero)
        .help(help)
        .tag(input.number());
}

void AddThreeResetLamps(TabSheet& tab, const Row& row)
{
    // The help numbers do not rise with the input: the first has 57, the next two 55 and 56. The
    // index picks them, so keep this order.
    const int help[] = {57, 55, 56};
    for (const Unit& u : repeat(3))
        AddResetLamp(tab, u, row.at(u.index()), help[u.index()]);
}

void AddThreeResetBoxes(TabSheet& tab, const Row& row)
{
    const int help[] = {30, 28, 29};
    for (const Unit& u : repeat(3))
        AddResetBox(tab, u, row.at(u.index()), help[u.index()]);
}

void AddDaysOnline(TabSheet& tab)
{
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик моточасов, сутки:"))
        .help(62);
}

namespace {

// A counter in its column: its head, its register, its display and help.
struct CounterColumn {
    // Holds Cyrillic text and is decoded as UTF-8, unlike the key and name, which are plain ASCII.
    const char* head;
    const char* key;
    const char* name;
    int help;
    // Shown in the count's format, or as read (the groups).
    bool counts;
};
// The order here sets both the heads and the cells below them, so a counter moved in this table
// keeps its head. Another line needs another column in the row.
constexpr CounterColumn kCounterColumns[] = {
    {"Текущий:", "COUNTMAIN", "edMainCount", 37, true},
    {"Общий:", "COUNTTOTAL", "edTotalCount", 34, true},
    {"Групп:", "COUNTGROUP", "edGroupCount", 35, false},
};

} // namespace

QStringList CounterHeads()
{
    QStringList heads;
    for (const CounterColumn& c : kCounterColumns)
        heads << QString::fromUtf8(c.head);
    return heads;
}

void AddCounterRow(TabSheet& tab, const Row& row, const Format& count)
{
    // Advances once per table line, so the row must come from a group whose columns were made with
    // CounterHeads.
    int column = 0;
    for (const CounterColumn& c : kCounterColumns)
        tab.read(QString::fromLatin1(c.key))
            .display(c.name, row.at(column++), c.counts ? count : AsText())
            .help(c.help);
}

} // namespace quarda

using namespace quarda;

namespace {

// Comparator 2 counts groups, which know no decimal point, while it follows that counter.
constexpr qint64 kGroupCounter = 3;

} // namespace

TGroupCounterForm::TGroupCounterForm(TprNode& node, QWidget* host, const char* name, int help) : TDevicePage(node, host)
{
    setObjectName(QString::fromLatin1(name));
    SetHelpContext(help);
    // Count comes first because the next line passes it as the base of Comparator2. Both point
    // into scales_, so they last as long as the page.
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"));
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, kGroupCounter);
}

void TGroupCounterForm::AddCounters(TabSheet& tab, const Row& row) { AddCounterRow(tab, row, ScaledBy(Count)); }

void TGroupCounterForm::AddMinPulse(TabSheet& tab, const Place& place)
{
    AddChoice(tab, "MINPULSE", "cbMinPulse", place, MinPulses(), 0, 42);
}

void TGroupCounterForm::AddPreDiv(TabSheet& tab, const Place& place)
{
    // A whole number without a scale, so moving the decimal point does not change how it is typed
    // or shown.
    AddEntry(tab, "PREDIV", "edPreDiv", place, nullptr, 1, 9999, 50);
}

void TGroupCounterForm::AddScaleMult(TabSheet& tab, const Place& place)
{
    // The limits are in register units: with two digits, 1 to 9999 is typed as 0.01 to 99.99.
    AddEntry(tab, "SCALEMULT", "edScaleMult", place, Count, 1, 9999, 41);
}

void TGroupCounterForm::AddDecimalPoint(TabSheet& tab, const Place& place)
{
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", place, DecimalPoints(), 0, 49);
}

void TGroupCounterForm::AddCountLow(TabSheet& tab, const Place& place)
{
    // The only count entry here that accepts negative numbers; with one digit, -999 stands for
    // -99.9.
    AddEntry(tab, "COUNTLOW", "edCountLow", place, Count, -999, 9999, 45);
}

void TGroupCounterForm::AddCountHigh(TabSheet& tab, const Place& place)
{
    AddEntry(tab, "COUNTHIGH", "edCountHigh", place, Count, 0, 9999, 26);
}

void TGroupCounterForm::AddBoundMode(TabSheet& tab, const Place& place)
{
    AddChoice(tab, "COUNTHILOWMODE", "cbCountHighLowMode", place, BoundModes(), 1, 43);
}

void TGroupCounterForm::AddLockTime(TabSheet& tab, const Place& place)
{
    AddEntry(tab, "COUNTLOCKTIME", "edCountLockTime", place, Scales::Tenths(), 0, 999, 70);
}

void TGroupCounterForm::AddLockPulses(TabSheet& tab, const Place& place)
{
    AddEntry(tab, "COUNTLOCKPULSES", "edCountLockPulses", place, Count, 0, 9999, 69);
}

void TGroupCounterForm::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 23, "TabSheet3");
    // Comparator 2 gets the following scale, so choosing the group counter in the list below turns
    // its set point and pulse hold to plain units once a tick has read the new source.
    AddComparators(tab, Count, Comparator2, 0);
    AddChoice(tab, "COMP2SOURCE", "cbComp2Source", QStringLiteral("Источник сигнала компаратора 2:"), Counters(), 1,
              40);
}

void TGroupCounterForm::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 24, "TabSheet5");
    // Uses the same list and offset as the comparator's source, so a counter has the same code in
    // both registers.
    AddChoice(tab, "COUNTIND", "cbCountInd", QStringLiteral("Индикация:"), Counters(), 1, 38);
    AddPasswords(tab);
    AddDaysOnline(tab);
}
