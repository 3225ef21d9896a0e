#pragma once
// Ulvan-125: the RMS value of one voltage or one current on an analog
// output, made in seven sub-models under one type code. The instrument
// tells its sub-model in DEVICECODE, and every question about it reads the
// instrument again.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

namespace converters {

// The sub-models' codes as DEVICECODE holds them: 1 names no quantity, 2 and
// 3 measure a current, 4 to 7 a voltage.
inline constexpr int kUlvan125Generic = 1;
inline constexpr int kUlvan125Last = 7;

// The sub-model's designation ("Ulvan-125-I(1А)"); the family's own
// ("Ulvan-125") for the generic code and any code outside 2..7.
QString Ulvan125Designation(int code);
// The text the tree and the page caption show for a sub-model; a code
// outside 1..7 shows the generic text.
QString Ulvan125ModelText(int code);

} // namespace converters

class TprUlvan125 : public TprModelOf<TprRangedConverter, converters::map::kUlvan125, 185> {
    Q_OBJECT
public:
    explicit TprUlvan125(QObject* owner = nullptr);

    // DEVICECODE read anew, with the retries of a parameter read; the generic
    // code when it still cannot be read or is no integer.
    int GetDeviceCode();
    // The current sub-models (2 and 3); any other code measures a voltage.
    bool IsCurrentModel();
    // The sub-model's text, read anew.
    QString GetModelName();
};
