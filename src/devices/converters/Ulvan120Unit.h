#pragma once
// Settings page of the Ulvan-120 RMS converter, and the base of the
// Ulvan-121 page, which differs from it only in what its variant says.

#include "core/page/DialogRegistry.h"
#include "devices/converters/ConvertersParts.h"

namespace converters {

// What sets the two RMS converter pages apart.
struct RmsPageVariant {
    const char* objectName;
    QString model;          // as the device code names it: "Ulvan-120"
    dialogs::Forms dialogs; // the form classes of its dialogs
};

} // namespace converters

class TUlvan120Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan120Form(TprNode& node, QWidget* host);
    // The sensor type the input indicator's items were last named for.
    int LastSensorType = -1;

protected:
    TUlvan120Form(TprNode& node, QWidget* host, const converters::RmsPageVariant& variant);
    void PrepareShow() override;

private:
    void BuildInputTab();
    void BuildParameterTab();
    void BuildServiceTab();
};

namespace converters {
QWidget* MakeUlvan120Page(TprNode& node, QWidget* host);
} // namespace converters
