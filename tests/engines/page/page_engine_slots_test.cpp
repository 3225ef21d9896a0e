// A table of slots on a page and its transfer through a numbered window,
// over the synthetic instrument: the buttons by selection and limit, the
// rows numbered anew, the count written last (and emptied first where a
// table asks), a number that does not read back, a hh:mm span of minutes.

#include "app/PageFixture.h"

#include "core/features/NumberedWindow.h"
#include "core/features/SlotTable.h"
#include "core/features/TimeOfDay.h"
#include "core/page/LongOperation.h"
#include "core/registers/NumberText.h"
#include "synthetic/SyntheticRegistration.h"
#include "synthetic/prSynthetic.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

using namespace page;

class PageEngineSlots : public PageTest {
protected:
    std::unique_ptr<TDevicePage> custom;
    std::unique_ptr<SlotTable> table;
    std::vector<int> slots;

    void SetUp() override
    {
        PageTest::SetUp();
        synthetic::registerFamily();
        open(TprSynthetic::kTypeCode, TprSynthetic::Registers());
        custom = std::make_unique<TDevicePage>(form->Model(), nullptr);
        TabSheet& tab = custom->AddTab(QStringLiteral("Проба"));
        SlotTableSpec spec;
        spec.suffix = QStringLiteral("7");
        spec.numbered = true;
        spec.maxByHand = 3;
        spec.columns = {{QStringLiteral("№"), 30}, {QStringLiteral("Значение"), 80}};
        spec.actions.at(std::size_t(SlotCommand::Add)) = [this] {
            slots.push_back(int(slots.size()) * 10);
            table->Insert(int(slots.size()) - 1);
        };
        spec.texts = [this](int i) { return QStringList{QString::number(slots.at(std::size_t(i)))}; };
        table = std::make_unique<SlotTable>(*custom, tab, std::move(spec));
        custom->show();
        QApplication::setActiveWindow(custom.get());
    }
    void TearDown() override
    {
        table.reset();
        custom.reset();
        PageTest::TearDown();
    }
    QPushButton* button(SlotCommand c) const { return table->button(c); }
    // FILTER holds the count, ALERTFUNC chooses the slot from 1, and
    // ALERTTHRESHOLD1 shows its value: plain registers, so the number reads
    // back as written.
    static NumberedWindow window()
    {
        return {.count = QStringLiteral("FILTER"), .number = QStringLiteral("ALERTFUNC"), .first = 1};
    }
};

TEST_F(PageEngineSlots, ButtonsFollowTheSelectionAndTheLimitAndRowsAreNumbered)
{
    EXPECT_EQ(button(SlotCommand::Add)->objectName(), QStringLiteral("bbAddSlot7"));
    EXPECT_FALSE(button(SlotCommand::Edit)->isEnabled());
    for (int i = 0; i < 3; ++i)
        button(SlotCommand::Add)->click();
    EXPECT_FALSE(button(SlotCommand::Add)->isEnabled());
    table->SelectRow(0);
    EXPECT_FALSE(button(SlotCommand::Up)->isEnabled());
    EXPECT_TRUE(button(SlotCommand::Down)->isEnabled());
    table->Remove(0);
    slots.erase(slots.begin());
    EXPECT_EQ(table->view()->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->view()->item(1, 1)->text(), QStringLiteral("20"));
    EXPECT_TRUE(button(SlotCommand::Add)->isEnabled());
    // A click that reaches the table while a long operation runs is dropped.
    custom->RunLongOperation(LongOperation{}, [this](LongRun&) { Q_EMIT button(SlotCommand::Add)->clicked(); });
    EXPECT_EQ(slots.size(), 2u);
}

TEST_F(PageEngineSlots, ATableTravelsSlotBySlotWithItsCountLast)
{
    TprModel& model = form->Model();
    const int mark = requestsSince(0);
    const Transfer written = WriteNumbered(
        model, window(), 2,
        [&](int i) { return model.WriteReg(model.Reg(QStringLiteral("ALERTTHRESHOLD1")), QString::number(40 + i)); },
        {});
    EXPECT_EQ(written, Transfer::Done);
    EXPECT_EQ(requests(mark), (QStringList{"ALERTFUNC=1", "ALERTFUNC?", "ALERTTHRESHOLD1=40", "ALERTFUNC=2",
                                           "ALERTFUNC?", "ALERTTHRESHOLD1=41", "FILTER=2"}));
    QList<int> chosen;
    EXPECT_EQ(ReadNumbered(model, window(),
                           [&](int) {
                               chosen << numtext::toInt32(model.Reg(QStringLiteral("ALERTFUNC"))->Value);
                               return true;
                           },
                           {}),
              Transfer::Done);
    EXPECT_EQ(chosen, (QList<int>{1, 2}));
    set("FILTER", 0);
    EXPECT_EQ(ReadNumbered(model, window(), [](int) { return true; }, {}), Transfer::Empty);
    // A number that does not read back stops the write before its slot and the count.
    const int before = requestsSince(0);
    device->faults.loseReplies = 2;
    EXPECT_EQ(WriteNumbered(model, window(), 2, [](int) { return true; }, {}), Transfer::NotSelected);
    EXPECT_FALSE(requests(before).contains(QStringLiteral("FILTER=2")));
}

// A table emptied first holds a count of 0 from before its first slot until
// its last is in; when the emptying fails nothing else is sent.
TEST_F(PageEngineSlots, AnEmptiedTableHoldsNoCountUntilItsLastSlot)
{
    TprModel& model = form->Model();
    NumberedWindow emptied = window();
    emptied.emptiedFirst = true;
    const auto value = [&model](int i) {
        return model.WriteReg(model.Reg(QStringLiteral("ALERTTHRESHOLD1")), QString::number(40 + i));
    };
    int written = -1;
    int mark = requestsSince(0);
    EXPECT_EQ(WriteNumbered(model, emptied, 2, value, {}, &written), Transfer::Done);
    EXPECT_EQ(requests(mark).first(), QStringLiteral("FILTER=0"));
    EXPECT_EQ(requests(mark).last(), QStringLiteral("FILTER=2"));

    set("FILTER", 5);
    EXPECT_EQ(WriteNumbered(
                  model, emptied, 2, [&](int i) { return i == 0 && value(i); }, {}, &written),
              Transfer::SlotFailed);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(get("FILTER"), 0);

    set("FILTER", 5);
    device->faults.loseReplies = 1;
    mark = requestsSince(0);
    EXPECT_EQ(WriteNumbered(model, emptied, 2, value, {}, &written), Transfer::CountUnwritten);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(requests(mark), QStringList{QStringLiteral("FILTER=0")});
}

TEST(PageEngineMinutes, MinutesShowAsHoursAndMinutesUnwrapped)
{
    const Format shown = MinutesAsHours();
    EXPECT_EQ(shown(QStringLiteral("90")), QStringLiteral("01:30"));
    EXPECT_EQ(shown(QStringLiteral("65535")), QStringLiteral("1092:15"));
    EXPECT_EQ(shown(QStringLiteral("0")), QStringLiteral("00:00"));
    EXPECT_THROW(shown(QStringLiteral("-1")), EConvertError);
    EXPECT_THROW(shown(QStringLiteral("abc")), EConvertError);
}
