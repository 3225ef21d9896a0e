/*
 * Builds the functions that fold several registers into one word and decide from such a word what
 * an input shows. MaskOfCode and Words produce decimal text; InputStatus parses it again and tests
 * the input's bit, first in the switched-off mask, then in the flags. Published values are looked
 * up when the judge or format runs, not when it is built, so the Published objects must outlive
 * both.
 */
#include "core/page/InputStatus.h"

#include "core/page/PageDeclaration.h"
#include "core/registers/NumberText.h"

namespace page {

namespace {

// The integer of a register that answered; none for one that did not, or
// whose text is no integer.
std::optional<qint64> integerOf(const std::optional<QString>& text)
{
    qint64 v = 0;
    if (text && numtext::tryInt64(*text, v))
        return v;
    return std::nullopt;
}

} // namespace

PartialCombine MaskOfCode(qint64 code)
{
    return [code](const std::vector<std::optional<QString>>& texts) {
        qint64 mask = 0;
        // Bit 63 is left out, which keeps the signed mask non-negative. For code 1 the texts 1, 0,
        // 1 give binary 101, returned as "5".
        for (std::size_t i = 0; i < texts.size() && i < 63; ++i)
            if (integerOf(texts[i]) == code)
                mask |= qint64(1) << i;
        return QString::number(mask);
    };
}

PartialCombine Words(int bits)
{
    return [bits](const std::vector<std::optional<QString>>& texts) {
        // Shifting by 64 is undefined, so the full width gets its mask separately. With 8 bits the
        // texts 3 and 258 give 3 + (2 << 8) = 515, as 258 is cut to its low byte.
        const quint64 mask = bits >= 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
        quint64 word = 0;
        for (std::size_t i = 0; i < texts.size() && std::size_t(bits) * i < 64; ++i)
            word |= (quint64(integerOf(texts[i]).value_or(0)) & mask) << (std::size_t(bits) * i);
        return QString::number(word);
    };
}

Judge InputStatus(const InputRule& rule, int input)
{
    return [rule, bit = input - 1](const QString* value) {
        const auto set = [bit](const QString* word, int offset) {
            // The masks and words are the combines' own decimal digits.
            bool ok = false;
            const quint64 v = word ? word->toULongLong(&ok) : 0;
            // Input 3 has bit 2, so a flag with offset 8 tests bit 10. A missing or unparsable
            // word, or a position outside 0 to 63, counts as not set.
            return ok && offset + bit >= 0 && offset + bit < 64 && ((v >> (offset + bit)) & 1u) != 0;
        };
        if (rule.switchedOff && set(rule.switchedOff->value(), 0))
            return Verdict::Shown(rule.offText, rule.offColour);
        for (const InputRule::Flag& f : rule.flags)
            if (set(value, f.offset))
                return Verdict::Shown(f.text, f.colour);
        return Verdict::ReadOn();
    };
}

DisplayDecl& KeepColourOnFailure(DisplayDecl& display)
{
    display.control()->setProperty(kFailureKeepsColour, true);
    return display;
}

Format FormatByRead(const Published& read, std::function<Format(const QString* value)> pick)
{
    return [&read, pick = std::move(pick)](const QString& value) { return pick(read.value())(value); };
}

} // namespace page
