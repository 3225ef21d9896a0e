/*
 * Gives the RMS converter nodes their unit and range captions, filled at run time because the
 * voltage group depends on the variant.
 */
#include "devices/converters/prRmsConverter.h"

#include "core/registers/NumberText.h"

using namespace converters;

namespace {

constexpr const char* kCurrentRanges[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А", ""};

} // namespace

// The base gets an empty table, so a later InitRangeTexts would clear what AssignRanges filled.
TprRmsConverter::TprRmsConverter(std::span<const RegDef> registers, QObject* owner)
    : TprRangedConverter({registers, kConverterWritePauseMs}, {}, owner)
{
}

void TprRmsConverter::AssignRanges(const VoltageRanges& voltage)
{
    // Assign copies the captions into strings, so this array may be local.
    const RangeCaptions rows[] = {voltage, kCurrentRanges};
    RangeTexts.Assign({4, rows});
}

void TprRmsConverter::InitUnitTexts()
{
    UnitTexts = {QStringLiteral(":"), QStringLiteral(", В:"), QStringLiteral(", А:")};
}

QString TprRmsConverter::UnitText(qint64 quantity) const
{
    // Tested before the cast to int, which could truncate a large value.
    if (quantity < rqVoltage || quantity > rqCurrent)
        return UnitTexts.value(0, QStringLiteral(":"));
    return UnitTexts.value(int(quantity) + 1, QStringLiteral(":"));
}

std::optional<qint64> TprRmsConverter::ReadInteger(const char* key) { return ReadVariant(QString::fromLatin1(key)); }
