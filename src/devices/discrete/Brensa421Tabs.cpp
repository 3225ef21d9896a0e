// The sixteen-channel module's tabs of a row per channel: its counters and
// its two revision-17 tabs. Sixteen channels side by side would not fit the
// window, so each channel is a row and each register a column.

#include "devices/discrete/Brensa420Unit.h"

#include "core/page/PageLayout.h"
#include "devices/discrete/DiscreteParts.h"

using namespace discrete;
using namespace discrete::parts;
using namespace page;

namespace {

// The controls of a column keep to their content's width, so that a row
// fits the window.
constexpr int kCounterWidth = 56;
constexpr int kFrontWidth = 68;
constexpr int kDirectionWidth = 88;
constexpr int kLongCounterWidth = 80;
constexpr int kPowerWidth = 56;
constexpr int kFunctionWidth = 118;
// Also the width of the power set-point entries, which share one builder with the two time
// columns.
constexpr int kHundredthsWidth = 64;

} // namespace

// Fixes the columns first, then fills them one at a time by a pass over the channels. Each
// heads.add returns the column number that the cells are later picked by, so a new heading must be
// added before rowsOf takes heads.texts(). The variant has to list a Counters tab, because TabFor
// passes IndexOf's -1 straight on to Tab.
void TBrensa420Form::BuildCounterRows()
{
    TabSheet& tab = TabFor(TabRole::Counters);
    tab.compact();
    // A unit's index counts from 0 and picks both the row and the bit; its number counts from 1
    // and is what the operator sees.
    const std::vector<Unit> units = repeat(variant_.channels);
    ColumnHeads heads;
    const int count = heads.add("Все счетчики:");
    const int countReset = heads.add(QString());
    const int enable = heads.add("Вкл.:");
    const int front = heads.add("Фронт:");
    const int direction = heads.add("Направление:");
    const int overflow = heads.add("Переполн.:");
    const int overflowReset = heads.add(QString());
    // A row per channel.
    const std::vector<Row> rows = rowsOf(tab.rows(QString(), heads.texts()), units, QStringLiteral("%1:"));
    // Each channel has a one-word register of its own, hence a read per channel and the limit of
    // 65535, five digits.
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edCounter"), rows.at(std::size_t(u.index())).at(count), IntRange(0, 65535))
            .maxLength(5)
            .tag(u.index())
            .fixedWidth(kCounterWidth);
    // One register serves all the channels, so a single read is declared and each pass of the loop
    // hangs one more control on it. Channel 1 is bit 0 and channel 16 is bit 15, which fills the
    // one-word register of the sixteen-channel map.
    ReadBuilder enabled = tab.read(QStringLiteral("COUNTENABLE"));
    for (const Unit& u : units)
        enabled.functionBit(u.name("chbEnableCounter"), rows.at(std::size_t(u.index())).at(enable), u.index());
    ReadBuilder overflows = tab.read(QStringLiteral("OVFFLAGS"));
    for (const Unit& u : units)
        overflows
            .indicator(u.name(variant_.overflowLamp), rows.at(std::size_t(u.index())).at(overflow), BitSet(u.index()))
            .help(kLampHelp)
            .tag(u.index());
    // A field one bit wide has two values, so the order of the two items is part of the meaning:
    // the first goes with a clear bit, the second with a set one. The direction column below works
    // the same way.
    ReadBuilder fronts = tab.read(QStringLiteral("COUNTFRONT"));
    for (const Unit& u : units)
        fronts
            .bitField(u.name("cbFront"), rows.at(std::size_t(u.index())).at(front),
                      {QStringLiteral("Фронт"), QStringLiteral("Спад")}, BitField{u.index(), 1})
            .narrow(6)
            .tag(u.index())
            .fixedWidth(kFrontWidth);
    ReadBuilder directions = tab.read(QStringLiteral("COUNTDIRECTION"));
    for (const Unit& u : units)
        directions
            .bitField(u.name("cbDirection"), rows.at(std::size_t(u.index())).at(direction),
                      {QStringLiteral("Прямой"), QStringLiteral("Обратный")}, BitField{u.index(), 1})
            .narrow(8)
            .tag(u.index())
            .fixedWidth(kDirectionWidth);
    // BuildReset takes the bit's position, not a mask: for channel 10 the index is 9 and the value
    // written is 1 << 9 = 512.
    for (const Unit& u : units) {
        // The tenth keeps the name the module's documents give it.
        BuildReset(tab, u.number() == 10 ? QByteArray("BbbResetCounter10") : u.name("bbResetCounter"), u.index(),
                   rows.at(std::size_t(u.index())).at(countReset), QStringLiteral("Сброс счетчика"),
                   QStringLiteral("COUNTRESET"));
        BuildReset(tab, u.name("bbOverflowReset"), u.index(), rows.at(std::size_t(u.index())).at(overflowReset),
                   QStringLiteral("Сброс переполнения"), QStringLiteral("FLAGRESET"));
    }
    tab.scrolls();
    // The narrowest of the widths fixed on this tab is the one given here; the other two tabs keep
    // to the same rule.
    tab.narrowColumns(kCounterWidth, kChannelSpacing);
}

// Same scheme as the counters tab, with the long counters in place of the short ones and one
// captioned line below the table.
void TBrensa420Form::BuildExtraInOutRows()
{
    TabSheet& tab = TabFor(TabRole::ExtraInOut);
    tab.compact();
    // The operating time's long caption lies across the columns.
    tab.plainRowsAcrossColumns();
    const std::vector<Unit> units = repeat(variant_.channels);
    ColumnHeads heads;
    const int counter = heads.add("Счетчик:");
    const int counterReset = heads.add("Сброс:");
    const int overflow = heads.add("Переполнение:");
    const int overflowReset = heads.add(QString());
    const int power = heads.add("Выходная\nмощность:");
    // A row per channel.
    const std::vector<Row> rows = rowsOf(tab.rows(QString(), heads.texts()), units, QStringLiteral("%1:"));
    for (const Unit& u : units)
        tab.read(u.key("COUNTERB"))
            .input(u.name("edCounterB"), rows.at(std::size_t(u.index())).at(counter), kCounterBRange)
            .maxLength(16)
            .help(285)
            .fixedWidth(kLongCounterWidth);
    ReadBuilder overflows = tab.read(QStringLiteral("OVERFLOW"));
    for (const Unit& u : units)
        overflows.indicator(u.name("lcOverflow"), rows.at(std::size_t(u.index())).at(overflow), BitSet(u.index()))
            .help(369)
            .tag(u.index());
    // Reads the same SETPOWER registers that the parameters tab offers for entry, shown here to
    // one decimal and there to two. The tag is the channel's number, 1 to 16, unlike the lamps
    // above, whose tag is the bit.
    for (const Unit& u : units)
        tab.read(u.key("SETPOWER"))
            .display(u.name("edOutPower"), rows.at(std::size_t(u.index())).at(power), Fixed(1))
            .maxLength(16)
            .help(286)
            .tag(u.number())
            .fixedWidth(kPowerWidth);
    // Both buttons write the same registers and bits as those of the counters tab. Counter resets
    // run from BitBtn16 for channel 1 to BitBtn31 for channel 16.
    for (const Unit& u : units) {
        // The buttons keep the names the module's documents give them.
        BuildReset(tab, QStringLiteral("BitBtn%1").arg(15 + u.number()).toLatin1(), u.index(),
                   rows.at(std::size_t(u.index())).at(counterReset), QStringLiteral("Сброс счетчика"),
                   QStringLiteral("COUNTRESET"));
        // Channel 1 has a name of its own, and channels 2 to 16 take BitBtn1 to BitBtn15, just
        // below the counter resets' names. Shifting either series would give two buttons one name.
        BuildReset(tab,
                   u.isFirst() ? QByteArray("bbResetOverflow") : QStringLiteral("BitBtn%1").arg(u.index()).toLatin1(),
                   u.index(), rows.at(std::size_t(u.index())).at(overflowReset), QStringLiteral("Сброс переполнения"),
                   QStringLiteral("FLAGRESET"));
    }
    // A single value for the whole module, so it gets a captioned line instead of a column.
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .focus(Focus::Kept)
        .help(312);
    tab.scrolls();
    tab.narrowColumns(kPowerWidth, kChannelSpacing);
}

void TBrensa420Form::BuildExtraParameterRows()
{
    TabSheet& tab = TabFor(TabRole::ExtraParameters);
    tab.compact();
    const std::vector<Unit> units = repeat(variant_.channels);
    ColumnHeads heads;
    const int function = heads.add("Функция выхода");
    const int period = heads.add("Период\nШИМ,\nх0,01 с");
    const int returnTime = heads.add("Время\nавтовозврата,\nх0,01 с");
    const int setPower = heads.add("Уставка\nмощности,\n%");
    // A row per channel.
    const std::vector<Row> rows = rowsOf(tab.rows(QString(), heads.texts()), units, QStringLiteral("%1:"));
    // The codes start at 1, so the first item stands for code 1 and ШИМ, the fourth, for code 4.
    // The self-return module's list has no such offset.
    for (const Unit& u : units)
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), rows.at(std::size_t(u.index())).at(function),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл"), QStringLiteral("ШИМ"),
                     QStringLiteral("Импульс ШИМ")},
                    Offset(1))
            .narrow(8)
            .help(299)
            .fixedWidth(kFunctionWidth);
    // Fills one column of entries from two stems: for channel 3, "TPWM" and "edPWM" give the key
    // TPWM3 and the control edPWM3 in the third row.
    const auto entries = [&](const char* key, const char* edit, int column, const Range& range, const Format& format) {
        for (const Unit& u : units)
            tab.read(u.key(key))
                .input(u.name(edit), rows.at(std::size_t(u.index())).at(column), range, format)
                .help(300)
                .tag(u.number())
                .fixedWidth(kHundredthsWidth);
    };
    // These calls need not follow the order of the columns, since each passes the number its
    // heading was given.
    entries("SETPOWER", "edHostPower", setPower, Percent(), Fixed(2));
    // Periods and return times are typed as whole hundredths of a second, as their headings say:
    // 250 means 2.5 s.
    entries("TPWM", "edPWM", period, kHundredthsRange, AsText());
    entries("SRTIME", "edSRTime", returnTime, kHundredthsRange, AsText());
    tab.scrolls();
    tab.narrowColumns(kHundredthsWidth, kSpacing);
}
