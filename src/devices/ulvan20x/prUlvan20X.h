#pragma once
// Normalising converters Ulvan-200 to Ulvan-203: one protocol class for the
// four models (the page tells them apart). It holds the input ranges the
// pages and the check dialogs show, and saves a configuration by the
// variant the instrument tells: a Ulvan-202 or Ulvan-203, with or without
// its discrete output. The 110-series models save none.

#include "devices/ulvan20x/Ulvan20XMap.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

class TprUlvan20X : public TprTableOf<TprModel, ulvan20x::map::kMap> {
    Q_OBJECT
public:
    static constexpr int kUlvan200 = 181;
    static constexpr int kUlvan201 = 182;
    static constexpr int kUlvan202 = 183;
    static constexpr int kUlvan203 = 184;
    // GetConfigVariant: not a model that saves, or one whose modification
    // could not be read.
    static constexpr int kNoVariant = -1;
    static constexpr int kModificationUnread = -2;

    explicit TprUlvan20X(QObject* owner = nullptr);

    // Range labels by MEASURETYPE - 1 and INPUTRANGE - 1; an empty label
    // marks a range the sensor type does not have. Empty until filled.
    using RangeNames = std::vector<std::vector<QString>>;
    using RangeLimits = std::vector<std::vector<std::pair<float, float>>>;
    RangeNames ThermocoupleRangeNames;
    RangeNames RtdRangeNames;
    RangeLimits ThermocoupleRangeLimits;
    RangeLimits RtdRangeLimits;
    void InitThermocoupleRangeNames();
    void InitRtdRangeNames();
    void InitThermocoupleRangeLimits();
    void InitRtdRangeLimits();
    // The sensor lists' items, MEASURETYPE 1, 2, ... in order.
    static QStringList ThermocoupleSensors();
    static QStringList RtdSensors();
    // The limits in a range's label: its two numbers, low first.
    static std::pair<float, float> LimitsOf(const QString& label);

    // DEVICECODE with the retries of a parameter read; 0 when it still
    // fails or is no integer.
    int GetDeviceCode();
    bool HasDiscreteOutput() { return GetDeviceCode() == 1; }

    // 0 to 3, the parameter list (ParamKeys) of the instrument's variant:
    // KELVOID and DEVICECODE each read with the retries of ReadParam.
    // kNoVariant for an unreadable type code or one of a model that saves
    // none; kModificationUnread when DEVICECODE does not answer.
    int GetConfigVariant();
    SaveList ConfigToSave() override;

    QStringList IdKeys;
    std::array<QStringList, 4> ParamKeys;
};
