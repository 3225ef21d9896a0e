// The self-return module as an engineer uses it: a time shown under the
// machine's own locale typed back as it is shown, the keyboard alone.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>

using namespace discrete;

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
};

} // namespace

class DiscreteBrensa422Field : public PageTest {
protected:
    void openModule() { open(TprBrensa422::kTypeCode, TprBrensa422::Registers()); }
};

// Whatever the locale, the time a self-return entry shows goes back to the
// module as the same seconds when the user confirms it unchanged.
TEST_F(DiscreteBrensa422Field, ATimeShownIsTakenBackAsShownUnderEveryLocale)
{
    const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia),
                               QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                               QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale& l : locales) {
        SCOPED_TRACE(l.name().toStdString());
        const LocaleScope scope(l);
        main.reset();
        bus.clear();
        openModule();
        for (const int seconds : {0, 90, 43200, 65535}) {
            SCOPED_TRACE(seconds);
            set("SRTIME4", seconds);
            showTab(TBrensa422Form::tabOutputFunctions);
            const QString shown = textOf("edSRTime4");
            device->received.clear();
            enter("edSRTime4", shown);
            EXPECT_FALSE(control<TEdit>("edSRTime4")->Refused()) << shown.toStdString();
            EXPECT_EQ(writesTo("SRTIME4"), QStringList{QString::number(seconds)}) << shown.toStdString();
        }
    }
}

// Outside protected mode the test tab stays out of reach of the keyboard:
// Ctrl+Tab and Ctrl+Shift+Tab walk round the other tabs only.
TEST_F(DiscreteBrensa422Field, CtrlTabNeverReachesTheHiddenTestTab)
{
    open(TprBrensa422::kTypeCode, TprBrensa422::Registers(), false);
    ASSERT_FALSE(form->pcMain->isTabVisible(TBrensa422Form::tabTest));
    QSet<int> reached;
    for (const bool back : {false, true}) {
        showTab(0);
        form->pcMain->tabBar()->setFocus();
        for (int i = 0; i < 2 * form->pcMain->count(); ++i) {
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : form->pcMain;
            QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            reached.insert(form->pcMain->currentIndex());
            tick();
        }
    }
    EXPECT_FALSE(reached.contains(TBrensa422Form::tabTest)) << reached.size();
    EXPECT_TRUE(reached.contains(TBrensa422Form::tabOutputFunctions));
}
