#pragma once
// Settings page of the Pelgor-2: the Pelgor-1's declaration over channels
// 1 and 4 alone, whose configuration file carries their sensor types.

#include "devices/pelgor/Pelgor1Unit.h"

class TPelgor2Form : public TPelgor1Form {
    Q_OBJECT
public:
    TPelgor2Form(TprNode& node, QWidget* host);
};

namespace pelgor {
QWidget* MakePelgor2Page(TprNode& node, QWidget* host);
} // namespace pelgor
