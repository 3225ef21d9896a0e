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

bool readInt(const QString* value, qint64& n) { return value && numtext::tryInt64(*value, n); }

} // namespace

const Scale* Scales::Decimals(TDevicePage& page, const QString& key) { return Decimals(page, key, kMaxDigits); }

const Scale* Scales::Decimals(TDevicePage& page, const QString& key, int maxDigits)
{
    Scale* scale = &scales_.emplace_back();
    page.EveryTick(key, [scale, maxDigits](const QString* value) {
        qint64 n = 0;
        scale->known = readInt(value, n) && n >= 0 && n <= maxDigits;
        scale->digits = scale->known ? int(n) : 0;
    });
    return scale;
}

const Scale* Scales::Following(TDevicePage& page, const QString& sourceKey, const Scale* base, qint64 unitsCode)
{
    Scale* scale = &scales_.emplace_back();
    page.EveryTick(sourceKey, [scale, base, unitsCode](const QString* value) {
        qint64 n = 0;
        const bool read = readInt(value, n);
        if (read && n == unitsCode)
            *scale = {0, true};
        else
            *scale = {base->digits, read && base->known};
    });
    return scale;
}

const Scale* Scales::Tenths()
{
    static const Scale tenths{1, true};
    return &tenths;
}

Format ScaledBy(const Scale* scale)
{
    return [scale](const QString& v) {
        qint64 divisor = 1;
        for (int i = 0; i < scale->digits; ++i)
            divisor *= 10;
        return numtext::fixed(double(numtext::toInt64(v)) / double(divisor), scale->digits);
    };
}

QString ScaledText(const QString& typed, const Scale* scale, int low, int high)
{
    // The engine counts the point from one; zero means there is none to use.
    return ScaledEntry(typed, scale->known ? scale->digits + 1 : 0, low, high);
}

EntryDecl AddEntry(TabSheet& tab, const Entry& e)
{
    const QString key = QString::fromLatin1(e.key);
    const QString label = QString::fromUtf8(e.label);
    if (!e.scale) {
        EntryDecl entry = tab.read(key).input(e.name, label, IntRange(e.low, e.high)).focus(Focus::Frozen).help(e.help);
        if (e.tag)
            entry.tag(e.tag);
        return entry;
    }
    const Scale* scale = e.scale;
    const int low = e.low;
    const int high = e.high;
    EntryDecl entry = tab.read(key)
                          .input(e.name, label, RangeSource{}, ScaledBy(scale))
                          .focus(Focus::Frozen)
                          .writes(write::Action{[key, scale, low, high](TDevicePage& p, const QString& text) {
                              return p.Write(key, ScaledText(text, scale, low, high));
                          }})
                          .stores(InRange(IntRange(low, high)))
                          .help(e.help);
    if (e.tag)
        entry.tag(e.tag);
    return entry;
}

void AddEntries(TabSheet& tab, std::span<const Entry> entries)
{
    for (const Entry& e : entries)
        AddEntry(tab, e);
}

std::function<bool(qint64)> InputActive()
{
    return [](qint64 v) { return v <= 0; };
}

std::function<bool(qint64)> OutputOn()
{
    return [](qint64 v) { return v > 0; };
}

ChoiceDecl AddChoice(TabSheet& tab, const char* key, const char* name, const QString& label, const QStringList& items,
                     int offset, int help)
{
    return tab.read(QString::fromLatin1(key)).choice(name, label, items, Offset(offset)).help(help);
}

QStringList BaudRates()
{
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
    AddEntry(tab,
             {"PASSCONFIG", "edConfigPass", "Пароль меню конфигурирования:", nullptr, 0, kPasswordHigh, configHelp})
        .masked();
    AddEntry(tab, {"PASSCONTROL", "edControlPass", "Пароль оперативного меню:", nullptr, 0, kPasswordHigh, controlHelp})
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
    return {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"), QStringLiteral("Счетчик групп")};
}

QStringList ComparatorFunctions()
{
    QStringList functions;
    for (int f = 1; f <= 7; ++f)
        functions << QString::number(f);
    return functions;
}

TabSheet& AddPortTab(TDevicePage& page, int help)
{
    TabSheet& tab = page.AddTab(QStringLiteral("Интерфейс связи"), help, "TabSheet2");
    AddInterface(tab, 0);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
    return tab;
}

void AddComparators(TabSheet& tab, const Scale* first, const Scale* second, int setPointLow)
{
    tab.columns(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    const Scale* tenths = Scales::Tenths();
    // Each control carries its comparator's number.
    const Entry setPoints[] = {
        {"SETPOINT1", "edSetPoint1", "Уставка компаратора:", first, setPointLow, 9999, 72, 1},
        {"SETPOINT2", "edSetPoint2", "", second, setPointLow, 9999, 73, 2},
    };
    AddEntries(tab, setPoints);
    AddChoice(tab, "COMP1FUNC", "cbFunc1", QStringLiteral("Функция компаратора:"), ComparatorFunctions(), 1, 75).tag(1);
    AddChoice(tab, "COMP2FUNC", "cbFunc2", QString(), ComparatorFunctions(), 1, 76).tag(2);
    const Entry holds[] = {
        {"OUT1LOCKTIME", "edOut1LockTime", "Удержание выхода, с:", tenths, 0, 999, 66, 1},
        {"OUT2LOCKTIME", "edOut2LockTime", "", tenths, 0, 999, 68, 2},
        {"OUT1LOCKPULSES", "edOut1LockPulses", "Удержание выхода, ед. счета:", first, 0, 9999, 65, 1},
        {"OUT2LOCKPULSES", "edOut2LockPulses", "", second, 0, 9999, 67, 2},
    };
    AddEntries(tab, holds);
    tab.endColumns();
}

void AddDisableInput(TabSheet& tab)
{
    tab.read(QStringLiteral("INDISABLESTATE"))
        .indicator("lcInDisableState", QStringLiteral("Состояние входа Блокировка:"), InputActive())
        .help(52);
    tab.read(QStringLiteral("INDISABLE"))
        .switchBox("chbInDisable", QStringLiteral("Виртуальный вход Блокировка:"), 1, 0)
        .tickedAboveZero()
        .help(27);
}

void AddOutputLamps(TabSheet& tab)
{
    tab.read(QStringLiteral("OUT1STATE"))
        .indicator("lcOut1State", QStringLiteral("Состояние выхода 1:"), OutputOn())
        .help(59);
    tab.read(QStringLiteral("OUT2STATE"))
        .indicator("lcOut2State", QStringLiteral("Состояние выхода 2:"), OutputOn())
        .help(60);
}

void AddResetLamp(TabSheet& tab, int number, const QString& label, int help)
{
    const QByteArray name = "lcInReset" + QByteArray::number(number) + "State";
    tab.read(QStringLiteral("INRESET%1STATE").arg(number)).indicator(name.constData(), label, InputActive()).help(help);
}

void AddResetBox(TabSheet& tab, int number, const QString& label, int help)
{
    const QByteArray name = "chbInReset" + QByteArray::number(number);
    tab.read(QStringLiteral("INRESET%1").arg(number))
        .switchBox(name.constData(), label, 1, 0)
        .tickedAboveZero()
        .help(help)
        .tag(number);
}

void AddThreeResets(TabSheet& tab)
{
    const int lampHelp[] = {57, 55, 56};
    const int boxHelp[] = {30, 28, 29};
    for (int n = 1; n <= 3; ++n)
        AddResetLamp(tab, n, n == 1 ? QStringLiteral("Состояние входа сброса:") : QString(), lampHelp[n - 1]);
    for (int n = 1; n <= 3; ++n)
        AddResetBox(tab, n, n == 1 ? QStringLiteral("Виртуальный вход сброса:") : QString(), boxHelp[n - 1]);
}

void AddDaysOnline(TabSheet& tab)
{
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик моточасов, сутки:"))
        .help(62);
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
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"));
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, kGroupCounter);
}

void TGroupCounterForm::AddCounters(TabSheet& tab)
{
    tab.columns(QStringLiteral("Счетчики:"),
                {QStringLiteral("Текущий:"), QStringLiteral("Общий:"), QStringLiteral("Групп:")});
    tab.read(QStringLiteral("COUNTMAIN"))
        .display("edMainCount", QStringLiteral("Текущее значение:"), ScaledBy(Count))
        .help(37);
    tab.read(QStringLiteral("COUNTTOTAL")).display("edTotalCount", QString(), ScaledBy(Count)).help(34);
    tab.read(QStringLiteral("COUNTGROUP")).display("edGroupCount", QString()).help(35);
}

void TGroupCounterForm::AddMinPulse(TabSheet& tab)
{
    AddChoice(tab, "MINPULSE", "cbMinPulse", QStringLiteral("Минимальная длительность импульса:"), MinPulses(), 0, 42);
}

void TGroupCounterForm::AddScaling(TabSheet& tab)
{
    const Entry scaling[] = {
        {"PREDIV", "edPreDiv", "Предделитель:", nullptr, 1, 9999, 50},
        {"SCALEMULT", "edScaleMult", "Масштабирующий множитель:", Count, 1, 9999, 41},
    };
    AddEntries(tab, scaling);
}

void TGroupCounterForm::AddDecimalPoint(TabSheet& tab)
{
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"), DecimalPoints(), 0,
              49);
}

void TGroupCounterForm::AddBounds(TabSheet& tab)
{
    const Entry bounds[] = {
        {"COUNTLOW", "edCountLow", "Нижняя граница счета:", Count, -999, 9999, 45},
        {"COUNTHIGH", "edCountHigh", "Верхняя граница счета:", Count, 0, 9999, 26},
    };
    AddEntries(tab, bounds);
    AddChoice(tab, "COUNTHILOWMODE", "cbCountHighLowMode", QStringLiteral("На границе счета:"), BoundModes(), 1, 43);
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
