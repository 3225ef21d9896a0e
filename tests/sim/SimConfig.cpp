/*
 * Turns text entries into instruments, register values and timing faults on a Bus. file() feeds
 * its lines to line(), which picks the handler by the first word; the handlers split the entry at
 * its colons and check each number against its range. A device has to be entered before its
 * registers, delay or stall, because those look it up on the bus. Entries take effect at once, so
 * whatever came before a refused one stays. Refusals are thrown as ConfigError, to which file()
 * adds the path and line number.
 */
#include "sim/SimConfig.h"

#include "core/registers/Cp1251.h"
#include "sim/SimModels.h"
#include "sim/SimValues.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

namespace sim {

// The base class gets the message as UTF-8 for what(), while text keeps the QString that file()
// puts its prefix on.
ConfigError::ConfigError(const QString& t) : std::runtime_error(t.toStdString()), text(t) {}

namespace {

bool invisible(char32_t c)
{
    // Format characters include the marks that reverse text direction, such as U+202E, and the
    // soft hyphen U+00AD.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString escapedChar(char32_t c)
{
    switch (c) {
    case 0:
        return QStringLiteral("\\0");
    case '\t':
        return QStringLiteral("\\t");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\\':
        return QStringLiteral("\\\\");
    case '"':
        return QStringLiteral("\\\"");
    default:
        break;
    }
    if (!invisible(c))
        return QString::fromUcs4(&c, 1);
    if (c <= 0xFF)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    if (c <= 0xFFFF)
        return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

} // namespace

QString escaped(QStringView text)
{
    QString out;
    for (const char32_t c : text.toUcs4())
        out += escapedChar(c);
    return out;
}

QString quoted(QStringView text)
{
    // The length is measured before escaping, so an escape is never cut in half, but the output
    // may be longer than kQuotedLength.
    if (text.size() <= kQuotedLength)
        return u'"' + escaped(text) + u'"';
    // A pair of surrogates is not split.
    const qsizetype cut = text[kQuotedLength - 1].isHighSurrogate() ? kQuotedLength - 1 : kQuotedLength;
    // If the 40th UTF-16 unit opens a surrogate pair, 39 units are kept.
    return u'"' + escaped(text.left(cut)) + QStringLiteral("…\"");
}

namespace {

// One row of the table that typeOf() reads from name to type and nameOf() from type to name.
struct TypeName {
    const char* name;
    TRegisterType type;
};

// clang-format off
constexpr TypeName kTypes[] = {
    {"bool", rtBOOL}, {"ubyte", rtUBYTE}, {"byte", rtBYTE},     {"uint", rtUINT},     {"int", rtINT},
    {"ulong", rtULONG}, {"long", rtLONG}, {"float", rtFLOAT}, {"double", rtDOUBLE}, {"asciiz", rtASCIIZ},
};
// clang-format on

std::int64_t integer(const QString& text, const QString& what, std::int64_t lo, std::int64_t hi)
{
    bool ok = false;
    std::int64_t value = 0;
    const QString t = text.trimmed();
    // Hexadecimal is read as a plain magnitude: 0xFFFF is 65535 here, not -1, and is then held to
    // the same bounds as a decimal number.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<std::int64_t>(t.mid(2).toULongLong(&ok, 16));
    else
        value = QLocale::c().toLongLong(t, &ok);
    // Both bounds are inclusive. The message quotes the text as it was given, before trimming.
    if (!ok || value < lo || value > hi)
        throw ConfigError(QStringLiteral("%1 %2 is not a number from %3 to %4")
                              .arg(what, quoted(text), QString::number(lo), QString::number(hi)));
    return value;
}

Protocol protocolOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("modbus"))
        return Protocol::Modbus;
    if (t == QLatin1String("kelvo"))
        return Protocol::Kelvo;
    throw ConfigError(QStringLiteral("protocol %1 is neither modbus nor kelvo").arg(quoted(text)));
}

// 8N2, 8N1, 8E1, 8O1; a '*' for the stop bits takes either count.
LineFormat formatOf(const QString& text, LineFormat format)
{
    // Dashes are dropped, so 8-N-1 reads the same as 8N1.
    const QString t = text.trimmed().toUpper().remove(QLatin1Char('-'));
    const bool shape = t.size() == 3 && t[0] >= QLatin1Char('5') && t[0] <= QLatin1Char('8')
                       && QStringLiteral("NEO").contains(t[1]) && QStringLiteral("12*").contains(t[2]);
    if (!shape)
        throw ConfigError(QStringLiteral("frame format %1 is not like 8N2, 8E1 or 8N*").arg(quoted(text)));
    // Only the character format is replaced; the baud rate already in the passed format is kept.
    format.dataBits = t[0].digitValue();
    format.parity = t[1] == QLatin1Char('N')   ? LineParity::None
                    : t[1] == QLatin1Char('E') ? LineParity::Even
                                               : LineParity::Odd;
    // An explicit 1 or 2 clears the tolerance that device() grants Kelvo instruments beforehand.
    // With '*' the tolerance is set and stopBits is left at two.
    format.anyStopBits = t[2] == QLatin1Char('*');
    format.stopBits = t[2] == QLatin1Char('1') ? LineStopBits::One : LineStopBits::Two;
    return format;
}

// A type name; Modbus strings carry their size in bytes ("asciiz16").
TRegisterType typeOf(const QString& text, int* size)
{
    // *size is written only for a string type with a number after it, so callers set it to 0 first
    // and can tell a plain "asciiz" from "asciiz16".
    const QString t = text.trimmed().toLower();
    for (const TypeName& n : kTypes) {
        const QLatin1String name(n.name);
        if (t == name)
            return n.type;
        if (n.type == rtASCIIZ && t.startsWith(name)) {
            *size = int(integer(t.mid(name.size()), QStringLiteral("string size"), 2, 250));
            // A Modbus register holds two bytes, so an odd size would end in the middle of one.
            if (*size % 2 != 0)
                throw ConfigError(QStringLiteral("string size %1 is odd").arg(*size));
            return rtASCIIZ;
        }
    }
    throw ConfigError(QStringLiteral("type %1 is not one of bool, ubyte, byte, uint, int, ulong, long, "
                                     "float, double, asciiz")
                          .arg(quoted(text)));
}

QString nameOf(TRegisterType type)
{
    for (const TypeName& n : kTypes)
        if (n.type == type)
            return QString::fromLatin1(n.name);
    // A type outside the table gives an empty name, which only affects the wording of a message.
    return QString();
}

// A value is refused rather than cut to its register's width.
std::int64_t integerValue(const QString& text, TRegisterType type)
{
    // The limits come from the register type, and the type's name goes into the message, which
    // then starts like "int value".
    const IntegerRange range = integerRange(type);
    return integer(text, nameOf(type) + QStringLiteral(" value"), range.low, range.high);
}

// NAN and INF are taken, so the program's display of them can be tried; a
// finite value a float cannot hold is refused.
double realValue(const QString& text, TRegisterType type)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    const QString what = nameOf(type) + QStringLiteral(" value ") + quoted(text);
    if (!ok)
        throw ConfigError(QStringLiteral("%1 is not a number").arg(what));
    // For a float, 1e39 is refused because the largest is about 3.4e38. For a double the
    // comparison cannot fail, and isfinite() lets NAN and INF past it for both types.
    const double most = type == rtFLOAT ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
    if (std::isfinite(v) && std::fabs(v) > most)
        throw ConfigError(QStringLiteral("%1 is not a number from %2 to %3")
                              .arg(what, QString::number(-most), QString::number(most)));
    return v;
}

// "A:B:...:TYPE=VALUE": the fields before the type, the type and the value.
struct RegisterSpec {
    // The address and register fields in the order written, still as text; the callers convert
    // them with their own ranges.
    QStringList where;
    QString type;
    QString value;
};

// The whole entry is not quoted: the caller names it, by its line or its option.
RegisterSpec splitRegister(const QString& spec, int fields, const char* shape)
{
    // The first '=' ends the fields, so a string value may itself hold ':' and '='. With two
    // fields, "1:16:asciiz8=a:b=c" gives where {1, 16}, type "asciiz8" and value "a:b=c".
    const qsizetype eq = spec.indexOf(QLatin1Char('='));
    QStringList parts = spec.left(eq).split(QLatin1Char(':'));
    if (eq < 0 || parts.size() != fields + 1)
        throw ConfigError(QString::fromLatin1(shape));
    RegisterSpec r;
    r.type = parts.takeLast();
    r.where = parts;
    // The value is not trimmed here: spaces after the '=' belong to a string, and the number
    // parsers trim for themselves.
    r.value = spec.mid(eq + 1);
    return r;
}

} // namespace

Instrument& BusBuilder::instrumentAt(int address, Protocol protocol) const
{
    // The protocol has to match as well, so a Modbus and a Kelvo instrument may share an address.
    // Of two with the same address and protocol, the one added first gets the registers.
    for (const auto& i : bus_.instruments())
        if (i->address == address && i->protocol == protocol)
            return *i;
    throw ConfigError(QStringLiteral("no %1 device at address %2")
                          .arg(protocol == Protocol::Modbus ? QStringLiteral("Modbus") : QStringLiteral("Kelvo"))
                          .arg(address));
}

Instrument& BusBuilder::device(const QString& spec)
{
    const QStringList f = spec.split(QLatin1Char(':'));
    if (f.size() < 3 || f.size() > 5)
        throw ConfigError(QStringLiteral("a device is ADDRESS:PROTOCOL:TYPECODE[:BAUD[:FORMAT]]"));
    const auto address = static_cast<std::uint8_t>(integer(f[0], QStringLiteral("address"), 0, 255));
    const Protocol protocol = protocolOf(f[1]);
    const int typeCode = int(integer(f[2], QStringLiteral("type code"), 0, 255));
    LineFormat format;
    // Whether Kelvo instruments want one stop bit or two is not settled: take either.
    format.anyStopBits = protocol == Protocol::Kelvo;
    // Without this field the baud rate stays at LineFormat's default.
    if (f.size() > 3)
        format.baud = int(integer(f[3], QStringLiteral("baud rate"), 1, 4000000));
    if (f.size() > 4)
        format = formatOf(f[4], format);
    // The instrument is added only after all the fields have been parsed, so a malformed entry
    // leaves the bus as it was.
    Instrument& instrument = bus_.add(address, protocol, format);
    setTypeCode(instrument, typeCode);
    populateModel(instrument, typeCode);
    return instrument;
}

void BusBuilder::modbusRegister(Table table, const QString& spec)
{
    const RegisterSpec r = splitRegister(spec, 2, "a Modbus register is ADDRESS:REGISTER:TYPE=VALUE");
    Instrument& i = instrumentAt(int(integer(r.where[0], QStringLiteral("address"), 0, 255)), Protocol::Modbus);
    const auto reg = static_cast<std::uint16_t>(integer(r.where[1], QStringLiteral("register"), 0, 0xFFFF));
    int size = 0;
    const TRegisterType type = typeOf(r.type, &size);
    // The setters report a refusal as std::logic_error, which becomes a ConfigError so that file()
    // can name the line. The ConfigError thrown inside the block is a std::runtime_error and
    // passes this catch untouched.
    try {
        if (type == rtASCIIZ) {
            // Without a size it is not known how many registers the string takes up.
            if (size == 0)
                throw ConfigError(QStringLiteral("a Modbus string needs its size, e.g. asciiz16"));
            i.setModbusText(table, reg, cp1251::encode(r.value), size);
        } else if (isRealType(type)) {
            i.setModbus(table, reg, type, realValue(r.value, type));
        } else {
            i.setModbus(table, reg, type, integerValue(r.value, type));
        }
    } catch (const std::logic_error& e) {
        throw ConfigError(QString::fromUtf8(e.what()));
    }
}

void BusBuilder::kelvoRegister(const QString& spec)
{
    const RegisterSpec r = splitRegister(spec, 3, "a Kelvo register is ADDRESS:CHANNEL:REGISTER:TYPE=VALUE");
    Instrument& i = instrumentAt(int(integer(r.where[0], QStringLiteral("address"), 0, 255)), Protocol::Kelvo);
    const auto channel = static_cast<std::uint8_t>(integer(r.where[1], QStringLiteral("channel"), 0, 255));
    const auto reg = static_cast<std::uint8_t>(integer(r.where[2], QStringLiteral("register"), 0, 255));
    // typeOf() needs a place for a string size, but a Kelvo string is stored without one.
    int size = 0;
    const TRegisterType type = typeOf(r.type, &size);
    try {
        if (type == rtASCIIZ)
            i.setKelvo(channel, reg, rtASCIIZ, cp1251::encode(r.value));
        else if (isRealType(type))
            i.setKelvo(channel, reg, type, realValue(r.value, type));
        else
            i.setKelvo(channel, reg, type, integerValue(r.value, type));
    } catch (const std::logic_error& e) {
        throw ConfigError(QString::fromUtf8(e.what()));
    }
}

void BusBuilder::delay(const QString& spec)
{
    eachAt(spec, QStringLiteral("delay"), [](Instrument& i, int ms) { i.faults.delayMs = ms; });
}

void BusBuilder::stall(const QString& spec)
{
    eachAt(spec, QStringLiteral("stall"), [](Instrument& i, int ms) {
        i.faults.stallMs = ms;
        // The protocol is captured by value because the predicate stays in the instrument's faults
        // after this call, when the reference i is gone.
        i.faults.stallsOn = [protocol = i.protocol](const QByteArray& request) {
            return StoresToMemory(protocol, request);
        };
    });
}

void BusBuilder::eachAt(const QString& spec, const QString& what, const std::function<void(Instrument&, int)>& set)
{
    const QStringList f = spec.split(QLatin1Char(':'));
    if (f.size() != 2)
        throw ConfigError(QStringLiteral("a %1 is ADDRESS:MILLISECONDS").arg(what));
    const int address = int(integer(f[0], QStringLiteral("address"), 0, 255));
    // The limit is one minute, and what also names the number in the error message.
    const int ms = int(integer(f[1], what, 0, 60000));
    bool found = false;
    for (const auto& i : bus_.instruments()) {
        // Unlike instrumentAt(), this ignores the protocol and goes on after the first match, so
        // instruments sharing an address are all set.
        if (i->address == address) {
            set(*i, ms);
            found = true;
        }
    }
    if (!found)
        throw ConfigError(QStringLiteral("no device at address %1").arg(address));
}

void BusBuilder::line(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
        return;
    // Only the first space separates, so "holding 1:5:asciiz16=Hello world" keeps the space in its
    // value. The text is already trimmed, so the word is empty only when there is no space at all,
    // as in "1:modbus:149", which is then taken as a device.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString word = space < 0 ? QString() : t.left(space).toLower();
    const QString rest = space < 0 ? t : t.mid(space + 1).trimmed();
    if (word == QLatin1String("holding"))
        modbusRegister(Table::Holding, rest);
    else if (word == QLatin1String("input"))
        modbusRegister(Table::Input, rest);
    else if (word == QLatin1String("kelvo"))
        kelvoRegister(rest);
    else if (word == QLatin1String("device"))
        device(rest);
    else if (word.isEmpty())
        device(t);
    else
        throw ConfigError(QStringLiteral("%1 is not device, holding, input or kelvo").arg(quoted(word)));
}

void BusBuilder::file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("%1: %2").arg(escaped(path), f.errorString()));
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        // Reading is capped, so an endless line is never held in memory whole.
        const QByteArray bytes = f.readLine(kLongestLine + 1);
        try {
            // A full piece with no line end and more of the file behind it is the head of a longer
            // line. A last line of exactly 65536 bytes without a line end still passes.
            if (bytes.size() == kLongestLine && !bytes.endsWith('\n') && !f.atEnd())
                throw ConfigError(QStringLiteral("the line is longer than %1 bytes").arg(kLongestLine));
            line(QString::fromUtf8(bytes));
        } catch (const ConfigError& e) {
            // Reading stops at the first error, which comes out like "bus.txt:3: no Modbus device
            // at address 7".
            throw ConfigError(QStringLiteral("%1:%2: %3").arg(escaped(path), QString::number(number), e.text));
        }
    }
}

} // namespace sim
