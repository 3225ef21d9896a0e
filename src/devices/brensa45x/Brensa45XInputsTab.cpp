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
#include "kits/parts/PageParts.h"
#include "kits/status/StatusWords.h"

#include <QPushButton>

using namespace page;

namespace {

constexpr int kInputs = 4;
// The counters run over the whole unsigned 32-bit range.
const Range kCounterRange{0, 4294967295.0, false};
constexpr int kTextLength = 16;
// DEVICEDIAG: set while cold-junction compensation is on.
constexpr int kCompensationBit = 4;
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

} // namespace

namespace brensa45x {

void BuildInputsTab(TBrensa45XForm& page, TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    QStringList heads;
    const std::vector<Unit> units = repeat(kInputs);
    for (const Unit& u : units)
        heads << u.text(QStringLiteral("Канал %1"));
    const Rows analog = tab.rows(QStringLiteral("Аналоговые входы:"), heads);
    const Row measured = analog.row(QStringLiteral("Измеренное значение FI:"));
    const Row inputValue = analog.row(QStringLiteral("Входное значение AI:"));
    const Row signal = analog.row(QStringLiteral("Входной сигнал (мВ, мА, Ом):"));
    // A fifth column holds the flags' resets, a glyph each.
    const Rows discrete = tab.rows(QStringLiteral("Дискретные входы:"), heads + QStringList{QString()});
    const Row inputs = discrete.row(QStringLiteral("Дискретные входы DI:"));
    const Row latchLow = discrete.row(QStringLiteral("Защелка \"0\":"));
    const Row latchHigh = discrete.row(QStringLiteral("Защелка \"1\":"));
    const Row fdi = discrete.row(QStringLiteral("Функциональные дискретные входы FDI:"));
    const Row frequency = discrete.row(QStringLiteral("Частота, Гц:"));
    const Row counter = discrete.row(QStringLiteral("Счетчики:"));
    const Row counterReset = discrete.row(QStringLiteral("Сброс счетчиков:"));
    const Row overflow = discrete.row(QStringLiteral("Переполнение:"));
    const Row underflow = discrete.row(QStringLiteral("Заем:"));
    const Row junction = tab.rows().row(QStringLiteral("Температура холодного спая, °C:"));

    // The decimal points first, so that this tick's values take them; a
    // failed read keeps the last one.
    for (const Unit& u : units)
        tab.read(u.key("DECIMALPOINT")).publishes(page.DecimalPoints.at(std::size_t(u.index())));
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    // The diagnosis decides for each input whether its signal is read; the
    // status in purple, the signal in navy, whatever the focus.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, StatusWordText).guard();
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), signal.at(u.index()), Fixed(3))
            .maxLength(kTextLength)
            .help(285)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUEPH"))
            .display(u.name("edInputValuePh"), inputValue.at(u.index()), page.ChannelFormat(u.number()))
            .inWindowText()
            .maxLength(kTextLength)
            .help(284)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("INPUTFUNCVALUE"))
            .display(u.name("edInputFuncValue"), measured.at(u.index()), page.ChannelFormat(u.number()))
            .inWindowText()
            .maxLength(kTextLength)
            .help(283)
            .tag(u.number());
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", junction.at(), Fixed(1))
        .inWindowText()
        .focus(Focus::Kept)
        .maxLength(kTextLength)
        .help(290);
    const auto lamps = [&](const char* key, const char* stem, const Row& row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units)
            word.indicator(u.name(stem), row.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
    };
    lamps("DINPUTS", "lcDI", inputs);
    lamps("FDI", "lcFDI", fdi);
    lamps("LATCHLOW", "lcLatchL", latchLow);
    lamps("LATCHHIGH", "lcLatchH", latchHigh);
    for (const Unit& u : units)
        tab.read(u.key("FREQ"))
            .display(u.name("edFreq"), frequency.at(u.index()), Fixed(1))
            .inWindowText()
            .maxLength(kTextLength)
            .help(285)
            .tag(u.number());
    // A preset is written as typed; a reset writes 0.
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edICounter"), counter.at(u.index()), kCounterRange)
            .maxLength(kTextLength)
            .help(285)
            .tag(u.number());
    lamps("OVERFLOW", "lcOwerflow", overflow);
    lamps("UNDERFLOW", "lcUnderflow", underflow);
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(kCompensationBit);

    const auto glyph = [](ButtonDecl b, const QString& hint) {
        b.glyph(QStyle::SP_DialogResetButton, kGlyphSize);
        b->setFixedHeight(kGlyphSize);
        b->setAccessibleName(hint);
        b.leavesFocus();
    };
    for (const Unit& u : units) {
        const QString hint = u.text(QStringLiteral("Сброс счетчика %1"));
        glyph(tab.buttonRow(u.name("bbResetCounter"), counterReset.at(u.index()), QString(), hint,
                            [key = u.key("COUNTER")](TDevicePage& p) { p.Write(key, QStringLiteral("0")); })
                  .tag(u.number()),
              hint);
    }
    // Writing 0 clears the flag of all four inputs at once.
    const struct {
        const char* key;
        const char* name;
        Row row;
        const char* hint;
    } resets[] = {
        {"LATCHLOW", "bbLatchLReset", latchLow, "Сброс защелок \"0\""},
        {"LATCHHIGH", "bbLatchHReset", latchHigh, "Сброс защелок \"1\""},
        {"OVERFLOW", "bbOverflowReset", overflow, "Сброс переполнения"},
        {"UNDERFLOW", "bbUnderflowReset", underflow, "Сброс заема"},
    };
    for (const auto& r : resets) {
        const QString hint = QString::fromUtf8(r.hint);
        glyph(tab.buttonRow(r.name, r.row.at(kInputs), QString(), hint,
                            [key = QString::fromLatin1(r.key)](TDevicePage& p) { p.Write(key, QStringLiteral("0")); }),
              hint);
    }
    tab.newButtonRow();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) {
                   OpenPicked(p,
                              Pick(kBrensa450Calibration, kBrensa451Calibration, "Метрологическая настройка ", false));
               })
        .disabled()
        .help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { OpenPicked(p, Pick(kBrensa450Check, kBrensa451Check, "Поверка ", true)); })
        .help(289);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

} // namespace brensa45x
