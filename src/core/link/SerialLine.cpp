/*
 * Supplies the port error's fixed message and computes how long one character occupies the line.
 */
#include "core/link/SerialLine.h"

ComPortError::ComPortError(const QString& d) : std::runtime_error("Ошибка COM-порта."), detail(d) {}

double CharTimeMs(int baud, int dataBits, LineParity parity, LineStopBits stopBits)
{
    if (baud <= 0)
        return 0.0;
    const int parityBits = parity == LineParity::None ? 0 : 1;
    const int stop = stopBits == LineStopBits::One ? 1 : 2;
    // At 9600 baud with 8 data bits, no parity and one stop bit: 10 bits, about 1.04 ms.
    return (1 + dataBits + parityBits + stop) * 1000.0 / baud;
}

double CharTimeMs(const SerialLine& line)
{
    return CharTimeMs(line.baudRate(), line.dataBits(), line.parity(), line.stopBits());
}
