/*
 * Ties the family's register map, key lists and write pause to the shared table protocol, and
 * translates device codes to and from their designations.
 */
#include "devices/brensa/prBrensa40X.h"

#include "core/registers/DeviceCodes.h"

using namespace brensa;

namespace {

// The designations of the module family.
constexpr devicecode::Name kDesignations[] = {
    {96, "Brensa-400"}, {97, "Brensa-401"}, {98, "Brensa-402"}, {99, "Brensa-403"}, {100, "Brensa-404"},
};

} // namespace

TprBrensa40X::TprBrensa40X(QObject* owner)
    : TprTableOf({Registers(), kBrensaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

// Codes 99 and 100 have names in kDesignations too, so they do not show as unknown.
QString TprBrensa40X::DeviceCodeText(const QString& codeText) { return devicecode::Text(codeText, kDesignations); }

QString TprBrensa40X::CodeTextToCLBU(const QString& text) { return devicecode::ReferenceOf(text); }
