#pragma once
// The settings page of the power converters: one declaration for both
// models, one class given the variant it is made for.

#include "devices/freqpower/FreqPowerParts.h"

namespace freqpower {

// What sets the two pages apart.
struct PowerPageVariant {
    const char* objectName;
    // The alarm: its lights, its function, threshold and output, the latch reset.
    bool alarm = false;
};

} // namespace freqpower

class TUlvan170Form : public TFreqPowerForm {
    Q_OBJECT
public:
    TUlvan170Form(TprNode& node, QWidget* host);
    TUlvan170Form(TprNode& node, QWidget* host, const freqpower::PowerPageVariant& variant);

protected:
    void PrepareShow() override;

private:
    void BuildInputTab(const freqpower::PowerPageVariant& variant);
    void BuildParameterTab(const freqpower::PowerPageVariant& variant);
    void BuildServiceTab();
    // The output's lamps, the dialog buttons and, with the alarm, its lamps
    // and the latch reset.
    void AddStateAndButtons(page::TabSheet& io, const freqpower::PowerPageVariant& variant);
    // The measured quantity, its ranges and the bounds whose captions name
    // the quantity's unit, each in its row.
    struct MeasureRows;
    void AddMeasure(page::TabSheet& params, const MeasureRows& rows);
    // The scale limits' labels for the measure type the user chose.
    void ShowScaleCaptions(int measureType);
    page::CaptionHandle scaleLow_;
    page::CaptionHandle scaleHigh_;
};

namespace freqpower {
QWidget* MakeUlvan170Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan171Page(TprNode& node, QWidget* host);
} // namespace freqpower
