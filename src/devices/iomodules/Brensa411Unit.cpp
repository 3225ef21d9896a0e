/*
 * Builds the settings page of a two-output analog module on a shared frame. The constructor gives
 * the frame a static description of tabs and indicators, then fills the two model tabs, which the
 * frame must have made first. Registers are declared as reads by key and tied to widgets, with the
 * output's number completing the key. The state of both outputs travels as one number:
 * OutputsState packs it and OutputStatus unpacks it, so the two must agree on the bit layout.
 */
#include "devices/iomodules/Brensa411Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ModelRegistration.h"
#include "core/page/Units.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/iomodules/IoModulesDialogs.h"

using namespace page;

namespace {

constexpr FrameTabDef kTabs[] = {
    {"TabSheet2", "Интерфейс связи", 0, FrameTab::Interface},
    {"TabSheet4", "Выходы", 0, FrameTab::Model},
    {"TabSheet3", "Индикация", 0, FrameTab::Indication},
    {"TabSheet5", "Параметры выходов", 0, FrameTab::Model},
    {"TabSheet1", "Общие", 0, FrameTab::Common},
};
// Positions in kTabs, counted from 0. Moving a row there without changing these would put the
// controls on another tab.
enum { kOutputsTab = 1, kOutputParamsTab = 3 };

// Current and voltage of output 1 are bits 0 and 1 of the group, those of
// output 2 bits 6 and 7.
constexpr IndicatorColumn kIndicators[] = {{"I:", 1, 0}, {"U:", 1, 1}, {"I:", 1, 6}, {"U:", 1, 7}};

constexpr int kHelp = 7;
// Raising this is not enough to add an output: the indicators and the OUTTYPE keys of the state
// read are written out by hand. The state has no room either, as a third output's diagnostics
// would start at bit 8, where the switched-off bits begin.
constexpr int kOutputs = 2;

const IoModuleSpec kSpec = {
    .series = ModuleSeries::Analog,
    .help = kHelp,
    .tabs = kTabs,
    .modes = kAnalogOutputModes,
    .indicators = kIndicators,
    .channels = kOutputs,
    .outputChannels = true,
};

// The type code of a channel switched off; the types the list names run
// from 0 to kLastType.
constexpr qint64 kSwitchedOff = 255;
// Must match the number of real types in OutputTypes: the entry after this one stands for a
// channel switched off.
constexpr int kLastType = 3;
// OUTPUTDGNS: output n's load break at bit 4 (n - 1), its overload two above.
constexpr int kBitsPerOutput = 4;
// Counted from the output's own first bit, so output 2 has its overload at bit 4 + 2 = 6.
constexpr int kOverloadBit = 2;
// The outputs' state: OUTPUTDGNS in the low byte, output n switched off at
// bit 8 + n - 1.
constexpr int kOffBits = 8;

} // namespace

const QStringList& TBrensa411Form::OutputTypes()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The order is the type code, which OutputTypeMap relies on.
    static const QStringList types = {QStringLiteral("мА, 0...20"), QStringLiteral("мА, 4...20 "),
                                      QStringLiteral("В, 0...10"), QStringLiteral("В, 0...5"), rsChannelOff};
    return types;
}

IndexMap TBrensa411Form::OutputTypeMap()
{
    // Codes 0 to 3 are their own list positions. Any other code, negative ones included, lands on
    // position 4, so an unexpected code reads as switched off. In the other direction, position 4
    // writes 255.
    return {[](qint64 code) { return code >= 0 && code <= kLastType ? int(code) : kLastType + 1; },
            [](int index) { return index >= 0 && index <= kLastType ? qint64(index) : kSwitchedOff; }};
}

// Packs three reads into one number so that a single guard can serve both outputs. With OUTPUTDGNS
// at 16 and OUTTYPE2 at 255 the result is 16 + 512 = 528: a load break on output 2, which is also
// switched off.
PartialCombine TBrensa411Form::OutputsState()
{
    return [](const std::vector<std::optional<QString>>& texts) {
        const auto integer = [&texts](std::size_t i) -> std::optional<qint64> {
            qint64 v = 0;
            // An absent text, an unanswered read and a text that is no integer all come out as no
            // value, which equals no type code and so sets no bit.
            if (i < texts.size() && texts[i] && numtext::tryInt64(*texts[i], v))
                return v;
            return std::nullopt;
        };
        constexpr qint64 kByte = 0xFF;
        // The mask keeps a diagnostics value wider than a byte out of the switched-off bits. A
        // missing one counts as 0, yet the types are still looked at.
        qint64 state = integer(0).value_or(0) & kByte;
        // Here n is both the output's number and the place of its type among the texts, as
        // OUTPUTDGNS takes place 0. The keys must be read in that order.
        for (int n = 1; n <= kOutputs; ++n)
            if (integer(std::size_t(n)) == kSwitchedOff)
                state |= qint64(1) << (kOffBits + n - 1);
        return QString::number(state);
    };
}

// Unpacks what OutputsState made, for one output counted from 1. For output 2 the state 528 has
// bits 4 and 9 set; bit 9 is tested first, so the channel shows as off and its load break is not
// mentioned.
Judge TBrensa411Form::OutputStatus(int output, const QColor& colour)
{
    return [output, colour](const QString* value) {
        qint64 state = 0;
        // Without a readable state there is nothing to put in place of the value, so the judgement
        // is left open.
        if (!value || !numtext::tryInt64(*value, state))
            return Verdict::ReadOn();
        const auto set = [state](int bit) { return ((state >> bit) & 1) != 0; };
        const int base = kBitsPerOutput * (output - 1);
        if (set(kOffBits + output - 1))
            return Verdict::Shown(rsChannelOff, colour);
        if (set(base))
            return Verdict::Shown(QStringLiteral("Обрыв нагрузки"), colour);
        if (set(base + kOverloadBit))
            return Verdict::Shown(QStringLiteral("Перегрузка"), colour);
        return Verdict::ReadOn();
    };
}

// The frame is constructed from kSpec before this body runs, so its tabs exist by the time Tab is
// called.
TBrensa411Form::TBrensa411Form(TprNode& node, QWidget* host) : TIoModuleFrame(node, host, kSpec)
{
    setObjectName(QStringLiteral("Brensa411Form"));
    BuildOutputsTab(Tab(kOutputsTab));
    BuildOutputParamsTab(Tab(kOutputParamsTab));
    ProtectedOnly = {{}, {QStringLiteral("bbCalibrate")}};
}

namespace {

// The values an output takes: any the module holds in single precision,
// written as typed.
constexpr double kLargestValue = 3.4e37;
constexpr int kLongestValue = 16;

// Serves as row captions on the outputs tab and as column heads on the parameters tab.
QStringList channelCaptions()
{
    QStringList captions;
    for (const Unit& u : repeat(kOutputs))
        captions << u.text(QStringLiteral("%1:"));
    return captions;
}

// The rows of the tab, top to bottom.
struct OutputParamsRows {
    Row type, slewRate, pup, safe, saved, onPup, onWatchdog;
};

// The members are initialised in the order they are declared, and each call adds a row, so that
// order decides the layout. Moving a parameter means moving it in the struct as well.
OutputParamsRows OutputParamsRowsOf(const Rows& rows)
{
    return {.type = rows.row(QStringLiteral("Тип выхода:")),
            .slewRate = rows.row(QStringLiteral("Скорость нарастания:")),
            .pup = rows.row(QStringLiteral("Выход PUP:")),
            .safe = rows.row(QStringLiteral("Выход SAFE:")),
            .saved = rows.row(QStringLiteral("Сохраненный выход:")),
            .onPup = rows.row(QStringLiteral("При включении питания на выходе установить:")),
            .onWatchdog = rows.row(QStringLiteral("При потере связи по сети на выходе установить:"))};
}

} // namespace

void TBrensa411Form::BuildOutputsTab(TabSheet& tab)
{
    ColumnHeads heads;
    const int setPoint = heads.add("Уставка:");
    const int present = heads.add("Текущее значение:");
    // A row per output.
    const std::vector<Row> rows = rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), channelCaptions());
    const std::vector<Unit> outputs = repeat(kOutputs);
    // One read serves both outputs. The key order is the one OutputsState expects: diagnostics,
    // then the types by output number.
    const Guard state =
        tab.read({QStringLiteral("OUTPUTDGNS"), QStringLiteral("OUTTYPE1"), QStringLiteral("OUTTYPE2")}, OutputsState())
            .guard();
    // The guard gets the first say: only when OutputStatus finds nothing to report does the number
    // appear, with three decimals.
    for (const Unit& u : outputs)
        tab.read(u.key("OUTPUTCH"))
            .guardedBy(state, OutputStatus(u.number(), clWindowText))
            .display(u.name("edCurrentValue"), rows.at(std::size_t(u.index())).at(present), Fixed(3))
            .inWindowText()
            .tag(u.index());
    for (const Unit& u : outputs)
        tab.read(u.key("SETPOINTCH"))
            .input(u.name("edSetPoint"), rows.at(std::size_t(u.index())).at(setPoint),
                   DecimalRange(-kLargestValue, kLargestValue), Fixed(3))
            .focus(Focus::Kept)
            .maxLength(kLongestValue)
            .tag(u.index());
    // The dialog is opened by name when the button is pressed; nothing is built for it here.
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa411.calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa411.check)); });
}

void TBrensa411Form::BuildOutputParamsTab(TabSheet& tab)
{
    // The grid is turned round from the outputs tab: here a row is a parameter and a column is an
    // output, hence the cells are picked by u.index().
    const OutputParamsRows rows = OutputParamsRowsOf(tab.rows(QStringLiteral("Каналы:"), channelCaptions()));
    const std::vector<Unit> outputs = repeat(kOutputs);
    // Code k limits the rate to 2^(k - 5) V/s or 2^(k - 4) mA/s.
    const QStringList rates = {
        QStringLiteral("Немедленно"),           QStringLiteral("0,0625 В/с; 0,125 мА/с"),
        QStringLiteral("0,125 В/с; 0,25 мА/с"), QStringLiteral("0,25 В/с; 0,5 мА/с"),
        QStringLiteral("0,5 В/с; 1 мА/с"),      QStringLiteral("1 В/с; 2 мА/с"),
        QStringLiteral("2 В/с; 4 мА/с"),        QStringLiteral("4 В/с; 8 мА/с"),
        QStringLiteral("8 В/с; 16 мА/с"),       QStringLiteral("16 В/с; 32 мА/с"),
        QStringLiteral("32 В/с; 64 мА/с"),      QStringLiteral("64 В/с; 128 мА/с"),
        QStringLiteral("128 В/с; 256 мА/с"),    QStringLiteral("256 В/с; 512 мА/с"),
        QStringLiteral("512 В/с; 1024 мА/с"),   QStringLiteral("1024 В/с; 2048 мА/с"),
    };
    // The list position is the register's code, so the rates must stay in order. Code 6, for
    // example, is 2 V/s or 4 mA/s, while code 0 stands outside the formula and sets no limit.
    for (const Unit& u : outputs)
        tab.read(u.key("SLEWRATE"))
            .choice(u.name("cbSlewRate"), rows.slewRate.at(u.index()), rates)
            .visibleItems(int(rates.size()))
            .tag(u.index());
    // Needs the map because 255, the code for a channel switched off, is not a position in the
    // list.
    for (const Unit& u : outputs)
        tab.read(u.key("OUTTYPE"))
            .choice(u.name("cbOutType"), rows.type.at(u.index()), OutputTypes(), OutputTypeMap())
            .tag(u.index());
    const Range value = DecimalRange(-kLargestValue, kLargestValue);
    // Captures the tab and the range by reference, so it must not outlive this function; it is
    // called only in the loops below.
    const auto entry = [&](const Unit& u, const char* stem, const char* name, const Row& row) {
        tab.read(u.key(stem))
            .input(u.name(name), row.at(u.index()), value, Fixed(3))
            .focus(Focus::Kept)
            .maxLength(kLongestValue)
            .tag(u.index());
    };
    for (const Unit& u : outputs)
        entry(u, "OUTPUTPUPCH", "edPUP", rows.pup);
    for (const Unit& u : outputs)
        entry(u, "OUTPUTSAFECH", "edSAFE", rows.safe);
    // Shown only: Enter in it writes nothing.
    for (const Unit& u : outputs)
        tab.read(u.key("SAVEDOUTPUTCH"))
            .display(u.name("edSaved"), rows.saved.at(u.index()), Fixed(3))
            .focus(Focus::Kept)
            .maxLength(kLongestValue)
            .tag(u.index());
    // Bit 2 (n - 1) of OUTPUTCONTROL: output n's value at power-up; the bit
    // above it: its value when the network is lost. The other bits are kept.
    ReadBuilder control = tab.read(QStringLiteral("OUTPUTCONTROL"));
    for (const Unit& u : outputs) {
        // Output 1 has bits 0 and 1, output 2 bits 2 and 3. The tag repeats the bit number, which
        // keeps the four lists distinct though they share one register.
        const int pup = 2 * u.index();
        control
            .bitField(u.name("cbOnPUP"), rows.onPup.at(u.index()),
                      {QStringLiteral("Выход PUP"), QStringLiteral("Сохраненный выход")}, BitField{pup, 1})
            .whole()
            .tag(pup);
        control
            .bitField(u.name("cbOnWD"), rows.onWatchdog.at(u.index()),
                      {QStringLiteral("Выход (текущий)"), QStringLiteral("Выход SAFE")}, BitField{pup + 1, 1})
            .whole()
            .tag(pup + 1);
    }
}

QWidget* iomodules::MakeBrensa411Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa411Form>(node, host);
}
