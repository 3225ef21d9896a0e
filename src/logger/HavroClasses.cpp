/*
 * Carries the instrument catalogue and the slot list between their structs and object files, and
 * gives the display texts of their stored values. On reading, a property table steers Read into a
 * tree of Objects, the converters rebuild the structs from it by position, and bounds tables then
 * accept or refuse the result. Writing goes the other way, from the structs through toObject to
 * WriteList. The property tables, the converters and the enumerations therefore have to change
 * together: a property moved in one place shifts the values in the others.
 */
#include "logger/HavroClasses.h"

#include "core/registers/NumberText.h"
#include "core/registers/ObjectFile.h"

using namespace objectfile;

namespace logger {

namespace {

// A name's place in its array is the stored value, in the order of the enumeration in the header:
// spKelvo stands at 2. outOfBounds also picks names by value, so a new name has to go where its
// value puts it.
constexpr const char* kProtocolNames[] = {"spAll", "spModbus", "spKelvo", "spModbusASCII"};
constexpr const char* kOffsetNames[] = {"moNotUsed", "mo1X", "mo2X", "mo3X", "mo4X"};
// rtUnknown, at 10, lies past the last polled type; it stays in the array so that an error text
// can still name it.
constexpr const char* kTypeNames[] = {"rtBOOL", "rtUBYTE", "rtBYTE",   "rtUINT",   "rtINT",    "rtULONG",
                                      "rtLONG", "rtFLOAT", "rtDOUBLE", "rtASCIIZ", "rtUnknown"};
// clang-format off
constexpr const char* kActionNames[] = {
    "paNothing", "paDec1",  "paDec2",  "paDec3",  "paDec4",  "paBit1",  "paBit2",  "paBit3",
    "paBit4",    "paBit5",  "paBit6",  "paBit7",  "paBit8",  "paBit9",  "paBit10", "paBit11",
    "paBit12",   "paBit13", "paBit14", "paBit15", "paBit16", "paInv"};
// clang-format on

constexpr PropertyDef kParameterProps[] = {
    {"ParamName", Kind::Text},
    {"ParamProtocol", Kind::Enumeration, kProtocolNames},
    {"ParamMBOffset", Kind::Enumeration, kOffsetNames},
    {"ParamMBAddr", Kind::Integer},
    {"ParamKelvoCha", Kind::Integer},
    {"ParamKelvoAddr", Kind::Integer},
    {"ParamType", Kind::Enumeration, kTypeNames},
    {"ParamAction", Kind::Enumeration, kActionNames},
};
constexpr ClassDef kParameterClass{"THavroParameter", kParameterProps, "параметр"};

// A collection points to the class of its elements, which is why the definitions run from the
// innermost class outwards.
constexpr PropertyDef kDeviceProps[] = {
    {"DevName", Kind::Text},
    {"DevID", Kind::Integer},
    {"Params", Kind::Collection, {}, &kParameterClass},
};
constexpr ClassDef kDeviceClass{"THavroDevice", kDeviceProps, "устройство"};

// readList takes the header from place 0, the elements from 1 and the footer from 2, for this list
// and the slot list alike; both tables have to keep that layout.
constexpr PropertyDef kDeviceListProps[] = {
    {"Header", Kind::Text},
    {"Devices", Kind::Collection, {}, &kDeviceClass},
    {"Footer", Kind::Text},
};
constexpr ClassDef kDeviceListClass{"THavroDeviceList", kDeviceListProps};

// The order differs from that of kParameterProps: DevAddr comes before the protocol and DevID
// before the action, so ParamType is at 7 here but at 6 there. An index cannot be carried over
// from one converter to the other.
constexpr PropertyDef kSlotProps[] = {
    {"ArchName", Kind::Text},
    {"DevAddr", Kind::Integer},
    {"ParamProtocol", Kind::Enumeration, kProtocolNames},
    {"ParamMBOffset", Kind::Enumeration, kOffsetNames},
    {"ParamMBAddr", Kind::Integer},
    {"ParamKelvoCha", Kind::Integer},
    {"ParamKelvoAddr", Kind::Integer},
    {"ParamType", Kind::Enumeration, kTypeNames},
    {"DevID", Kind::Integer},
    {"FullName", Kind::Text},
    {"ParamAction", Kind::Enumeration, kActionNames},
};
constexpr ClassDef kSlotClass{"THavroSlot", kSlotProps, "параметр"};

constexpr PropertyDef kSlotListProps[] = {
    {"Header", Kind::Text},
    {"Slots", Kind::Collection, {}, &kSlotClass},
    {"Footer", Kind::Text},
};
constexpr ClassDef kSlotListClass{"THavroSlotList", kSlotListProps};

const QStringList kProtocolTexts = {QStringLiteral("Любой"), QStringLiteral("Modbus"), QStringLiteral("Kelvo"),
                                    QStringLiteral("Modbus ASCII")};
const QStringList kOffsetTexts = {QStringLiteral("Не используется"), QStringLiteral("1X"), QStringLiteral("2X"),
                                  QStringLiteral("3X"), QStringLiteral("4X")};
const QStringList kTypeTexts = {
    QStringLiteral("Булева переменная (bool, boolean)"),
    QStringLiteral("Беззнаковое байтовое (uchar, ubyte)"),
    QStringLiteral("Знаковое байтовое (char, byte)"),
    QStringLiteral("Беззнаковое целое (uint)"),
    QStringLiteral("Знаковое целое (int)"),
    QStringLiteral("Беззнаковое длинное (ulong)"),
    QStringLiteral("Знаковое длинное (long)"),
    QStringLiteral("С плавающей точкой (float, single)"),
    QStringLiteral("С плавающей точкой двойной точности (double)"),
    QStringLiteral("Нуль-терминированная строка (ASCIIZ)"),
    QStringLiteral("Тип параметра неизвестен"),
};

// Builds 22 texts whose places match the stored actions: 0 for nothing, 1 to 4 for the point, 5 to
// 20 for bits 1 to 16, and 21 for the inversion.
QStringList actionTexts()
{
    QStringList texts{QStringLiteral("Ничего не делать")};
    // The pattern shows i digits after the point out of four: 1 gives "000.0" and 4 gives ".0000".
    for (int i = 1; i <= 4; ++i)
        texts << QStringLiteral("Установить десятичную точку в положение %1 (%2)")
                     .arg(i)
                     .arg(QString(4 - i, QLatin1Char('0')) + QLatin1Char('.') + QString(i, QLatin1Char('0')));
    for (int bit = 1; bit <= 16; ++bit)
        texts << QStringLiteral("Выделить бит %1").arg(bit);
    texts << QStringLiteral("Проинвертировать логическое значение");
    return texts;
}

QString textOf(const QStringList& texts, int value)
{
    return value >= 0 && value < texts.size() ? texts[value] : QString::number(value);
}

Object toObject(const THavroParameter& p)
{
    Object o(kParameterClass);
    // Replaces the whole set of values, so the order must be that of kParameterProps and no
    // property may be left out; parameterOf reads the same places back.
    o.values = {p.ParamName,           qint64(p.ParamProtocol), qint64(p.ParamMBOffset),
                qint64(p.ParamMBAddr), qint64(p.ParamKelvoCha), qint64(p.ParamKelvoAddr),
                qint64(p.ParamType),   qint64(p.ParamAction)};
    return o;
}

THavroParameter parameterOf(const Object& o)
{
    return {o.text(0),        int(o.number(1)), int(o.number(2)), int(o.number(3)),
            int(o.number(4)), int(o.number(5)), int(o.number(6)), int(o.number(7))};
}

Object toObject(const THavroDevice& d)
{
    Object o(kDeviceClass);
    // The first two values are set in place, not by replacing the whole set as for a parameter, so
    // the collection at 2 stays there for the loop to append to.
    o.values[0] = d.DevName;
    o.values[1] = qint64(d.DevID);
    for (const THavroParameter& p : d.Params)
        o.items(2).push_back(toObject(p));
    return o;
}

THavroDevice deviceOf(const Object& o)
{
    THavroDevice d{o.text(0), int(o.number(1)), {}};
    for (const Object& p : o.items(2))
        d.Params.push_back(parameterOf(p));
    return d;
}

Object toObject(const THavroSlot& s)
{
    Object o(kSlotClass);
    // The places follow kSlotProps; the texts are at 0 and 9, and slotOf has to read those two as
    // text and the rest as numbers.
    o.values = {s.ArchName,
                qint64(s.DevAddr),
                qint64(s.ParamProtocol),
                qint64(s.ParamMBOffset),
                qint64(s.ParamMBAddr),
                qint64(s.ParamKelvoCha),
                qint64(s.ParamKelvoAddr),
                qint64(s.ParamType),
                qint64(s.DevID),
                s.FullName,
                qint64(s.ParamAction)};
    return o;
}

THavroSlot slotOf(const Object& o)
{
    return {o.text(0),        int(o.number(1)), int(o.number(2)), int(o.number(3)), int(o.number(4)), int(o.number(5)),
            int(o.number(6)), int(o.number(7)), int(o.number(8)), o.text(9),        int(o.number(10))};
}

// A list read over what it holds: the file's values go on top of them.
template <class List, class Item>
bool readList(const QByteArray& bytes, const ClassDef& cls, Items rules, List& list, std::vector<Item> List::*items,
              Item (*itemOf)(const Object&), QString& error)
{
    // Header and footer are put in before the read, so a file that does not give them leaves the
    // list's own. The elements already in the list are not put in; new ones are appended after
    // them.
    Object root(cls);
    root.values[0] = list.Header;
    root.values[2] = list.Footer;
    const bool ok = Read(bytes, cls, root, error, rules);
    // Copied back before the result is looked at, so that after a failed read the caller still has
    // what came before the error.
    list.Header = root.text(0);
    list.Footer = root.text(2);
    for (const Object& o : root.items(1))
        (list.*items).push_back(itemOf(o));
    return ok;
}

// A field and the values the slot editor gives it; an enumeration has the
// names of its values.
template <class T>
struct Bound {
    const char* property;
    // A pointer to the member lets one loop in outOfBounds check different fields of a struct,
    // each against its own row. Both limits are themselves allowed values.
    int T::*field;
    int low;
    int high;
    std::span<const char* const> names = {};
};

// The types the logger polls: no rtUnknown.
constexpr int kLastPolledType = 9;

// The rows are tried in this order and the first fault is the one reported. DevAddr starts at 1,
// so a slot left at its defaults, with address 0, is refused. DevID runs to 255 to take in
// kManualDevId.
constexpr Bound<THavroSlot> kSlotBounds[] = {
    {"DevAddr", &THavroSlot::DevAddr, 1, 247},
    {"ParamProtocol", &THavroSlot::ParamProtocol, spAll, spModbusASCII, kProtocolNames},
    {"ParamMBOffset", &THavroSlot::ParamMBOffset, moNotUsed, mo4X, kOffsetNames},
    {"ParamMBAddr", &THavroSlot::ParamMBAddr, 0, 65535},
    {"ParamKelvoCha", &THavroSlot::ParamKelvoCha, 0, 255},
    {"ParamKelvoAddr", &THavroSlot::ParamKelvoAddr, 0, 65535},
    {"ParamType", &THavroSlot::ParamType, 0, kLastPolledType, kTypeNames},
    {"DevID", &THavroSlot::DevID, 0, 255},
    {"ParamAction", &THavroSlot::ParamAction, paNothing, paInv, kActionNames},
};

// The limits are those of the same fields in kSlotBounds; if they part, a parameter the catalogue
// accepts could be refused once its values are in a slot.
constexpr Bound<THavroParameter> kParameterBounds[] = {
    {"ParamProtocol", &THavroParameter::ParamProtocol, spAll, spModbusASCII, kProtocolNames},
    {"ParamMBOffset", &THavroParameter::ParamMBOffset, moNotUsed, mo4X, kOffsetNames},
    {"ParamMBAddr", &THavroParameter::ParamMBAddr, 0, 65535},
    {"ParamKelvoCha", &THavroParameter::ParamKelvoCha, 0, 255},
    {"ParamKelvoAddr", &THavroParameter::ParamKelvoAddr, 0, 65535},
    {"ParamType", &THavroParameter::ParamType, 0, kLastPolledType, kTypeNames},
    {"ParamAction", &THavroParameter::ParamAction, paNothing, paInv, kActionNames},
};

constexpr Bound<THavroDevice> kDeviceBounds[] = {{"DevID", &THavroDevice::DevID, 0, 255}};

// What is wrong with the first field out of its bounds; empty when none is.
template <class T, std::size_t N>
QString outOfBounds(const T& item, const Bound<T> (&bounds)[N])
{
    for (const Bound<T>& b : bounds) {
        const int v = item.*(b.field);
        if (v >= b.low && v <= b.high)
            continue;
        const QString property = QString::fromLatin1(b.property);
        // An enumeration's fault is told by name where the value has one, even though it is out of
        // bounds: ParamType 10 is reported as "rtUnknown", while 12, past the end of the names, is
        // reported as a number.
        if (!b.names.empty()) {
            const QString text =
                v >= 0 && v < int(b.names.size()) ? QString::fromLatin1(b.names[std::size_t(v)]) : numtext::integer(v);
            return QStringLiteral("неверное значение свойства %1: \"%2\"").arg(property, text);
        }
        return QStringLiteral("значение свойства %1 (%2) вне пределов %3..%4")
            .arg(property, numtext::integer(v), numtext::integer(b.low), numtext::integer(b.high));
    }
    return {};
}

QString slotFault(const THavroSlot& s)
{
    // The length counts UTF-16 units, as QString does: 32 pass and 33 are refused. The name is
    // tested before the numeric fields, so its fault is reported first.
    if (s.ArchName.size() > kArchNameLength)
        return QStringLiteral("имя в архиве (ArchName) длиннее %1 символов").arg(numtext::integer(kArchNameLength));
    if (HasMarkup(s.ArchName))
        return QStringLiteral("имя в архиве (ArchName) содержит символ \"<\" или \">\"");
    return outOfBounds(s, kSlotBounds);
}

QString catalogueFault(const THavroDeviceList& list)
{
    // Stops at the first fault, testing a device's own fields before its parameters. Numbers in
    // the text count from 1: a bad parameter at index 2 of the device at index 1 is told as device
    // 2, parameter 3.
    for (std::size_t d = 0; d < list.Devices.size(); ++d) {
        const THavroDevice& device = list.Devices[d];
        const QString where = QStringLiteral("Устройство %1").arg(numtext::integer(qint64(d) + 1));
        QString fault = outOfBounds(device, kDeviceBounds);
        if (!fault.isEmpty())
            return where + QStringLiteral(": ") + fault;
        for (std::size_t p = 0; p < device.Params.size(); ++p) {
            fault = outOfBounds(device.Params[p], kParameterBounds);
            if (!fault.isEmpty())
                return where + QStringLiteral(", параметр %1: ").arg(numtext::integer(qint64(p) + 1)) + fault;
        }
    }
    return {};
}

} // namespace

const THavroParameter* MatchingParameter(const THavroDevice& device, const THavroSlot& slot)
{
    // Modbus ASCII gets no match here although IsModbus holds for it, so a caller cannot use
    // IsModbus to tell whether a parameter may be found.
    if (slot.ParamProtocol != spModbus && slot.ParamProtocol != spKelvo)
        return nullptr;
    // The first match wins when several parameters share an address. The pointer leads into
    // device.Params, so it must not be used after that vector changes or the device is gone.
    for (const THavroParameter& p : device.Params) {
        const bool same = slot.ParamProtocol == spModbus
                              ? p.ParamMBOffset == slot.ParamMBOffset && p.ParamMBAddr == slot.ParamMBAddr
                              : p.ParamKelvoCha == slot.ParamKelvoCha && p.ParamKelvoAddr == slot.ParamKelvoAddr;
        if (same)
            return &p;
    }
    return nullptr;
}

QString ProtocolText(int value) { return textOf(kProtocolTexts, value); }
QString OffsetText(int value) { return textOf(kOffsetTexts, value); }
QString TypeText(int value) { return textOf(kTypeTexts, value); }
QString ActionText(int value) { return textOf(ActionTexts(), value); }
QStringList TypeTexts() { return kTypeTexts; }

QStringList ActionTexts()
{
    // Built once, on the first call; later calls return a copy that shares its data, so ActionText
    // does not format the texts anew for each value shown.
    static const QStringList texts = actionTexts();
    return texts;
}

QByteArray WriteDeviceList(const THavroDeviceList& list)
{
    // toObject is overloaded; the element type of the list decides which one is passed on, here
    // the one for a device, which converts its parameters in turn.
    return WriteList(kDeviceListClass, list, &THavroDeviceList::Devices, toObject);
}

QByteArray WriteSlotList(const THavroSlotList& list)
{
    return WriteList(kSlotListClass, list, &THavroSlotList::Slots, toObject);
}

bool ReadDeviceList(const QByteArray& bytes, THavroDeviceList& list, QString& error)
{
    // A tag a parameter does not know ends its device's list, as the
    // catalogues in circulation need; a value that is wrong stops the read.
    if (!readList(bytes, kDeviceListClass, Items::ValuesChecked, list, &THavroDeviceList::Devices, deviceOf, error))
        return false;
    // Checks the whole list, not just what this file added: with two devices already in it, a
    // fault in the file's first device is told as device 3. A refused list is not rolled back, so
    // a caller wanting all or nothing should read into a fresh one.
    error = catalogueFault(list);
    return error.isEmpty();
}

bool ReadSlotList(const QByteArray& bytes, THavroSlotList& list, QString& error)
{
    // A slot left out would shift every later one to another number.
    if (!readList(bytes, kSlotListClass, Items::Strict, list, &THavroSlotList::Slots, slotOf, error))
        return false;
    // On success this also clears any text the caller left in error.
    error = CheckSlots(list.Slots);
    return error.isEmpty();
}

QString CheckSlots(const THavroSlots& slots)
{
    // Numbers slots from 1 in the text, so the slot at index 0 is told as parameter 1; an empty
    // table has no fault.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const QString fault = slotFault(slots[i]);
        if (!fault.isEmpty())
            return QStringLiteral("Параметр %1: ").arg(numtext::integer(qint64(i) + 1)) + fault;
    }
    return {};
}

bool HasMarkup(const QString& text) { return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>')); }

} // namespace logger
