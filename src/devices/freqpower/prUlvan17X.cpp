/*
 * Builds the model on its register map and picks a unit text by measure type from a list filled
 * during construction.
 */
#include "devices/freqpower/prUlvan17X.h"

using namespace freqpower;

TprUlvan17X::TprUlvan17X(QObject* owner) : TprTableOf({Registers(), kFreqPowerWritePauseMs}, owner) { InitUnitTexts(); }

void TprUlvan17X::InitUnitTexts()
{
    UnitTexts = {QStringLiteral(":"),   QStringLiteral(", В*А:"), QStringLiteral(", Вт:"), QStringLiteral(", вар:"),
                 QStringLiteral(", :"), QStringLiteral(", В:"),   QStringLiteral(", А:")};
}

QString TprUlvan17X::UnitText(int measureType) const
{
    // Type 5 gives entry 6, amperes; −1 and 6 both end at entry 0.
    const int entry = measureType + 1;
    return entry > 0 && entry < UnitTexts.size() ? UnitTexts.at(entry) : UnitTexts.value(0);
}
