/*
 * Maps a measure type to the unit suffix of the scale limits' captions, from a list filled at
 * construction.
 */
#include "devices/freqpower/prUlvan16X.h"

using namespace freqpower;

TprUlvan16X::TprUlvan16X(QObject* owner) : TprTableOf({Registers(), kFreqPowerWritePauseMs}, owner) { InitUnitTexts(); }

void TprUlvan16X::InitUnitTexts()
{
    const QString hertz = QStringLiteral(", Гц:");
    const QString tenthsMs = QStringLiteral(", х0,1 мс:");
    const QString seconds = QStringLiteral(", с:");
    UnitTexts = {
        QStringLiteral(":"), hertz, tenthsMs, seconds, tenthsMs, seconds, tenthsMs, seconds, hertz, tenthsMs, seconds};
}

QString TprUlvan16X::UnitText(int measureType) const
{
    // Type 0 takes entry 1, hertz; -1 gives entry 0 and 10 gives entry 11, past the end, so both
    // get ":".
    const int entry = measureType + 1;
    return entry > 0 && entry < UnitTexts.size() ? UnitTexts.at(entry) : UnitTexts.value(0);
}
