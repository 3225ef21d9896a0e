#pragma once
// What the controllers' pages (the Tarkel-70/80 regulators and the
// Brensa-45X modules) declare alike: the rows of their common tab, of their
// inputs, comparators, outputs and cold junction, and the lists those rows
// offer. Each family fills them with its own lengths, widths and places;
// what a family names its own way stays in the family.

#include "core/page/DevicePage.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace controller {

// The head of the common tab: the instrument's name (at most nameLength
// characters), its firmware and its device code, shown by deviceCode.
// keptFocus: a good value is kept from a display while it has the focus.
void AddIdentity(page::TabSheet& tab, int nameLength, page::Format deviceCode, bool keptFocus);

// The days the instrument has worked, where place puts it.
void AddOperatingTime(page::TabSheet& tab, const page::Place& place, bool keptFocus);
// The block after power-on, in seconds.
void AddStartDelay(page::TabSheet& tab);

// Which faults of the first inputs form no functional alarm (ALARMMASK: four
// faults of each input, a bit each from bit 4 (n - 1); a set bit keeps the
// fault out): a heading, a row per fault and a column per input, a box a
// fault with its bit as its Tag; the boxes follow the instrument even under
// the user's focus.
void AddAlarmMask(page::TabSheet& tab, int inputs);

// The functional alarm's delay, written as an integer.
void AddAlarmDelay(page::TabSheet& tab, int width);

// The self-diagnosis status, its error bits errors, and the firmware's
// verification code, each where place puts it.
void AddSelfDiagnosis(page::TabSheet& tab, const page::Place& place, quint32 errors, int width);
void AddVerification(page::TabSheet& tab, const page::Place& place, int width);

// The cold junction's calibration point and its diode's voltage now, in
// rows of their own: the diode's first or last. The calibration point is
// read first.
enum class Diode { First, Last };
void AddJunctionCalibration(page::TabSheet& tab, Diode diode);

// What each of the first inputs measures, a column an input: its signal
// (read while INPUTDIAG lets it: a word that cannot be read or converted
// diagnoses nothing), its value and its measured value in the format the
// channel's decimal point gives (format, by the channel's number), each at
// most length characters. inWindowText: the values in the window's text
// colour.
struct InputValueRows {
    page::Row signal, value, measured;
};
void AddInputValues(page::TabSheet& tab, int inputs, const InputValueRows& rows,
                    const std::function<page::Format(int)>& format, int length, bool inWindowText);

// A channel's input rows: each control reads and writes the register of its
// stem and the channel's number, and carries that number as its Tag. A list
// is narrowed to characters.
page::ChoiceDecl AddSensor(page::TabSheet& tab, const page::Unit& u, const page::Place& place,
                           const QStringList& sensors, int characters);
void AddFilter(page::TabSheet& tab, const page::Unit& u, const page::Place& place, int characters);
// A bound of the channel's scale (stem LBT or HBT), in the range and format
// its decimal point gives; a file may set the point too, so it may store any
// bound a point gives.
void AddScaleBound(page::TabSheet& tab, const page::Unit& u, const char* stem, const char* name,
                   const page::Place& place, page::RangeSource range, page::Format format, int help);
void AddShift(page::TabSheet& tab, const page::Unit& u, const page::Place& place, page::Format format);
void AddCorrection(page::TabSheet& tab, const page::Unit& u, const page::Place& place, page::Range range);
// The correction factor's range: a hair beyond the shown bounds, so both
// pass as typed.
page::Range CorrectionRange();
// The decimal points a channel's list offers, by code.
const QStringList& DecimalPoints();
// A decimal point's read hands its value on only as a number of decimals,
// so a text that is none leaves the channel's format and bounds as they
// were.
QString DecimalsText(const QStringList& texts);
// A channel's decimal point, offered by DecimalPoints(): its read hands the
// channel's decimals to decimals and limits (see DecimalsText), for the
// values read after it on the same tick.
void AddDecimalPoint(page::TabSheet& tab, const page::Unit& u, const page::Place& place, page::Published& decimals,
                     page::Published& limits, int characters);

// The rows of a comparator or a converter: each control reads and writes
// the register of its key and carries tag as its Tag. The source lists the
// values it may watch, the function the comparator functions by their codes
// from 1, a set point takes a single-precision value in three decimals, a
// delay whole seconds up to longest.
void AddSource(page::TabSheet& tab, const QString& key, const page::ControlName& name, const page::Place& place,
               const QStringList& sources, int characters, int tag);
void AddComparatorFunction(page::TabSheet& tab, const QString& key, const page::ControlName& name,
                           const page::Place& place, int characters, int tag);
void AddSetPoint(page::TabSheet& tab, const QString& key, const page::ControlName& name, const page::Place& place,
                 int length, int help, int tag);
void AddDelay(page::TabSheet& tab, const QString& key, const page::ControlName& name, const page::Place& place,
              int longest, int length, int tag);

// The heads of the outputs' columns, each a label named headName and the
// output's number: the number, and its type once OUTTYPE is read; the bare
// number while the type cannot be read or converted.
void AddOutputHeads(page::TabSheet& tab, const std::vector<page::Unit>& outputs, const char* headName);
// A discrete output's time in hundredths of a second (HOSTDOUTPWM,
// HOSTDOUTDELAY), lowest and up to the register's 32 bits.
void AddHundredths(page::TabSheet& tab, const page::Unit& u, const char* stem, const char* name,
                   const page::Place& place, double lowest, int length, int help);

// The heads of the first channels' columns: "Канал n".
QStringList ChannelHeads(int channels);

// A list's items from the texts as written.
QStringList Items(std::initializer_list<const char*> texts);

// The first count input functions, by their codes from 1, as the
// controllers name them alike (ten at most); each adds its own after them.
QStringList InputFunctions(int count);
// The comparators' functions, by their codes from 1.
const QStringList& ComparatorFunctions();
// An input's filter times, by code.
const QStringList& Filters();

// The help contexts of a check's network control: the current an output
// takes from the network, and the box that hands an output to it.
inline constexpr int kHelpNetworkValue = 239;
inline constexpr int kHelpNetworkBit = 232;

} // namespace controller
