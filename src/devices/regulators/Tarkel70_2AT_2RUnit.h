#pragma once
// The settings page of the Tarkel-70 and Tarkel-71 regulators: one page
// for the six output variants, told apart by a variant that says how many
// channels the instrument has, what its outputs are, which lamps show them,
// where the sensor lists come from, which device codes it offers, what its
// tabs are called and which dialogs it opens.

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "devices/regulators/RegulatorsParts.h"

#include <array>
#include <span>
#include <vector>

namespace regulators {

// What an output group of a channel drives.
enum class Output { Current, Comparator, None };

// Where a page's sensor lists come from: the instrument's variant (29 or
// 38 names), or the 29 names the page itself holds.
enum class SensorSource { Instrument, Page };

struct CurrentGroup;
struct ComparatorGroup;
struct GroupRows;
struct ChannelRows;

// The output groups of a channel tab's channels, H and L: a current output
// or a comparator each, or none.
struct ChannelGroups {
    std::array<const CurrentGroup*, 2> currents{};
    std::array<const ComparatorGroup*, 2> comparators{};
};

struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
};

// A control of an output row of the live tab: an output current's edit (its
// Tag the number of its OUTVALUE) or a lamp of DOUTS (its Tag the bit); no
// name leaves its column empty.
struct OutputCell {
    const char* name = nullptr;
    int tag = 0;
};

struct OutputRow {
    enum Kind { Currents, Lamps };
    Kind kind;
    const char* caption;
    int help; // 0: none
    // The letter of the heads over the row's columns, numbered by column
    // ("H": H1, H2, ...); empty or null: the row goes on under the heads
    // before it.
    const char* heads;
    std::array<OutputCell, 4> cells;
};

// A control whose help differs from its twins' on the other channels.
struct HelpAt {
    const char* name;
    int help;
};

// The settings tabs of a variant: its channel tabs, the general, operative
// and service tabs, and what their lists offer.
struct SettingsTabs {
    // The channels of each channel tab, in page order; the channels of one
    // tab have H outputs of one kind.
    std::span<const std::array<int, 2>> channelTabs;
    // The input functions the variant offers, from code 1: the first
    // sharedFunctions of the controllers' list, then its own.
    int sharedFunctions = 0;
    std::span<const char* const> inputFunctions;
    // How many of the operative values it offers, from the first.
    int operativeItems;
    // The inputs whose converter the service tab shows.
    int adcChannels;
    // The outputs whose converter it shows, by SELECTDACCHANNEL (the output
    // number from 0), in list order; none: no output group.
    std::span<const int> dacOutputs;
    // The device-code list shows the instrument's variant (item 1: the heater one).
    bool codeShowsVariant;
    // Tarkel-71: one common output L whose source the general tab chooses;
    // the L comparators have no fault state of their own.
    bool commonL = false;
    std::span<const HelpAt> helps = {};
};
struct TRegulatorVariant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    int help;
    // Tarkel-70 has two input channels, Tarkel-71 four.
    int channels;
    // The H output of each channel, and the L outputs.
    std::array<Output, 4> h;
    Output l;
    // In page order; the service tab, shown only in protected mode, is the last.
    std::span<const TabDef> tabs;
    // The outputs of the live tab, in their order on it; the currents are
    // read before the lamps' DOUTS or after it.
    std::span<const OutputRow> outputs;
    bool currentsFirst;
    SensorSource sensors;
    // What the service tab can give the instrument, and whether it may.
    std::span<const char* const> deviceCodes;
    bool deviceCodeSettable;
    dialogs::Forms dialogs;
    // The heater variant's calibration dialog and check caption; null where
    // the variant has none.
    const char* nakalCalibrateDialog = nullptr;
    const char* nakalCheckCaption = nullptr;
    // Null for a variant whose settings tabs stay empty for now.
    const SettingsTabs* settings = nullptr;
};

std::span<const TRegulatorVariant> RegulatorVariants();

} // namespace regulators

class TTarkel70_2AT_2RForm : public TDevicePage {
    Q_OBJECT
public:
    // The tabs by their place on the page; the channel tabs follow the live
    // tab, then come the general, operative and service tabs.
    enum TabIndex { tabInterface, tabInOut, tabFirstChannels };
    static constexpr int kMaxChannels = 4;

    TTarkel70_2AT_2RForm(TprNode& node, QWidget* host, const regulators::TRegulatorVariant& variant);

    const regulators::TRegulatorVariant& Variant() const { return variant_; }

    // Open the calibration or check dialog as the buttons do.
    void OpenCalibration();
    void OpenCheck();

protected:
    void PrepareShow() override;

private:
    void BuildTabs();
    void BuildInterfaceTab();
    void BuildInOutTab();
    // The cells of the live tab's output rows, row by row (see OutputRow).
    std::vector<page::Cell> OutputCells(page::TabSheet& tab) const;
    void BuildOutputCurrents(page::TabSheet& tab, const std::vector<page::Cell>& cells) const;
    void BuildOutputLamps(page::TabSheet& tab, const std::vector<page::Cell>& cells) const;
    void BuildChannelsTab(page::TabSheet& tab, std::array<int, 2> channels);
    void BuildInputRows(page::TabSheet& tab, const regulators::ChannelRows& rows, const page::Unit& u, int column);
    void BuildChannelValue(page::TabSheet& tab, const page::Cell& cell, const page::Unit& u, const char* stem,
                           const char* name, int help);
    // The values of output group 0 (H) or 1 (L) of a channel: its registers of its own.
    void BuildGroupValues(page::TabSheet& tab, const regulators::GroupRows& rows, const page::Unit& u, int column,
                          const regulators::ChannelGroups& groups, int group);
    // The lists and boxes a group has in its channel's OUTATTRIB.
    void BuildCurrentAttributes(page::ReadBuilder& attrib, const regulators::GroupRows& rows, const page::Unit& u,
                                int column, const regulators::CurrentGroup& g);
    void BuildComparatorAttributes(page::ReadBuilder& attrib, const regulators::GroupRows& rows, const page::Unit& u,
                                   int column, const regulators::ComparatorGroup& g);
    void BuildCommonTab(page::TabSheet& tab);
    void BuildOperativeTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
    // The help of a control named after its channel.
    int HelpOf(const QByteArray& name, int help) const;

    const regulators::TRegulatorVariant& variant_;
    // The channels' decimals and scale bounds, as the tabs last read them.
    regulators::ChannelPoints points_;
};
