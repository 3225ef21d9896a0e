// The four converters' pages over simulated converters: protected mode,
// the input's status, the range lists, the service commands behind the
// family's guard, the entries' ranges, the discrete output's parts and the
// configuration file.

#include "app/PageFixture.h"

#include "core/nodes/prPort.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Cp1251.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// A service command: the guard, then the command.
const QStringList kGuarded = {QStringLiteral("CALIBRATIONENABLE"), QStringLiteral("CALIBRATIONCOMMAND")};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class Ulvan20XPage : public PageTest {
protected:
    QTemporaryDir dir;

    void openConverter(int code, bool protectedMode = true) { open(code, TprUlvan20X::Registers(), protectedMode); }
    // The page shown again over the instrument as it is now.
    void showAgain() { form->FormShow(); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    void click(const char* name) const
    {
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    QStringList keysSentBy(const std::function<void()>& action)
    {
        QStringList keys;
        for (const QString& r : sentBy(action))
            keys << r.section(QLatin1Char('='), 0, 0);
        return keys;
    }
    bool tabShown(const char* name) const
    {
        return form->pcMain->isTabVisible(form->pcMain->indexOf(control<QWidget>(name)));
    }
    QStringList items(const char* list) const
    {
        QStringList out;
        auto* box = control<QComboBox>(list);
        for (int i = 0; box && i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const QString& to)
    {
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

// The 110 series shows nothing outside protected mode and polls the tab
// shown all the same; the mode shows the page within one tick. The 150
// series waits for it only with its service tab and calibration button.
TEST_F(Ulvan20XPage, ProtectedModeShowsWithinOneTick)
{
    openConverter(TprUlvan20X::kUlvan200, false);
    EXPECT_FALSE(form->pcMain->isVisible());
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    const int reads = readsOf("DEVICEADDRESS");
    tick();
    EXPECT_GT(readsOf("DEVICEADDRESS"), reads);
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isVisible());
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    QStringList captions;
    for (int i = 0; i < form->pcMain->count(); ++i)
        captions << form->pcMain->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Интерфейс связи"), QStringLiteral("Вход и выход"),
                           QStringLiteral("Параметры"), QStringLiteral("Общие"), QStringLiteral("Служебные")}));

    bus.clear();
    main.reset();
    openConverter(TprUlvan20X::kUlvan202, false);
    EXPECT_TRUE(form->pcMain->isVisible());
    for (const char* tab : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet6", "TabSheet4"})
        EXPECT_TRUE(tabShown(tab)) << tab;
    EXPECT_FALSE(tabShown("TabSheet5"));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(tabShown("TabSheet5"));
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
}

// The interface is shown only; the one line speed and frame format show
// their codes, any other code nothing.
TEST_F(Ulvan20XPage, TheInterfaceIsShownOnly)
{
    openConverter(TprUlvan20X::kUlvan200);
    tick();
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("1"));
    EXPECT_TRUE(control<QLineEdit>("edAddress")->isReadOnly());
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-1"));
    set("DEVICEBAUDRATE", 9);
    set("MODBUSFORMAT", 1);
    tick();
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cbParity")->currentIndex(), -1);
}

// Out of range the values are not asked for: above it (bit 4, which wins
// over bit 7) the value is out of range and the signal at its upper limit,
// below it both at the lower; in range both show in navy.
TEST_F(Ulvan20XPage, TheInputsStatusStandsForItsValues)
{
    openConverter(TprUlvan20X::kUlvan200);
    showTab(1);
    struct Case {
        int status;
        const char* temp;
        const char* voltage;
        bool read;
    };
    const Case cases[] = {
        {0x90, "Вне диапазона", "Верхняя граница", false},
        {0x80, "Нижняя граница", "Нижняя граница", false},
        {0x20000, "23,4", "0,937", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        set("DIAGNOSTICS", c.status);
        const int reads = readsOf("INPUTT") + readsOf("INPUTMV");
        tick();
        EXPECT_EQ(textOf("edTemp"), QString::fromUtf8(c.temp));
        EXPECT_EQ(textOf("edVoltage"), QString::fromUtf8(c.voltage));
        EXPECT_EQ(control<QLineEdit>("edTemp")->palette().color(QPalette::Text), c.read ? clNavy : clPurple);
        EXPECT_EQ(readsOf("INPUTT") + readsOf("INPUTMV") - reads, c.read ? 2 : 0);
    }
    EXPECT_TRUE(control<TLightCheck>("lcCJC")->Checked());
    EXPECT_FALSE(control<TLightCheck>("lcHostInd")->Checked());
}

// The range lists follow the sensor type: numbered after the instrument's
// read with two blanks, after the user's choice with one; a sensor type of
// six ranges gives six items, the last type one.
TEST_F(Ulvan20XPage, TheRangeListsFollowTheSensorType)
{
    openConverter(TprUlvan20X::kUlvan200);
    set("MEASURETYPE", 1);
    set("INPUTRANGE", 2);
    showTab(1);
    const QStringList shown = items("cbInpInd");
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.front(), QStringLiteral("1:  (-75…+75) мВ"));
    EXPECT_EQ(shown.back(), QStringLiteral("6:  (0…20) мВ"));
    EXPECT_EQ(control<QComboBox>("cbInpInd")->currentIndex(), 1);
    showTab(2);
    EXPECT_EQ(items("cbInpRange"), shown);
    const QStringList sent =
        sentBy([&] { choose(control<QComboBox>("cbSensor"), QStringLiteral("2: Хромель-алюмель ХА(K)")); });
    EXPECT_EQ(sent, QStringList{QStringLiteral("MEASURETYPE=2")});
    const QStringList picked = items("cbInpRange");
    ASSERT_EQ(picked.size(), 8);
    EXPECT_EQ(picked.front(), QStringLiteral("1: (-150…+1300) °С"));
    // The instrument's own type of one range.
    set("MEASURETYPE", 14);
    tick();
    EXPECT_EQ(items("cbInpRange"), QStringList{QStringLiteral("1:  (900…2000) °С")});
    // A type beyond the list selects nothing and leaves the ranges.
    set("MEASURETYPE", 15);
    tick();
    EXPECT_EQ(control<QComboBox>("cbSensor")->currentIndex(), -1);
    EXPECT_EQ(items("cbInpRange").size(), 1);

    bus.clear();
    main.reset();
    openConverter(TprUlvan20X::kUlvan201);
    showTab(1);
    EXPECT_EQ(items("cbInpInd").size(), 13);
    EXPECT_EQ(control<QComboBox>("cbSensorInd")->currentText(), QStringLiteral("6: Pt100 (0,00385) (МЭК 60751)"));
    EXPECT_EQ(textOf("edVoltage"), QStringLiteral("109,73"));
}

// The network control and the compensation go behind the family's guard;
// the compensation turns the other way from the word's last read, and
// without one nothing is sent.
TEST_F(Ulvan20XPage, ServiceCommandsGoBehindTheGuard)
{
    openConverter(TprUlvan20X::kUlvan200);
    device->holding.erase(row("DIAGNOSTICS").modbusRegister);
    showTab(2);
    EXPECT_TRUE(sentBy([&] { click("chbCJCOn"); }).isEmpty());
    focus(form->pcMain);
    set("DIAGNOSTICS", 0x20000);
    tick();
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(keysSentBy([&] { click("chbCJCOn"); }), kGuarded);
    EXPECT_EQ(get("CALIBRATIONENABLE"), chosen::kUlvan20XServiceGuard);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").back(), QStringLiteral("21"));
    tick();
    EXPECT_TRUE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(sentBy([&] { click("chbCJCOn"); }).back(), QStringLiteral("CALIBRATIONCOMMAND=20"));
    set("CALIBRATIONENABLE", 0);
    EXPECT_EQ(keysSentBy([&] { click("chbHost"); }), kGuarded);
    EXPECT_EQ(get("CALIBRATIONENABLE"), chosen::kUlvan20XServiceGuard);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").back(), QStringLiteral("30"));
    tick();
    EXPECT_TRUE(box("chbHost")->isChecked());
    EXPECT_EQ(sentBy([&] { click("chbHost"); }).back(), QStringLiteral("CALIBRATIONCOMMAND=31"));
}

// Entries take their bounds and refuse the rest red, with a beep, unsent.
TEST_F(Ulvan20XPage, EntriesTakeTheirRanges)
{
    struct Case {
        int code;
        int tab;
        const char* edit;
        const char* typed;
        const char* written; // nullptr: refused
    };
    // clang-format off
    const Case cases[] = {
        {TprUlvan20X::kUlvan200, 2, "edOutHost", "22", "IOUTHOSTVALUE=22"},
        {TprUlvan20X::kUlvan200, 2, "edOutHost", "3,6", "IOUTHOSTVALUE=3.6"},
        {TprUlvan20X::kUlvan200, 2, "edOutHost", "22,1", nullptr},
        {TprUlvan20X::kUlvan200, 2, "edOutHost", "3,5", nullptr},
        {TprUlvan20X::kUlvan202, 2, "edCorrectionValue", "-10", "CORRECTIONVALUE=-10"},
        {TprUlvan20X::kUlvan202, 2, "edCorrectionValue", "10", "CORRECTIONVALUE=10"},
        {TprUlvan20X::kUlvan202, 2, "edCorrectionValue", "-10,01", nullptr},
        {TprUlvan20X::kUlvan202, 2, "edAlertValue1", "22", "ALERTVALUE1=22"},
        {TprUlvan20X::kUlvan202, 2, "edScaleLow", "-150", "SCALELOW=-150"},
        {TprUlvan20X::kUlvan202, 2, "edScaleLow", "-200", nullptr},
        {TprUlvan20X::kUlvan203, 2, "edScaleLow", "-200", "SCALELOW=-200"},
        {TprUlvan20X::kUlvan203, 2, "edScaleHigh", "5000,1", nullptr},
        {TprUlvan20X::kUlvan202, 3, "edDOutDelay", "12,5", "DOUTDELAY=125"},
        {TprUlvan20X::kUlvan202, 3, "edDOutDelay", "10000,1", nullptr},
        {TprUlvan20X::kUlvan202, 3, "edDOutHyst", "2500", "DOUTHYST=2500"},
    };
    // clang-format on
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QString::fromLatin1(c.edit), QString::fromUtf8(c.typed)).toStdString());
        if (opened != c.code) {
            bus.clear();
            main.reset();
            openConverter(c.code);
            opened = c.code;
        }
        showTab(c.tab);
        const int beeps = test::beeper().beeps;
        const QStringList sent = sentBy([&] { enter(c.edit, QString::fromUtf8(c.typed)); });
        if (c.written) {
            EXPECT_EQ(sent, QStringList{QString::fromLatin1(c.written)});
        } else {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_TRUE(control<TEdit>(c.edit)->Refused());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
            escape(c.edit);
        }
    }
    // The delay's upper bound, written in tenths, shows back in seconds.
    enter("edDOutDelay", QStringLiteral("10000"));
    EXPECT_EQ(get("DOUTDELAY"), 100000);
    tick();
    EXPECT_EQ(textOf("edDOutDelay"), QStringLiteral("10000,0"));
    set("DOUTDELAY", 125);
    tick();
    EXPECT_EQ(textOf("edDOutDelay"), QStringLiteral("12,5"));
}

// The self-diagnosis by model: a fault's word or a code of the lower half.
TEST_F(Ulvan20XPage, SelfDiagnosisByModel)
{
    struct Case {
        int code;
        int tab;
        int status;
        const char* shown;
    };
    const Case cases[] = {
        {TprUlvan20X::kUlvan200, 3, 0x1000, "Авария"},
        {TprUlvan20X::kUlvan200, 3, 0x20000, "Нет ошибок"},
        {TprUlvan20X::kUlvan201, 3, 0x1000, "Код ошибки: 1000"},
        {TprUlvan20X::kUlvan202, 4, 0x10000, "Нет ошибок"},
        {TprUlvan20X::kUlvan202, 4, 0x10020, "Код ошибки: 0020"},
        {TprUlvan20X::kUlvan203, 4, 0x20, "Нет ошибок"},
        {TprUlvan20X::kUlvan203, 4, 0x1, "Авария"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.code).arg(c.status).toStdString());
        bus.clear();
        main.reset();
        openConverter(c.code);
        set("DIAGNOSTICS", c.status);
        showTab(c.tab);
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.shown));
    }
    // Bit 16 alone lights the discrete output's lamp.
    showTab(1);
    set("DIAGNOSTICS", 0x10000);
    tick();
    EXPECT_TRUE(control<TLightCheck>("lcDOut")->Checked());
    EXPECT_FALSE(control<TLightCheck>("lcHostInd")->Checked());
}

// An instrument without its discrete output, or one that does not say,
// shows neither the alarm tab nor the output's lamp.
TEST_F(Ulvan20XPage, TheAlarmPartsFollowTheModification)
{
    openConverter(TprUlvan20X::kUlvan203);
    EXPECT_TRUE(tabShown("TabSheet6"));
    const auto lampShown = [this] {
        return control<TLightCheck>("lcDOut")->isVisibleTo(control<QWidget>("TabSheet2"));
    };
    EXPECT_TRUE(lampShown());
    for (const int code : {0, -1}) {
        SCOPED_TRACE(code);
        if (code < 0)
            device->holding.erase(row("DEVICECODE").modbusRegister);
        else
            set("DEVICECODE", code);
        showAgain();
        EXPECT_FALSE(tabShown("TabSheet6"));
        EXPECT_FALSE(lampShown());
    }
}

// The 150 series saves the list of its modification; the 110 series saves
// and loads none.
TEST_F(Ulvan20XPage, ConfigurationFilesByModel)
{
    ASSERT_TRUE(dir.isValid());
    openConverter(TprUlvan20X::kUlvan200);
    save(path("a.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                                       "Сохранение конфигурации не поддерживается в данной "
                                                       "модификации прибора.")});
    load(path("a.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                                       "Метод не поддерживается данным устройством!")});
    EXPECT_FALSE(QFile::exists(path("a.xml")));

    bus.clear();
    main.reset();
    openConverter(TprUlvan20X::kUlvan202);
    test::messages().shown.clear();
    device->received.clear();
    save(path("b.xml"));
    EXPECT_TRUE(shownTexts().isEmpty());
    const QByteArray golden = readAll(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/ulvan20x/golden/Ulvan202.xml"));
    EXPECT_EQ(readAll(path("b.xml")), golden);
    EXPECT_EQ(golden.count("<chk "), 2);
    EXPECT_EQ(golden.count("<reg "), 18);
    set("SCALEHIGH", 900);
    load(path("b.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.")});
    EXPECT_EQ(get("SCALEHIGH"), 1300);

    // A modification that does not answer writes no file.
    test::messages().shown.clear();
    device->holding.erase(row("DEVICECODE").modbusRegister);
    save(path("c.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                                       "Нет связи с прибором.")});
    EXPECT_FALSE(QFile::exists(path("c.xml")));
}

// A thermocouple model's file carries the device function, which has no
// Kelvo address: on a Kelvo line the save and the load say that the file
// needs Modbus before anything is read or written for it, where they
// stopped at DEVICEFUNC with "Нет связи с прибором." on a working line.
TEST_F(Ulvan20XPage, AThermocoupleFileNeedsModbus)
{
    ASSERT_TRUE(dir.isValid());
    openConverter(TprUlvan20X::kUlvan202);
    save(path("modbus.xml"));
    ASSERT_TRUE(QFile::exists(path("modbus.xml")));
    ASSERT_NO_FATAL_FAILURE(
        overKelvo([](sim::Instrument& in) { return sim::populateUlvan20X(in, TprUlvan20X::kUlvan202, 1); }));
    const QString needsModbus = QStringLiteral("Конфигурация этой модели передается только по протоколу Modbus: "
                                               "параметр DEVICEFUNC по протоколу Kelvo недоступен.\r\n"
                                               "Переключите порт на протокол Modbus и повторите попытку.");
    test::messages().shown.clear();
    test::files().captions.clear();
    save(path("kelvo.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n") + needsModbus});
    EXPECT_FALSE(QFile::exists(path("kelvo.xml")));
    EXPECT_TRUE(test::files().captions.isEmpty());
    bus.traffic.clear();
    load(path("modbus.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n") + needsModbus});
    EXPECT_TRUE(bus.traffic.isEmpty());
}

// The instrument's name takes 22 characters.
TEST_F(Ulvan20XPage, TheNameTakesTwentyTwoCharacters)
{
    openConverter(TprUlvan20X::kUlvan202);
    showTab(4);
    EXPECT_EQ(textOf("edSerialNumber"), QStringLiteral("Печь 2, зона 1"));
    EXPECT_EQ(control<TEdit>("edSerialNumber")->MaxLength(), 22);
    const QString name = QStringLiteral("Линия 4, печь 12, зона");
    ASSERT_EQ(name.size(), 22);
    auto* edit = control<TEdit>("edSerialNumber");
    const QStringList sent = sentBy([&] {
        focus(edit);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.front().startsWith(QStringLiteral("SERIALNUM=")));
    EXPECT_FALSE(edit->Refused());
    EXPECT_EQ(cp1251::decode(device->modbusText(sim::Table::Holding, 11, 22).value_or("?")), name);
}

// The family's key lists serve all four models: a resistance thermometer's
// file that carries a device function is refused before anything is sent.
TEST_F(Ulvan20XPage, AResistanceThermometersFileCarriesNoDeviceFunction)
{
    ASSERT_TRUE(dir.isValid());
    openConverter(TprUlvan20X::kUlvan203);
    save(path("d.xml"));
    QByteArray file = readAll(path("d.xml"));
    ASSERT_EQ(file.count("<reg "), 17);
    load(path("d.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.")});
    file.replace("</config>", "  <reg name=\"DEVICEFUNC\" value=\"0\"/>\r\n</config>");
    QFile out(path("d.xml"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    device->received.clear();
    const int mark = requestsSince(0);
    load(path("d.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().front().startsWith(QStringLiteral("Ошибка при проверке файла конфигурации.")))
        << shownTexts().front().toStdString();
    for (const QString& r : requests(mark))
        EXPECT_FALSE(r.contains(QLatin1Char('='))) << r.toStdString();
}
