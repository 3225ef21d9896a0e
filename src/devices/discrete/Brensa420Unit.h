#pragma once
// The settings page of the discrete I/O modules, declared once over a
// variant that says how many channels the module has, which tabs it has
// and what they are called, and how it reads a value kept in several
// registers. Brensa-420 is the first variant; its sixteen-channel kin
// follow the same tabs, the self-return module with a tab of output
// functions in place of the two of a revision-17 firmware.

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"

#include <span>

class TprIoModule;

namespace discrete {

struct LoopBackRow;

// What a tab of the page holds; a variant lists the tabs it has.
enum class TabRole {
    Interface,
    InOut,
    Indication,
    Counters,
    Common,
    ExtraInOut,
    ExtraParameters,
    OutputFunctions,
    Test
};

struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
    TabRole role;
};

struct TDiscreteVariant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    int help;
    // The module's channels, and how many of them an indicator register holds.
    int channels;
    int indicatorGroup;
    // In page order; the revision-17 tabs are shown only on a module that
    // tells that revision when the page shows.
    std::span<const TabDef> tabs;
    // Whether the registers of a value kept in several (the indication
    // code, the clock) are all read when one fails, or no further.
    page::KeyReads multiKeyReads;
    // The model's row of the loop-back test.
    const LoopBackRow& (*loopBack)();
    // Channels that are inputs or outputs as DIRECTION says; counters and
    // the revision-17 tabs laid out a row per channel, as many channels
    // take too much room as columns.
    bool directions = false;
    bool channelRows = false;
    // When the test tab follows protected mode: when the page shows, or on
    // every tick.
    page::ProtectedModeRead protectedRead = page::ProtectedModeRead::AtShow;
    // The counters' overflow lamps.
    const char* overflowLamp = "lcLOverflow";
};

std::span<const TDiscreteVariant> DiscreteVariants();

} // namespace discrete

class TBrensa420Form : public TDevicePage {
    Q_OBJECT
public:
    // The tabs of the four- and sixteen-channel modules by their place on
    // the page, fixed whether shown or not.
    enum TabIndex {
        tabInterface,
        tabInOut,
        tabIndication,
        tabCounters,
        tabCommon,
        tabExtraInOut,
        tabExtraParameters,
        tabTest
    };

    TBrensa420Form(TprNode& node, QWidget* host, const discrete::TDiscreteVariant& variant);

    const discrete::TDiscreteVariant& Variant() const { return variant_; }
    TprIoModule& Module() const;
    // The place of the variant's tab of the role; -1 where it has none.
    int IndexOf(discrete::TabRole role) const;

private:
    page::TabSheet& TabFor(discrete::TabRole role) { return Tab(IndexOf(role)); }
    void BuildTabs();
    void BuildTab(discrete::TabRole role);
    void BuildInterfaceTab();
    void BuildInOutTab();
    void BuildIndicationTab();
    void BuildCountersTab();
    void BuildCommonTab();
    void BuildExtraInOutTab();
    void BuildExtraParametersTab();
    void BuildTestTab();
    // The sixteen-channel module's tabs of a row per channel.
    void BuildCounterRows();
    void BuildExtraInOutRows();
    void BuildExtraParameterRows();
    // The self-return module's output functions and times.
    void BuildOutputFunctionsTab();
    // A row of buttons, one per channel, each in its channel's cell of the
    // row and writing its channel's bit (1 << Tag) to the key; named by
    // names, or by the stem and the channel's number.
    void BuildResets(page::TabSheet& tab, const page::Row& row, const QStringList& names, const QString& hint,
                     const QString& key);
    void BuildResets(page::TabSheet& tab, const page::Row& row, const char* stem, const QString& hint,
                     const QString& key);
    // One such button at the place, for bit.
    void BuildReset(page::TabSheet& tab, const page::ControlName& name, int bit, const page::Place& place,
                    const QString& hint, const QString& key);

    const discrete::TDiscreteVariant& variant_;
    // What the interface tab's read of the self-diagnostics word last brought.
    page::Published initRead_;
};

// The sixteen-channel module's page: the same page over its own variant.
class TBrensa421Form : public TBrensa420Form {
    Q_OBJECT
public:
    using TBrensa420Form::TBrensa420Form;
};

// The self-return module's page: the sixteen-channel tabs up to the common
// one, then its output functions and the test.
class TBrensa422Form : public TBrensa420Form {
    Q_OBJECT
public:
    enum TabIndex { tabOutputFunctions = 5, tabTest = 6 };

    using TBrensa420Form::TBrensa420Form;
};
