#pragma once
// The frequency converters Ulvan-160 and Ulvan-161 (frequency, period and
// pulse width of a digital or analog signal) and Ulvan-162 and Ulvan-163
// (mains frequency); Ulvan-160 and Ulvan-162 add an alarm. One protocol
// class and one map serve the four type codes.

#include "devices/freqpower/FreqPowerMap.h"

#include "core/nodes/prModel.h"

#include <QStringList>

class TprUlvan16X : public TprTableOf<TprModel, freqpower::map::kUlvan16X> {
    Q_OBJECT
public:
    static constexpr int kUlvan160 = 155;
    static constexpr int kUlvan161 = 156;
    static constexpr int kUlvan162 = 157;
    static constexpr int kUlvan163 = 158;
    static constexpr int kTypeCodes[] = {kUlvan160, kUlvan161, kUlvan162, kUlvan163};

    explicit TprUlvan16X(QObject* owner = nullptr);

    // The unit suffixes of the scale limits' labels: entry 0 for a measure
    // type outside the list, entry k + 1 for measure type k.
    QStringList UnitTexts;
    void InitUnitTexts();
    // The suffix of a measure type as the pages show it (":" for none).
    QString UnitText(int measureType) const;
};
