#pragma once
// What the pages of the four converters declare alike: the frame with the
// interface shown only, the status of the input, the sensor and range
// lists, the service commands behind the family's guard, the general and
// the service tab. A model is its input (thermocouple or resistance
// thermometer) and its series (110: configured in protected mode only;
// 150: editable outputs, a discrete output, configuration files).

#include "core/page/DialogRegistry.h"
#include "kits/converter/ConverterFrame.h"
#include "kits/service/ServiceCommands.h"

#include <optional>

class TprUlvan20X;

namespace ulvan20x {

// A model of the family as data: the one page class of its series builds
// every model from it. Written with designated initializers, so each flag
// is named where a model is declared.
struct Ulvan20XModel {
    const char* objectName;
    // Thermocouple and millivolt input; otherwise resistance thermometer
    // and resistance.
    bool thermocouple = false;
    // Editable outputs, a discrete output, configuration files.
    bool series150 = false;
    // The self-diagnosis shows "Авария" for any error bit, not the code.
    bool faultOnly = false;
    dialogs::Forms dialogs;
};

// DIAGNOSTICS bits.
inline constexpr int kAboveRangeBit = 4;
inline constexpr int kBelowRangeBit = 7;
inline constexpr int kDiscreteOutputBit = 16;
inline constexpr int kCompensationBit = 17;
inline constexpr int kNetworkControlBit = 20;

page::ServiceUnlock ServiceGuard();

// A range list's item: the range's number, a colon, and the label after
// two blanks where a read moved the sensor type, one where the user did.
QString RangeItem(int number, const QString& label, page::MovedBy by);

} // namespace ulvan20x

class TUlvan20XForm : public TConverterFrame {
    Q_OBJECT
public:
    TUlvan20XForm(TprNode& node, QWidget* host, const ulvan20x::Ulvan20XModel& model, const page::FrameTabs& tabs);

    TprUlvan20X& Node20X() const;

protected:
    void PrepareShow() override;

    const ulvan20x::Ulvan20XModel& Spec() const { return model_; }
    QStringList Sensors() const;
    // The range items of a sensor type (MEASURETYPE - 1); none for a type
    // beyond the list.
    std::optional<QStringList> RangeItems(int sensor, page::MovedBy by) const;

    void BuildInterface();
    // Tab 1: the status word and the values it guards, in the instrument's
    // order; withRanges: the range the instrument measures in (110 series).
    void BuildInOut(bool withRanges);
    // The network control of the output and the compensation switch, in
    // rows laid out before.
    void AddHostSwitch(page::TabSheet& tab, const page::Row& row);
    void AddCompensationSwitch(page::ReadBuilder diagnostics, const page::Row& row);
    void BuildGeneral(page::TabSheet& tab);
    void BuildService(page::TabSheet& tab);

private:
    ulvan20x::Ulvan20XModel model_;
};
