/*
 * Picks the range captions of a variant and works out from KELVOID and DEVICECODE whether the
 * instrument is an LN or a 500 V one, reading it anew for each question. ReadLN keeps a failed
 * read apart from a plain no, while IsLN and Is500 turn it into false. TrimOutTypeList asks IsLN
 * and leaves the cutting itself to LNOutTypes.
 */
#include "devices/converters/prUlvan13X.h"

#include <algorithm>

using namespace converters;

namespace {

constexpr VoltageRanges kHighVoltage = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В", ""};
constexpr VoltageRanges kLowVoltage = {"0 ... 10 В", "0 ... 25 В", "0 ... 50 В", ""};
constexpr VoltageRanges kHighVoltage500 = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В", "0 ... 500 В"};

// The output types of a full list; an LN variant keeps the first three.
constexpr int kFullOutputList = 7;
constexpr int kCurrentOutputs = 3;

template <std::size_t N>
bool among(const int (&codes)[N], qint64 value)
{
    // The int codes are widened to qint64 for the comparison, so a value beyond the range of int
    // matches none of them instead of wrapping onto one.
    return std::ranges::find(codes, value) != std::end(codes);
}

} // namespace

TprUlvan13X::TprUlvan13X(QObject* owner) : TprTableOf(Registers(), owner) {}

void TprUlvan13X::InitRangeTexts(int variant)
{
    switch (static_cast<Ulvan13XRanges>(variant)) {
    case Ulvan13XRanges::HighVoltage:
        AssignRanges(kHighVoltage);
        break;
    case Ulvan13XRanges::LowVoltage:
        AssignRanges(kLowVoltage);
        break;
    case Ulvan13XRanges::HighVoltage500:
        AssignRanges(kHighVoltage500);
        break;
    default:
        break;
    }
}

std::optional<bool> TprUlvan13X::ReadLN()
{
    const std::optional<qint64> code = ReadInteger("KELVOID");
    if (!code)
        return std::nullopt;
    return among(kLNCodes, *code);
}

bool TprUlvan13X::IsLN() { return ReadLN().value_or(false); }

bool TprUlvan13X::Is500()
{
    const std::optional<qint64> code = ReadInteger("KELVOID");
    if (!code)
        return false;
    const std::optional<qint64> variant = ReadInteger("DEVICECODE");
    return variant && among(kHighVoltageCodes, *code) && among(k500Codes, *variant);
}

void TprUlvan13X::TrimOutTypeList(QStringList& items)
{
    if (IsLN())
        items = LNOutTypes(items);
}

QStringList TprUlvan13X::LNOutTypes(const QStringList& items)
{
    if (items.size() < kFullOutputList)
        return items;
    // Items after the seventh survive the cut: a list of nine keeps items 1 to 3, 8 and 9.
    return items.mid(0, kCurrentOutputs) + items.mid(kFullOutputList);
}
