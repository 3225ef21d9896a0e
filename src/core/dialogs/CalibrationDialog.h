#pragma once
// The metrological adjustment of an instrument, as one engine over a
// table of the model's points (CalibrationTable.h): it runs every exchange
// inside its DTR bracket, runs the table's moments and points as steps,
// refreshes the values through a plan of the read-and-show core, keeps the
// LEDs and lays the dialog out from the table.

#include "core/dialogs/CalibrationTable.h"
#include "core/dialogs/StepDialog.h"
#include "core/widgets/PageControls.h"

#include <array>

class QButtonGroup;
class QGridLayout;
class TLightCheck;
class TprModel;

namespace calib {

// An edit that reports losing the focus to another control of its window.
class EntryEdit : public TEdit {
    Q_OBJECT
public:
    using TEdit::TEdit;
    std::function<void()> onExit;
    void SetRed(bool red);
    // Esc: the focus goes to the edit's panel and onExit does not run, so
    // nothing is written; the text stays as typed.
    void Leave();
    // The focus goes to the edit's panel without running onExit: for an
    // exit that has already been run.
    void ToPanel();
    // Typed and left by Esc since it was last written: what the instrument
    // holds is not what the edit shows.
    bool Unsent() const { return unsent_; }
    void SetSent();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool leaving_ = false;
    bool unsent_ = false;
};

} // namespace calib

class TCalibrationDialog : public TStepDialog {
    Q_OBJECT
public:
    TCalibrationDialog(const dialogs::Context& context, calib::Table table);

    // Handlers.
    void FormShow();
    void FormClose();
    void rgCalibrationClick();
    void bbUpClick();
    void bbDownClick();
    void bbOutputSaveClick();
    // The up, down and save buttons of a trim group (0: the output trim,
    // 1: the addition's second trim).
    void TrimClick(int group, bool up);
    void TrimSaveClick(int group);
    // Takes the point of the button (bbInputCal, bbCJCCal).
    void CalibrateClick(const QString& button);
    void edCLBUExit(calib::EntryEdit* edit);
    // Enter: the edit is left as Tab would leave it, and only once that
    // was accepted does the focus go to its panel; no point is taken.
    void edCLBUEnter(calib::EntryEdit* edit);
    void bbUpdateClick();
    // Runs the closer's steps, whatever their outcome, and closes; a write of
    // them the instrument did not confirm is told first. A failure of its
    // required steps is told and keeps the dialog open.
    void CloserClick();
    void ShowError(const QString& message) override;
    QString Perform(dlg::Verb verb) override;
    // The selected point; -1 for none.
    int ItemIndex() const;
    // Clears the point selection when a channel or the mode changes.
    void CalChange();

protected:
    void Opened() override;
    void Closing() override;
    bool GivesBack() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Bracket;
    // The table's addition; the engine's own ways where it has none.
    const calib::Addition& addition() const;
    template <class Body>
    bool handle(calib::BracketEnd end, Body body);
    // Runs the steps, showing the failure that stops them.
    bool sequence(const calib::Steps& steps);
    // What the closer did not get: the failure that stopped its required
    // steps, or else the writes the instrument did not confirm, each with
    // the calibration's set-up it may have left (its steps' registers it
    // never reached among it) and an enable value left open.
    void tellCloser(const TAskedWrites& asked, const QString& failure);
    bool store(const calib::Point& point);
    // The trim group of the number; none when the table has no such group.
    const calib::Trim* trimOf(int group) const;
    // The chosen point when it is trimmed in the group; none otherwise.
    const calib::Trimmed* trimmedIn(int group) const;
    // The readings of the keys read and shown again.
    void reread(const QStringList& keys);
    bool take(const calib::Point& point);
    // The first edit whose text the point writes (on its choice as well,
    // when choosing) that lies outside its range; none when all are good.
    calib::EntryEdit* refusedEntry(const calib::Point& point, bool choosing) const;
    // Red, the focus back and a beep: the text is offered for correction.
    void refuse(calib::EntryEdit* edit);
    // What leaving the edit does: its text range-tested, then written or
    // only checked as the table says. False when refused or not written.
    bool leave(calib::EntryEdit* edit);
    // What leaving the edit writes to CLBU: the step as its trim or its
    // point says, the reference as a number or as typed.
    QString exitText(const calib::EntryEdit* edit, const calib::Trim* stepOf, const calib::Trimmed* trimmed) const;
    // An edit left by Esc is written as leaving it would have been before
    // anything that relies on it is sent; false when that failed.
    bool sendUnsent(const char* edit);
    void arm(const calib::Point& point);
    void disarmTrim();
    // No point chosen and none of the point controls enabled.
    void unchoose();
    void clearSelection();
    void refresh();
    const calib::Point* selected() const;
    calib::Range rangeOf(const calib::EntryEdit* edit) const;
    // The range of the point's reference where the table gives none.
    calib::Range nominalRange(std::size_t point) const;
    // The nominal value of a reference: its edit's initial text as the
    // table holds it once completed; none for a text that is no number.
    std::optional<double> nominalOf(const char* edit) const;
    void setDtr(bool on);
    // The names of the point's LEDs that a take concerns; every LED of the
    // point with all set.
    QStringList lampNames(const calib::Point& point, bool all) const;
    bool lampsOff(const calib::Point& point, std::vector<TLightCheck*>& lamps);
    void armChannels(const calib::Point& point);

    void build();
    // The table's texts shown again, once it has been completed.
    void retext();
    QWidget* buildPoints();
    QWidget* buildChannelPoints();
    QWidget* buildChannelChoice();
    void addLeds(const calib::Point& point, QGridLayout* grid, int row, QWidget* parent);
    QWidget* buildOutput();
    QWidget* buildTrim(const calib::Trim& trim, int group, QWidget* box, class QGridLayout* grid);
    QWidget* buildGroup(const calib::Group& group);
    QWidget* buildDisplays();
    void nameEntries();
    // The title of the group an edit stands in; empty outside groups.
    QString groupOf(const char* edit) const;
    calib::EntryEdit* newEntry(const calib::Edit& edit, QGridLayout* grid, int row, int column = 0);

    calib::Table table_;
    QButtonGroup* items_ = nullptr;
    // Each trim group's step edit and buttons.
    std::array<std::vector<QWidget*>, 2> trimControls_;
    std::vector<QWidget*> pointControls_; // reference edits and calibrate buttons
    int busy_ = 0;
};
