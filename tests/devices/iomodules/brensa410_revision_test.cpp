// The Brensa-410's page by the module's revision and protected mode: the
// revision-17 tab of input signals, the service tab with its compensation
// box behind the guard, the revision-17 rows of "Общие" (an older module's
// show "0" unread), and the calibration and check dialogs its buttons open.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "kits/wizard/WizardDialog.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

enum { kInterface, kInputs, kIndication, kParams, kScaling, kCommon, kExtra, kService };

} // namespace

class Brensa410Revision : public PageTest {
protected:
    // The module of this revision, its page shown in or out of protected mode.
    void openModule(int revision, bool protectedMode)
    {
        open(TprBrensa410::kTypeCode, TprBrensa410::Registers(), protectedMode);
        if (revision != 17) {
            set("REVID", revision);
            form->FormShow();
        }
    }
    bool tabShown(int index) const { return form->pcMain->isTabVisible(index); }
    bool enabled(const char* name) const { return control<QWidget>(name)->isEnabled(); }
};

// Revision 17 outside protected mode: the input signals' tab, no service
// tab, no calibration; the LRC box disabled, the square root and the
// revision's rows of "Общие" enabled and read.
TEST_F(Brensa410Revision, Revision17OutsideProtectedMode)
{
    openModule(17, false);
    for (int t = kInterface; t <= kExtra; ++t)
        EXPECT_TRUE(tabShown(t)) << t;
    EXPECT_FALSE(tabShown(kService));
    EXPECT_FALSE(enabled("bbCalibrate"));
    EXPECT_TRUE(enabled("bbCheck"));
    EXPECT_FALSE(enabled("chbLRC"));
    for (const char* name : {"lbSqrt", "chbSqrt1", "chbSqrt8", "edDaysOnline", "edVerifyCRC"})
        EXPECT_TRUE(enabled(name)) << name;
    showTab(kCommon);
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("103"));
    EXPECT_EQ(textOf("edVerifyCRC"), QStringLiteral("1234"));
    showTab(kExtra);
    EXPECT_EQ(textOf("edInpValue1"), QStringLiteral("215,5"));
    EXPECT_EQ(textOf("edPhValue1"), QStringLiteral("8,812"));
    EXPECT_EQ(textOf("edInpValue8"), QStringLiteral("Канал отключен"));
    EXPECT_EQ(textOf("edCoolJunctionT"), QStringLiteral("23,50"));
    // Protected mode on: the service tab shows at the next tick.
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(tabShown(kService));
    EXPECT_TRUE(enabled("bbCalibrate"));
}

// An older module in protected mode: neither revision-17 tab; its rows of
// "Общие" show "0" and are never asked for; "Настройка..." opens the
// wizard, "Поверка..." the check.
TEST_F(Brensa410Revision, AnOlderModuleGetsTheWizard)
{
    openModule(3, true);
    EXPECT_FALSE(tabShown(kExtra));
    EXPECT_FALSE(tabShown(kService));
    EXPECT_TRUE(enabled("chbLRC"));
    EXPECT_FALSE(enabled("chbSqrt3"));
    showTab(kCommon);
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("0"));
    EXPECT_EQ(textOf("edVerifyCRC"), QStringLiteral("0"));
    EXPECT_EQ(readsOf("OPERATINGTIME"), 0);
    EXPECT_EQ(readsOf("VERIFYCRC"), 0);
    showTab(kInputs);
    TWizardDialog* wizard = nullptr;
    workIn("bbCalibrate", wizard, [&] {
        EXPECT_EQ(wizard->objectName(), QStringLiteral("TBrensa410OldCalibrateForm"));
        EXPECT_EQ(wizard->PageIndex(), 0);
    });
    TCheckDialog* check = nullptr;
    workIn("bbCheck", check, [&] { EXPECT_EQ(check->objectName(), QStringLiteral("TBrensa410CheckForm")); });
}

// A reply of the revision lost as the page shows is asked again: a module
// of revision 17 keeps its page. One that never answers is taken for
// neither revision, and a box says so: no revision-17 tab or rows, and not
// the older firmware's LRC box; "Настройка..." asks the revision again and opens
// nothing while it still does not answer, then the dialog of the revision
// it tells.
TEST_F(Brensa410Revision, ARevisionThatDoesNotAnswerPicksNoFirmware)
{
    openModule(17, true);
    loseReadsOf("REVID", 1);
    form->FormShow();
    EXPECT_TRUE(tabShown(kExtra));
    EXPECT_TRUE(tabShown(kService));
    EXPECT_FALSE(enabled("chbLRC"));
    EXPECT_TRUE(test::shownTexts().isEmpty());

    device->holding.erase(row("REVID").modbusRegister);
    form->FormShow();
    EXPECT_EQ(test::shownTexts(), QStringList{UnknownVariantText(QStringLiteral("REVID"))});
    test::messages().shown.clear();
    EXPECT_FALSE(tabShown(kExtra));
    EXPECT_FALSE(tabShown(kService));
    EXPECT_FALSE(enabled("chbLRC"));
    for (const char* name : {"chbSqrt1", "edDaysOnline"})
        EXPECT_FALSE(enabled(name)) << name;
    tick();
    EXPECT_FALSE(tabShown(kService));
    test::snapshot(form, QStringLiteral("Brensa410Form-revision-unknown"));

    showTab(kInputs);
    QStringList opened;
    test::modal().script = [&opened](QDialog* d) {
        opened << d->objectName();
        return 0;
    };
    const int before = readsOf("REVID");
    control<QPushButton>("bbCalibrate")->click();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    EXPECT_EQ(readsOf("REVID") - before, kParamAttempts);
    EXPECT_EQ(test::shownTexts(), QStringList{UnknownVariantText(QStringLiteral("REVID"))});

    test::messages().shown.clear();
    set("REVID", 17);
    control<QPushButton>("bbCalibrate")->click();
    test::modal().script = {};
    EXPECT_EQ(opened, QStringList{QStringLiteral("TBrensa410CalibrateForm")});
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

// The service tab: the chosen input's offsets and gains, the junction's
// values; the compensation box is ticked while compensation is off and its
// click sends the guard, then 21 (off) or 20 (on) by the word last read.
TEST_F(Brensa410Revision, TheServiceTabSwitchesCompensationBehindTheGuard)
{
    openModule(17, true);
    showTab(kService);
    EXPECT_EQ(textOf("edADCOffset150mV"), QStringLiteral("11"));
    EXPECT_EQ(textOf("edADCGain150mV"), QStringLiteral("1,500000000000000000"));
    EXPECT_EQ(textOf("edTCal"), QStringLiteral("25,0"));
    EXPECT_EQ(textOf("edVCal"), QStringLiteral("608,500"));
    auto* box = control<QCheckBox>("chbCJCOn");
    EXPECT_FALSE(box->isChecked());
    int from = requestsSince(0);
    input::click(box);
    EXPECT_EQ(requests(from), (QStringList{QStringLiteral("EGRCALIBRATION=%1").arg(chosen::kBrensa410ColdJunctionGuard),
                                           QStringLiteral("CALIBRATION=21")}));
    tick();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(get("SLFDGNS"), 0);
    from = requestsSince(0);
    input::click(box);
    EXPECT_EQ(requests(from), (QStringList{QStringLiteral("EGRCALIBRATION=%1").arg(chosen::kBrensa410ColdJunctionGuard),
                                           QStringLiteral("CALIBRATION=20")}));
    tick();
    EXPECT_FALSE(box->isChecked());
    // Another input for analysis: its values from the next tick on.
    auto* adc = control<QComboBox>("cbADC");
    adc->setCurrentIndex(2);
    Q_EMIT adc->activated(2);
    EXPECT_EQ(writesTo("SELECTADCCHANNEL"), QStringList{QStringLiteral("2")});
    tick();
    EXPECT_EQ(textOf("edADCOffset150mV"), QStringLiteral("31"));
}
