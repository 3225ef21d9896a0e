#include "devices/converters/prRangedConverter.h"

void converters::TRangeTexts::Assign(const RangeTable& table)
{
    columns_ = table.columns;
    rows_.clear();
    for (const RangeCaptions& captions : table.rows) {
        QStringList row;
        for (const char* caption : captions)
            row << QString::fromUtf8(caption);
        rows_ << row;
    }
}

QString converters::TRangeTexts::Text(int sensorType, int subrange) const
{
    if (sensorType < 0 || sensorType >= rows_.size() || subrange < 0 || subrange >= columns_)
        return {};
    return rows_[sensorType].value(subrange);
}

TprRangedConverter::TprRangedConverter(const ModelSpec& spec, const converters::RangeTable& ranges, QObject* owner)
    : TprModel(spec, owner), ranges_(ranges)
{
}
