// The controllers' pages over simulated units: what each tab reads, in
// order, and shows, the entries' ranges, the clock and its synchronisation
// with the computer, protected mode, the Pelgor-2's reduced page and the
// configuration files of both units.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/pelgor/prPelgor.h"
#include "sim/SimPelgor.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class PelgorPage : public PageTest {
protected:
    QTemporaryDir dir;

    void openUnit(int code, bool protectedMode = true) { open(code, TprPelgor::Registers(), protectedMode); }
    void put(const char* key, double value) { sim::setPelgor(*device, key, value); }
    // The instrument stops answering reads of the register.
    void silence(const char* key) { device->holding.erase(row(key).modbusRegister); }
    // The requests one tick of the tab shown sends.
    QStringList tickSends()
    {
        const int mark = requestsSince(0);
        tick();
        return requests(mark);
    }
    TLightCheck* lamp(const char* name) const { return control<TLightCheck>(name); }
    QColor colourOf(const char* name) const { return control<TEdit>(name)->palette().color(QPalette::Text); }
    bool tabShown(const char* name) const
    {
        return form->pcMain->isTabVisible(form->pcMain->indexOf(control<QWidget>(name)));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    void load(const QString& from)
    {
        test::messages().shown.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
};

// The live tab reads the status word, then each channel's signal unless
// its status bits say why not (shown in purple instead), the input values,
// the outputs, the power and the discrete inputs, whatever the focus.
TEST_F(PelgorPage, TheInputsTabShowsEachChannelOrWhyNot)
{
    openUnit(TprPelgor::kPelgor1);
    EXPECT_TRUE(
        form->CaptionLabel().endsWith(QStringLiteral("Pelgor-1 - контроллер парового стерилизатора /адрес: 1")));
    QStringList tabs;
    for (int i = 0; i < form->pcMain->count(); ++i)
        tabs << form->pcMain->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Входы и выходы", "Параметры каналов", "Общие", "Служебные"}));
    // Channel 3 has lost its sensor: its signal is not asked for.
    EXPECT_EQ(tickSends(),
              (QStringList{"INPUTDIAGNOSTICS?", "INPUTVALUE1?", "INPUTVALUE2?", "INPUTVALUE4?", "INPUTVALUE5?",
                           "INPUTVALUEPH1?", "INPUTVALUEPH2?", "INPUTVALUEPH3?", "INPUTVALUEPH4?", "INPUTVALUEPH5?",
                           "DISCRETEOUTPUTS?", "CURRENTPOWER?", "DISCRETEINPUTS?"}));
    focus(control<QWidget>("edInputValue1"));
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("146,563"));
    EXPECT_EQ(colourOf("edInputValue1"), clNavy);
    EXPECT_EQ(textOf("edInputValue3"), QStringLiteral("Обрыв датчика"));
    EXPECT_EQ(colourOf("edInputValue3"), clPurple);
    EXPECT_EQ(textOf("edInputValuePh1"), QStringLiteral("121,375"));
    EXPECT_EQ(textOf("edOutPower"), QStringLiteral("42,5"));

    // Channel 1's four bits: break, upper, lower, short; a break wins over a
    // short, the upper limit over the lower. A word beyond channel 5's bits
    // and the word's bit 31 diagnose no channel of these.
    struct Case {
        qint64 word;
        const char* shown;
        bool signalRead;
    };
    const Case cases[] = {
        {0b1001, "Обрыв датчика", false},     {0b0110, "Верхняя граница", false}, {0b0100, "Нижняя граница", false},
        {0b1000, "Замыкание датчика", false}, {0x80F00000, "146,563", true},      {0, "146,563", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        put("INPUTDIAGNOSTICS", double(c.word));
        EXPECT_EQ(tickSends().contains(QStringLiteral("INPUTVALUE1?")), c.signalRead);
        EXPECT_EQ(textOf("edInputValue1"), QString::fromUtf8(c.shown));
        EXPECT_EQ(colourOf("edInputValue1"), c.signalRead ? clNavy : clPurple);
    }
    // A status word that does not answer diagnoses nothing: every signal is read.
    put("INPUTDIAGNOSTICS", 0x0100);
    silence("INPUTDIAGNOSTICS");
    EXPECT_EQ(tickSends().mid(1, 5),
              (QStringList{"INPUTVALUE1?", "INPUTVALUE2?", "INPUTVALUE3?", "INPUTVALUE4?", "INPUTVALUE5?"}));
    EXPECT_EQ(textOf("edInputValue3"), QStringLiteral("0,000"));
    EXPECT_EQ(colourOf("edInputValue3"), clNavy);
}

// The output lamps are lit by their bits, the discrete inputs' while their
// bit is clear (the door, reserve, upper and lower level on bits 3 to 0);
// an unanswered word grays them all.
TEST_F(PelgorPage, LampsFollowTheirBits)
{
    openUnit(TprPelgor::kPelgor1);
    const char* inputs[] = {"lcDI1", "lcDI2", "lcDI3", "lcDI4"};
    struct Case {
        int word;
        std::array<bool, 4> lit; // lcDI1 to lcDI4
    };
    const Case cases[] = {{0, {true, true, true, true}},
                          {15, {false, false, false, false}},
                          {0b0110, {true, false, false, true}},
                          {0b1000, {false, true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        put("DISCRETEINPUTS", c.word);
        tick();
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(lamp(inputs[i])->State(), c.lit[i] ? TLightCheck::cbChecked : TLightCheck::cbUnchecked)
                << inputs[i];
    }
    QString outputs;
    for (int k = 1; k <= 7; ++k)
        outputs += lamp(QStringLiteral("lcK%1").arg(k).toLatin1().constData())->State() == TLightCheck::cbChecked
                       ? u'1'
                       : u'0';
    EXPECT_EQ(outputs, QStringLiteral("1010001"));
    silence("DISCRETEINPUTS");
    silence("DISCRETEOUTPUTS");
    tick();
    EXPECT_EQ(lamp("lcDI1")->State(), TLightCheck::cbGrayed);
    EXPECT_EQ(lamp("lcK7")->State(), TLightCheck::cbGrayed);
}

// The channels' tab reads each channel's sensor type and shift; a sensor
// chosen is written as its position, a shift within -999...9999 as typed.
// The volume on the general tab takes 0...255, refused without a beep.
TEST_F(PelgorPage, SensorsShiftsAndVolumeAreWrittenWithinTheirRanges)
{
    openUnit(TprPelgor::kPelgor1);
    showTab(1);
    EXPECT_EQ(tickSends(), (QStringList{"SENSOR1?", "SHIFTVALUE1?", "SENSOR2?", "SHIFTVALUE2?", "SENSOR3?",
                                        "SHIFTVALUE3?", "SENSOR4?", "SHIFTVALUE4?", "SENSOR5?", "SHIFTVALUE5?"}));
    auto* sensor = control<QComboBox>("cbSensor2");
    EXPECT_EQ(sensor->count(), 29);
    EXPECT_EQ(sensor->currentText(), QStringLiteral("Pt100"));
    EXPECT_EQ(textOf("edShiftValue2"), QStringLiteral("-1,250"));
    int mark = requestsSince(0);
    choose(sensor, QStringLiteral("ПМТ-2"));
    EXPECT_EQ(requests(mark), QStringList{"SENSOR2=25"});
    // A list dropped down keeps what it shows until it closes; a sensor
    // that does not answer leaves it without a choice all the same.
    auto* fifth = control<QComboBox>("cbSensor5");
    fifth->showPopup();
    put("SENSOR5", 9);
    tick();
    EXPECT_EQ(fifth->currentIndex(), 8);
    silence("SENSOR5");
    tick();
    EXPECT_EQ(fifth->currentIndex(), -1);
    fifth->hidePopup();

    struct Case {
        const char* entry;
        const char* typed;
        bool written;
    };
    const Case cases[] = {
        {"edShiftValue1", "9999", true},   {"edShiftValue1", "-999", true}, {"edShiftValue3", "9999,5", false},
        {"edShiftValue3", "-1000", false}, {"edShiftValue5", "", false},    {"edShiftValue5", "abc", false},
        {"edAVolume", "255", true},        {"edAVolume", "0", true},        {"edAVolume", "256", false},
        {"edAVolume", "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.typed);
        showTab(QByteArray(c.entry) == "edAVolume" ? 2 : 1);
        const int beeps = test::beeper().beeps;
        mark = requestsSince(0);
        if (*c.typed)
            enter(c.entry, QString::fromUtf8(c.typed));
        else {
            focus(control<TEdit>(c.entry));
            control<TEdit>(c.entry)->clear();
            QTest::keyClick(control<TEdit>(c.entry), Qt::Key_Return);
        }
        const QString key = QByteArray(c.entry) == "edAVolume"
                                ? QStringLiteral("AUDIOVOLUME")
                                : QStringLiteral("SHIFTVALUE") + QString::fromLatin1(c.entry).right(1);
        EXPECT_EQ(requests(mark),
                  c.written ? QStringList{key + QLatin1Char('=') + QString::fromUtf8(c.typed)} : QStringList());
        EXPECT_EQ(control<TEdit>(c.entry)->Refused(), !c.written);
        const bool beeped = !c.written && QByteArray(c.entry) != "edAVolume";
        EXPECT_EQ(test::beeper().beeps - beeps, beeped ? 1 : 0);
        escape(c.entry);
    }
}

// The general tab: firmware, steriliser, self-diagnosis by the error bits
// 0x303, the clock read field by field up to the first that fails, and
// the volume.
TEST_F(PelgorPage, TheGeneralTabShowsTheUnitAndItsClock)
{
    openUnit(TprPelgor::kPelgor1);
    showTab(2);
    EXPECT_EQ(tickSends(), (QStringList{"FIRMWARE?", "DEVICECODE?", "DEVICEDIAGNOSTICS?", "RTCSECONDS?", "RTCMINUTES?",
                                        "RTCHOURS?", "RTCDAYS?", "RTCMONTH?", "RTCYEARS?", "AUDIOVOLUME?"}));
    EXPECT_EQ(textOf("edVersion"), QStringLiteral("2.14"));
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("50h: Vapren-L-1"));
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("14.03.2026 09:26:53"));
    EXPECT_EQ(textOf("edAVolume"), QStringLiteral("128"));

    const std::pair<double, const char*> diagnoses[] = {{0x0100, "Код ошибки: 0100"},
                                                        {0x0004, "Нет ошибок (0004)"},
                                                        {0x12345, "Код ошибки: 0301"},
                                                        {0x80000000, "Нет ошибок (80000000)"}};
    for (const auto& [word, text] : diagnoses) {
        put("DEVICEDIAGNOSTICS", word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(text));
    }

    // The clock as the test sets it, field by field.
    device->onRequest = {};
    put("RTCSECONDS", 53);
    put("RTCMONTH", 13);
    tick();
    EXPECT_EQ(textOf("edRTCDateTime"), rsError);
    put("RTCMONTH", 2);
    put("RTCDAYS", 29);
    put("RTCYEARS", 2024);
    tick();
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("29.02.2024 09:26:53"));
    silence("RTCHOURS");
    const QStringList sent = tickSends();
    EXPECT_EQ(textOf("edRTCDateTime"), rsNoData);
    EXPECT_TRUE(sent.contains(QStringLiteral("RTCHOURS?")));
    EXPECT_FALSE(sent.contains(QStringLiteral("RTCDAYS?")));
    EXPECT_TRUE(sent.contains(QStringLiteral("AUDIOVOLUME?")));
}

// The synchronisation: the guard, a pause, then the computer's time two
// seconds ahead, seconds to year, and the clock command; the unit's clock
// runs from there.
TEST_F(PelgorPage, TheClockIsSetFromTheComputer)
{
    struct Case {
        QDateTime computer;
        QStringList fields; // seconds to year, as written
        const char* shown;
    };
    const Case cases[] = {
        {QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)), {"12", "9", "8", "7", "6", "2025"}, "07.06.2025 08:09:12"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), {"1", "0", "0", "1", "1", "2027"}, "01.01.2027 00:00:01"},
    };
    openUnit(TprPelgor::kPelgor1);
    showTab(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::computerTime().fixed = c.computer;
        const int mark = requestsSince(0);
        const qint64 start = test::clock().nowMs();
        control<QPushButton>("bbRTCSync")->click();
        EXPECT_GE(test::clock().nowMs() - start, 1800);
        QStringList expected = {QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kPelgorServiceGuard)};
        const char* keys[] = {"RTCSECONDS", "RTCMINUTES", "RTCHOURS", "RTCDAYS", "RTCMONTH", "RTCYEARS"};
        for (std::size_t i = 0; i < std::size(keys); ++i)
            expected << QString::fromLatin1(keys[i]) + QLatin1Char('=') + c.fields.at(qsizetype(i));
        expected << QStringLiteral("CALIBRATIONCOMMAND=101");
        EXPECT_EQ(requests(mark), expected);
        tick();
        EXPECT_EQ(textOf("edRTCDateTime"), QString::fromUtf8(c.shown));
    }
}

// Protected mode shows the service tab and enables the calibration within
// one tick, and takes them away as fast; the service tab reads the input
// chosen first, then its converter data.
TEST_F(PelgorPage, ProtectedModeOpensTheServiceTab)
{
    openUnit(TprPelgor::kPelgor1, false);
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    EXPECT_FALSE(tabShown("TabSheet4"));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(tabShown("TabSheet4"));
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    showTab(3);
    EXPECT_EQ(tickSends(), (QStringList{"SELECTADCCHANNEL?", "ADC0OFFSET50MV?", "ADC0OFFSET20MA?", "ADCGAIN50MV?",
                                        "ADCGAIN20MA?", "ADCGAIN100OHM?", "ADCGAIN250OHM?", "ADCGAIN500OHM?"}));
    EXPECT_EQ(control<QComboBox>("cbADC")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(textOf("edADCOffset50mV"), QStringLiteral("-12"));
    // The gain's value text (fifteen significant digits) with eighteen decimals.
    EXPECT_EQ(textOf("edADCGain20mA"), QStringLiteral("0,998749971389770952"));
    const int mark = requestsSince(0);
    choose(control<QComboBox>("cbADC"), QStringLiteral("2"));
    EXPECT_EQ(requests(mark), QStringList{"SELECTADCCHANNEL=1"});
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(tabShown("TabSheet4"));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
}

// The Pelgor-2's page: channels 1 and 4 alone (the other channels' status
// bits change nothing), their sensor types, and the general tab's first
// three values.
TEST_F(PelgorPage, ThePelgor2PageHoldsItsTwoChannels)
{
    openUnit(TprPelgor::kPelgor2, false);
    EXPECT_TRUE(
        form->CaptionLabel().endsWith(QStringLiteral("Pelgor-2 - контроллер парового стерилизатора /адрес: 1")));
    EXPECT_EQ(form->pcMain->count(), 4);
    // Every status bit of channels 2, 3 and 5.
    put("INPUTDIAGNOSTICS", 0xF0FF0);
    EXPECT_EQ(tickSends(),
              (QStringList{"INPUTDIAGNOSTICS?", "INPUTVALUE1?", "INPUTVALUE4?", "INPUTVALUEPH1?", "INPUTVALUEPH4?"}));
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("146,563"));
    EXPECT_EQ(textOf("edInputValue4"), QStringLiteral("12,500"));
    put("INPUTDIAGNOSTICS", 0x8000);
    tick();
    EXPECT_EQ(textOf("edInputValue4"), QStringLiteral("Замыкание датчика"));
    for (const char* absent : {"edInputValue2", "lcDI1", "lcK1", "edOutPower", "cbSensor3", "edShiftValue1",
                               "edRTCDateTime", "bbRTCSync", "edAVolume"})
        EXPECT_EQ(control<QWidget>(absent), nullptr) << absent;
    showTab(1);
    EXPECT_EQ(tickSends(), (QStringList{"SENSOR1?", "SENSOR4?"}));
    EXPECT_EQ(control<QComboBox>("cbSensor4")->currentText(), QStringLiteral("Ток 0…20 мА"));
    showTab(2);
    EXPECT_EQ(tickSends(), (QStringList{"FIRMWARE?", "DEVICECODE?", "DEVICEDIAGNOSTICS?"}));
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("54h: Vapren-S-1"));
}

// Each unit saves its own list; a file of the one is refused by the other
// before anything is written, and a code of neither saves nothing.
TEST_F(PelgorPage, ConfigurationFilesByUnit)
{
    ASSERT_TRUE(dir.isValid());
    openUnit(TprPelgor::kPelgor2);
    save(path("p2.xml"));
    EXPECT_TRUE(shownTexts().isEmpty());
    QFile saved(path("p2.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray p2 = saved.readAll();
    EXPECT_TRUE(p2.contains("<chk name=\"KELVOID\" value=\"34\"/>"));
    EXPECT_EQ(p2.count("<reg "), 2);
    EXPECT_TRUE(p2.contains("<reg name=\"SENSOR1\" value=\"24\"/>"));
    EXPECT_TRUE(p2.contains("<reg name=\"SENSOR4\" value=\"3\"/>"));
    put("SENSOR4", 5);
    load(path("p2.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.")});
    EXPECT_EQ(sim::pelgorValue(*device, "SENSOR4"), 3);
    // A shift is none of the second unit's: a file that sets one is refused whole.
    QFile foreign(path("p2-shift.xml"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    QByteArray withShift = p2;
    withShift.replace("</config>", "  <reg name=\"SHIFTVALUE1\" value=\"1\"/>\r\n</config>");
    foreign.write(withShift);
    foreign.close();
    put("SENSOR4", 5);
    load(path("p2-shift.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().at(0).startsWith(QStringLiteral("Ошибка при проверке файла конфигурации.")));
    EXPECT_TRUE(writesTo("SHIFTVALUE1").isEmpty());
    EXPECT_EQ(sim::pelgorValue(*device, "SENSOR4"), 5);

    bus.clear();
    main.reset();
    openUnit(TprPelgor::kPelgor1);
    save(path("p1.xml"));
    QFile saved1(path("p1.xml"));
    ASSERT_TRUE(saved1.open(QIODevice::ReadOnly));
    const QByteArray p1 = saved1.readAll();
    EXPECT_TRUE(p1.contains("<chk name=\"KELVOID\" value=\"33\"/>"));
    EXPECT_EQ(p1.count("<reg "), 11);
    EXPECT_TRUE(p1.contains("<reg name=\"AUDIOVOLUME\" value=\"128\"/>"));
    put("SHIFTVALUE2", 7);
    load(path("p1.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.")});
    EXPECT_EQ(sim::pelgorValue(*device, "SHIFTVALUE2"), -1.25);

    device->received.clear();
    load(path("p2.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(test::namesRefused(
        shownTexts()[0],
        QStringLiteral("Ошибка при проверке файла конфигурации.\r\nНет связи с прибором, "
                       "конфигурация не соответствует прибору или повреждена.\r\n"),
        QStringLiteral("KELVOID = \"%1\": в приборе \"%2\".").arg(TprPelgor::kPelgor2).arg(TprPelgor::kPelgor1)))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(writesTo("SENSOR4").isEmpty());

    put("KELVOID", 35);
    save(path("p3.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                                       "Сохранение конфигурации не поддерживается в данной "
                                                       "модификации прибора.")});
    EXPECT_FALSE(QFile::exists(path("p3.xml")));
}
