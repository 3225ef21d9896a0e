#pragma once
// Device codes: the variant an instrument says it is, in DEVICECODE, and
// the designation text a page shows for it ("24h: Tarkel-70-2АТ/2Р"). The
// service command that gives an instrument another code takes the code as
// a reference value, so the designation text also leads back to it.

#include <QString>
#include <span>

namespace devicecode {

// One code of a family and the model it names.
struct Name {
    int code;
    const char* model; // UTF-8
};

// The designation of a code given as decimal text: at least two upper-case
// hexadecimal digits, "h: " and the model of the table, or "???" for a code
// the table does not name. Throws EConvertError for a text that is not an
// integer; a negative code shows its 32-bit pattern.
QString Text(const QString& codeText, std::span<const Name> table);

// The reference value of the code a designation text starts with, as a
// decimal with one zero decimal in the locale's form ("36,0" for "24h: ..."
// under a comma locale); empty when the text does not start with two
// hexadecimal digits, or when they make 0.
QString ReferenceOf(const QString& text);

} // namespace devicecode
