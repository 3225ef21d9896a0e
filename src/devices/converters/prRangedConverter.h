#pragma once
// The sub-range captions of a converter: one row per sensor type, one column
// per sub-range. The pages and the check dialogs name their sub-range items
// after them.

#include "core/nodes/prModel.h"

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
