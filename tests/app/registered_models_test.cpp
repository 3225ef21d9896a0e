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
#include "devices/Families.h"
#include "sim/SimModels.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <memory>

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

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, RegisteredModel, testing::ValuesIn(registeredCodes()),
                         [](const testing::TestParamInfo<int>& tested) { return std::to_string(tested.param); });
// clang-format on

} // namespace
