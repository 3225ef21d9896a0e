#pragma once
// What the regulators' tabs and dialogs share: the sensors the page names
// itself, and how a decimal point read hands its value on.

#include "core/dialogs/CheckTable.h"
#include "core/dialogs/DialogSteps.h"
#include "core/features/DialogPick.h"
#include "core/features/SensorList.h"
#include "core/page/PageDeclaration.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "kits/controller/ControllerParts.h"
#include "kits/service/ServiceCommands.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace regulators {

using controller::DecimalsText;

// The decimal points a page last read, channel by channel: the live and
// settings tabs' reads give the decimals of a channel's values, the
// settings tabs' alone the bounds of its scale entries, so a value shown
// live never narrows what the user may enter. Forgotten each time the page
// is shown.
class ChannelPoints {
public:
    static constexpr int kMaxChannels = 4;

    void Reset();
    // Where a DECIMALPOINT read publishes (see DecimalsText).
    page::Published& Decimals(int channel) { return decimals_.at(std::size_t(channel - 1)); }
    page::Published& Limits(int channel) { return limits_.at(std::size_t(channel - 1)); }

    // The decimals of channel n's values: those last read, three until then.
    int DecimalsOf(int channel) const;
    // The bounds of channel n's scale entries: four digits with the point
    // last read, -999...9999 until then; other channels get that pair too.
    page::Range LimitsOf(int channel) const;
    // The format and bounds of channel n as they stand when a value is
    // shown or an entry tested.
    page::Format ValueFormat(int channel) const;
    page::RangeSource ScaleRange(int channel) const;

private:
    std::array<page::Published, kMaxChannels> decimals_;
    std::array<page::Published, kMaxChannels> limits_;
};

// A check's choice of sensor n: its type, then the decimal point and the
// scale that show it (the signal types each their own, every other sensor
// one decimal over 0…50), the scale in the locale's form; the results are
// not looked at.
dlg::Steps SensorPreset(int n, int sensor);

using controller::Items;

// The end of a regulator's live tab: the cold junction's temperature (kept
// while the user is in it), the lamp lit while DEVICEDIAG's read (diag)
// says compensation is off, and the buttons that open the calibration,
// enabled in protected mode, and the check.
void AddColdJunctionAndDialogs(page::TabSheet& tab, page::ReadBuilder& diag, int textLength,
                               std::function<void(TDevicePage&)> calibrate, std::function<void(TDevicePage&)> check);

// The checks' box of the cold-junction compensation, ticked while
// DEVICEDIAG says it is off: the state it switches is given back on
// closing.
check::CommandBox CompensationBox();

// The registers as a check found them: read on opening with the retries of
// a parameter read, and written back by the button that ends the check,
// each retried, one whose read failed left alone and one the instrument
// still refuses named in the one box of what closing could not give back,
// unless the check never wrote it with another value.
dlg::Step KeepFound(const std::vector<QString>& keys);
dlg::Step GiveFoundBack(const std::vector<QString>& keys);

// The checks' and service tabs' compensation box.
inline const QString kCompensationBoxText = QStringLiteral("Отключить компенсацию термоЭДС ХС");

// The word the regulators take before a service command.
inline const page::ServiceUnlock kServiceUnlock{"CALIBRATIONENABLE", chosen::kRegulatorServiceGuard};

// The operative menu's values of each channel, six to a channel in two
// registers (OPERPARAMn_0 holds positions 0-3, OPERPARAMn_1 positions 4 and
// 5), each position a nibble: a list per position and channel,
// cbOperParam<position>_<channel>, its Tag the nibble's lowest bit, read
// channel by channel under the heads "Канал n".
void AddOperativeLists(page::TabSheet& tab, int channels, const QStringList& items, int visibleItems = 0);

// The general tab's menu passwords, each in the row of the box that switches
// it on (ticked while DEVICEFUNCTION's bit of its menu is clear), then the
// blocking time after power-on and the indication period: the reads in the
// instrument's order, CONFIGPASS, OPERPASS, DEVICEFUNCTION, STARTDELAY,
// INDICATIONCYCLE.
void AddPasswordsAndTimings(page::TabSheet& tab);

// The read before a regulator's calibration opens: DEVICEDIAG, refused
// while the instrument is in check mode (bit 3) or when its mode cannot be
// read.
inline page::PickRead CheckModeRead()
{
    constexpr int kCheckModeBit = 3;
    return {QStringLiteral("DEVICEDIAG"),
            [](const QString& value) {
                if ((numtext::toStatusWord(value) >> kCheckModeBit) & 1u)
                    return page::Picked::Refused(
                        QStringLiteral("Прибор находится в режиме Поверка.\r\nНастройка невозможна!"));
                return page::Picked::Open();
            },
            QStringLiteral("Не удалось определить режим работы прибора.\r\nНастройка невозможна!")};
}

} // namespace regulators
