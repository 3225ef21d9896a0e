#pragma once
// The Ulvan-14X group: RMS value of a voltage or a current, one analog
// output. Type code 186 is the two high-voltage models, 187 the two of the
// lower voltage ranges; DEVICECODE tells the model without alarm (0) from
// the one with alarm (1). The tree names the model the instrument reports.

#include "devices/converters/prRmsConverter.h"

namespace converters {

// The range captions of the Ulvan-14X group, by its own numbering (variant
// 0 has four voltage ranges here, three on the Ulvan-13X node).
enum class Ulvan14XRanges {
    HighVoltage = 0, // type code 186
    LowVoltage = 1,  // type code 187
};

} // namespace converters

class TprUlvan14X : public TprTableOf<TprRmsConverter, converters::map::kUlvan14X> {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 186;
    static constexpr int kLowVoltageCode = 187;
    static constexpr quint16 kModel = converters::cm14X;
    // The catalogue's text of both codes, which the tree keeps for a model
    // code the group has no text for.
    static const char* const kCatalogueText;

    explicit TprUlvan14X(QObject* owner = nullptr);

    void InitRangeTexts(int variant);
    using TprRangedConverter::InitRangeTexts;

    // One read of KELVOID: true only for 186.
    bool IsHighVoltage();
    // One read of DEVICECODE: its value, 0 when it cannot be read or is no integer.
    int GetDeviceCode();
    // The model text by both reads, with one beep.
    void GetModelName(QString& text);
};
