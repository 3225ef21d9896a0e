#pragma once
// Ulvan-130 ... Ulvan-133: RMS value of a voltage or a current, with or
// without alarm; each also as an LN variant (current output only), the
// high-voltage ones also as a 500 V variant. One node serves all eight type
// codes: the variant is read from the instrument whenever it matters.

#include "devices/converters/prRmsConverter.h"

#include <QStringList>

namespace converters {

// The range captions of the Ulvan-13X node, by its own numbering (the
// Ulvan-14X group numbers its variants otherwise).
enum class Ulvan13XRanges {
    HighVoltage = 0,    // Ulvan-130, Ulvan-131 and their LN variants
    LowVoltage = 1,     // Ulvan-132, Ulvan-133 and their LN variants
    HighVoltage500 = 2, // the 500 V variants of Ulvan-130 and Ulvan-131
};

} // namespace converters

class TprUlvan13X : public TprTableOf<TprRmsConverter, converters::map::kUlvan13X> {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 161;
    static constexpr quint16 kModel = converters::cm13X;
    // Every type code the node serves, the LN variants after the others.
    static constexpr int kTypeCodes[] = {161, 162, 163, 164, 167, 168, 169, 170};
    static constexpr int kLNCodes[] = {167, 168, 169, 170};
    // The high-voltage models' codes, the only ones with a 500 V variant.
    static constexpr int kHighVoltageCodes[] = {161, 162};
    // DEVICECODE of a 500 V variant, on the high-voltage codes only.
    static constexpr int k500Codes[] = {16, 17};

    explicit TprUlvan13X(QObject* owner = nullptr);

    // The range captions of the variant; any other number leaves them.
    void InitRangeTexts(int variant);
    using TprRangedConverter::InitRangeTexts;

    // Whether the instrument is an LN variant: KELVOID with the retries of a
    // parameter read; none when it still cannot be read or is no integer.
    std::optional<bool> ReadLN();
    // The same, false for none.
    bool IsLN();
    // Whether it is a 500 V variant: KELVOID, then DEVICECODE only after a
    // good read; false on any failure.
    bool Is500();
    // Leaves only the current outputs of an output-type list on an LN
    // instrument (IsLN); a list of fewer than seven items is left.
    void TrimOutTypeList(QStringList& items);
    // The current outputs of a full output-type list, as an LN instrument has them.
    static QStringList LNOutTypes(const QStringList& items);
};
