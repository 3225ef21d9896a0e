#pragma once
// The settings page of the four single-phase network meters: eight tabs
// over one map, the tabs and panels the variant lacks hidden when the page
// shows (the tabs keep their indexes).

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"

class TprUlvan18X;

class TUlvan181Form : public TDevicePage {
    Q_OBJECT
public:
    // The tabs by their place on the page, fixed whether shown or not.
    enum TabIndex { tabInterface, tabMeasured, tabOutputs, tabInputs, tabAOut, tabDOut, tabCommon, tabService };

    TUlvan181Form(TprNode& node, QWidget* host);

    TprUlvan18X& Meter() const;

private:
    // The tabs and panels of the variant the meter tells.
    void ShowVariantParts();
    void BuildInterfaceTab();
    void BuildMeasuredTab();
    void BuildOutputsTab();
    void BuildInputsTab();
    void BuildAOutTab();
    void BuildDOutTab();
    void BuildCommonTab();
    void BuildServiceTab();
    void OpenCalibration();
    void OpenCheck();
};

QWidget* MakeUlvan181Page(TprNode& node, QWidget* host);
