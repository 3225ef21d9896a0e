#include "devices/regulators/prTarkel8X.h"

#include "core/registers/DeviceCodes.h"

using namespace tarkel80;

namespace {

// The designations of the variants, by device code. "АТ" is Cyrillic here,
// as the instrument's own menu writes it.
constexpr devicecode::Name kDesignations[] = {
    {96, "Tarkel-80-2АТ/2Р/1Р"},
    {97, "Tarkel-80-2Т/2Р/1Р"},
    {100, "Tarkel-80-2Р/2Р/1Р"},
    {102, "Tarkel-80-2АТ/2Т/1Р"},
};

// The captions of the tree, by device code; the third of each for any
// other code, an unreadable one included. "AT" is Latin in these.
constexpr int kCode2T = 97;
constexpr int kCode2R = 100;
constexpr int kCode2AT_2R = 96;
constexpr int kCode2AT_2T = 102;

QString TreeCaption(const char* model)
{
    return QString::fromUtf8(model) + QStringLiteral(" - регулятор микропроцессорный измерительный");
}

} // namespace

TprTarkel8X::TprTarkel8X(QObject* owner)
    : TprTableOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

QString TprTarkel8X::GetModelName2R()
{
    switch (GetDeviceCode()) {
    case kCode2T:
        return TreeCaption("Tarkel-80-2T/2Р/1Р");
    case kCode2R:
        return TreeCaption("Tarkel-80-2Р/2Р/1Р");
    default:
        return TreeCaption("Tarkel-80-2Х/2Р/1Р");
    }
}

QString TprTarkel8X::GetModelName2AT()
{
    switch (GetDeviceCode()) {
    case kCode2AT_2R:
        return TreeCaption("Tarkel-80-2AT/2Р/1Р");
    case kCode2AT_2T:
        return TreeCaption("Tarkel-80-2AT/2T/1Р");
    default:
        return TreeCaption("Tarkel-80-2AT/2Х/1Р");
    }
}

QString TprTarkel8X::DeviceCodeText(const QString& codeText) { return devicecode::Text(codeText, kDesignations); }
