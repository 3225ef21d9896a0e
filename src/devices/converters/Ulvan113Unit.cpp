/*
 * Builds the Ulvan-113 page by handing the shared Ulvan-112 page class a constant variant that
 * selects its dialogs, captions and options.
 */
#include "devices/converters/Ulvan113Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace converters;

namespace {

// Values match UnifiedPageVariant by position: true gives the alarm its hysteresis entry, false
// leaves out the voltage DAC code.
const UnifiedPageVariant kUlvan113{
    "Ulvan113Form",
    QString::fromLatin1(kUlvan113Calibration),
    QString::fromLatin1(kUlvan113Check),
    true,
    false,
    QStringLiteral("Смещение АЦП 100 мВ:"),
    QStringLiteral("Усиление АЦП 100 мВ:"),
    QStringLiteral("Усиление АЦП 1000 мВ:"),
};

} // namespace

TUlvan113Form::TUlvan113Form(TprNode& node, QWidget* host) : TUlvan112Form(node, host, kUlvan113) {}

QWidget* converters::MakeUlvan113Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan113Form>(node, host);
}
