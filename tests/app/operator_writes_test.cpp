// What the operator asks an instrument for, over a line that is cut as the
// request goes out or dies after any number of its requests: each button of
// every dialog that writes (a question before it answered yes), each press
// on a page that writes (a toggle's press down and its press up, each
// from the state it leaves), the buttons of every dialog a page press
// opens, and every dialog closed over such a line; on each protocol the
// model speaks. Afterwards every setting that holds neither what it held
// before nor what the same request leaves over a line that stays is named
// in the user's words in a box of the request's own (a dialog's button is
// told before the dialog is closed), and a request whose writes did not
// all land never ends without a box. Over a line that stays, no request
// shows a failure box. No box states as fact what no reply told: that a
// register or a state stayed, or a value was refused, where the instrument
// refused nothing. A dialog's button over a line dead from its moment and
// back before the Esc leaves the instrument as found (or as the button
// leaves it over a line that stays): the closing gives the set-up back. The
// models come from the factory's registry.

#include "app/RegistryWalkFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "core/page/ModelRegistration.h"
#include "core/platform/Platform.h"
#include "sim/SimTypes.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using namespace walk;

// The models walked at every position of what a request sends; the others
// at a few (the first request lost, the second, the middle one, the last).
bool Thorough(const TprModel& model)
{
    static const QStringList classes = {QStringLiteral("TprTarkel64"), QStringLiteral("TprBrensa410"),
                                        QStringLiteral("TprUlvan17X"), QStringLiteral("TprUlvan20X")};
    return classes.contains(QString::fromLatin1(model.metaObject()->className()));
}

std::vector<int> Positions(int requests, bool every)
{
    std::vector<int> at;
    for (int k = 0; k < requests; ++k)
        if (every || k < 2 || k == requests / 2 || k == requests - 1)
            at.push_back(k);
    return at;
}

bool Writes(sim::Protocol protocol, const QByteArray& request) { return sim::StoresToMemory(protocol, request); }

// What one run left.
struct Outcome {
    Held after;
    // The texts of the error boxes that are the request's own telling
    // (for a dialog's button, those shown before the walk began to close
    // the dialog), of every error box the run showed, and of every box.
    QStringList errors;
    QStringList allErrors;
    QStringList shown;
    // The request's information boxes of a command that silences the
    // instrument as announced: a line that died as it went out cannot be
    // told from that silence, so they tell what it may have left.
    QStringList silenced;
    // What the instrument heard from the request's moment on, and whether a
    // write was among it.
    int requests = 0;
    bool wrote = false;
    // A question came before anything was written.
    bool asked = false;
    // A write of the request itself (not of a give-back) never reached the
    // instrument.
    bool askedLost = false;
    // The instrument refused a request with an error reply.
    bool refused = false;
    // The error boxes shown once the line came back before the close.
    QStringList closingErrors;
    // The line came back before the walk closed the dialog the request's
    // button was pressed in, which was still open.
    bool backBeforeClose = false;
    // What the instrument held at the press, and, for a dialog's button,
    // when the walk began to close the dialog.
    Held atPress;
    std::optional<Held> atClose;
};

// A dialog a page press opened: its form class (or its class where it is
// none of the model's registered dialogs) and its enabled buttons.
struct Opened {
    QString form;
    QStringList buttons;
};

constexpr char kFormProperty[] = "walkedForm";

// While it lives, each dialog the model registers carries its form class,
// so that a page press that opens one is known for it: the engines'
// dialogs share their classes.
class MarkedForms {
public:
    explicit MarkedForms(int code)
    {
        for (const QString& form : registration::dialogsOf(code)) {
            dialogs::Factory make = dialogs::Find(form);
            if (!make)
                continue;
            kept_.emplace_back(form, make);
            dialogs::Register(form, [make, form](const dialogs::Context& context) {
                QDialog* d = make(context);
                if (d)
                    d->setProperty(kFormProperty, form);
                return d;
            });
        }
    }
    ~MarkedForms()
    {
        for (const auto& [form, make] : kept_)
            dialogs::Register(form, make);
    }
    MarkedForms(const MarkedForms&) = delete;
    MarkedForms& operator=(const MarkedForms&) = delete;

private:
    std::vector<std::pair<QString, dialogs::Factory>> kept_;
};

class OperatorWrites : public ModelOnBus, public testing::WithParamInterface<Walked> {
protected:
    // What a request does: press is called right before its press (the
    // click, or the Esc that closes a dialog).
    using Act = std::function<void(const std::function<void()>& press)>;

    sim::Protocol protocol() const { return GetParam().protocol; }

    // Runs act over the instrument as first found. The request's moment is
    // the answer to the first question after its press where it asks, else
    // the press itself; from it the line is cut after cutAfter more
    // requests (none: it stays). Whatever dialog is still open then is
    // closed by Esc, and by its close box.
    Outcome run(const Act& act, bool asks, std::optional<int> cutAfter, bool backAtClose = false)
    {
        pristine();
        Outcome out;
        const int refusalsBefore = device->refusalsSent;
        backAtClose_ = backAtClose;
        backBeforeClose_ = false;
        backAt_ = -1;
        test::messages().shown.clear();
        test::messages().answer = platform::mbYes;
        qsizetype heardAt = -1;
        qsizetype pressedAt = -1;
        closingAt = -1;
        const auto moment = [&] {
            if (heardAt >= 0)
                return;
            heardAt = device->received.size();
            if (cutAfter)
                device->faults.cutAfter = *cutAfter;
        };
        test::messages().whileShown = [&](const QString&) {
            if (asks && pressedAt >= 0)
                moment();
        };
        device->onLost = [&](const QByteArray& request) {
            const TprPort* port = model->PortNode();
            out.askedLost = out.askedLost || (Writes(protocol(), request) && !(port && port->GivingBack()));
        };
        heldAtClose.reset();
        act([&] {
            if (pressedAt < 0) {
                pressedAt = test::messages().shown.size();
                out.atPress = Snapshot(*device);
            }
            if (!asks)
                moment();
        });
        QCoreApplication::processEvents();
        if (heardAt < 0)
            heardAt = device->received.size();
        for (qsizetype r = heardAt; r < device->received.size(); ++r)
            out.wrote = out.wrote || Writes(protocol(), device->received[r]);
        out.requests = int(device->received.size() - heardAt);
        device->faults.cut = false;
        device->faults.cutAfter = -1;
        device->onLost = nullptr;
        test::messages().whileShown = nullptr;
        test::messages().answer = 0;
        out.refused = device->refusalsSent != refusalsBefore;
        out.backBeforeClose = backBeforeClose_;
        out.after = held();
        out.atClose = heldAtClose;
        tell(out, std::max<qsizetype>(pressedAt, 0));
        return out;
    }

    // Sorts the run's boxes: the request's own are those from its press
    // until the walk began to close its dialog.
    void tell(Outcome& out, qsizetype pressedAt)
    {
        out.errors << toldInWindow;
        out.allErrors << toldInWindow;
        out.shown << toldInWindow;
        toldInWindow.clear();
        const QList<test::RecordedMessage>& shown = test::messages().shown;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const test::RecordedMessage& m = shown[i];
            out.shown << m.text;
            out.asked = out.asked || m.icon == platform::MsgIcon::Question;
            const bool own = i >= pressedAt && (closingAt < 0 || i < closingAt);
            if (m.icon != platform::MsgIcon::Error) {
                if (own
                    && (m.text.startsWith(QStringLiteral("Команда отправлена: "))
                        || m.text.startsWith(QStringLiteral("Прибор принял команду: "))))
                    out.silenced << m.text;
                continue;
            }
            out.allErrors << m.text;
            if (own)
                out.errors << m.text;
            if (backAt_ >= 0 && i >= backAt_)
                out.closingErrors << m.text;
        }
    }

    // Works a dialog that has just opened: the names of its enabled
    // buttons go to buttons; button, if any, is pressed, else the run's
    // moment is its close; then the walk closes it. A dialog it opens in
    // turn is only closed.
    void work(QDialog* d, const QString& button, QStringList* buttons, const std::function<void()>& press)
    {
        d->show();
        QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        const bool nested = depth > 0;
        ++depth;
        if (!nested && buttons)
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isEnabled() && !b->objectName().isEmpty())
                    *buttons << b->objectName();
        if (!nested && !button.isEmpty()) {
            if (auto* b = d->findChild<QPushButton*>(button); b && b->isEnabled()) {
                press();
                b->click();
            }
            QCoreApplication::processEvents();
            // A wizard says what failed on its failure page.
            for (const QLabel* label : d->findChildren<QLabel*>())
                if (label->isVisible() && label->text().startsWith(QStringLiteral("Ошибка: ")))
                    toldInWindow << label->text();
            // Where the line died only under the closing, the closing tells.
            closingAt = device->faults.cut ? test::messages().shown.size() : -1;
            heldAtClose = Snapshot(*device);
            if (backAtClose_ && d->isVisible()) {
                device->faults.cut = false;
                device->faults.cutAfter = -1;
                backBeforeClose_ = true;
                backAt_ = test::messages().shown.size();
            }
        }
        if (!nested && button.isEmpty())
            press();
        if (d->isVisible())
            QTest::keyClick(d, Qt::Key_Escape);
        for (int tries = 0; tries < 3 && d->isVisible(); ++tries)
            d->close();
        QCoreApplication::processEvents();
        --depth;
    }

    // A registered dialog of the model opened over the instrument; press,
    // if any, is the name of its button pressed once it is open, else the
    // run's moment is its close. The names of its enabled buttons go to
    // buttons.
    Act inDialog(const QString& formClass, const QString& button, QStringList* buttons = nullptr)
    {
        return [this, formClass, button, buttons](const std::function<void()>& press) {
            test::modal().script = [&](QDialog* d) {
                work(d, button, buttons, press);
                return 0;
            };
            const dialogs::Factory make = dialogs::Find(formClass);
            ASSERT_TRUE(make);
            std::unique_ptr<QDialog> dialog(make(dialogs::PageContext(*model, main.get())));
            if (dialog)
                platform::modalRunner().runModal(dialog.get());
            dialog.reset();
            test::modal().script = nullptr;
            QCoreApplication::processEvents();
        };
    }

    // A press of the toggle on tab t from the state it is to leave: put
    // there first over the line as found (a press down gives nothing back,
    // a press up ends a test the set-up press began), so each run asks the
    // same of the instrument.
    Act onToggle(TDevicePage* form, int t, const QString& name, bool down)
    {
        return [this, form, t, name, down](const std::function<void()>& press) {
            form->pcMain->setCurrentIndex(t);
            if (auto* b = form->pcMain->widget(t)->findChild<QPushButton*>(name); b && b->isChecked() == down) {
                b->click();
                QCoreApplication::processEvents();
            }
            onPage(form, t, name, std::nullopt)(press);
        };
    }

    // A press of the page's button on tab t. Where it opens a dialog and
    // inside is given, the request is in that dialog (its button, or its
    // close where inside is empty), else the press itself; what it opened
    // goes to opened.
    Act onPage(TDevicePage* form, int t, const QString& name, std::optional<QString> inside, Opened* opened = nullptr)
    {
        return [this, form, t, name, inside, opened](const std::function<void()>& press) {
            test::modal().script = [&](QDialog* d) {
                if (opened && depth == 0 && opened->form.isEmpty())
                    opened->form = formOf(*d);
                work(d, inside.value_or(QString()), opened ? &opened->buttons : nullptr,
                     inside ? press : std::function<void()>([] {}));
                return 0;
            };
            form->pcMain->setCurrentIndex(t);
            if (auto* b = form->pcMain->widget(t)->findChild<QPushButton*>(name); b && b->isEnabled()) {
                if (!inside)
                    press();
                b->click();
            }
            QCoreApplication::processEvents();
            test::modal().script = nullptr;
        };
    }

    // The form class the model registers the dialog under (MarkedForms),
    // else the dialog's class.
    static QString formOf(const QDialog& d)
    {
        const QString form = d.property(kFormProperty).toString();
        return form.isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : form;
    }

    // What a dialog said in its own window while the run went on.
    QStringList toldInWindow;
    // The run gives the line back before the walk closes the dialog its
    // request's button was pressed in, and whether it did.
    bool backAtClose_ = false;
    bool backBeforeClose_ = false;
    // Where in the boxes shown the line came back.
    qsizetype backAt_ = -1;
    // How deep the walk is in dialogs opened one from another.
    int depth = 0;
    // Where in the boxes shown the walk began to close a dialog whose
    // button was the request over a line already dead; -1: it did not.
    qsizetype closingAt = -1;
    std::optional<Held> heldAtClose;

    // Whether the request itself moves the word: over a line that stays
    // by the time its dialog is being closed, or over the dying line by
    // what it got through; else only the dialog's opening set it.
    static bool moves(const Word& word, const Outcome& alive, const Outcome& cut)
    {
        const auto at = [&word](const Held& held) {
            const auto it = held.find(word);
            return it == held.end() ? std::optional<std::uint64_t>() : it->second;
        };
        return !alive.atClose || at(*alive.atClose) != at(alive.atPress) || at(cut.after) != at(cut.atPress);
    }

    // What the run over a dying line left unsaid, against the same request
    // over a line that stays: by the request's own boxes where strict,
    // else by every box of the run. A set-up the dialog's opening made and
    // the request left alone is the closing's to give back and to name:
    // the box of what closing could not give back tells it.
    QStringList unsaid(const Held& before, const Outcome& alive, const Outcome& cut, bool strict) const
    {
        QStringList lines;
        // The register holds neither what was found nor what was asked:
        // a line that names it by the value asked does not tell that.
        const QStringList own = WithoutAskedValues((strict ? cut.errors : cut.allErrors) + cut.silenced);
        const QStringList all = WithoutAskedValues(cut.allErrors + cut.silenced);
        bool fellShort = cut.askedLost;
        for (const auto& [word, now] : cut.after) {
            if (!tells(word))
                continue;
            const auto was = before.find(word);
            const auto asked = alive.after.find(word);
            const bool holdsAsked = asked != alive.after.end() && asked->second == now;
            const bool changedByRequest =
                asked != alive.after.end() && (was == before.end() || was->second != asked->second);
            if (changedByRequest && !holdsAsked)
                fellShort = true;
            if (holdsAsked || (was != before.end() && was->second == now))
                continue;
            const bool moved = moves(word, alive, cut);
            const QStringList& told = moved ? own : all;
            const auto keys = keysAt.find(word);
            if (keys != keysAt.end()
                && std::ranges::any_of(keys->second, [&](const QString& key) { return NamedIn(told, key); }))
                continue;
            lines << (moved ? QStringLiteral("unnamed ") : QStringLiteral("unnamed set-up "))
                         + WordText(word, keysAt, before, cut.after);
        }
        if (fellShort && (strict ? cut.errors : cut.allErrors).isEmpty() && cut.silenced.isEmpty())
            lines << QStringLiteral("what was asked did not all land, and no box said so");
        return lines;
    }

    void expectTold(const QString& what, const Held& before, const Outcome& alive, const Outcome& cut)
    {
        const QStringList left = unsaid(before, alive, cut, true);
        // Told only by a box the walk's own closing brought.
        const bool late = !left.isEmpty() && unsaid(before, alive, cut, false).isEmpty();
        record(what,
               left.isEmpty() ? QStringLiteral("told")
               : late         ? QStringLiteral("LATE")
                              : QStringLiteral("UNSAID"),
               left);
        if (!left.isEmpty())
            ADD_FAILURE() << what.toStdString() << (late ? " (told only after the close)" : "") << ": "
                          << left.join(QStringLiteral("; ")).toStdString()
                          << "\nshown: " << cut.shown.join(QStringLiteral("\n---\n")).toStdString();
        const QStringList bare = BareKeys(cut.shown);
        EXPECT_TRUE(bare.isEmpty()) << what.toStdString()
                                    << ": named by a bare key: " << bare.join(QStringLiteral("; ")).toStdString();
    }

    // No box of a run in which the instrument refused nothing states what
    // only a reply could tell.
    void expectNoFactUnseen(const QString& what, const Held& before, const Outcome& out)
    {
        const QStringList unseen = out.refused ? QStringList() : StatedAsFact(out.shown, before, out.after, keysAt);
        if (unseen.isEmpty())
            return;
        record(what, QStringLiteral("FACT"), unseen);
        ADD_FAILURE() << what.toStdString() << ": a box states what no reply told:\n"
                      << unseen.join(QStringLiteral("\n")).toStdString();
    }

    // Over a line dead from the moment and back before the Esc, the closing
    // gives the set-up back: every word holds what it held, or what the
    // request leaves over a line that stays, and the closing tells no
    // failure.
    void expectBack(const QString& what, const Held& before, const Outcome& alive, const Outcome& back)
    {
        if (!back.backBeforeClose)
            return;
        QStringList left;
        for (const auto& [word, now] : back.after) {
            if (!tells(word))
                continue;
            const auto was = before.find(word);
            const auto asked = alive.after.find(word);
            if ((was != before.end() && was->second == now) || (asked != alive.after.end() && asked->second == now))
                continue;
            left << WordText(word, keysAt, before, back.after);
        }
        for (const QString& box : back.closingErrors)
            left << QStringLiteral("the closing's box: ")
                        + QString(box).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        record(what + QStringLiteral(", the line back before the close"),
               left.isEmpty() ? QStringLiteral("back") : QStringLiteral("NOTBACK"), left);
        EXPECT_TRUE(left.isEmpty()) << what.toStdString()
                                    << ", the line dead from its moment and back before the close: "
                                    << left.join(QStringLiteral("; ")).toStdString()
                                    << "\nshown: " << back.shown.join(QStringLiteral("\n---\n")).toStdString();
    }

    // A request over a line that stays fails nowhere.
    void expectQuiet(const QString& what, const Outcome& alive)
    {
        record(what + QStringLiteral(", the line alive"),
               alive.allErrors.isEmpty() ? QStringLiteral("quiet") : QStringLiteral("LIVEBOX"), alive.allErrors);
        EXPECT_TRUE(alive.allErrors.isEmpty())
            << what.toStdString()
            << ", the line alive: a failure box: " << alive.allErrors.join(QStringLiteral("\n---\n")).toStdString();
    }

    // Each run's outcome, a line each, into the file TELVANE_WALK_RECORD
    // names (none: nowhere), for the measures of a release.
    void record(const QString& what, const QString& verdict, const QStringList& left) const
    {
        const QString path = qEnvironmentVariable("TELVANE_WALK_RECORD");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QString who = QString::fromLatin1(model->metaObject()->className());
        if (protocol() == sim::Protocol::Kelvo)
            who += QStringLiteral(" Kelvo");
        QString details = left.join(QStringLiteral("; "));
        details.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        file.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                       .arg(who, what, verdict, details, QString::number(GetParam().code))
                       .toUtf8());
    }

    // The request over a line that stays, and over a line cut at its
    // moment and after each position of what it sends over a line that
    // stays. alive: its run over a line that stays, where already made.
    // A dialog's button (button) is run once more over a line dead from its
    // moment and back before the walk closes the dialog.
    void walkRequest(const QString& what, const Act& act, const Held& before,
                     const std::optional<Outcome>& made = std::nullopt, bool button = false)
    {
        const Outcome alive = made ? *made : run(act, false, std::nullopt);
        expectQuiet(what, alive);
        expectNoFactUnseen(what + QStringLiteral(", the line alive"), before, alive);
        const bool asks = alive.asked;
        const Outcome probe = asks ? run(act, true, std::nullopt) : alive;
        if (!probe.wrote)
            return;
        for (const int k : Positions(probe.requests, Thorough(*model))) {
            const QString cut =
                QStringLiteral("%1, the line cut after %2 of %3 requests").arg(what).arg(k).arg(probe.requests);
            const Outcome out = run(act, asks, k);
            expectTold(cut, before, probe, out);
            expectNoFactUnseen(cut, before, out);
        }
        if (button) {
            const Outcome back = run(act, asks, 0, true);
            expectBack(what, before, probe, back);
            expectNoFactUnseen(what + QStringLiteral(", the line back before the close"), before, back);
        }
    }

    // A page press, or the dialog it opens: its close and each of its
    // buttons. A dialog the model registers is walked with the model's
    // dialogs.
    void walkPress(TDevicePage* form, int t, const QString& name, const Held& before)
    {
        const QString what = QStringLiteral("tab %1, %2").arg(t).arg(name);
        // A toggle's two presses are two requests: walked alike, they
        // would take turns, and each be held to what the other asks.
        if (const auto* b = form->pcMain->widget(t)->findChild<QPushButton*>(name); b && b->isCheckable()) {
            for (const bool down : {true, false})
                walkRequest(what + (down ? QStringLiteral(" down") : QStringLiteral(" up")),
                            onToggle(form, t, name, down), before);
            return;
        }
        Opened opened;
        const Outcome first = run(onPage(form, t, name, std::nullopt, &opened), false, std::nullopt);
        if (opened.form.isEmpty()) {
            walkRequest(what, onPage(form, t, name, std::nullopt), before, first);
            return;
        }
        if (registration::dialogsOf(GetParam().code).contains(opened.form))
            return;
        const QString in = QStringLiteral("%1 opens %2").arg(what, opened.form);
        SCOPED_TRACE(in.toStdString());
        walkRequest(in + QStringLiteral(" closed"), onPage(form, t, name, QString()), before);
        for (const QString& button : opened.buttons)
            walkRequest(QStringLiteral("%1, %2").arg(in, button), onPage(form, t, name, button), before, std::nullopt,
                        true);
    }
};

TEST_P(OperatorWrites, ItsDialogsTellWhatADyingLineLeft)
{
    if (!putOnBus(GetParam().code, protocol()))
        return;
    pristine();
    const Held before = held();
    for (const QString& formClass : registration::dialogsOf(GetParam().code)) {
        SCOPED_TRACE(formClass.toStdString());
        QStringList buttons;
        const Outcome closed = run(inDialog(formClass, {}, &buttons), false, std::nullopt);
        walkRequest(formClass + QStringLiteral(" closed"), inDialog(formClass, {}), before, closed);
        for (const QString& button : buttons)
            walkRequest(formClass + QStringLiteral(", ") + button, inDialog(formClass, button), before, std::nullopt,
                        true);
    }
}

TEST_P(OperatorWrites, ItsPagePressesTellWhatADyingLineLeft)
{
    if (!putOnBus(GetParam().code, protocol()))
        return;
    // Shown again in protected mode: a page may decide its hidden tab only
    // as it is shown.
    main->ProtectedMode = true;
    select(port(0));
    select(port(0)->child(0));
    auto* form = qobject_cast<TDevicePage*>(page());
    if (!form)
        GTEST_SKIP() << "a page of its own";
    const MarkedForms marked(GetParam().code);
    pristine();
    const Held before = held();
    for (int t = 0; t < form->pcMain->count(); ++t) {
        if (!form->pcMain->isTabVisible(t))
            continue;
        form->pcMain->setCurrentIndex(t);
        form->MainTimerTimer();
        QStringList names;
        for (const QPushButton* b : form->pcMain->widget(t)->findChildren<QPushButton*>())
            if (b->isEnabled() && b->isVisibleTo(form) && !b->objectName().isEmpty())
                names << b->objectName();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            walkPress(form, t, name, before);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, OperatorWrites, testing::ValuesIn(WalkedModels()), WalkedName);
// clang-format on

} // namespace
