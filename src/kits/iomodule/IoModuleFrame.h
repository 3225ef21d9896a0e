#pragma once
// The frame of the Brensa I/O-module pages (the analog modules and the
// mains-voltage ones): the three tabs every such page carries
// ("Интерфейс связи", "Индикация", "Общие"), the INIT mode its address entry
// heeds, its captions, help and configuration files. What differs between
// the models is data (IoModuleSpec); a model's page adds its own tabs.

#include "core/features/SelfDiagnosis.h"
#include "core/page/DevicePage.h"

#include <span>

class TprIoModule;

namespace page {

// The two kinds of module: the analog ones show a display text and their
// channels' formats and take a 24-bit indication code; the mains-voltage
// ones a 16-bit code, and name their parity items by frame format.
enum class ModuleSeries { Analog, Mains };

// What a tab of the page holds.
enum class FrameTab { Interface, Indication, Common, Model };

struct FrameTabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
    FrameTab role;
};

// An item of the indication list and the code it stands for; a code shows
// the first item all of whose bits it has.
struct IndicationMode {
    const char* text;
    qint64 code;
};

// One indicator's column: its head, its group (1 or 2: GR1… or GR2…) and
// its bit in the group's registers.
struct IndicatorColumn {
    const char* head;
    int group;
    int bit;
};

struct IoModuleSpec {
    ModuleSeries series;
    // The page's help context.
    int help;
    // In page order.
    std::span<const FrameTabDef> tabs;
    std::span<const IndicationMode> modes;
    std::span<const IndicatorColumn> indicators;
    // The analog modules' channel rows on the indication tab, and whether
    // the channels are inputs or outputs.
    int channels = 0;
    bool outputChannels = false;
    // Which bits of SLFDGNS mean an error and which the code shows.
    DiagnosisBits diagnosis = {0x7FFF, 0x7FFF};
    // The status lamps' help.
    int lampHelp = 58;
    // The caption as the page shows: " /адрес: N" after the model, or
    // " - ", the description and " (адрес: N)".
    bool slashCaption = false;
    // Pending messages are processed between the name's and the version's
    // reads of the common tab.
    bool yieldsBeforeVersion = false;
};

// The indication modes of the analog modules: codes of ICON1 … ICON3.
extern const IndicationMode kAnalogInputModes[7];
// The same, named for a module whose channels are outputs.
extern const IndicationMode kAnalogOutputModes[7];
// The mains-voltage modules' modes: codes of ICON1 and ICON2.
extern const IndicationMode kMainsModes[5];

// The list position of a code, -1 for none; the code of a position, -1 for
// none; the list's items.
int IndicationIndex(std::span<const IndicationMode> modes, qint64 code);
qint64 IndicationCode(std::span<const IndicationMode> modes, int index);
QStringList IndicationItems(std::span<const IndicationMode> modes);
// The values of the indication register holding the code's byte from bit
// shift that some mode writes: the rule a file's value of it must pass.
StoredRule IndicationByte(std::span<const IndicationMode> modes, int shift);

} // namespace page

class TIoModuleFrame : public TDevicePage {
    Q_OBJECT
public:
    TIoModuleFrame(TprNode& node, QWidget* host, const page::IoModuleSpec& spec);

    TprIoModule& Module() const;
    const page::IoModuleSpec& Spec() const { return spec_; }
    // The place of the first tab of the role; -1 where the page has none.
    int IndexOf(page::FrameTab role) const;

private:
    void BuildInterfaceTab(page::TabSheet& tab);
    void BuildIndicationTab(page::TabSheet& tab);
    void BuildIndicators(page::TabSheet& tab);
    void BuildChannelRows(page::TabSheet& tab);
    void BuildCommonTab(page::TabSheet& tab);
    bool Analog() const { return spec_.series == page::ModuleSeries::Analog; }

    const page::IoModuleSpec& spec_;
    // What the interface tab's read of the self-diagnostics word last brought.
    page::Published initRead_;
};
