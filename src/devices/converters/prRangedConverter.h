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
