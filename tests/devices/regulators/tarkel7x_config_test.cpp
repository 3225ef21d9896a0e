// Saving a regulator's configuration into a file and loading it back,
// through the main menu, against the simulated Tarkel-70-2АТ/2Р.

#include "app/PageFixture.h"

#include "devices/regulators/prTarkel7X.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using test::shownTexts;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const QString kNoLink = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The simulated regulator saved under a comma locale, as the format gives it.
QString goldenPath()
{
    return QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/regulators/golden/Tarkel70_2AT_2R.xml");
}

} // namespace

class RegulatorsConfig : public PageTest {
protected:
    QTemporaryDir dir;

    void openRegulator(int deviceCode = 0, int typeCode = TprTarkel7X::kTarkel70_2AT_2R)
    {
        ASSERT_TRUE(dir.isValid());
        open(typeCode, TprTarkel7X::Registers(), false);
        if (deviceCode)
            set("DEVICECODE", deviceCode);
        bus.traffic.clear();
        device->received.clear();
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

TEST_F(RegulatorsConfig, ASavedRegulatorMatchesTheGoldenFileByteForByte)
{
    openRegulator();
    save(path("r.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    const QByteArray golden = readAll(goldenPath());
    EXPECT_EQ(readAll(path("r.xml")), golden);
    // One read per key in list order: the identity, then the 78 parameters.
    const QStringList reads = requests(0);
    ASSERT_EQ(reads.size(), 2 + 78);
    EXPECT_EQ(reads.mid(0, 3),
              (QStringList{QStringLiteral("DEVICEID?"), QStringLiteral("DEVICECODE?"), QStringLiteral("CONFIGPASS?")}));
    EXPECT_EQ(reads.back(), QStringLiteral("OUTATTRIB4?"));
    EXPECT_EQ(golden.count("<chk "), 2);
    EXPECT_EQ(golden.count("<reg "), 78);
}

TEST_F(RegulatorsConfig, ASilentRegulatorLeavesNoFile)
{
    openRegulator();
    device->faults.silent = true;
    save(path("r.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kNoLink});
    EXPECT_FALSE(QFile::exists(path("r.xml")));
}

TEST_F(RegulatorsConfig, AFileLoadsBackIntoTheRegulatorItCameFrom)
{
    openRegulator();
    save(path("r.xml"));
    set("FILTER2", 5);
    set("SPHH1", 42.5);
    device->received.clear();
    load(path("r.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    const QStringList written = writtenKeys();
    ASSERT_EQ(written.size(), 78);
    EXPECT_EQ(written.front(), QStringLiteral("CONFIGPASS"));
    EXPECT_EQ(get("FILTER2"), 1);
    EXPECT_EQ(get("SPHH1"), 80.5);
}

// An ordinary regulator's file does not fit a heater instrument: its
// identity is refused before anything is written.
TEST_F(RegulatorsConfig, AFileOfAnotherVariantWritesNothing)
{
    openRegulator();
    save(path("r.xml"));
    set("DEVICECODE", TprTarkel7X::kNakalCode);
    bus.traffic.clear();
    load(path("r.xml"));
    EXPECT_TRUE(shownTexts().value(0).startsWith(kCheckFailed + QStringLiteral("\r\n")));
    EXPECT_TRUE(shownTexts().value(0).contains(QStringLiteral("(DEVICECODE) = \"")));
    EXPECT_TRUE(shownTexts().value(0).endsWith(QStringLiteral("\": в приборе \"%1\".").arg(TprTarkel7X::kNakalCode)));
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_EQ(requests(0), (QStringList{QStringLiteral("DEVICEID?"), QStringLiteral("DEVICECODE?")}));
}

// A file writes only what the page could; a key beyond the parameter list
// is no configuration at all.
TEST_F(RegulatorsConfig, AFileWritesOnlyWhatThePageCould)
{
    openRegulator();
    const ConfigCase cases[] = {
        {"SENSORTYPE1", "29", false},  {"SENSORTYPE1", "28", true},  {"INPUTFUNC1", "272", false},
        {"INPUTFUNC1", "271", true},   {"OUTATTRIB2", "3", false},   {"OUTATTRIB2", "1538", true},
        {"OUTFUNCLL1", "0", false},    {"DELAYLL1", "10000", false}, {"CONFIGPASS", "100", false, "***"},
        {"OPERPARAM1_0", "10", false}, {"STARTDELAY", "0", false},   {"SPHH1", "9999", true},
        {"LBT2", "-999,5", false},
    };
    expectConfigLoads(cases, kLoaded);
    const QByteArray foreign = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"x\">\r\n"
                               "  <chk name=\"DEVICEID\" value=\"226\"/>\r\n  <reg name=\"FILTER1\" value=\"4\"/>\r\n"
                               "  <reg name=\"LOCKINTERFACE\" value=\"0\"/>\r\n</config>\r\n";
    QFile f(path("foreign.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(foreign);
    f.close();
    device->received.clear();
    load(path("foreign.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(kCheckFailed)) << shownTexts()[0].toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// A key no control of a two-input Tarkel-70 shows is held to its register's
// own type: -1 and 256 in a byte would reach the instrument as 255 and 0,
// so nothing of such a file is sent.
TEST_F(RegulatorsConfig, KeysThePageDoesNotShowAreHeldToTheirRegistersType)
{
    openRegulator();
    const ConfigCase cases[] = {
        {"SENSORTYPE3", "256", false},          {"SENSORTYPE3", "-1", false},   {"INDICATIONSET", "-1", false},
        {"INDICATIONSET", "256", false},        {"INDICATIONSET", "255", true}, {"OUTHOSTCONTROL", "-1", false},
        {"OUTHOSTCONTROL", "4294967295", true},
    };
    expectConfigLoads(cases, kLoaded);
}

// A file carries the model's whole identity: a heater instrument's file
// without its DEVICECODE would load into an ordinary instrument, where
// sensor code 8 means another sensor.
TEST_F(RegulatorsConfig, AFileWithoutItsWholeIdentityWritesNothing)
{
    openRegulator(TprTarkel7X::kNakalCode);
    save(path("heater.xml"));
    const QByteArray code = "  <chk name=\"DEVICECODE\" value=\"38\"/>\r\n";
    QByteArray bytes = readAll(path("heater.xml"));
    ASSERT_TRUE(bytes.contains(code));
    for (const QByteArray& changed :
         {QByteArray(bytes).replace(code, QByteArray()), QByteArray(bytes).replace(code, code + code)}) {
        QFile f(path("changed.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(changed);
        f.close();
        set("DEVICECODE", 0x24);
        bus.traffic.clear();
        device->received.clear();
        load(path("changed.xml"));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].startsWith(kCheckFailed)) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("DEVICECODE"))) << shownTexts()[0].toStdString();
        EXPECT_TRUE(bus.traffic.isEmpty());
    }
}

// The menu passwords travel in the file, which is therefore its owner's
// alone: a new file, and one that replaces a file readable by all.
TEST_F(RegulatorsConfig, AFileHoldingThePasswordsIsReadableByItsOwnerOnly)
{
    openRegulator();
    QFile old(path("old.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("what stood here");
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path("old.xml")).constData(), 0644), 0);
    for (const char* name : {"new.xml", "old.xml"}) {
        SCOPED_TRACE(name);
        test::messages().shown.clear();
        save(path(name));
        EXPECT_TRUE(test::messages().shown.isEmpty());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(readAll(path(name)).contains("<reg name=\"CONFIGPASS\""));
    }
}

// The other two Tarkel-70 pages check a file by their own lists: the L
// current output's fields, the H comparator's function and delay. What a
// page does not show still travels.
TEST_F(RegulatorsConfig, TheFourCurrentPageChecksItsLCurrentOutputs)
{
    openRegulator(0, TprTarkel7X::kTarkel70_2AT_2AT);
    // clang-format off
    const ConfigCase cases[] = {
        {"OUTATTRIB1", "6682", true},  {"OUTATTRIB1", "768", false}, {"INPUTFUNC1", "268", false},
        {"INPUTFUNC1", "267", true},   {"OUTFUNCLL1", "3", true},    {"DELAYHH2", "25", true},
        {"OPERPARAM1_0", "9", true},
    };
    // clang-format on
    expectConfigLoads(cases, kLoaded);
}

TEST_F(RegulatorsConfig, TheRelayPageChecksItsHComparators)
{
    openRegulator(0, TprTarkel7X::kTarkel70_2R_2R);
    // clang-format off
    const ConfigCase cases[] = {
        {"OUTFUNCHH1", "0", false},  {"OUTFUNCHH1", "8", true},  {"DELAYHH2", "10000", false},
        {"DELAYHH2", "9999", true},  {"OUTATTRIB1", "3", false}, {"OUTATTRIB1", "1029", true},
        {"OPERPARAM1_0", "8", false}, {"OPERPARAM1_0", "7", true},
    };
    // clang-format on
    expectConfigLoads(cases, kLoaded);
}
