// The Brensa-411 against the simulated module: where its registers sit, its
// page's outputs and output parameters, its output trim wizard and its
// check dialog, and its configuration file kept out of another module.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/page/ConfigFileUnit.h"
#include "core/registers/ConfigDocument.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "devices/iomodules/prIoModules.h"
#include "kits/wizard/WizardDialog.h"
#include "sim/SimIoModules.h"
#include "sim/SimModels.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }
QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QString::fromLatin1(key)).arg(value); }
QString asked(const char* key) { return QString::fromLatin1(key) + QLatin1Char('?'); }

} // namespace

class Brensa411 : public PageTest {
protected:
    TWizardDialog* wizard = nullptr;
    TCheckDialog* check = nullptr;

    void SetUp() override
    {
        PageTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        open(TprBrensa411::kTypeCode, TprBrensa411::Registers(), true);
    }
    int mark() const { return int(bus.traffic.size()); }
    QStringList writesSince(int from) const
    {
        QStringList writes;
        for (const QString& r : requests(from))
            if (r.contains(QLatin1Char('=')))
                writes << r;
        return writes;
    }
    // The user picks an item of a list of the page or a dialog.
    static void pick(QComboBox* box, int index)
    {
        box->setFocus();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    template <class T>
    static T* in(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString page() const { return wizard->findChild<QStackedWidget*>("pcWizard")->currentWidget()->objectName(); }
    void forward() { in<QPushButton>(wizard, "btForward")->click(); }
    static void typeInto(TEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        input::type(e, text);
    }
};

// The frames the program builds ask for what the module's map gives.
TEST_F(Brensa411, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int channel;
        int kelvo;
    };
    const Spot spots[] = {
        {"SETPOINTCH1", 263, 2, 1, 7},    {"MNAME", 36, 7, 0, 29},      {"MVERSION", 32, 3, 0, 28},
        {"RSTSTATUS", 45, 1, 0, 31},      {"NWDTSTATUS", 46, 1, 0, 32}, {"OUTTYPE2", 275, 1, 1, 13},
        {"OUTPUTCONTROL", 291, 1, 1, 23}, {"TUNINGCH2", 295, 1, 1, 27}, {"SMSTS", 20, 1, 0, 20},
    };
    TprModel& model = form->Model();
    EXPECT_EQ(model.RegCount(), 48);
    EXPECT_EQ(model.ParamNames.size(), 25);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model.Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
    }
    for (const char* absent : {"REVID", "KELVOID2", "GR2IND"})
        EXPECT_EQ(model.Reg(QString::fromLatin1(absent)), nullptr) << absent;
}

// What an output shows: switched off (type 255 only), then a load break,
// then an overload, else its value; the value is read only then.
TEST_F(Brensa411, EachOutputShowsTheFirstRuleThatHolds)
{
    struct Case {
        int type1, type2, diagnostics;
        const char* shown1;
        const char* shown2;
        bool read1, read2;
    };
    const Case cases[] = {
        {1, 2, 0, "12,500", "5,000", true, true},          {255, 2, 0, "Канал отключен", "5,000", false, true},
        {7, 2, 0, "12,500", "5,000", true, true},          {1, 2, 0x05, "Обрыв нагрузки", "5,000", false, true},
        {1, 2, 0x40, "12,500", "Перегрузка", true, false}, {1, 255, 0x10, "12,500", "Канал отключен", true, false},
    };
    showTab(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type1 << " " << c.type2 << " " << c.diagnostics);
        set("OUTTYPE1", c.type1);
        set("OUTTYPE2", c.type2);
        set("SETPOINTCH1", 12.5); // what a write of the type left aside
        set("OUTPUTCH1", 12.5);
        set("OUTPUTCH2", 5);
        set("OUTPUTDGNS", c.diagnostics);
        const int r1 = readsOf("OUTPUTCH1");
        const int r2 = readsOf("OUTPUTCH2");
        tick();
        EXPECT_EQ(textOf("edCurrentValue1"), QString::fromUtf8(c.shown1));
        EXPECT_EQ(textOf("edCurrentValue2"), QString::fromUtf8(c.shown2));
        EXPECT_EQ(readsOf("OUTPUTCH1") - r1, c.read1 ? 1 : 0);
        EXPECT_EQ(readsOf("OUTPUTCH2") - r2, c.read2 ? 1 : 0);
    }
    // The type list names every code above 3 as switched off.
    set("OUTTYPE1", 7);
    showTab(3);
    tick();
    EXPECT_EQ(control<QComboBox>("cbOutType1")->currentText(), QStringLiteral("Канал отключен"));
    set("OUTTYPE1", 255);
    tick();
    EXPECT_EQ(control<QComboBox>("cbOutType1")->currentIndex(), 4);
}

// Values are written as typed within single precision; a text that is no
// number or lies beyond it is refused with nothing sent; Enter in the saved
// value, which is shown only, sends nothing.
TEST_F(Brensa411, EntriesWriteAsTypedAndRefuseWhatTheModuleCannotHold)
{
    showTab(1);
    tick();
    enter("edSetPoint1", QStringLiteral("25"));
    EXPECT_EQ(writesTo("SETPOINTCH1"), QStringList{QStringLiteral("25")});
    for (const char* refused : {"4e37", "abc"}) {
        const int from = mark();
        enter("edSetPoint2", QString::fromLatin1(refused));
        EXPECT_TRUE(writesSince(from).isEmpty()) << refused;
        EXPECT_TRUE(control<TEdit>("edSetPoint2")->Refused()) << refused;
    }
    showTab(3);
    tick();
    enter("edSAFE2", QStringLiteral("-1,5"));
    EXPECT_EQ(writesTo("OUTPUTSAFECH2"), QStringList{QStringLiteral("-1,5")});
    const int from = mark();
    enter("edSaved1", QStringLiteral("3"));
    EXPECT_TRUE(writesSince(from).isEmpty());
}

// The lists: a type's place or 255, a slew rate's code, a bit of
// OUTPUTCONTROL over its last read text, the others kept.
TEST_F(Brensa411, ListsWriteTheirCodes)
{
    showTab(3);
    set("OUTPUTCONTROL", 1);
    tick();
    pick(control<QComboBox>("cbOutType2"), 4);
    pick(control<QComboBox>("cbSlewRate1"), 0);
    pick(control<QComboBox>("cbSlewRate2"), 15);
    pick(control<QComboBox>("cbOnWD2"), 1);
    pick(control<QComboBox>("cbOnPUP2"), 1);
    EXPECT_EQ(writesTo("OUTTYPE2"), QStringList{QStringLiteral("255")});
    EXPECT_EQ(writesTo("SLEWRATE1"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("SLEWRATE2"), QStringList{QStringLiteral("15")});
    EXPECT_EQ(writesTo("OUTPUTCONTROL"), (QStringList{QStringLiteral("9"), QStringLiteral("13")}));
}

// A Brensa-411's file, byte for byte as the golden file has it, loads back
// whole; it names registers a Brensa-410 does not have, so the 410 refuses
// it whole, nothing written.
TEST_F(Brensa411, ItsFileLoadsBackAndABrensa410RefusesItWithNothingWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("411.xml"));
    test::files().answers = {path};
    find<QAction>("miSaveConfig")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QFile golden(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules/golden/Brensa411.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_TRUE(bytes.contains("<chk name=\"KELVOID\" value=\"200\"/>"));
    EXPECT_TRUE(bytes.contains("<reg name=\"SETPOINTCH1\""));

    device->received.clear();
    test::files().answers = {path};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(
        test::shownTexts().front().startsWith(QStringLiteral("Загрузка файла конфигурации проведена успешно.")));
    EXPECT_EQ(writtenKeys().size(), bytes.count("<reg "));

    sim::Instrument& other = bus.add(2, sim::Protocol::Modbus);
    ASSERT_TRUE(sim::populateIoModule(other, TprBrensa410::kTypeCode));
    main->AddDevice(port(0), TprBrensa410::kTypeCode, 2);
    select(port(0)->child(1));
    const sim::Instrument::Registers before = other.holding;
    test::messages().shown.clear();
    test::files().answers = {path};
    find<QAction>("miLoadConfig")->trigger();
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(other.holding, before);
}

// Channel 2 as voltage: the output prepared and the trim enabled, the unit
// named, the value and the command, a second's wait and the channel's own
// bit; closing ends the trim and gives the output its settings back.
TEST_F(Brensa411, TheTrimOfChannel2WalksTheWizardAndClosingGivesTheOutputBack)
{
    set("SLEWRATE2", 4);
    set("SETPOINTCH2", 10);
    QList<qint64> waits;
    test::clock().onSleep = [&waits](qint64 ms) {
        if (ms >= 1000)
            waits << ms;
    };
    set("SMSTS", 16);
    int from = mark();
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.calibration), wizard, [&] {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Метрологическая настройка модуля 411"));
        test::snapshot(wizard, QStringLiteral("TBrensa411CalibrateForm-tsPrepare"));
        pick(in<QComboBox>(wizard, "cbType"), 1);
        pick(in<QComboBox>(wizard, "cbChannel"), 1);
        forward();
        EXPECT_EQ(writesSince(from), (QStringList{put("OUTTYPE2", 2), put("SLEWRATE2", 0), put("TUNINGENABLE", 2)}));
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(in<QLabel>(wizard, "lbOutputValue3")->text(), QStringLiteral("В"));
        EXPECT_EQ(in<TEdit>(wizard, "edValue")->text(), QStringLiteral("10,000"));
        EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
        test::snapshot(wizard, QStringLiteral("TBrensa411CalibrateForm-tsValue"));
        // Channel 1's bit is not this trim's verdict.
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("9,98"));
        from = mark();
        forward();
        EXPECT_EQ(requests(from),
                  (QStringList{QStringLiteral("TUNINGVALUECH2=9.98"), put("TUNINGCH2", 1), asked("SMSTS")}));
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        test::snapshot(wizard, QStringLiteral("TBrensa411CalibrateForm-tsYes"));
        from = mark();
        forward();
    });
    EXPECT_EQ(writesSince(from), (QStringList{put("TUNINGENABLE", 0), put("OUTTYPE2", 2), put("SLEWRATE2", 4)}));
    EXPECT_EQ(waits, QList<qint64>{1000});
    EXPECT_EQ(sim::ioModuleKnobs(*device)->commands, (QList<sim::IoCalibration>{{1, 2, 2}}));
}

// The trim by keyboard alone: the lists by arrows, Tab to the next, the
// measured value typed, Enter for "Далее >" wherever the focus is, Esc on
// the verdict closing as the button would.
TEST_F(Brensa411, TheTrimIsWalkedByKeyboardAlone)
{
    set("SMSTS", 16);
    set("SETPOINTCH2", 10);
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.calibration), wizard, [&] {
        auto* type = in<QComboBox>(wizard, "cbType");
        type->setFocus();
        input::key(type, Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbChannel"));
        input::key(QApplication::focusWidget(), Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        ASSERT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
        input::type(QApplication::focusWidget(), QStringLiteral("9,98"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        input::key(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_TRUE(requests(0).contains(QStringLiteral("TUNINGVALUECH2=9.98")));
    EXPECT_EQ(writesTo("TUNINGENABLE"), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
    EXPECT_EQ(writesTo("OUTTYPE2").size(), 2);
}

// The module's refusal is channel 2's bit; a value that is no number warns
// under the dialog's caption and sends nothing.
TEST_F(Brensa411, ARefusedTrimEndsOnTheFailurePage)
{
    set("SETPOINTCH2", 20);
    sim::ioModuleKnobs(*device)->refusals = {true};
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.calibration), wizard, [&] {
        pick(in<QComboBox>(wizard, "cbChannel"), 1);
        forward();
        EXPECT_EQ(in<QLabel>(wizard, "lbOutputValue3")->text(), QStringLiteral("мА"));
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("abc"));
        const int from = mark();
        forward();
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_EQ(test::messages().shown.size(), 1);
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("20,1"));
        forward();
        EXPECT_EQ(get("SMSTS"), 32);
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(in<QLabel>(wizard, "lbErr")->text(),
                  QStringLiteral("Ошибка: недопустимое значение калибровочного коэффициента."));
        forward();
    });
    EXPECT_EQ(writesTo("TUNINGENABLE"), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
}

// The value page proposes the output the module drives and takes a
// measurement within a fifth of it; a number far from it, below zero, zero,
// one beyond single precision or one typed with an exponent warns and sends
// nothing. While the module drives nothing the output type's span holds it.
TEST_F(Brensa411, TheTrimTakesOnlyAMeasurementNearTheDrivenOutput)
{
    set("SETPOINTCH1", 12.5);
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.calibration), wizard, [&] {
        forward();
        ASSERT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(in<TEdit>(wizard, "edValue")->text(), QStringLiteral("12,500"));
        for (const char* typed : {"1e30", "-5", "0", "1,25e1", "9,9", "15,1", "3,5e+38"}) {
            SCOPED_TRACE(typed);
            test::messages().shown.clear();
            typeInto(in<TEdit>(wizard, "edValue"), QString::fromLatin1(typed));
            const int from = mark();
            forward();
            EXPECT_TRUE(requests(from).isEmpty());
            EXPECT_EQ(page(), QStringLiteral("tsValue"));
            EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Введите корректное значение сигнала!")});
        }
        test::messages().shown.clear();
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("12,61"));
        forward();
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        forward();
    });
    EXPECT_TRUE(requests(0).contains(QStringLiteral("TUNINGVALUECH1=12.61")));

    set("SETPOINTCH1", 0);
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.calibration), wizard, [&] {
        forward();
        EXPECT_EQ(in<TEdit>(wizard, "edValue")->text(), QStringLiteral("0,000"));
        test::messages().shown.clear();
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("20,5"));
        forward();
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(test::messages().shown.size(), 1);
        typeInto(in<TEdit>(wizard, "edValue"), QStringLiteral("0,02"));
        forward();
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        forward();
    });
}

// The check: the slew rates off, types and set points shown once from the
// opening reads; the tick's rule; a type and a set point written as chosen
// and typed; all six given back on closing in their order.
TEST_F(Brensa411, TheCheckShowsTheOutputsAndGivesEverythingBack)
{
    set("OUTTYPE1", 255);
    int from = mark();
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.check), check, [&] {
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Поверка модуля 411"));
        EXPECT_EQ(writesSince(from), (QStringList{put("SLEWRATE1", 0), put("SLEWRATE2", 0)}));
        EXPECT_EQ(in<QComboBox>(check, "cbOutType1")->currentText(), QStringLiteral("Канал отключен"));
        EXPECT_EQ(in<QComboBox>(check, "cbOutType2")->currentIndex(), 2);
        EXPECT_EQ(in<TEdit>(check, "edSetPoint2")->text(), QStringLiteral("5,000"));
        EXPECT_EQ(in<TEdit>(check, "edCurrentValue1")->text(), QStringLiteral("Канал отключен"));
        EXPECT_EQ(readsOf("OUTPUTCH1"), 0);
        test::snapshot(check, QStringLiteral("TBrensa411CheckForm"));
        set("OUTPUTDGNS", 5);
        set("OUTTYPE1", 1);
        check->MainTimerTimer();
        EXPECT_EQ(in<TEdit>(check, "edCurrentValue1")->text(), QStringLiteral("Обрыв нагрузки"));
        auto* setPoint = in<TEdit>(check, "edSetPoint1");
        typeInto(setPoint, QStringLiteral("1e38"));
        from = mark();
        input::key(setPoint, Qt::Key_Return);
        EXPECT_TRUE(setPoint->Refused());
        EXPECT_TRUE(writesSince(from).isEmpty());
        typeInto(setPoint, QStringLiteral("12,5"));
        input::key(setPoint, Qt::Key_Return);
        pick(in<QComboBox>(check, "cbOutType2"), 4);
        from = mark();
    });
    EXPECT_EQ(writesTo("SETPOINTCH1").first(), QStringLiteral("12,5"));
    EXPECT_EQ(writesTo("OUTTYPE2").first(), QStringLiteral("255"));
    EXPECT_EQ(writesSince(from),
              (QStringList{put("SLEWRATE1", 3), put("SLEWRATE2", 0), put("OUTTYPE1", 255), put("OUTTYPE2", 2),
                           QStringLiteral("SETPOINTCH1=12.5"), put("SETPOINTCH2", 5)}));
}

// A set point the check shows once is left by Tab or by a click without an
// Enter that took it (none, or one refused): the entry shows the set point
// the module holds again, not the text it did not take.
TEST_F(Brensa411, ASetPointLeftUntakenShowsWhatTheModuleHolds)
{
    const struct {
        const char* typed;
        bool enter;
        bool byClick;
    } cases[] = {{"abc", true, false}, {"1e38", true, true}, {"7", false, false}, {"7", false, true}};
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.check), check, [&] {
        auto* setPoint = in<TEdit>(check, "edSetPoint2");
        ASSERT_EQ(setPoint->text(), QStringLiteral("5,000"));
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << (c.enter ? " Enter" : "") << (c.byClick ? " click" : " Tab"));
            const int from = mark();
            typeInto(setPoint, QString::fromLatin1(c.typed));
            if (c.enter)
                input::key(setPoint, Qt::Key_Return);
            EXPECT_EQ(setPoint->Refused(), c.enter);
            if (c.byClick)
                QTest::mouseClick(in<TEdit>(check, "edSetPoint1"), Qt::LeftButton);
            else
                input::key(setPoint, Qt::Key_Tab);
            EXPECT_FALSE(setPoint->hasFocus());
            EXPECT_EQ(setPoint->text(), QStringLiteral("5,000"));
            EXPECT_FALSE(setPoint->Refused());
            EXPECT_TRUE(writesSince(from).isEmpty());
        }
        // One taken shows as typed when left.
        typeInto(setPoint, QStringLiteral("7,5"));
        input::key(setPoint, Qt::Key_Return);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(setPoint->text(), QStringLiteral("7,5"));
        typeInto(setPoint, QStringLiteral("9"));
        input::key(setPoint, Qt::Key_Tab);
        EXPECT_EQ(setPoint->text(), QStringLiteral("7,5"));
    });
    EXPECT_EQ(writesTo("SETPOINTCH2").first(), QStringLiteral("7,5"));
}

// A slew rate the check could not read on opening is neither forced nor
// given back, and one notice names it as the page does.
TEST_F(Brensa411, ASlewRateUnreadOnOpeningIsLeftAloneAndNamed)
{
    device->holding.erase(row("SLEWRATE2").modbusRegister);
    workInDialog(QString::fromLatin1(iomodules::kBrensa411.check), check, [] {});
    EXPECT_TRUE(writesTo("SLEWRATE2").isEmpty()) << qPrintable(writesTo("SLEWRATE2").join('|'));
    EXPECT_EQ(writesTo("SLEWRATE1"), (QStringList{"0", "3"}));
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("(SLEWRATE2)"))) << qPrintable(shown[0]);
}
