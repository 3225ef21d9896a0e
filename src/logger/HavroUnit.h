#pragma once
// The data logger's settings page: its clock, its own settings, and the
// table of the parameters it polls (slots), which the user edits here,
// reads from and writes into the logger, and keeps in slot-list files.

#include "core/page/DevicePage.h"
#include "logger/HavroClasses.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QLabel;
class QTableWidget;
namespace page {
class SlotTable;
}

class THavroForm : public TDevicePage {
    Q_OBJECT
public:
    THavroForm(TprNode& node, QWidget* host);
    ~THavroForm() override;

    // The catalogue beside the program, or in the source tree of a build
    // outside it.
    static QString CatalogueFile();

    // Clock tab.
    void bbRTCSyncClick();
    void bbRTCChangeClick();
    void SetRTC(const QDateTime& value);

    // Slot table tab.
    void bbAddSlotClick();
    void bbEditSlotClick();
    void bbDeleteSlotClick();
    void bbUpClick();
    void bbDownClick();
    void bbReadSlotsClick();
    void bbWriteSlotsClick();
    void bbLoadSlotsFromFileClick();
    void bbSaveSlotsToFileClick();
    void SlotsToList();
    void SlotToList(int position);

    const logger::THavroDeviceList& Catalogue() const { return catalogue_; }
    const logger::THavroSlots& Slots() const { return slots_; }

    QTableWidget* lvSlots = nullptr;
    QLabel* lbProgress = nullptr;

protected:
    void PrepareShow() override;

private:
    void buildClockTab();
    void buildSettingsTab();
    void buildSlotTab();
    void refreshSlotButtons();
    void loadCatalogue();
    int selectedRow() const;
    void selectRow(int row);
    void moveSlot(int from, int to);
    // Opens the slot editor on the slot (none: a new one); true on OK with
    // the slot filled from it.
    bool editSlot(const QString& caption, logger::THavroSlot& slot, bool fresh);
    // A transfer of the table, a long operation of the page: its commands
    // stay disabled until it ends.
    void transfer(const QString& title, const std::function<void(page::LongRun&)>& run);
    // The outcome of a transfer; a failed write names how many slots the
    // logger holds whole.
    // cleared: the logger confirmed the new table that clears its archives.
    void showTransfer(int kind, bool reading, int written = 0, bool cleared = true);

    logger::THavroDeviceList catalogue_;
    logger::THavroSlots slots_;
    std::unique_ptr<page::SlotTable> table_;
};

namespace logger {
QWidget* MakeHavroPage(TprNode& node, QWidget* host);
} // namespace logger
