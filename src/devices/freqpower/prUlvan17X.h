#pragma once
// The single-phase power converters Ulvan-170 (with an alarm and its
// discrete output) and Ulvan-171 (without): one protocol class and one map
// for both type codes.

#include "devices/freqpower/FreqPowerMap.h"

#include "core/nodes/prModel.h"

#include <QStringList>

class TprUlvan17X : public TprTableOf<TprModel, freqpower::map::kUlvan17X> {
    Q_OBJECT
public:
    static constexpr int kUlvan170 = 159;
    static constexpr int kUlvan171 = 160;
    static constexpr int kTypeCodes[] = {kUlvan170, kUlvan171};

    explicit TprUlvan17X(QObject* owner = nullptr);

    // The unit suffixes of the scale limits' labels by measure type −1
    // (none chosen) to 5: entry type + 1.
    QStringList UnitTexts;
    void InitUnitTexts();
    QString UnitText(int measureType) const;
};
