#pragma once
// What the second-generation RMS converters' nodes share: the unit texts
// of the scale captions and the range captions, kept in groups of four,
// voltage first, which their pages fill when they show.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

#include <QStringList>
#include <array>
#include <optional>

namespace converters {

// The measured quantity MEASURETYPE holds.
enum RmsQuantity { rqVoltage = 0, rqCurrent = 1 };

// The captions of the four voltage ranges of a variant; the current ranges
// are the same for every variant.
using VoltageRanges = std::array<const char*, 4>;

} // namespace converters

class TprRmsConverter : public TprRangedConverter {
    Q_OBJECT
public:
    // By measured quantity + 1: ":" for none, ", В:" and ", А:".
    QStringList UnitTexts;
    void InitUnitTexts();
    // The unit text of a quantity as the instrument reports it; ":" for one
    // that has no caption.
    QString UnitText(qint64 quantity) const;

    // An integer that tells the instrument's variant, read afresh with the
    // retries of a parameter read; none when it still fails or is no integer.
    std::optional<qint64> ReadInteger(const char* key);

protected:
    TprRmsConverter(std::span<const RegDef> registers, QObject* owner);
    // The range captions with the variant's voltage group.
    void AssignRanges(const converters::VoltageRanges& voltage);
};
