#pragma once
// Declaration pieces that pages of several families write alike: numbered
// keys and names of the controls of an input, output or channel, the
// caption a row of such controls shows once, and the interface controls of
// the instruments that speak both protocols.

#include "core/page/PageDeclaration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace page {

// The register key or control name of number n: "SENSORTYPE" and 2 give
// "SENSORTYPE2".
QString Key(const char* stem, int n);
QByteArray Name(const char* stem, int n);

// The caption of control n in a row laid out across columns: the row's text
// before the control of the first column, nothing before the others.
QString RowCaption(int n, const char* text, int first = 1);

// The protocol, the address, the rate (9600 to 115200) and the Modbus
// parity of an instrument that speaks both protocols.
void AddProtocolAndLine(TabSheet& tab);
// The address, the rate and the parity alone, of an instrument that speaks
// Modbus only; help numbers from firstHelp on (0: none).
void AddLine(TabSheet& tab, int firstHelp = 0);

// An output type of a converter, in register order, with the range of the
// user's value; a page lists the items and takes the value's range by the
// chosen type.
struct OutputType {
    const char* item;
    double low;
    double high;
};
QStringList OutputItems(std::span<const OutputType> types);
// The output's share of its span in percent, one decimal, by the position of
// an output-type list ordered 0 … 5 mA, 0 … 20 mA, 4 … 20 mA, 0 … 1 V,
// 0 … 2,5 V, 0 … 5 V, 0 … 10 V: the value in mA or V as the instrument
// holds it (single precision), less the span's low end, times a factor.
std::vector<Format> OutputShareFormats();
std::vector<Range> OutputRanges(std::span<const OutputType> types);

// A status lamp (bit 0 of its register) with a "Сброс" button beside it
// that writes the register 0.
struct StatusReset {
    const char* key;
    const char* lamp;
    const char* button;
    const char* caption;
};
void AddStatusResets(TabSheet& tab, std::span<const StatusReset> statuses, int lampHelp);

} // namespace page
