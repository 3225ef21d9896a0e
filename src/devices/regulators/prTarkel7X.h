#pragma once
// Tarkel-70 (two universal inputs) and Tarkel-71 (four), each in three
// output variants: one protocol class and one map for all six type codes.
// The variant's page tells them apart; the instrument's device code tells
// the variants of one type code apart (the heater variant of 226 among them).

#include "devices/regulators/RegulatorsMap.h"
#include "kits/controller/prController.h"

#include <QStringList>
#include <optional>

class QComboBox;

class TprTarkel7X : public TprTableOf<TprController, regulators::map::kMap> {
    Q_OBJECT
public:
    // The type codes the bus search reads from each variant.
    static constexpr int kTarkel70_2R_2R = 225;
    static constexpr int kTarkel70_2AT_2R = 226;
    static constexpr int kTarkel70_2AT_2AT = 227;
    static constexpr int kTarkel71_4R = 230;
    static constexpr int kTarkel71_2AT_2R = 231;
    static constexpr int kTarkel71_4AT = 232;
    // The device code of the heater variant of Tarkel-70-2АТ/2Р.
    static constexpr int kNakalCode = 0x26;

    explicit TprTarkel7X(QObject* owner = nullptr);

    // The designation of a device code given as decimal text, such as
    // "24h: Tarkel-70-2АТ/2Р" for 36; an unknown code shows its hexadecimal
    // digits and "h: ???". Throws EConvertError for a text that is not an
    // integer.
    static QString DeviceCodeText(const QString& codeText);
    // The CLBU value that sets the device code a designation text starts
    // with ("36,0" for "24h: ..." under a comma locale); empty when the text
    // starts with no such code.
    static QString CodeTextToCLBU(const QString& text);
    // The sensors of an input by their SENSORTYPE codes: 38 on the heater
    // variant, 29 on every other instrument.
    static const QStringList& SensorList(bool nakal);

    // Gives a sensor list the sensors of this instrument (one read of DEVICECODE).
    void FillSensorList(QComboBox* list);
    // Whether the instrument is the heater variant (DEVICECODE read with
    // the retries of a parameter read).
    bool IsNakal();
    // The same; none when DEVICECODE still cannot be read or is no integer.
    std::optional<bool> ReadNakal();
    // The caption of a Tarkel-70-2АТ/2Р, by its variant (one read of DEVICECODE).
    QString GetModelName();
};
