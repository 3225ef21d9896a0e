#pragma once
// The settings page of the I/O modules: one page for Brensa-400, Brensa-401
// and Brensa-402, told apart by a variant that says what the model's
// outputs are and which dialogs it opens.

#include "core/nodes/prNode.h"
#include "core/ui/DevicePage.h"

#include <span>

struct TBrensaVariant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    // What tells the models apart on the page (the kinds of outputs, the
    // device-code choice) joins here as their tabs come.
};

std::span<const TBrensaVariant> BrensaVariants();

class TBrensa400Form : public TDevicePage {
    Q_OBJECT
public:
    TBrensa400Form(TprNode& node, QWidget* host, const TBrensaVariant& variant);

    const TBrensaVariant& Variant() const { return variant_; }

private:
    void BuildInterfaceTab();

    const TBrensaVariant& variant_;
};
