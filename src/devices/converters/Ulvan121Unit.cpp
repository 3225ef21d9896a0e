/*
 * Builds the Ulvan-121 page by giving the Ulvan-120 page class a temporary variant with its own
 * object name, model and dialogs.
 */
#include "devices/converters/Ulvan121Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace converters;

TUlvan121Form::TUlvan121Form(TprNode& node, QWidget* host)
    : TUlvan120Form(node, host, {"Ulvan121Form", QStringLiteral("Ulvan-121"), kUlvan121})
{
}

QWidget* converters::MakeUlvan121Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan121Form>(node, host);
}
