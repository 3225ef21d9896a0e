#pragma once
// One named parameter of one instrument: where it lives on both protocols,
// its type, its four prebuilt requests and the text of its last value.

#include "core/link/Frames.h"

#include <QObject>
#include <QString>

class TprDevReg : public QObject {
    Q_OBJECT
public:
    explicit TprDevReg(QObject* owner = nullptr);
    // A register whose strings travel with the bytes of every word exchanged.
    static TprDevReg* CreateSwapped(QObject* owner, bool swap);

    // Rebuilds all four requests from scratch; called again whenever the
    // instrument's address changes.
    void Define(std::uint8_t address, std::uint8_t kelvoChannel, std::uint8_t kelvoRegister,
                std::uint16_t modbusRegister, std::uint32_t stringSize, TRegisterType type,
                std::uint8_t modbusFunction);

    void FinishModbusRead();
    void FinishKelvoRead();
    // Throw EConvertError or EOverflow before anything is sent.
    void SetModbusWriteValue(const QString& text);
    void SetKelvoWriteValue(const QString& text);
    // Whether two texts stand for one value of the register, compared as
    // its type converts them ("0" and "0,0" of a real one); a text the type
    // cannot take is the same only as itself.
    bool SameValue(const QString& a, const QString& b) const;

    // Empty the text first; it stays empty when the reply is rejected.
    bool ParseModbusRead(const TModbusFrame& reply, QString& text) const;
    bool ParseKelvoRead(const TKelvoFrame& reply, QString& text) const;
    bool CheckModbusWrite(const TModbusFrame& reply) const;
    bool CheckKelvoWrite(const TKelvoFrame& reply) const;

    TRegisterType type() const { return static_cast<TRegisterType>(ModbusReadFrame.RegType); }

    bool SwapASCII = false;
    TKelvoFrame KelvoReadFrame;
    TKelvoFrame KelvoWriteFrame;
    TModbusFrame ModbusReadFrame;
    TModbusFrame ModbusWriteFrame;
    QString Value;

private:
    // The data bytes of a Modbus write of the text; throws as
    // SetModbusWriteValue does. The count of bytes.
    int modbusData(const QString& text, std::uint8_t* data) const;
};

// A register key in the form keys are compared in: ASCII letters upper-cased,
// everything else as it stands. A general upper-casing would turn "ß" into
// "SS" and "ſ" into "S", and find a key that nobody wrote; keys also come
// from configuration files.
QString RegisterKeyForm(const QString& key);
