#pragma once
// What the single-phase and the three-phase meters' pages declare alike:
// the interface and common tabs, the output functions and their captions, the discrete output's delay by
// its function, the energy units, the situation boxes of a mask, and the
// status texts.

#include "core/page/PageDeclaration.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace netmeters {

// The software verification code, four hexadecimal digits at least.
QString SysReqText(const QString& value);

// The current output's four functions, entered as their codes 1 to 4.
const QStringList& AOutFunctionItems();
// The caption of the value set over the network, by the current output's function.
QStringList HostValueCaption(std::optional<qint64> function);
// The discrete output's ten functions, by TprNetMeter's codes.
const QStringList& DOutFunctionItems();
// The delay of a discrete output, by its function: hundredths of a second
// for a return to a state, tenths for a switching delay, none otherwise.
std::optional<page::Step> DelayStep(qint64 function);
QStringList DelayCaption(std::optional<qint64> function);

const QStringList& ActiveEnergyUnits();
const QStringList& ReactiveEnergyUnits();
// The caption of an energy by the code 0..3 of its unit; plain for any other.
page::CaptionsBinding::Texts EnergyCaption(const QString& plain, const QString& stem, const QStringList& units);

// One check box per situation bit of a mask, under the mask's heading.
struct Situation {
    const char* name;
    const char* text;
    int bit;
};
// The boxes of a mask, bare to the right of their texts; returns the read.
page::ReadBuilder Situations(page::TabSheet& tab, const char* mask, const QString& heading,
                             std::span<const Situation> boxes);
inline page::ReadBuilder Situations(page::TabSheet& tab, const char* mask, const QString& heading,
                                    std::initializer_list<Situation> boxes)
{
    return Situations(tab, mask, heading, std::span<const Situation>(boxes.begin(), boxes.size()));
}

// The row of a check box of its own among the rows, bare to the right of
// its text, laid out before the read that feeds the box declares it.
inline page::Row BareRow(page::TabSheet& tab, const QString& text)
{
    return tab.rows(QString(), {QString()}).row(text);
}

// What makes a meter take a new phase setting or function bit over: the
// enable value (0x40 + the phase), a pause, command 29; results ignored.
page::FollowUp TakeOver(std::uint32_t enable);
inline constexpr std::uint32_t kPhaseTakeOver = 0x40;

// An output's tab: how it names its registers and controls by their stems
// (a meter with one output of a kind by the stem alone, one with two by
// the stem and the output's number), the sources it offers, by position,
// and how narrow its lists are. tagged: the boxes in words shared with
// other settings carry their bit as their Tag.
struct OutputTab {
    std::function<QString(const char*)> key;
    std::function<QByteArray(const char*)> name;
    QStringList sources;
    int listWidth;
    bool tagged;
};

// A current output's tab: its function, source and bounds, the value set
// over the network (captioned by the function), the alarm value when the
// watchdog trips (a DEVICEFUNC bit, taken over with takeOver), the averaged
// sources and the alarm level, then the boxes of its alarm mask.
void AOutRows(page::TabSheet& tab, const OutputTab& out, std::uint32_t takeOver, std::span<const Situation> mask);
// A discrete output's tab up to its fill factor over the network: its
// function, source, set points and hysteresis, the delay (its unit by the
// function), the PWM period, the delayed alarm and the alarm state. Returns
// the row of the box that switches the output on over the network, which
// each meter declares its own way before the mask.
page::Row DOutRows(page::TabSheet& tab, TDevicePage& page, const OutputTab& out);

// A lamp in the colour of its kind.
void Colour(const page::IndicatorDecl& lamp, const QColor& colour);

// The help topic of the common tab's lamps.
inline constexpr int kLampHelp = 58;
// The interface tab: address, rate, Modbus format and the hint on Enter.
void InterfaceRows(page::TabSheet& tab);
// The common tab: time in operation and the clock, name, version, hours
// run, the watchdog's time-out, the two statuses with their reset buttons,
// the self-diagnosis (after what `diagnosis` adds to DEVICEDIAG's read),
// the software code, the start delay and the indication mask's boxes.
void CommonRows(page::TabSheet& tab, std::span<const Situation> indication, int cellWidth, int cellSpacing,
                const std::function<void(page::ReadBuilder&)>& diagnosis = {});

} // namespace netmeters
