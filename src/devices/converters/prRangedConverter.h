#pragma once
// The sub-range captions of a converter: one row per sensor type, one column
// per sub-range. The pages and the check dialogs name their sub-range items
// after them. The models whose node adds nothing to the family's but their
// register table and captions are declared here too.

#include "core/nodes/prModel.h"
#include "devices/converters/ConvertersMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace converters {

// One sensor type's captions, in sub-range order; none for a type whose
// ranges the user defines.
using RangeCaptions = std::span<const char* const>;

struct RangeTable {
    int columns = 0;
    std::span<const RangeCaptions> rows;
};

constexpr bool fitsWidth(const RangeTable& table)
{
    for (const RangeCaptions& row : table.rows)
        if (row.size() > static_cast<std::size_t>(table.columns))
            return false;
    return true;
}

class TRangeTexts {
public:
    void Assign(const RangeTable& table);
    // Empty outside the table: an instrument may report a sensor type or a
    // sub-range the program has no caption for.
    QString Text(int sensorType, int subrange) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return columns_; }

private:
    int columns_ = 0;
    QList<QStringList> rows_;
};

// Sub-range captions of the thermocouple converters, by sensor type. The
// models share every row but the type N one, which each keeps beside its
// own table.

inline constexpr const char* kMillivolts[] = {
    "-75 ... +75 мВ", "-50 ... +50 мВ", "-20 ... +20 мВ", "0 ... +75 мВ", "0 ... +50 мВ", "0 ... +20 мВ",
};
// clang-format off
inline constexpr const char* kTypeK[] = {
    "-150 ... +1300 °С", "-150 ... +600 °С", "-150 ... +300 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +900 °С", "0 ... +600 °С", "0 ... +300 °С", "0 ... +160 °С",
};
// clang-format on
inline constexpr const char* kTypeL[] = {
    "-150 ... +800 °С", "-150 ... +600 °С", "-150 ... +400 °С", "0 ... +600 °С", "0 ... +400 °С",
};
// clang-format off
inline constexpr const char* kTypeJ[] = {
    "-150 ... +1200 °С", "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +1200 °С", "0 ... +900 °С",
    "0 ... +700 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypesSR[] = {
    "0 ... +1600 °С", "0 ... +1300 °С", "0 ... +900 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypeB[] = {
    "+300 ... +1800 °С", "+300 ... +1600 °С", "+300 ... +1200 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypeT[] = {
    "-150 ... +400 °С", "-150 ... +300 °С", "-150 ... +200 °С", "0 ... +400 °С", "0 ... +300 °С",
    "0 ... +200 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypeE[] = {
    "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +900 °С", "0 ... +700 °С", "0 ... +500 °С",
    "0 ... +300 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypeA1[] = {
    "0 ... +2500 °С", "0 ... +2200 °С", "0 ... +1600 °С",
};
// clang-format on
// clang-format off
inline constexpr const char* kTypesA2A3[] = {
    "0 ... +1800 °С", "0 ... +1600 °С", "0 ... +1200 °С",
};
// clang-format on
inline constexpr const char* kTypeRS20[] = {
    "+900 ... +2000 °С",
};

} // namespace converters

// A converter whose input has sensor types and sub-ranges.
class TprRangedConverter : public TprModel {
    Q_OBJECT
public:
    // Empty until InitRangeTexts, which the page calls when it is shown.
    converters::TRangeTexts RangeTexts;
    void InitRangeTexts() { RangeTexts.Assign(ranges_); }

protected:
    TprRangedConverter(const ModelSpec& spec, const converters::RangeTable& ranges, QObject* owner);

private:
    converters::RangeTable ranges_;
};

// The models that add nothing to the family's node but their register table
// and, all but Ulvan-114, their sub-range captions (in the .cpp).

// Ossimo-1: resistance or resistance-thermometer input, current output, sensor-insulation monitoring.
class TprOssimo1 : public TprModelOf<TprRangedConverter, converters::map::kOssimo1, 146> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cmOssimo1;
    explicit TprOssimo1(QObject* owner = nullptr);
};

// Ossimo-2: voltage or thermocouple input with cold-junction compensation, current output.
class TprOssimo2 : public TprModelOf<TprRangedConverter, converters::map::kOssimo2, 144> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cmOssimo2;
    explicit TprOssimo2(QObject* owner = nullptr);
};

// Ulvan-110: resistance-thermometer input, current output.
class TprUlvan110 : public TprModelOf<TprRangedConverter, converters::map::kUlvan110, 149> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cm110;
    explicit TprUlvan110(QObject* owner = nullptr);
};

// Ulvan-111: thermocouple or millivolt input with cold-junction compensation, current output.
class TprUlvan111 : public TprModelOf<TprRangedConverter, converters::map::kUlvan111, 148> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cm111;
    explicit TprUlvan111(QObject* owner = nullptr);
};

// Ulvan-112: unified voltage or current input with an alarm, current or voltage output.
class TprUlvan112 : public TprModelOf<TprRangedConverter, converters::map::kUlvan112, 152> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cm112;
    explicit TprUlvan112(QObject* owner = nullptr);
};

// Ulvan-113: unified input like Ulvan-112, with millivolt ranges and an alarm hysteresis.
class TprUlvan113 : public TprModelOf<TprRangedConverter, converters::map::kUlvan113, 172> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cm113;
    explicit TprUlvan113(QObject* owner = nullptr);
};

// Ulvan-114: position-sensor input, current output. It has no sensor types
// and no sub-ranges, so no caption table either.
class TprUlvan114 : public TprModelOf<TprModel, converters::map::kUlvan114, 171> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = converters::cm114;
    explicit TprUlvan114(QObject* owner = nullptr);
};

// Ulvan-120: RMS value of a high voltage (up to 400 V) or of a current, current or voltage output, one alarm.
class TprUlvan120 : public TprModelOf<TprRangedConverter, converters::map::kUlvan120, 153> {
    Q_OBJECT
public:
    static constexpr quint16 kModel = converters::cm120;
    explicit TprUlvan120(QObject* owner = nullptr);
};

// Ulvan-121: RMS value of a voltage up to 50 V or of a current, current or voltage output, one alarm.
class TprUlvan121 : public TprModelOf<TprRangedConverter, converters::map::kUlvan121, 154> {
    Q_OBJECT
public:
    static constexpr quint16 kModel = converters::cm121;
    explicit TprUlvan121(QObject* owner = nullptr);
};
