#include "devices/converters/prUlvan125.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

using namespace converters;

namespace {

// Sub-range captions: the voltage sub-models' ranges, then the current
// ones', of which the fourth has none.
constexpr const char* kVolts[] = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В", "0 ... 500 В"};
constexpr const char* kCurrent[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А", ""};
constexpr RangeCaptions kRangeRows[] = {kVolts, kCurrent};
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));

struct SubModel {
    const char* designation;
    const char* text;
};

// By code, 1 to 7.
constexpr SubModel kSubModels[] = {
    {"Ulvan-125", "Ulvan-125 - преобразователь измерительный"},
    {"Ulvan-125-I(1А)", "Ulvan-125-I(1А) - преобразователь измерительный действующего значения тока"},
    {"Ulvan-125-I(5А)", "Ulvan-125-I(5А) - преобразователь измерительный действующего значения тока"},
    {"Ulvan-125-U(150В)", "Ulvan-125-U(150В) - преобразователь измерительный действующего значения напряжения"},
    {"Ulvan-125-U(300В)", "Ulvan-125-U(300В) - преобразователь измерительный действующего значения напряжения"},
    {"Ulvan-125-U(400В)", "Ulvan-125-U(400В) - преобразователь измерительный действующего значения напряжения"},
    {"Ulvan-125-U(500В)", "Ulvan-125-U(500В) - преобразователь измерительный действующего значения напряжения"},
};
static_assert(std::size(kSubModels) == kUlvan125Last);

// A code outside the table is told as the generic sub-model.
const SubModel& subModel(int code)
{
    return kSubModels[code >= kUlvan125Generic && code <= kUlvan125Last ? code - 1 : 0];
}

} // namespace

QString converters::Ulvan125Designation(int code) { return QString::fromUtf8(subModel(code).designation); }

QString converters::Ulvan125ModelText(int code) { return QString::fromUtf8(subModel(code).text); }

TprUlvan125::TprUlvan125(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, kRanges, owner) {}

int TprUlvan125::GetDeviceCode()
{
    // Retried as a parameter read is: a lost reply must not leave a known
    // sub-model calibrated as the generic one.
    const std::optional<qint64> value = ReadVariant(QStringLiteral("DEVICECODE"));
    return value && *value >= 0 && *value <= 0xFF ? int(*value) : kUlvan125Generic;
}

bool TprUlvan125::IsCurrentModel()
{
    const int code = GetDeviceCode();
    return code == 2 || code == 3;
}

QString TprUlvan125::GetModelName() { return Ulvan125ModelText(GetDeviceCode()); }
