#pragma once
// A table of slots a page edits and moves to and from its instrument: the
// list on screen (one row per slot, read-only, whole-row selection), the
// buttons that add, change, delete and move a slot, read and write the
// table through the instrument's numbered window and keep it in files, and
// the progress line of a transfer. The family keeps the slots and their
// editor; the table shows them, enables its buttons by the selection and
// the limit of slots added by hand, and numbers its rows where it has a
// number column. A table's buttons reach no instrument while a long
// operation of the page runs.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;
class TDevicePage;

namespace page {

class TabSheet;

enum class SlotCommand { Add, Edit, Delete, Up, Down, Read, Write, Load, Save };
inline constexpr int kSlotCommands = 9;

struct SlotColumn {
    QString caption;
    int width;
};

struct SlotButton {
    QString caption;
    QString hint;
    int help = 0;
};

struct SlotTableSpec {
    // After the name of every control of the table ("lvSlots" + suffix):
    // empty for a page of one table, the table's number for a page of several.
    QString suffix;
    // The Tag of every control of the table.
    int tag = 0;
    // What a screen reader calls the list.
    QString name;
    std::vector<SlotColumn> columns;
    // The first column numbers the rows 1 … count, renumbered after every
    // insertion, deletion and move.
    bool numbered = false;
    // Add is enabled while the view has fewer rows.
    int maxByHand = 0;
    int help = 0;
    // Below the tab's rows, scrolling with them (a tab of many values
    // beside its table), instead of taking the room the tab has left.
    bool inRows = false;
    // In the order of SlotCommand; the two moves show arrows, not captions.
    std::array<SlotButton, kSlotCommands> buttons;
    // What each does; a failure it reports itself.
    std::array<std::function<void()>, kSlotCommands> actions;
    // A label of the row count after this text ("lbCount" + suffix); none when empty.
    QString countText;
    // The row's texts for slot i, without the number column.
    std::function<QStringList(int i)> texts;
};

class SlotTable {
public:
    // Builds the table into the tab, below its rows.
    SlotTable(TDevicePage& page, TabSheet& tab, SlotTableSpec spec);
    ~SlotTable();
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // The view anew from count slots (the family's list).
    void Fill(int count);
    // A row for slot i inserted at its place.
    void Insert(int i);
    void Remove(int row);
    // The rows of two slots that changed places show them anew; row to is selected.
    void Swap(int from, int to);
    // Slot row's texts anew.
    void Update(int row);
    // The selected row, -1 for none.
    int SelectedRow() const;
    void SelectRow(int row);
    // The buttons by the selection, the count and whether a long operation runs.
    void RefreshButtons();
    void Progress(const QString& text);

    QTableWidget* view() const { return view_; }
    QLabel* progress() const { return progress_; }
    QPushButton* button(SlotCommand command) const { return buttons_.at(std::size_t(command)); }

private:
    void setRow(int row, const QStringList& texts);
    void renumber();

    TDevicePage& page_;
    SlotTableSpec spec_;
    // The receiver of the controls' signals: the table may go before its
    // controls do, and takes its connections with it.
    std::unique_ptr<QObject> receiver_;
    QTableWidget* view_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* count_ = nullptr;
    std::array<QPushButton*, kSlotCommands> buttons_{};
};

} // namespace page
