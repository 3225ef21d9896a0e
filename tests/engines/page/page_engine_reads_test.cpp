// The page engine's read-and-show core over a small model of its own on the
// in-process bus: what a guard's verdict does to the reads it guards, page
// state that one tab's read keeps for another, controls a read enables (and
// a part the page's every-tick read shows), one way of writing per control, how a focused control takes the
// reads, a dialog picked by reads when its button is pressed, and a part of
// the page's own in the tick, the writes and the stored rules.

#include "core/features/DialogPick.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "core/page/LongOperation.h"
#include "core/page/PagePart.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/meters/MetersParts.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <stdexcept>

using namespace page;

namespace {

constexpr RegDef kRegisters[] = {
    {"WORD", 0, 1, 10, 0, rtUINT, 3},  {"SWITCH", 0, 2, 11, 0, rtUINT, 3}, {"VALUE", 0, 3, 12, 0, rtFLOAT, 3},
    {"POINT", 0, 4, 14, 0, rtUINT, 3}, {"COUNT", 0, 5, 15, 0, rtINT, 3},   {"MODE", 0, 6, 16, 0, rtUINT, 3},
    {"PART1", 0, 7, 17, 0, rtINT, 3},  {"PART2", 0, 8, 18, 0, rtINT, 3},
};
constexpr ModelSpec kModel{kRegisters, 20};

const RegDef& row(const char* key)
{
    for (const RegDef& r : kRegisters)
        if (qstrcmp(r.key, key) == 0)
            return r;
    throw std::logic_error(key);
}

} // namespace

// A page with no tabs of its own over the model, shown as a window.
class PageEngineReads : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    std::unique_ptr<TprModel> model;
    sim::Instrument* device = nullptr;
    std::unique_ptr<TDevicePage> page;

    void SetUp() override
    {
        test::Test::SetUp();
        device = &bus.add(1, sim::Protocol::Modbus);
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        model = std::make_unique<TprModel>(kModel);
        model->SetPort(&port);
        model->SetAddress(1);
        set("WORD", 0);
        set("SWITCH", 1);
        set("VALUE", 12.5);
        set("POINT", 3);
        set("COUNT", 1234);
        set("MODE", 0);
        fresh();
    }
    void TearDown() override { page.reset(); }

    TabSheet& fresh()
    {
        page = std::make_unique<TDevicePage>(*model, nullptr);
        page->setObjectName(QStringLiteral("SyntheticForm"));
        return page->AddTab(QStringLiteral("Проба"));
    }
    void show()
    {
        page->show();
        QApplication::setActiveWindow(page.get());
        page->MainTimer->stop();
    }
    void set(const char* key, double value)
    {
        const RegDef& r = row(key);
        if (r.type == rtFLOAT)
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, value);
        else
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, static_cast<qint64>(value));
    }
    // The register stops answering: its reads fail.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    int readsOf(const char* key) const
    {
        int reads = 0;
        for (const QByteArray& f : device->received)
            if (f.size() >= 4 && quint8(f[1]) == 3 && ((quint8(f[2]) << 8) | quint8(f[3])) == row(key).modbusRegister)
                ++reads;
        return reads;
    }
    template <class T>
    T* own(const char* name) const
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(PageEngineReads, AGuardedReadIsMadeAsItsGuardSays)
{
    const auto refuse7 = [](const QString& v) -> std::optional<QString> {
        if (numtext::toInt64(v) == 7)
            throw EConvertError(QStringLiteral("no such mode"));
        return numtext::toInt64(v) == 1 ? std::optional<QString>(QStringLiteral("Выключен")) : std::nullopt;
    };
    const struct {
        const char* name;
        const char* guardKey;
        Judge judge;
        std::optional<double> guardValue; // none: the guard's read fails
        QString shown;
        QColor colour;
        int valueReads;
    } cases[] = {
        {"status bit set", "WORD", StatusBits({{{0, QStringLiteral("Ноль")}, {1, QStringLiteral("Обрыв")}}}), 6,
         QStringLiteral("Обрыв"), clPurple, 0},
        {"status clear", "WORD", StatusBits({{{1, QStringLiteral("Обрыв")}}}), 1, QStringLiteral("12,50"), clNavy, 1},
        {"status unread", "WORD", StatusBits({{{1, QStringLiteral("Обрыв")}}}), std::nullopt, QStringLiteral("12,50"),
         clNavy, 1},
        {"decided off", "MODE", Unless(refuse7), 1, QStringLiteral("Выключен"), clNavy, 0},
        {"decided on", "MODE", Unless(refuse7), 0, QStringLiteral("12,50"), clNavy, 1},
        {"decider unread", "MODE", Unless(refuse7), std::nullopt, rsNoData, clNavy, 0},
        {"decider unconverted", "MODE", Unless(refuse7), 7, rsError, clNavy, 0},
        {"switched off", "SWITCH", SwitchedOff(0, QStringLiteral("Откл.")), 0, QStringLiteral("Откл."), clNavy, 0},
        {"switched on", "SWITCH", SwitchedOff(0, QStringLiteral("Откл.")), 1, QStringLiteral("12,50"), clNavy, 1},
        {"switch unread, left", "SWITCH", SwitchedOff(0, QStringLiteral("Откл.")), std::nullopt,
         QStringLiteral("прежнее"), clNavy, 0},
        {"switch unread, failed", "SWITCH", SwitchedOff(0, QStringLiteral("Откл."), Verdict::Failed()), std::nullopt,
         rsNoData, clNavy, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabSheet& tab = fresh();
        const Guard guard = tab.read(QString::fromLatin1(c.guardKey)).guard(c.judge);
        tab.read(QStringLiteral("VALUE")).guardedBy(guard).display("edValue", QStringLiteral("Значение:"), Fixed(2));
        auto* value = own<TEdit>("edValue");
        value->setText(QStringLiteral("прежнее"));
        value->SetTextColour(clPurple);
        if (c.guardValue)
            set(c.guardKey, *c.guardValue);
        else
            drop(c.guardKey);
        const int before = readsOf("VALUE");
        page->RefreshTab(0);
        EXPECT_EQ(value->text(), c.shown);
        EXPECT_EQ(value->palette().color(QPalette::Text), c.colour);
        EXPECT_EQ(readsOf("VALUE") - before, c.valueReads);
        set(c.guardKey, 0);
    }
}

TEST_F(PageEngineReads, AStoppedGuardPassesItsVerdictOnAndAFirstRegisterDecidesTheRest)
{
    TabSheet& tab = fresh();
    const Guard status = tab.read(QStringLiteral("WORD")).guard(StatusBits({{{2, QStringLiteral("Обрыв")}}}));
    const Guard power =
        tab.read(QStringLiteral("SWITCH")).guardedBy(status).guard(SwitchedOff(0, QStringLiteral("Откл.")));
    tab.read(QStringLiteral("VALUE")).guardedBy(power).display("edValue", QStringLiteral("Значение:"), Fixed(2));
    tab.read(
           {QStringLiteral("MODE"), QStringLiteral("COUNT")}, [](const QStringList& t) { return t.back(); },
           KeyReads::UntilFirstFailure)
        .firstDecides(Unless([](const QString& mode) {
            return mode == QLatin1String("1") ? std::optional<QString>(QStringLiteral("Выход выключен")) : std::nullopt;
        }))
        .display("edCount", QStringLiteral("Счет:"));

    set("WORD", 4);
    set("MODE", 1);
    page->RefreshTab(0);
    EXPECT_EQ(own<TEdit>("edValue")->text(), QStringLiteral("Обрыв"));
    EXPECT_EQ(own<TEdit>("edValue")->palette().color(QPalette::Text), clPurple);
    EXPECT_EQ(readsOf("SWITCH"), 0);
    EXPECT_EQ(own<TEdit>("edCount")->text(), QStringLiteral("Выход выключен"));
    EXPECT_EQ(readsOf("COUNT"), 0);

    set("WORD", 0);
    set("MODE", 0);
    page->RefreshTab(0);
    EXPECT_EQ(own<TEdit>("edValue")->text(), QStringLiteral("12,50"));
    EXPECT_EQ(own<TEdit>("edCount")->text(), QStringLiteral("1234"));
    // A guard needs a judge, its own or its follower's.
    TabSheet& mistaken = fresh();
    const Guard silent = mistaken.read(QStringLiteral("WORD")).guard();
    EXPECT_THROW(mistaken.read(QStringLiteral("VALUE")).guardedBy(silent), std::logic_error);
    EXPECT_THROW(mistaken.read(QStringLiteral("VALUE")).firstDecides(StatusBits({})), std::logic_error);
}

TEST_F(PageEngineReads, ATabReadKeepsPageStateForOtherTabsThroughFailedReads)
{
    Published point;
    TabSheet& first = fresh();
    first.read(QStringLiteral("POINT")).publishes(point);
    TabSheet& second = page->AddTab(QStringLiteral("Вторая"));
    second.read(QStringLiteral("COUNT")).display("edCount", QStringLiteral("Счет:"), Scaled([&point] {
                                                     qint64 n = 0;
                                                     return point.kept() && numtext::tryInt64(*point.kept(), n) ? int(n)
                                                                                                                : 0;
                                                 }));

    page->RefreshTab(1);
    EXPECT_EQ(own<TEdit>("edCount")->text(), rsError) << "no point known yet";
    page->RefreshTab(0);
    page->RefreshTab(1);
    EXPECT_EQ(own<TEdit>("edCount")->text(), QStringLiteral("12,34"));
    drop("POINT");
    page->RefreshTab(0);
    page->RefreshTab(1);
    EXPECT_EQ(own<TEdit>("edCount")->text(), QStringLiteral("12,34"));
    // Each tab reads its own registers once a tick, and no more.
    EXPECT_EQ(readsOf("POINT"), 2);
    EXPECT_EQ(readsOf("COUNT"), 3);
}

// A state kept only until a read fails: the same read keeps one state
// through the failure and lets the other go; a good read brings both back.
TEST_F(PageEngineReads, PageStateKeptUntilFailureForgetsWhatTheInstrumentNoLongerSays)
{
    Published kept;
    Published forgotten;
    fresh().read(QStringLiteral("POINT")).publishes(kept).publishes(forgotten, ReadBuilder::Kept::UntilFailure);
    page->RefreshTab(0);
    EXPECT_EQ(forgotten.kept(), std::optional<QString>(QStringLiteral("3")));
    drop("POINT");
    page->RefreshTab(0);
    EXPECT_EQ(kept.kept(), std::optional<QString>(QStringLiteral("3")));
    EXPECT_EQ(forgotten.kept(), std::nullopt);
    set("POINT", 2);
    page->RefreshTab(0);
    EXPECT_EQ(forgotten.kept(), std::optional<QString>(QStringLiteral("2")));
}

// Two lists over bits of one word that must agree: while the user is in
// either, a good read reaches neither, nor what hangs on them (the enabling,
// the write-back); a failed read still shows in both. The write-back is
// judged before the lists show the value, by what they show now, and its
// write becomes the register's cached text.
TEST_F(PageEngineReads, ControlsOfOneReadAreLeftAloneTogetherAndWriteBackOnce)
{
    TabSheet& tab = fresh();
    ReadBuilder mode = tab.read(QStringLiteral("MODE"));
    mode.together();
    const QStringList items = {QStringLiteral("0"), QStringLiteral("1")};
    // The low bit follows the high one, unless bit 2 says it is the user's:
    // the low list shows what it should be.
    const IndexMap follows{[](qint64 v) { return int((v & 4) != 0 ? v & 1 : (v >> 1) & 1); },
                           [](int index) { return qint64(index); }};
    auto* low = static_cast<QComboBox*>(mode.choice("cbLow", QStringLiteral("Младший:"), items, follows).control());
    auto* high = static_cast<QComboBox*>(mode.bitField("cbHigh", QStringLiteral("Старший:"), items, {1, 1}).control());
    tab.read(QStringLiteral("COUNT")).display("edCount", QStringLiteral("Счет:"));
    mode.enables({QStringLiteral("cbLow")}, [](qint64 v) -> std::optional<bool> {
        return (v & 4) != 0 ? std::nullopt : std::optional<bool>(false);
    });
    mode.writesBack([low](const QString& value) -> std::optional<QString> {
        const qint64 v = numtext::toInt64(value);
        if ((v & 4) != 0 || low->currentIndex() == ((v >> 1) & 1))
            return std::nullopt;
        return QString::number((v & ~1) | ((v >> 1) & 1));
    });
    // The list shows no item before the first read: judged after the show,
    // it would have agreed and nothing would have been written.
    set("MODE", 2);
    show();
    const auto writes = [this] {
        int n = 0;
        for (const QByteArray& f : device->received)
            n += f.size() >= 4 && quint8(f[1]) == 16
                 && ((quint8(f[2]) << 8) | quint8(f[3])) == row("MODE").modbusRegister;
        return n;
    };

    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(page->Cached(QStringLiteral("MODE")), QStringLiteral("3"));
    EXPECT_EQ(low->currentIndex(), 1);
    EXPECT_FALSE(low->isEnabled());
    set("MODE", 2);
    page->RefreshTab(0);
    EXPECT_EQ(writes(), 1) << "the list agrees, whatever the module says";

    low->setEnabled(true);
    low->setFocus();
    ASSERT_TRUE(low->hasFocus());
    set("MODE", 4);
    page->RefreshTab(0);
    EXPECT_EQ(high->currentIndex(), 1);
    EXPECT_EQ(writes(), 1);
    set("MODE", 0);
    page->RefreshTab(0);
    EXPECT_EQ(high->currentIndex(), 1);
    EXPECT_TRUE(low->isEnabled());
    EXPECT_EQ(writes(), 1);
    drop("MODE");
    page->RefreshTab(0);
    EXPECT_EQ(low->currentIndex(), -1);
    EXPECT_EQ(high->currentIndex(), -1);
    EXPECT_EQ(writes(), 1);
    // Another read's controls are not in the group.
    set("COUNT", 5);
    page->RefreshTab(0);
    EXPECT_EQ(own<TEdit>("edCount")->text(), QStringLiteral("5"));

    // Bit 2 leaves the low list's enabling as it is; a second write-back is
    // a mistake of the declaration.
    own<TEdit>("edCount")->setFocus();
    set("MODE", 4);
    low->setEnabled(false);
    page->RefreshTab(0);
    EXPECT_FALSE(low->isEnabled());
    EXPECT_EQ(writes(), 1);
    EXPECT_THROW(mode.writesBack([](const QString&) { return std::nullopt; }), std::logic_error);
}

// A button's caption follows a read: a text per code, another after a
// failed read or a value that does not convert.
TEST_F(PageEngineReads, AButtonsCaptionFollowsARead)
{
    TabSheet& tab = fresh();
    tab.button("bbToggle", QStringLiteral("ВКЛ/ВЫКЛ"), QString(), [](TDevicePage&) {});
    tab.read(QStringLiteral("VALUE")).captions({QStringLiteral("bbToggle")}, [](std::optional<qint64> code) {
        if (!code)
            return QStringList{QStringLiteral("ВКЛ/ВЫКЛ")};
        return QStringList{*code != 0 ? QStringLiteral("ВЫКЛ") : QStringLiteral("ВКЛ")};
    });
    EXPECT_THROW(tab.read(QStringLiteral("COUNT")).captions({QStringLiteral("bbNone")}, {}), std::logic_error);
    show();
    const auto* button = own<QPushButton>("bbToggle");
    const struct {
        std::function<void()> prepare;
        const char* caption;
    } cases[] = {
        {[this] { set("VALUE", 1); }, "ВЫКЛ"},
        {[this] { set("VALUE", 0); }, "ВКЛ"},
        {[this] { set("VALUE", 0.5); }, "ВКЛ/ВЫКЛ"},
        {[this] { drop("VALUE"); }, "ВКЛ/ВЫКЛ"},
    };
    for (const auto& c : cases) {
        c.prepare();
        page->RefreshTab(0);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
}

TEST_F(PageEngineReads, AReadEnablesAndShowsNamedControls)
{
    TabSheet& tab = fresh();
    tab.read(QStringLiteral("MODE"))
        .enables(
            {QStringLiteral("edA")}, [](qint64 v) { return v > 0; }, true);
    tab.read(QStringLiteral("COUNT")).display("edA", QStringLiteral("А:"));
    tab.read(QStringLiteral("VALUE")).display("edB", QStringLiteral("Б:"));
    page->ShowPart({QStringLiteral("edB")}, Shown::EveryTick(QStringLiteral("MODE"), [](qint64 v) { return v == 2; }));
    show();
    // The whole tick: the page's own read shows, the tab's enables.
    const auto tick = [this] {
        page->MainTimerTimer();
        page->MainTimer->stop();
    };
    const auto* a = own<TEdit>("edA");
    const auto* b = own<TEdit>("edB");
    const QLabel* bCaption = tab.layout().caption(b);
    set("MODE", 0);
    tick();
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(bCaption->isVisible());
    set("MODE", 2);
    tick();
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(bCaption->isVisible());
    set("MODE", 0);
    tick();
    drop("MODE");
    tick();
    // After a failed read: as declared for it, or left as they were.
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(PageEngineReads, AControlWritesOneWayAndRefusesASecond)
{
    const WriteAction action = [](TDevicePage&, const QString&) { return true; };
    const auto click = [](TDevicePage&, QWidget&) {};
    const struct {
        const char* mistake;
        std::function<void(TabSheet&)> declare;
    } cases[] = {
        {"parts and an integer",
         [](TabSheet& t) {
             t.read({QStringLiteral("PART1"), QStringLiteral("PART2")}, JoinParts(2))
                 .input("edA", {}, DecimalRange(0, 99))
                 .writes(write::Parts{2})
                 .writes(write::AsInteger{});
         }},
        {"parts of one register",
         [](TabSheet& t) { t.read(QStringLiteral("COUNT")).input("edA", {}, IntRange(0, 9)).writes(write::Parts{2}); }},
        {"a scaled entry given an action",
         [action](TabSheet& t) {
             meters::ScaledInput(t.read(QStringLiteral("COUNT")), "edA", {}, 0, 99, [] {
                 return 2;
             }).writes(write::Action{action});
         }},
        {"a list that writes nothing given an action",
         [action](TabSheet& t) {
             t.read(QStringLiteral("PART1"))
                 .choice("cbA", {}, {})
                 .writes(write::Nothing{})
                 .writes(write::Action{action});
         }},
        {"a box's state and a click",
         [click](TabSheet& t) {
             t.read(QStringLiteral("MODE"))
                 .functionBit("chbA", QString(), 0)
                 .writes(write::State{1, 0})
                 .writes(write::Click{click});
         }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.declare(fresh()), std::logic_error) << c.mistake;
    // The modifiers go with any way of writing.
    EXPECT_NO_THROW(fresh()
                        .read(QStringLiteral("MODE"))
                        .choice("cbA", {}, {QStringLiteral("0"), QStringLiteral("1")})
                        .writes(write::Action{action})
                        .afterGoodRead()
                        .extraPause(100));
}

TEST_F(PageEngineReads, AFocusedControlTakesTheReadsItsPolicySays)
{
    const struct {
        Focus policy;
        double value;
        const char* shown; // while it has the focus, from "прежнее"
    } cases[] = {
        {Focus::Ignored, 3, "3"},     {Focus::Ignored, 2.5, "Ошибка"}, {Focus::Kept, 3, "прежнее"},
        {Focus::Kept, 2.5, "Ошибка"}, {Focus::Frozen, 3, "прежнее"},   {Focus::Frozen, 2.5, "прежнее"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.policy));
        SCOPED_TRACE(c.value);
        // A value that is no whole number does not convert.
        fresh()
            .read(QStringLiteral("VALUE"))
            .display("edValue", QStringLiteral("Значение:"), Integer([](qint64 v) { return QString::number(v); }))
            .focus(c.policy);
        show();
        auto* edit = own<TEdit>("edValue");
        edit->setText(QStringLiteral("прежнее"));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        set("VALUE", c.value);
        page->RefreshTab(0);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(PageEngineReads, MaskedEntriesShareOneRevealBoxThatTabReachesAfterThem)
{
    TabSheet& tab = fresh();
    tab.read(QStringLiteral("PART1")).input("edFirst", QStringLiteral("Пароль 1:"), IntRange(0, 9999)).masked();
    tab.read(QStringLiteral("PART2")).input("edSecond", QStringLiteral("Пароль 2:"), IntRange(0, 9999)).masked();
    tab.read(QStringLiteral("COUNT")).display("edAfter", QStringLiteral("Счет:"));
    show();
    auto* reveal = own<QCheckBox>("chbShowPasswords");
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(page->findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(reveal->text(), QStringLiteral("Показать пароли"));
    // The next control Tab reaches.
    const auto next = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()));
        return w;
    };
    EXPECT_EQ(next(own<TEdit>("edFirst")), own<TEdit>("edSecond"));
    EXPECT_EQ(next(own<TEdit>("edSecond")), reveal);
    reveal->click();
    EXPECT_EQ(own<TEdit>("edFirst")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(own<TEdit>("edSecond")->echoMode(), QLineEdit::Normal);
}

// A button's dialog, picked by reads made when it is pressed: each read may
// choose the class, refuse (nothing more is read or opened) or caption the
// dialog; a value its judge cannot convert counts as none.
TEST_F(PageEngineReads, ADialogIsPickedRefusedOrCaptionedByReads)
{
    for (const char* formClass : {"TPickedA", "TPickedB"})
        dialogs::Register(QString::fromLatin1(formClass), [formClass](const dialogs::Context&) {
            auto* d = new QDialog;
            d->setObjectName(QString::fromLatin1(formClass));
            d->setWindowTitle(QStringLiteral("свой"));
            return d;
        });
    QStringList opened;
    test::modal().script = [&opened](QDialog* d) {
        opened << d->objectName() + QLatin1Char('|') + d->windowTitle();
        return 0;
    };
    PickRead count{QStringLiteral("COUNT"), [](const QString& v) {
                       return numtext::toInt32(v) > 2000 ? Picked::Refused(QStringLiteral("Счет велик"))
                                                         : Picked::Open();
                   }};
    count.unread = QStringLiteral("Счет не прочитан");
    const DialogPick pick{QStringLiteral("TPickedA"),
                          {{QStringLiteral("MODE"),
                            [](const QString& v) {
                                return numtext::toInt32(v) == 1 ? Picked::Dialog(QStringLiteral("TPickedB"))
                                                                : Picked::Open();
                            }},
                           count}};
    // A read that still fails after its retries refuses: with its own text,
    // else the one naming its register.
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* dialog; // none: refused
        QString box;
        int countReads;
    } cases[] = {
        {"as declared", [] {}, "TPickedA|свой", {}, 1},
        {"chosen", [this] { set("MODE", 1); }, "TPickedB|свой", {}, 1},
        {"unread", [this] { drop("MODE"); }, nullptr, UnknownVariant(QStringLiteral("MODE")), 0},
        {"refused", [this] { set("COUNT", 2001); }, nullptr, QStringLiteral("Счет велик"), 1},
        {"unread, own text", [this] { drop("COUNT"); }, nullptr, QStringLiteral("Счет не прочитан"), kParamAttempts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("MODE", 0);
        set("COUNT", 1234);
        c.prepare();
        opened.clear();
        test::messages().shown.clear();
        device->received.clear();
        OpenPicked(*page, pick);
        EXPECT_EQ(opened, c.dialog ? QStringList{QString::fromUtf8(c.dialog)} : QStringList());
        ASSERT_EQ(test::messages().shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(test::messages().shown[0].text, c.box);
        }
        EXPECT_EQ(readsOf("COUNT"), c.countReads);
    }
    // A text the judge cannot convert counts as a failed read.
    const DialogPick strict{QStringLiteral("TPickedA"), {{QStringLiteral("VALUE"), [](const QString& v) {
                                                              static_cast<void>(numtext::toInt32(v));
                                                              return Picked::Open();
                                                          }}}};
    opened.clear();
    test::messages().shown.clear();
    OpenPicked(*page, strict);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, UnknownVariant(QStringLiteral("VALUE")));
    // A refusal before a read leaves it unread.
    drop("MODE");
    const DialogPick refusing{
        QStringLiteral("TPickedA"),
        {{QStringLiteral("MODE"), [](const QString&) { return Picked::Refused(QStringLiteral("нет")); }},
         pick.reads[1]}};
    device->received.clear();
    OpenPicked(*page, refusing);
    EXPECT_EQ(readsOf("COUNT"), 0);
    test::modal().script = {};
    for (const char* formClass : {"TPickedA", "TPickedB"})
        dialogs::Register(QString::fromLatin1(formClass), {});
}

// A part that reads PART1 on its tick and takes values up to 9 in it.
class SmallPart : public PagePart {
public:
    void tick(TDevicePage& page) override { page.Model().ReadReg(page.Reg(QStringLiteral("PART1"))); }
    bool showsKey(const QString& key) const override { return key == QLatin1String("PART1"); }
    void checkStored(const QString& key, const QString& value) const override
    {
        if (key == QLatin1String("PART1") && numtext::toInt64(value) > 9)
            throw std::range_error("не больше 9");
    }
};

TEST_F(PageEngineReads, APartOfThePageTicksInReadOrderWritesThroughThePageAndJudgesStoredValues)
{
    TabSheet& tab = fresh();
    tab.read(QStringLiteral("VALUE")).display("edValue", QStringLiteral("Значение:"), Fixed(2));
    tab.addPart(std::make_unique<SmallPart>());
    tab.read(QStringLiteral("COUNT")).display("edCount", QStringLiteral("Счет:"));
    set("PART2", 0);
    show();

    device->received.clear();
    page->RefreshTab(0);
    QList<int> order;
    for (const QByteArray& f : device->received)
        order << ((quint8(f[2]) << 8) | quint8(f[3]));
    EXPECT_EQ(order,
              (QList<int>{row("VALUE").modbusRegister, row("PART1").modbusRegister, row("COUNT").modbusRegister}));

    // The part's entries write through the page, none while a long
    // operation runs, and none when the part gives nothing.
    auto* control = own<TEdit>("edValue");
    const auto entry = [this, control](const char* value) {
        page->PartEntry(control, [value] { return PartWrite{QStringLiteral("PART2"), QString::fromLatin1(value)}; });
    };
    entry("5");
    EXPECT_EQ(device->holding[row("PART2").modbusRegister], 5);
    page->RunLongOperation(LongOperation{}, [&entry](LongRun&) { entry("6"); });
    page->PartEntry(control, [] { return std::optional<PartWrite>(); });
    EXPECT_EQ(device->holding[row("PART2").modbusRegister], 5);

    // A value from outside the page.
    EXPECT_TRUE(page->ShowsKey(QStringLiteral("PART1")));
    EXPECT_FALSE(page->ShowsKey(QStringLiteral("PART2")));
    EXPECT_EQ(page->StoredValueRefusal(QStringLiteral("PART1"), QStringLiteral("9")), std::nullopt);
    EXPECT_EQ(page->StoredValueRefusal(QStringLiteral("PART1"), QStringLiteral("10")), QStringLiteral("не больше 9"));
}
