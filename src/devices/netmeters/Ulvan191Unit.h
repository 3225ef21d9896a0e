#pragma once
// The settings page of the four three-phase network meters: eleven tabs
// over one map, the tabs and panels the variant lacks hidden when the page
// shows (the tabs keep their indexes).

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"
#include "core/page/Units.h"

class TprUlvan19X;

class TUlvan191Form : public TDevicePage {
    Q_OBJECT
public:
    // The tabs by their place on the page, fixed whether shown or not.
    enum TabIndex {
        tabInterface,
        tabMeasured1,
        tabMeasured2,
        tabOutputs,
        tabInputs,
        tabAOut1,
        tabAOut2,
        tabDOut1,
        tabDOut2,
        tabCommon,
        tabService
    };

    TUlvan191Form(TprNode& node, QWidget* host);

    TprUlvan19X& Meter() const;

private:
    // The tabs and panels of the variant the meter tells.
    void ShowVariantParts();
    void BuildInterfaceTab();
    void BuildMeasured1Tab();
    void BuildMeasured2Tab();
    void BuildOutputsTab();
    void BuildInputsTab();
    void BuildAOutTab(const page::Unit& output);
    void BuildDOutTab(const page::Unit& output);
    void BuildCommonTab();
    void BuildServiceTab();
    void OpenCalibration();
    void OpenCheck();
};

QWidget* MakeUlvan191Page(TprNode& node, QWidget* host);
