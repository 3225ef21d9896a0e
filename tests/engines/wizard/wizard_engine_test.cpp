// The wizard engine over the synthetic instrument, with a wizard declared
// in the test and opened from the instrument's page: the pages moved only
// by the program, their labels and edits filled from the dialog's values,
// a page shown again for its next round, the typed reference tested before
// anything is sent, the close guard, and the closing steps and the
// settings given back on every way of closing.

#include "app/SyntheticDialogFixture.h"

#include "core/dialogs/CalibrationTable.h"
#include "core/widgets/PageControls.h"
#include "kits/wizard/WizardDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace wizard;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr dlg::Value<int> Sensor{"sensor", 0};
constexpr dlg::Value<int> Round{"round", 1};
constexpr int kRounds = 2;

// Two rounds of a gain on the sensor chosen: the page stays for the
// second, its prompt and reference filled anew.
Table ProbeWizard()
{
    Page prepare{"tsPrepare", QStringLiteral("Подготовка"), Welcome()};
    prepare.items.push_back(
        List("cbSensor", "lbSensor", QStringLiteral("Датчик:"), {QStringLiteral("1"), QStringLiteral("2")}));
    prepare.captures = {{"cbSensor", Sensor, 1}};
    prepare.keeps = [](const dlg::Host&) { return QStringList{QStringLiteral("FILTER")}; };
    prepare.steps = [](const dlg::Host& host) {
        return Steps{Put("FILTER", 0).failing(QStringLiteral("нет связи.")),
                     PutText("SENSORTYPE1", Number(host.values().get(Sensor)))};
    };
    Page gain{
        "tsValue",
        QStringLiteral("Значение"),
        {Label("lbPrompt", QStringLiteral("%d"),
               [](const dlg::Host& h) { return QStringLiteral("Шаг %1").arg(h.values().get(Round)); }),
         Edit(
             "edValue", [](const dlg::Host& h) { return QStringLiteral("%1,000").arg(h.values().get(Round) * 10); },
             "lbUnit", QString(), [](const dlg::Host&) { return QStringLiteral("мА"); })}};
    gain.entry = Entry{"edValue", QStringLiteral("Введите значение!")};
    Table t;
    const dlg::ControlRef<TEdit> value = t.controls.add<TEdit>("edValue");
    gain.steps = [value](const dlg::Host& host) {
        return Steps{PutText("CLBU", dlg::EditText(value)), dlg::Command(3),
                     calib::FlagClear({"DIAGNOSTICS", 1u << 13, QStringLiteral("нет связи."),
                                       QStringLiteral("нет связи."), QStringLiteral("отказ.")}),
                     dlg::Set(Round, host.values().get(Round) + 1)};
    };
    gain.next = [](const dlg::Host& h) {
        return QString::fromLatin1(h.values().get(Round) > kRounds ? "tsYes" : "tsValue");
    };
    t.caption = QStringLiteral("Настройка пробы");
    t.pages = {prepare, gain, SuccessPage({QStringLiteral("Готово.")}), FailurePage()};
    t.closing = {dlg::Command(0)};
    return t;
}

} // namespace

class WizardEngine : public SyntheticDialogTest<TWizardDialog> {
protected:
    QString page() const { return in<QStackedWidget>("pcWizard")->currentWidget()->objectName(); }
    QPushButton* forward() const { return in<QPushButton>("btForward"); }
    QPushButton* cancel() const { return in<QPushButton>("btCancel"); }
};

// The first page's list becomes a value its steps use; the value page is
// shown again for each round with its texts filled anew and the result
// page follows; closing runs its steps and gives back what was kept.
TEST_F(WizardEngine, PagesFollowTheirStepsAndClosingGivesBack)
{
    set("FILTER", 2);
    int from = mark();
    workWith(ProbeWizard(), [&] {
        EXPECT_EQ(page(), QStringLiteral("tsPrepare"));
        EXPECT_TRUE(dialog->CloseAllowed());
        in<QComboBox>("cbSensor")->setCurrentIndex(1);
        forward()->click();
        // The sensor type the page's steps change is kept before the change
        // even where the page does not name it.
        EXPECT_EQ(requests(from), (QStringList{"FILTER?", "FILTER=0", "SENSORTYPE1?", "SENSORTYPE1=2"}));
        EXPECT_FALSE(dialog->CloseAllowed());
        for (int round = 1; round <= kRounds; ++round) {
            EXPECT_EQ(page(), QStringLiteral("tsValue"));
            EXPECT_EQ(in<QLabel>("lbPrompt")->text(), QStringLiteral("Шаг %1").arg(round));
            EXPECT_EQ(in<TEdit>("edValue")->text(), QStringLiteral("%1,000").arg(round * 10));
            EXPECT_EQ(in<QLabel>("lbUnit")->text(), QStringLiteral("мА"));
            // A screen reader names the edit by the line that asks for it.
            EXPECT_EQ(test::spokenName(in<TEdit>("edValue")), QStringLiteral("Шаг %1").arg(round));
            forward()->click();
        }
        EXPECT_EQ(writesTo("CLBU"), (QStringList{"10", "20"}));
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        EXPECT_EQ(forward()->text(), QStringLiteral("Готово"));
        EXPECT_FALSE(cancel()->isEnabled());
        dialog->ShowPage(7);
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        from = mark();
        forward()->click();
    });
    EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=0", "FILTER=2", "SENSORTYPE1=3"}));
}

// A list's choice acts on the pages through a handle the table declares.
// A handle, an entry's edit, a captured list or the failure page's label
// that names no control the pages made (one renamed) is refused when the
// dialog is made.
TEST_F(WizardEngine, TheControlsATableNamesAreBoundWhenTheDialogIsMade)
{
    Table t = ProbeWizard();
    const dlg::ControlRef<TEdit> value = t.controls.add<TEdit>("edValue");
    t.pages[0].items.back().chosen = [value](dlg::Host& host, int index) { value.in(host).setEnabled(index == 0); };
    workWith(t, [&] {
        auto* list = in<QComboBox>("cbSensor");
        list->setCurrentIndex(1);
        Q_EMIT list->activated(1);
        EXPECT_FALSE(in<TEdit>("edValue")->isEnabled());
    });

    const std::function<void(Table&)> mistakes[] = {
        [](Table& m) { m.controls.add<TEdit>("edValeu"); },   [](Table& m) { m.controls.add<TEdit>("lbPrompt"); },
        [](Table& m) { m.pages[1].entry->edit = "edValeu"; }, [](Table& m) { m.pages[0].captures[0].list = "cbSensr"; },
        [](Table& m) { m.errorLabel = "lbError"; },
    };
    for (const auto& mistake : mistakes) {
        Table mistaken = ProbeWizard();
        mistake(mistaken);
        const auto make = [&] { TWizardDialog made(form->Model(), mistaken); };
        EXPECT_THROW(make(), std::logic_error);
    }
}

// A step a page makes as it runs reads its edit through a handle its table
// declares: the edit renamed on one side stops the dialog from opening,
// and a step made so that names its edit is refused before anything goes
// out, never writing an empty text.
TEST_F(WizardEngine, AStepMadeAsThePageRunsReadsItsEditThroughAHandle)
{
    Table scaled = ProbeWizard();
    const dlg::ControlRef<TEdit> value = scaled.controls.add<TEdit>("edValue");
    scaled.pages[1].steps = [value](const dlg::Host&) { return Steps{PutText("CLBU", dlg::ScaledEdit(value, 10))}; };
    scaled.pages[1].next = [](const dlg::Host&) { return QStringLiteral("tsYes"); };
    workWith(scaled, [&] {
        forward()->click();
        in<TEdit>("edValue")->setText(QStringLiteral("10,5"));
        forward()->click();
        EXPECT_EQ(writesTo("CLBU"), QStringList{QStringLiteral("105")});
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
    });

    // The edit and its entry renamed, the handle of the page's step not.
    Table renamed = ProbeWizard();
    renamed.pages[1].items[1].name = "edReference";
    renamed.pages[1].entry->edit = "edReference";
    const auto make = [&] { TWizardDialog made(form->Model(), renamed); };
    EXPECT_THROW(make(), std::logic_error);

    // Refused on the page that keeps a setting before its steps: not even
    // that read goes out.
    Table byName = ProbeWizard();
    byName.pages[0].steps = [](const dlg::Host&) { return Steps{PutText("CLBU", dlg::EditText("edValue"))}; };
    workWith(byName, [&] {
        const int from = mark();
        forward()->click();
        EXPECT_EQ(requests(from), QStringList());
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_TRUE(test::messages().shown[0].text.contains(QStringLiteral("edValue")))
            << test::messages().shown[0].text.toStdString();
        EXPECT_EQ(page(), QStringLiteral("tsPrepare"));
        cancel()->click();
    });
}

// A refused reference keeps the page under a warning and sends nothing; a
// failing step ends on the failure page with its text; a close request
// halfway shows the failure page, the second closes.
TEST_F(WizardEngine, RefusalsFailuresAndTheCloseGuard)
{
    workWith(ProbeWizard(), [&] {
        forward()->click();
        in<TEdit>("edValue")->setText(QStringLiteral("13"));
        const int from = mark();
        forward()->click();
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Настройка пробы"));
        EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Warning);
        in<TEdit>("edValue")->setText(QStringLiteral("11"));
        set("DIAGNOSTICS", 1 << 13);
        forward()->click();
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(in<QLabel>("lbErr")->text(), QStringLiteral("Ошибка: отказ."));
        EXPECT_EQ(forward()->text(), QStringLiteral("Закрыть"));
    });
    workWith(ProbeWizard(), [&] {
        forward()->click();
        dialog->close();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(in<QLabel>("lbErr")->text(), QStringLiteral("Ошибка: отменено пользователем."));
        const int from = mark();
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(requests(from).first(), QStringLiteral("CALIBRATIONCOMMAND=0"));
    });
}

// The first page's step over a line cut after each of its requests: the
// failure page names, under its failure, what the step set up and closing
// has still to give back, its write confirmed or not; a setting it never
// changed (its read failed, so it was not written) is not named.
TEST_F(WizardEngine, AStepCutShortNamesTheSetUpItMayLeave)
{
    const QString head = QStringLiteral("\nВ приборе могут остаться значения настройки:");
    const QString filter = QStringLiteral("\nПараметры: Фильтр (FILTER) = Отключен");
    const struct {
        int cutAfter;
        QString label;
    } cases[] = {
        {0, QStringLiteral("Ошибка: нет связи.")},
        {1, QStringLiteral("Ошибка: нет связи.") + head + filter},
        {2, QStringLiteral("Ошибка: Ошибка записи SENSORTYPE1") + head + filter},
        {3, QStringLiteral("Ошибка: Ошибка записи SENSORTYPE1") + head + filter + QStringLiteral("\nSENSORTYPE1 = 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutAfter);
        set("FILTER", 2);
        workWith(ProbeWizard(), [&] {
            in<QComboBox>("cbSensor")->setCurrentIndex(1);
            device->faults.cutAfter = c.cutAfter;
            forward()->click();
            device->faults.cut = false;
            device->faults.cutAfter = -1;
            EXPECT_EQ(page(), QStringLiteral("tsNo"));
            EXPECT_EQ(in<QLabel>("lbErr")->text(), c.label);
        });
    }
}
