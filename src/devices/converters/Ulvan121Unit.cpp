#include "devices/converters/Ulvan121Unit.h"

using namespace converters;

TUlvan121Form::TUlvan121Form(TprNode& node, QWidget* host)
    : TUlvan120Form(node, host, {"Ulvan121Form", QStringLiteral("Ulvan-121")})
{
}

QWidget* converters::MakeUlvan121Page(TprNode& node, QWidget* host)
{
    auto* page = new TUlvan121Form(node, host);
    page->show();
    return page;
}
