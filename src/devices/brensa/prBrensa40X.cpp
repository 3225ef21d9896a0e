#include "devices/brensa/prBrensa40X.h"

#include "core/registers/NumberText.h"

#include <algorithm>
#include <iterator>

using namespace brensa;

namespace {

// The designations of the module family, from device code 96 on.
constexpr int kFirstDesignatedCode = 96;
constexpr const char* kDesignations[] = {"Brensa-400", "Brensa-401", "Brensa-402", "Brensa-403", "Brensa-404"};

} // namespace

TprBrensa40X::TprBrensa40X(QObject* owner)
    : TprModel({map::kMap, kBrensaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

QString TprBrensa40X::DeviceCodeText(const QString& codeText)
{
    const qint32 code = numtext::toInt32(codeText);
    // A negative code shows its 32-bit pattern, as any other hexadecimal dump would.
    QString text = QString::number(quint32(code), 16).toUpper().rightJustified(2, u'0') + QStringLiteral("h: ");
    const int index = code - kFirstDesignatedCode;
    if (index >= 0 && index < int(std::size(kDesignations)))
        return text + QString::fromLatin1(kDesignations[index]);
    return text + QStringLiteral("???");
}

QString TprBrensa40X::CodeTextToCLBU(const QString& text)
{
    const QString digits = text.left(2);
    int code = 0;
    const auto hexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    // Only two hexadecimal digits make a code; a sign or a blank does not.
    if (digits.size() == 2 && std::ranges::all_of(digits, hexDigit))
        code = digits.toInt(nullptr, 16);
    if (code == 0)
        return {};
    return numtext::fixed(code, 1);
}
