#pragma once
// The check of an instrument against reference signals, as one engine over
// a table of the model (CheckTable.h): it forces the test set-up on
// opening, shows the live values on a 100 ms tick and writes what the
// operator chooses. What it changed is given back on closing as the
// model's table says.

#include "core/ui/CheckTable.h"
#include "core/ui/SavedSettings.h"

#include <QDialog>

class QTimer;
class TComboBox;
class TEdit;
class TprModel;

class TCheckDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    TCheckDialog(TprModel& node, check::Table table);

    // Handlers.
    void FormShow();
    void FormClose();
    void MainTimerTimer();
    void ShowError(const QString& message);
    // Names the sub-range items after the captions of a sensor type.
    void RebuildSubranges(int sensorType);

    TprModel& Node() const { return node_; }
    bool Write(const QString& key, const QString& text);
    bool Read(const QString& key, QString& value);
    QString Cached(const QString& key) const;
    // Runs the steps in order; the message of the first failure, or empty.
    QString Run(const std::vector<check::Step>& steps, bool stopOnFailure);
    // The focus goes back to the parent of the control used.
    static void FocusParent(QWidget* control);
    // Set: closing keeps what the instrument holds; the defaults button is
    // disabled meanwhile.
    void SetDefaultsWritten(bool written);
    bool DefaultsWritten() const { return defaultsWritten_; }
    // Ticks or clears the dialog's switch box.
    void SetToggle(bool on);

    QTimer* MainTimer;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void addButtons(class QVBoxLayout* column);
    TComboBox* addChoice(const check::Choice& choice, class QGridLayout* grid, int row);
    void refreshDisplay(const check::Display& display, qint64 status);
    void refreshChoice(const check::Choice& choice);
    void refreshChoices();
    void refreshToggle();
    void refreshDisplays();
    void saveSettings();
    void addToggle(const check::Toggle& toggle, class QGridLayout* grid, int row);
    void chosen(const check::Choice& choice, TComboBox* box);
    void guarded(const std::function<void()>& handler);
    // The grid of a module of several channels (CheckGrid.cpp).
    QWidget* buildGrid();
    QWidget* gridCell(const check::Cell& cell, QWidget* panel);
    void refreshGrid();
    void gridRead(const check::GridRead& read, quint32& word);
    void gridValue(const check::GridRead& read, quint32 word);
    void gridBits(const check::GridRead& read);
    void gridEnter(TEdit* edit);
    void forceSettings();

    TprModel& node_;
    check::Table table_;
    bool shown_ = false;
    bool closing_ = false;
    bool defaultsWritten_ = false;
    TSavedSettings saved_{node_};
    // The forced registers that were read, with the texts they held.
    TSavedSettings forced_{node_};
};
