#pragma once
// The settings pages of the frequency converters: one declaration for the
// four models, each page class naming its variant.

#include "devices/freqpower/FreqPowerParts.h"

namespace freqpower {

// What sets the four pages apart.
struct FrequencyPageVariant {
    const char* objectName;
    // The alarm: its lights, its function, threshold and output, the latch reset.
    bool alarm;
    // The measure type is chosen on the page, not only shown.
    bool sensorChosen;
    // The analog frequency reaches 100 Hz (mains), not 10 kHz.
    bool mainsFrequency;
    const char* calibrateForm;
    const char* checkForm;
};

} // namespace freqpower

class TUlvan160Form : public TFreqPowerForm {
    Q_OBJECT
public:
    TUlvan160Form(TprNode& node, QWidget* host);

protected:
    TUlvan160Form(TprNode& node, QWidget* host, const freqpower::FrequencyPageVariant& variant);
    void PrepareShow() override;

private:
    void BuildInputTab(const freqpower::FrequencyPageVariant& variant);
    void BuildParameterTab(const freqpower::FrequencyPageVariant& variant);
    void BuildServiceTab();
};

class TUlvan161Form : public TUlvan160Form {
    Q_OBJECT
public:
    TUlvan161Form(TprNode& node, QWidget* host);
};

class TUlvan162Form : public TUlvan160Form {
    Q_OBJECT
public:
    TUlvan162Form(TprNode& node, QWidget* host);
};

class TUlvan163Form : public TUlvan160Form {
    Q_OBJECT
public:
    TUlvan163Form(TprNode& node, QWidget* host);
};

namespace freqpower {
QWidget* MakeUlvan160Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan161Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan162Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan163Page(TprNode& node, QWidget* host);
} // namespace freqpower
