#include "logger/HavroClasses.h"

#include "core/registers/ObjectFile.h"

using namespace objectfile;

namespace havro {

namespace {

constexpr const char* kProtocolNames[] = {"spAll", "spModbus", "spKelvo", "spModbusASCII"};
constexpr const char* kOffsetNames[] = {"moNotUsed", "mo1X", "mo2X", "mo3X", "mo4X"};
constexpr const char* kTypeNames[] = {"rtBOOL", "rtUBYTE", "rtBYTE",  "rtUINT",   "rtINT",    "rtULONG",
                                      "rtLONG", "rtFLOAT", "rtDOUBLE", "rtASCIIZ", "rtUnknown"};
constexpr const char* kActionNames[] = {
    "paNothing", "paDec1",  "paDec2",  "paDec3",  "paDec4",  "paBit1",  "paBit2",  "paBit3",
    "paBit4",    "paBit5",  "paBit6",  "paBit7",  "paBit8",  "paBit9",  "paBit10", "paBit11",
    "paBit12",   "paBit13", "paBit14", "paBit15", "paBit16", "paInv"};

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
constexpr ClassDef kParameterClass{"THavroParameter", kParameterProps};

constexpr PropertyDef kDeviceProps[] = {
    {"DevName", Kind::Text},
    {"DevID", Kind::Integer},
    {"Params", Kind::Collection, {}, &kParameterClass},
};
constexpr ClassDef kDeviceClass{"THavroDevice", kDeviceProps};

constexpr PropertyDef kDeviceListProps[] = {
    {"Header", Kind::Text},
    {"Devices", Kind::Collection, {}, &kDeviceClass},
    {"Footer", Kind::Text},
};
constexpr ClassDef kDeviceListClass{"THavroDeviceList", kDeviceListProps};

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
constexpr ClassDef kSlotClass{"THavroSlot", kSlotProps};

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

QStringList actionTexts()
{
    QStringList texts{QStringLiteral("Ничего не делать")};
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
    o.values = {p.ParamName,          qint64(p.ParamProtocol),  qint64(p.ParamMBOffset), qint64(p.ParamMBAddr),
                qint64(p.ParamKelvoCha), qint64(p.ParamKelvoAddr), qint64(p.ParamType),     qint64(p.ParamAction)};
    return o;
}

THavroParameter parameterOf(const Object& o)
{
    return {o.text(0),       int(o.number(1)), int(o.number(2)), int(o.number(3)),
            int(o.number(4)), int(o.number(5)), int(o.number(6)), int(o.number(7))};
}

Object toObject(const THavroDevice& d)
{
    Object o(kDeviceClass);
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
    o.values = {s.ArchName,           qint64(s.DevAddr),       qint64(s.ParamProtocol), qint64(s.ParamMBOffset),
                qint64(s.ParamMBAddr), qint64(s.ParamKelvoCha), qint64(s.ParamKelvoAddr), qint64(s.ParamType),
                qint64(s.DevID),       s.FullName,              qint64(s.ParamAction)};
    return o;
}

THavroSlot slotOf(const Object& o)
{
    return {o.text(0),        int(o.number(1)), int(o.number(2)), int(o.number(3)),
            int(o.number(4)), int(o.number(5)), int(o.number(6)), int(o.number(7)),
            int(o.number(8)), o.text(9),        int(o.number(10))};
}

// A list read over what it holds: the file's values go on top of them.
template <class List, class Item>
bool readList(const QByteArray& bytes, const ClassDef& cls, List& list, std::vector<Item> List::*items,
              Item (*itemOf)(const Object&), QString& error)
{
    Object root(cls);
    root.values[0] = list.Header;
    root.values[2] = list.Footer;
    const bool ok = Read(bytes, cls, root, error);
    list.Header = root.text(0);
    list.Footer = root.text(2);
    for (const Object& o : root.items(1))
        (list.*items).push_back(itemOf(o));
    return ok;
}

} // namespace

QString ProtocolText(int value) { return textOf(kProtocolTexts, value); }
QString OffsetText(int value) { return textOf(kOffsetTexts, value); }
QString TypeText(int value) { return textOf(kTypeTexts, value); }
QString ActionText(int value) { return textOf(ActionTexts(), value); }
QStringList TypeTexts() { return kTypeTexts; }

QStringList ActionTexts()
{
    static const QStringList texts = actionTexts();
    return texts;
}

QByteArray WriteDeviceList(const THavroDeviceList& list)
{
    Object root(kDeviceListClass);
    root.values[0] = list.Header;
    for (const THavroDevice& d : list.Devices)
        root.items(1).push_back(toObject(d));
    root.values[2] = list.Footer;
    return Write(kDeviceListClass, root);
}

QByteArray WriteSlotList(const THavroSlotList& list)
{
    Object root(kSlotListClass);
    root.values[0] = list.Header;
    for (const THavroSlot& s : list.Slots)
        root.items(1).push_back(toObject(s));
    root.values[2] = list.Footer;
    return Write(kSlotListClass, root);
}

bool ReadDeviceList(const QByteArray& bytes, THavroDeviceList& list, QString& error)
{
    return readList(bytes, kDeviceListClass, list, &THavroDeviceList::Devices, deviceOf, error);
}

bool ReadSlotList(const QByteArray& bytes, THavroSlotList& list, QString& error)
{
    return readList(bytes, kSlotListClass, list, &THavroSlotList::Slots, slotOf, error);
}

bool HasMarkup(const QString& text)
{
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>'));
}

} // namespace havro
