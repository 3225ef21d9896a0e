#pragma once
// The programmable four-channel I/O modules (type code 60): one protocol
// class for the three variants, which the module names in DEVICECODE —
// current outputs (Brensa-450) or discrete outputs (Brensa-451, -452). It
// holds the lookups and the time texts the module's page needs.

#include "devices/brensa45x/Brensa45XMap.h"
#include "kits/controller/prController.h"

#include <optional>

class TprBrensa45X : public TprModelOf<TprController, brensa45x::map::kMap, 60> {
    Q_OBJECT
public:
    static constexpr int kBrensa450 = 128;
    static constexpr int kBrensa451 = 131;
    static constexpr int kBrensa452 = 132;
    // StrToSeconds of a text that is no time of day.
    static constexpr int kNoTime = 65535;

    explicit TprBrensa45X(QObject* owner = nullptr);

    // The variants' table answers these: whether a device code names a
    // variant with discrete outputs, and its designation ("Brensa-451"),
    // none for a code of no variant.
    static bool HasDiscreteOutputs(qint64 code);
    static std::optional<QString> Designation(qint64 code);

    // The variants share one key list and one identity, while their
    // outputs differ: a file of a discrete-output module names its variant
    // in a DEVICECODE check entry, and a file without one is a Brensa-450's
    // (as every file saved before the variants were told apart is). A save
    // asks the variant first; a load takes only its own variant's file.
    SaveList ConfigToSave() override;
    QString ConfigFileRefusal(const ConfigDocument& doc) override;
    // The designation of a device code given as decimal text ("80h:
    // Brensa-450"; "3Ch: ???" for a code of no variant). Throws
    // EConvertError for a text that is not an integer.
    static QString DeviceCodeText(const QString& codeText);
    // The items of the discrete inputs' external-control lists and their
    // function codes: 0 to 7 as themselves, 10 and 11 as items 8 and 9;
    // any other code has no item (-1).
    static int CodeToIndex(int code);
    static int IndexToCode(int index);
    // Hours and minutes ("01:30") as minutes; throws EConvertError as
    // timetext::HourMinutes does. The caller tests the range.
    static qint64 HourMinToMinutes(const QString& text);
    // A time of day (hours 0 to 23, seconds optional) as seconds since
    // midnight; kNoTime for any other text.
    static int StrToSeconds(const QString& text);
    // Seconds as hours, minutes and seconds, the hours not wrapped.
    static QString SecondsToStr(qint64 seconds);
};
