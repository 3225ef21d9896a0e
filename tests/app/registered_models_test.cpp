// What every model the device factory knows must do, whatever its family:
// its page fits the smallest window on every tab, the keyboard leads through
// the page and back to the tree, and every dialog its page opens fits its
// texts. The models come from the factory's registry, so a new family is
// checked as soon as it registers.

#include "app/AppFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "core/page/ModelRegistration.h"
#include "core/page/prUnit.h"
#include "core/platform/Platform.h"
#include "core/registers/prDevReg.h"
#include "devices/Families.h"
#include "sim/SimModels.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTabWidget>
#include <memory>
#include <set>

namespace {

std::vector<int> registeredCodes()
{
    registerFamilies();
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code)
        if (deviceFactory().isRegistered(code))
            codes.push_back(code);
    return codes;
}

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

    TDevicePage* form = nullptr;
};

TEST_P(RegisteredModel, ItsPageFitsTheSmallestWindowOnEveryTab)
{
    openPage(false);
    expectFits(name("page"));
    main->ProtectedMode = true;
    for (int t = 0; t < form->pcMain->count(); ++t) {
        if (!form->pcMain->isTabVisible(t))
            continue;
        form->pcMain->setCurrentIndex(t);
        form->MainTimerTimer();
        QCoreApplication::processEvents();
        SCOPED_TRACE(testing::Message() << "tab " << t);
        expectFits(name("page", t));
    }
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

// Every dialog registered for the model, opened over a live instrument and
// closed at once: by Esc while the instrument answers, everything it wrote
// is back as it found it; by Esc or its close box after the instrument fell
// silent, what it could not give back is said in a box. Nothing changes in
// the instrument without a word.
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
    enum class Way { Escape, WindowClose, AliveEscape };
    for (const QString& formClass : registration::dialogsOf(GetParam()))
        for (const Way way : {Way::Escape, Way::WindowClose, Way::AliveEscape}) {
            SCOPED_TRACE(testing::Message() << formClass.toStdString()
                                            << (way == Way::Escape        ? " Esc"
                                                : way == Way::WindowClose ? " close"
                                                                          : " alive"));
            device.faults.silent = false;
            // Settings a check or calibration changes for its work stand
            // away from what it would force, so that a setting it does not
            // give back shows.
            for (auto* reg : model->findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly)) {
                static const QRegularExpression setting(
                    QStringLiteral("^(FILTER|PRIOR|INPTYPE|INPUTTYPE|SENSORTYPE|SENSOR|SUBRANGE|WINFUNC|DEVICEFUNCTION|"
                                   "OUTTYPE|SLEWRATE)\\d*$"),
                    QRegularExpression::CaseInsensitiveOption);
                const auto& f = reg->ModbusReadFrame.Frame;
                if (f[1] != 3 || !setting.match(reg->objectName()).hasMatch())
                    continue;
                const bool word = reg->type() == rtUINT || reg->type() == rtINT;
                if (!word && reg->type() != rtUBYTE && reg->type() != rtBYTE)
                    continue;
                const bool bits = reg->objectName().startsWith(QLatin1String("DEVICEFUNCTION"), Qt::CaseInsensitive);
                device.setModbus(sim::Table::Holding, quint16(f[2] * 256 + f[3]), reg->type(),
                                 qint64(bits ? (word ? 0x0105 : 0x05) : 1));
            }
            std::set<int> written;
            const auto firmware = device.onWrite;
            device.onWrite = [&written, firmware](sim::Instrument& in, const sim::WriteEvent& e) {
                for (int w = 0; w < int(e.words.size()); ++w)
                    written.insert(e.firstRegister + w);
                if (firmware)
                    firmware(in, e);
            };
            const sim::Instrument::Registers before = device.holding;
            test::messages().shown.clear();
            const dialogs::Factory make = dialogs::Find(formClass);
            ASSERT_TRUE(make);
            bool ran = false;
            test::modal().script = [&](QDialog* d) {
                ran = true;
                d->show();
                QApplication::setActiveWindow(d);
                QCoreApplication::processEvents();
                device.faults.silent = way != Way::AliveEscape;
                if (way != Way::WindowClose)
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
            device.faults.silent = false;
            device.onWrite = firmware;
            EXPECT_TRUE(ran);
            QStringList changed;
            for (const auto& [reg, word] : device.holding) {
                const auto was = before.find(reg);
                if (!written.contains(reg))
                    continue;
                if (was == before.end() || was->second != word)
                    changed << QStringLiteral("%1: %2 -> %3")
                                   .arg(reg)
                                   .arg(was == before.end() ? -1 : int(was->second))
                                   .arg(word);
            }
            if (!changed.isEmpty() && (way == Way::AliveEscape || test::messages().shown.isEmpty()))
                ADD_FAILURE() << "changed without a word: " << changed.join(QStringLiteral(", ")).toStdString();
        }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, RegisteredModel, testing::ValuesIn(registeredCodes()),
                         [](const testing::TestParamInfo<int>& tested) { return std::to_string(tested.param); });
// clang-format on

} // namespace
