// The relay outputs of the mains-voltage modules' page: their states on
// the first module tab, and on "Параметры выходов" each output's function,
// timing and power limits and the states the module sets at power-up and
// on loss of the network, in blocks of four outputs. Output j owns the
// registers numbered j and is bit j - 1 of every output bit field.

#include "devices/iomodules/Brensa430Unit.h"

#include "core/page/Units.h"

#include <algorithm>

using namespace page;

namespace {

constexpr int kLampHelp = 58;
constexpr int kFunctionHelp = 299;
constexpr int kEntryHelp = 300;
// Delays and PWM times in hundredths of a second, kept unsigned.
constexpr int kLongestTime = 1000000000;
constexpr int kTimeLength = 10;
constexpr int kPowerLength = 8;
// Four outputs side by side, a list or an entry each.
constexpr int kCellWidth = 60;
constexpr int kCellSpacing = 2;
constexpr int kListCharacters = 5;
constexpr int kBlock = 4;

} // namespace

void TBrensa430Form::BuildOutputRows(TabSheet& tab)
{
    QStringList heads;
    const std::vector<Unit> outputs = repeat(variant_.outputs);
    for (const Unit& u : outputs)
        heads << u.text(QStringLiteral("%1:"));
    const Rows rows = tab.rows(QString::fromUtf8(variant_.outputsHead), heads);
    const Row stateRow = rows.row(QStringLiteral("Выходы:"));
    const Row savedRow = rows.row(QStringLiteral("Сохраненные:"));
    ReadBuilder states = tab.read(QStringLiteral("DIGOUTPUT"));
    for (const Unit& u : outputs)
        states.functionBit(u.name("chbOut"), stateRow.at(u.index()), u.index()).tag(u.index());
    ReadBuilder saved = tab.read(QStringLiteral("SAVOUTPUT"));
    for (const Unit& u : outputs)
        saved.indicator(u.name("lcSaved"), savedRow.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
}

namespace {

// The rows of a block of outputs, top to bottom.
struct BlockRows {
    Row function, delay, pwm, setPower, maximum, minimum, pup, safe;
};

// The outputs from first on, an output a column, four of them a block, so
// that a block fits the smallest window; the blocks stand one under the
// other, the first under the heading.
class OutputBlocks {
public:
    OutputBlocks(TabSheet& tab, const QString& heading, int first, int count, bool powerLimits) : first_(first)
    {
        for (int b = 0; b < count; b += kBlock) {
            QStringList numbers;
            for (int j = b; j < std::min(count, b + kBlock); ++j)
                numbers << QString::number(first + j);
            const Rows rows = tab.rows(b == 0 ? heading : QString(), numbers);
            BlockRows block;
            block.function = rows.row("Функция выхода");
            block.delay = rows.row("Задержка, х0,01 с\nавтовозвр./сраб.");
            block.pwm = rows.row("ШИМ, х0,01 с\nпериод/длительн.");
            block.setPower = rows.row("Уставка\nмощности, %");
            if (powerLimits) {
                block.maximum = rows.row("Максимальная\nмощность, %");
                block.minimum = rows.row("Минимальная\nмощность, %");
            }
            block.pup = rows.row("Выходы PUP:");
            block.safe = rows.row("Выходы SAFE:");
            blocks_.push_back(block);
        }
    }

    // The cell of output u in the row of its block.
    Cell at(Row BlockRows::*row, const Unit& u) const
    {
        const int j = u.number() - first_;
        return (blocks_.at(std::size_t(j / kBlock)).*row).at(j % kBlock);
    }

private:
    int first_;
    std::vector<BlockRows> blocks_;
};

// The lists every output shares: what the outputs take at power-up and on
// the loss of the network. The long questions wrap in their captions beside
// their lists.
void SharedLists(TabSheet& tab, const char* heading)
{
    if (heading)
        tab.heading(QString::fromUtf8(heading));
    ReadBuilder control = tab.read(QStringLiteral("OUTCONTROL"));
    control
        .bitField("cbOnPUP", QStringLiteral("При включении питания модуля на всех выходах установить:"),
                  {QStringLiteral("Выходы PUP"), QStringLiteral("Сохраненные выходы")}, BitField{0, 1})
        .tag(0);
    control
        .bitField("cbOnWD", QStringLiteral("При потере связи по сети на всех выходах установить:"),
                  {QStringLiteral("Выходы (текущие)"), QStringLiteral("Выходы SAFE")}, BitField{1, 1})
        .tag(1);
}

} // namespace

void TBrensa430Form::BuildOutputParamsTab(TabSheet& tab, int first, int count, bool sharedLists)
{
    tab.compact();
    tab.plainRowsAcrossColumns();
    // Numbered from first on: an output's bit is its number - 1.
    const std::vector<Unit> outputs = repeat(count, first);
    QString heading = QString::fromUtf8(variant_.outputsHead);
    heading.chop(heading.endsWith(QLatin1Char(':')) ? 1 : 0);
    const OutputBlocks blocks(tab, heading, first, count, variant_.powerLimits);
    // Output j translates the functional inputs of its own share.
    for (const Unit& u : outputs) {
        QStringList items = {QStringLiteral("Без автовозвр."), QStringLiteral("Автовоз. в Выкл"),
                             QStringLiteral("Автовоз. в Вкл"), QStringLiteral("ШИМ"), QStringLiteral("Импульс ШИМ")};
        for (const Unit& f : repeat(variant_.translated, (u.number() - 1) * variant_.translated + 1))
            items << f.text(QStringLiteral("Трансл. FDI%1"));
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), blocks.at(&BlockRows::function, u), items, Offset(1))
            .narrow(kListCharacters)
            .help(kFunctionHelp)
            .tag(u.number());
    }
    const auto entries = [&](const char* key, const char* edit, Row BlockRows::*row, const Range& range,
                             const Format& format, int length) {
        for (const Unit& u : outputs)
            tab.read(u.key(key))
                .input(u.name(edit), blocks.at(row, u), range, format)
                .maxLength(length)
                .help(kEntryHelp)
                .tag(u.number());
    };
    entries("SETPOWER", "edHostPower", &BlockRows::setPower, Percent(), Fixed(2), kPowerLength);
    entries("P1", "edP1", &BlockRows::pwm, IntRange(0, kLongestTime), AsText(), kTimeLength);
    entries("P0", "edP0", &BlockRows::delay, IntRange(0, kLongestTime), AsText(), kTimeLength);
    const auto bits = [&](const char* key, const char* box, Row BlockRows::*row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : outputs)
            word.functionBit(u.name(box), blocks.at(row, u), u.number() - 1).tag(u.number() - 1);
    };
    bits("PUPDIGOUTPUT", "chbPUP", &BlockRows::pup);
    bits("SAFEDIGOUTPUT", "chbSAFE", &BlockRows::safe);
    if (sharedLists)
        SharedLists(tab, variant_.sharedListsHead);
    if (variant_.powerLimits) {
        entries("PMAX", "edPMax", &BlockRows::maximum, Percent(), Fixed(1), kPowerLength);
        entries("PMIN", "edPMin", &BlockRows::minimum, Percent(), Fixed(1), kPowerLength);
    }
    tab.scrolls(TabLayout::BarRoom::Kept);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
