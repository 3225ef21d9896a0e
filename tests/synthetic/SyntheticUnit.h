#pragma once
// The synthetic instrument's page: one tab of live values and one of
// settings, declared over the page engine.

#include "core/page/DevicePage.h"

class TSyntheticForm : public TDevicePage {
    Q_OBJECT
public:
    TSyntheticForm(TprNode& node, QWidget* host);
};

namespace synthetic {
QWidget* MakeSyntheticPage(TprNode& node, QWidget* host);
} // namespace synthetic
