/*
 * Converts between typed numbers and register texts, checks texts and file names, and holds the
 * catalogue of model texts and the program folder. The two FloatStr functions share one path:
 * exactNumber reads the text both as a double and as an exact Decimal, requireSingle tests the
 * double against the single-precision range, and the decimal functions work out the result from
 * the digits. The folder is the one piece of changing state; SetAppPath writes it and AppPath
 * reads it, filling it in when it is still empty.
 */
#include "core/registers/Globals.h"

#include "core/registers/DecimalText.h"
#include "core/registers/NumberText.h"

#include <QCoreApplication>
#include <cfloat>
#include <cmath>

// The place in the list is the index, so inserting, removing or sorting entries would give other
// models' texts to existing numbers. A text does not always lead back to one index: "Ulvan-14X"
// stands here twice. kDeviceNameCount must grow with the list; with too few entries the rest of
// the array would be null pointers.
const char* const DeviceNames[kDeviceNameCount] = {
    "Неизвестный",
    "Ossimo-1 - преобразователь измерительный сопротивление-ток B DIN",
    "Ossimo-2 - преобразователь измерительный напряжение-ток B DIN",
    "Quarda-50 - реле времени одноканальное универсальное",
    "Quarda-51 - счетчик импульсов",
    "Quarda-54 - счетчик импульсов реверсивный многофункциональный",
    "Quarda-52 - двухканальный счетчик импульсов",
    "Ulvan-110 - преобразователь измерительный сопротивление-ток DIN 22,5",
    "Ulvan-111 - преобразователь измерительный напряжение-ток DIN 22,5",
    "Havro - накопитель-архиватор",
    "Tarkel-63 - измеритель-позиционный регулятор",
    "Quarda-53 - тахометр-расходомер",
    "Ulvan-112 - преобразователь измерительный унифицированных сигналов DIN 22,5",
    "Ulvan-120 - преобразователь измерительный действующих значений высокого напряжения и тока DIN 22,5",
    "Tarkel-60 - измеритель микропроцессорный",
    "Tarkel-61 - регулятор микропроцессорный измерительный",
    "Tarkel-62 - регулятор микропроцессорный измерительный",
    "Ulvan-121 - преобразователь измерительный действующих значений напряжения и тока DIN 22,5",
    "Tarkel-70-2Р/2Р - регулятор микропроцессорный измерительный",
    "Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный",
    "Tarkel-70-2АТ/2АТ - регулятор микропроцессорный измерительный",
    "Tarkel-71-4Р - регулятор микропроцессорный измерительный",
    "Tarkel-71-2АТ/2Р - регулятор микропроцессорный измерительный",
    "Tarkel-71-4АТ - регулятор микропроцессорный измерительный",
    "Quarda-55 - счетчик импульсов",
    "Ulvan-160 - преобразователь измерительный частотно-временных параметров цифровых и аналоговых сигналов DIN 22,5",
    "Ulvan-161 - преобразователь измерительный частотно-временных параметров цифровых и аналоговых сигналов DIN 22,5",
    "Ulvan-162 - преобразователь измерительный частоты сети переменного тока DIN 22,5",
    "Ulvan-163 - преобразователь измерительный частоты сети переменного тока DIN 22,5",
    "Pelgor-1 - контроллер парового стерилизатора",
    "Pelgor-2 - контроллер парового стерилизатора",
    "Tarkel-64 - измеритель-регулятор",
    "Ulvan-170 - преобразователь измерительный мощности сети DIN 22,5",
    "Ulvan-171 - преобразователь измерительный мощности сети DIN 22,5",
    "Ulvan-130 - преобразователь измерительный действующих значений высокого напряжения и тока DIN 22,5",
    "Ulvan-131 - преобразователь измерительный действующих значений высокого напряжения и тока DIN 22,5",
    "Ulvan-132 - преобразователь измерительный действующих значений напряжения и тока DIN 22,5",
    "Ulvan-133 - преобразователь измерительный действующих значений напряжения и тока DIN 22,5",
    "Ulvan-114 - преобразователь нормирующий",
    "Brensa-402 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "Brensa-401 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "Brensa-400 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "Ulvan-113 - преобразователь измерительный унифицированных сигналов DIN 22,5",
    "Ulvan-130-LN - преобразователь измерительный действующих значений высокого напряжения и тока DIN 22,5",
    "Ulvan-131-LN - преобразователь измерительный действующих значений высокого напряжения и тока DIN 22,5",
    "Ulvan-132-LN - преобразователь измерительный действующих значений напряжения и тока DIN 22,5",
    "Ulvan-133-LN - преобразователь измерительный действующих значений напряжения и тока DIN 22,5",
    "Brensa-420 - модуль ввода-вывода дискретных сигналов",
    "Brensa-421 - модуль ввода-вывода дискретных сигналов",
    "Brensa-410 - модуль ввода аналоговых сигналов тока, напряжения и термопар",
    "Brensa-411 - модуль вывода аналоговых сигналов тока и напряжения",
    "Brensa-412 - модуль  ввода аналоговых сигналов термосопротивлений",
    "Brensa-413 - модуль ввода аналоговых сигналов тока и напряжения",
    "Brensa-430 - модуль ввода-вывода",
    "Brensa-431 - модуль ввода-вывода",
    "Brensa-432 - модуль ввода",
    "Brensa-433 - модуль вывода",
    "Brensa-434 - модуль вывода",
    "Brensa-440 - модуль ПИД-регулятора с функцией разогрев-выдержка",
    "Brensa-441 - модуль ввода-вывода",
    "Ulvan-181-1С - преобразователь измерительный параметров однофазной сети с сигнализацией и токовым выходом",
    "Ulvan-181-0С - преобразователь измерительный параметров однофазной сети с токовым выходом",
    "Ulvan-191-2С - преобразователь измерительный параметров трехфазной сети с сигнализацией и 2 токовыми выходами",
    "Ulvan-191-0С - преобразователь измерительный параметров трехфазной сети с 2 токовыми выходами",
    "Ulvan-190-2С - преобразователь измерительный параметров трехфазной сети с сигнализацией и токовым выходом",
    "Ulvan-190-0С - преобразователь измерительный параметров трехфазной сети с токовым выходом",
    "Ulvan-180-1С - преобразователь измерительный параметров однофазной сети с сигнализацией",
    "Ulvan-180-0С - преобразователь измерительный параметров однофазной сети",
    "Brensa-422 - модуль ввода-вывода дискретных сигналов с функцией самовозврата",
    "Ulvan-125 - преобразователь измерительный действующего значения напряжения или тока",
    "Ulvan-14X - преобразователь измерительный",
    "Ulvan-14X - преобразователь измерительный",
    "Ulvan-200-0C - преобразователь нормирующий",
    "Ulvan-201-0C - преобразователь нормирующий",
    "Ulvan-202 - преобразователь нормирующий",
    "Ulvan-203 - преобразователь нормирующий",
    "Tarkel-80-2AT/2Х/1Р - регулятор микропроцессорный измерительный",
    "Tarkel-80-2Х/2Р/1Р - регулятор микропроцессорный измерительный",
    "Brensa-45X - модуль ввода-вывода",
};

QString DeviceName(int index)
{
    // Entry 0 reads "Неизвестный", so -1 or 79 shows as an unknown model.
    if (index < 0 || index >= kDeviceNameCount)
        index = 0;
    return QString::fromUtf8(DeviceNames[index]);
}

namespace {

// A static inside a function is built on the first call, so the folder can be set or asked for
// even while other static objects are being built. The reference lets SetAppPath write to it.
QString& appPath()
{
    static QString path;
    return path;
}

// A format's precision above this is refused, as the runtime's formatter
// would refuse it.
constexpr int kMaxDecimals = 18;

// What single precision cannot hold cannot be sent to or shown from an
// instrument either.
void requireSingle(double approximate)
{
    // Written as a negated "<=" so that NaN, for which the comparison is false, is refused along
    // with infinity.
    if (!(std::fabs(approximate) <= FLT_MAX))
        throw EOverflow();
}

// Throws the parser's own conversion error for a text that is not a number.
decimal::Decimal exactNumber(const QString& text, double& approximate, const QLocale& locale)
{
    approximate = numtext::toDouble(text, locale);
    decimal::Decimal d;
    decimal::parse(text, d, locale);
    return d;
}

} // namespace

QString AppPath()
{
    // An empty path means "not set yet". Without an application object nothing is stored, so a
    // later call tries again.
    if (appPath().isEmpty() && QCoreApplication::instance())
        InitAppPath();
    return appPath();
}

void InitAppPath() { SetAppPath(QCoreApplication::applicationDirPath()); }

// "/opt/app" is kept as "/opt/app/", so a file name can be appended directly.
void SetAppPath(const QString& folder)
{
    // Without a folder, files beside the program are looked for in the
    // working folder rather than in the root.
    appPath() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString FloatStrDivToInt(const QString& text, float scale, const QLocale& locale)
{
    double value = 0;
    const decimal::Decimal exact = exactNumber(text, value, locale);
    // Comes before divide: a zero scale gives infinity or NaN here and ends as EOverflow, where
    // divide would throw std::invalid_argument.
    requireSingle(value / static_cast<double>(scale));
    // fromFloat takes a step of 0.1f as exactly one tenth, though its binary value is slightly
    // larger. 0.26 in steps of 0.1 is 2.6 and gives "3".
    return decimal::toFixed(decimal::divide(exact, decimal::fromFloat(scale), 0), 0, locale);
}

QString FloatStrMulToFixed(const QString& text, const QString& digits, float scale, const QLocale& locale)
{
    qint32 decimals = 0;
    // The count of decimals is checked before the number, so it is reported first when both are
    // wrong. toFixed casts it to an unsigned size and needs it not negative. For "20" the message
    // shows '%.20f'.
    if (!numtext::tryInt32(digits, decimals) || decimals < 0 || decimals > kMaxDecimals)
        throw EConvertError(QStringLiteral("Формат '%.%1f' неверен или несовместим с аргументом").arg(digits));
    double value = 0;
    const decimal::Decimal exact = exactNumber(text, value, locale);
    requireSingle(value * static_cast<double>(scale));
    // The product is exact and is rounded once, by toFixed: "125" with scale 0.1f and "0" for
    // digits is 12.5 and gives "13".
    return decimal::toFixed(decimal::multiply(exact, decimal::fromFloat(scale)), decimals, locale);
}

bool CheckSingleRange(const QString& text, const QLocale& locale)
{
    double v = 0;
    if (!numtext::tryDouble(text, v, locale))
        return true;
    // Negated like the test in requireSingle, so NaN would count as out of range; the limits
    // themselves are accepted.
    return !(-kSingleRangeLimit <= v && v <= kSingleRangeLimit);
}

bool ContainsAnyChar(const QString& text, const QString& characters)
{
    for (QChar c : text)
        if (characters.contains(c))
            return true;
    return false;
}

bool HasNonAsciiChar(const QString& text)
{
    // Works on UTF-16 units; both halves of a surrogate pair are above 127, so characters beyond
    // U+FFFF are caught too.
    for (QChar c : text)
        if (c.unicode() >= 128)
            return true;
    return false;
}

bool IsValidFileName(const QString& text)
{
    // The list starts with a space, and the doubled backslash stands for one. With the dot
    // refused, "LOG1" passes and "LOG1.TXT" does not.
    static const QString refused = QStringLiteral(" \"*+./:;<=>?[\\]|");
    return !text.isEmpty() && !HasNonAsciiChar(text) && !ContainsAnyChar(text, refused);
}
