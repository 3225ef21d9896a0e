/*
 * Builds the Brensa-441's page, where most controls belong to families numbered by input or
 * output. A builder first lays out the rows, then declares the reads that put controls into their
 * cells, so the order on screen and the order of reading are independent of each other. A unit's
 * number completes a register key such as COUNTER3, while its index, one lower, picks the bit in a
 * word shared by the four inputs. The counters' reset buttons are the one place that writes
 * through a handler of this file's own, ClearFlag.
 */
#include "devices/brensa44x/Brensa441Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/prDevReg.h"

#include "core/registers/NumberText.h"
#include "devices/brensa44x/Brensa44XDialogs.h"
#include "devices/brensa44x/Brensa44XParts.h"
#include <QPushButton>

using namespace page;
using namespace brensa44x;
using namespace singlechannel;

namespace {

// clang-format off
constexpr TabDef kTabs[] = {
    {"TabSheet1", "Интерфейс связи", 205},
    {"TabSheet2", "Входы", 206},
    {"TabSheet9", "Выходы", 0},
    {"TabSheet3", "Параметры аналогового входа", 207},
    {"TabSheet8", "Параметры дискретных входов", 0},
    {"TabSheet6", "Параметры токового выхода", 210},
    {"TabSheet4", "Параметры дискретных выходов", 209},
    {"TabSheet10", "Функциональная сигнализация", 0},
};
// clang-format on

constexpr int kInputs = 4;
// OUTDIGFUNC, OUTPOWER, TPWM and SRTIME each run from 1 to 6 in the register map, and the keys are
// put together from this count.
constexpr int kOutputs = 6;
// What a counter, a PWM period and a self-return time take.
constexpr double kCounterHigh = 4294967295.0;
// Fits a 32-bit int. The counters' top, 2^32 - 1, does not, and is held as a double, which
// represents it exactly.
constexpr int kPeriodHigh = 1000000000;
// Wide enough for a counter's ten digits.
constexpr int kCellWidth = 76;
constexpr int kCellSpacing = 2;

// A flag of the last read cleared by a button, and kept as written so a
// second click before the next read clears from it; nothing after a failed read.
void ClearFlag(TDevicePage& p, const QString& key, int bit)
{
    // The write replaces the whole word, so the flags of the other inputs have to come from the
    // last read. With nothing cached there is no telling what they were, and the click is dropped.
    const QString cached = p.Cached(key);
    if (cached.isEmpty())
        return;
    // With 13 cached, binary 1101, and bit 2 to clear, the mask takes out 4 and 9 is written. A
    // bit that is already clear leaves the word as it was, and it is still written. The one is
    // widened to 64 bits before the shift so that the complement keeps the upper bits of the word.
    const QString text = QString::number(numtext::toInt64(cached) & ~(qint64(1) << bit));
    // The cached value changes just when the write succeeds. After a refused one the next click
    // starts again from the word last known to be in the module.
    if (p.Write(key, text))
        p.Reg(key)->Value = text;
}

} // namespace

// The frame has to exist before a tab is filled. The analog input's parameters need no builder of
// their own here, because the shared rows make up the whole tab.
TBrensa441Form::TBrensa441Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa441Form"));
    // The rows of kTabs and the names in TabIndex keep the same order, eight of each; kAlarmTab is
    // 7 and the alarm is the last row.
    BuildFrame(*this, kTabs);
    BuildInputsTab(Tab(kInputsTab));
    BuildOutputsTab(Tab(kOutputsTab));
    AnalogParameters(Tab(kInputParamsTab));
    BuildDiscreteInputsTab(Tab(kDiscreteInputsTab));
    BuildCurrentOutputTab(Tab(kCurrentOutputTab));
    BuildDiscreteOutputsTab(Tab(kDiscreteOutputsTab));
    BuildAlarmTab(Tab(kAlarmTab));
}

void TBrensa441Form::BuildInputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    // The values span the four inputs' columns, which stay narrow.
    tab.plainRowsAcrossColumns();
    tab.heading(QStringLiteral("Аналоговый вход:"));
    AnalogValues(tab);
    const std::vector<Unit> inputs = repeat(kInputs);
    QStringList heads;
    for (const Unit& u : inputs)
        heads << QString::number(u.number());
    // Claims the rows of the grid in the order they appear on screen. The reads below follow
    // another order: the input states, the cold junction, the counters, the frequencies, then the
    // three words of flags. Reordering the reads does not move anything within the grid.
    const Rows rows = tab.rows(QString(), heads);
    const Row inputStates = rows.row(QStringLiteral("Дискретные входы:"));
    const Row counter = rows.row(QStringLiteral("Счетчик:"));
    const Row frequency = rows.row(QStringLiteral("Частота:"));
    const Row fdi = rows.row(QStringLiteral("Функциональные (FDI):"));
    const Row overflow = rows.row(QStringLiteral("Переполнение:"));
    const Row borrow = rows.row(QStringLiteral("Заем:"));
    // The resets stand under the flags, with no caption of their own.
    const Row resetOverflow = rows.row(QString());
    const Row resetBorrow = rows.row(QString());
    // Indexed by input, so it needs at least kInputs names; a fifth input without a fifth name
    // would read past the end. The names are spelled out because they follow no numbered pattern.
    const char* const lamps[] = {"lcStartStop", "lcPause", "lcTimer", "lcPreset"};
    ReadBuilder states = tab.read(QStringLiteral("DINPUTS"));
    // The lamps share one read of DINPUTS, each testing the bit of its own input: input 3 looks at
    // bit 2.
    for (const Unit& u : inputs)
        states.indicator(lamps[u.index()], inputStates.at(u.index()), BitSet(u.index())).help(u.isFirst() ? 216 : 217);
    Display(tab, "CJCT", "edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1), 221)
        .focus(Focus::Frozen);
    // A counter is preset as typed; a refusal goes without a beep.
    for (const Unit& u : inputs)
        tab.read(u.key("COUNTER"))
            .input(u.name("edCounter"), counter.at(u.index()), Range{0, kCounterHigh})
            .maxLength(16)
            .refusedSilently()
            .tag(u.number())
            .help(285);
    // The tag is the input's number, from 1, as on the counters. The flags and their reset buttons
    // below are tagged with the index, from 0, which is also their bit.
    for (const Unit& u : inputs)
        tab.read(u.key("FREQ")).display(u.name("edTaho"), frequency.at(u.index()), Fixed(3)).tag(u.number()).help(285);
    // One read of a word feeds four lamps. The stem and the input's number make the control's
    // name, so lcFDI for input 2 becomes lcFDI2 and shows bit 1.
    const auto flags = [&](const char* key, const char* stem, const Row& row) {
        ReadBuilder read = tab.read(QString::fromLatin1(key));
        for (const Unit& u : inputs)
            read.indicator(u.name(stem), row.at(u.index()), BitSet(u.index())).tag(u.index()).help(369);
    };
    flags("FDI", "lcFDI", fdi);
    flags("OVERFLOW", "lcOverflow", overflow);
    flags("BORROW", "lcBorrow", borrow);
    // The click handler runs long after this builder has returned, so it holds its own copies of
    // the key and the bit. The captures by reference around it serve only while the tab is being
    // built.
    const auto resets = [&](const char* key, const char* stem, const Row& row, const QString& hint) {
        for (const Unit& u : inputs) {
            ButtonDecl reset = tab.buttonRow(
                u.name(stem), row.at(u.index()), QStringLiteral("Сброс"), u.text(hint),
                [key = QString::fromLatin1(key), bit = u.index()](TDevicePage& p) { ClearFlag(p, key, bit); });
            reset.tag(u.index()).help(369).leavesFocus();
            // As narrow as the counters' cells.
            reset->setFixedWidth(kCellWidth);
        }
    };
    // OVERFLOW and BORROW sit among the holding registers, which can be written. FDI has lamps as
    // well but no reset.
    resets("OVERFLOW", "bbResetOverflow", resetOverflow, QStringLiteral("Сброс переполнения счетчика %1"));
    resets("BORROW", "bbResetBorrow", resetBorrow, QStringLiteral("Сброс заема счетчика %1"));
    DialogButtons(tab, kBrensa441);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TBrensa441Form::BuildOutputsTab(TabSheet& tab)
{
    tab.heading(QStringLiteral("Аналоговый выход:"));
    Display(tab, "IOUT", "edOutputmA", QStringLiteral("Выходной ток, мА:"), Fixed(3), 218);
    Display(tab, "IOUTNORM", "edOutputPerc", QStringLiteral("Выходной ток, %:"), Fixed(3), 218);
    OutputStates(tab);
}

// The screen groups the settings by input, while the reads go register by register across the
// inputs: active levels, functions, counting, the filter and the directions.
void TBrensa441Form::BuildDiscreteInputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    // A group per input, laid out before the reads, which take the module's order.
    const std::vector<Unit> inputs = repeat(kInputs);
    struct InputRows {
        Row function, counting, direction, level;
    };
    // One entry per input in the order of the units, which lets the lookup below use the index
    // directly. It has to be filled before the first lookup.
    std::vector<InputRows> groups;
    groups.reserve(inputs.size());
    for (const Unit& u : inputs) {
        const Rows rows = tab.rows(u.text(QStringLiteral("Дискретный вход %1")), {});
        groups.push_back({.function = rows.row(QStringLiteral("Функция:")),
                          .counting = rows.row(QStringLiteral("Разрешение счета:")),
                          .direction = rows.row(QStringLiteral("Направление счета:")),
                          .level = rows.row(QStringLiteral("Активн. состояние:"))});
    }
    const auto group = [&groups](const Unit& u) { return groups[std::size_t(u.index())]; };
    const QStringList states = {QStringLiteral("Логический 0"), QStringLiteral("Логическая 1")};
    // The registers of the active levels are named after each input's role on the Brensa-440 and
    // carry no number, so the table ties them to the inputs by position. It needs a row for each
    // of the kInputs.
    const struct {
        const char* key;
        const char* name;
        int help;
    } levels[] = {{"DINPUTSTARTACTIVESTATE", "cbActiveStartStopState", 233},
                  {"DINPUTPAUSEACTIVESTATE", "cbActivePauseState", 234},
                  {"DINPUTTIMERACTIVESTATE", "cbActiveTimerState", 233},
                  {"DINPUTPRESETACTIVESTATE", "cbActivePredustState", 234}};
    for (const Unit& u : inputs) {
        const auto& level = levels[u.index()];
        tab.read(QString::fromLatin1(level.key))
            .choice(level.name, group(u).level.at(), states, Offset(0))
            .help(level.help);
    }
    // The position in the list is the register's value, starting at 0: inversion, the fourth item,
    // is 3.
    const QStringList functions = {QStringLiteral("Трансляция DI"),
                                   QStringLiteral("Логическое И DI1...DI4"),
                                   QStringLiteral("Логическое ИЛИ DI1...DI4"),
                                   QStringLiteral("Инверсия DI"),
                                   QStringLiteral("Логическое И-НЕ DI1...DI4"),
                                   QStringLiteral("Логическое ИЛИ-НЕ DI1...DI4")};
    for (const Unit& u : inputs)
        tab.read(u.key("FUNCTIONDI"))
            .choice(u.name("cbFunctionDI"), group(u).function.at(), functions, Offset(0))
            .tag(u.number())
            .help(357);
    // A single word holds the permission for the four counters; the box of input 4 stands for bit
    // 3.
    ReadBuilder enables = tab.read(QStringLiteral("COUNTERSENABLE"));
    for (const Unit& u : inputs)
        enables.functionBit(u.name("chbCountEnable"), group(u).counting.at(), u.index()).tag(u.index()).help(298);
    // One register serves the four inputs, so the filter stands outside their groups.
    Choice(
        tab, "FILTERS", "cbFilters", QStringLiteral("Фильтр:"),
        {QStringLiteral("Фильтр отключен"), QStringLiteral("35 мс"), QStringLiteral("70 мс"), QStringLiteral("140 мс")},
        293);
    // A direction is its bit of the word: the others are kept as last read.
    ReadBuilder directions = tab.read(QStringLiteral("COUNTERSDIRECTION"));
    // With 1 last read, choosing the decreasing direction for input 3 sets bit 2 and gives 5;
    // input 1 keeps its own direction.
    for (const Unit& u : inputs)
        directions
            .bitField(u.name("cbDirection"), group(u).direction.at(),
                      {QStringLiteral("Увеличение"), QStringLiteral("Уменьшение")}, BitField{u.index(), 1, 0})
            .tag(u.index())
            .help(293);
}

// There is no choice of the output's purpose, as IOUTFUNC is missing from this model's registers.
// The network value is a percentage up to 110, the same top as in the check dialog.
void TBrensa441Form::BuildCurrentOutputTab(TabSheet& tab)
{
    OutputType(tab);
    OutputAlarmState(tab);
    OutputHost(tab, QStringLiteral("Значение при управлении по сети, %:"), 110);
}

// The choice of function holds 17 items for the values 1 to 17. The first FDI1 item has index 5
// and is written as 6, and each further FDI adds three, so FDI4 starts at 15. A new item belongs
// at the end, or the later values shift.
void TBrensa441Form::BuildDiscreteOutputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    // A group per output, laid out before the reads, which take the module's order.
    const std::vector<Unit> outputs = repeat(kOutputs);
    struct OutputRows {
        Row function, power, pwm, autoReturn;
    };
    std::vector<OutputRows> groups;
    groups.reserve(outputs.size());
    for (const Unit& u : outputs) {
        const Rows rows = tab.rows(u.text(QStringLiteral("Дискретный выход %1")), {});
        groups.push_back({.function = rows.row(QStringLiteral("Функция дискретного выхода:")),
                          .power = rows.row(QStringLiteral("Выходная мощность, %:")),
                          .pwm = rows.row(QStringLiteral("Период ШИМ, мс:")),
                          .autoReturn = rows.row(QStringLiteral("Автовозврат, мс:"))});
    }
    const auto group = [&groups](const Unit& u) { return groups[std::size_t(u.index())]; };
    // clang-format off
    const QStringList functions = {
        QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
        QStringLiteral("Автовозврат в состояние Вкл"), QStringLiteral("ШИМ"), QStringLiteral("Импульс ШИМ"),
        QStringLiteral("FDI1 без автовозврата"), QStringLiteral("FDI1 автовозврат в состояние Выкл"),
        QStringLiteral("FDI1 автовозврат в состояние Вкл"), QStringLiteral("FDI2 без автовозврата"),
        QStringLiteral("FDI2 автовозврат в состояние Выкл"), QStringLiteral("FDI2 автовозврат в состояние Вкл"),
        QStringLiteral("FDI3 без автовозврата"), QStringLiteral("FDI3 автовозврат в состояние Выкл"),
        QStringLiteral("FDI3 автовозврат в состояние Вкл"), QStringLiteral("FDI4 без автовозврата"),
        QStringLiteral("FDI4 автовозврат в состояние Выкл"), QStringLiteral("FDI4 автовозврат в состояние Вкл")};
    // clang-format on
    // The module numbers the functions from 1.
    for (const Unit& u : outputs)
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), group(u).function.at(), functions, Offset(1))
            .tag(u.number())
            .help(299);
    // The power is signed, from -100 to 100 percent, and OUTPOWER is a float register, which lets
    // it carry the two decimals.
    for (const Unit& u : outputs)
        tab.read(u.key("OUTPOWER"))
            .input(u.name("edHostPower"), group(u).power.at(), DecimalRange(-100, 100), Fixed(2))
            .maxLength(kEntryLength)
            .focus(Focus::Frozen)
            .tag(u.number())
            .help(241);
    // The pointer to member picks which row of an output's group the entry goes into, so one loop
    // serves both times. The key prefix, the name stem and the row have to belong together, since
    // nothing here checks that they match.
    const auto period = [&](const char* prefix, const char* stem, Row OutputRows::*row) {
        for (const Unit& u : outputs)
            tab.read(u.key(prefix))
                .input(u.name(stem), (group(u).*row).at(), IntRange(0, kPeriodHigh))
                .focus(Focus::Frozen)
                .tag(u.number())
                .help(300);
    };
    // The six PWM periods are declared ahead of the six self-return times, though on screen the
    // two stand one under the other for each output.
    period("TPWM", "edPWM", &OutputRows::pwm);
    period("SRTIME", "edSRTime", &OutputRows::autoReturn);
}

// The shared alarm rows without the loop diagnosis, whose registers this model lacks.
void TBrensa441Form::BuildAlarmTab(TabSheet& tab)
{
    tab.compact();
    AlarmTimers(tab);
    LoggerAndErrors(tab);
}

QWidget* brensa44x::MakeBrensa441Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa441Form>(node, host);
}
