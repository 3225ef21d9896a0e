// The two output tabs of the I/O modules' page: outputs 1-2 and 3-4, each
// output in a section of its own, laid out and read as its kind (analog
// current output or discrete output) on the page's model.

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/NumberText.h"
#include "kits/parts/PageParts.h"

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

QStringList Names(std::initializer_list<const char*> stems, int n)
{
    QStringList names;
    for (const char* stem : stems)
        names << QString::fromLatin1(Name(stem, n));
    return names;
}

} // namespace

void TBrensa400Form::BuildOutputTabs()
{
    BuildOutputTab(Tab(tabOutputs12), 1);
    BuildOutputTab(Tab(tabOutputs34), 3);
}

QStringList TBrensa400Form::OutputReadOrder(int first) const
{
    QStringList order;
    for (int n : {first, first + 1}) {
        if (variant_.AnalogOutput(n)) {
            for (const char* stem : {"OUTTYPE", "OUTANFUNC", "P2", "P3", "P4", "PMAX", "PMIN", "OUTSAFEPOWERON",
                                     "HOSTOUTVALUE", "HOSTOUTPOWER"})
                order << Key(stem, n);
            continue;
        }
        for (const char* stem : {"OUTTYPE", "OUTDIGFUNC", "P0", "P1", "P2", "P3", "PMAX", "PMIN"})
            order << Key(stem, n);
        // The bit fields are read once for the tab, with its last discrete output.
        if (n == first + 1 || variant_.AnalogOutput(first + 1))
            for (const OutputBit& bit : kOutputBits)
                order << QString::fromLatin1(bit.key);
        order << Key("HOSTOUTPOWER", n);
    }
    return order;
}

void TBrensa400Form::BuildOutputTab(TabSheet& tab, int first)
{
    tab.scrolls();
    // One read of each bit field for the tab, whose boxes stand in the
    // sections of its discrete outputs.
    std::vector<ReadBuilder> bits;
    for (int n : {first, first + 1}) {
        tab.section(QStringLiteral("Выход %1").arg(n));
        if (variant_.AnalogOutput(n)) {
            BuildAnalogOutput(tab, n);
        } else {
            BuildDiscreteOutput(tab, n);
            if (bits.empty())
                for (const OutputBit& bit : kOutputBits)
                    bits.push_back(tab.read(QString::fromLatin1(bit.key)));
            BuildOutputBits(bits, n);
        }
        tab.read(Key("HOSTOUTPOWER", n))
            .input(Name("edHostPower", n).constData(), QStringLiteral("Значение мощности по сети, %:"), Decimal(100),
                   Fixed(1))
            .writes(write::Numbered{QStringLiteral("HOSTOUTPOWER"), n})
            .labelName(Name("lbHostPower", n).constData())
            .help(300);
    }
    tab.endSections();
    tab.readOrder(OutputReadOrder(first));
}

void TBrensa400Form::BuildOutputType(TabSheet& tab, int n)
{
    tab.read(Key("OUTTYPE", n))
        .choice(Name("cbOutType", n).constData(), QStringLiteral("Тип выхода:"), OutTypeItems(), Offset(1))
        .writes(write::Numbered{QStringLiteral("OUTTYPE"), n})
        .disabled()
        .labelName(Name("lbOutType", n).constData())
        .help(299);
}

void TBrensa400Form::BuildParameter(TabSheet& tab, const char* stem, int n, Range range, Format format)
{
    const QByteArray digit = QByteArray(stem).mid(1);
    tab.read(Key(stem, n))
        .input(Name((QByteArray("edPar") + digit).constData(), n).constData(), Plain(digit.toInt()), range,
               std::move(format))
        .writes(write::Numbered{QString::fromLatin1(stem), n})
        .labelName(Name((QByteArray("lbPar") + digit).constData(), n).constData())
        .help(300);
}

void TBrensa400Form::BuildPowerLimits(TabSheet& tab, int n)
{
    tab.read(Key("PMAX", n))
        .input(Name("edPMax", n).constData(), QStringLiteral("Максимальная мощность, %:"), Decimal(100), Fixed(1))
        .writes(write::Numbered{QStringLiteral("PMAX"), n})
        .labelName(Name("lbPMax", n).constData())
        .help(300);
    tab.read(Key("PMIN", n))
        .input(Name("edPMin", n).constData(), QStringLiteral("Минимальная мощность, %:"), Decimal(100), Fixed(1))
        .writes(write::Numbered{QStringLiteral("PMIN"), n})
        .labelName(Name("lbPMin", n).constData())
        .help(300);
}

void TBrensa400Form::BuildAnalogOutput(TabSheet& tab, int n)
{
    BuildOutputType(tab, n);
    ChoiceDecl function = tab.read(Key("OUTANFUNC", n))
                              .choice(Name("cbOutAnFunc", n).constData(), QStringLiteral("Функция выхода:"),
                                      AnalogFunctionItems(), Offset(1))
                              .writes(write::Numbered{QStringLiteral("OUTANFUNC"), n})
                              .afterGoodRead()
                              .narrow(kListCharacters)
                              .labelName(Name("lbOutAnFunc", n).constData())
                              .help(299);
    BuildParameter(tab, "P2", n, Decimal(9999.9), Fixed(3));
    BuildParameter(tab, "P3", n, Decimal(9999.9), Fixed(3));
    function.captionsFollow(Names({"lbPar2", "lbPar3"}, n), AnalogCaptions);
    tab.read(Key("P4", n))
        .choice(Name("cbPar4", n).constData(), QStringLiteral("Поведение при аварии:"), FailureItems())
        .writes(write::Numbered{QStringLiteral("P4"), n})
        .narrow(kListCharacters)
        .labelName(Name("lbPar4", n).constData())
        .help(299);
    BuildPowerLimits(tab, n);
    tab.read(Key("OUTSAFEPOWERON", n))
        .input(Name("edOutSafe", n).constData(), QStringLiteral("Безопасное значение:"), Decimal(100), Fixed(1))
        .writes(write::Numbered{QStringLiteral("OUTSAFEPOWERON"), n})
        .labelName(Name("lbOutSafe", n).constData())
        .help(300);
    tab.read(Key("HOSTOUTVALUE", n))
        .input(Name("edHostOut", n).constData(), QStringLiteral("Значение по сети:"), Decimal(9999.9), Fixed(3))
        .writes(write::Numbered{QStringLiteral("HOSTOUTVALUE"), n})
        .labelName(Name("lbHostOut", n).constData())
        .help(300);
}

void TBrensa400Form::BuildDiscreteOutput(TabSheet& tab, int n)
{
    BuildOutputType(tab, n);
    // Written whatever the last read was: choosing a function is how the
    // user sets an output the module did not answer for.
    ChoiceDecl function = tab.read(Key("OUTDIGFUNC", n))
                              .choice(Name("cbOutDigFunc", n).constData(), QStringLiteral("Функция выхода:"),
                                      DiscreteFunctionItems(), Offset(1))
                              .writes(write::Numbered{QStringLiteral("OUTDIGFUNC"), n})
                              .narrow(kListCharacters)
                              .labelName(Name("lbOutDigFunc", n).constData())
                              .help(299);
    // Parameters 0 and 1 are whole tenths of a second, shown as received.
    BuildParameter(tab, "P0", n, IntRange(kParamLow, kParamHigh), AsText());
    BuildParameter(tab, "P1", n, IntRange(kParamLow, kParamHigh), AsText());
    BuildParameter(tab, "P2", n, Decimal(9999.9), Fixed(3));
    BuildParameter(tab, "P3", n, Decimal(9999.9), Fixed(3));
    function.captionsFollow(Names({"lbPar0", "lbPar1", "lbPar2", "lbPar3"}, n), DiscreteCaptions);
    BuildPowerLimits(tab, n);
}

void TBrensa400Form::BuildOutputBits(std::vector<ReadBuilder>& bits, int n)
{
    // Each output's box shows its own bit; a click toggles that bit in the
    // value last read.
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i]
            .functionBit(Name(kOutputBits[i].box, n).constData(), QString::fromUtf8(kOutputBits[i].caption), n - 1)
            .labelName(Name(kOutputBits[i].label, n).constData())
            .help(298);
}
