/*
 * Supplies the building blocks that regulator pages and check dialogs are assembled from. A page's
 * reads publish decimal points into ChannelPoints, whose formats and bounds look them up again
 * whenever a value is shown or an entry tested. The dialog steps come as a pair: KeepFound stores
 * register texts in the dialog's values, and GiveFoundBack later writes them back by position, so
 * both need the same keys in the same order. The remaining functions declare tab rows, where the
 * order of the calls fixes the order of the reads.
 */
#include "devices/regulators/RegulatorsParts.h"

#include "core/nodes/prModel.h"
#include "kits/service/ServiceStates.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace page;

namespace {

// The display range and decimals of each signal type; any other sensor
// shows one decimal over 0..50.
struct Preset {
    int decimals;
    double low;
    double high;
};
// The sensor code is the index into the table: 4 gives two decimals over 4..20, while 8 or -1
// falls outside it and gets one decimal over 0..50.
Preset PresetOf(int sensor)
{
    static constexpr Preset presets[] = {{2, 0, 50}, {0, 0, 1000}, {3, 0, 5},   {2, 0, 20},
                                         {2, 4, 20}, {1, 0, 100},  {1, 0, 250}, {1, 0, 500}};
    return sensor >= 0 && sensor < int(std::size(presets)) ? presets[sensor] : Preset{1, 0, 50};
}

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// DEVICEFUNCTION: set, each switches the password of its menu off.
constexpr int kOperativePasswordOff = 0;
constexpr int kConfigPasswordOff = 1;

// The widest numbers four character places can show, the minus sign taking one of them.
constexpr double kScaleLow = -999.0;
constexpr double kScaleHigh = 9999.0;
constexpr int kDefaultDecimals = 3;
// More decimals than a single-precision value holds mean nothing.
constexpr int kMostDecimals = 18;

// The operative menu's values: six per channel, four to a register.
constexpr int kOperativeParams = 6;
constexpr int kParamsPerRegister = 4;
constexpr int kNibble = 4;
// Narrow enough for the rows' captions to keep one line.
constexpr int kOperativeCharacters = 18;

} // namespace

// The elements are overwritten in place, so references handed out by Decimals and Limits stay
// valid.
void regulators::ChannelPoints::Reset()
{
    decimals_.fill(Published{});
    limits_.fill(Published{});
}

// The number is returned as read, with no check of its size; ValueFormat does that before using
// it. A channel outside 1..4, a point not yet read and a text that is no integer all give three.
int regulators::ChannelPoints::DecimalsOf(int channel) const
{
    if (channel < 1 || channel > kMaxChannels)
        return kDefaultDecimals;
    const std::optional<QString>& kept = decimals_.at(std::size_t(channel - 1)).kept();
    qint32 n = kDefaultDecimals;
    return kept && numtext::tryInt32(*kept, n) ? n : kDefaultDecimals;
}

// Each decimal moves both bounds one place: a point of 2 gives -9.99..99.99, a point of 0 leaves
// -999..9999.
Range regulators::ChannelPoints::LimitsOf(int channel) const
{
    if (channel < 1 || channel > kMaxChannels)
        return DecimalRange(kScaleLow, kScaleHigh);
    const std::optional<QString>& kept = limits_.at(std::size_t(channel - 1)).kept();
    qint32 decimals = 0;
    if (!kept || !numtext::tryInt32(*kept, decimals))
        return DecimalRange(kScaleLow, kScaleHigh);
    // The entry test takes both bounds in single precision, as the
    // instrument holds them, so a bound the edit shows is accepted.
    const double scale = std::pow(10.0, decimals);
    return DecimalRange(kScaleLow / scale, kScaleHigh / scale);
}

// The returned function keeps a pointer to this object, which must therefore outlive every format
// and range source made from it.
Format regulators::ChannelPoints::ValueFormat(int channel) const
{
    return [this, channel](const QString& value) {
        const int decimals = DecimalsOf(channel);
        // 0 and 18 still pass; -1 or 19 throws instead of reaching Fixed.
        if (decimals < 0 || decimals > kMostDecimals)
            throw EConvertError(QStringLiteral("%1 десятичных знаков не показать").arg(decimals));
        return Fixed(decimals)(value);
    };
}

RangeSource regulators::ChannelPoints::ScaleRange(int channel) const
{
    return [this, channel] { return std::optional<Range>(LimitsOf(channel)); };
}

// Sensor 4 on input 2 puts 4 in SENSORTYPE2, 2 in DECIMALPOINT2, 4.0 in LBT2 and 20.0 in HBT2. One
// decimal loses nothing, as every preset bound is a whole number.
dlg::Steps regulators::SensorPreset(int n, int sensor)
{
    const Preset p = PresetOf(sensor);
    return {dlg::PutText(Key("SENSORTYPE", n), dlg::Number(sensor)),
            dlg::PutText(Key("DECIMALPOINT", n), dlg::Number(p.decimals)),
            dlg::PutText(Key("LBT", n), dlg::Literal(numtext::fixed(p.low, 1))),
            dlg::PutText(Key("HBT", n), dlg::Literal(numtext::fixed(p.high, 1)))};
}

check::CommandBox regulators::CompensationBox()
{
    return {"chbCJCOn",
            "DEVICEDIAG",
            service::kCompensationBit,
            chosen::kRegulatorServiceGuard,
            service::kCompensationOff,
            service::kCompensationOn,
            page::NameCompensation};
}

namespace {

// The texts KeepFound read, in the order of its keys; empty where a read failed.
const dlg::Value<QStringList> kFound{"found"};

} // namespace

dlg::Step regulators::KeepFound(const std::vector<QString>& keys)
{
    // The keys are captured by copy, so the step does not depend on the caller's vector when it
    // runs.
    return dlg::Act([keys](dlg::Host& d) {
        QStringList found;
        for (const QString& key : keys) {
            QString text;
            // A failed read still adds an entry, an empty one, because GiveFoundBack matches texts
            // to keys by position.
            found << (d.ReadRetried(key, text) ? text : QString());
        }
        d.values().set(kFound, found);
        return QString();
    });
}

dlg::Step regulators::GiveFoundBack(const std::vector<QString>& keys)
{
    return dlg::Act([keys](dlg::Host& d) {
        const QStringList found = d.values().get(kFound);
        // Bounded by both lists, so nothing is written if no texts were kept. A register that
        // fails does not stop the ones after it.
        for (std::size_t i = 0; i < keys.size() && i < std::size_t(found.size()); ++i) {
            const QString& text = found.at(qsizetype(i));
            if (text.isEmpty())
                continue;
            // One the check never changed holds what it held: a write that
            // fails leaves nothing to say.
            const bool held = d.LastConfirmed(keys[i]);
            if (!dlg::WriteRetried(d, keys[i], text) && d.Changed(keys[i], text))
                dlg::NoteNotGivenBack(d, d.Opener().names.named(keys[i], text),
                                      held && d.Node().LastWrite() == WriteOutcome::Refused);
        }
        return QString();
    });
}

void regulators::AddColdJunctionAndDialogs(TabSheet& tab, ReadBuilder& diag, int textLength,
                                           std::function<void(TDevicePage&)> calibrate,
                                           std::function<void(TDevicePage&)> check)
{
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1))
        .focus(Focus::Kept)
        .maxLength(textLength)
        .help(290);
    // A clear bit means compensation is off, so the lamp lights on 0. The caller owns the
    // DEVICEDIAG read and may hang other indicators on it.
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> service::kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(service::kCompensationBit);
    tab.newButtonRow();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), std::move(calibrate)).disabled().help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), std::move(check)).help(289);
}

void regulators::AddOperativeLists(TabSheet& tab, int channels, const QStringList& items, int visibleItems)
{
    const std::vector<Unit> units = repeat(channels);
    QStringList captions;
    for (int p = 0; p < kOperativeParams; ++p)
        captions << QStringLiteral("Параметр %1:").arg(p);
    // A row for each of the channel's values, in their order.
    const std::vector<Row> params = rowsOf(tab.rows(QString(), controller::ChannelHeads(channels)), captions);
    for (const Unit& u : units)
        for (int reg = 0; reg * kParamsPerRegister < kOperativeParams; ++reg) {
            ReadBuilder values = tab.read(u.key(QStringLiteral("OPERPARAM#_%1").arg(reg).toLatin1().constData()));
            for (int p = reg * kParamsPerRegister; p < std::min(kOperativeParams, (reg + 1) * kParamsPerRegister);
                 ++p) {
                // Position 5 is the second nibble of its register: 4 * (5 % 4) = 4, so its list
                // covers bits 4..7.
                const int tag = kNibble * (p % kParamsPerRegister);
                ChoiceDecl list =
                    values
                        .bitField(u.name(QStringLiteral("cbOperParam%1_#").arg(p).toLatin1().constData()),
                                  params.at(std::size_t(p)).at(u.index()), items, BitField{tag, kNibble, 0})
                        .narrow(kOperativeCharacters)
                        .tag(tag)
                        .help(322);
                // Zero leaves the list at its default height.
                if (visibleItems > 0)
                    list.visibleItems(visibleItems);
            }
        }
}

void regulators::AddPasswordsAndTimings(TabSheet& tab)
{
    // The passwords are read before the boxes that switch them on, each of
    // which stands in its password's row.
    ReadBuilder configPass = tab.read(QStringLiteral("CONFIGPASS"));
    ReadBuilder operPass = tab.read(QStringLiteral("OPERPASS"));
    ReadBuilder function = tab.read(QStringLiteral("DEVICEFUNCTION"));
    // The bit switches the password off, so the tick is inverted: a DEVICEFUNCTION of 2 clears
    // this box and leaves the operative menu's ticked. Each box is declared before its password
    // entry, which finds its row by the box's name.
    function.functionBit("chbConfigPass", QStringLiteral("Защита Конфигурирования паролем:"), kConfigPasswordOff)
        .tickedWhenClear()
        .help(313);
    configPass.input("edConfigPass", Place::InRowOf("chbConfigPass"), IntRange(0, 99)).maxLength(2).masked().help(315);
    function.functionBit("chbOperPass", QStringLiteral("Защита Оперативного меню паролем:"), kOperativePasswordOff)
        .tickedWhenClear()
        .help(314);
    operPass.input("edOperPass", Place::InRowOf("chbOperPass"), IntRange(0, 99)).maxLength(2).masked().help(316);
    controller::AddStartDelay(tab);
    tab.read(QStringLiteral("INDICATIONCYCLE"))
        .input("edIndicationCycle", QStringLiteral("Период индикации, с:"), IntRange(1, 255))
        .maxLength(3)
        .help(318);
}
