#pragma once
// The settings page of the frequency converters: one declaration for the
// four models, one class given the variant it is made for.

#include "core/page/DialogRegistry.h"
#include "devices/freqpower/FreqPowerParts.h"

namespace freqpower {

// What sets the four pages apart.
struct FrequencyPageVariant {
    const char* objectName;
    // The alarm: its lights, its function, threshold and output, the latch reset.
    bool alarm = false;
    // The measure type is chosen on the page, not only shown.
    bool sensorChosen = false;
    // The analog frequency reaches 100 Hz (mains), not 10 kHz.
    bool mainsFrequency = false;
    dialogs::Forms dialogs;
};

} // namespace freqpower

class TUlvan160Form : public TFreqPowerForm {
    Q_OBJECT
public:
    TUlvan160Form(TprNode& node, QWidget* host);
    TUlvan160Form(TprNode& node, QWidget* host, const freqpower::FrequencyPageVariant& variant);

protected:
    void PrepareShow() override;

private:
    void BuildInputTab(const freqpower::FrequencyPageVariant& variant);
    void BuildParameterTab(const freqpower::FrequencyPageVariant& variant);
    void BuildServiceTab();
};

namespace freqpower {
QWidget* MakeUlvan160Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan161Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan162Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan163Page(TprNode& node, QWidget* host);
} // namespace freqpower
