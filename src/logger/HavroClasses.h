#pragma once
// The logger's two lists: the catalogue of instruments it can poll, with
// their parameters (read from "Havro.xml" beside the program), and a slot
// list, its polling table (read from and written to the logger and to
// slot-list files). Both travel as object files (ObjectFile.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace logger {

enum THavroProtocol : quint8 { spAll, spModbus, spKelvo, spModbusASCII };
enum THavroMBOffset : quint8 { moNotUsed, mo1X, mo2X, mo3X, mo4X };
// Post-processing: 0 nothing, 1..4 a decimal point, 5..20 one bit, 21 inversion.
enum TParamAction : quint8 { paNothing = 0, paDec1 = 1, paBit1 = 5, paInv = 21 };

// A slot entered by hand has no catalogue device.
inline constexpr int kManualDevId = 255;
inline const QString kManualName = QStringLiteral("[Параметр выбран вручную]");
inline const QString kUnknownParameter = QStringLiteral(".[Неизвестный параметр]");
// The longest archive name the logger keeps.
inline constexpr int kArchNameLength = 32;

struct THavroParameter {
    QString ParamName;
    int ParamProtocol = spAll;
    int ParamMBOffset = moNotUsed;
    int ParamMBAddr = 0;
    int ParamKelvoCha = 0;
    int ParamKelvoAddr = 0;
    int ParamType = 0;
    int ParamAction = paNothing;
    bool operator==(const THavroParameter&) const = default;
};

struct THavroDevice {
    QString DevName;
    int DevID = 0;
    std::vector<THavroParameter> Params;
    bool operator==(const THavroDevice&) const = default;
};

struct THavroDeviceList {
    QString Header;
    std::vector<THavroDevice> Devices;
    QString Footer;
};

struct THavroSlot {
    QString ArchName;
    int DevAddr = 0;
    int ParamProtocol = spAll;
    int ParamMBOffset = moNotUsed;
    int ParamMBAddr = 0;
    int ParamKelvoCha = 0;
    int ParamKelvoAddr = 0;
    int ParamType = 0;
    int DevID = 0;
    QString FullName;
    int ParamAction = paNothing;
    bool operator==(const THavroSlot&) const = default;
};
using THavroSlots = std::vector<THavroSlot>;

struct THavroSlotList {
    QString Header;
    THavroSlots Slots;
    QString Footer;
};

// Display texts by stored value; a value outside the enumeration shows as
// its number.
QString ProtocolText(int value);
QString OffsetText(int value);
QString TypeText(int value);
QString ActionText(int value);
// Every text of the enumeration, in value order.
QStringList TypeTexts();
QStringList ActionTexts();

// Whether a protocol addresses its parameter as a Modbus register.
inline bool IsModbus(int protocol) { return protocol == spModbus || protocol == spModbusASCII; }
// The device's parameter a slot reads: on Modbus the one at the slot's
// register space and address, on Kelvo at its channel and register; none
// on any other protocol, whose register the catalogue does not name. The
// table's names and the slot editor both go by it.
const THavroParameter* MatchingParameter(const THavroDevice& device, const THavroSlot& slot);

QByteArray WriteDeviceList(const THavroDeviceList& list);
QByteArray WriteSlotList(const THavroSlotList& list);
// Read over what the list holds (collections are appended to); false with
// the error's text, the list keeping what was read before it. A field
// outside what the slot editor gives refuses the whole file, naming the
// slot (or the device and its parameter) and the field.
bool ReadDeviceList(const QByteArray& bytes, THavroDeviceList& list, QString& error);
bool ReadSlotList(const QByteArray& bytes, THavroSlotList& list, QString& error);
// The first slot with a field outside what the slot editor gives, as an
// error text naming it and the field; empty when every slot is within.
QString CheckSlots(const THavroSlots& slots);
// The largest catalogue or slot-list file the page reads.
inline constexpr qint64 kMaxListFileBytes = qint64{4} * 1024 * 1024;

// Characters the format cannot carry in a text: it has no escaping.
bool HasMarkup(const QString& text);

} // namespace logger
