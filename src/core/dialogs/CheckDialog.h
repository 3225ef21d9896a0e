#pragma once
// The check of an instrument against reference signals, as one engine over
// a table of the model (CheckTable.h): it forces the test set-up on
// opening, shows the live values on a 100 ms tick through a plan of the
// read-and-show core built from the table, and writes what the operator
// chooses. What it changed is given back on closing as the model's table
// says.

#include "core/dialogs/CheckTable.h"
#include "core/dialogs/StepDialog.h"

#include <algorithm>
#include <memory>

class QTimer;
class TComboBox;
class TEdit;
class TprModel;

class TCheckDialog : public TStepDialog {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    TCheckDialog(const dialogs::Context& context, check::Table table);

    // Handlers.
    void FormShow();
    void FormClose();
    void MainTimerTimer();
    void ShowError(const QString& message) override;
    QString Perform(dlg::Verb verb) override;
    // The focus goes back to the parent of the control used.
    static void FocusParent(QWidget* control);
    // The reference input last accepted in the expected output's entry; 0
    // while none is.
    double InputValue() const { return inputValue_; }
    // A saved register given back now, and passed over by the restore of
    // what is left on closing; the lines of what the instrument refused.
    Unrestored GiveBackOnce(const QString& key);
    // For the table's own panels (check::OwnPanel): the tick's plan, the
    // operator's change of a register as the dialog's lists make it, a
    // handler whose failure is shown in a box, and an entry's number
    // within lowest..limit as single precision (none, the entry refused or
    // left, where it is no number, lies outside or no limit is known).
    page::ReadPlan& TickPlan() { return Plan(); }
    void OperatorsChange(const std::function<void()>& work) { ByOperator(work); }
    static void Guarded(const std::function<void()>& handler);
    static std::optional<double> EnteredWithin(TEdit* edit, const std::optional<double>& limit, double lowest = 0);
    // For the panels that take the expected output's reference input in a
    // way of their own: the input the dialog opens with (set before it
    // shows), the input started over at a value (the output worked out
    // anew), the output worked out for x (the input in the bounds' unit;
    // none where it cannot be told) with the bounds in single precision
    // where asked, and the sensor type's position shown (-1: none). Each
    // does nothing where the table has no reference input.
    void OpensWithInput(double value);
    void StartInputOver(double value);
    void WorkOutOutput(std::optional<long double> x, bool singleBounds);
    int SensorShown() const;
    // The names of the table's lists and buttons, whose use the own panels
    // hear of (check::OwnPanel::used).
    QStringList Controls() const;

    QTimer* MainTimer;

protected:
    void Opened() override;
    void Closing() override;
    bool GivesBack() const override;
    bool Keeps(const QString& key) const override
    {
        return TStepDialog::Keeps(key) || forced_.Holds(key)
               || std::ranges::any_of(own_, [&](const auto& own) { return own->keeps(key); });
    }
    // The forced registers and the panels' own hear of it too.
    void Sending(const QString& key, const QString& text) override;
    void Landed(const QString& key, const QString& text) override;

private:
    // A value shown read-only, as the tick fills it.
    static TEdit* newDisplay(QWidget* parent, const char* name);
    void build();
    // The registers the page does not name, named as the dialog shows them.
    void nameOwn();
    // The lists of every panel, the expected output's bounds among them, and
    // the bits shown after them.
    void addLists(class QGridLayout* grid, int& row);
    // The values of every panel under their headings, the expected output's
    // entry and result, and the boxes after them.
    void addValues(class QGridLayout* grid, int& row);
    void addButtons(class QVBoxLayout* column);
    void buttonClicked(const check::Button& b);
    QStringList SetUpLeft(const TAskedWrites& asked, const check::Steps& planned) const override;
    // What the press did not get: the first failure of its set-up's give-back
    // or of its required steps, or else the writes the instrument did not
    // confirm, each with the check's set-up it may have left there, the
    // registers its steps were still to write among it (SetUpLeft).
    void tellPress(const check::Button& b, const TAskedWrites& asked, const QString& failure);
    // Before a button's defaults that the instrument keeps: the check's own
    // set-up that its steps do not write, given back (CheckRestore.cpp);
    // where the instrument refused, the text of the one box that names what
    // stays, and nothing of the button's goes out.
    QString giveBackSetUp(const check::Button& b);
    TComboBox* addChoice(const check::Choice& choice, class QGridLayout* grid, int row);
    // The tick's reads: the values, the lists and a box that follows its
    // register, or the grid's.
    void planTick();
    void planChoice(const check::Choice& choice);
    void addToggle(const check::Toggle& toggle, class QGridLayout* grid, int row);
    void addBitBox(const check::BitShow& bits, class QGridLayout* grid, int row);
    void addServiceBox(const check::ServiceBox& box, class QGridLayout* grid, int row);
    // The panels of a kind, in the table's order.
    template <class Kind>
    std::vector<const Kind*> panels() const
    {
        std::vector<const Kind*> found;
        for (const check::Panel& p : table_.panels)
            if (const auto* kind = std::get_if<Kind>(&p))
                found.push_back(kind);
        return found;
    }
    // The first panel of a kind; none without one.
    template <class Kind>
    const Kind* panel() const
    {
        const auto all = panels<Kind>();
        return all.empty() ? nullptr : all.front();
    }
    // The first list of the role (Lists' sensor, subrange or outType); none
    // without one.
    const check::Choice* list(std::optional<check::Choice> check::Lists::*role) const;
    void planPanel(const check::Panel& panel);
    void chosen(const check::Choice& choice, TComboBox* box);
    // Names the sub-range items after the captions of a sensor type.
    void rebuildSubranges(int sensorType, check::NamedBy by);
    // The expected output (CheckTable.h, CheckExpected.cpp): its bounds
    // after the lists, its entry and result after the values.
    void addBounds(class QGridLayout* grid, int& row);
    void addExpected(class QGridLayout* grid, int& row);
    void planExpected();
    void expectedEnter(TEdit* edit);
    // The entry left without an accepted Enter shows the input taken last.
    void inputLeft(TEdit* entry);
    void boundEnter(TEdit* edit, bool high);
    // The bounds' labels by the sensor type shown, when it changed or always.
    void labelBounds(bool always);
    // The output worked out from the input as typed, then as the own panels
    // work it out.
    void showExpected();
    // The own panels hear of the operator's use of a list or a button.
    void heardUse(const char* control);
    // Runs what the operator asked for, every result ignored but told: a
    // write the instrument did not confirm is named in one box, with what
    // of the check's set-up the instrument may keep instead.
    void runIgnoring(const check::Steps& steps);
    // The grid of a module of several channels (CheckGrid.cpp).
    QWidget* buildGrid();
    QWidget* gridCell(const check::Cell& cell, QWidget* panel);
    // A row's cells in their columns, each named by the row's caption and
    // its column's head (heads: the last heading row's), the first the
    // buddy of the row's label.
    struct GridPlace {
        class QGridLayout* layout;
        int row;
        class QLabel* label;
    };
    void addGridCells(const check::GridRow& r, const QStringList& heads, const GridPlace& place);
    void planGrid();
    void gridEnter(TEdit* edit);
    void fillList(TComboBox* box, const QStringList& items);
    // The lists' items the instrument gives, on opening.
    void fillGridLists();
    check::Steps boxSteps(const QString& name, int tag) const;
    // The grid's inputs as the analog-input tabs show them.
    void planInputs(const check::InputValues& inputs);
    // What the check forces and sets up on opening (CheckRestore.cpp),
    // given back on closing.
    void forceSettings();
    // The set-up of the table's own panels.
    void setUpForCheck();
    // The table's own panels laid out in a slot.
    void layOutOwn(check::Place place);
    // The own panel made for a panel of the table; none for another kind
    // or an own panel without a maker.
    check::OwnPanel* made(const check::Panel& panel) const;

    check::Table table_;
    // The table's lists by role and its one-of-a-kind panels (none where
    // the table has no such). A table without a sensor list has an unnamed
    // one here.
    const check::Choice* sensor_ = nullptr;
    const check::Choice* subrange_ = nullptr;
    const check::Choice* outType_ = nullptr;
    const check::SubrangeNames* subrangeNames_ = nullptr;
    const check::Expected* expected_ = nullptr;
    const check::Grid* grid_ = nullptr;
    const check::Forced* forcedPanel_ = nullptr;
    double inputValue_ = 0;
    // The input the dialog opens with.
    double openingInput_ = 0;
    // The entry's text that inputValue_ was taken from.
    QString acceptedText_;
    // The sensor type the bounds' labels name; none before the first tick.
    int labelled_ = -2;
    // The frame of the values: where the focus rests while the operator is
    // in no control, so that the tick fills every list.
    QWidget* values_ = nullptr;
    // The columns of values in a row: one, or more where values stand beside
    // each other.
    int columns_ = 1;
    // The forced registers that were read, with the texts they held.
    TSavedSettings forced_{Node(), &Opener().names};
    // The registers of the set-up whose factory settings the instrument did
    // not confirm at the last press that wrote them (kDefaultsKept): closing
    // gives these back, and only these, while the factory settings are kept.
    QStringList unlanded_;
    // The table's own panels (check::Own), made for this dialog.
    std::vector<std::unique_ptr<check::OwnPanel>> own_;
};
