#include "devices/converters/Ulvan113Unit.h"

using namespace converters;

namespace {

const UnifiedPageVariant kUlvan113{
    "Ulvan113Form",
    QStringLiteral("TUlvan113CalibrateForm"),
    QStringLiteral("TUlvan113CheckForm"),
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
    auto* page = new TUlvan113Form(node, host);
    page->show();
    return page;
}
