// The channel tabs of the discrete modules' page: inputs and outputs,
// indication, counters, and the two tabs of a revision-17 module. Each row
// is one register and a control per channel; a check box or a lamp shows
// its channel's bit (1 << Tag).

#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/DiscreteParts.h"

#include "core/nodes/prIoModule.h"
#include "core/registers/NumberText.h"
#include "kits/iomodule/IoModuleFrame.h"

using namespace discrete;
using namespace page;

using namespace discrete::parts;

namespace {

// The cells of the four filter lists. Each list filters a group of four
// channels: with more than four, the lists stand in rows of their own under
// the inputs' rows, each naming its channels; else in a row of the inputs'.
std::vector<Cell> FilterCells(TabSheet& tab, const Rows& in, int channels)
{
    // Channels per list: 16 channels give 4, and 4 give 1. The count has to be a multiple of four,
    // or the division would leave the last channels out of the captions.
    const int perFilter = channels / 4;
    const std::vector<Unit> groups = repeat(4);
    std::vector<Cell> cells;
    cells.reserve(groups.size());
    if (perFilter > 1) {
        const Rows filters = tab.rows();
        // With four channels a list, the second one (index 1, number 2) runs from 4 * 1 + 1 = 5 to
        // 4 * 2 = 8 and is captioned for channels 5–8.
        for (const Unit& f : groups)
            cells.push_back(filters
                                .row(QStringLiteral("ПВ фильтра, каналы %1–%2:")
                                         .arg(perFilter * f.index() + 1)
                                         .arg(perFilter * f.number()))
                                .at());
    } else {
        // One channel a list: the row joins the inputs' own block, and each list stands in the
        // column of the channel it filters.
        const Row filter = in.row(QStringLiteral("ПВ фильтра:"));
        for (const Unit& f : groups)
            cells.push_back(filter.at(f.index()));
    }
    return cells;
}

// The rows of the inputs and outputs tab, top to bottom.
struct InOutRows {
    // The direction row is set only on a module with directions; elsewhere it stays a default Row,
    // so cells may be asked of it only under the same flag.
    Row direction, inputs, inverted, latchHigh, latchLow, reset;
    std::vector<Cell> filters;
    Row outputStates, pup, safe, saved;
};

// Makes the rows of the tab before a control is put in them. The order of the calls is the order
// on the page, so a row is moved by moving its call here, whatever the order of the register reads
// in BuildInOutTab.
InOutRows InOutRowsOf(TabSheet& tab, const QStringList& heads, bool directions, int channels)
{
    InOutRows made;
    const Rows in = tab.rows(QStringLiteral("Каналы:"), heads);
    if (directions)
        made.direction = in.row("Направление\n - как выходы:");
    made.inputs = in.row("Входы:");
    made.inverted = in.row("Инверсия:");
    made.latchHigh = in.row("Защелка \"1\":");
    made.latchLow = in.row("Защелка \"0\":");
    made.reset = in.row("Сброс:");
    // This has to stand between the two channel blocks: with sixteen channels the filters open a
    // block of their own, which belongs under the inputs and above the outputs.
    made.filters = FilterCells(tab, in, channels);
    // A second block with the same heads, so that the outputs' columns carry their channel numbers
    // again below the filters.
    const Rows out = tab.rows(QStringLiteral("Каналы:"), heads);
    made.outputStates = out.row("Выходы:");
    made.pup = out.row("Выходы PUP:");
    made.safe = out.row("Выходы SAFE:");
    made.saved = out.row("Сохраненные:");
    return made;
}

// The four filter lists, each in its cell.
void FilterLists(TabSheet& tab, const std::vector<Cell>& cells)
{
    const QStringList times = {QStringLiteral("0 мс"), QStringLiteral("35 мс"), QStringLiteral("70 мс"),
                               QStringLiteral("140 мс")};
    // Each list has a register of its own. FilterCells returns four cells for either layout, which
    // is what the checked at() below counts on: a shorter vector would throw.
    for (const Unit& f : repeat(4))
        tab.read(f.key("FILTER"))
            .choice(f.name("cbFilter"), cells.at(std::size_t(f.index())), times, FilterMap())
            .narrow(6)
            .tag(f.index());
}

// The states the outputs take at power-up and on the loss of the network:
// the long questions stand across the tab, each over its list.
void OutputControlLists(TabSheet& tab)
{
    // Both lists edit this one register, each a single bit of it: bit 0 is the choice at power-up,
    // bit 1 the choice on loss of the network. A value of 2 thus selects the PUP outputs at
    // power-up and the SAFE outputs when the network is lost.
    ReadBuilder control = tab.read(QStringLiteral("OUTCONTROL"));
    tab.heading(QStringLiteral("При включении питания модуля на выходах установить:"));
    // The label is a blank, because the heading above already asks the question across the whole
    // tab. The accessible name repeats the question, which a screen reader could not get from a
    // blank label.
    control
        .bitField("cbOnPUP", QStringLiteral(" "), {QStringLiteral("Выходы PUP"), QStringLiteral("Сохраненные выходы")},
                  BitField{0, 1})
        .tag(0)
        .control()
        ->setAccessibleName(QStringLiteral("При включении питания модуля на выходах установить"));
    tab.heading(QStringLiteral("При потере связи по сети на выходах установить:"));
    control
        .bitField("cbOnWD", QStringLiteral(" "), {QStringLiteral("Выходы (текущие)"), QStringLiteral("Выходы SAFE")},
                  BitField{1, 1})
        .tag(1)
        .control()
        ->setAccessibleName(QStringLiteral("При потере связи по сети на выходах установить"));
}

} // namespace

// Lays out the rows first and then ties them to registers. Most registers here are one word for
// the whole module, so each is declared once and its bits are dealt out to the channels; the
// filters have one register per group instead.
void TBrensa420Form::BuildInOutTab()
{
    TabSheet& tab = TabFor(TabRole::InOut);
    tab.compact();
    const int channels = variant_.channels;
    const std::vector<Unit> units = repeat(channels);
    // Sixteen heads keep to their numbers, so that the columns fit.
    const QStringList heads = Heads(channels, variant_.channelRows ? "%1" : "%1:");
    if (variant_.channelRows)
        tab.plainRowsAcrossColumns();
    // The directions flag goes in here and is tested again below: the row is made and filled under
    // the same condition.
    const InOutRows rows = InOutRowsOf(tab, heads, variant_.directions, channels);

    if (variant_.directions) {
        // A channel's direction changes nothing else: every row stays.
        ReadBuilder word = tab.read(QStringLiteral("DIRECTION"));
        for (const Unit& u : units)
            word.functionBit(u.name("chbInpDirection"), rows.direction.at(u.index()), u.index());
    }
    // Channel n shows bit n - 1: a DIGINPUT of 5 (binary 101) lights channels 1 and 3. The tag
    // carries the same zero-based index, since a lamp finds its bit from it.
    ReadBuilder digital = tab.read(QStringLiteral("DIGINPUT"));
    for (const Unit& u : units)
        digital.indicator(u.name("lcIn"), rows.inputs.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
    ReadBuilder inversion = tab.read(QStringLiteral("INPUTLOGIC"));
    for (const Unit& u : units)
        inversion.functionBit(u.name("chbInv"), rows.inverted.at(u.index()), u.index());
    // The latches' captions keep the names the module's documents give them.
    const auto latch = [&](const char* key, const char* lamp, const Row& row, const char* label) {
        // One declaration per latch word, shared by the lamps of its row. The two latches differ
        // only in register, names and row.
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units) {
            IndicatorDecl l =
                word.indicator(u.name(lamp), row.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
            // The row has one caption for its sixteen or four lamps, so its name is given once,
            // along with the first lamp.
            if (u.isFirst())
                l.labelName(label);
        }
    };
    latch("LHDIGINPUT", "lcHLatch", rows.latchHigh, "lbLastch1");
    latch("LLDIGINPUT", "lcLLatch", rows.latchLow, "lbLatch0");
    const auto outputs = [&](const char* key, const char* box, const Row& row) {
        // The current, power-up and safe output words have the same shape, a check box per channel
        // on bit u.index(), so one helper serves the three.
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units)
            word.functionBit(u.name(box), row.at(u.index()), u.index());
    };
    outputs("DIGOUTPUT", "chbOut", rows.outputStates);
    outputs("PUPDIGOUTPUT", "chbPUP", rows.pup);
    outputs("SAFEDIGOUTPUT", "chbSAFE", rows.safe);
    // The saved outputs are shown by lamps and not by check boxes: the user can look at this word
    // here but has no control that changes it.
    ReadBuilder savedWord = tab.read(QStringLiteral("SAVOUTPUT"));
    for (const Unit& u : units)
        savedWord.indicator(u.name("lcSaved"), rows.saved.at(u.index()), BitSet(u.index()))
            .help(kLampHelp)
            .tag(u.index());
    FilterLists(tab, rows.filters);
    // A button per channel, each for its own bit of RSTLATCH. The same button covers both latches
    // of its channel, as there is a single reset row for the two latch rows.
    BuildResets(tab, rows.reset, "bbLatchReset", QStringLiteral("Сброс защелок"), QStringLiteral("RSTLATCH"));
    OutputControlLists(tab);
    if (variant_.channelRows)
        tab.scrolls();
    // Called once the cells are filled. A page with sixteen channel columns takes the narrower
    // cell and spacing, and the scrolling set just above takes up what still does not fit.
    tab.narrowColumns(variant_.channelRows ? kChannelCellWidth : kCellWidth,
                      variant_.channelRows ? kChannelSpacing : kSpacing);
}

// Builds the list that chooses what the indicators show, then the bits that drive them over the
// network. The list covers two registers as one value, while the rows below spread one channel
// range over two registers.
void TBrensa420Form::BuildIndicationTab()
{
    TabSheet& tab = TabFor(TabRole::Indication);
    // Sixteen indicators: the list and the note lie across the columns.
    if (variant_.indicatorGroup != variant_.channels)
        tab.plainRowsAcrossColumns();
    tab.read({QStringLiteral("ICON1"), QStringLiteral("ICON2")},
             [](const QStringList& texts) {
                 // ICON1 is the low byte and ICON2 the high one: 3 and 1 make 3 + 256 * 1 = 259.
                 // QStringList::value yields an empty string for a missing entry, where an index
                 // operator would run past the end.
                 return QString::number(numtext::toInt64(texts.value(0)) + 256 * numtext::toInt64(texts.value(1)));
             })
        // The modes are the mains-voltage modules' (ICON1 + 256 * ICON2).
        .choice("cbIndControl", QStringLiteral("Управление индикацией:"), IndicationItems(kMainsModes),
                {[](qint64 code) { return IndicationIndex(kMainsModes, code); },
                 [](int index) { return IndicationCode(kMainsModes, index); }})
        // The high byte first; the low byte is written whatever became of it.
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            // The reverse of the joining above: 259 is written as ICON2 = 259 / 256 = 1 and ICON1
            // = 259 % 256 = 3.
            const qint64 code = numtext::toInt64(text);
            p.Write(QStringLiteral("ICON2"), QString::number(code / 256));
            p.Write(QStringLiteral("ICON1"), QString::number(code % 256));
            return true;
        }});
    tab.heading(QStringLiteral("Следующие параметры отображаются только при индикации по сети RS-485:"));
    // Each group of indicators is a register of its own, a bit per channel
    // of the group.
    // Two groups: the inputs' and the outputs' indicators of a module whose
    // group holds every channel, else the channels in two halves.
    const int group = variant_.indicatorGroup;
    // A four-channel module has groups of four, so its groups are inputs and outputs. A
    // sixteen-channel one has groups of eight, so its groups are channels 1 to 8 and 9 to 16.
    const bool byDirection = group == variant_.channels;
    const std::vector<Unit> groups = repeat(2);
    const std::vector<Unit> bits = repeat(group);
    struct GroupRows {
        Row on, flashing, phase;
    };
    // Filled in group order, because the lambda below looks a group's rows up by g.index().
    std::vector<GroupRows> rows;
    rows.reserve(groups.size());
    for (const Unit& g : groups) {
        QStringList heads;
        for (const Unit& bit : bits)
            heads << QStringLiteral("%1:").arg(byDirection ? bit.number() : g.index() * group + bit.number());
        // Groups split by direction both start their heads at 1, so DI and DO tell them apart.
        // Halves need no such mark, their numbers running on: the third head of the second half is
        // 1 * 8 + 3 = 11.
        const QString head = byDirection ? (g.isFirst() ? QStringLiteral("DI:") : QStringLiteral("DO:")) : QString();
        const Rows block = tab.rows(
            g.isFirst() ? QStringLiteral("Индикаторы:") + (head.isEmpty() ? QString() : QLatin1Char(' ') + head) : head,
            heads);
        // The rows of one group stay together in its block: the first group's three rows come
        // before those of the second.
        rows.push_back({.on = block.row(QStringLiteral("Включить:")),
                        .flashing = block.row(QStringLiteral("Мерцание:")),
                        .phase = block.row(QStringLiteral("Фаза:"))});
    }
    // A row's registers are read group by group; the boxes are named by
    // their channels.
    const auto row = [&](const char* key, const char* box, Row GroupRows::*r) {
        // Ties one kind of row across both groups; the member pointer r says which of the three
        // rows in GroupRows is meant.
        for (const Unit& g : groups) {
            ReadBuilder word = tab.read(g.key(key));
            // The bit counts within the group, but the box's name counts through both: bit 2 of
            // the second group of eight belongs to box 11. With groups of four, boxes 1 to 4 are
            // the inputs' and 5 to 8 the outputs'.
            for (const Unit& bit : bits)
                word.functionBit(Unit(g.index() * group + bit.number()).name(box),
                                 (rows[std::size_t(g.index())].*r).at(bit.index()), bit.index());
        }
    };
    row("GR#IND", "chbInd", &GroupRows::on);
    row("GR#INDFL", "chbFlash", &GroupRows::flashing);
    row("GR#INDPH", "chbPhase", &GroupRows::phase);
}

namespace {

// The rows of the tab, top to bottom.
struct CountersRows {
    // The two reset rows carry the same caption on the page: countReset clears the counters,
    // overflowReset the overflow flags.
    Row count, countReset, enable, front, direction, overflow, overflowReset;
};

CountersRows CountersRowsOf(const Rows& rows)
{
    // A braced list is evaluated from left to right, so the rows are made in the order written
    // here. Designators must follow the order of the fields, hence moving a row means moving its
    // field in the struct as well.
    return {.count = rows.row(QStringLiteral(" ")),
            .countReset = rows.row(QStringLiteral("Сброс:")),
            .enable = rows.row(QStringLiteral("Вкл.:")),
            .front = rows.row(QStringLiteral("Фронт:")),
            .direction = rows.row(QStringLiteral("Направление:")),
            .overflow = rows.row(QStringLiteral("Переполн.:")),
            .overflowReset = rows.row(QStringLiteral("Сброс:"))};
}

// The rows of the tab, top to bottom.
struct ExtraInOutRows {
    Row counter, counterReset, overflow, overflowReset, frequency;
};

ExtraInOutRows ExtraInOutRowsOf(const Rows& rows)
{
    // As in CountersRowsOf, the written order is the order on the page and has to match the
    // struct.
    return {.counter = rows.row(QStringLiteral("Счетчик:")),
            .counterReset = rows.row(QStringLiteral("Сброс счетчика:")),
            .overflow = rows.row(QStringLiteral("Переполнение:")),
            .overflowReset = rows.row(QStringLiteral("Сброс переполнения:")),
            .frequency = rows.row(QStringLiteral("Частота, Гц:"))};
}

// The rows of the tab, top to bottom.
struct ExtraParametersRows {
    Row function, maximum, minimum, setPower, period, returnTime, tachoPeriod;
};

ExtraParametersRows ExtraParametersRowsOf(const Rows& rows)
{
    return {.function = rows.row(QStringLiteral("Функция выхода:")),
            .maximum = rows.row(QStringLiteral("Максимальная мощность, %:")),
            .minimum = rows.row(QStringLiteral("Минимальная мощность, %:")),
            .setPower = rows.row(QStringLiteral("Уставка мощности, %:")),
            .period = rows.row(QStringLiteral("Период ШИМ, х0,01 с:")),
            .returnTime = rows.row(QStringLiteral("Время автовозврата, х0,01 с:")),
            .tachoPeriod = rows.row(QStringLiteral("Максимальный период, с:"))};
}

} // namespace

// The counters of a module laid out with a column per channel; BuildTab calls it only when
// channelRows is off. The counts are a register per channel, while enabling, edge, direction and
// overflow are one word each with a bit per channel.
void TBrensa420Form::BuildCountersTab()
{
    TabSheet& tab = TabFor(TabRole::Counters);
    tab.compact();
    const std::vector<Unit> units = repeat(variant_.channels);
    const CountersRows rows =
        CountersRowsOf(tab.rows(QStringLiteral("Все счетчики:"), Heads(variant_.channels, "%1:")));
    // The entry takes 0 to 65535, the span of 16 bits, whose longest value has the five digits
    // maxLength allows.
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edCounter"), rows.count.at(u.index()), IntRange(0, 65535))
            .maxLength(5)
            .tag(u.index());
    ReadBuilder enable = tab.read(QStringLiteral("COUNTENABLE"));
    for (const Unit& u : units)
        enable.functionBit(u.name("chbEnableCounter"), rows.enable.at(u.index()), u.index());
    ReadBuilder overflow = tab.read(QStringLiteral("OVFFLAGS"));
    for (const Unit& u : units)
        overflow.indicator(u.name("lcLOverflow"), rows.overflow.at(u.index()), BitSet(u.index()))
            .help(kLampHelp)
            .tag(u.index());
    // A two-item list over a field one bit wide at the channel's index. A COUNTDIRECTION of 4 has
    // bit 2 set, so channel 3 shows the second item, counting down, and the others the first.
    const auto select = [&](const char* key, const char* box, const Row& row, const QStringList& items) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units)
            word.bitField(u.name(box), row.at(u.index()), items, BitField{u.index(), 1}).narrow(6).tag(u.index());
    };
    select("COUNTFRONT", "cbFront", rows.front, {QStringLiteral("Фронт"), QStringLiteral("Спад")});
    select("COUNTDIRECTION", "cbDirection", rows.direction, {QStringLiteral("Прямой"), QStringLiteral("Обратный")});
    BuildResets(tab, rows.countReset, "bbResetCounter", QStringLiteral("Сброс счетчика"), QStringLiteral("COUNTRESET"));
    // Clears the flag and not the count: this row writes FLAGRESET, the one above COUNTRESET, with
    // the same bit for the same channel.
    BuildResets(tab, rows.overflowReset, "bbOverflowReset", QStringLiteral("Сброс переполнения"),
                QStringLiteral("FLAGRESET"));
    tab.narrowColumns(kCellWidth, kSpacing);
}

// Shows the revision-17 counters, frequencies and output power, again only where channelRows is
// off. The inputs' and outputs' blocks are both laid out before the first read, so the order of
// the loops below does not move anything.
void TBrensa420Form::BuildExtraInOutTab()
{
    TabSheet& tab = TabFor(TabRole::ExtraInOut);
    tab.compact();
    const std::vector<Unit> units = repeat(variant_.channels);
    const ExtraInOutRows in = ExtraInOutRowsOf(tab.rows(QStringLiteral("Входы:"), Heads(variant_.channels, "%1")));
    const Row outPower =
        tab.rows(QStringLiteral("Выходы:"), Heads(variant_.channels, "%1")).row(QStringLiteral("Выходная мощность:"));
    for (const Unit& u : units)
        tab.read(u.key("COUNTERB"))
            .input(u.name("edCounterB"), in.counter.at(u.index()), kCounterBRange)
            .maxLength(16)
            .help(285);
    // The read-only fields are tagged from 1 by u.number(), unlike the lamps further down, whose
    // tag has to be the zero-based bit.
    for (const Unit& u : units)
        tab.read(u.key("FREQ"))
            .display(u.name("edTaho"), in.frequency.at(u.index()), Fixed(3))
            .help(285)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("OUTPOWER"))
            .display(u.name("edOutPower"), outPower.at(u.index()), Fixed(1))
            .help(286)
            .tag(u.number());
    ReadBuilder overflow = tab.read(QStringLiteral("OVERFLOW"));
    for (const Unit& u : units)
        overflow.indicator(u.name("lcOverflow"), in.overflow.at(u.index()), BitSet(u.index())).help(369).tag(u.index());
    // The buttons keep the names the module's documents give them.
    BuildResets(tab, in.counterReset,
                {QStringLiteral("bbResetOverflow"), QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"),
                 QStringLiteral("BitBtn3")},
                QStringLiteral("Сброс счетчика"), QStringLiteral("COUNTRESET"));
    // A name's place in the list is its bit: BitBtn4 stands for bit 0 of FLAGRESET and channel 1,
    // BitBtn7 for bit 3 and channel 4. Reordering the names would tie the buttons to other
    // channels, and the lists serve exactly four channels.
    BuildResets(
        tab, in.overflowReset,
        {QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5"), QStringLiteral("BitBtn6"), QStringLiteral("BitBtn7")},
        QStringLiteral("Сброс переполнения"), QStringLiteral("FLAGRESET"));
    // A value of the whole module, so it has a caption of its own and no cell in the channel
    // columns.
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .focus(Focus::Kept)
        .help(312);
    // Wide enough for the whole count of a 32-bit counter.
    tab.narrowColumns(kWideCellWidth, kSpacing);
}

// Settings of the outputs, a column per output. Unlike the words of the inputs and outputs tab,
// each setting is a register per channel, so a change of one output rewrites no bits of another.
void TBrensa420Form::BuildExtraParametersTab()
{
    TabSheet& tab = TabFor(TabRole::ExtraParameters);
    tab.compact();
    const std::vector<Unit> units = repeat(variant_.channels);
    const ExtraParametersRows rows = ExtraParametersRowsOf(tab.rows(QString(), Heads(variant_.channels, "Выход %1")));
    for (const Unit& u : units)
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), rows.function.at(u.index()),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл"), QStringLiteral("ШИМ"),
                     QStringLiteral("Импульс ШИМ")},
                    Offset(1))
            .narrow(5)
            .help(299);
    // One row of number fields: a register and an entry for each channel, with the row's own range
    // and format. The range checks each entry by itself.
    const auto entries = [&](const char* key, const char* edit, const Row& row, const Range& range,
                             const Format& format, int help) {
        for (const Unit& u : units)
            tab.read(u.key(key)).input(u.name(edit), row.at(u.index()), range, format).help(help);
    };
    entries("PMAX", "edPMax", rows.maximum, Percent(), Fixed(1), 300);
    entries("PMIN", "edPMin", rows.minimum, Percent(), Fixed(1), 300);
    // The set power is shown to two decimals, the limits above it to one.
    entries("SETPOWER", "edHostPower", rows.setPower, Percent(), Fixed(2), 300);
    // Tested as the single-precision number the module keeps, so 9999,9 itself is in range.
    entries("TMAXTACHO", "edTmaxTaho", rows.tachoPeriod, DecimalRange(0, numtext::single(9999.9)), Fixed(3), 296);
    // This row and the next hold whole hundredths of a second, as their captions say, and show the
    // register's text unscaled: 150 stands for 1,5 s.
    entries("TPWM", "edPWM", rows.period, kHundredthsRange, AsText(), 300);
    entries("SRTIME", "edSRTime", rows.returnTime, kHundredthsRange, AsText(), 300);
    tab.narrowColumns(kCellWidth, kSpacing);
}
