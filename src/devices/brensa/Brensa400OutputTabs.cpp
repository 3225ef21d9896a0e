// The two output tabs of the I/O modules' page: outputs 1-2 and 3-4, each
// output in a section of its own, laid out and read as its kind (analog
// current output or discrete output) on the page's model.

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/NumberText.h"

#include <optional>
#include <vector>

using namespace brensa;
using namespace page;

namespace {

// The bit-field registers a discrete output has a bit in, with the boxes
// that show the bit and their captions.
struct OutputBit {
    const char* key;
    const char* box;
    const char* label;
    const char* caption;
};
constexpr OutputBit kOutputBits[] = {
    {"DOUTSAFEPOWERON", "chbOutSafe", "lbOutSafe", "Безопасное значение:"},
    {"HOSTDOUTS", "chbHostOut", "lbHostOut", "Значение по сети:"},
    {"DEVICEFUNCTION", "chbPend", "lbPend", "Отложенная сигнализация:"},
};

// Whole tenths of a second: a negative delay has no meaning to the module,
// whose register is unsigned, and would arrive as a delay of years.
constexpr int kParamLow = 0;
constexpr int kParamHigh = 9999;
// The width of an output's lists, whose items drop down in full.
constexpr int kListCharacters = 16;

Range Decimal(double limit) { return DecimalRange(numtext::single(-limit), numtext::single(limit)); }

const QStringList& OutTypeItems()
{
    static const QStringList items = {QStringLiteral("Ток 4...20 мА"), QStringLiteral("Реле"),
                                      QStringLiteral("Симистор"), QStringLiteral("Транзистор")};
    return items;
}

const QStringList& AnalogFunctionItems()
{
    static const QStringList items = {
        QStringLiteral("Управление по сети"),     QStringLiteral("Управление мощностью по сети"),
        QStringLiteral("Прямая трансляция"),      QStringLiteral("Обратная трансляция"),
        QStringLiteral("П-регулирование прямое"), QStringLiteral("П-регулирование обратное"),
    };
    return items;
}

const QStringList& FailureItems()
{
    static const QStringList items = {QStringLiteral("Сохранять текущее значение токового выхода"),
                                      QStringLiteral("Высокий аварийный уровень токового выхода"),
                                      QStringLiteral("Низкий аварийный уровень токового выхода")};
    return items;
}

const QStringList& DiscreteFunctionItems()
{
    static const QStringList items = {
        QStringLiteral("Без автовозврата, по сети"),
        QStringLiteral("Автовозврат в состояние Выкл"),
        QStringLiteral("Автовозврат в состояние Вкл"),
        QStringLiteral("ШИМ"),
        QStringLiteral("FDI без автовозврата"),
        QStringLiteral("FDI автовозврат в состояние Выкл"),
        QStringLiteral("FDI автовозврат в состояние Вкл"),
        QStringLiteral("[зарезервировано]"),
        QStringLiteral("[зарезервировано]"),
        QStringLiteral("Прямая функция - независимые пороги"),
        QStringLiteral("Прямая функция - центр и гистерезис"),
        QStringLiteral("Обратная функция - независимые пороги"),
        QStringLiteral("Обратная функция - центр и гистерезис"),
        QStringLiteral("В интервал функция - независимые границы"),
        QStringLiteral("В интервал функция - центр и гистерезис"),
        QStringLiteral("Вне интервала функция - независимые границы"),
        QStringLiteral("Вне интервала функция - центр и гистерезис"),
    };
    return items;
}

QString Plain(int parameter) { return QStringLiteral("Параметр %1:").arg(parameter); }

// Parameters 2 and 3 of an analog output under P-regulation are its set
// point and band.
QStringList AnalogCaptions(std::optional<qint64> function)
{
    if (function == 5 || function == 6)
        return {QStringLiteral("Уставка Н:"), QStringLiteral("Зона пропорциональности h:")};
    return {Plain(2), Plain(3)};
}

// Parameters 0 to 3 of a discrete output as its function uses them.
QStringList DiscreteCaptions(std::optional<qint64> function)
{
    const qint64 f = function.value_or(0);
    if (f == 2 || f == 3 || f == 6 || f == 7)
        return {QStringLiteral("Задержка автовозврата, *0,1 с:"), Plain(1), Plain(2), Plain(3)};
    if (f == 4)
        return {Plain(0), QStringLiteral("Период ШИМ, *0,1 с:"), Plain(2), Plain(3)};
    if (f >= 10 && f <= 17)
        return {QStringLiteral("Задержка сраб. компаратора, *0,1 с:"), Plain(1),
                QStringLiteral("Уставка компаратора Н:"), QStringLiteral("Уставка компаратора h:")};
    return {Plain(0), Plain(1), Plain(2), Plain(3)};
}

QStringList Names(std::initializer_list<const char*> stems, const Unit& u)
{
    QStringList names;
    for (const char* stem : stems)
        names << QString::fromLatin1(u.name(stem));
    return names;
}

// The power an output is given over the network, the last row of its section.
void BuildHostPower(ReadBuilder power, const Unit& u)
{
    power.input(u.name("edHostPower"), QStringLiteral("Значение мощности по сети, %:"), Decimal(100), Fixed(1))
        .labelName(u.name("lbHostPower").constData())
        .help(300)
        .tag(u.number());
}

} // namespace

void TBrensa400Form::BuildOutputTabs()
{
    BuildOutputTab(Tab(tabOutputs12), 1);
    BuildOutputTab(Tab(tabOutputs34), 3);
}

void TBrensa400Form::BuildOutputTab(TabSheet& tab, int first)
{
    tab.scrolls();
    // The bit fields are read once for the tab, after the parameters of its
    // last discrete output; their boxes stand in the section of each
    // discrete output, above the power it is given over the network. An
    // earlier discrete output's boxes and power wait for those reads.
    struct Waiting {
        int section;
        Unit unit;
        ReadBuilder power;
    };
    std::optional<Waiting> waiting;
    for (const Unit& u : repeat(2, first)) {
        const int section = tab.section(u.text(QStringLiteral("Выход %1")));
        if (variant_.AnalogOutput(u.number())) {
            BuildAnalogOutput(tab, u);
            BuildHostPower(tab.read(u.key("HOSTOUTPOWER")), u);
            continue;
        }
        BuildDiscreteOutput(tab, u);
        if (u.index() == 0 && !variant_.AnalogOutput(u.number() + 1)) {
            waiting = Waiting{section, u, tab.read(u.key("HOSTOUTPOWER"))};
            continue;
        }
        std::vector<ReadBuilder> bits;
        for (const OutputBit& bit : kOutputBits)
            bits.push_back(tab.read(QString::fromLatin1(bit.key)));
        if (waiting) {
            tab.toSection(waiting->section);
            BuildOutputBits(bits, waiting->unit);
            BuildHostPower(waiting->power, waiting->unit);
            tab.toSection(section);
        }
        BuildOutputBits(bits, u);
        BuildHostPower(tab.read(u.key("HOSTOUTPOWER")), u);
    }
    tab.endSections();
}

void TBrensa400Form::BuildOutputType(TabSheet& tab, const Unit& u)
{
    tab.read(u.key("OUTTYPE"))
        .choice(u.name("cbOutType"), QStringLiteral("Тип выхода:"), OutTypeItems(), Offset(1))
        .disabled()
        .labelName(u.name("lbOutType").constData())
        .help(299)
        .tag(u.number());
}

void TBrensa400Form::BuildParameter(TabSheet& tab, const char* stem, const Unit& u, Range range, Format format)
{
    const QByteArray digit = QByteArray(stem).mid(1);
    tab.read(u.key(stem))
        .input(u.name(QByteArray("edPar" + digit).constData()), Plain(digit.toInt()), range, std::move(format))
        .labelName(u.name(QByteArray("lbPar" + digit).constData()).constData())
        .help(300)
        .tag(u.number());
}

void TBrensa400Form::BuildPowerLimits(TabSheet& tab, const Unit& u)
{
    tab.read(u.key("PMAX"))
        .input(u.name("edPMax"), QStringLiteral("Максимальная мощность, %:"), Decimal(100), Fixed(1))
        .labelName(u.name("lbPMax").constData())
        .help(300)
        .tag(u.number());
    tab.read(u.key("PMIN"))
        .input(u.name("edPMin"), QStringLiteral("Минимальная мощность, %:"), Decimal(100), Fixed(1))
        .labelName(u.name("lbPMin").constData())
        .help(300)
        .tag(u.number());
}

void TBrensa400Form::BuildAnalogOutput(TabSheet& tab, const Unit& u)
{
    BuildOutputType(tab, u);
    ChoiceDecl function =
        tab.read(u.key("OUTANFUNC"))
            .choice(u.name("cbOutAnFunc"), QStringLiteral("Функция выхода:"), AnalogFunctionItems(), Offset(1))
            .afterGoodRead()
            .narrow(kListCharacters)
            .labelName(u.name("lbOutAnFunc").constData())
            .help(299)
            .tag(u.number());
    BuildParameter(tab, "P2", u, Decimal(9999.9), Fixed(3));
    BuildParameter(tab, "P3", u, Decimal(9999.9), Fixed(3));
    function.captionsFollow(Names({"lbPar2", "lbPar3"}, u), AnalogCaptions);
    tab.read(u.key("P4"))
        .choice(u.name("cbPar4"), QStringLiteral("Поведение при аварии:"), FailureItems())
        .narrow(kListCharacters)
        .labelName(u.name("lbPar4").constData())
        .help(299)
        .tag(u.number());
    BuildPowerLimits(tab, u);
    tab.read(u.key("OUTSAFEPOWERON"))
        .input(u.name("edOutSafe"), QStringLiteral("Безопасное значение:"), Decimal(100), Fixed(1))
        .labelName(u.name("lbOutSafe").constData())
        .help(300)
        .tag(u.number());
    tab.read(u.key("HOSTOUTVALUE"))
        .input(u.name("edHostOut"), QStringLiteral("Значение по сети:"), Decimal(9999.9), Fixed(3))
        .labelName(u.name("lbHostOut").constData())
        .help(300)
        .tag(u.number());
}

void TBrensa400Form::BuildDiscreteOutput(TabSheet& tab, const Unit& u)
{
    BuildOutputType(tab, u);
    // Written whatever the last read was: choosing a function is how the
    // user sets an output the module did not answer for.
    ChoiceDecl function =
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), QStringLiteral("Функция выхода:"), DiscreteFunctionItems(), Offset(1))
            .narrow(kListCharacters)
            .labelName(u.name("lbOutDigFunc").constData())
            .help(299)
            .tag(u.number());
    // Parameters 0 and 1 are whole tenths of a second, shown as received.
    BuildParameter(tab, "P0", u, IntRange(kParamLow, kParamHigh), AsText());
    BuildParameter(tab, "P1", u, IntRange(kParamLow, kParamHigh), AsText());
    BuildParameter(tab, "P2", u, Decimal(9999.9), Fixed(3));
    BuildParameter(tab, "P3", u, Decimal(9999.9), Fixed(3));
    function.captionsFollow(Names({"lbPar0", "lbPar1", "lbPar2", "lbPar3"}, u), DiscreteCaptions);
    BuildPowerLimits(tab, u);
}

void TBrensa400Form::BuildOutputBits(std::vector<ReadBuilder>& bits, const Unit& u)
{
    // Each output's box shows its own bit; a click toggles that bit in the
    // value last read.
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i]
            .functionBit(u.name(kOutputBits[i].box), QString::fromUtf8(kOutputBits[i].caption), u.number() - 1)
            .labelName(u.name(kOutputBits[i].label).constData())
            .help(298);
}
