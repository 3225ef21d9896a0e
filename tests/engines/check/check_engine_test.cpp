// The check engine over the synthetic instrument, with dialogs declared in
// the test and opened from the instrument's page: the moments and the
// saved registers, the tick as a plan of the read-and-show core with its
// status guard and its read order, the operator's lists and box, the
// registers forced for the check, and the grid of a module of channels.

#include "app/SyntheticDialogFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "kits/checkparts/CheckParts.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace check;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const page::StatusRule kBreak{{{0, QStringLiteral("Обрыв датчика")}}};

// A single-channel check: the filter as its list, the measured value
// guarded by the status word, the host current as its output, the alarm
// as a box that follows its register.
Table ProbeTable()
{
    Table t;
    t.caption = QStringLiteral("Поверка пробы");
    Lists lists;
    lists.sensor = Choice{"cbFilter",
                          QStringLiteral("Фильтр:"),
                          {QStringLiteral("Отключен"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                          "FILTER",
                          {},
                          false,
                          false,
                          [](int index) { return Steps{PutText("FILTER", Number(index))}; }};
    Values values;
    values.inputs = {{QStringLiteral("Измеренное значение:"), {"INPUTVALUE", "edInputValue", 2, kBreak}}};
    values.output = check::Display{QStringLiteral("Ток по сети, мА:"), {"IOUTHOST", "edIOutHost", 3}};
    t.panels = {values, lists, Toggle{"chbAlert", QStringLiteral("Сигнализация"), "ALERTFUNC", false, true}, Buttons{}};
    t.saved = {"FILTER", "ALERTTHRESHOLD1"};
    t.moments.opening = {Put("ALERTTHRESHOLD1", 10), Put("FILTER", 3)};
    t.moments.closing = {Put("ALERTTHRESHOLD2", 5)};
    return t;
}

// The table's panel of a kind, where a test changes it.
template <class Kind>
Kind& Of(Table& t)
{
    return *PanelOf<Kind>(t);
}

// The table without its panels of a kind.
template <class Kind>
void Drop(Table& t)
{
    std::erase_if(t.panels, [](const Panel& p) { return std::holds_alternative<Kind>(p); });
}

} // namespace

class CheckEngine : public SyntheticDialogTest<TCheckDialog> {
protected:
    void check(Table declared, const std::function<void()>& work) { workWith(std::move(declared), work); }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
};

// Opening reads the saved registers and runs its moment before the first
// tick; the tick reads the status word before the value it guards, the
// lists and the box after the values; closing runs its moment, then gives
// the saved registers back.
TEST_F(CheckEngine, OpeningTheTickAndClosingRunInTheirOrder)
{
    set("IOUTHOST", 4.25);
    int from = mark();
    int closing = 0;
    check(ProbeTable(), [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка пробы"));
        EXPECT_EQ(requests(from), (QStringList{"FILTER?", "ALERTTHRESHOLD1?", "ALERTTHRESHOLD1=10", "FILTER=3",
                                               "DIAGNOSTICS?", "INPUTVALUE?", "IOUTHOST?", "FILTER?", "ALERTFUNC?"}));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(12.5, 2));
        EXPECT_EQ(shown("edIOutHost"), numtext::fixed(4.25, 3));
        EXPECT_EQ(in<TComboBox>("cbFilter")->currentIndex(), 3);
        EXPECT_EQ(in<TCheckBox>("chbAlert")->checkState(), Qt::Unchecked);
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"ALERTTHRESHOLD2=5", "FILTER=1", "ALERTTHRESHOLD1=75"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
}

// A status bit replaces the value it guards, which is then not read; the
// output is no input and shows its value all the same. A read order puts
// its registers first.
TEST_F(CheckEngine, TheStatusWordGuardsTheInputsAndAReadOrderGoesFirst)
{
    Table t = ProbeTable();
    // The box and the list before the values.
    t.panels = {Of<Toggle>(t), Of<Lists>(t), Of<Values>(t), Buttons{}};
    set("IOUTHOST", 4.25);
    check(t, [&] {
        set("DIAGNOSTICS", 1);
        const int from = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(from), (QStringList{"ALERTFUNC?", "FILTER?", "DIAGNOSTICS?", "IOUTHOST?"}));
        EXPECT_EQ(shown("edInputValue"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(shown("edIOutHost"), numtext::fixed(4.25, 3));
    });
}

// The operator's list runs its steps, the box writes its register, and a
// mirrored box follows the register on the next tick; a button runs its
// steps whatever their outcome and closes the dialog where it says so,
// after one box has named the write the instrument refused, by the
// button where no page names the register.
TEST_F(CheckEngine, TheOperatorsListBoxAndButtonWrite)
{
    Table t = ProbeTable();
    Of<Buttons>(t).buttons = {
        Button{"bbProbe", QStringLiteral("Проба"), {Put("ALERTTHRESHOLD2", 300), Put("DEVICEFUNCTION", 7)}, true}};
    device->holding.erase(row("ALERTTHRESHOLD2").modbusRegister);
    bool closedByButton = false;
    check(t, [&] {
        AppTest::choose(in<TComboBox>("cbFilter"), QStringLiteral("2"));
        EXPECT_EQ(writesTo("FILTER").last(), QStringLiteral("2"));
        auto* box = in<TCheckBox>("chbAlert");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_EQ(writesTo("ALERTFUNC"), QStringList{QStringLiteral("1")});
        set("ALERTFUNC", 0);
        dialog->MainTimerTimer();
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        in<QPushButton>("bbProbe")->click();
        EXPECT_EQ(writesTo("DEVICEFUNCTION"), QStringList{QStringLiteral("7")});
        closedByButton = !dialog->isVisible();
    });
    EXPECT_TRUE(closedByButton);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(shownTexts()[0], QStringLiteral("Прибор не подтвердил запись:\r\n") + t.caption
                                   + QStringLiteral(": Проба (ALERTTHRESHOLD2) = 300"));
}

// A failed opening step stops the moment and is shown; the factory
// settings, once a button kept them, are not written over on closing.
TEST_F(CheckEngine, AFailedOpeningStopsAndKeptDefaultsAreNotGivenBack)
{
    Table t = ProbeTable();
    Of<Buttons>(t).buttons = {FactoryButton({Put("FILTER", 0)})};
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    int closing = 0;
    check(t, [&] {
        EXPECT_TRUE(writesTo("FILTER").isEmpty());
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_FALSE(in<QPushButton>("bbSetDefaultValues")->isEnabled());
        closing = mark();
    });
    // A saved register whose read failed is not written at all. The button
    // named what it would write, as the page names it, before it wrote.
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Ошибка чтения ALERTTHRESHOLD1"),
                                         QStringLiteral("В прибор будут записаны значения по умолчанию:\r\n"
                                                        "Параметры: Фильтр (FILTER) = Отключен\r\nЗаписать?")}));
    EXPECT_TRUE(writesTo("ALERTTHRESHOLD1").isEmpty());
    EXPECT_EQ(requests(closing), (QStringList{"ALERTTHRESHOLD2=5"}));
}

// The factory settings are what the instrument keeps: the check's own
// set-up they do not write goes back first, as found, so that none of it
// stays behind them. Where the instrument does not answer it, one box names
// what may stay, the set-up the button was to write among it, and nothing of
// the button's goes out; closing then gives the set-up back again.
TEST_F(CheckEngine, FactorySettingsGoOutOnceTheSetUpTheyDoNotCoverIsBack)
{
    Table t = ProbeTable();
    Of<Buttons>(t).buttons = {FactoryButton({Put("FILTER", 0)})};
    set("ALERTTHRESHOLD1", 40);
    int from = 0;
    check(t, [&] {
        from = mark();
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_EQ(requests(from), (QStringList{"ALERTTHRESHOLD1=40", "FILTER=0"}));
        from = mark();
    });
    EXPECT_EQ(requests(from), QStringList{"ALERTTHRESHOLD2=5"});

    test::messages().shown.clear();
    check(t, [&] {
        device->faults.silent = true;
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_TRUE(in<QPushButton>("bbSetDefaultValues")->isEnabled());
        EXPECT_EQ(writesTo("FILTER").count(QStringLiteral("0")), 1);
        const QStringList texts = shownTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n")))
            << texts[1].toStdString();
        EXPECT_TRUE(texts[1].contains(QStringLiteral("ALERTTHRESHOLD1 = 40\r\n"))) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].endsWith(QStringLiteral("\r\nЗначения по умолчанию не записаны.\r\n"
                                                     "В приборе могут остаться значения поверки:\r\n"
                                                     "Параметры: Фильтр (FILTER) = 3")))
            << texts[1].toStdString();
        device->faults.silent = false;
        from = mark();
    });
    EXPECT_TRUE(requests(from).contains(QStringLiteral("ALERTTHRESHOLD1=40")));
}

// A defaults button over a line cut after its first write, whoever keeps
// what it writes (the operator, the instrument as its factory settings, or
// the button only once all of them are taken): a register of the set-up
// whose default the instrument did not confirm is named with the set-up it
// may still hold and given back on closing like the rest of the set-up;
// the default that landed stays, unless the button ended without its
// defaults. Cut before its first write, the button that stops there names
// the set-up it never reached as well.
TEST_F(CheckEngine, ADefaultNotConfirmedLeavesItsRegisterInTheSetUp)
{
    const Steps defaults{Put("ALERTTHRESHOLD1", 0), Put("FILTER", 0)};
    Button whole{"bbSetDefaultValues", QStringLiteral("Завершить"), {KeepDefaults(true)}};
    whole.keepsDefaults = true;
    whole.operatorsChoice = false;
    whole.required = defaults;
    whole.question = DefaultsQuestion(defaults);
    const QString mayHold = QStringLiteral("В приборе могут остаться значения поверки:\r\n"
                                           "Параметры: Фильтр (FILTER) = 3");
    const QString unconfirmed =
        QStringLiteral("Прибор не подтвердил запись:\r\nПараметры: Фильтр (FILTER) = Отключен\r\n");
    const struct {
        Button button;
        int cutAfter;
        QString box;
        QStringList closing;
    } cases[] = {
        {DefaultsButton(defaults), 1, unconfirmed + mayHold, {"ALERTTHRESHOLD2=5", "FILTER=1"}},
        {FactoryButton(defaults), 1, unconfirmed + mayHold, {"ALERTTHRESHOLD2=5", "FILTER=1"}},
        {whole,
         1,
         QStringLiteral("Ошибка записи FILTER\r\n") + mayHold,
         {"ALERTTHRESHOLD2=5", "FILTER=1", "ALERTTHRESHOLD1=40"}},
        {whole,
         0,
         QStringLiteral("Ошибка записи ALERTTHRESHOLD1\r\n") + mayHold + QStringLiteral("\r\nALERTTHRESHOLD1 = 10"),
         {"ALERTTHRESHOLD2=5", "FILTER=1", "ALERTTHRESHOLD1=40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.caption.toStdString());
        set("FILTER", 1);
        set("ALERTTHRESHOLD1", 40);
        Table t = ProbeTable();
        Of<Buttons>(t).buttons = {c.button};
        test::messages().shown.clear();
        int closing = 0;
        check(t, [&] {
            test::messages().answer = platform::mbYes;
            device->faults.cutAfter = c.cutAfter;
            in<QPushButton>("bbSetDefaultValues")->click();
            device->faults.cut = false;
            device->faults.cutAfter = -1;
            test::messages().answer = 0;
            closing = mark();
        });
        EXPECT_EQ(shownTexts().value(1), c.box);
        EXPECT_EQ(requests(closing), c.closing);
    }
}

// A register no page shows is named as the check shows it, the dialog's
// caption standing for the tab: a toggle by its box, a grid's cell by its
// row and its column's head, the rest as the table words it.
TEST_F(CheckEngine, WhatNoPageShowsIsNamedAsTheCheckShowsIt)
{
    Table t = ProbeTable();
    const Toggle spare{"chbSpare", QStringLiteral("Запасной выход"), "ALERTTHRESHOLD2", false, false};
    t.panels.emplace_back(spare);
    t.names = {{"DEVICEFUNCTION", QStringLiteral("Функция прибора")}};
    Of<Buttons>(t).buttons = {DefaultsButton({SetToggle(spare, true), Put("DEVICEFUNCTION", 2)})};
    Table grid;
    grid.caption = QStringLiteral("Поверка модуля");
    Grid g;
    g.rows = {{QStringLiteral("Каналы:"), {}, {QStringLiteral("Канал 1")}},
              {QStringLiteral("Порог по сети:"), {{CellKind::Entry, "edHost", 1}}}};
    g.reads = {{QStringLiteral("ALERTTHRESHOLD1"), GridRead::Shows::Value, {"edHost"}}};
    grid.panels = {g, Buttons{{DefaultsButton({Put("ALERTTHRESHOLD1", 4)})}}};
    test::messages().answer = platform::mbNo;
    check(t, [&] { in<QPushButton>("bbSetDefaultValues")->click(); });
    check(grid, [&] { in<QPushButton>("bbSetDefaultValues")->click(); });
    test::messages().answer = 0;
    EXPECT_EQ(shownTexts(),
              (QStringList{QStringLiteral("В прибор будут записаны значения по умолчанию:\r\n"
                                          "Поверка пробы: Запасной выход (ALERTTHRESHOLD2) = да\r\n"
                                          "Поверка пробы: Функция прибора (DEVICEFUNCTION) = 2\r\n"
                                          "Записать?"),
                           QStringLiteral("В прибор будут записаны значения по умолчанию:\r\n"
                                          "Поверка модуля: Порог по сети, Канал 1 (ALERTTHRESHOLD1) = 4\r\n"
                                          "Записать?")}));
}

// Forced registers: each read after the set-up is set for the check and
// written back on closing; one that cannot be read is left alone and named.
TEST_F(CheckEngine, ForcedRegistersComeBackAndAnUnreadOneIsNamed)
{
    Table t = ProbeTable();
    t.saved.clear();
    t.moments.opening.clear();
    t.panels.emplace_back(Forced{{QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")},
                                 QStringLiteral("0"),
                                 [](const dlg::Host&, const QStringList& unread) {
                                     return QStringLiteral("Не прочитаны: ") + unread.join(u',');
                                 }});
    set("ALERTTHRESHOLD2", 40);
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    int closing = 0;
    check(t, [&] {
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("0")});
        closing = mark();
    });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Не прочитаны: ALERTTHRESHOLD1")});
    EXPECT_EQ(requests(closing), (QStringList{"ALERTTHRESHOLD2=5", "ALERTTHRESHOLD2=40"}));
}

// Forced registers may each have a value of their own, or none: read and
// given back only, as one the operator may change in the check. Once the
// factory settings are kept, closing gives none of them back.
TEST_F(CheckEngine, ForcedRegistersTakeAValueEachAndTheKeptDefaultsStay)
{
    Table t = ProbeTable();
    t.saved.clear();
    t.moments = {};
    t.panels.emplace_back(
        Forced{{QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2"), QStringLiteral("FILTER")},
               QString(),
               {},
               [](const QString& key) -> std::optional<QString> {
                   if (key == QLatin1String("FILTER"))
                       return std::nullopt;
                   return key.endsWith(u'1') ? QStringLiteral("7") : QStringLiteral("8");
               }});
    Of<Buttons>(t).buttons = {FactoryButton({Put("ALERTTHRESHOLD1", 0)})};
    set("ALERTTHRESHOLD1", 40);
    set("ALERTTHRESHOLD2", 50);
    set("FILTER", 2);
    int closing = 0;
    check(t, [&] {
        EXPECT_EQ(writtenKeys(), (QStringList{"ALERTTHRESHOLD1", "ALERTTHRESHOLD2"}));
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("8")});
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"ALERTTHRESHOLD1=40", "ALERTTHRESHOLD2=50", "FILTER=2"}));
    check(t, [&] {
        in<QPushButton>("bbSetDefaultValues")->click();
        closing = mark();
    });
    EXPECT_TRUE(requests(closing).isEmpty());
}

// A grid of two channels is a layout over the same read plan: the status
// word guards a channel's value, lists show a register's value as their
// position, lamps its bits; an entry confirmed within its bounds is written
// to the register its prefix and Tag name, and one outside them is refused.
TEST_F(CheckEngine, TheGridIsALayoutOverTheReadPlan)
{
    Grid g;
    g.rows = {{QStringLiteral("Канал"), {}, {QStringLiteral("1"), QStringLiteral("2")}},
              {QStringLiteral("Порог:"), {{CellKind::Entry, "edT1", 1}, {CellKind::Entry, "edT2", 2}}},
              {QStringLiteral("Фильтр:"), {{CellKind::Choice, "cbF1", 1}, {CellKind::Choice, "cbF2", 2}}},
              {QStringLiteral("Сигнал:"), {{CellKind::Lamp, "lcA1", 0}, {CellKind::Lamp, "lcA2", 1}}}};
    g.reads = {{QStringLiteral("DIAGNOSTICS"), GridRead::Shows::StatusBits, {}},
               {QStringLiteral("ALERTTHRESHOLD1"), GridRead::Shows::Value, {"edT1"}, 0, kBreak},
               {QStringLiteral("ALERTTHRESHOLD2"), GridRead::Shows::Value, {"edT2"}, 0},
               {QStringLiteral("FILTER"), GridRead::Shows::Position, {"cbF1", "cbF2"}},
               {QStringLiteral("ALERTFUNC"), GridRead::Shows::Bits, {"lcA1", "lcA2"}}};
    g.items = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    g.entryLow = 0;
    g.entryHigh = 100;
    g.entryRegister = ByTag("ALERTTHRESHOLD");
    g.chosen = [](int tag, int index) { return Steps{Put("DEVICEFUNCTION", tag * 10 + index)}; };
    Table t;
    t.caption = QStringLiteral("Поверка каналов");
    t.panels = {g};
    set("ALERTTHRESHOLD2", 40);
    set("ALERTFUNC", 2);
    set("DIAGNOSTICS", 1);
    const int from = mark();
    check(t, [&] {
        EXPECT_EQ(shown("edT1"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(shown("edT2"), QStringLiteral("40"));
        EXPECT_EQ(in<TComboBox>("cbF2")->currentIndex(), 1);
        EXPECT_FALSE(in<TLightCheck>("lcA1")->Checked());
        EXPECT_TRUE(in<TLightCheck>("lcA2")->Checked());
        // A list's register is read once for all the lists it feeds; a
        // guarded value is not read while its bit is set.
        EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "ALERTTHRESHOLD2?", "FILTER?", "ALERTFUNC?"}));

        auto* entry = in<TEdit>("edT2");
        for (const char* text : {"101", "55"}) {
            entry->setFocus();
            entry->setText(QString::fromLatin1(text));
            entry->onEnter();
        }
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("55")});
        EXPECT_EQ(test::beeper().beeps, 1);
        // Each item the keys pass is a choice of the channel's list.
        AppTest::choose(in<TComboBox>("cbF2"), QStringLiteral("3"));
        EXPECT_EQ(writesTo("DEVICEFUNCTION"), (QStringList{QStringLiteral("22"), QStringLiteral("23")}));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        // A screen reader tells the cells of a row apart by their columns.
        // (Qt speaks a list on this platform by its item and finds its
        // label by relation; its name is the cell's all the same.)
        const std::pair<const char*, const char*> names[] = {{"edT1", "Порог: 1"},  {"edT2", "Порог: 2"},
                                                             {"cbF1", "Фильтр: 1"}, {"cbF2", "Фильтр: 2"},
                                                             {"lcA1", "Сигнал: 1"}, {"lcA2", "Сигнал: 2"}};
        for (const auto& [control, name] : names) {
            const QWidget* cell = in<QWidget>(control);
            EXPECT_EQ(qobject_cast<const QComboBox*>(cell) ? cell->accessibleName() : test::spokenName(cell),
                      QString::fromUtf8(name))
                << control;
        }
    });
}

// A grid's read of a control no cell lays out (one renamed on one side, or
// a control of the dialog outside the grid, as a control it enables) is
// refused as the dialog is made, naming the read and the control.
TEST_F(CheckEngine, AGridReadOfAControlNoCellLaysOutIsRefused)
{
    const auto grid = [](std::vector<GridRead> reads) {
        Grid g;
        g.rows = {{QStringLiteral("Канал"), {}, {QStringLiteral("1"), QStringLiteral("2")}},
                  {QStringLiteral("Порог:"), {{CellKind::Entry, "edT1", 1}, {CellKind::Entry, "edT2", 2}}},
                  {QStringLiteral("Фильтр:"), {{CellKind::Choice, "cbF1", 1}, {CellKind::Choice, "cbF2", 2}}},
                  {QStringLiteral("Сигнал:"), {{CellKind::Lamp, "lcA1", 0}, {CellKind::Box, "chA2", 1}}}};
        g.reads = std::move(reads);
        g.items = {QStringLiteral("0"), QStringLiteral("1")};
        Table t;
        t.caption = QStringLiteral("Поверка каналов");
        // A control of the dialog that no cell lays out.
        t.panels = {g, Buttons{{Button{"bbExit", QStringLiteral("Выход"), {}, true}}}};
        return t;
    };
    using Shows = GridRead::Shows;
    const struct {
        GridRead read;
        const char* named;
    } mistakes[] = {
        {{QStringLiteral("ALERTTHRESHOLD1"), Shows::Value, {"edT3"}}, "edT3"},
        {{QStringLiteral("FILTER"), Shows::Position, {"cbF1", "cbF3"}}, "cbF3"},
        {{QStringLiteral("ALERTFUNC"), Shows::Bits, {"lcA1", "lcA3"}}, "lcA3"},
        // Of another kind: a list read as a value, a value as bits.
        {{QStringLiteral("ALERTTHRESHOLD1"), Shows::Value, {"cbF1"}}, "cbF1"},
        {{QStringLiteral("ALERTFUNC"), Shows::Bits, {"edT1"}}, "edT1"},
        {{QStringLiteral("ALERTFUNC"), Shows::Bits, {"lcA1"}, 3, std::nullopt, page::Focus::Ignored, 0, {"edT9"}},
         "edT9"},
        // Enabled by a bit: only a cell, never another control of the dialog.
        {{QStringLiteral("ALERTFUNC"), Shows::Bits, {"lcA1"}, 3, std::nullopt, page::Focus::Ignored, 0, {"bbExit"}},
         "bbExit"},
    };
    for (const auto& mistake : mistakes) {
        SCOPED_TRACE(mistake.named);
        const Table mistaken = grid({mistake.read});
        try {
            TCheckDialog made(form->Model(), mistaken);
            ADD_FAILURE() << "the dialog was made";
        } catch (const std::logic_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(mistake.named), std::string::npos) << what;
            EXPECT_NE(what.find(mistake.read.key.toStdString()), std::string::npos) << what;
        }
    }
    // The same grid reading what its cells lay out opens.
    check(grid({{QStringLiteral("ALERTTHRESHOLD1"), Shows::Value, {"edT1", "edT2"}},
                {QStringLiteral("FILTER"), Shows::Position, {"cbF1", "cbF2"}},
                {QStringLiteral("ALERTFUNC"),
                 Shows::Bits,
                 {"lcA1", "chA2"},
                 3,
                 std::nullopt,
                 page::Focus::Ignored,
                 0,
                 {"edT2"}}}),
          [&] { EXPECT_EQ(shown("edT2"), shown("edT1")); });
}

// Types read on opening: the tick never asks for them again, and a value's
// decimals follow the item its list shows, the operator's choice at once,
// whatever the instrument holds; a type that does not answer shows no item.
TEST_F(CheckEngine, TypesReadOnOpeningLeaveTheValuesFormToTheList)
{
    Grid g;
    g.rows = {{QStringLiteral("1:"), {{CellKind::Display, "edValue1", 0}, {CellKind::Choice, "cbType1", 0}}}};
    InputValues inputs;
    inputs.count = 1;
    inputs.typeStem = "SENSORTYPE";
    inputs.listStem = "cbType";
    inputs.typesAtOpening = true;
    inputs.flagKeys = {QStringLiteral("DIAGNOSTICS")};
    inputs.flags = {{0, QStringLiteral("Обрыв датчика"), clWindowText}};
    inputs.valueStem = "LBT";
    inputs.displayStem = "edValue";
    inputs.format = [](const QString* type) {
        return type && *type != QLatin1String("0") ? page::Fixed(1) : page::Fixed(3);
    };
    g.inputs = inputs;
    g.items = {QStringLiteral("Сопротивление"), QStringLiteral("Термометр")};
    g.chosen = [](int, int) { return Steps{}; };
    Table t;
    t.caption = QStringLiteral("Поверка типов");
    t.panels = {g};
    set("SENSORTYPE1", 1);
    set("DIAGNOSTICS", 0);
    set("LBT1", 12.25);
    int from = mark();
    check(t, [&] {
        EXPECT_EQ(requests(from), (QStringList{"SENSORTYPE1?", "DIAGNOSTICS?", "LBT1?"}));
        EXPECT_EQ(in<TComboBox>("cbType1")->currentIndex(), 1);
        EXPECT_EQ(shown("edValue1"), QStringLiteral("12,3"));
        auto* list = in<TComboBox>("cbType1");
        list->setCurrentIndex(0);
        Q_EMIT list->activated(0);
        from = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "LBT1?"}));
        EXPECT_EQ(shown("edValue1"), QStringLiteral("12,250"));
    });
    device->holding.erase(20);
    check(t, [&] {
        EXPECT_EQ(in<TComboBox>("cbType1")->currentIndex(), -1);
        EXPECT_EQ(shown("edValue1"), QStringLiteral("12,250"));
    });
}

// The dialog gets the page's window and the texts the page's reads left
// when it opened, not what its own exchanges leave later: a value's
// decimals may follow them.
TEST_F(CheckEngine, ADialogOpensWithThePagesContext)
{
    showTab(1);
    Table t = ProbeTable();
    Of<Values>(t).inputs[0].live.decimalsNow = [](const dlg::Host& d) {
        return int(numtext::toInt64(d.Opener().Cached("FILTER")));
    };
    check(t, [&] {
        EXPECT_EQ(dialog->Opener().window, form->window());
        EXPECT_EQ(get("FILTER"), 3);
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(12.5, 1));
    });
}

// The set-up forced register by register: each read once and set at once,
// a bit mask cleared from what it held; the first that cannot be read is
// named and stops the rest. Closing gives back what was read, in order,
// retrying a refused write and naming it when it stays refused.
TEST_F(CheckEngine, TheSetUpIsForcedInOrderUpToItsFirstUnreadRegisterAndGivenBack)
{
    Table t = ProbeTable();
    t.saved.clear();
    t.moments = {};
    t.panels.push_back(
        ForcedSetUp({ClearedBits("DEVICEFUNCTION", 0x18), SetTo("FILTER", QStringLiteral("3")),
                     SetTo("ALERTTHRESHOLD1", QStringLiteral("0")), SetTo("ALERTTHRESHOLD2", QStringLiteral("0"))}));
    set("DEVICEFUNCTION", 0x3A);
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    const quint16 filter = row("FILTER").modbusRegister;
    const int from = mark();
    int closing = 0;
    check(t, [&] {
        EXPECT_EQ(requests(from).mid(0, 5),
                  (QStringList{"DEVICEFUNCTION?", "DEVICEFUNCTION=34", "FILTER?", "FILTER=3", "ALERTTHRESHOLD1?"}));
        EXPECT_FALSE(requests(from).contains(QStringLiteral("ALERTTHRESHOLD2?")));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения ALERTTHRESHOLD1")});
        device->onRequest = [filter](sim::Instrument& in, const QByteArray& request) {
            const bool writesFilter =
                quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == filter;
            in.faults.exceptionCode = writesFilter ? 4 : 0;
        };
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"DEVICEFUNCTION=58", "FILTER=1", "FILTER=1", "FILTER=1"}));
    EXPECT_EQ(shownTexts().value(1),
              QStringLiteral("Не удалось восстановить значения параметров:\r\nПараметры: Фильтр (FILTER) = 1\r\n"
                             "В приборе остались значения поверки."));
}

// A service command given back on closing goes out as a plain write does
// while the instrument answers; a write that goes unanswered is tried again
// as a restore is, and a command still unanswered is named with the
// registers closing could not give back, in one error box, as what may stay.
TEST_F(CheckEngine, ACommandGivenBackIsRetriedAndNamedWithTheRestores)
{
    const auto closingWith = [](Steps closing) {
        Table t = ProbeTable();
        t.moments.closing = std::move(closing);
        return t;
    };
    const Table plain = closingWith(dlg::WithFailure(
        {Put("CALIBRATIONENABLE", 9), Command(31), Put("CALIBRATIONENABLE", 9), Command(20)}, dlg::OnFailure::Ignore));
    const Table givenBack =
        closingWith({CommandGivenBack("CALIBRATIONENABLE", 9, "CALIBRATIONCOMMAND", 31).ignoring(),
                     CommandGivenBack("CALIBRATIONENABLE", 9, "CALIBRATIONCOMMAND", 20).ignoring()});
    enum class Wire { Good, OneReplyLost, Dead };
    // What closing sends and how long it takes.
    const auto close = [&](const Table& t, Wire wire) {
        const quint16 command = row("CALIBRATIONCOMMAND").modbusRegister;
        int from = 0;
        qint64 started = 0;
        test::messages().shown.clear();
        check(t, [&] {
            device->faults.silent = wire == Wire::Dead;
            device->onRequest = [command, lose = wire == Wire::OneReplyLost](sim::Instrument& in,
                                                                             const QByteArray& request) mutable {
                if (lose && quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == command) {
                    in.faults.loseReplies = 1;
                    lose = false;
                }
            };
            from = mark();
            started = test::clock().nowMs();
        });
        device->faults.silent = false;
        device->onRequest = {};
        return std::pair{requests(from), test::clock().nowMs() - started};
    };

    const QStringList commands = {"CALIBRATIONENABLE=9", "CALIBRATIONCOMMAND=31", "CALIBRATIONENABLE=9",
                                  "CALIBRATIONCOMMAND=20"};
    const QStringList restores = {"FILTER=1", "ALERTTHRESHOLD1=75"};
    const auto [plainSent, plainTime] = close(plain, Wire::Good);
    ASSERT_EQ(plainSent, commands + restores);
    EXPECT_EQ(close(givenBack, Wire::Good), std::pair(plainSent, plainTime)) << "the same bytes and pauses";
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();

    EXPECT_EQ(close(givenBack, Wire::OneReplyLost).first,
              (QStringList{"CALIBRATIONENABLE=9", "CALIBRATIONCOMMAND=31", "CALIBRATIONCOMMAND=31",
                           "CALIBRATIONENABLE=9", "CALIBRATIONCOMMAND=20"}
               + restores));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();

    // The first write finds the line silent after its retries; each after
    // it is tried once.
    const QStringList once = commands + restores;
    EXPECT_EQ(close(givenBack, Wire::Dead).first, QStringList({once.first(), once.first()}) + once);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
    EXPECT_EQ(shownTexts()[0], QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                              "CALIBRATIONCOMMAND = 31\r\nCALIBRATIONCOMMAND = 20\r\n"
                                              "Параметры: Фильтр (FILTER) = 1\r\nALERTTHRESHOLD1 = 75\r\n"
                                              "В приборе могут остаться значения поверки."));
}

// A state the opening switches by a command (the compensation, as bit 3 of
// the status word tells it) is read first, with the retries of a parameter
// read: already so, nothing is sent; unread, nothing is switched and the
// opening says so; switched, every way of closing switches it back, and a
// deaf instrument's box says in words what the state may have been left as
// (it carried the command out all the same), one that refuses the command
// what it was left as.
TEST_F(CheckEngine, AStateTheOpeningSwitchesIsReadFirstAndSwitchedBack)
{
    const dlg::SwitchedState compensation{"DIAGNOSTICS",
                                          3,
                                          "CALIBRATIONENABLE",
                                          165,
                                          "CALIBRATIONCOMMAND",
                                          20,
                                          21,
                                          QStringLiteral("Компенсация термоЭДС ХС"),
                                          QStringLiteral("включена"),
                                          QStringLiteral("отключена"),
                                          QStringLiteral("осталась")};
    Table t = ProbeTable();
    t.saved.clear();
    t.moments.opening = {dlg::SwitchState(compensation, false)};
    t.moments.closing.clear();
    // The instrument's own: a command switches the bit.
    const quint16 command = row("CALIBRATIONCOMMAND").modbusRegister;
    device->onWrite = [command, this](sim::Instrument&, const sim::WriteEvent& e) {
        if (e.firstRegister != command || e.words.isEmpty())
            return;
        quint32 word = 0;
        numtext::tryStatusWord(QString::number(device->holding[row("DIAGNOSTICS").modbusRegister]), word);
        if (e.words[0] == 20)
            set("DIAGNOSTICS", word | 0x8);
        if (e.words[0] == 21)
            set("DIAGNOSTICS", word & ~0x8u);
    };
    enum class Way { Alive, FirstReplyLost, ClearAlready, Unread, DeafOnClosing, RefusedOnClosing };
    for (const Way way :
         {Way::Alive, Way::FirstReplyLost, Way::ClearAlready, Way::Unread, Way::DeafOnClosing, Way::RefusedOnClosing}) {
        SCOPED_TRACE(int(way));
        set("DIAGNOSTICS", way == Way::ClearAlready ? 0 : 0x8);
        if (way == Way::Unread)
            device->holding.erase(row("DIAGNOSTICS").modbusRegister);
        device->faults.loseReplies = way == Way::FirstReplyLost ? 1 : 0;
        test::messages().shown.clear();
        const int from = mark();
        int closing = 0;
        check(t, [&] {
            closing = mark();
            device->faults.silent = way == Way::DeafOnClosing;
            if (way == Way::RefusedOnClosing)
                device->onRequest = [command](sim::Instrument& in, const QByteArray& request) {
                    in.faults.exceptionCode =
                        quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == command ? 4 : 0;
                };
        });
        device->faults = {};
        device->onRequest = {};
        const QStringList opening = requests(from).mid(0, closing - from);
        const QStringList closed = requests(closing);
        switch (way) {
        case Way::Alive:
        case Way::FirstReplyLost:
            EXPECT_TRUE(opening.contains(QStringLiteral("CALIBRATIONCOMMAND=21"))) << opening.join(u'|').toStdString();
            EXPECT_EQ(closed.mid(0, 3),
                      (QStringList{"DIAGNOSTICS?", "CALIBRATIONENABLE=165", "CALIBRATIONCOMMAND=20"}));
            EXPECT_EQ(device->holding[row("DIAGNOSTICS").modbusRegister], 0x8);
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
            break;
        case Way::ClearAlready:
            EXPECT_FALSE(opening.join('|').contains(QStringLiteral("CALIBRATIONCOMMAND")));
            EXPECT_FALSE(closed.join('|').contains(QStringLiteral("CALIBRATIONCOMMAND")));
            break;
        case Way::Unread:
            EXPECT_FALSE((opening + closed).join('|').contains(QStringLiteral("CALIBRATIONCOMMAND")));
            EXPECT_EQ(shownTexts().value(0), QStringLiteral("Ошибка чтения DIAGNOSTICS"));
            break;
        case Way::DeafOnClosing:
            EXPECT_EQ(shownTexts().value(0),
                      QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                     "Компенсация термоЭДС ХС, возможно, осталась отключена (DIAGNOSTICS)\r\n"
                                     "В приборе могут остаться значения поверки."));
            EXPECT_EQ(device->holding[row("DIAGNOSTICS").modbusRegister], 0x8);
            break;
        case Way::RefusedOnClosing:
            EXPECT_EQ(shownTexts().value(0),
                      QStringLiteral("Не удалось восстановить значения параметров:\r\n"
                                     "Компенсация термоЭДС ХС осталась отключена (DIAGNOSTICS)\r\n"
                                     "В приборе остались значения поверки."));
            EXPECT_EQ(device->holding[row("DIAGNOSTICS").modbusRegister], 0);
            break;
        }
    }
}

// A closing says a saved register stayed only where the instrument refused
// its give-back with an exception reply after it had confirmed the check's
// own write there. A deaf instrument carries the give-back out without a
// word; a set-up whose echo never came was never seen to land, so a refused
// give-back does not prove it stayed: both are what may stay.
TEST_F(CheckEngine, AClosingSaysAStayOnlyWhereARefusalFollowedAConfirmedSetUp)
{
    Table t = ProbeTable();
    t.saved = {"FILTER"};
    t.moments.opening = {Put("FILTER", 3)};
    t.moments.closing.clear();
    const quint16 filter = row("FILTER").modbusRegister;
    const QString stayed = QStringLiteral("Не удалось восстановить значения параметров:\r\n"
                                          "Параметры: Фильтр (FILTER) = 1\r\n"
                                          "В приборе остались значения поверки.");
    const QString mayStay = QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                           "Параметры: Фильтр (FILTER) = 1\r\n"
                                           "В приборе могут остаться значения поверки.");
    const struct {
        const char* name;
        bool setUpUnanswered; // the opening's write carried out, its echo lost
        bool deaf;            // on closing nothing is answered
        bool refused;         // on closing the give-back is refused
        QString box;
        int filterLeft;
    } cases[] = {
        {"set-up confirmed, give-back refused", false, false, true, stayed, 3},
        {"set-up confirmed, instrument deaf", false, true, false, mayStay, 1},
        {"set-up unconfirmed, give-back refused", true, false, true, mayStay, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("FILTER", 1);
        test::messages().shown.clear();
        bool closing = false;
        device->onRequest = [&closing, &c, filter](sim::Instrument& in, const QByteArray& request) {
            const bool toFilter =
                quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == filter;
            in.faults.silent = closing ? c.deaf : c.setUpUnanswered && toFilter;
            in.faults.exceptionCode = closing && c.refused && toFilter ? 4 : 0;
        };
        check(t, [&] {
            EXPECT_EQ(get("FILTER"), 3);
            closing = true;
        });
        device->onRequest = {};
        device->faults = {};
        EXPECT_EQ(shownTexts().value(shownTexts().size() - 1), c.box);
        EXPECT_EQ(get("FILTER"), c.filterLeft);
        test::clock().sleepMs(4000);
    }
}

// A table of the model's own lists, with neither a sensor list nor a status
// word: the lists and a box showing one bit, read in the table's order; the
// box is never the operator's and turns grayed when its read fails.
TEST_F(CheckEngine, ATableOfItsOwnListsShowsABitInABoxNobodyTicks)
{
    Table t = ProbeTable();
    Of<Lists>(t).sensor.reset();
    Of<Values>(t).statusKey.clear();
    t.saved.clear();
    t.moments = {};
    Drop<Toggle>(t);
    Of<Lists>(t).own = {Choice{"cbFilter",
                               QStringLiteral("Фильтр:"),
                               {QStringLiteral("Отключен"), QStringLiteral("Включен")},
                               "FILTER",
                               {},
                               false,
                               false,
                               [](int index) { return Steps{PutText("FILTER", Number(index * 3))}; },
                               [](qint64 value) { return value == 3   ? 1
                                                         : value == 0 ? 0
                                                                      : -1; }}};
    // The list and the box before the values.
    t.panels = {Of<Lists>(t), BitShow{"chbBit", QStringLiteral("Бит 1 функции"), "DEVICEFUNCTION", 1}, Of<Values>(t),
                Buttons{}};
    set("DEVICEFUNCTION", 2);
    set("FILTER", 3);
    const int from = mark();
    check(t, [&] {
        EXPECT_EQ(requests(from), (QStringList{"FILTER?", "DEVICEFUNCTION?", "INPUTVALUE?", "IOUTHOST?"}));
        EXPECT_EQ(in<TComboBox>("cbFilter")->currentIndex(), 1);
        auto* box = in<TCheckBox>("chbBit");
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->checkState(), Qt::Checked);
        set("DEVICEFUNCTION", 5);
        set("FILTER", 2);
        // A list the operator is in keeps its item.
        in<QWidget>("Panel1")->setFocus();
        dialog->MainTimerTimer();
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        EXPECT_EQ(in<TComboBox>("cbFilter")->currentIndex(), -1);
        device->holding.erase(row("DEVICEFUNCTION").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        AppTest::choose(in<TComboBox>("cbFilter"), QStringLiteral("Отключен"));
        EXPECT_EQ(writesTo("FILTER"), QStringList{QStringLiteral("0")});
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
}

// A hidden list is read on every tick, never shown, and names the
// sub-range list's items; the live value's register is chosen anew on
// every tick; an unlocked command that fails on opening is told under its
// own message, and the tick runs all the same.
TEST_F(CheckEngine, AHiddenListNamesTheSubrangesAndTheOpeningMayFailAsOne)
{
    Table t = ProbeTable();
    Of<Lists>(t).sensor->hidden = true;
    Of<Lists>(t).sensor->namesSubranges = true;
    Of<Lists>(t).subrange = Choice{"cbRange",
                                   QStringLiteral("Поддиапазон:"),
                                   {QStringLiteral("1"), QStringLiteral("2")},
                                   "ALERTFUNC",
                                   {},
                                   true,
                                   false,
                                   {}};
    Of<Lists>(t).subrangeNames =
        NumberedRanges{[](int sensor, int subrange) { return QStringLiteral("%1.%2").arg(sensor).arg(subrange); }};
    Drop<Toggle>(t);
    bool host = false;
    Of<Values>(t).inputs[0].live.keyNow = [&host](dlg::Host&) {
        return host ? QStringLiteral("IOUTHOST") : QStringLiteral("INPUTVALUE");
    };
    t.moments.opening = {
        dlg::UnlockedCommand("CALIBRATIONENABLE", 0xA5, "CALIBRATIONCOMMAND", 31, QStringLiteral("Ошибка отключения"))};
    device->holding.erase(row("CALIBRATIONCOMMAND").modbusRegister);
    set("FILTER", 2);
    set("ALERTFUNC", 1);
    set("IOUTHOST", 7.5);
    check(t, [&] {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка отключения")});
        EXPECT_FALSE(in<TComboBox>("cbFilter")->isVisible());
        EXPECT_EQ(in<TComboBox>("cbRange")->currentText(), QStringLiteral("2:  2.1"));
        EXPECT_EQ(shown("edInputValue"), QStringLiteral("12,50"));
        host = true;
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edInputValue"), QStringLiteral("7,50"));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
}

// A dialog opens with the operator in none of its controls, a list dialog
// and a grid alike: every later tick fills the first list too, and Tab
// still begins the walk there.
TEST_F(CheckEngine, OpeningLeavesTheFocusOutOfTheListsSoTheTickFillsThemAll)
{
    Grid g;
    g.rows = {{QStringLiteral("Фильтр:"), {{CellKind::Choice, "cbF1", 1}, {CellKind::Choice, "cbF2", 2}}}};
    g.reads = {{QStringLiteral("FILTER"), GridRead::Shows::Position, {"cbF1", "cbF2"}}};
    g.items = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    Table grid;
    grid.caption = QStringLiteral("Поверка каналов");
    grid.panels = {g};
    const std::pair<Table, const char*> dialogs[] = {{ProbeTable(), "cbFilter"}, {grid, "cbF1"}};
    for (const auto& [declared, first] : dialogs) {
        SCOPED_TRACE(first);
        set("FILTER", 2);
        check(declared, [&, first = first] {
            auto* list = in<TComboBox>(first);
            EXPECT_FALSE(list->hasFocus());
            set("FILTER", 1);
            dialog->MainTimerTimer();
            EXPECT_EQ(list->currentIndex(), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(list->hasFocus());
        });
    }
}

// Values beside a display share its row, a column each under the table's
// heads, and are read right after it; a display alone in its row spans
// the columns.
TEST_F(CheckEngine, ValuesBesideADisplayShareItsRowUnderTheHeads)
{
    Table t = ProbeTable();
    Of<Values>(t).statusKey.clear();
    t.saved.clear();
    t.moments = {};
    Drop<Toggle>(t);
    Of<Values>(t).output.reset();
    Values thresholds;
    thresholds.statusKey.clear();
    thresholds.inputs = {{QStringLiteral("Пороги:"), {"ALERTTHRESHOLD1", "edT1", 0}, {{"ALERTTHRESHOLD2", "edT2", 0}}}};
    t.panels.insert(t.panels.begin() + 1,
                    {ColumnHeads({QStringLiteral("Первый"), QStringLiteral("Второй")}), thresholds});
    set("ALERTTHRESHOLD2", 40);
    const int from = mark();
    check(t, [&] {
        EXPECT_EQ(requests(from), (QStringList{"INPUTVALUE?", "ALERTTHRESHOLD1?", "ALERTTHRESHOLD2?", "FILTER?"}));
        EXPECT_EQ(shown("edT1"), QStringLiteral("75"));
        EXPECT_EQ(shown("edT2"), QStringLiteral("40"));
        const QRect first = in<QWidget>("edT1")->geometry();
        const QRect second = in<QWidget>("edT2")->geometry();
        const QRect alone = in<QWidget>("edInputValue")->geometry();
        EXPECT_EQ(first.top(), second.top());
        EXPECT_LT(first.right(), second.left());
        EXPECT_EQ(alone.left(), first.left());
        EXPECT_EQ(alone.right(), second.right());
        QLabel* head = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Второй"))
                head = label;
        ASSERT_NE(head, nullptr);
        EXPECT_LT(head->geometry().bottom(), second.top());
        EXPECT_GT(head->geometry().center().x(), second.left());
        EXPECT_LT(head->geometry().center().x(), second.right());
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        // A screen reader tells the values of the row apart by their heads.
        EXPECT_EQ(test::spokenName(in<QWidget>("edT1")), QStringLiteral("Пороги: Первый"));
        EXPECT_EQ(test::spokenName(in<QWidget>("edT2")), QStringLiteral("Пороги: Второй"));
        EXPECT_EQ(test::spokenName(in<QWidget>("edInputValue")), QStringLiteral("Измеренное значение:"));
    });
}

// The expected output is worked out on every tick: a reference input of
// the dialog's own (never written), the bounds as this tick read them and
// the span of the output type chosen.
TEST(CheckExpectedOutput, CarriesTheInputOntoTheSpan)
{
    const std::pair<double, double> mA420{4, 20};
    struct Case {
        double input;
        QString low, high;
        std::optional<std::pair<double, double>> span;
        QString shown;
    };
    const Case cases[] = {
        {150, QStringLiteral("0"), QStringLiteral("300"), mA420, numtext::fixed(12, 3)},
        {400, QStringLiteral("0"), QStringLiteral("300"), mA420, numtext::fixed(25.333, 3)},
        {0, numtext::fixed(-10, 1), QStringLiteral("10"), std::pair<double, double>{0, 10}, numtext::fixed(5, 3)},
        {1, QStringLiteral("5"), QStringLiteral("5"), mA420, rsError},
        {1, QStringLiteral("abc"), QStringLiteral("5"), mA420, rsError},
        {1, QStringLiteral("0"), QStringLiteral("NAN"), mA420, rsError},
        {1, QStringLiteral("0"), QStringLiteral("5"), std::nullopt, rsError},
        {1, QString(), QStringLiteral("5"), mA420, rsNoData},
        {1, QStringLiteral("0"), QString(), std::nullopt, rsNoData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectedOutput(c.input, c.low, c.high, c.span, 3), c.shown)
            << c.low.toStdString() << ".." << c.high.toStdString();
}

// The converters' cases: x is the input in the bounds' unit (a pulse of
// 0,5 s is 5000 tenths of a millisecond), none while no sensor type tells
// it; four decimals or three; the bounds taken in single precision where
// the table says so (16777217 is 16777216 there), the rest in extended
// precision.
TEST(CheckExpectedOutput, TakesTheInputInTheBoundsUnit)
{
    const std::pair<double, double> mA420{4, 20};
    const std::pair<double, double> v010{0, 10};
    struct Case {
        std::optional<long double> x;
        QString low, high;
        std::optional<std::pair<double, double>> span;
        int decimals;
        bool single;
        QString shown;
    };
    const QString top = QStringLiteral("10000");
    const Case cases[] = {
        {10000, QStringLiteral("0"), top, mA420, 4, true, numtext::fixed(20, 4)},
        {5000, QStringLiteral("0"), top, mA420, 4, true, numtext::fixed(12, 4)},
        {static_cast<long double>(numtext::single(0.5)) * 10000, QStringLiteral("0"), top, v010, 4, true,
         numtext::fixed(5, 4)},
        {100, QStringLiteral("0"), QStringLiteral("0"), mA420, 4, true, rsError},
        {100, QString(), top, mA420, 4, true, rsNoData},
        {std::nullopt, QStringLiteral("0"), top, mA420, 4, true, rsError},
        {std::nullopt, QString(), top, mA420, 4, true, rsNoData},
        {150, QStringLiteral("0"), QStringLiteral("300"), mA420, 3, true, numtext::fixed(12, 3)},
        {150, QStringLiteral("300"), QStringLiteral("300"), mA420, 3, true, rsError},
        {16777216, QStringLiteral("0"), QStringLiteral("16777217"), std::pair<double, double>{0, 1}, 10, true,
         numtext::fixed(1, 10)},
        {16777216, QStringLiteral("0"), QStringLiteral("16777217"), std::pair<double, double>{0, 1}, 10, false,
         numtext::fixed(16777216.0 / 16777217.0, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectedOutput(c.x, c.low, c.high, c.span, c.decimals, c.single), c.shown)
            << c.low.toStdString() << ".." << c.high.toStdString();
}

namespace {

// The probe's filter stands for the measured quantity, the alarm function
// for the output type, the two thresholds for the conversion bounds; the
// quantity and the range start the input over unless the test names others.
Table ExpectedTable(const QStringList& startedOverBy = {QStringLiteral("cbFilter"), QStringLiteral("cbRange")})
{
    Table t = ProbeTable();
    Drop<Toggle>(t);
    t.saved.clear();
    t.moments = {};
    Of<Lists>(t).sensor->namesSubranges = true;
    Of<Lists>(t).subrange =
        Choice{"cbRange", QStringLiteral("Диапазон:"),
               {},        "DEVICEFUNCTION",
               {},        false,
               false,     [](int index) { return Steps{PutText("DEVICEFUNCTION", Number(index))}; }};
    Of<Lists>(t).subrangeNames =
        NumberedRanges{[](int sensor, int range) { return QStringLiteral("%1.%2").arg(sensor).arg(range); },
                       [](const dlg::Host& host, int sensor) {
                           return sensor == 1 && host.values().get(dlg::Value<bool>{"wide"}) ? 4 : 3;
                       }};
    t.captionAtShow = [](dlg::Host& host) {
        host.values().set(dlg::Value<bool>{"wide"}, true);
        return QStringLiteral("Поверка широкой пробы");
    };
    Of<Lists>(t).outType = Choice{"cbOutType",
                                  QStringLiteral("Тип выхода:"),
                                  {QStringLiteral("0 ... 5"), QStringLiteral("0 ... 20"), QStringLiteral("4 ... 20")},
                                  "ALERTFUNC",
                                  {},
                                  false,
                                  false,
                                  [](int index) { return Steps{PutText("ALERTFUNC", Number(index))}; }};
    Expected e;
    e.lowKey = "ALERTTHRESHOLD1";
    e.highKey = "ALERTTHRESHOLD2";
    e.boundLabel = [](const dlg::Host&, int sensor, bool high) {
        return (high ? QStringLiteral("Верх") : QStringLiteral("Низ"))
               + (sensor < 0 ? QStringLiteral(":") : QStringLiteral(" %1:").arg(sensor));
    };
    e.entryLabel = QStringLiteral("Значение входа:");
    e.limit = [](dlg::Host&, int sensor, int range) { return sensor == 1 ? 150.0 + 50 * range : 10.0; };
    e.displayLabel = QStringLiteral("Значение выхода:");
    e.spans = {{0, 5}, {0, 20}, {4, 20}};
    t.panels.emplace_back(e);
    t.panels.emplace_back(InputStartedOverBy(startedOverBy));
    return t;
}

} // namespace

TEST_F(CheckEngine, TheExpectedOutputFollowsItsEntryTheBoundsAndTheOutputType)
{
    set("FILTER", 1);
    set("DEVICEFUNCTION", 3);
    set("ALERTFUNC", 2);
    set("ALERTTHRESHOLD1", 0);
    set("ALERTTHRESHOLD2", 200);
    const auto typeIn = [this](const char* name, const QString& text) {
        auto* e = in<TEdit>(name);
        focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    };
    check(ExpectedTable(), [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка широкой пробы"));
        // The count of sub-ranges decided when the dialog showed.
        EXPECT_EQ(in<TComboBox>("cbRange")->count(), 4);
        EXPECT_EQ(in<TComboBox>("cbRange")->itemText(3), QStringLiteral("4:  1.3"));
        EXPECT_EQ(shown("edScaleLow"), QStringLiteral("0"));
        EXPECT_EQ(shown("edScaleHigh"), QStringLiteral("200"));
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верх 1:"));
        EXPECT_EQ(shown("edInput"), numtext::fixed(0, 1));
        EXPECT_EQ(shown("edOutput"), numtext::fixed(4, 3));
        const int from = mark();
        // Full scale of the range is taken; the entry writes nothing.
        typeIn("edInput", numtext::fixed(300, 1));
        EXPECT_EQ(dialog->InputValue(), 300);
        EXPECT_EQ(requests(from), QStringList{});
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), numtext::fixed(28, 3));
        // Beyond it: red, and the input stays.
        typeIn("edInput", numtext::fixed(300.1, 1));
        EXPECT_TRUE(in<TEdit>("edInput")->Refused());
        EXPECT_EQ(dialog->InputValue(), 300);
        typeIn("edInput", QStringLiteral("abc"));
        EXPECT_EQ(dialog->InputValue(), 300);
        // Equal bounds, then one the instrument does not give.
        set("ALERTTHRESHOLD1", 200);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), rsError);
        device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edScaleLow"), rsNoData);
        EXPECT_EQ(shown("edOutput"), rsNoData);
        set("ALERTTHRESHOLD1", 0);
        // Another sub-range starts the input over, and so does another quantity.
        typeIn("edInput", QStringLiteral("100"));
        AppTest::choose(in<TComboBox>("cbRange"), in<TComboBox>("cbRange")->itemText(0));
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(shown("edInput"), numtext::fixed(0, 1));
        typeIn("edInput", QStringLiteral("100"));
        EXPECT_EQ(dialog->InputValue(), 100);
        AppTest::choose(in<TComboBox>("cbFilter"), QStringLiteral("2"));
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(shown("edInput"), numtext::fixed(0, 1));
        EXPECT_EQ(in<TComboBox>("cbRange")->count(), 3);
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Низ 2:"));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
}

// The reference input's entry, left any way but by an accepted Enter (a
// refused text, a text typed and never confirmed, Enter while no limit is
// known), shows again the input the expected output is worked out from, in
// the window's text colour.
TEST_F(CheckEngine, TheInputEntryLeftWithoutAnAcceptedEnterShowsTheInputTaken)
{
    set("FILTER", 1);
    set("DEVICEFUNCTION", 0);
    set("ALERTFUNC", 2);
    set("ALERTTHRESHOLD1", 0);
    set("ALERTTHRESHOLD2", 200);
    Table t = ExpectedTable();
    Of<Expected>(t).limit = [](dlg::Host&, int sensor, int) -> std::optional<double> {
        if (sensor < 0)
            return std::nullopt;
        return 150.0;
    };
    Of<Buttons>(t).buttons = {Button{"bbProbe", QStringLiteral("Проба"), {Put("DEVICEFUNCTION", 0)}}};
    check(t, [&] {
        auto* entry = in<TEdit>("edInput");
        const QColor windowText = entry->palette().color(QPalette::Text);
        const auto type = [&](const QString& text, bool confirm) {
            focus(entry);
            entry->selectAll();
            QTest::keyClicks(entry, text);
            if (confirm)
                QTest::keyClick(entry, Qt::Key_Return);
        };
        type(QStringLiteral("120"), true);
        EXPECT_EQ(dialog->InputValue(), 120);
        const struct {
            const char* way;
            std::function<void()> leave;
        } ways[] = {
            {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
            {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
            {"click", [&] { QTest::mouseClick(in<QWidget>("Panel1"), Qt::LeftButton, {}, QPoint(2, 2)); }},
            {"list", [&] { AppTest::choose(in<TComboBox>("cbOutType"), QStringLiteral("0 ... 20")); }},
            {"button", [&] { QTest::mouseClick(in<QPushButton>("bbProbe"), Qt::LeftButton); }},
        };
        for (const auto& w : ways)
            for (const bool refused : {true, false}) {
                SCOPED_TRACE(std::string(w.way) + (refused ? " refused" : " unconfirmed"));
                type(refused ? QStringLiteral("300") : QStringLiteral("50"), refused);
                EXPECT_EQ(entry->Refused(), refused);
                w.leave();
                EXPECT_FALSE(entry->hasFocus());
                EXPECT_EQ(shown("edInput"), QStringLiteral("120"));
                EXPECT_EQ(entry->palette().color(QPalette::Text), windowText);
                EXPECT_EQ(dialog->InputValue(), 120);
                dialog->MainTimerTimer();
                const int outType = in<TComboBox>("cbOutType")->currentIndex();
                EXPECT_EQ(shown("edOutput"), ExpectedOutput(120, QStringLiteral("0"), QStringLiteral("200"),
                                                            Of<Expected>(t).spans[std::size_t(outType)], 3));
            }
        // No sensor type shown: Enter only leaves the entry.
        set("FILTER", 9);
        dialog->MainTimerTimer();
        type(QStringLiteral("50"), true);
        EXPECT_FALSE(entry->hasFocus());
        EXPECT_EQ(shown("edInput"), QStringLiteral("120"));
        EXPECT_EQ(dialog->InputValue(), 120);
    });
}

// A button the table names among the controls that start the input over
// does so once its steps have run; a button it does not name keeps the
// input. A name of no list or button of the table is refused when the
// dialog is made.
TEST_F(CheckEngine, AButtonTheTableNamesStartsTheInputOverAfterItsSteps)
{
    set("FILTER", 1);
    set("DEVICEFUNCTION", 0);
    set("ALERTFUNC", 2);
    set("ALERTTHRESHOLD1", 0);
    set("ALERTTHRESHOLD2", 200);
    Table t = ExpectedTable({QStringLiteral("cbOutType"), QStringLiteral("bbDefaults")});
    Of<Buttons>(t).buttons = {Button{"bbProbe", QStringLiteral("Проба"), {Put("DEVICEFUNCTION", 0)}},
                              Button{"bbDefaults", QStringLiteral("По умолчанию"), {Put("ALERTTHRESHOLD2", 100)}}};
    check(t, [&] {
        auto* entry = in<TEdit>("edInput");
        focus(entry);
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("120"));
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(dialog->InputValue(), 120);
        QTest::mouseClick(in<QPushButton>("bbProbe"), Qt::LeftButton);
        EXPECT_EQ(dialog->InputValue(), 120);
        EXPECT_EQ(shown("edInput"), QStringLiteral("120"));
        QTest::mouseClick(in<QPushButton>("bbDefaults"), Qt::LeftButton);
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("100")});
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(shown("edInput"), numtext::fixed(0, 1));
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), numtext::fixed(4, 3));
    });
    Table mistaken = ExpectedTable({QStringLiteral("bbNowhere")});
    const auto make = [&] { TCheckDialog made(form->Model(), mistaken); };
    EXPECT_THROW(make(), std::logic_error);
}

// A step acts on a control of the dialog through a handle its table
// declares, which the dialog binds as it is made. A handle to a control the
// dialog does not hold (one renamed) or holds of another kind is refused
// then; one that another table declared is refused when a step uses it.
TEST_F(CheckEngine, AStepReachesAControlThroughAHandleTheDialogBinds)
{
    const auto disabling = [](const dlg::ControlRef<QCheckBox>& box) {
        return Act([box](dlg::Host& host) {
            box.in(host).setEnabled(false);
            return QString();
        });
    };
    Table t = ProbeTable();
    t.moments.opening.push_back(disabling(t.controls.add<QCheckBox>("chbAlert")));
    check(t, [&] { EXPECT_FALSE(in<TCheckBox>("chbAlert")->isEnabled()); });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();

    const std::function<void(dlg::ControlRefs&)> mistakes[] = {
        [](dlg::ControlRefs& c) { c.add<QCheckBox>("chbAlarm"); },
        [](dlg::ControlRefs& c) { c.add<QComboBox>("chbAlert"); },
    };
    for (const auto& mistake : mistakes) {
        Table mistaken = ProbeTable();
        mistake(mistaken.controls);
        const auto make = [&] { TCheckDialog made(form->Model(), mistaken); };
        EXPECT_THROW(make(), std::logic_error);
    }

    Table other;
    Table borrowing = ProbeTable();
    borrowing.moments.opening.push_back(disabling(other.controls.add<QCheckBox>("chbAlert")));
    check(borrowing, [&] { EXPECT_TRUE(in<TCheckBox>("chbAlert")->isEnabled()); });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("a handle the dialog's table did not declare: chbAlert")});
}

// A control a button's or a moment's step names (a control it enables, an
// edit a text is read from) that the dialog lacks or holds of another kind
// stops the dialog as it is made.
TEST_F(CheckEngine, AControlAStepNamesIsCheckedWhenTheDialogIsMade)
{
    const std::function<void(Table&)> mistakes[] = {
        [](Table& m) {
            Of<Buttons>(m).buttons.push_back({"bbProbe", QStringLiteral("Проба"), {dlg::EnableControl("chbAlerts")}});
        },
        [](Table& m) { m.moments.closing.push_back(PutText("FILTER", dlg::EditText("cbFilter"))); },
    };
    for (const auto& mistake : mistakes) {
        Table mistaken = ProbeTable();
        mistake(mistaken);
        const auto make = [&] { TCheckDialog made(form->Model(), mistaken); };
        EXPECT_THROW(make(), std::logic_error);
    }
}

namespace {

// The bounds are entries too (up to 100 for sensor type 2, 10000 for the
// others), the input starts at 100 and only the output type starts it
// over, and sensor type 1 takes the input ten thousand times.
Table BoundEntryTable()
{
    Table t = ExpectedTable({QStringLiteral("cbOutType")});
    Of<Lists>(t).subrange.reset();
    Of<Lists>(t).subrangeNames = {};
    Expected& e = Of<Expected>(t);
    e.boundLimit = [](const dlg::Host&, int sensor) -> std::optional<double> {
        if (sensor < 0)
            return std::nullopt;
        return sensor == 2 ? 100.0 : 10000.0;
    };
    e.limit = [](dlg::Host&, int sensor, int) -> std::optional<double> {
        if (sensor < 0)
            return std::nullopt;
        return 10000.0;
    };
    e.decimals = 4;
    t.panels.emplace_back(InputTaken({100, {1, 10000, 1, 1}, true}));
    return t;
}

} // namespace

// A bound typed and confirmed is written as typed within the sensor type's
// limit; one beyond it is refused and stays unwritten when the operator
// clicks elsewhere; with no sensor type shown Enter only leaves the entry.
// The tick keeps what the operator types but shows a failed read; the
// labels follow the operator's choice at once, the input does not.
TEST_F(CheckEngine, BoundEntriesWriteWithinTheSensorTypesLimit)
{
    set("FILTER", 0);
    set("ALERTFUNC", 2);
    set("ALERTTHRESHOLD1", 0);
    set("ALERTTHRESHOLD2", 200);
    const auto typeIn = [this](const char* name, const QString& text, Qt::Key key = Qt::Key_Return) {
        auto* e = in<TEdit>(name);
        focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    };
    check(BoundEntryTable(), [&] {
        EXPECT_EQ(shown("edInput"), numtext::fixed(100, 1));
        EXPECT_EQ(dialog->InputValue(), 100);
        EXPECT_EQ(shown("edOutput"), numtext::fixed(12, 4));
        auto* high = in<TEdit>("edScaleHigh");
        EXPECT_FALSE(high->isReadOnly());
        typeIn("edScaleHigh", QStringLiteral("150"));
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("150")});
        EXPECT_FALSE(high->hasFocus());
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edScaleHigh"), QStringLiteral("150"));

        // The operator's choice relabels the bounds before the next tick;
        // the input stays.
        AppTest::choose(in<TComboBox>("cbFilter"), QStringLiteral("2"));
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верх 2:"));
        EXPECT_EQ(dialog->InputValue(), 100);
        const int beeps = test::beeper().beeps;
        typeIn("edScaleHigh", QStringLiteral("150"));
        EXPECT_TRUE(high->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        // Still typed while the tick comes.
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edScaleHigh"), QStringLiteral("150"));
        focus(in<QWidget>("cbOutType"));
        EXPECT_FALSE(high->Refused());
        typeIn("edScaleLow", QStringLiteral("7"), Qt::Key_Escape);
        EXPECT_FALSE(in<QWidget>("edScaleLow")->hasFocus());
        EXPECT_EQ(writesTo("ALERTTHRESHOLD1"), QStringList{});
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("150")});

        // Sensor type 1 takes the input in ten-thousandths.
        set("FILTER", 1);
        dialog->MainTimerTimer();
        typeIn("edInput", numtext::fixed(0.5, 1));
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), ExpectedOutput(5000, QStringLiteral("0"), QStringLiteral("150"),
                                                    std::pair<double, double>{4, 20}, 4, true));

        // No sensor type shown: no limit, no x, the bare labels.
        set("FILTER", 9);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), rsError);
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Низ:"));
        typeIn("edScaleHigh", QStringLiteral("50"));
        EXPECT_FALSE(high->hasFocus());
        EXPECT_FALSE(high->Refused());
        typeIn("edInput", QStringLiteral("5"));
        EXPECT_EQ(dialog->InputValue(), numtext::single(0.5));
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2").size(), 1);

        // A failed read reaches the entry the operator is in.
        focus(high);
        high->setText(QStringLiteral("12"));
        device->holding.erase(row("ALERTTHRESHOLD2").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edScaleHigh"), rsNoData);

        // The output type starts the input over.
        AppTest::choose(in<TComboBox>("cbOutType"), QStringLiteral("0 ... 5"));
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(shown("edInput"), numtext::fixed(0, 1));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
}

// A list is as wide as its longest item, whichever item the instrument
// shows when the dialog opens.
TEST_F(CheckEngine, AListShowsItsLongestItemWhole)
{
    Table t = ProbeTable();
    const QString longest = QStringLiteral("Длит. полож. имп. цифрового сигн. малая 0,0001 … 1 с, с запасом");
    Of<Lists>(t).sensor->items = {QStringLiteral("1"), longest, QStringLiteral("2"), QStringLiteral("3")};
    set("FILTER", 0);
    check(t, [&] {
        auto* list = in<TComboBox>("cbFilter");
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.currentText = longest;
        const QRect text =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(longest));
    });
}

// Settings given back at once stay kept, so closing gives them back again;
// a register unread on opening was never changed and is passed over; one
// the instrument does not answer is tried as a restore is and named in one
// box as what may stay, until it is given back: then it holds what it held,
// and a give-back that fails names nothing.
TEST_F(CheckEngine, SettingsGivenBackAtOnceAreGivenBackAgainOnClosing)
{
    Table t = ProbeTable();
    Of<Buttons>(t).buttons = {
        Button{"bbBack", QStringLiteral("Вернуть"), {GiveBackNow({"FILTER", "ALERTTHRESHOLD1"})}}};
    // The first write finds the line silent after its retries, the next is
    // tried once.
    const QStringList dead = {"FILTER=1", "FILTER=1", "FILTER=1", "ALERTTHRESHOLD1=75"};
    int closing = 0;
    check(t, [&] {
        device->address = 99;
        int from = mark();
        in<QPushButton>("bbBack")->click();
        device->address = 1;
        EXPECT_EQ(requests(from), dead);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                             "Параметры: Фильтр (FILTER) = 1\r\nALERTTHRESHOLD1 = 75\r\n"
                                             "В приборе могут остаться значения поверки.")});
        test::messages().shown.clear();
        from = mark();
        in<QPushButton>("bbBack")->click();
        EXPECT_EQ(requests(from), (QStringList{"FILTER=1", "ALERTTHRESHOLD1=75"}));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
        device->address = 99;
        from = mark();
        in<QPushButton>("bbBack")->click();
        device->address = 1;
        EXPECT_EQ(requests(from), dead);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"ALERTTHRESHOLD2=5", "FILTER=1", "ALERTTHRESHOLD1=75"}));

    test::messages().shown.clear();
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    check(t, [&] {
        test::messages().shown.clear();
        const int from = mark();
        in<QPushButton>("bbBack")->click();
        EXPECT_EQ(requests(from), QStringList{"FILTER=1"});
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
    });
}

namespace {

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A model that words its sub-ranges itself by who named them, shows its
// bounds without an input or an output worked out, takes them as shown
// within 5…100, and switches a service command from a box over bit 3 of its
// status word. The sensor choice reads the sub-range back at once and
// writes a kept register as the operator's.
Table OwnWordsTable()
{
    Table t = ProbeTable();
    Drop<Toggle>(t);
    t.moments = {};
    t.saved = {"ALERTTHRESHOLD1"};
    Of<Lists>(t).sensor->namesSubranges = true;
    Of<Lists>(t).sensor->operatorsChoice = true;
    Of<Lists>(t).sensor->chosen = [](int index) {
        return Steps{PutText("FILTER", Number(index)), dlg::Perform(dlg::Verb::ShowSubrange),
                     Put("ALERTTHRESHOLD1", 42)};
    };
    Of<Lists>(t).subrange = Choice{"cbRange", QStringLiteral("Поддиапазон:"), {}, "ALERTFUNC", {}, false, false, {}};
    Of<Lists>(t).subrangeNames =
        WordedRanges{[](const dlg::Host&, int sensor, NamedBy by) -> std::optional<QStringList> {
            if (sensor == 3)
                return std::nullopt;
            QStringList items;
            for (int i = 0; i <= sensor; ++i)
                items << QStringLiteral("%1%2%3").arg(i + 1).arg(by == NamedBy::Tick ? ":  " : ": ").arg(sensor);
            return items;
        }};
    t.panels.emplace_back(
        ServiceBox{CommandBox{"chbService", "DIAGNOSTICS", 3, 0xA5, 21, 20}, QStringLiteral("Отключить службу"), true});
    for (const bool high : {false, true}) {
        RegisterEntry bound{high ? "ALERTTHRESHOLD2" : "ALERTTHRESHOLD1", high ? "edScaleHigh" : "edScaleLow",
                            high ? "lbScaleHigh" : "lbScaleLow", QString()};
        bound.lowest = 5;
        bound.highest = 100;
        bound.decimals = 0;
        bound.use = RegisterEntry::Use::Confirmed;
        t.panels.push_back(EntryOfItsOwn(bound));
    }
    return t;
}

} // namespace

TEST_F(CheckEngine, AModelWordsItsSubrangesShowsItsBoundsAloneAndCommandsFromABox)
{
    set("FILTER", 1);
    set("ALERTFUNC", 1);
    set("ALERTTHRESHOLD1", 3);
    set("ALERTTHRESHOLD2", 50);
    set("DIAGNOSTICS", 0x8);
    const auto press = [this](const char* name) {
        focus(in<QWidget>(name));
        QTest::keyClick(in<QWidget>(name), Qt::Key_Return);
    };
    int closing = 0;
    check(OwnWordsTable(), [&] {
        auto* range = in<TComboBox>("cbRange");
        EXPECT_EQ(itemsOf(range), (QStringList{QStringLiteral("1:  1"), QStringLiteral("2:  1")}));
        EXPECT_EQ(range->currentIndex(), 1);
        EXPECT_EQ(in<QWidget>("edInput"), nullptr);
        EXPECT_EQ(in<QWidget>("edOutput"), nullptr);
        EXPECT_TRUE(in<TEdit>("edScaleLow")->isReadOnly());
        EXPECT_EQ(shown("edScaleHigh"), QStringLiteral("50"));

        // Enter writes what is shown, within the range's low end too.
        const int beeps = test::beeper().beeps;
        int from = mark();
        press("edScaleLow");
        EXPECT_TRUE(in<TEdit>("edScaleLow")->Refused());
        press("edScaleHigh");
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("ALERTTHRESHOLD2=50")});
        EXPECT_EQ(test::beeper().beeps, beeps + 1);

        // Bit 3 set: the box is clear, and its click switches the bit off.
        auto* box = in<TCheckBox>("chbService");
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        from = mark();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_EQ(requests(from),
                  (QStringList{QStringLiteral("CALIBRATIONENABLE=165"), QStringLiteral("CALIBRATIONCOMMAND=21")}));

        // The operator's sensor type: its items with one blank, the
        // sub-range as the instrument picked it at once.
        set("ALERTFUNC", 0);
        from = mark();
        AppTest::choose(in<TComboBox>("cbFilter"), QStringLiteral("2"));
        EXPECT_EQ(requests(from), (QStringList{QStringLiteral("FILTER=2"), QStringLiteral("ALERTFUNC?"),
                                               QStringLiteral("ALERTTHRESHOLD1=42")}));
        EXPECT_EQ(itemsOf(range),
                  (QStringList{QStringLiteral("1: 2"), QStringLiteral("2: 2"), QStringLiteral("3: 2")}));
        EXPECT_EQ(range->currentIndex(), 0);
        // A type without sub-ranges empties the list.
        set("FILTER", 3);
        dialog->MainTimerTimer();
        EXPECT_EQ(range->count(), 0);

        // The word unread: the box grays and its click commands nothing.
        device->holding.erase(row("DIAGNOSTICS").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        from = mark();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_EQ(requests(from), QStringList{});
        closing = mark();
    });
    // The register the operator's choice wrote stays as it was chosen.
    EXPECT_FALSE(requests(closing).contains(QStringLiteral("ALERTTHRESHOLD1=3")));
}

// Boxes over a word the instrument changes itself set their bit in a fresh
// read, and a read that fails writes nothing and is shown once; an entry of
// one key writes that register whatever its Tag; a button's required steps
// that fail end its click before anything else is written, and it stays open.
TEST_F(CheckEngine, FreshBitBoxesOneKeyEntriesAndRequiredSteps)
{
    Grid g;
    g.rows = {{QStringLiteral("Выходы:"), {{CellKind::Box, "chbB0", 0}, {CellKind::Box, "chbB2", 2}}},
              {QStringLiteral("Ток:"), {{CellKind::Entry, "edCurrent", 7}}}};
    g.reads = {{QStringLiteral("ALERTFUNC"), GridRead::Shows::Bits, {"chbB0", "chbB2"}},
               {QStringLiteral("IOUTHOST"), GridRead::Shows::Value, {"edCurrent"}, 1}};
    g.bitBoxes = BitBoxes{"ALERTFUNC", {"chbB0", "chbB2"}, false, true};
    g.entryLow = 0;
    g.entryHigh = 20;
    g.entryRegister = [](int) { return QStringLiteral("IOUTHOST"); };
    Table t;
    t.caption = QStringLiteral("Поверка выходов");
    Button b{"bbDone", QStringLiteral("Готово"), {Put("FILTER", 0)}, true};
    b.required = {ClearBits("ALERTFUNC", 1)};
    t.panels = {g, Buttons{{b}}};
    set("ALERTFUNC", 1);
    check(t, [&] {
        // The instrument changed the word since the tick: the box keeps it.
        set("ALERTFUNC", 3);
        int from = mark();
        QTest::mouseClick(in<TCheckBox>("chbB2"), Qt::LeftButton, {}, QPoint(6, 6));
        // The word is kept before the box first changes it, then read afresh.
        EXPECT_EQ(requests(from), (QStringList{"ALERTFUNC?", "ALERTFUNC?", "ALERTFUNC=7"}));
        auto* entry = in<TEdit>("edCurrent");
        entry->setFocus();
        entry->setText(QStringLiteral("12"));
        entry->onEnter();
        EXPECT_EQ(writesTo("IOUTHOST"), QStringList{QStringLiteral("12")});

        const quint16 reg = row("ALERTFUNC").modbusRegister;
        device->holding.erase(reg);
        for (const char* control : {"chbB0", "bbDone"}) {
            SCOPED_TRACE(control);
            test::messages().shown.clear();
            from = mark();
            QTest::mouseClick(in<QWidget>(control), Qt::LeftButton, {}, QPoint(6, 6));
            EXPECT_EQ(requests(from), QStringList{"ALERTFUNC?"});
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения ALERTFUNC")});
            EXPECT_TRUE(dialog->isVisible());
        }
    });
}

// One bound alone is a single entry: only its register is read, the other
// bound is neither laid out nor read, and Enter writes the text as typed
// within the low end and the limit, both included, while the tick keeps a
// typed text but shows a failed read.
TEST_F(CheckEngine, ASingleBoundIsAnEntryOfItsOwn)
{
    Table t = ProbeTable();
    Of<Values>(t).output.reset();
    RegisterEntry e{"IOUTHOST", "edIOutHost", "lbScaleHigh", QStringLiteral("Ток по сети, мА:")};
    e.highest = 22;
    e.decimals = 3;
    t.panels.emplace_back(EntryOfItsOwn(e));
    set("IOUTHOST", 4.25);
    check(t, [&] {
        EXPECT_EQ(in<QWidget>("edScaleLow"), nullptr);
        EXPECT_EQ(in<QWidget>("lbScaleLow"), nullptr);
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Ток по сети, мА:"));
        EXPECT_EQ(shown("edIOutHost"), numtext::fixed(4.25, 3));
        int from = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(from).filter(QStringLiteral("IOUTHOST")), QStringList{QStringLiteral("IOUTHOST?")});
        EXPECT_TRUE(requests(from).filter(QStringLiteral("ALERTTHRESHOLD")).isEmpty());
        auto* entry = in<TEdit>("edIOutHost");
        const struct {
            const char* text;
            bool written;
        } cases[] = {{"22", true}, {"0", true}, {"22,001", false}, {"-0,5", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            focus(entry);
            entry->selectAll();
            QTest::keyClicks(entry, QString::fromUtf8(c.text));
            from = mark();
            QTest::keyClick(entry, Qt::Key_Return);
            EXPECT_EQ(requests(from),
                      c.written ? QStringList{QStringLiteral("IOUTHOST=") + QString::fromUtf8(c.text)} : QStringList());
            EXPECT_EQ(entry->Refused(), !c.written);
        }
        // Still in the entry with the refused text: the tick leaves it.
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edIOutHost"), QStringLiteral("-0,5"));
        device->holding.erase(row("IOUTHOST").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edIOutHost"), QStringLiteral("Н/Д"));
    });
}

// Closing may give the saved registers back in an order of their own, a
// service command at its place among them: after the closing moment, each
// where the order names it, the one it does not name after them, a
// register the operator's button wrote passed over, and over a deaf line
// one box naming them in that order.
TEST_F(CheckEngine, SavedRegistersComeBackInTheirOwnOrderWithACommandAmongThem)
{
    Table t = ProbeTable();
    Drop<Toggle>(t);
    t.saved = {"FILTER", "ALERTTHRESHOLD1", "ALERTFUNC"};
    t.moments.opening = {Put("ALERTTHRESHOLD1", 10), Put("FILTER", 3), Put("ALERTFUNC", 1)};
    t.panels.push_back(GivenBackOrder(
        {Back("ALERTTHRESHOLD1"),
         BackStep(CommandGivenBack("CALIBRATIONENABLE", 9, "CALIBRATIONCOMMAND", 20).ignoring()), Back("FILTER")}));
    Of<Buttons>(t).buttons = {Button{"bbAlert", QStringLiteral("Сигнализация"), {Put("ALERTFUNC", 1)}}};
    set("ALERTFUNC", 0);
    const QString alertFunc = QStringLiteral("ALERTFUNC=0");
    const QStringList ordered = {"ALERTTHRESHOLD1=75", "CALIBRATIONENABLE=9", "CALIBRATIONCOMMAND=20", "FILTER=1"};
    int closing = 0;
    check(t, [&] { closing = mark(); });
    EXPECT_EQ(requests(closing), QStringList{"ALERTTHRESHOLD2=5"} + ordered + QStringList{alertFunc});
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();

    check(t, [&] {
        in<QPushButton>("bbAlert")->click();
        closing = mark();
    });
    EXPECT_EQ(requests(closing), QStringList{"ALERTTHRESHOLD2=5"} + ordered);

    set("ALERTFUNC", 0);
    check(t, [&] {
        device->faults.silent = true;
        closing = mark();
    });
    device->faults.silent = false;
    // The closing's own write goes out once, as on any line; the first
    // give-back write finds the line silent, and each after it is tried once.
    EXPECT_EQ(requests(closing),
              QStringList({"ALERTTHRESHOLD2=5", ordered.first(), ordered.first()}) + ordered + QStringList{alertFunc});
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                                          "ALERTTHRESHOLD1 = 75\r\nCALIBRATIONCOMMAND = 20\r\n"
                                                          "Параметры: Фильтр (FILTER) = 1\r\n")))
        << shownTexts()[0].toStdString();
}
