#include "core/dialogs/CalibrationDialog.h"

#include "core/link/SerialLine.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/AskedWrites.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/CellNames.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace calib {

void EntryEdit::SetRed(bool red)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : p.color(QPalette::WindowText));
    setPalette(p);
}

void EntryEdit::Leave()
{
    unsent_ = unsent_ || isModified();
    ToPanel();
}

void EntryEdit::ToPanel()
{
    if (!parentWidget())
        return;
    leaving_ = true;
    parentWidget()->setFocus();
    leaving_ = false;
}

void EntryEdit::SetSent()
{
    unsent_ = false;
    setModified(false);
}

void EntryEdit::focusOutEvent(QFocusEvent* event)
{
    TEdit::focusOutEvent(event);
    if (leaving_)
        return;
    // Only a move to another control of the dialog counts: a message box or
    // another window taking over is no exit.
    const Qt::FocusReason reason = event->reason();
    if (onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        onExit();
}

} // namespace calib

using namespace calib;

namespace {

const QString kCommandKey = QStringLiteral("CALIBRATIONCOMMAND");
const QString kReferenceKey = QStringLiteral("CLBU");

// Time the instrument needs after a DTR edge.
constexpr int kDtrSettleMs = 300;

} // namespace

class TCalibrationDialog::Bracket {
public:
    Bracket(TCalibrationDialog& dialog, BracketEnd end) : dialog_(dialog), end_(end), line_(dialog.table_.bracket.dtr)
    {
        platform::busyCursor().push();
        if (!line_)
            return;
        try {
            dialog_.setDtr(true);
            platform::sleepMs(kDtrSettleMs);
        } catch (...) {
            platform::busyCursor().pop();
            throw;
        }
    }
    ~Bracket()
    {
        if (end_ != BracketEnd::LowerThenPause || !line_) {
            platform::busyCursor().pop();
            if (!line_)
                return;
        }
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

TCalibrationDialog::TCalibrationDialog(const dialogs::Context& context, Table table)
    : TStepDialog(context), table_(std::move(table))
{
    build();
    BindControls(table_.controls, ControlsOf(table_));
    if (table_.inputs)
        dlg::PlanInputs(Plan(), *this, *table_.inputs, fontMetrics());
    dlg::PlanLive(Plan(), *this, table_.statusKey, table_.readings);
    for (const int group : {0, 1})
        if (trimOf(group))
            for (const QString& key : addition().rereads(group))
                if (!Plan().find(key))
                    throw std::logic_error("a trim re-reads a value the refresh does not show: " + key.toStdString());
    std::vector<OwnName> own;
    for (const auto& [key, caption] : table_.names)
        own.push_back({QString::fromLatin1(key), caption});
    NameOwn(own);
}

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

const Addition& TCalibrationDialog::addition() const
{
    static const Addition engines;
    return table_.addition ? *table_.addition : engines;
}

void TCalibrationDialog::setDtr(bool on)
{
    if (TprPort* port = Node().PortNode(); port && port->ComPort())
        port->ComPort()->setDtr(on);
}

int TCalibrationDialog::ItemIndex() const { return items_->checkedId(); }

const Point* TCalibrationDialog::selected() const
{
    const int index = ItemIndex();
    return index >= 0 && index < int(table_.points.size()) ? &table_.points[std::size_t(index)] : nullptr;
}

void TCalibrationDialog::CalChange()
{
    const Steps changed = addition().channelChanged();
    if (changed.empty()) {
        clearSelection();
        return;
    }
    handle(addition().handlersEnd(), [this, &changed] {
        if (!sequence(changed))
            return false;
        clearSelection();
        return true;
    });
}

QStringList TCalibrationDialog::lampNames(const Point& point, bool all) const
{
    const QString prefix = QString::fromLatin1(point.led ? point.led : "");
    if (point.leds == Leds::One || !table_.channels)
        return point.led ? QStringList{prefix} : QStringList{};
    QStringList names;
    if (point.leds == Leds::PerOutput) {
        // The chosen output's number names its LED, whatever its item says.
        if (!all)
            return {prefix + QString::number(OutputIndex(*this) + 1)};
        for (const OutputChannel& output : table_.channels->outputs)
            names << prefix + QString::number(output.number);
        return names;
    }
    const QStringList& inputs = point.inputs.isEmpty() ? table_.channels->inputs : point.inputs;
    const QStringList items = all || GroupMode(*this) ? inputs : QStringList{ListText("cbChannel")};
    for (const QString& item : items)
        names << prefix + item;
    return names;
}

// A point's LEDs go dark when its take starts; one that cannot be found
// stops the take before anything is written.
bool TCalibrationDialog::lampsOff(const Point& point, std::vector<TLightCheck*>& lamps)
{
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
    const bool output = point.trimmed() != nullptr;
    auto* mode = findChild<QComboBox*>(QStringLiteral("cbCalType"));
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

bool TCalibrationDialog::sequence(const Steps& steps) { return dlg::Run(*this, steps, {.show = true}).isEmpty(); }

QString TCalibrationDialog::Perform(dlg::Verb verb)
{
    switch (verb) {
    case dlg::Verb::Refresh:
        bbUpdateClick();
        return {};
    case dlg::Verb::ChooseAgain:
        rgCalibrationClick();
        return {};
    case dlg::Verb::ClearChoice:
        clearSelection();
        disarmTrim();
        return {};
    case dlg::Verb::ShowSensor:
    case dlg::Verb::ShowSubrange:
        break;
    }
    return QStringLiteral("Внутренняя ошибка: действие не поддерживается");
}

void TCalibrationDialog::Opened()
{
    if (auto* update = findChild<QPushButton*>(QStringLiteral("bbUpdate")))
        update->setFocus();
    FormShow();
}

void TCalibrationDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no default button, so that Enter can never take a point
    // or send a command unasked (in an edit it accepts the entry); on a
    // focused button Enter presses it, as Space does.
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
    handle(addition().handlersEnd(), [this] {
        // The addition stays while it completes the table that holds it.
        if (const std::shared_ptr<const Addition> own = table_.addition; own && own->completeAtShow(table_, *this))
            retext();
        KeepSettings(table_.saved);
        if (!sequence(table_.moments.opening))
            return false;
        bbUpdateClick();
        return true;
    });
}

void TCalibrationDialog::Closing() { FormClose(); }

bool TCalibrationDialog::GivesBack() const { return TStepDialog::GivesBack() || !table_.moments.closing.empty(); }

// Every way of closing: the instrument is taken out of adjustment (an
// output left in trim mode would stay there), the registers the dialog
// changed are given back whatever became of that, and whatever the
// instrument still refuses is named in one box.
void TCalibrationDialog::FormClose()
{
    Unrestored left;
    handle(BracketEnd::KeepRaised, [this, &left] {
        values().set(dlg::kNotGivenBack, Unrestored());
        // A closing whose failure is shown is the instrument's own end of
        // the calibration, tried once; anything else it writes is given back.
        QString failure;
        const bool failureShown = addition().closingFailureShown();
        if (failureShown)
            failure = dlg::Run(*this, table_.moments.closing);
        else
            GivingBack([&] { failure = dlg::Run(*this, table_.moments.closing); }, true);
        left = values().get(dlg::kNotGivenBack);
        if (failureShown && !failure.isEmpty()) {
            // The box says what the instrument refused; the points are
            // beside the point then.
            ShowError(failure);
            left << GiveBackSaved();
            return false;
        }
        bool allDone = true;
        for (const Point& point : table_.points)
            for (const QString& name : lampNames(point, true))
                if (auto* l = findChild<TLightCheck*>(name); l && !l->Checked())
                    allDone = false;
        if (!allDone)
            platform::infoBox(nullptr, QStringLiteral("Проведены не все настройки!"));
        left << GiveBackSaved();
        return true;
    });
    ReportUnrestored(left, RemainsIn(QStringLiteral("значения настройки")));
}

void TCalibrationDialog::rgCalibrationClick()
{
    // A reference or a step outside its range never reaches the instrument,
    // not even through the set-up of a point: the point is not chosen.
    if (const Point* point = selected())
        if (EntryEdit* edit = refusedEntry(*point, true)) {
            unchoose();
            refuse(edit);
            return;
        }
    handle(addition().handlersEnd(), [this] {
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
        if (!sequence(point->choice))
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
    const Taken* taken = point.taken();
    const Trimmed* trimmed = point.trimmed();
    for (std::size_t group = 0; group < trimControls_.size(); ++group)
        for (QWidget* w : trimControls_[group])
            w->setEnabled(trimmed && trimmed->group == int(group));
    // The choice has written the step as its rule says.
    if (const Trim* trim = trimmed ? trimOf(trimmed->group) : nullptr)
        if (auto* step = findChild<EntryEdit*>(QString::fromLatin1(trim->stepEdit.name)))
            step->SetSent();
    // A point offered on some inputs only arms its button on one of them.
    const bool offered = point.inputs.isEmpty() || point.inputs.contains(ListText("cbChannel"));
    for (QWidget* w : pointControls_) {
        const QByteArray name = w->objectName().toLatin1();
        w->setEnabled(
            taken && ((taken->reference.edit && name == taken->reference.edit) || (name == taken->button && offered)));
    }
}

void TCalibrationDialog::disarmTrim()
{
    for (const std::vector<QWidget*>& group : trimControls_)
        for (QWidget* w : group)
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
        items_->setExclusive(false);
        checked->setChecked(false);
        items_->setExclusive(true);
    }
}

void TCalibrationDialog::bbUpClick() { TrimClick(0, true); }

void TCalibrationDialog::bbDownClick() { TrimClick(0, false); }

void TCalibrationDialog::bbOutputSaveClick() { TrimSaveClick(0); }

const Trim* TCalibrationDialog::trimOf(int group) const
{
    if (group == 1)
        return addition().secondTrim();
    return group == 0 && table_.trim ? &*table_.trim : nullptr;
}

const Trimmed* TCalibrationDialog::trimmedIn(int group) const
{
    const Point* point = selected();
    const Trimmed* trimmed = point ? point->trimmed() : nullptr;
    return trimmed && trimmed->group == group ? trimmed : nullptr;
}

void TCalibrationDialog::TrimClick(int group, bool up)
{
    const Trim* trim = trimOf(group);
    auto* button = trim ? findChild<QPushButton*>(QString::fromLatin1(up ? trim->up : trim->down)) : nullptr;
    if (!button || !button->isEnabled() || !sendUnsent(trim->stepEdit.name))
        return;
    handle(addition().handlersEnd(), [this, group, up] {
        bool sent = true;
        if (const Trimmed* trimmed = trimmedIn(group)) {
            sent = Write(kCommandKey, QString::number(up ? trimmed->up : trimmed->down));
            if (!sent)
                ShowError(WriteFailure(kCommandKey));
        }
        // What the operator watches while trimming follows every press.
        reread(addition().rereads(group));
        return sent;
    });
}

void TCalibrationDialog::reread(const QStringList& keys)
{
    for (const QString& key : keys)
        if (page::Read* read = Plan().find(key))
            page::ReadPlan::run(*read, Node(), this);
}

void TCalibrationDialog::TrimSaveClick(int group)
{
    const Trim* trim = trimOf(group);
    auto* button = trim ? findChild<QPushButton*>(QString::fromLatin1(trim->save)) : nullptr;
    if (!button || !button->isEnabled())
        return;
    const bool stored =
        handle(addition().handlersEnd(), [this, group] { return trimmedIn(group) && store(*selected()); });
    dlg::Run(*this, table_.moments.stored, {.stopped = !stored});
}

bool TCalibrationDialog::store(const Point& point)
{
    std::vector<TLightCheck*> lamps;
    if (!lampsOff(point, lamps) || !sequence(point.trimmed()->store))
        return false;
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
    const Point* point = selected();
    if (point && (!point->taken() || name != point->taken()->button))
        point = nullptr;
    for (const Point& p : table_.points)
        if (!point && p.taken() && addition().takenByItsButton(p) && name == p.taken()->button)
            point = &p;
    if (const Steps idle = !point ? addition().idleTake() : Steps{}; !idle.empty()) {
        dlg::Run(*this, idle);
        return;
    }
    if (EntryEdit* edit = point ? refusedEntry(*point, false) : nullptr) {
        refuse(edit);
        return;
    }
    if (point && !sendUnsent(point->taken()->reference.edit))
        return;
    const bool taken = handle(addition().handlersEnd(), [this, point] { return point && take(*point); });
    dlg::Run(*this, table_.moments.taken, {.stopped = !taken});
}

// Tested before anything of the point is sent: a sequence may write other
// registers (a sensor type, a settling pause) long before the text itself.
EntryEdit* TCalibrationDialog::refusedEntry(const Point& point, bool choosing) const
{
    std::vector<const char*> names;
    if (const Taken* taken = point.taken(); taken && taken->reference.edit)
        names.push_back(taken->reference.edit);
    if (choosing && point.trimmed())
        if (const Trim* trim = trimOf(point.trimmed()->group))
            names.push_back(trim->stepEdit.name);
    for (const char* name : names)
        if (auto* edit = findChild<EntryEdit*>(QString::fromLatin1(name));
            edit && !rangeOf(edit).contains(edit->text()))
            return edit;
    return nullptr;
}

void TCalibrationDialog::refuse(EntryEdit* edit)
{
    edit->setEnabled(true);
    edit->SetRed(true);
    edit->setFocus();
    platform::beep();
}

bool TCalibrationDialog::take(const Point& point)
{
    std::vector<TLightCheck*> lamps;
    if (!sequence(point.taken()->prompt) || !lampsOff(point, lamps))
        return false;
    const auto* sequenced = std::get_if<Sequenced>(&point.kind);
    if (!sequence(sequenced ? sequenced->steps : std::get<Commanded>(point.kind).take()))
        return false;
    for (TLightCheck* l : lamps)
        l->SetChecked(true);
    return true;
}

// An edit's range is its point's, the step's for the step edit, or the one
// range of the table; an edit is armed only with its own point, so this is
// the chosen point's range whenever a point is chosen.
Range TCalibrationDialog::rangeOf(const EntryEdit* edit) const
{
    if (table_.entryRange)
        return *table_.entryRange;
    const QByteArray name = edit->objectName().toLatin1();
    for (std::size_t i = 0; i < table_.points.size(); ++i)
        if (const Taken* taken = table_.points[i].taken();
            taken && taken->reference.edit && name == taken->reference.edit)
            return taken->reference.range ? *taken->reference.range : nominalRange(i);
    if (const Trim* second = addition().secondTrim(); second && name == second->stepEdit.name)
        return second->stepRange;
    return table_.trim ? table_.trim->stepRange : Range{0, 0};
}

std::optional<double> TCalibrationDialog::nominalOf(const char* name) const
{
    const auto named = [name](const Edit& edit) { return qstrcmp(edit.name, name) == 0; };
    const Edit* found = nullptr;
    for (const Group& group : table_.groups)
        if (auto it = std::ranges::find_if(group.edits, named); it != group.edits.end())
            found = &*it;
    if (auto it = std::ranges::find_if(table_.pointEdits, named); !found && it != table_.pointEdits.end())
        found = &*it;
    double value = 0;
    if (!found || !numtext::tryDouble(found->text, value))
        return std::nullopt;
    return value;
}

Range TCalibrationDialog::nominalRange(std::size_t point) const
{
    const ReferenceEdit& reference = table_.points[point].taken()->reference;
    if (reference.coldJunction)
        return kColdJunctionRange;
    const std::optional<double> nominal = nominalOf(reference.edit);
    if (!nominal)
        return {1, 0}; // nothing lies in it
    // A zero takes its share of the nearest point's nominal, looking after
    // it first: the points of one quantity follow each other.
    double scale = std::abs(*nominal);
    const auto otherScale = [this](std::size_t i) -> double {
        const Taken* taken = table_.points[i].taken();
        if (!taken || !taken->reference.edit || taken->reference.coldJunction)
            return 0;
        return std::abs(nominalOf(taken->reference.edit).value_or(0));
    };
    for (std::size_t i = point + 1; scale == 0 && i < table_.points.size(); ++i)
        scale = otherScale(i);
    for (std::size_t i = point; scale == 0 && i-- > 0;)
        scale = otherScale(i);
    const double share = scale * kNominalShare;
    return {static_cast<float>(*nominal - share), static_cast<float>(*nominal + share)};
}

void TCalibrationDialog::edCLBUExit(EntryEdit* edit)
{
    // Focus moves that a running handler causes (a control disabled under
    // the focus, a message box) are no entry of the user's.
    if (busy_ > 0 || IsClosing() || !isVisible())
        return;
    leave(edit);
}

void TCalibrationDialog::edCLBUEnter(EntryEdit* edit)
{
    if (busy_ > 0 || IsClosing() || !isVisible())
        return;
    if (leave(edit))
        edit->ToPanel();
}

bool TCalibrationDialog::sendUnsent(const char* name)
{
    auto* edit = name ? findChild<EntryEdit*>(QString::fromLatin1(name)) : nullptr;
    return !edit || !edit->Unsent() || leave(edit);
}

QString TCalibrationDialog::exitText(const EntryEdit* edit, const Trim* stepOf, const Trimmed* trimmed) const
{
    if (!stepOf && table_.entryExit == EntryExit::WritesNumber)
        return numtext::general(numtext::single(numtext::toDouble(edit->text())));
    if (stepOf && stepOf->onExit)
        return stepOf->onExit(*this);
    if (stepOf && trimmed)
        return StepText(stepOf->stepEdit.name, trimmed->step.onExit)(*this);
    return edit->text();
}

bool TCalibrationDialog::leave(EntryEdit* edit)
{
    return handle(addition().entriesEnd(), [this, edit] {
        if (!rangeOf(edit).contains(edit->text())) {
            refuse(edit);
            return false;
        }
        if (table_.entryExit == EntryExit::OnlyChecks) {
            edit->SetRed(false);
            edit->SetSent();
            return true;
        }
        const Trim* stepOf = nullptr;
        for (const int group : {0, 1})
            if (const Trim* trim = trimOf(group); trim && edit->objectName() == QLatin1String(trim->stepEdit.name))
                stepOf = trim;
        const Point* point = selected();
        const Trimmed* trimmed = point ? point->trimmed() : nullptr;
        const bool needsPoint = addition().stepNeedsPoint();
        if (stepOf && needsPoint && (!trimmed || trimOf(trimmed->group) != stepOf)) {
            edit->SetRed(false);
            return true;
        }
        const bool written = Write(kReferenceKey, exitText(edit, stepOf, trimmed));
        if (!written) {
            ShowError(WriteFailure(kReferenceKey));
            edit->setFocus();
        } else {
            edit->SetSent();
        }
        edit->SetRed(false);
        return written;
    });
}

void TCalibrationDialog::CloserClick()
{
    if (!table_.closer)
        return;
    if (table_.closer->question
        && platform::messageBox(this, table_.closer->question(*this), platform::MsgIcon::Question,
                                platform::mbYes | platform::mbNo)
               != platform::mbYes)
        return;
    bool closes = true;
    handle(addition().handlersEnd(), [this, &closes] {
        // What the operator said yes to: a write of it the instrument does
        // not confirm, or a failure that stops it, is told before the
        // dialog can close, with the set-up it may have left and an enable
        // value it may have left open.
        TAskedWrites asked(Node());
        if (table_.closer->question)
            asked.NoteWarned();
        QString failure;
        AsOperator([this, &failure] {
            failure = dlg::Run(*this, table_.closer->required);
            if (failure.isEmpty())
                dlg::Run(*this, dlg::WithFailure(table_.closer->steps, dlg::OnFailure::Ignore));
        });
        closes = failure.isEmpty();
        tellCloser(asked, failure);
        return closes;
    });
    if (closes)
        close();
}

void TCalibrationDialog::tellCloser(const TAskedWrites& asked, const QString& failure)
{
    const Closer& closer = *table_.closer;
    Steps all = closer.required;
    all.insert(all.end(), closer.steps.begin(), closer.steps.end());
    const RegisterNames names = page::NamedBy(Opener().names, asked, windowTitle(), PlainCaption(closer.caption));
    TellPress(asked, names, failure,
              {SetUpLeft(asked, all), QStringLiteral("В приборе могут остаться значения настройки:")});
}

void TCalibrationDialog::bbUpdateClick()
{
    handle(addition().handlersEnd(), [this] {
        refresh();
        sequence(addition().refreshed());
        return true;
    });
}

void TCalibrationDialog::refresh() { RunPlan(); }
