#pragma once
// Tarkel-80 two-loop regulators: one protocol class for both output
// variants (analog outputs, type code 111; discrete outputs, 110). The
// instrument's device code names the variant within a type code, and the
// node takes its caption from it when the search finds it.

#include "devices/regulators/Tarkel8XMap.h"
#include "kits/controller/prController.h"

class TprTarkel8X : public TprTableOf<TprController, tarkel80::map::kMap> {
    Q_OBJECT
public:
    static constexpr int kTarkel80_2R_2R = 110;
    static constexpr int kTarkel80_2AT_2T = 111;

    explicit TprTarkel8X(QObject* owner = nullptr);

    // The caption of the discrete-output and of the analog-output variant,
    // by the device code (one read of DEVICECODE each).
    QString GetModelName2R();
    QString GetModelName2AT();

    // The designation of a device code given as decimal text, such as
    // "60h: Tarkel-80-2АТ/2Р/1Р" for 96; an unknown code shows its
    // hexadecimal digits and "h: ???". Throws EConvertError for a text that
    // is not an integer.
    static QString DeviceCodeText(const QString& codeText);
};
