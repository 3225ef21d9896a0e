/*
 * Turns the constant range tables into Qt lists and number pairs, and works out from two register
 * reads which keys a saved configuration consists of. Each Init method fills one member table and
 * replaces what it held, so it has to run before that table is indexed. ConfigToSave relies on
 * GetConfigVariant, whose result is either an index into ParamKeys or a negative reason for saving
 * nothing.
 */
#include "devices/ulvan20x/prUlvan20X.h"

#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XRangesMap.h"

#include <QRegularExpression>

using namespace ulvan20x;

namespace {

// Taking the array by reference lets the row count be deduced, which sizes ids at compile time.
// Row order is kept, since an item's position stands for its MEASURETYPE.
template <std::size_t Sensors>
QStringList sensorsOf(const map::SensorRanges (&table)[Sensors], const sensor::Spelling& spelling)
{
    std::array<sensor::Id, Sensors> ids{};
    for (std::size_t s = 0; s < Sensors; ++s)
        ids[s] = table[s].sensor;
    return sensor::NumberedNames(ids, spelling);
}

template <std::size_t Sensors>
TprUlvan20X::RangeNames namesOf(const map::SensorRanges (&table)[Sensors], std::size_t ranges)
{
    TprUlvan20X::RangeNames names(Sensors, std::vector<QString>(ranges));
    // The inner index is unchecked, so ranges must be no less than the longest row. With 8 ranges
    // the Voltage row fills cells 0 to 5 and leaves 6 and 7 as empty strings.
    for (std::size_t s = 0; s < Sensors; ++s)
        for (std::size_t r = 0; r < map::rangeCount(table[s]); ++r)
            names[s][r] = QString::fromUtf8(table[s].labels[r]);
    return names;
}

template <std::size_t Sensors>
TprUlvan20X::RangeLimits limitsOf(const map::SensorRanges (&table)[Sensors], std::size_t ranges)
{
    // Cells of ranges a sensor lacks stay at the pair 0 and 0, the same value LimitsOf returns for
    // a label it cannot match.
    TprUlvan20X::RangeLimits limits(Sensors, std::vector<std::pair<float, float>>(ranges));
    for (std::size_t s = 0; s < Sensors; ++s)
        for (std::size_t r = 0; r < map::rangeCount(table[s]); ++r)
            limits[s][r] = TprUlvan20X::LimitsOf(QString::fromUtf8(table[s].labels[r]));
    return limits;
}

const QString kUnsupported = QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора.");

} // namespace

// The order of ParamKeys is tied to the numbers GetConfigVariant computes: thermocouple with and
// without the discrete output, then resistance with and without it.
TprUlvan20X::TprUlvan20X(QObject* owner)
    : TprTableOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kThermocoupleAlarmKeys}, owner),
      IdKeys(KeyList(map::kIdNames)), ParamKeys{KeyList(map::kThermocoupleAlarmKeys), KeyList(map::kThermocoupleKeys),
                                                KeyList(map::kRtdAlarmKeys), KeyList(map::kRtdKeys)}
{
}

void TprUlvan20X::InitThermocoupleRangeNames()
{
    ThermocoupleRangeNames = namesOf(map::kThermocouples, map::kThermocoupleRanges);
}

void TprUlvan20X::InitRtdRangeNames() { RtdRangeNames = namesOf(map::kRtds, map::kRtdRanges); }

void TprUlvan20X::InitThermocoupleRangeLimits()
{
    ThermocoupleRangeLimits = limitsOf(map::kThermocouples, map::kThermocoupleRanges);
}

void TprUlvan20X::InitRtdRangeLimits() { RtdRangeLimits = limitsOf(map::kRtds, map::kRtdRanges); }

QStringList TprUlvan20X::ThermocoupleSensors()
{
    return sensorsOf(map::kThermocouples,
                     {.couples = sensor::CoupleForm::NameFirst, .overrides = map::kThermocoupleSpelling});
}

QStringList TprUlvan20X::RtdSensors()
{
    return sensorsOf(map::kRtds, {.coefficients = sensor::CoefficientForm::Alpha, .overrides = map::kRtdSpelling});
}

std::pair<float, float> TprUlvan20X::LimitsOf(const QString& label)
{
    // The separator is the single character "…", not three dots, and the numbers are whole:
    // "(-150…+600) °С" gives -150 and 600. A label with a decimal fraction would not match.
    static const QRegularExpression numbers(QStringLiteral("\\(([-+]?\\d+)…([-+]?\\d+)\\)"));
    const QRegularExpressionMatch m = numbers.match(label);
    if (!m.hasMatch())
        return {0.0F, 0.0F};
    return {float(m.captured(1).toInt()), float(m.captured(2).toInt())};
}

int TprUlvan20X::GetDeviceCode()
{
    // A byte, asked with the retries of a parameter read; 0, which names no
    // variant, when it still cannot be read.
    return static_cast<int>(ReadVariant(QStringLiteral("DEVICECODE")).value_or(0));
}

int TprUlvan20X::GetConfigVariant()
{
    QString text;
    qint32 typeCode = 0;
    if (!ReadParam(QStringLiteral("KELVOID"), text) || !numtext::tryInt32(text, typeCode))
        return kNoVariant;
    // The two models that save nothing leave here, before DEVICECODE is asked.
    if (typeCode != kUlvan202 && typeCode != kUlvan203)
        return kNoVariant;
    // The modification decides which list is saved: one that does not
    // answer must not pass for the one without a discrete output.
    QString modification;
    if (!ReadParam(QStringLiteral("DEVICECODE"), modification))
        return kModificationUnread;
    qint32 code = 0;
    const bool discrete = numtext::tryInt32(modification, code) && code == 1;
    // Each type code takes two neighbouring lists, the one with the discrete output first:
    // kUlvan203 with DEVICECODE 1 gives 2, with 0 it gives 3.
    const int first = typeCode == kUlvan202 ? 0 : 2;
    return discrete ? first : first + 1;
}

TprModel::SaveList TprUlvan20X::ConfigToSave()
{
    const int variant = GetConfigVariant();
    // Has to precede the range test: -2 is negative too and would be reported as an unsupported
    // model.
    if (variant == kModificationUnread)
        return {{}, QStringLiteral("Нет связи с прибором.")};
    if (variant < 0 || variant >= int(ParamKeys.size()))
        return {{}, kUnsupported};
    return {ParamKeys.at(std::size_t(variant)), {}};
}
