#pragma once
// Settings pages of the 110-series converters: Ulvan-200 (thermocouple and
// millivolt input) and Ulvan-201 (resistance thermometer and resistance).
// They are configured in protected mode only: outside it the page shows
// its caption alone, though the tab shown is still polled.

#include "devices/ulvan20x/Ulvan20XParts.h"

class TUlvan200Form : public TUlvan20XForm {
    Q_OBJECT
public:
    TUlvan200Form(TprNode& node, QWidget* host, const ulvan20x::Ulvan20XModel& model = Model200());
    static const ulvan20x::Ulvan20XModel& Model200();

private:
    void BuildParameters();
};

class TUlvan201Form : public TUlvan200Form {
    Q_OBJECT
public:
    TUlvan201Form(TprNode& node, QWidget* host);
};

namespace ulvan20x {
QWidget* MakeUlvan200Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan201Page(TprNode& node, QWidget* host);
} // namespace ulvan20x
