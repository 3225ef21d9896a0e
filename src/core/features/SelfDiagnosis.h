#pragma once
// The self-diagnosis an instrument reports in a status word, shown the same
// way on every page: "Нет ошибок" while none of the tested bits is set
// (some instruments add the whole word in brackets), else "Код ошибки: "
// and the shown bits in upper-case hexadecimal, or a fault's text alone.

#include "core/page/PageBindings.h"

#include <QString>

namespace page {

struct DiagnosisBits {
    // The bits that mean an error.
    quint32 tested;
    // The bits the error code shows; an instrument may test more than it shows.
    quint32 shown;
    // At least this many hexadecimal digits.
    int digits = 4;
    // "Нет ошибок (WORD)", the word in the same digits, rather than the plain text.
    bool wordWhenClear = false;
    // Shown in place of the code when a tested bit is set ("Авария"), for
    // an instrument whose page names no code.
    QString faultText = {};
};

QString SelfDiagnosisText(quint32 word, const DiagnosisBits& bits);
// The same as the format of a display of the word, read unsigned (bit 31 is
// no sign); throws EConvertError for a text that is no status word.
Format SelfDiagnosis(const DiagnosisBits& bits);
// A word read unsigned, shown in upper-case hexadecimal with at least digits
// of them (a verification code: 48879 shows as BEEF).
Format HexWord(int digits);

} // namespace page
