// The output tabs of the three I/O modules against the simulated module:
// what each model's outputs are, the captions that follow an output's
// function, the bit boxes of the discrete outputs and the entries' limits.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/prBrensa40X.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace brensa;

namespace {

constexpr int k400 = TprBrensa40X::kBrensa400Code;
constexpr int k401 = TprBrensa40X::kBrensa401Code;
constexpr int k402 = TprBrensa40X::kBrensa402Code;

QStringList Keys(std::initializer_list<const char*> stems, int n)
{
    QStringList keys;
    for (const char* stem : stems)
        keys << QString::fromLatin1(stem) + QString::number(n) + QLatin1Char('?');
    return keys;
}

QStringList Analog(int n)
{
    return Keys(
        {"OUTTYPE", "OUTANFUNC", "P2", "P3", "P4", "PMAX", "PMIN", "OUTSAFEPOWERON", "HOSTOUTVALUE", "HOSTOUTPOWER"},
        n);
}

// A discrete output's reads, with the tab's bit fields where they are read.
QStringList Discrete(int n, bool bits)
{
    QStringList keys = Keys({"OUTTYPE", "OUTDIGFUNC", "P0", "P1", "P2", "P3", "PMAX", "PMIN"}, n);
    if (bits)
        keys << QStringLiteral("DOUTSAFEPOWERON?") << QStringLiteral("HOSTDOUTS?") << QStringLiteral("DEVICEFUNCTION?");
    return keys << QStringLiteral("HOSTOUTPOWER%1?").arg(n);
}

} // namespace

class Brensa40XOutputs : public PageTest {
protected:
    void openModule(int code) { open(code, TprBrensa40X::Registers(), false); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    QString label(const char* name) const
    {
        auto* l = control<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The user's click on a box, which takes the focus as it does.
    void click(const char* name)
    {
        focus(box(name));
        QTest::keyClick(box(name), Qt::Key_Space);
    }
    void showOutputs(int n) { showTab(n <= 2 ? TBrensa400Form::tabOutputs12 : TBrensa400Form::tabOutputs34); }
};

TEST_F(Brensa40XOutputs, EachModelShowsAndReadsItsOwnKindOfOutputs)
{
    const struct {
        int code;
        int tab;
        QStringList reads;
    } cases[] = {
        {k400, TBrensa400Form::tabOutputs12, Analog(1) + Analog(2)},
        {k401, TBrensa400Form::tabOutputs12, Analog(1) + Discrete(2, true)},
        {k401, TBrensa400Form::tabOutputs34, Analog(3) + Discrete(4, true)},
        {k402, TBrensa400Form::tabOutputs34, Discrete(3, false) + Discrete(4, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.tab);
        openModule(c.code);
        showTab(c.tab);
        const int mark = requestsSince(0);
        tick();
        EXPECT_EQ(requests(mark), c.reads);
        main.reset();
        bus.clear();
    }
    // Each output has the controls of its kind and none of the other's.
    for (const TBrensaVariant& v : BrensaVariants()) {
        SCOPED_TRACE(v.formClass);
        openModule(v.typeCode);
        for (int n = 1; n <= 4; ++n) {
            const bool analog = v.AnalogOutput(n);
            for (const char* stem : {"cbOutAnFunc", "cbPar4", "edOutSafe", "edHostOut"})
                EXPECT_EQ(form->findChild<QWidget*>(stem + QString::number(n)) != nullptr, analog) << stem << n;
            for (const char* stem : {"cbOutDigFunc", "edPar0", "edPar1", "chbOutSafe", "chbHostOut", "chbPend"})
                EXPECT_EQ(form->findChild<QWidget*>(stem + QString::number(n)) != nullptr, !analog) << stem << n;
            EXPECT_FALSE(control<QComboBox>(qPrintable(QStringLiteral("cbOutType%1").arg(n)))->isEnabled());
        }
        // The bit boxes carry the output's bit, the rest its number.
        if (!v.AnalogOutput(4)) {
            EXPECT_EQ(box("chbPend4")->property("Tag").toInt(), 3);
            EXPECT_EQ(combo("cbOutDigFunc4")->property("Tag").toInt(), 4);
        }
        main.reset();
        bus.clear();
    }
}

TEST_F(Brensa40XOutputs, ParameterCaptionsFollowTheOutputsFunction)
{
    const QStringList plain = {"Параметр 0:", "Параметр 1:", "Параметр 2:", "Параметр 3:"};
    const QStringList comparator = {
        "Задержка сраб. компаратора, *0,1 с:", "Параметр 1:", "Уставка компаратора Н:", "Уставка компаратора h:"};
    const struct {
        int code;
        double function;
        const char* item; // none: no item shown
        QStringList captions;
    } cases[] = {
        {k401, 4, "ШИМ", {"Параметр 0:", "Период ШИМ, *0,1 с:", "Параметр 2:", "Параметр 3:"}},
        {k401, 12, "Обратная функция - независимые пороги", comparator},
        {k401,
         6,
         "FDI автовозврат в состояние Выкл",
         {"Задержка автовозврата, *0,1 с:", "Параметр 1:", "Параметр 2:", "Параметр 3:"}},
        {k401, 8, "[зарезервировано]", plain},
        {k401, 0, nullptr, plain},
        {k401, 18, nullptr, plain},
        {k400, 5, "П-регулирование прямое", {"", "", "Уставка Н:", "Зона пропорциональности h:"}},
        {k400, 3, "Прямая трансляция", {"", "", "Параметр 2:", "Параметр 3:"}},
    };
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(int(c.function)));
        if (opened != c.code) {
            main.reset();
            bus.clear();
            openModule(c.code);
            showOutputs(2);
            opened = c.code;
        }
        const bool discrete = c.code == k401;
        set(discrete ? "OUTDIGFUNC2" : "OUTANFUNC2", c.function);
        tick();
        QComboBox* list = combo(discrete ? "cbOutDigFunc2" : "cbOutAnFunc2");
        EXPECT_EQ(list->currentText(), c.item ? QString::fromUtf8(c.item) : QString());
        for (int p = discrete ? 0 : 2; p < 4; ++p)
            EXPECT_EQ(label(qPrintable(QStringLiteral("lbPar%1").arg(p) + QLatin1Char('2'))), c.captions[p]) << p;
    }
    // While the user holds the list, the function read changes neither it
    // nor the captions; a failed read shows no item and the plain captions.
    set("OUTANFUNC2", 6);
    tick();
    focus(combo("cbOutAnFunc2"));
    set("OUTANFUNC2", 1);
    tick();
    EXPECT_EQ(combo("cbOutAnFunc2")->currentIndex(), 5);
    EXPECT_EQ(label("lbPar22"), QStringLiteral("Уставка Н:"));
    device->faults.silent = true;
    tick();
    EXPECT_EQ(combo("cbOutAnFunc2")->currentIndex(), -1);
    EXPECT_EQ(label("lbPar22"), QStringLiteral("Параметр 2:"));
    EXPECT_EQ(label("lbPar32"), QStringLiteral("Параметр 3:"));
}

TEST_F(Brensa40XOutputs, TheOutputListsWriteTheirCodes)
{
    openModule(k400);
    showOutputs(3);
    tick();
    choose(combo("cbPar43"), QStringLiteral("Низкий аварийный уровень токового выхода"));
    EXPECT_EQ(writesTo("P43").last(), QStringLiteral("2"));
    choose(combo("cbOutAnFunc4"), QStringLiteral("П-регулирование обратное"));
    EXPECT_EQ(writesTo("OUTANFUNC4").last(), QStringLiteral("6"));
    // (The keys pass every item on the way, each a choice.) An analog
    // output's function is not written without a good read; a
    // discrete output's is, since choosing it is how an unread output is set.
    device->faults.silent = true;
    tick();
    choose(combo("cbOutAnFunc3"), QStringLiteral("Обратная трансляция"));
    EXPECT_TRUE(writesTo("OUTANFUNC3").isEmpty());
    main.reset();
    bus.clear();
    openModule(k401);
    showOutputs(2);
    device->faults.silent = true;
    tick();
    device->faults.silent = false;
    choose(combo("cbOutDigFunc2"), QStringLiteral("ШИМ"));
    EXPECT_EQ(writesTo("OUTDIGFUNC2").last(), QStringLiteral("4"));
    EXPECT_NE(QApplication::focusWidget(), combo("cbOutDigFunc2"));
}

TEST_F(Brensa40XOutputs, ABitBoxTogglesItsOwnBitOfTheValueLastRead)
{
    const struct {
        int code;
        const char* key;
        double last;
        const char* box;
        double written;
    } cases[] = {
        {k401, "HOSTDOUTS", 8, "chbHostOut2", 10},
        {k401, "HOSTDOUTS", 8, "chbHostOut4", 0},
        {k401, "DEVICEFUNCTION", 1, "chbPend4", 9},
        {k401, "DOUTSAFEPOWERON", 0xFFFFFFF5u, "chbOutSafe2", 0xFFFFFFF7u}, // unsigned, bit 31 kept
        {k402, "HOSTDOUTS", 14, "chbHostOut1", 15},
        {k402, "DOUTSAFEPOWERON", 4, "chbOutSafe3", 0},
    };
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        if (opened != c.code) {
            main.reset();
            bus.clear();
            openModule(c.code);
            opened = c.code;
        }
        showOutputs(QByteArray(c.box).right(1).toInt());
        set(c.key, c.last);
        tick();
        const int before = int(writesTo(c.key).size());
        click(c.box);
        EXPECT_EQ(int(writesTo(c.key).size()), before + 1);
        EXPECT_EQ(get(c.key), c.written);
        EXPECT_NE(QApplication::focusWidget(), box(c.box));
    }
    // Each box of a tab shows its own bit of the one read.
    set("DOUTSAFEPOWERON", 4);
    tick();
    EXPECT_TRUE(box("chbOutSafe3")->isChecked());
    EXPECT_EQ(box("chbOutSafe4")->checkState(), Qt::Unchecked);
}

TEST_F(Brensa40XOutputs, AnUnreadBitFieldGreysItsBoxesAndAClickWritesNothing)
{
    openModule(k402);
    showOutputs(1);
    tick();
    focus(box("chbHostOut2"));
    device->faults.silent = true;
    tick();
    EXPECT_TRUE(box("chbHostOut2")->Grayed()); // also while it has the focus
    EXPECT_TRUE(box("chbHostOut1")->Grayed());
    device->faults.silent = false;
    const int shown = int(test::messages().shown.size());
    click("chbHostOut1");
    EXPECT_TRUE(writesTo("HOSTDOUTS").isEmpty());
    EXPECT_EQ(int(test::messages().shown.size()), shown); // and says nothing
}

TEST_F(Brensa40XOutputs, EntriesKeepTheirLimits)
{
    openModule(k401);
    showOutputs(2);
    tick();
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        bool written;
        double value; // the module's after a write
    } cases[] = {
        {"edPar02", "P02", "9999", true, 9999},
        {"edPar02", "P02", "0", true, 0},
        {"edPar12", "P12", "25", true, 25},
        // A delay is never negative: the register is unsigned, so -5
        // would arrive as 4294967291 tenths.
        {"edPar02", "P02", "-5", false, 0},
        {"edPar02", "P02", "-9999", false, 0},
        {"edPar02", "P02", "10000", false, 0},
        {"edPar12", "P12", "2,5", false, 0},
        {"edPar22", "P22", "9999,9", true, float(9999.9)},
        {"edPar22", "P22", "10000", false, 0},
        {"edPMax2", "PMAX2", "100", true, 100},
        {"edPMin2", "PMIN2", "-100", true, -100},
        {"edPMax2", "PMAX2", "100,5", false, 0},
        {"edHostPower2", "HOSTOUTPOWER2", "-100,5", false, 0},
        {"edHostOut1", "HOSTOUTVALUE1", "9999,9", true, float(9999.9)},
        {"edHostOut1", "HOSTOUTVALUE1", "10000", false, 0},
        {"edOutSafe1", "OUTSAFEPOWERON1", "-100", true, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        const int before = int(writesTo(c.key).size());
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        if (c.written) {
            EXPECT_EQ(int(writesTo(c.key).size()), before + 1);
            EXPECT_EQ(get(c.key), c.value);
        } else {
            EXPECT_EQ(int(writesTo(c.key).size()), before);
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
            EXPECT_TRUE(control<TEdit>(c.edit)->Refused());
        }
        escape(c.edit);
    }
    // Parameters 0 and 1 show the module's whole number as it is.
    set("P02", 4294967291.0);
    tick();
    EXPECT_EQ(textOf("edPar02"), QStringLiteral("4294967291"));
    device->faults.silent = true;
    tick();
    EXPECT_EQ(textOf("edPar12"), QStringLiteral("Н/Д"));
}

TEST_F(Brensa40XOutputs, TheOutputTabsFitTheSmallestWindow)
{
    for (const TBrensaVariant& v : BrensaVariants()) {
        SCOPED_TRACE(v.formClass);
        openModule(v.typeCode);
        main->resize(main->minimumSize());
        for (int tab : {int(TBrensa400Form::tabOutputs12), int(TBrensa400Form::tabOutputs34)}) {
            showTab(tab);
            tick();
            QCoreApplication::processEvents();
            QWidget* sheet = form->pcMain->widget(tab);
            const auto* area = sheet->findChild<QScrollArea*>(QStringLiteral("sbRows"));
            ASSERT_NE(area, nullptr);
            // Nothing reaches past the right edge; the rows scroll up and down.
            for (QWidget* w : sheet->findChildren<QWidget*>()) {
                if (!w->isVisible())
                    continue;
                EXPECT_LE(w->mapTo(sheet, QPoint(w->width(), 0)).x(), sheet->width()) << w->objectName().toStdString();
                // A control under its caption leaves the caption's lines free.
                if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && !qobject_cast<QCheckBox*>(l->buddy())) {
                    EXPECT_LE(l->mapTo(sheet, QPoint(0, l->height())).y(), l->buddy()->mapTo(sheet, QPoint()).y())
                        << l->text().toStdString();
                }
            }
            // Every caption keeps its line, or gets the lines it wraps to,
            // also on the tab shown second.
            const QStringList unfit = test::unfitTexts(sheet);
            EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
            const QString name = QStringLiteral("%1-outputs%2").arg(QString::fromLatin1(v.formClass)).arg(tab);
            test::snapshot(main.get(), name);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            test::snapshot(main.get(), name + QStringLiteral("-end"));
        }
        main.reset();
        bus.clear();
    }
}
