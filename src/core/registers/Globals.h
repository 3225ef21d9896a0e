#pragma once
// What the pages and dialogs of every family share: the catalogue of model
// texts, the texts shown in place of a measured value, the frame-format code
// tables, the conversions between the user's texts and register texts, the
// file-name check and the program folder. Nothing here talks to an
// instrument.

#include <QLocale>
#include <QString>
#include <array>

// The catalogue of model texts (UTF-8), indexed by the number the type-code
// table gives. Several texts mix Latin and Cyrillic letters that look alike;
// they are kept exactly as the instruments' makers spell them, because the
// texts also name the model in configuration files.
inline constexpr int kDeviceNameCount = 79;
extern const char* const DeviceNames[kDeviceNameCount];
// The text of a catalogue index; an index outside the catalogue gives entry 0.
QString DeviceName(int index);

// Texts shown instead of a number.
inline const QString rsError = QStringLiteral("Ошибка");
inline const QString rsNoData = QStringLiteral("Н/Д");
inline const QString rsChannelOff = QStringLiteral("Канал отключен");
inline const QString rsSensorBreak = QStringLiteral("Обрыв датчика");
inline const QString rsUpperLimit = QStringLiteral("Верхняя граница");
inline const QString rsLowerLimit = QStringLiteral("Нижняя граница");
inline const QString rsLoadBreak = QStringLiteral("Обрыв нагрузки");
inline const QString rsOverload = QStringLiteral("Перегрузка");
inline const QString rsSensorFault = QStringLiteral("Датчик неисправен");
inline const QString rsOutputOff = QStringLiteral("Выход отключен");
inline const QString rsOverflow = QStringLiteral("Переполнение");
inline const QString rsNoSignal = QStringLiteral("Нет сигнала");
inline const QString rsNotANumber = QStringLiteral("Не-число");
inline const QString rsSensorShort = QStringLiteral("Замыкание датчика");
inline const QString rsOutOfRange = QStringLiteral("Вне диапазона");
inline const QString rsLimitError = QStringLiteral("Ошибка границ");
inline const QString rsUpperAlarmLimit = QStringLiteral("Верхняя аварийная граница");
inline const QString rsLowerAlarmLimit = QStringLiteral("Нижняя аварийная граница");

// Frame-format lists on the pages read "Нет", "Нечетность", "Четность",
// "8-N-1"; the instrument keeps its own code for each (0: no parity, two stop
// bits; 2: even; 3: odd; 4: no parity, one stop bit; 1 has no list entry).
inline constexpr std::array<int, 4> ParityIndexToCode = {0, 3, 2, 4};
inline constexpr std::array<int, 5> ParityCodeToIndex = {0, -1, 2, 1, 3};
// The same lookups for values read from an instrument, which can be
// anything: -1 (an empty list) for a value outside the table.
constexpr int ParityCodeOfIndex(int index)
{
    return index >= 0 && index < int(ParityIndexToCode.size()) ? ParityIndexToCode[std::size_t(index)] : -1;
}
constexpr int ParityIndexOfCode(int code)
{
    return code >= 0 && code < int(ParityCodeToIndex.size()) ? ParityCodeToIndex[std::size_t(code)] : -1;
}

// The folder of the executable with its trailing separator. The program
// sets it once at start; until then it is taken from the running
// application. Tests may point it elsewhere.
QString AppPath();
void InitAppPath();
void SetAppPath(const QString& folder);

// The number in text divided by scale, as the whole number a register holds
// (nearest, halves away from zero): 12,5 with a step of 0,1 is 125. Worked
// out on the decimal digits, so 0,3 tenths is 3 and never 2. Throws
// EConvertError for a text that is not a number and EOverflow for a result
// beyond single precision.
QString FloatStrDivToInt(const QString& text, float scale, const QLocale& locale = QLocale());

// The number in text multiplied by scale, with the number of decimals given
// by digits (a text such as "1"): a register value of 125 in steps of 0,1
// shows as 12,5. Same exceptions, and EConvertError for digits that are not
// a count of decimals.
QString FloatStrMulToFixed(const QString& text, const QString& digits, float scale, const QLocale& locale = QLocale());

// Values near the top of the single-precision range are refused before they
// reach an instrument, which cannot compute with them.
inline constexpr double kSingleRangeLimit = 3.4e37;
// True when the text is not a number in the locale's form ("nan" and "inf"
// included) or its magnitude is above kSingleRangeLimit; callers show their
// own message.
bool CheckSingleRange(const QString& text, const QLocale& locale = QLocale());

// A name the data logger accepts: not empty, ASCII only, and none of the
// characters that its file system refuses (the dot included).
bool IsValidFileName(const QString& text);
bool ContainsAnyChar(const QString& text, const QString& characters);
bool HasNonAsciiChar(const QString& text);
