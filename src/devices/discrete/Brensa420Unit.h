#pragma once
// The settings page of the discrete I/O modules, declared once over a
// variant that says how many channels the module has, what its tabs are
// called and how it reads a value kept in several registers. Brensa-420 is
// the first variant; its sixteen-channel kin follow the same tabs.

#include "core/nodes/prNode.h"
#include "core/ui/DevicePage.h"

#include <span>

class TprDiscreteModule;

namespace discrete {

struct LoopBackRow;

struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
};

struct TDiscreteVariant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    int help;
    // The module's channels, and how many of them an indicator register holds.
    int channels;
    int indicatorGroup;
    // In page order, at the indexes of TBrensa420Form::TabIndex.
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
};

std::span<const TDiscreteVariant> DiscreteVariants();

// The indication mode's list position of a code (ICON1 + 256 * ICON2),
// -1 for none; and the code an item writes.
int IndicationIndex(qint64 code);
qint64 IndicationCode(int index);

// The self-diagnostics word: its error code, or that there is none.
QString SelfDiagText(quint32 word);

} // namespace discrete

class TBrensa420Form : public TDevicePage {
    Q_OBJECT
public:
    // The tabs by their place on the page, fixed whether shown or not.
    enum TabIndex { tabInterface, tabInOut, tabIndication, tabCounters, tabCommon, tabExtraInOut, tabExtraParameters,
                    tabTest };

    TBrensa420Form(TprNode& node, QWidget* host, const discrete::TDiscreteVariant& variant);

    const discrete::TDiscreteVariant& Variant() const { return variant_; }
    TprDiscreteModule& Module() const;

private:
    void BuildTabs();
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
    // A row of buttons, one per channel, each writing its channel's bit
    // (1 << Tag) to the key.
    void BuildResets(page::TabSheet& tab, const QStringList& names, const QString& caption, const QString& hint,
                     const QString& key);
    // One such button in the next column, for bit.
    void BuildReset(page::TabSheet& tab, const QString& name, int bit, const QString& caption, const QString& hint,
                    const QString& key);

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
