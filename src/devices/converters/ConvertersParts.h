#pragma once
// What the converter pages share over the core's converter frame: the
// status tab, the service commands by role, the sensor, output and switch
// controls; and the frame of the two Ossimo pages built on it.

#include "kits/converter/ConverterFrame.h"
#include "kits/parts/PageParts.h"

#include <QDialog>
#include <QStringList>

#include <span>
#include <vector>

class TprModel;

namespace converters {

// The sensor types of the temperature converters as their pages and check
// dialogs list them; the item's position is the SENSORTYPE value.

// Resistance and resistance thermometers ("1: Сопротивление" ...).
QStringList ResistanceSensors();

// Voltage and thermocouples. The pages number their items and the check
// dialogs do not; some lists write the third tungsten-rhenium type without
// the dash.
QStringList ThermocoupleSensors(bool numbered, bool dashedA3);

// An output type and the range of the user's value (kits/parts/PageParts.h).
using page::OutputItems;
using page::OutputRanges;
using page::OutputType;

// The sensor wiring schemes of the resistance converters, in the order of
// the values of their two wiring bits.
QStringList WiringSchemes();

// The flag bits of the function switches and what they say about the output.
struct FunctionSwitches {
    int scaleOff;
    int reverse;
    int lowAlarmLevel;
    int host;
    QString reverseText;
    QString lowAlarmText;
    QString hostText;
};

// The texts of the status tab, which the model lines word differently.
struct StatusTexts {
    QString version = QStringLiteral("Версия программы:");
    QString selfDiag = QStringLiteral("Самодиагностика:");
    QString restarted = QStringLiteral("Устройство перезапускалось");
    // The identification displays keep what they show while the user is in them.
    bool keptWhileFocused = false;
};

// Where the sensor list and the sub-range list stand: rows of their own
// under these captions, or cells of rows a tab laid out.
struct SensorPlaces {
    page::Place sensor = "Тип датчика:";
    page::Place subrange = "Поддиапазон:";
};

using page::BaudRate;
using page::kConverterTabs;

// Service commands of the converters.
inline constexpr int kCmdCompensationOn = 20;
inline constexpr int kCmdCompensationOff = 21;
inline constexpr int kCmdClearRestart = 22;
using page::kCmdRestart;
inline constexpr int kCmdLowBorder = 27;
inline constexpr int kCmdHighBorder = 28;
// The status word's bit that says the cold-junction compensation is off.
inline constexpr int kCompensationOffBit = 4;

} // namespace converters

class TConverterForm : public TConverterFrame {
    Q_OBJECT
public:
    TConverterForm(TprNode& node, QWidget* host);

    void bbCalibrateClick() override;

    // The measured values give way to these texts, first set bit first.
    static page::StatusRule InputStatus();
    // A position measured between taught limits, and the absolute position,
    // which does not depend on them and so knows no range limits.
    static page::StatusRule PositionStatus();
    static page::StatusRule AbsolutePositionStatus();

protected:
    void BuildStatusTab(const QString& modelText, bool sensors, quint16 selfDiagMask,
                        const converters::StatusTexts& texts = {});
    // The wiring scheme of a resistance input as the diagnostics word shows
    // it, and whether it is the four-wire one that calibration needs (the
    // refusal shown when not).
    void AddWiringShown(page::ReadBuilder& diagnostics);
    bool FourWireShown(const QString& refusal) const;
    // The box that turns the cold-junction compensation off and on by a
    // service command, as the status word read by key last said it stands.
    void AddCompensationSwitch(page::TabSheet& tab, const char* key);
    // The sensor list and the sub-range list named after the sensor's ranges.
    // With listedOnly, a sensor type beyond the list leaves the sub-ranges as
    // they are. The lists stand under their captions, or where places says.
    void AddSensorAndSubrange(page::TabSheet& tab, const QStringList& sensors, int subranges, bool listedOnly = false,
                              const converters::SensorPlaces& places = {});
    void RebuildSubranges(int sensorType);
    // Names the items of a sub-range list after the sensor type's ranges, in place.
    void NameSubranges(TComboBox* box, int sensorType) const;
    // The output type and the filter, shared by the parameter tabs.
    void AddOutputType(page::ReadBuilder& flags, const QString& label = QStringLiteral("Тип выходного сигнала:"));
    void AddFilter(page::TabSheet& tab);
    void AddFunctionSwitches(page::ReadBuilder& flags,
                             const converters::FunctionSwitches& bits = CurrentOutputSwitches());
    void AddOutputIndicators(page::TabSheet& tab);
    // The temperature measured and the input signal it comes from, both
    // giving way to the status texts, then the output current it gives.
    void AddMeasuredValues(page::TabSheet& tab, const page::Guard& status, const char* inputKey, const char* inputName,
                           const QString& inputLabel);
    void AddHostCurrent(page::TabSheet& tab);
    // The DAC width and its two output codes (the frame's AddDacCodes).
    // keptWhileFocused: the codes stay still while the user is in them.
    void AddDac(page::TabSheet& tab, bool keptWhileFocused = false);
    // The switches of a current output.
    static converters::FunctionSwitches CurrentOutputSwitches();
    // The calibration dialogs leave the line's DTR as they need it; some
    // models want it raised again for the page.
    bool RaiseDtrAfterCalibration = false;
    void RaiseDtr();
    // Ranged converters name their sub-ranges before the first tick.
    void PrepareShow() override;

private:
    int subranges_ = 0;
    TComboBox* subrangeList_ = nullptr;
    TComboBox* wiringShown_ = nullptr;
};

// What the two Ossimo pages share beyond the converter frame: the caption
// with the address in parentheses, the 9600 line, the output currents of
// the fault cases, the sensor-insulation threshold, the identification
// displays that keep still while the user is in them.
class TOssimoForm : public TConverterForm {
    Q_OBJECT
public:
    TOssimoForm(TprNode& node, QWidget* host);

protected:
    // The measured insulation and the flag of the network-controlled output.
    void AddInsulation(page::TabSheet& io);
    void AddHostIndicator(page::TabSheet& io);
    // The function switches of the flags word (without the wiring field).
    void AddSwitches(page::ReadBuilder& flags);
    // The five output currents and the insulation threshold.
    void AddCurrents(page::TabSheet& params);
    void BuildOssimoStatus(const QString& modelText, quint16 selfDiagMask);
    // A display of the service tab.
    static void Service(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                        page::Format format = page::AsText());
};
