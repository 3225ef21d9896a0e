#include "devices/converters/prUlvan14X.h"

#include "core/platform/Platform.h"

#include <climits>

using namespace converters;

namespace {

constexpr VoltageRanges kHighVoltage = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В", "0 ... 500 В"};
constexpr VoltageRanges kLowVoltage = {"0 ... 10 В", "0 ... 25 В", "0 ... 50 В", ""};

// By model index: the device code on a high-voltage instrument, the code + 2 otherwise.
constexpr const char* kModelNames[] = {
    "Ulvan-131 - преобразователь измерительный",
    "Ulvan-130 - преобразователь измерительный",
    "Ulvan-133 - преобразователь измерительный",
    "Ulvan-132 - преобразователь измерительный",
};
constexpr int kModelsPerCode = 2;

} // namespace

const char* const TprUlvan14X::kCatalogueText = "Ulvan-14X - преобразователь измерительный";

TprUlvan14X::TprUlvan14X(QObject* owner) : TprTableOf(Registers(), owner) {}

void TprUlvan14X::InitRangeTexts(int variant)
{
    switch (static_cast<Ulvan14XRanges>(variant)) {
    case Ulvan14XRanges::HighVoltage:
        AssignRanges(kHighVoltage);
        break;
    case Ulvan14XRanges::LowVoltage:
        AssignRanges(kLowVoltage);
        break;
    default:
        break;
    }
}

bool TprUlvan14X::IsHighVoltage() { return ReadInteger("KELVOID") == std::optional<qint64>(kTypeCode); }

int TprUlvan14X::GetDeviceCode()
{
    const std::optional<qint64> code = ReadInteger("DEVICECODE");
    return code && *code >= INT_MIN && *code <= INT_MAX ? int(*code) : 0;
}

void TprUlvan14X::GetModelName(QString& text)
{
    const bool high = IsHighVoltage();
    const int code = GetDeviceCode();
    // A model code the group has no text for keeps the catalogue's text:
    // the next index would name a model of the other type code.
    if (code >= 0 && code < kModelsPerCode)
        text = QString::fromUtf8(kModelNames[high ? code : code + kModelsPerCode]);
    else
        text = QString::fromUtf8(kCatalogueText);
    platform::beep();
}
