#include "devices/brensa44x/Brensa440Unit.h"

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
    {"TabSheet3", "Параметры входов", 207},
    {"TabSheet5", "Регулятор", 208},
    {"TabSheet8", "Таймеры", 0},
    {"TabSheet7", "Компараторы", 0},
    {"TabSheet6", "Параметры токового выхода", 210},
    {"TabSheet4", "Параметры дискретных выходов", 209},
    {"TabSheet10", "Функциональная сигнализация", 0},
};
// clang-format on

} // namespace

TBrensa440Form::TBrensa440Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa440Form"));
    BuildFrame(*this, kTabs);
    BuildInputsTab(Tab(1));
}

void TBrensa440Form::BuildInputsTab(TabSheet& tab) { DialogButtons(tab, kBrensa440Calibration, kBrensa440Check); }

QWidget* brensa44x::MakeBrensa440Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa440Form>(node, host);
}
