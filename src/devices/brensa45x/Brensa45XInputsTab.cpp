// The "Входы" tab of the Brensa-45X page: each analog input's signal (or
// what its sensor's diagnosis says instead), its value and its measured
// value in the channel's format, the discrete inputs with their latches,
// counters and frequencies, the cold junction, and the buttons that open
// the calibration and the check of the module's variant.

#include "devices/brensa45x/Brensa45XDialogs.h"

#include "core/features/DialogPick.h"
#include "core/registers/NumberText.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "kits/controller/ControllerParts.h"
#include "kits/parts/PageParts.h"
#include "kits/service/ServiceCommands.h"
#include "kits/status/StatusWords.h"

#include <QPushButton>

using namespace page;

namespace {

constexpr int kInputs = 4;
// The counters run over the whole unsigned 32-bit range.
const Range kCounterRange{0, 4294967295.0, false};
constexpr int kTextLength = 16;
constexpr int kCellWidth = 64;
constexpr int kCellSpacing = 3;
constexpr int kGlyphSize = 22;
constexpr int kLampHelp = 365;

const QString kUnknownVariant = QStringLiteral("Не удалось определить модификацию прибора:\r\n"
                                               "Ошибка обмена по сети или модификация не поддерживается.\r\n"
                                               "Убедитесь, что связь с прибором устойчива, и попробуйте еще.\r\n"
                                               "Если ошибка повторяется, обновите Telvane.");

// The dialog of the variant DEVICECODE names, read with its retries; an
// instrument that does not say gets the box, never another model's dialog.
// A dialog shared by the discrete-output variants names the module's own.
DialogPick Pick(const char* current, const char* discrete, const char* what, bool refusesOthers)
{
    const QString captionStem = QString::fromUtf8(what);
    PickRead read{QStringLiteral("DEVICECODE"), [=](const QString& value) {
                      const qint64 code = numtext::toInt64(value);
                      if (TprBrensa45X::HasDiscreteOutputs(code))
                          return Picked{std::nullopt, QString::fromLatin1(discrete),
                                        captionStem + TprBrensa45X::Designation(code).value_or(QString())};
                      if (code != TprBrensa45X::kBrensa450 && refusesOthers)
                          return Picked::Refused(kUnknownVariant);
                      return Picked::Dialog(QString::fromLatin1(current));
                  }};
    read.unread = kUnknownVariant;
    return {QString::fromLatin1(current), {read}};
}

// The rows of the tab: the analog inputs' block, the discrete inputs'
// block (a fifth column holds the flags' resets, a glyph each), the cold
// junction's row.
struct InputsRows {
    Row measured, inputValue, signal;
    Row inputs, latchLow, latchHigh, fdi, frequency, counter, counterReset, overflow, underflow;
    Row junction;
};

InputsRows LayInputsRows(TabSheet& tab)
{
    const QStringList heads = controller::ChannelHeads(kInputs);
    InputsRows r;
    const Rows analog = tab.rows(QStringLiteral("Аналоговые входы:"), heads);
    r.measured = analog.row(QStringLiteral("Измеренное значение FI:"));
    r.inputValue = analog.row(QStringLiteral("Входное значение AI:"));
    r.signal = analog.row(QStringLiteral("Входной сигнал (мВ, мА, Ом):"));
    const Rows discrete = tab.rows(QStringLiteral("Дискретные входы:"), heads + QStringList{QString()});
    r.inputs = discrete.row(QStringLiteral("Дискретные входы DI:"));
    r.latchLow = discrete.row(QStringLiteral("Защелка \"0\":"));
    r.latchHigh = discrete.row(QStringLiteral("Защелка \"1\":"));
    r.fdi = discrete.row(QStringLiteral("Функциональные дискретные входы FDI:"));
    r.frequency = discrete.row(QStringLiteral("Частота, Гц:"));
    r.counter = discrete.row(QStringLiteral("Счетчики:"));
    r.counterReset = discrete.row(QStringLiteral("Сброс счетчиков:"));
    r.overflow = discrete.row(QStringLiteral("Переполнение:"));
    r.underflow = discrete.row(QStringLiteral("Заем:"));
    r.junction = tab.rows().row(QStringLiteral("Температура холодного спая, °C:"));
    return r;
}

// Each analog input's signal, value and measured value, then the cold
// junction. The status of an input its diagnosis keeps from being read
// shows in purple, the signal in navy, whatever the focus.
void AddAnalogValues(TBrensa45XForm& page, TabSheet& tab, const InputsRows& r)
{
    controller::AddInputValues(
        tab, kInputs, {.signal = r.signal, .value = r.inputValue, .measured = r.measured},
        [&page](int n) { return page.ChannelFormat(n); }, kTextLength, true);
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", r.junction.at(), Fixed(1))
        .inWindowText()
        .focus(Focus::Kept)
        .maxLength(kTextLength)
        .help(290);
}

// The discrete inputs' lamps, latches, frequencies and counters.
void AddDiscreteValues(TabSheet& tab, const InputsRows& r)
{
    const std::vector<Unit> units = repeat(kInputs);
    const auto lamps = [&](const char* key, const char* stem, const Row& row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units)
            word.indicator(u.name(stem), row.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
    };
    lamps("DINPUTS", "lcDI", r.inputs);
    lamps("FDI", "lcFDI", r.fdi);
    lamps("LATCHLOW", "lcLatchL", r.latchLow);
    lamps("LATCHHIGH", "lcLatchH", r.latchHigh);
    for (const Unit& u : units)
        tab.read(u.key("FREQ"))
            .display(u.name("edFreq"), r.frequency.at(u.index()), Fixed(1))
            .inWindowText()
            .maxLength(kTextLength)
            .help(285)
            .tag(u.number());
    // A preset is written as typed; a reset writes 0.
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edICounter"), r.counter.at(u.index()), kCounterRange)
            .maxLength(kTextLength)
            .help(285)
            .tag(u.number());
    lamps("OVERFLOW", "lcOwerflow", r.overflow);
    lamps("UNDERFLOW", "lcUnderflow", r.underflow);
}

// A glyph button for each counter's reset, and one in the fifth column for
// each flag's, which clears the flag of all four inputs at once.
void AddResets(TabSheet& tab, const InputsRows& r)
{
    const auto glyph = [](ButtonDecl b, const QString& hint) {
        b.glyph(QStyle::SP_DialogResetButton, kGlyphSize);
        b->setFixedHeight(kGlyphSize);
        b->setAccessibleName(hint);
        b.leavesFocus();
    };
    for (const Unit& u : repeat(kInputs)) {
        const QString hint = u.text(QStringLiteral("Сброс счетчика %1"));
        glyph(tab.buttonRow(u.name("bbResetCounter"), r.counterReset.at(u.index()), QString(), hint,
                            [key = u.key("COUNTER")](TDevicePage& p) { p.Write(key, QStringLiteral("0")); })
                  .tag(u.number()),
              hint);
    }
    const struct {
        const char* key;
        const char* name;
        Row row;
        const char* hint;
    } resets[] = {
        {"LATCHLOW", "bbLatchLReset", r.latchLow, "Сброс защелок \"0\""},
        {"LATCHHIGH", "bbLatchHReset", r.latchHigh, "Сброс защелок \"1\""},
        {"OVERFLOW", "bbOverflowReset", r.overflow, "Сброс переполнения"},
        {"UNDERFLOW", "bbUnderflowReset", r.underflow, "Сброс заема"},
    };
    for (const auto& reset : resets) {
        const QString hint = QString::fromUtf8(reset.hint);
        glyph(tab.buttonRow(
                  reset.name, reset.row.at(kInputs), QString(), hint,
                  [key = QString::fromLatin1(reset.key)](TDevicePage& p) { p.Write(key, QStringLiteral("0")); }),
              hint);
    }
}

} // namespace

namespace brensa45x {

void BuildInputsTab(TBrensa45XForm& page, TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    const InputsRows rows = LayInputsRows(tab);
    // The decimal points first, so that this tick's values take them; a
    // failed read keeps the last one.
    for (const Unit& u : repeat(kInputs))
        tab.read(u.key("DECIMALPOINT")).publishes(page.DecimalPoints.at(std::size_t(u.index())));
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    AddAnalogValues(page, tab, rows);
    AddDiscreteValues(tab, rows);
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> service::kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(service::kCompensationBit);
    AddResets(tab, rows);
    tab.newButtonRow();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) {
                   OpenPicked(
                       p, Pick(kBrensa450.calibration, kBrensa451.calibration, "Метрологическая настройка ", false));
               })
        .disabled()
        .help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { OpenPicked(p, Pick(kBrensa450.check, kBrensa451.check, "Поверка ", true)); })
        .help(289);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

} // namespace brensa45x
