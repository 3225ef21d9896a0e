// The single-phase meters' check dialogs against the simulated meters: the
// set-up forced on opening and given back on closing, the live values and
// lists, and the output's upper limit following the chosen quantity.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/features/DialogPick.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/netmeters/NetMetersCheck.h"
#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimNetMeters.h"
#include "support/TextFit.h"

#include <QDialog>
#include <QPushButton>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class NetMetersCheck : public PageTest {
protected:
    TCheckDialog* dialog = nullptr;

    void check(int code, const std::function<void()>& work)
    {
        open(code, TprUlvan18X::Registers());
        workIn("bbCheck", dialog, work);
    }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    int item(const char* list) const { return in<TComboBox>(list)->currentIndex(); }
    int mark() const { return int(bus.traffic.size()); }
    // The operator moves the focus off the lists, so the tick shows them.
    void tickAway()
    {
        in<QWidget>("Panel1")->setFocus();
        dialog->MainTimerTimer();
    }
    void pick(const char* list, int index)
    {
        AppTest::choose(in<TComboBox>(list), in<TComboBox>(list)->itemText(index));
    }
};

// Opening reads each register of the set-up once and forces it at once:
// the transformers and the watchdog's alarm value off, direct translation
// of the RMS voltage between 0 and 100 in the lowest ranges, no averaging.
// The tick reads the lists and the box first. Closing gives everything back
// in the same order, the bits that were cleared included.
TEST_F(NetMetersCheck, TheSetUpIsForcedOnOpeningAndGivenBackWholeOnClosing)
{
    int from = 0;
    int closing = 0;
    open(TprUlvan18X::kUlvan181Alarm, TprUlvan18X::Registers());
    set("DEVICEFUNC", 0x1A);
    from = mark();
    workIn("bbCheck", dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Ulvan-181-1С"));
        const QStringList setUp{"DEVICEFUNC?", "DEVICEFUNC=2", "AOUTFUNC?",   "AOUTFUNC=3",   "URANGE?",  "URANGE=0",
                                "IRANGE?",     "IRANGE=0",     "AOUTSOURCE?", "AOUTSOURCE=0", "AOUTLOW?", "AOUTLOW=0",
                                "AOUTHIGH?",   "AOUTHIGH=100", "OUTPARAMS?",  "OUTPARAMS=0"};
        const QStringList tick{"URANGE?",      "IRANGE?",        "AOUTSOURCE?", "DEVICEFUNC?", "AOUTLOW?",
                               "AOUTHIGH?",    "FREQ?",          "URMS?",       "IRMS?",       "FULLPOWER?",
                               "ACTIVEPOWER?", "REACTIVEPOWER?", "COSPHI?",     "PHI?",        "AOUTVALUE?"};
        const QStringList sent = requests(from);
        EXPECT_EQ(sent.mid(sent.indexOf(QStringLiteral("DEVICEFUNC?"))), setUp + tick);
        EXPECT_EQ(shown("edAOutHigh"), numtext::fixed(100, 3));
        EXPECT_EQ(shown("edURMS"), numtext::fixed(230.1, 1));
        EXPECT_EQ(shown("edPhi"), QStringLiteral("26"));
        EXPECT_EQ(item("cbAOutSource"), 0);
        EXPECT_EQ(in<TCheckBox>("chbTrans")->checkState(), Qt::Unchecked);
        EXPECT_FALSE(in<TCheckBox>("chbTrans")->isEnabled());
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        closing = mark();
        in<QPushButton>("bbSetDefaultValues")->click();
    });
    EXPECT_EQ(requests(closing), (QStringList{"DEVICEFUNC=26", "AOUTFUNC=3", "URANGE=1", "IRANGE=1", "AOUTSOURCE=0",
                                              "AOUTLOW=0", "AOUTHIGH=500", "OUTPARAMS=8"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
}

// A meter that answers nothing is not taken for the variant with the fewest
// outputs: a box says its variant is unknown, no dialog opens and nothing
// is written. One that falls silent once its type code is read gets its
// own dialog: one box for its first register, every value "Н/Д", the lists
// empty, the box grayed, and nothing to give back.
TEST_F(NetMetersCheck, ASilentMeterIsNamedOnceAndNothingIsWrittenBack)
{
    open(TprUlvan18X::kUlvan181, TprUlvan18X::Registers());
    device->faults.silent = true;
    int from = mark();
    bool opened = false;
    test::modal().script = [&opened](QDialog*) {
        opened = true;
        return 0;
    };
    control<QPushButton>("bbCheck")->click();
    test::modal().script = {};
    EXPECT_FALSE(opened);
    EXPECT_EQ(shownTexts(), QStringList{page::UnknownVariant(QStringLiteral("KELVOID"))});
    EXPECT_FALSE(requests(from).join(u' ').contains(u'=')) << requests(from).join(u' ').toStdString();

    test::messages().shown.clear();
    device->faults.silent = false;
    // The meter answers the reads of its type code, which pick the dialog,
    // and nothing else.
    const quint16 kelvo = row("KELVOID").modbusRegister;
    device->onRequest = [kelvo](sim::Instrument& meter, const QByteArray& request) {
        meter.faults.silent = ((quint8(request[2]) << 8) | quint8(request[3])) != kelvo;
    };
    int closing = 0;
    workIn("bbCheck", dialog, [&] {
        for (const char* name : {"edFreq", "edURMS", "edIRMS", "edCosPhi", "edPhi"})
            EXPECT_EQ(shown(name), rsNoData) << name;
        for (const char* list : {"cbURange", "cbIRange", "cbAOutSource"})
            EXPECT_EQ(item(list), -1) << list;
        EXPECT_EQ(in<TCheckBox>("chbTrans")->checkState(), Qt::PartiallyChecked);
        closing = mark();
    });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения DEVICEFUNC")});
    EXPECT_TRUE(requests(closing).isEmpty()) << requests(closing).join(u' ').toStdString();
}

// The output's upper limit follows the quantity chosen: the current range's
// end for the current, the product of the range ends for the active power
// (500 for the mixed pairs).
TEST_F(NetMetersCheck, TheOutputsUpperLimitFollowsTheChosenQuantity)
{
    check(TprUlvan18X::kUlvan181, [&] {
        pick("cbAOutSource", 1);
        int from = mark();
        pick("cbIRange", 1);
        EXPECT_EQ(requests(from), (QStringList{"IRANGE=1", "URANGE?", "IRANGE?", "AOUTSOURCE?", "AOUTHIGH=5"}));
        tickAway();
        EXPECT_EQ(shown("edAOutHigh"), numtext::fixed(5, 3));
        pick("cbAOutSource", 2);
        EXPECT_EQ(writesTo("AOUTSOURCE").last(), QStringLiteral("3"));
        EXPECT_EQ(writesTo("AOUTHIGH").last(), QStringLiteral("500"));
        pick("cbURange", 1);
        EXPECT_EQ(writesTo("AOUTHIGH").last(), QStringLiteral("2500"));
        pick("cbIRange", 0);
        EXPECT_EQ(writesTo("AOUTHIGH").last(), QStringLiteral("500"));
        pick("cbAOutSource", 0);
        EXPECT_EQ(writesTo("AOUTHIGH").last(), QStringLiteral("500"));
    });
    EXPECT_EQ(netmeters::FullScale(3, 0, 0), 100);
    EXPECT_EQ(netmeters::FullScale(0, 0, 1), 100);
    EXPECT_EQ(netmeters::FullScale(7, 0, 0), 500);
}

// A list the operator is in or has dropped down keeps its item; once it
// closes up the focus leaves it and it follows the meter again. A source
// the list does not offer shows no item.
TEST_F(NetMetersCheck, AListInUseKeepsItsItemAndAForeignSourceShowsNone)
{
    check(TprUlvan18X::kUlvan181, [&] {
        auto* range = in<TComboBox>("cbURange");
        tickAway();
        range->setFocus();
        set("URANGE", 1);
        dialog->MainTimerTimer();
        EXPECT_EQ(range->currentIndex(), 0);
        range->showPopup();
        in<QWidget>("Panel1")->setFocus();
        dialog->MainTimerTimer();
        EXPECT_EQ(range->currentIndex(), 0);
        range->hidePopup();
        EXPECT_FALSE(range->hasFocus());
        dialog->MainTimerTimer();
        EXPECT_EQ(range->currentIndex(), 1);
        set("AOUTSOURCE", 2);
        dialog->MainTimerTimer();
        EXPECT_EQ(item("cbAOutSource"), -1);
    });
}

// A restore the meter refuses is tried again as every parameter write is,
// and named with the value it should have had; the rest still come back.
TEST_F(NetMetersCheck, ARestoreTheMeterRefusesIsRetriedThenNamed)
{
    int closing = 0;
    check(TprUlvan18X::kUlvan181, [&] {
        const quint16 reg = row("IRANGE").modbusRegister;
        device->onRequest = [reg](sim::Instrument& in, const QByteArray& request) {
            const bool range = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == reg;
            in.faults.exceptionCode = range ? 4 : 0;
        };
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"DEVICEFUNC=16", "AOUTFUNC=3", "URANGE=1", "IRANGE=1", "IRANGE=1",
                                              "IRANGE=1", "AOUTSOURCE=0", "AOUTLOW=0", "AOUTHIGH=500", "OUTPARAMS=8"}));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Не удалось восстановить значения параметров:\r\n"
                                                       "Измеренные значения: Диапазон измерения тока (IRANGE) = "
                                                       "Ток 0 … 5 А\r\n"
                                                       "В приборе остались значения поверки.")});
}

// The Ulvan-180 dialog: no output, so four registers are forced, the tick
// reads no output value and a range choice writes the range alone.
TEST_F(NetMetersCheck, TheUlvan180DialogLeavesTheOutputAlone)
{
    open(TprUlvan18X::kUlvan180Alarm, TprUlvan18X::Registers());
    const int from = mark();
    int closing = 0;
    workIn("bbCheck", dialog, [&] {
        const QStringList sent = requests(from);
        EXPECT_EQ(sent.mid(sent.indexOf(QStringLiteral("DEVICEFUNC?"))),
                  (QStringList{"DEVICEFUNC?", "DEVICEFUNC=0", "URANGE?", "URANGE=0", "IRANGE?", "IRANGE=0",
                               "OUTPARAMS?", "OUTPARAMS=0", "URANGE?", "IRANGE?", "DEVICEFUNC?", "FREQ?", "URMS?",
                               "IRMS?", "FULLPOWER?", "ACTIVEPOWER?", "REACTIVEPOWER?", "COSPHI?", "PHI?"}));
        for (const char* name : {"cbAOutSource", "edAOutLow", "edAOutHigh", "edAOut"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        const int at = mark();
        pick("cbIRange", 1);
        EXPECT_EQ(requests(at), QStringList{"IRANGE=1"});
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{"DEVICEFUNC=16", "URANGE=1", "IRANGE=1", "OUTPARAMS=8"}));
}
