#pragma once
// Settings pages of the unified-signal converters: the Ulvan-112's, and the
// Ulvan-113's, which differs from it only in what its variant says (an
// alarm hysteresis, no voltage DAC code).

#include "core/page/DialogRegistry.h"
#include "devices/converters/ConvertersParts.h"

namespace converters {

// What sets the two unified-signal pages apart.
struct UnifiedPageVariant {
    const char* objectName;
    dialogs::Forms dialogs;
    bool hysteresis; // the alarm has a hysteresis entry
    bool voltageDac; // the DAC keeps a code for the chosen voltage range
    QString adcOffsetLabel;
    QString adcGainLowLabel;
    QString adcGainHighLabel;
};

} // namespace converters

class TUlvan112Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan112Form(TprNode& node, QWidget* host);

protected:
    TUlvan112Form(TprNode& node, QWidget* host, const converters::UnifiedPageVariant& variant);

private:
    void BuildInputTab();
    void BuildParameterTab(const converters::UnifiedPageVariant& variant);
    void BuildServiceTab(const converters::UnifiedPageVariant& variant);
};

// The Ulvan-113's page: the same page over its own variant.
class TUlvan113Form : public TUlvan112Form {
    Q_OBJECT
public:
    TUlvan113Form(TprNode& node, QWidget* host);
};

namespace converters {
QWidget* MakeUlvan112Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan113Page(TprNode& node, QWidget* host);
} // namespace converters
