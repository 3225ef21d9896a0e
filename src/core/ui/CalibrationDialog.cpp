/*
 * Runs the calibration of an instrument from a table that describes the points, their steps and
 * the readings to show. Choosing a point runs its set-up and, on success, enables its controls;
 * trims, stores and takes then send commands, and a store or take lights its LEDs only once its
 * checks have passed. Work on the instrument runs inside handle, which counts nesting in busy_,
 * holds the DTR line where the table asks for it and shows errors. Registers saved at the first
 * showing are put back on closing.
 */
#include "core/ui/CalibrationDialog.h"

#include "core/link/SerialLine.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/ui/Lightchk.h"
#include "core/ui/PageControls.h"
#include "core/ui/WindowPlace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>

namespace calib {

void EntryEdit::SetRed(bool red)
{
    // The normal colour comes from WindowText because the Text role may still hold the red of an
    // earlier refusal.
    QPalette p = palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : p.color(QPalette::WindowText));
    setPalette(p);
}

void EntryEdit::focusOutEvent(QFocusEvent* event)
{
    TEdit::focusOutEvent(event);
    // Only a move to another control of the dialog counts: a message box or
    // another window taking over is no exit.
    const Qt::FocusReason reason = event->reason();
    if (onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        onExit();
}

} // namespace calib

using namespace calib;

namespace {

const QString kEnableKey = QStringLiteral("CALIBRATIONENABLE");
const QString kCommandKey = QStringLiteral("CALIBRATIONCOMMAND");
const QString kStatusKey = QStringLiteral("DIAGNOSTICS");
const QString kReferenceKey = QStringLiteral("CLBU");

// Time the instrument needs after a DTR edge.
constexpr int kDtrSettleMs = 300;
// Time the instrument takes to carry out a store or take a point.
constexpr int kTakeMs = 2000;
// Between the enable value and the command of an input point.
constexpr int kEnableSettleMs = 500;
// The instrument's calibration-error flag in its status word.
constexpr qint64 kCale = 0x2000;

QWidget* mainWindow()
{
    // The first visible main window found is used; with none the result is null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// Holds the busy cursor and, where the table sets dtrBracket, the DTR line for the length of one
// handler. The constructor raises the line and waits for the instrument to settle; the destructor
// lowers it unless the end is KeepRaised. As a local object it is released on early returns and
// exceptions too.
class TCalibrationDialog::Bracket {
public:
    Bracket(TCalibrationDialog& dialog, BracketEnd end) : dialog_(dialog), end_(end), line_(dialog.table_.dtrBracket)
    {
        platform::busyCursor().push();
        if (!line_)
            return;
        try {
            dialog_.setDtr(true);
            platform::sleepMs(kDtrSettleMs);
        } catch (...) {
            // A constructor that throws gets no destructor call, so the cursor has to be given
            // back here.
            platform::busyCursor().pop();
            throw;
        }
    }
    ~Bracket()
    {
        // With LowerThenPause the cursor stays busy through the final wait and is popped at the
        // very end; otherwise it is popped before the line is touched. Each path pops it exactly
        // once.
        if (end_ != BracketEnd::LowerThenPause || !line_) {
            platform::busyCursor().pop();
            if (!line_)
                return;
        }
        // An exception that left a destructor would end the program, so none may get out of here.
        try {
            if (end_ != BracketEnd::KeepRaised)
                dialog_.setDtr(false);
            if (end_ == BracketEnd::LowerThenPause)
                platform::sleepMs(kDtrSettleMs);
        } catch (...) {
            // The line failed while being released; its own failure report
            // has said so.
        }
        if (end_ == BracketEnd::LowerThenPause)
            platform::busyCursor().pop();
    }
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;

private:
    TCalibrationDialog& dialog_;
    BracketEnd end_;
    bool line_;
};

TCalibrationDialog::TCalibrationDialog(TprModel& node, Table table)
    : QDialog(nullptr), node_(node), table_(std::move(table))
{
    build();
}

// Gives the result of body, or false after an exception at the outermost level. The bracket is
// local to the try block, so it has closed before the message is shown. When bbUpdateClick throws
// inside FormShow, busy_ drops from 2 to 1, the exception passes on and the outer handle reports
// it once. A nested handler has its own bracket, whose end may lower DTR, so it belongs last in
// the outer body.
template <class Body>
bool TCalibrationDialog::handle(BracketEnd end, Body body)
{
    ++busy_;
    bool ok = false;
    try {
        Bracket bracket(*this, end);
        ok = body();
    } catch (const std::exception& e) {
        // A handler run by another one leaves through its caller's bracket
        // too: the error is shown once every bracket has closed.
        if (busy_ > 1) {
            --busy_;
            throw;
        }
        ok = false;
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
    --busy_;
    return ok;
}

void TCalibrationDialog::setDtr(bool on)
{
    // Without a port node or a port object there is no line to set, and the call does nothing.
    if (TprPort* port = node_.PortNode(); port && port->ComPort())
        port->ComPort()->setDtr(on);
}

bool TCalibrationDialog::Write(const QString& key, const QString& text)
{
    TprDevReg* reg = node_.Reg(key);
    // A key the node does not know counts as a failed write. Only successful writes are noted in
    // saved_, which restoreSaved works from.
    const bool written = reg && node_.WriteReg(reg, text);
    if (written)
        saved_.NoteWritten(key);
    return written;
}

bool TCalibrationDialog::Read(const QString& key, QString& value)
{
    TprDevReg* reg = node_.Reg(key);
    const bool ok = reg && node_.ReadReg(reg);
    // value is replaced even when the read fails, so callers have to go by the result and not by
    // the text.
    value = reg ? reg->Value : QString();
    return ok;
}

QString TCalibrationDialog::EditText(const char* name) const
{
    const auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QString();
}

int TCalibrationDialog::ItemIndex() const { return items_->checkedId(); }

const Point* TCalibrationDialog::selected() const
{
    // A button's id is the index of its point; with none checked the id is -1 and the result null.
    // The pointer leads into table_, so it stays valid when the selection is cleared.
    const int index = ItemIndex();
    return index >= 0 && index < int(table_.points.size()) ? &table_.points[std::size_t(index)] : nullptr;
}

TLightCheck* TCalibrationDialog::led(const Point& point) const
{
    return findChild<TLightCheck*>(QString::fromLatin1(point.led));
}

int TCalibrationDialog::ChannelIndex() const
{
    const auto* combo = findChild<QComboBox*>(QStringLiteral("cbChannel"));
    // A list with nothing selected has index -1, which is given as 0.
    return combo ? std::max(combo->currentIndex(), 0) : 0;
}

QString TCalibrationDialog::ChannelText() const
{
    const auto* combo = findChild<QComboBox*>(QStringLiteral("cbChannel"));
    return combo ? combo->currentText() : QString();
}

bool TCalibrationDialog::GroupMode() const
{
    const auto* combo = findChild<QComboBox*>(QStringLiteral("cbCalType"));
    return combo && combo->currentIndex() == 1;
}

int TCalibrationDialog::OutputIndex() const
{
    const auto* combo = findChild<QComboBox*>(QStringLiteral("cbOut"));
    // The list shows numbers from 1 while the result counts from 0, so 2 gives 1. A text that is
    // no number gives 0.
    const int number = combo ? combo->currentText().toInt() : 0;
    return number > 0 ? number - 1 : 0;
}

// With no point chosen, trims and stores do nothing until a new choice has run its set-up.
void TCalibrationDialog::CalChange() { clearSelection(); }

QStringList TCalibrationDialog::lampNames(const Point& point, bool all) const
{
    // A single LED goes by its plain name; LEDs per channel have the channel's text appended, so
    // the prefix led with outputs 1 and 2 gives led1 and led2. With all set every channel is
    // listed, as FormClose needs; otherwise only the current one, or all inputs in group mode.
    const QString prefix = QString::fromLatin1(point.led ? point.led : "");
    if (point.leds == Leds::One || !table_.channels)
        return point.led ? QStringList{prefix} : QStringList{};
    const bool input = point.leds == Leds::PerInput;
    QStringList items = input ? table_.channels->inputs : table_.channels->outputs;
    if (!all && !(input && GroupMode())) {
        const auto* combo = findChild<QComboBox*>(input ? QStringLiteral("cbChannel") : QStringLiteral("cbOut"));
        items = {combo ? combo->currentText() : QString()};
    }
    QStringList names;
    for (const QString& item : items)
        names << prefix + item;
    return names;
}

// A point's LEDs go dark when its take starts; one that cannot be found
// stops the take before anything is written.
bool TCalibrationDialog::lampsOff(const Point& point, std::vector<TLightCheck*>& lamps)
{
    // All LEDs are found before the first goes dark, so a missing one leaves the others as they
    // were. lamps hands them to the caller, which lights them again on success.
    for (const QString& name : lampNames(point, false)) {
        auto* l = findChild<TLightCheck*>(name);
        if (!l) {
            ShowError(QStringLiteral("Внутренняя ошибка: не найден ") + name);
            return false;
        }
        lamps.push_back(l);
    }
    for (TLightCheck* l : lamps)
        l->SetChecked(false);
    return true;
}

void TCalibrationDialog::armChannels(const Point& point)
{
    const bool output = point.kind == Kind::Output;
    auto* mode = findChild<QComboBox*>(QStringLiteral("cbCalType"));
    // The mode goes back to its first entry because index 1 is what GroupMode takes for the group,
    // and such a point cannot be taken for a group.
    if (mode && (output || point.individualOnly))
        mode->setCurrentIndex(0);
    if (mode)
        mode->setEnabled(!output && !point.individualOnly);
    if (auto* channel = findChild<QComboBox*>(QStringLiteral("cbChannel")))
        channel->setEnabled(!output);
    if (auto* out = findChild<QComboBox*>(QStringLiteral("cbOut")))
        out->setEnabled(output);
}

void TCalibrationDialog::ShowError(const QString& message)
{
    platform::errorBox(nullptr, message + QStringLiteral("\r\nПовторите настройку!"));
}

QString TCalibrationDialog::runSteps(const std::vector<Step>& steps)
{
    // The first failure ends the run and its text is returned; an empty text means success. An
    // action step does its own work, so neither the write nor pauseMs applies to it. step.text is
    // called only when its turn comes and so sees what earlier steps have changed.
    for (const Step& step : steps) {
        if (step.action) {
            const QString failure = step.action(*this);
            if (!failure.isEmpty())
                return failure;
            continue;
        }
        if (!Write(step.key, step.text(*this)))
            return step.failure.isEmpty() ? WriteFailure(step.key) : step.failure;
        if (step.pauseMs > 0)
            platform::sleepMs(step.pauseMs);
    }
    return {};
}

bool TCalibrationDialog::sequence(const std::vector<Step>& steps)
{
    const QString failure = runSteps(steps);
    if (!failure.isEmpty())
        ShowError(failure);
    return failure.isEmpty();
}

void TCalibrationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing starts the calibration. A second start would read the saved values
    // again after the dialog may have changed them.
    if (shown_)
        return;
    shown_ = true;
    CentreWindow(this, mainWindow());
    if (auto* update = findChild<QPushButton*>(QStringLiteral("bbUpdate")))
        update->setFocus();
    FormShow();
}

void TCalibrationDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no default button, so that Enter in an edit can never
    // send a command; on a focused button Enter presses it, as Space does.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCalibrationDialog::FormShow()
{
    handle(table_.bracketEnd, [this] {
        // Kept whatever the read's outcome: a failed read keeps an empty text.
        saved_.Clear();
        // These reads come before the onShow steps, which may write the same registers; afterwards
        // the values could be the dialog's own.
        for (const char* key : table_.saved) {
            QString value;
            Read(QString::fromLatin1(key), value);
            saved_.Keep(QString::fromLatin1(key), value);
        }
        if (!sequence(table_.onShow))
            return false;
        bbUpdateClick();
        return true;
    });
}

void TCalibrationDialog::done(int result)
{
    // closing_ is set before FormClose so that a second call during it cannot run it again;
    // edCLBUExit also keeps quiet from then on. A dialog that was never shown has saved nothing
    // and skips this.
    if (shown_ && !closing_) {
        closing_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TCalibrationDialog::FormClose()
{
    handle(BracketEnd::KeepRaised, [this] {
        if (table_.resetOnClose && !table_.resetChecked) {
            // Nothing more can be done about a failure here: the dialog closes.
            Write(kEnableKey, QStringLiteral("0"));
            Write(kCommandKey, QStringLiteral("0"));
        }
        // With resetChecked the first failed reset ends the handler, before the notice and
        // restoreSaved are reached.
        if (table_.resetOnClose && table_.resetChecked && !Write(kEnableKey, QStringLiteral("0"))) {
            ShowError(WriteFailure(kEnableKey));
            return false;
        }
        if (table_.resetOnClose && table_.resetChecked && !Write(kCommandKey, QStringLiteral("0"))) {
            ShowError(WriteFailure(kCommandKey));
            return false;
        }
        bool allDone = true;
        // The LEDs of all channels count, not just those of the current one, and a name without a
        // widget is passed over. One dark LED is enough for the notice.
        for (const Point& point : table_.points)
            for (const QString& name : lampNames(point, true))
                if (auto* l = findChild<TLightCheck*>(name); l && !l->Checked())
                    allDone = false;
        if (!allDone)
            platform::infoBox(nullptr, QStringLiteral("Проведены не все настройки!"));
        restoreSaved();
        return true;
    });
}

void TCalibrationDialog::restoreSaved()
{
    ReportUnrestored(saved_.Restore(), QStringLiteral("В приборе остались значения настройки."));
}

void TCalibrationDialog::rgCalibrationClick()
{
    // A reference or a step outside its range never reaches the instrument,
    // not even through the set-up of a point: the point is not chosen.
    if (const Point* point = selected())
        if (EntryEdit* edit = refusedEntry(*point, true)) {
            // unchoose disables the edits of all points, so refuse has to come after it to open
            // the faulty one again for correction.
            unchoose();
            refuse(edit);
            return;
        }
    handle(table_.bracketEnd, [this] {
        const Point* point = selected();
        if (!point)
            return true;
        // A choice that stops partway, by a failure or an exception, arms
        // nothing: no store or take may act for a set-up the instrument
        // never took.
        struct Arming {
            TCalibrationDialog& d;
            bool armed = false;
            ~Arming()
            {
                if (!armed)
                    d.unchoose();
            }
        } arming{*this};
        if (!sequence(point->setup))
            return false;
        arm(*point);
        arming.armed = true;
        return true;
    });
}

void TCalibrationDialog::arm(const Point& point)
{
    if (table_.channels)
        armChannels(point);
    const bool output = point.kind == Kind::Output;
    // An output point opens the trim controls and closes all point controls. Any other point
    // closes the trim controls and opens only its own edit and button.
    for (QWidget* w : trimControls_)
        w->setEnabled(output);
    for (QWidget* w : pointControls_) {
        const QByteArray name = w->objectName().toLatin1();
        w->setEnabled(!output && ((point.edit && name == point.edit) || name == point.button));
    }
}

void TCalibrationDialog::disarmTrim()
{
    for (QWidget* w : trimControls_)
        w->setEnabled(false);
}

void TCalibrationDialog::unchoose()
{
    clearSelection();
    disarmTrim();
    for (QWidget* w : pointControls_)
        w->setEnabled(false);
    // With no point chosen the mode and the input are free again.
    for (const char* name : {"cbCalType", "cbChannel"})
        if (auto* combo = findChild<QComboBox*>(QString::fromLatin1(name)))
            combo->setEnabled(true);
}

void TCalibrationDialog::clearSelection()
{
    // Clearing is no choice of the user's, so it runs no selection handler.
    if (QAbstractButton* checked = items_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for that one call and then set again.
        items_->setExclusive(false);
        checked->setChecked(false);
        items_->setExclusive(true);
    }
}

void TCalibrationDialog::bbUpClick() { trim(&Point::up); }

void TCalibrationDialog::bbDownClick() { trim(&Point::down); }

void TCalibrationDialog::trim(int Point::* command)
{
    // command names the field of the point to send and also tells which button to test. A missing
    // or disabled button stops the trim before the line is touched.
    auto* button = findChild<QPushButton*>(command == &Point::up ? QStringLiteral("bbUp") : QStringLiteral("bbDown"));
    if (!button || !button->isEnabled())
        return;
    handle(table_.bracketEnd, [this, command] {
        const Point* point = selected();
        if (!point || point->kind != Kind::Output)
            return true;
        if (!Write(kCommandKey, QString::number(point->*command))) {
            ShowError(WriteFailure(kCommandKey));
            return false;
        }
        return true;
    });
}

void TCalibrationDialog::bbOutputSaveClick()
{
    auto* button = findChild<QPushButton*>(QStringLiteral("bbOutputSave"));
    if (!button || !button->isEnabled())
        return;
    const bool stored = handle(table_.bracketEnd, [this] {
        const Point* point = selected();
        return point && point->kind == Kind::Output && store(*point);
    });
    // The refresh starts after the store's bracket has closed and runs in one of its own.
    // storeAlwaysRefreshes asks for it after a failed store too.
    if (stored || table_.storeAlwaysRefreshes)
        bbUpdateClick();
}

bool TCalibrationDialog::store(const Point& point)
{
    // Whatever the outcome, the point must be chosen again before the next
    // trim, where the model wants it so.
    struct Finish {
        TCalibrationDialog& d;
        ~Finish()
        {
            if (d.table_.clearAfterStore) {
                d.clearSelection();
                d.disarmTrim();
            }
        }
    } finish{*this};
    std::vector<TLightCheck*> lamps;
    if (!lampsOff(point, lamps))
        return false;
    if (!Write(kCommandKey, QString::number(point.store))) {
        ShowError(WriteFailure(kCommandKey));
        return false;
    }
    // A storeCheck from the table replaces both the fixed wait and the status test, and an empty
    // text from it means success. After a failure the LEDs stay dark.
    if (table_.storeCheck) {
        const QString failure = table_.storeCheck(*this);
        if (!failure.isEmpty()) {
            ShowError(failure);
            return false;
        }
    } else {
        platform::sleepMs(kTakeMs);
        if (!statusClear())
            return false;
    }
    for (TLightCheck* l : lamps)
        l->SetChecked(true);
    return true;
}

void TCalibrationDialog::CalibrateClick(const QString& buttonName)
{
    auto* button = findChild<QPushButton*>(buttonName);
    if (!button || !button->isEnabled())
        return;
    const QByteArray name = buttonName.toLatin1();
    // The chosen point counts only if it is no output and the pressed button is its own. Failing
    // that, the first point in the table with ownButton and this button is used, so such a point
    // can be taken without being chosen.
    const Point* point = selected();
    if (point && (point->kind == Kind::Output || name != point->button))
        point = nullptr;
    for (const Point& p : table_.points)
        if (!point && p.ownButton && name == p.button)
            point = &p;
    if (!point && table_.refreshWithoutPoint) {
        bbUpdateClick();
        return;
    }
    if (EntryEdit* edit = point ? refusedEntry(*point, false) : nullptr) {
        refuse(edit);
        return;
    }
    const bool taken = handle(table_.bracketEnd, [this, point] { return point && take(*point); });
    // With takeEndMs set the readings are refreshed after a failed take as well, following a pause
    // if the value is above 0. Without it only a successful take refreshes. Having no point counts
    // as a failed take.
    if (table_.takeEndMs) {
        if (*table_.takeEndMs > 0)
            platform::sleepMs(*table_.takeEndMs);
        bbUpdateClick();
    } else if (taken) {
        bbUpdateClick();
    }
}

// Tested before anything of the point is sent: a sequence may write other
// registers (a sensor type, a settling pause) long before the text itself.
EntryEdit* TCalibrationDialog::refusedEntry(const Point& point, bool choosing) const
{
    // The point's own edit is tested first and then, when an output is being chosen, the step
    // edit; the first one out of range is returned. An edit the dialog does not have refuses
    // nothing.
    std::vector<const char*> names;
    if (point.edit)
        names.push_back(point.edit);
    if (choosing && point.kind == Kind::Output && table_.trim)
        names.push_back(table_.stepEdit.name);
    for (const char* name : names)
        if (auto* edit = findChild<EntryEdit*>(QString::fromLatin1(name)); edit && !rangeOf(edit).contains(edit->text()))
            return edit;
    return nullptr;
}

void TCalibrationDialog::refuse(EntryEdit* edit)
{
    // A disabled edit cannot take the focus, so enabling comes first.
    edit->setEnabled(true);
    edit->SetRed(true);
    edit->setFocus();
    platform::beep();
}

bool TCalibrationDialog::take(const Point& point)
{
    std::vector<TLightCheck*> lamps;
    if (!lampsOff(point, lamps))
        return false;
    const auto light = [&lamps] {
        for (TLightCheck* l : lamps)
            l->SetChecked(true);
        return true;
    };
    if (point.kind == Kind::Sequence) {
        // The always steps follow even when the take has reported a failure. A failure among them
        // is shown, but the result and the LEDs depend on the take alone.
        const bool done = sequence(point.take) && light();
        if (!point.always.empty())
            sequence(point.always);
        return done;
    }
    // The enable value goes first and gets its settling time before the command starts the take.
    // The LEDs light only after both the status and the command register have been tested; the
    // second test is skipped when the first fails, so only one message appears.
    if (!Write(kEnableKey, QString::number(point.enable))) {
        ShowError(WriteFailure(kEnableKey));
        return false;
    }
    platform::sleepMs(kEnableSettleMs);
    if (!Write(kCommandKey, QString::number(point.command))) {
        ShowError(WriteFailure(kCommandKey));
        return false;
    }
    platform::sleepMs(kTakeMs);
    if (!statusClear() || !commandReset())
        return false;
    return light();
}

// The instrument's word on a store or a point it was to take.
bool TCalibrationDialog::statusClear()
{
    // The chain reports only the first thing that went wrong. Just the kCale bit is tested: a
    // status of 0x2001 is refused, while 0x1FFF passes.
    QString value;
    qint64 status = 0;
    if (!Read(kStatusKey, value))
        ShowError(QStringLiteral("Настройка не проведена - ошибка чтения DIAGNOSTICS!"));
    else if (!numtext::tryInt64(value, status))
        ShowError(QStringLiteral("Настройка не проведена - ошибка преобразования DIAGNOSTICS!"));
    else if (status & kCale)
        ShowError(QStringLiteral("Настройка не проведена - ошибка CALE!"));
    else
        return true;
    return false;
}

// The instrument clears the command once it has taken the point.
bool TCalibrationDialog::commandReset()
{
    // The register is read once, after take has waited kTakeMs. A value other than 0 at that
    // moment is a failure, with no second try.
    QString value;
    qint64 command = 0;
    if (!Read(kCommandKey, value))
        ShowError(QStringLiteral("Настройка не проведена - ошибка чтения CALIBRATIONCOMMAND!"));
    else if (!numtext::tryInt64(value, command))
        ShowError(QStringLiteral("Настройка не проведена - ошибка преобразования CALIBRATIONCOMMAND!"));
    else if (command != 0)
        ShowError(QStringLiteral("Настройка не проведена - ошибка сброса CALIBRATIONCOMMAND!"));
    else
        return true;
    return false;
}

// An edit's range is its point's, the step's for the step edit, or the one
// range of the table; an edit is armed only with its own point, so this is
// the chosen point's range whenever a point is chosen.
Range TCalibrationDialog::rangeOf(const EntryEdit* edit) const
{
    // entryRange overrides every other range. Otherwise the first point that names the edit
    // decides, so points sharing an edit need the same range, and an edit that no point names is
    // treated as the step edit.
    if (table_.entryRange)
        return *table_.entryRange;
    const QByteArray name = edit->objectName().toLatin1();
    for (const Point& point : table_.points)
        if (point.edit && name == point.edit)
            return point.range;
    return table_.stepRange;
}

void TCalibrationDialog::edCLBUExit(EntryEdit* edit)
{
    // Focus moves that a running handler causes (a control disabled under
    // the focus, a message box) are no entry of the user's.
    if (busy_ > 0 || closing_ || !isVisible())
        return;
    handle(table_.entryBracketEnd, [this, edit] {
        if (!rangeOf(edit).contains(edit->text())) {
            refuse(edit);
            return false;
        }
        // Without entryWrites leaving the edit only tests the text; nothing is sent.
        if (!table_.entryWrites) {
            edit->SetRed(false);
            return true;
        }
        // The step is scaled before it is sent when stepExitFactor is set: with a factor of 0.5 an
        // entry of 4 goes out as 2. Other edits go out as typed.
        const bool step = table_.stepExitFactor && edit->objectName() == QLatin1String(table_.stepEdit.name);
        const QString text =
            step ? numtext::general(numtext::toDouble(edit->text()) * *table_.stepExitFactor) : edit->text();
        const bool written = Write(kReferenceKey, text);
        if (!written) {
            ShowError(WriteFailure(kReferenceKey));
            edit->setFocus();
        }
        // Red stands for a range error alone, so it is cleared even if the write has failed; the
        // focus is then already back in the edit for another try.
        edit->SetRed(false);
        return written;
    });
}

void TCalibrationDialog::CloserClick()
{
    if (!table_.closer)
        return;
    handle(table_.bracketEnd, [this] {
        // The failure text is dropped because the dialog closes whatever these steps give; an
        // exception is still shown by handle. close stands outside, so FormClose runs after this
        // bracket has ended.
        runSteps(table_.closer->steps);
        return true;
    });
    close();
}

void TCalibrationDialog::bbUpdateClick()
{
    handle(table_.bracketEnd, [this] {
        refresh();
        // With a point chosen this runs its whole set-up again once the readings are shown; with
        // none chosen it does nothing.
        if (table_.rearmAfterRefresh)
            rgCalibrationClick();
        return true;
    });
}

void TCalibrationDialog::refresh()
{
    // The status is read once and gates all the readings of this refresh.
    QString value;
    qint64 status = 0;
    // An unreadable status hides nothing.
    if (!Read(table_.refreshStatusKey, value) || !numtext::tryInt64(value, status))
        status = 0;
    for (const Reading& reading : table_.readings)
        showReading(reading, status);
}

void TCalibrationDialog::showReading(const Reading& reading, qint64 status)
{
    auto* display = findChild<TEdit*>(QString::fromLatin1(reading.display));
    // Bits count from 0, so bit 3 tests the mask 8. The first set bit in the table's order wins,
    // and the reading's own registers are then not read.
    for (const auto& [bit, text] : reading.gate.bits)
        if (status & (qint64(1) << bit)) {
            display->setText(text);
            display->SetTextColour(reading.gate.colour);
            return;
        }
    QString value;
    // An earlier refresh may have left a gate's colour on the display, so it is put back before
    // any other text is shown.
    display->SetTextColour(clNavy);
    if (reading.switchKey) {
        qint64 state = 0;
        if (!Read(QString::fromLatin1(reading.switchKey), value)) {
            // Unless the table asks for the no-data text, the display keeps what it showed before.
            if (reading.switchFailShowsNoData)
                display->setText(rsNoData);
            return;
        }
        // A switch value that is no integer does not count as off, and the reading goes on to its
        // own register.
        if (numtext::tryInt64(value, state) && state == reading.offValue) {
            display->setText(reading.offText);
            return;
        }
    }
    if (!Read(QString::fromLatin1(reading.key), value)) {
        display->setText(rsNoData);
        return;
    }
    // The register has been read by now; only the text the user may be typing is spared.
    if (reading.keepWhileFocused && display->hasFocus())
        return;
    double number = 0;
    display->setText(numtext::tryDouble(value, number) ? numtext::fixed(number, reading.decimals) : rsError);
}
