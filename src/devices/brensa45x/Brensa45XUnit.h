#pragma once
// The settings page of the Brensa-450, -451 and -452 modules: one tab per
// function block, at fixed places whatever the variant shows, so a tab's
// index always names the same block. The output tabs the variant lacks
// are hidden when the page shows; the service tab shows in protected mode.

#include "core/page/DevicePage.h"
#include "devices/brensa45x/Brensa45XClasses.h"

#include <array>
#include <memory>

namespace page {
class SlotTable;
struct SlotTableSpec;
} // namespace page

class TBrensa45XForm : public TDevicePage {
    Q_OBJECT
public:
    TBrensa45XForm(TprNode& node, QWidget* host);
    ~TBrensa45XForm() override;

    // The tabs by place; the page's own places never move.
    enum TabIndex {
        kInterfaceTab = 0,
        kInputsTab = 1,
        kAnalogOutputsTab = 2,
        kDiscreteOutputsTab = 3,
        kInputParametersTab = 4,
        kDiscreteInputParametersTab = 5,
        kAnalogOutputParametersTab = 6,
        kDiscreteOutputParametersTab = 7,
        kExternalControlTab = 8,
        // Regulator n's tab is kRegulatorTabs + n - 1.
        kRegulatorTabs = 9,
        kConvertersTab = 13,
        kComparatorsTab = 14,
        // Timer n's tab is kTimerTabs + n - 1, program n's kProgramTabs + n - 1.
        kTimerTabs = 15,
        kProgramTabs = 19,
        kCommonTab = 23,
        kServiceTab = 24,
        kTabCount = 25,
    };

    // The page's state, set anew each time it shows: the input channels'
    // decimal points, which the tabs reading DECIMALPOINTn publish (each
    // tab saying whether a failed read keeps the last one), and those the
    // input parameters tab alone last read, which bound its scale entries.
    std::array<page::Published, 4> DecimalPoints;
    std::array<page::Published, 4> ScalePoints;
    // The bounds of channel n's scale entries: four digits with the point
    // the input parameters tab last read, -999..9999 until it has.
    page::Range ScaleLimits(int channel) const;
    // Input channel n's value format, "%.3f" until its decimal point is known.
    QString ValueFormat(int channel) const;
    // A value shown in channel n's format.
    page::Format ChannelFormat(int channel) const;

    // The set-point programs 1 to 4, empty each time the page shows; each
    // program's tab alone changes it.
    std::array<brensa45x::TclSlots, 4> Programs;
    // The decimals of program n's set points: its input channel's decimal
    // point; while that cannot be read, those the program's view shows (0
    // until a point was read since the page showed).
    int ProgramDecimals(int program) const;
    // The most steps the user adds by hand.
    static constexpr int kMaxStepsByHand = 60;

    // The program tabs' commands, on program n.
    void bbAddSlotClick(int program);
    void bbEditSlotClick(int program);
    void bbDeleteSlotClick(int program);
    void bbUpClick(int program);
    void bbDownClick(int program);
    void bbReadSlotsClick(int program);
    void bbWriteSlotsClick(int program);
    void bbLoadSlotsFromFileClick(int program);
    void bbSaveSlotsToFileClick(int program);

protected:
    void PrepareShow() override;

private:
    void BuildInterfaceTab(page::TabSheet& tab);
    void BuildCommonTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
    void BuildRegulatorTab(page::TabSheet& tab, const page::Unit& regulator);
    void BuildTimerTab(page::TabSheet& tab, const page::Unit& timer);
    void BuildProgramTab(page::TabSheet& tab, const page::Unit& program);
    // The view of program n's steps, with its buttons and their commands.
    page::SlotTableSpec ProgramSpec(int program);
    page::SlotTable& ProgramTable(int program) const { return *programTables_.at(std::size_t(program - 1)); }
    // Program n's view anew, its set points in the decimals the page has now.
    void ShowProgram(int program);
    // Opens the step editor; true on OK with the step taken from it.
    bool EditStep(int program, const QString& caption, brensa45x::TclSlot& step);
    // A transfer of program n, a long operation of the page.
    void TransferProgram(int program, const QString& title, const std::function<void(page::LongRun&)>& run);
    std::array<std::unique_ptr<page::SlotTable>, 4> programTables_;
    // The decimals each program's view shows its set points in.
    std::array<int, 4> shownDecimals_{};
    void BuildInputParametersTab(page::TabSheet& tab);
    // The outputs' live values and lamps, and their settings.
    void BuildAnalogOutputsTab(page::TabSheet& tab);
    void BuildDiscreteOutputsTab(page::TabSheet& tab);
    void BuildAnalogOutputParametersTab(page::TabSheet& tab);
    void BuildDiscreteOutputParametersTab(page::TabSheet& tab);
    // The discrete inputs' settings and their control of the regulators.
    void BuildDiscreteInputParametersTab(page::TabSheet& tab);
    void BuildExternalControlTab(page::TabSheet& tab);
    void BuildConvertersTab(page::TabSheet& tab);
    void BuildComparatorsTab(page::TabSheet& tab);
    static void TimeControl(page::TabSheet& tab, const page::Unit& regulator, const page::Cell& controlCell,
                            const page::Cell& algorithmCell);
    int ValueDecimals(int channel) const;
};

namespace brensa45x {
QWidget* MakeBrensa45XPage(TprNode& node, QWidget* host);
} // namespace brensa45x
