#include "sim/SimConfig.h"

#include "core/registers/Cp1251.h"
#include "sim/SimModels.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <limits>

namespace sim {

ConfigError::ConfigError(const QString& t)
    : std::runtime_error(t.toStdString()), text(t)
{
}

namespace {

struct TypeName {
    const char* name;
    TRegisterType type;
};

constexpr TypeName kTypes[] = {
    {"bool", rtBOOL}, {"ubyte", rtUBYTE}, {"byte", rtBYTE},     {"uint", rtUINT},     {"int", rtINT},
    {"ulong", rtULONG}, {"long", rtLONG}, {"float", rtFLOAT}, {"double", rtDOUBLE}, {"asciiz", rtASCIIZ},
};

std::int64_t integer(const QString& text, const QString& what, std::int64_t lo, std::int64_t hi)
{
    bool ok = false;
    std::int64_t value = 0;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<std::int64_t>(t.mid(2).toULongLong(&ok, 16));
    else
        value = QLocale::c().toLongLong(t, &ok);
    if (!ok || value < lo || value > hi)
        throw ConfigError(QStringLiteral("%1 \"%2\" is not a number from %3 to %4").arg(what, text).arg(lo).arg(hi));
    return value;
}

Protocol protocolOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("modbus"))
        return Protocol::Modbus;
    if (t == QLatin1String("kelvo"))
        return Protocol::Kelvo;
    throw ConfigError(QStringLiteral("protocol \"%1\" is neither modbus nor kelvo").arg(text));
}

// 8N2, 8N1, 8E1, 8O1; a '*' for the stop bits takes either count.
LineFormat formatOf(const QString& text, LineFormat format)
{
    const QString t = text.trimmed().toUpper().remove(QLatin1Char('-'));
    const bool shape = t.size() == 3 && t[0] >= QLatin1Char('5') && t[0] <= QLatin1Char('8')
                       && QStringLiteral("NEO").contains(t[1]) && QStringLiteral("12*").contains(t[2]);
    if (!shape)
        throw ConfigError(QStringLiteral("frame format \"%1\" is not like 8N2, 8E1 or 8N*").arg(text));
    format.dataBits = t[0].digitValue();
    format.parity = t[1] == QLatin1Char('N') ? LineParity::None
                    : t[1] == QLatin1Char('E') ? LineParity::Even : LineParity::Odd;
    format.anyStopBits = t[2] == QLatin1Char('*');
    format.stopBits = t[2] == QLatin1Char('1') ? LineStopBits::One : LineStopBits::Two;
    return format;
}

// A type name; Modbus strings carry their size in bytes ("asciiz16").
TRegisterType typeOf(const QString& text, int* size)
{
    const QString t = text.trimmed().toLower();
    for (const TypeName& n : kTypes) {
        const QLatin1String name(n.name);
        if (t == name)
            return n.type;
        if (n.type == rtASCIIZ && t.startsWith(name)) {
            *size = int(integer(t.mid(name.size()), QStringLiteral("string size"), 2, 250));
            if (*size % 2 != 0)
                throw ConfigError(QStringLiteral("string size %1 is odd").arg(*size));
            return rtASCIIZ;
        }
    }
    throw ConfigError(QStringLiteral("type \"%1\" is not one of bool, ubyte, byte, uint, int, ulong, long, "
                                     "float, double, asciiz").arg(text));
}

double real(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw ConfigError(QStringLiteral("value \"%1\" is not a number").arg(text));
    return v;
}

constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();

// "A:B:...:TYPE=VALUE": the fields before the type, the type and the value.
struct RegisterSpec {
    QStringList where;
    QString type;
    QString value;
};

RegisterSpec splitRegister(const QString& spec, int fields)
{
    const qsizetype eq = spec.indexOf(QLatin1Char('='));
    if (eq < 0)
        throw ConfigError(QStringLiteral("register \"%1\" has no '=VALUE'").arg(spec));
    QStringList parts = spec.left(eq).split(QLatin1Char(':'));
    if (parts.size() != fields + 1)
        throw ConfigError(QStringLiteral("register \"%1\" needs %2 fields before the type").arg(spec).arg(fields));
    RegisterSpec r;
    r.type = parts.takeLast();
    r.where = parts;
    r.value = spec.mid(eq + 1);
    return r;
}

} // namespace

Instrument& BusBuilder::instrumentAt(int address, Protocol protocol) const
{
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
        throw ConfigError(QStringLiteral("device \"%1\" is not ADDRESS:PROTOCOL:TYPECODE[:BAUD[:FORMAT]]").arg(spec));
    const auto address = static_cast<std::uint8_t>(integer(f[0], QStringLiteral("address"), 0, 255));
    const Protocol protocol = protocolOf(f[1]);
    const int typeCode = int(integer(f[2], QStringLiteral("type code"), 0, 255));
    LineFormat format;
    // Whether Kelvo instruments want one stop bit or two is not settled: take either.
    format.anyStopBits = protocol == Protocol::Kelvo;
    if (f.size() > 3)
        format.baud = int(integer(f[3], QStringLiteral("baud rate"), 1, 4000000));
    if (f.size() > 4)
        format = formatOf(f[4], format);
    Instrument& instrument = bus_.add(address, protocol, format);
    setTypeCode(instrument, typeCode);
    populateModel(instrument, typeCode);
    return instrument;
}

void BusBuilder::modbusRegister(Table table, const QString& spec)
{
    const RegisterSpec r = splitRegister(spec, 2);
    Instrument& i = instrumentAt(int(integer(r.where[0], QStringLiteral("address"), 0, 255)), Protocol::Modbus);
    const auto reg = static_cast<std::uint16_t>(integer(r.where[1], QStringLiteral("register"), 0, 0xFFFF));
    int size = 0;
    const TRegisterType type = typeOf(r.type, &size);
    try {
        if (type == rtASCIIZ) {
            if (size == 0)
                throw ConfigError(QStringLiteral("a Modbus string needs its size, e.g. asciiz16"));
            i.setModbusText(table, reg, cp1251::encode(r.value), size);
        } else if (type == rtFLOAT || type == rtDOUBLE) {
            i.setModbus(table, reg, type, real(r.value));
        } else {
            i.setModbus(table, reg, type, integer(r.value, QStringLiteral("value"), kLow, kHigh));
        }
    } catch (const std::logic_error& e) {
        throw ConfigError(QStringLiteral("register \"%1\": %2").arg(spec, QString::fromUtf8(e.what())));
    }
}

void BusBuilder::kelvoRegister(const QString& spec)
{
    const RegisterSpec r = splitRegister(spec, 3);
    Instrument& i = instrumentAt(int(integer(r.where[0], QStringLiteral("address"), 0, 255)), Protocol::Kelvo);
    const auto channel = static_cast<std::uint8_t>(integer(r.where[1], QStringLiteral("channel"), 0, 255));
    const auto reg = static_cast<std::uint8_t>(integer(r.where[2], QStringLiteral("register"), 0, 255));
    int size = 0;
    const TRegisterType type = typeOf(r.type, &size);
    try {
        if (type == rtASCIIZ)
            i.setKelvo(channel, reg, rtASCIIZ, cp1251::encode(r.value));
        else if (type == rtFLOAT || type == rtDOUBLE)
            i.setKelvo(channel, reg, type, real(r.value));
        else
            i.setKelvo(channel, reg, type, integer(r.value, QStringLiteral("value"), kLow, kHigh));
    } catch (const std::logic_error& e) {
        throw ConfigError(QStringLiteral("register \"%1\": %2").arg(spec, QString::fromUtf8(e.what())));
    }
}

void BusBuilder::delay(const QString& spec)
{
    const QStringList f = spec.split(QLatin1Char(':'));
    if (f.size() != 2)
        throw ConfigError(QStringLiteral("delay \"%1\" is not ADDRESS:MILLISECONDS").arg(spec.left(40)));
    const int address = int(integer(f[0], QStringLiteral("address"), 0, 255));
    const int ms = int(integer(f[1], QStringLiteral("delay"), 0, 60000));
    bool found = false;
    for (const auto& i : bus_.instruments()) {
        if (i->address == address) {
            i->faults.delayMs = ms;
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
        throw ConfigError(QStringLiteral("\"%1\" is not device, holding, input or kelvo").arg(word));
}

void BusBuilder::file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        const QString text = QString::fromUtf8(f.readLine());
        try {
            line(text);
        } catch (const ConfigError& e) {
            throw ConfigError(QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(e.text));
        }
    }
}

} // namespace sim
