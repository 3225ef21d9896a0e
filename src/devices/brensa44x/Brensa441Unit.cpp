#include "devices/brensa44x/Brensa441Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/brensa44x/Brensa44XDialogs.h"
#include "devices/brensa44x/Brensa44XParts.h"

using namespace page;
using namespace brensa44x;

namespace {

// clang-format off
constexpr TabDef kTabs[] = {
    {"TabSheet1", "Интерфейс связи", 205},
    {"TabSheet2", "Входы", 206},
    {"TabSheet9", "Выходы", 0},
    {"TabSheet3", "Параметры аналогового входа", 207},
    {"TabSheet8", "Параметры дискретных входов", 0},
    {"TabSheet6", "Параметры токового выхода", 210},
    {"TabSheet4", "Параметры дискретных выходов", 209},
    {"TabSheet10", "Функциональная сигнализация", 0},
};
// clang-format on

} // namespace

TBrensa441Form::TBrensa441Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa441Form"));
    BuildFrame(*this, kTabs);
    BuildInputsTab(Tab(1));
}

void TBrensa441Form::BuildInputsTab(TabSheet& tab) { DialogButtons(tab, kBrensa441Calibration, kBrensa441Check); }

QWidget* brensa44x::MakeBrensa441Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa441Form>(node, host);
}
