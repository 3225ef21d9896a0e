// What the operator asks an instrument for, over a line that is cut as the
// request goes out or dies after any number of its requests: each button of
// every dialog that writes (a question before it answered yes), each press
// on a page that writes, and every dialog closed over such a line.
// Afterwards every setting that holds neither what it held before nor what
// the same request leaves over a line that stays is named in the user's
// words in a box, and a request whose writes did not all land never ends
// without a box. The models come from the factory's registry.

#include "app/RegistryWalkFixture.h"

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "core/page/ModelRegistration.h"
#include "core/platform/Platform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <optional>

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

// What one run left.
struct Outcome {
    Held after;
    // The texts of the error boxes, and of every box.
    QStringList errors;
    QStringList shown;
    // What the instrument heard from the request's moment on, and whether a
    // write was among it.
    int requests = 0;
    bool wrote = false;
    // A question came before anything was written.
    bool asked = false;
    // A write of the request itself (not of a give-back) never reached the
    // instrument.
    bool askedLost = false;
    // The press opened a dialog of its own.
    bool openedDialog = false;
};

class OperatorWrites : public ModelOnBus, public testing::WithParamInterface<int> {
protected:
    // What a request does: press is called right before its press (the
    // click, or the Esc that closes a dialog).
    using Act = std::function<void(const std::function<void()>& press)>;

    // Runs act over the instrument as first found. The request's moment is
    // the answer to the first question after its press where it asks, else
    // the press itself; from it the line is cut after cutAfter more
    // requests (none: it stays). Whatever dialog is still open then is
    // closed by Esc, and by its close box.
    Outcome run(const Act& act, bool asks, std::optional<int> cutAfter)
    {
        pristine();
        Outcome out;
        test::messages().shown.clear();
        test::messages().answer = platform::mbYes;
        qsizetype heardAt = -1;
        bool pressed = false;
        const auto moment = [&] {
            if (heardAt >= 0)
                return;
            heardAt = device->received.size();
            if (cutAfter)
                device->faults.cutAfter = *cutAfter;
        };
        test::messages().whileShown = [&](const QString&) {
            if (asks && pressed)
                moment();
        };
        device->onLost = [&](const QByteArray& request) {
            const bool write = request.size() > 1 && (request[1] == 16 || request[1] == 6);
            const TprPort* port = model->PortNode();
            out.askedLost = out.askedLost || (write && !(port && port->GivingBack()));
        };
        act([&] {
            pressed = true;
            if (!asks)
                moment();
        });
        QCoreApplication::processEvents();
        if (heardAt < 0)
            heardAt = device->received.size();
        for (qsizetype r = heardAt; r < device->received.size(); ++r) {
            const QByteArray& request = device->received[r];
            out.wrote = out.wrote || (request.size() > 1 && (request[1] == 16 || request[1] == 6));
        }
        out.requests = int(device->received.size() - heardAt);
        device->faults.cut = false;
        device->faults.cutAfter = -1;
        device->onLost = nullptr;
        test::messages().whileShown = nullptr;
        test::messages().answer = 0;
        out.after = held();
        out.errors << toldInWindow;
        toldInWindow.clear();
        for (const test::RecordedMessage& m : test::messages().shown) {
            out.shown << m.text;
            if (m.icon == platform::MsgIcon::Error)
                out.errors << m.text;
            out.asked = out.asked || m.icon == platform::MsgIcon::Question;
        }
        return out;
    }

    // A dialog of the model opened over the instrument; press, if any, is
    // the name of its button pressed once it is open, else the run's moment
    // is its close. The names of its enabled buttons go to buttons.
    Act inDialog(const QString& formClass, const QString& button, QStringList* buttons = nullptr)
    {
        return [this, formClass, button, buttons](const std::function<void()>& press) {
            test::modal().script = [&](QDialog* d) {
                d->show();
                QApplication::setActiveWindow(d);
                QCoreApplication::processEvents();
                if (buttons)
                    for (const QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->isEnabled() && !b->objectName().isEmpty())
                            *buttons << b->objectName();
                if (!button.isEmpty()) {
                    if (auto* b = d->findChild<QPushButton*>(button); b && b->isEnabled()) {
                        press();
                        b->click();
                    }
                    QCoreApplication::processEvents();
                    // A wizard says what failed on its failure page.
                    for (const QLabel* label : d->findChildren<QLabel*>())
                        if (label->isVisible() && label->text().startsWith(QStringLiteral("Ошибка: ")))
                            toldInWindow << label->text();
                }
                if (button.isEmpty())
                    press();
                if (d->isVisible())
                    QTest::keyClick(d, Qt::Key_Escape);
                for (int tries = 0; tries < 3 && d->isVisible(); ++tries)
                    d->close();
                QCoreApplication::processEvents();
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

    // What a dialog said in its own window while the run went on.
    QStringList toldInWindow;

    // What the run over a dying line left unsaid, against the same request
    // over a line that stays.
    QStringList unsaid(const Held& before, const Outcome& alive, const Outcome& cut) const
    {
        QStringList lines;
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
            const auto keys = keysAt.find(word);
            if (keys != keysAt.end()
                && std::ranges::any_of(keys->second, [&](const QString& key) { return NamedIn(cut.errors, key); }))
                continue;
            lines << QStringLiteral("unnamed ") + WordText(word, keysAt, before, cut.after);
        }
        // A command that silences the instrument is told as done: a line
        // that dies as it goes out cannot be told from the silence it
        // announces.
        const bool toldSilenced = std::ranges::any_of(
            cut.shown, [](const QString& text) { return text.startsWith(QStringLiteral("Команда отправлена: ")); });
        if (fellShort && cut.errors.isEmpty() && !toldSilenced)
            lines << QStringLiteral("what was asked did not all land, and no box said so");
        return lines;
    }

    void expectTold(const QString& what, const Held& before, const Outcome& alive, const Outcome& cut)
    {
        const QStringList left = unsaid(before, alive, cut);
        record(what, left);
        if (!left.isEmpty())
            ADD_FAILURE() << what.toStdString() << ": " << left.join(QStringLiteral("; ")).toStdString()
                          << "\nshown: " << cut.shown.join(QStringLiteral("\n---\n")).toStdString();
        const QStringList bare = BareKeys(cut.shown);
        EXPECT_TRUE(bare.isEmpty()) << what.toStdString()
                                    << ": named by a bare key: " << bare.join(QStringLiteral("; ")).toStdString();
    }

    // Each run's outcome, a line each, into the file TELVANE_WALK_RECORD
    // names (none: nowhere), for the measures of a release.
    void record(const QString& what, const QStringList& left) const
    {
        const QString path = qEnvironmentVariable("TELVANE_WALK_RECORD");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        file.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                       .arg(QString::fromLatin1(model->metaObject()->className()), what,
                            left.isEmpty() ? QStringLiteral("told") : QStringLiteral("UNSAID"),
                            left.join(QStringLiteral("; ")))
                       .toUtf8());
    }

    // The request over a line cut at its moment and after each position of
    // what it sends over a line that stays.
    void walkRequest(const QString& what, const Act& act, const Held& before)
    {
        const Outcome alive = run(act, false, std::nullopt);
        const bool asks = alive.asked;
        const Outcome probe = asks ? run(act, true, std::nullopt) : alive;
        if (!probe.wrote)
            return;
        for (const int k : Positions(probe.requests, Thorough(*model)))
            expectTold(QStringLiteral("%1, the line cut after %2 of %3 requests").arg(what).arg(k).arg(probe.requests),
                       before, probe, run(act, asks, k));
    }
};

TEST_P(OperatorWrites, ItsDialogsTellWhatADyingLineLeft)
{
    if (!putOnBus(GetParam()))
        return;
    pristine();
    const Held before = held();
    for (const QString& formClass : registration::dialogsOf(GetParam())) {
        SCOPED_TRACE(formClass.toStdString());
        QStringList buttons;
        run(inDialog(formClass, {}, &buttons), false, std::nullopt);
        walkRequest(formClass + QStringLiteral(" closed"), inDialog(formClass, {}), before);
        for (const QString& button : buttons)
            walkRequest(formClass + QStringLiteral(", ") + button, inDialog(formClass, button), before);
    }
}

TEST_P(OperatorWrites, ItsPagePressesTellWhatADyingLineLeft)
{
    if (!putOnBus(GetParam()))
        return;
    main->ProtectedMode = true;
    auto* form = qobject_cast<TDevicePage*>(page());
    if (!form)
        GTEST_SKIP() << "a page of its own";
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
            bool opened = false;
            const Act press = [&, t, name](const std::function<void()>& pressing) {
                test::modal().script = [&opened](QDialog*) {
                    opened = true;
                    return 0;
                };
                form->pcMain->setCurrentIndex(t);
                if (auto* b = form->pcMain->widget(t)->findChild<QPushButton*>(name); b && b->isEnabled()) {
                    pressing();
                    b->click();
                }
                QCoreApplication::processEvents();
                test::modal().script = nullptr;
            };
            SCOPED_TRACE(name.toStdString());
            // A press that opens a dialog is that dialog's, walked with it.
            run(press, false, std::nullopt);
            if (opened)
                continue;
            walkRequest(QStringLiteral("tab %1, %2").arg(t).arg(name), press, before);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, OperatorWrites, testing::ValuesIn(registeredCodes()),
                         [](const testing::TestParamInfo<int>& tested) { return std::to_string(tested.param); });
// clang-format on

} // namespace
