#pragma once
// Settings page of the Ulvan-121 RMS converter: the Ulvan-120 page over its
// own sub-range captions.

#include "devices/converters/Ulvan120Unit.h"

class TUlvan121Form : public TUlvan120Form {
    Q_OBJECT
public:
    TUlvan121Form(TprNode& node, QWidget* host);
};

namespace converters {
QWidget* MakeUlvan121Page(TprNode& node, QWidget* host);
} // namespace converters
