// What every model the device factory knows must do, whatever its family:
// its page fits the smallest window on every tab, the keyboard leads through
// the page and back to the tree, and every dialog its page opens fits its
// texts. The models come from the factory's registry, so a new family is
// checked as soon as it registers.

#include "app/AppFixture.h"
#include "app/RegistryWalkFixture.h"

#include "core/dialogs/DialogSteps.h"
#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "core/page/ModelRegistration.h"
#include "core/page/SavedSettings.h"
#include "core/page/prUnit.h"
#include "core/platform/Platform.h"
#include "core/registers/prDevReg.h"
#include "devices/Families.h"
#include "devices/discrete/LoopBackTest.h"
#include "sim/SimModels.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

using namespace walk;

class RegisteredModel : public AppTest, public testing::WithParamInterface<int> {
protected:
    // The model at address 1 on the bus, its page shown in the main window
    // at its smallest: the user clicks its entry, or walks to it with the
    // arrow keys.
    void openPage(bool protectedMode, bool byKeyboard = false)
    {
        sim::registerModels();
        ASSERT_TRUE(sim::populateModel(bus.add(1, sim::Protocol::Modbus), GetParam()))
            << "no simulated instrument for the model";
        start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
        main->ProtectedMode = protectedMode;
        main->resize(main->minimumSize());
        main->AddDevice(port(0), GetParam(), 1);
        QApplication::setActiveWindow(main.get());
        main->activateWindow();
        tree()->setFocus();
        if (byKeyboard) {
            tree()->setCurrentItem(port(0));
            QTest::keyClick(tree(), Qt::Key_Down);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            select(port(0)->child(0));
        }
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents();
    }

    void expectFits(const QString& name)
    {
        EXPECT_EQ(main->size(), QSize(640, 494));
        test::snapshot(main.get(), name);
        const QStringList unfit = test::unfitTexts(main.get());
        EXPECT_TRUE(unfit.isEmpty()) << name.toStdString() << ":\n" << unfit.join(QLatin1Char('\n')).toStdString();
    }

    QString name(const char* what, int tab = -1) const
    {
        const QString base = QStringLiteral("model-%1-%2").arg(GetParam()).arg(QLatin1String(what));
        return tab < 0 ? base : base + QStringLiteral("-tab%1").arg(tab);
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // Presses Tab until the focus is back on the tree; how many controls it
    // passed on the way. A sixteen-channel tab holds over a hundred.
    int tabToTree()
    {
        constexpr int kMostControls = 400;
        for (int passed = 0; passed < kMostControls; ++passed) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            if (focused() == tree())
                return passed;
            if (!focused()) {
                ADD_FAILURE() << "the focus went nowhere";
                return passed;
            }
        }
        ADD_FAILURE() << "Tab never reached the tree";
        return kMostControls;
    }

    // Each tab the page shows in turn, read once, then looked at.
    void onEveryTab(const std::function<void(int tab)>& look)
    {
        for (int t = 0; t < form->pcMain->count(); ++t) {
            if (!form->pcMain->isTabVisible(t))
                continue;
            form->pcMain->setCurrentIndex(t);
            form->MainTimerTimer();
            QCoreApplication::processEvents();
            SCOPED_TRACE(testing::Message() << "tab " << t);
            look(t);
        }
    }

    TDevicePage* form = nullptr;
};

TEST_P(RegisteredModel, ItsPageFitsTheSmallestWindowOnEveryTab)
{
    openPage(false);
    expectFits(name("page"));
    main->ProtectedMode = true;
    onEveryTab([&](int t) { expectFits(name("page", t)); });
}

// Showing the page takes no focus, and from every tab Tab leads through it
// and back to the tree.
TEST_P(RegisteredModel, TabLeadsThroughEveryTabBackToTheTree)
{
    openPage(true, true);
    EXPECT_EQ(tree()->currentItem(), port(0)->child(0));
    EXPECT_EQ(focused(), tree());
    int passedOnPage = 0;
    for (int t = 0; t < form->pcMain->count(); ++t) {
        if (!form->pcMain->isTabVisible(t))
            continue;
        form->pcMain->setCurrentIndex(t);
        tree()->setFocus();
        QCoreApplication::processEvents();
        SCOPED_TRACE(testing::Message() << "tab " << t);
        passedOnPage += tabToTree();
        ASSERT_EQ(focused(), tree());
    }
    EXPECT_GT(passedOnPage, form->pcMain->count());
}

// Every dialog registered for the model, opened over it with no line to
// the instrument: its texts fit, also those that say a read failed.
TEST_P(RegisteredModel, ItsDialogsFitTheirTexts)
{
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    NewDevice device = deviceFactory().CreateDevice(GetParam(), 1, nullptr, main.get());
    auto* model = qobject_cast<TprModel*>(device.node.get());
    ASSERT_NE(model, nullptr);
    for (const QString& formClass : registration::dialogsOf(GetParam())) {
        SCOPED_TRACE(formClass.toStdString());
        const dialogs::Factory make = dialogs::Find(formClass);
        ASSERT_TRUE(make);
        std::unique_ptr<QDialog> dialog(make(*model));
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        test::snapshot(dialog.get(), QStringLiteral("dialog-%1").arg(formClass));
        const QStringList unfit = test::unfitTexts(dialog.get());
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// What a screen reader says a control is: its own name, the label that
// names it, or what it says of itself (a list says its item, which is its
// value and no name).
QString HeardAs(QWidget* control)
{
    if (!control->accessibleName().trimmed().isEmpty())
        return control->accessibleName().trimmed();
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
    if (!heard)
        return {};
    for (const auto& [label, relation] : heard->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return label->text(QAccessible::Name).trimmed();
    return qobject_cast<QComboBox*>(control) ? QString() : heard->text(QAccessible::Name).trimmed();
}

// The controls within reach of the operator under the window: enabled, in
// view and reached by Tab (a panel that only takes a click's focus is no
// control); the parts of a composite control (a number
// box's text, a list's popup) are heard as that control.
QList<QWidget*> Reachable(const QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(&window))
            continue;
        if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QAbstractItemView*>(w))
            continue;
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())
            || qobject_cast<QTabBar*>(w) || qobject_cast<QScrollBar*>(w))
            continue;
        controls << w;
    }
    return controls;
}

// The controls of the window heard with no name.
QStringList Unheard(const QWidget& window)
{
    QStringList faults;
    for (QWidget* w : Reachable(window))
        if (HeardAs(w).isEmpty())
            faults << QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
    return faults;
}

} // namespace

// Every control the operator reaches on each tab of the page and in each
// dialog the model registers is heard by a name.
TEST_P(RegisteredModel, EveryControlIsHeardByAName)
{
    openPage(true);
    onEveryTab([&](int) {
        const QStringList faults = Unheard(*form->pcMain->currentWidget());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
    auto* model = qobject_cast<TprModel*>(&form->Node());
    ASSERT_NE(model, nullptr);
    for (const QString& formClass : registration::dialogsOf(GetParam())) {
        SCOPED_TRACE(formClass.toStdString());
        std::unique_ptr<QDialog> dialog(dialogs::Find(formClass)(*model));
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        const QStringList faults = Unheard(*dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Every dialog registered for the model, opened over a live instrument and
// closed every way: by Esc and by its close box, with the instrument
// answering, losing the first reply to each request while the dialog opens,
// falling silent once it is open, or silent from the start; each of its
// buttons pressed once it is open (a question before it answered No, then
// Yes), with the instrument answering or gone silent; and each of its check
// boxes ticked or cleared once it is open (and once more, back), the
// instrument answering to the end or falling silent after the click. Whatever changed in
// the instrument is back as the dialog found it, or named in the user's
// words in a question the button asked before it wrote or in the box that
// says what closing could not give back. Nothing changes in the instrument
// without a word: what a button's command made the instrument change itself
// (a calibration taken, a border set, the factory settings) is what the
// button is for, and its command is said where the button asks first.
TEST_P(RegisteredModel, ItsDialogsGiveBackWhatTheyChangeOrSaySo)
{
    sim::registerModels();
    sim::Instrument& device = bus.add(1, sim::Protocol::Modbus);
    ASSERT_TRUE(sim::populateModel(device, GetParam())) << "no simulated instrument for the model";
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    QApplication::setActiveWindow(main.get());
    main->AddDevice(port(0), GetParam(), 1);
    select(port(0)->child(0));
    auto* base = qobject_cast<TprForm*>(page());
    ASSERT_NE(base, nullptr);
    auto* model = dynamic_cast<TprModel*>(&base->Node());
    ASSERT_NE(model, nullptr);
    const auto registers = model->findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly);
    const auto keysAt = KeysAt(registers);

    const auto held = [&] { return HeldBy(*model, registers, device); };
    SetAside(device, registers);
    const Held first = held();
    platform::sleepMs(5000);
    // What moves by itself (a clock, a counter, a live value) tells nothing.
    const std::set<std::pair<int, int>> live = differ(first, held());
    // Each run starts from the instrument as it was first found, so that
    // what one run left cannot hide what the next one leaves.
    const sim::Instrument::Registers pristineHolding = device.holding;
    const sim::Instrument::Registers pristineInput = device.input;

    enum class Way {
        Alive,
        LossyOpening,
        DeafOnceOpen,
        DeafCloseBox,
        DeafFromStart,
        Button,
        DeafButton,
        Box,
        BoxTwice,
        DeafAfterBox
    };
    struct Run {
        Way way;
        QString button = {}; // the dialog's button pressed, or box clicked, once it is open
        int answer = platform::mbNo;
    };
    const auto isBox = [](const Run& r) {
        return r.way == Way::Box || r.way == Way::BoxTwice || r.way == Way::DeafAfterBox;
    };
    const auto wayName = [](const Run& r) {
        const QString answered = r.answer == platform::mbYes ? QStringLiteral(", answered yes") : QString();
        switch (r.way) {
        case Way::Alive:
            return QStringLiteral("Esc alive");
        case Way::LossyOpening:
            return QStringLiteral("Esc after a lossy opening");
        case Way::DeafOnceOpen:
            return QStringLiteral("Esc deaf once open");
        case Way::DeafCloseBox:
            return QStringLiteral("close box deaf once open");
        case Way::DeafFromStart:
            return QStringLiteral("Esc deaf from the start");
        case Way::Button:
            return r.button + QStringLiteral(" alive") + answered;
        case Way::DeafButton:
            return r.button + QStringLiteral(" deaf once open") + answered;
        case Way::Box:
            return r.button + QStringLiteral(" clicked alive") + answered;
        case Way::BoxTwice:
            return r.button + QStringLiteral(" clicked twice alive") + answered;
        case Way::DeafAfterBox:
            return r.button + QStringLiteral(" clicked, then deaf") + answered;
        }
        return QString();
    };
    for (const QString& formClass : registration::dialogsOf(GetParam())) {
        std::vector<Run> runs{
            {Way::Alive}, {Way::LossyOpening}, {Way::DeafOnceOpen}, {Way::DeafCloseBox}, {Way::DeafFromStart}};
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Run run = runs[r];
            SCOPED_TRACE(testing::Message() << formClass.toStdString() << ", " << wayName(run).toStdString());
            device.holding = pristineHolding;
            device.input = pristineInput;
            const Held before = held();
            const int refusals = device.refusalsSent;
            device.faults.silent = run.way == Way::DeafFromStart;
            const auto firmware = device.onRequest;
            std::set<QByteArray> asked;
            bool lossy = run.way == Way::LossyOpening;
            device.onRequest = [&asked, &lossy, firmware](sim::Instrument& in, const QByteArray& request) {
                if (firmware)
                    firmware(in, request);
                if (lossy && asked.insert(request).second)
                    in.faults.loseReplies = 1;
            };
            // What the program wrote last to each word, as against what the
            // instrument changed itself on a command.
            const auto firmwareWrite = device.onWrite;
            std::map<std::pair<int, int>, std::uint16_t> written;
            device.onWrite = [&written, firmwareWrite](sim::Instrument& in, const sim::WriteEvent& e) {
                for (qsizetype w = 0; w < e.words.size(); ++w)
                    written[{0, e.firstRegister + int(w)}] = e.words[w];
                if (firmwareWrite)
                    firmwareWrite(in, e);
            };
            test::messages().shown.clear();
            test::messages().answer = run.answer;
            const dialogs::Factory make = dialogs::Find(formClass);
            ASSERT_TRUE(make);
            bool ran = false;
            test::modal().script = [&](QDialog* d) {
                ran = true;
                d->show();
                QApplication::setActiveWindow(d);
                QCoreApplication::processEvents();
                lossy = false;
                if (r == 0) {
                    for (const QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->isEnabled() && !b->objectName().isEmpty()) {
                            runs.push_back({Way::Button, b->objectName()});
                            runs.push_back({Way::DeafButton, b->objectName()});
                        }
                    for (const QCheckBox* b : d->findChildren<QCheckBox*>())
                        if (b->isEnabled() && !b->objectName().isEmpty())
                            for (const Way way : {Way::Box, Way::BoxTwice, Way::DeafAfterBox})
                                runs.push_back({way, b->objectName()});
                }
                if (run.way != Way::Alive && run.way != Way::LossyOpening && run.way != Way::Button && !isBox(run))
                    device.faults.silent = true;
                if (isBox(run)) {
                    for (int clicks = run.way == Way::BoxTwice ? 2 : 1; clicks > 0; --clicks) {
                        auto* b = d->findChild<QCheckBox*>(run.button);
                        if (b && b->isEnabled() && d->isVisible())
                            b->click();
                        QCoreApplication::processEvents();
                    }
                    device.faults.silent = run.way == Way::DeafAfterBox;
                } else if (!run.button.isEmpty()) {
                    auto* b = d->findChild<QPushButton*>(run.button);
                    if (b && b->isEnabled())
                        b->click();
                    QCoreApplication::processEvents();
                }
                if (d->isVisible() && run.way != Way::DeafCloseBox)
                    QTest::keyClick(d, Qt::Key_Escape);
                for (int tries = 0; tries < 3 && d->isVisible(); ++tries)
                    d->close();
                QCoreApplication::processEvents();
                return 0;
            };
            std::unique_ptr<QDialog> dialog(make(dialogs::PageContext(*model, main.get())));
            if (!dialog)
                continue;
            platform::modalRunner().runModal(dialog.get());
            dialog.reset();
            QCoreApplication::processEvents();
            const bool refused = device.refusalsSent != refusals;
            device.faults.silent = false;
            device.faults.loseReplies = 0;
            device.onRequest = firmware;
            device.onWrite = firmwareWrite;
            test::messages().answer = 0;
            EXPECT_TRUE(ran);

            QStringList texts;
            bool questioned = false;
            for (const test::RecordedMessage& m : test::messages().shown) {
                texts << m.text;
                if (m.icon != platform::MsgIcon::Question)
                    continue;
                questioned = true;
                // A question names what the button will write.
                QStringList lines = m.text.split(QStringLiteral("\r\n"));
                lines.removeAll(QString());
                EXPECT_GE(lines.size(), 3) << "a question that names nothing: " << m.text.toStdString();
            }
            if (questioned && run.answer == platform::mbNo && run.way == Way::Button) {
                runs.push_back({Way::Button, run.button, platform::mbYes});
                runs.push_back({Way::DeafButton, run.button, platform::mbYes});
            }
            if (questioned && run.answer == platform::mbNo && run.way == Way::Box) {
                runs.push_back({Way::Box, run.button, platform::mbYes});
                runs.push_back({Way::DeafAfterBox, run.button, platform::mbYes});
            }
            const QStringList bare = BareKeys(texts);
            EXPECT_TRUE(bare.isEmpty()) << "named by a bare key: " << bare.join(QStringLiteral("; ")).toStdString();

            const Held after = held();
            // A deaf instrument carries out what it hears: only a refusal
            // tells that something stayed.
            const QStringList facts = refused ? QStringList() : StatedAsFact(texts, before, after, keysAt);
            EXPECT_TRUE(facts.isEmpty()) << "a box states what no reply told:\n"
                                         << facts.join(QStringLiteral("\n")).toStdString();
            QStringList unsaid;
            for (const auto& reg : differ(before, after)) {
                if (live.contains(reg))
                    continue;
                const QStringList keys = keysAt.contains(reg) ? keysAt.at(reg) : QStringList();
                // A command or a value a calibration works through is an
                // action, not a setting.
                if (!keys.isEmpty() && std::ranges::all_of(keys, [](const QString& key) {
                        return IsWorkingRegister(key) && !IsCalibrationMode(key);
                    }))
                    continue;
                // What a button's command made the instrument change itself is
                // what the button is for; what the operator switched by a box
                // comes back like any other change, and where the line went
                // deaf before it could, the line that names the setting the
                // box wrote says what the instrument made of it.
                const auto wrote = written.find(reg);
                const bool alive = run.way == Way::Box || run.way == Way::BoxTwice;
                if (!run.button.isEmpty() && !alive && (wrote == written.end() || wrote->second != after.at(reg)))
                    continue;
                if (std::ranges::any_of(keys, [&](const QString& key) { return NamedIn(texts, key); }))
                    continue;
                const auto was = before.find(reg);
                unsaid << QStringLiteral("%1 %2 (%3): %4 -> %5")
                              .arg(reg.first == 0 ? QStringLiteral("holding") : QStringLiteral("input"))
                              .arg(reg.second)
                              .arg(keys.join(QLatin1Char('/')))
                              .arg(was == before.end() ? -1 : int(was->second))
                              .arg(after.at(reg));
            }
            if (!unsaid.isEmpty())
                ADD_FAILURE() << "changed without a word: " << unsaid.join(QStringLiteral(", ")).toStdString()
                              << "\nshown: " << texts.join(QStringLiteral("\n---\n")).toStdString();
        }
    }
}

// The tools of the page that change the instrument while they run (a test
// indication, a loop-back test), run over a live instrument and ended every
// way the page lets them end: by their own button, by another tab, by
// another entry of the tree, with the instrument answering or gone silent
// on the way. Whatever they changed is back as they found it, or (where
// the instrument went silent) one box says what stayed.
TEST_P(RegisteredModel, ItsPageToolsGiveBackWhatTheyChangeOrSaySo)
{
    sim::registerModels();
    sim::Instrument& device = bus.add(1, sim::Protocol::Modbus);
    ASSERT_TRUE(sim::populateModel(device, GetParam())) << "no simulated instrument for the model";
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    main->ProtectedMode = true;
    QApplication::setActiveWindow(main.get());
    main->AddDevice(port(0), GetParam(), 1);
    const auto show = [&](int tab) {
        select(port(0)->child(0));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
        form->pcMain->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    };
    show(0);
    auto* model = dynamic_cast<TprModel*>(&form->Node());
    ASSERT_NE(model, nullptr);
    const auto registers = model->findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly);
    const auto held = [&] { return HeldBy(*model, registers, device); };
    const Held first = held();
    platform::sleepMs(5000);
    std::set<std::pair<int, int>> live = differ(first, held());
    // The inputs a loop-back test wires to the outputs follow them: they
    // are the module's readings, no setting.
    if (TprDevReg* inputs = model->Reg(QStringLiteral("DIGINPUT"))) {
        const auto& f = inputs->ModbusReadFrame.Frame;
        live.insert({f[1] == 3 ? 0 : 1, f[2] * 256 + f[3]});
    }

    // The tools by name, each with the tab it stands on.
    std::vector<std::pair<QString, int>> tools;
    for (int t = 0; t < form->pcMain->count(); ++t)
        for (const char* name : {"sbTestInd", "bbTest"})
            if (form->pcMain->widget(t)->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                tools.emplace_back(QString::fromLatin1(name), t);
    if (tools.empty())
        GTEST_SKIP() << "no tool of the page changes the instrument";

    enum class End { Button, OtherTab, OtherEntry };
    for (const auto& [name, tab] : tools)
        for (const End end : {End::Button, End::OtherTab, End::OtherEntry})
            for (const bool deaf : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << name.toStdString() << ", end " << int(end) << (deaf ? ", deaf" : ""));
                show(tab);
                auto* tool = form->findChild<QAbstractButton*>(name);
                ASSERT_NE(tool, nullptr);
                // A long operation holds the page until it has ended.
                if (!tool->isCheckable() && end != End::Button)
                    continue;
                const Held before = held();
                const int refusals = device.refusalsSent;
                test::messages().shown.clear();
                if (tool->isCheckable()) {
                    tool->click();
                    ASSERT_TRUE(tool->isChecked());
                    device.faults.silent = deaf;
                    if (end == End::Button)
                        tool->click();
                    else if (end == End::OtherTab)
                        form->pcMain->setCurrentIndex(tab == 0 ? 1 : 0);
                    else
                        select(port(0));
                } else {
                    // Silent from its first output pattern on.
                    test::clock().onSleep = [&](qint64 ms) {
                        if (deaf && ms == discrete::kPatternPauseMs)
                            device.faults.silent = true;
                    };
                    tool->click();
                    test::clock().onSleep = nullptr;
                }
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                device.faults.silent = false;
                const bool refused = device.refusalsSent != refusals;
                const Held after = held();
                QStringList texts;
                for (const test::RecordedMessage& m : test::messages().shown)
                    texts << m.text;
                const QStringList facts =
                    refused ? QStringList() : StatedAsFact(texts, before, after, KeysAt(registers));
                EXPECT_TRUE(facts.isEmpty()) << "a box states what no reply told:\n"
                                             << facts.join(QStringLiteral("\n")).toStdString();
                QStringList changed;
                for (const auto& reg : differ(before, after))
                    if (!live.contains(reg))
                        changed << QStringLiteral("%1 %2: %3 -> %4")
                                       .arg(reg.first == 0 ? QStringLiteral("holding") : QStringLiteral("input"))
                                       .arg(reg.second)
                                       .arg(before.contains(reg) ? int(before.at(reg)) : -1)
                                       .arg(after.at(reg));
                if (!changed.isEmpty() && (!deaf || test::messages().shown.isEmpty()))
                    ADD_FAILURE() << "changed without a word: " << changed.join(QStringLiteral(", ")).toStdString();
            }
}

// Every model of the catalogue has its family, under the protocol class and
// the page the catalogue names; a registration that names others is refused
// or its page is never shown.
TEST_F(AppTest, EveryCataloguedModelIsRegisteredUnderTheCataloguesNames)
{
    registerFamilies();
    for (const TypeEntry& type : TypeTable()) {
        SCOPED_TRACE(type.code);
        ASSERT_TRUE(deviceFactory().isRegistered(type.code));
        NewDevice made = deviceFactory().CreateDevice(type.code, 1, nullptr, nullptr);
        EXPECT_STREQ(made.node->metaObject()->className(), type.protocolClass);
    }

    const int code = 10;
    const TypeEntry& quarda50 = *FindType(code);
    EXPECT_FALSE(registration::addModel(code, "TprQuarda51", [] { return new TprModel(ModelSpec{}); }, {}, {}));
    ASSERT_TRUE(registration::addModel(
        code, quarda50.protocolClass, [] { return new TprModel(ModelSpec{}); },
        [](TprNode&, QWidget* host) {
            auto* page = new QWidget(host);
            page->setObjectName(QStringLiteral("Quarda51Form"));
            return page;
        },
        {}));
    NewDevice made = deviceFactory().CreateDevice(code, 1, nullptr, nullptr);
    QWidget host;
    EXPECT_THROW(made.node->FormClass()(*made.node, &host), std::logic_error);
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
    registerFamilies();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, RegisteredModel, testing::ValuesIn(registeredCodes()),
                         [](const testing::TestParamInfo<int>& tested) { return std::to_string(tested.param); });
// clang-format on

} // namespace
