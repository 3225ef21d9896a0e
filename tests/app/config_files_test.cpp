// Saving a meter's configuration into a file and loading it back, through
// the main menu, against simulated meters.

#include "app/AppFixture.h"
#include "app/PageFixture.h"
#include "core/nodes/prModel.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/prUnit.h"
#include "core/registers/ConfigDocument.h"
#include "devices/quarda/prQuarda.h"
#include "sim/SimMeters.h"
#include "support/RecordingProgress.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <limits>
#include <span>
#include <sys/stat.h>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr int kTarkel60 = 103;
constexpr int kTarkel61 = 104;
constexpr int kTarkel64 = 106;

const QString kNoLink = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kWriteFailed = QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                            "Нет связи с прибором или конфигурация повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

// The Tarkel-60 of the simulator, saved: written from the format by hand.
const QByteArray kTarkel60File = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                 "<config device=\"Tarkel-60 - \xE8\xE7\xEC\xE5\xF0\xE8\xF2\xE5\xEB\xFC "
                                 "\xEC\xE8\xEA\xF0\xEE\xEF\xF0\xEE\xF6\xE5\xF1\xF1\xEE\xF0\xED\xFB\xE9\">\r\n"
                                 "  <chk name=\"KELVOID\" value=\"103\"/>\r\n"
                                 "  <reg name=\"INPUTTYPE\" value=\"25\"/>\r\n"
                                 "  <reg name=\"DECIMALPOINT\" value=\"1\"/>\r\n"
                                 "  <reg name=\"SCALEBEGIN\" value=\"0\"/>\r\n"
                                 "  <reg name=\"SCALEEND\" value=\"1000\"/>\r\n"
                                 "  <reg name=\"SQRTENABLE\" value=\"0\"/>\r\n"
                                 "  <reg name=\"FILTER\" value=\"2\"/>\r\n"
                                 "  <reg name=\"CORRECTIONVALUE\" value=\"-5\"/>\r\n"
                                 "  <reg name=\"PERMISSIONSCONFIG\" value=\"1\"/>\r\n"
                                 "  <reg name=\"PERMISSIONSCONTROL\" value=\"1\"/>\r\n"
                                 "  <reg name=\"MAINPARAM\" value=\"1\"/>\r\n"
                                 "  <reg name=\"OPERPARAM1\" value=\"1\"/>\r\n"
                                 "  <reg name=\"OPERPARAM2\" value=\"2\"/>\r\n"
                                 "  <reg name=\"OPERPARAM3\" value=\"3\"/>\r\n"
                                 "  <reg name=\"OPERPARAM4\" value=\"4\"/>\r\n"
                                 "</config>\r\n";

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A configuration file of entries given as lines.
QByteArray file(const QList<QByteArray>& lines)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"x\">\r\n";
    for (const QByteArray& l : lines)
        bytes += "  " + l + "\r\n";
    return bytes + "</config>\r\n";
}

} // namespace

class ConfigFiles : public AppTest {
protected:
    QTemporaryDir dir;
    sim::Instrument* device = nullptr;

    void open(int code)
    {
        ASSERT_TRUE(dir.isValid());
        device = &bus.add(1, sim::Protocol::Modbus);
        ASSERT_TRUE(sim::populateMeter(*device, code));
        start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
        select(port(0));
        main->AddDevice(port(0), code, 1);
        select(port(0)->child(0));
        ASSERT_NE(qobject_cast<TprForm*>(page()), nullptr);
        bus.traffic.clear();
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The meter's holding register of the key, set to a value.
    void hold(int code, const char* key, double value)
    {
        for (const RegDef& r : sim::meterRegisters(code))
            if (QByteArray(r.key) == key) {
                if (r.type == rtFLOAT)
                    device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, value);
                else
                    device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, qint64(value));
                return;
            }
        ADD_FAILURE() << "no register " << key;
    }

    struct FileCase {
        QByteArray entry;
        const char* named; // how the refusal names it; none: the file loads
    };
    // Each entry, after the identity, loaded as a file of its own: refused
    // before anything is asked or written, or loaded.
    void expectLoads(const QByteArray& identity, std::span<const FileCase> cases)
    {
        for (const FileCase& c : cases) {
            SCOPED_TRACE(c.entry.constData());
            test::messages().shown.clear();
            bus.traffic.clear();
            load(file({identity, c.entry}));
            if (c.named) {
                expectRefusalNaming(c.named);
                EXPECT_TRUE(bus.traffic.isEmpty());
            } else {
                EXPECT_EQ(shownTexts(), QStringList{kLoaded});
                EXPECT_EQ(requests(16), 1);
            }
        }
    }

    void save(const QString& to)
    {
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    void load(const QString& from)
    {
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
    void load(const QByteArray& bytes)
    {
        writeAll(path("in.xml"), bytes);
        load(path("in.xml"));
    }

    // The requests of a function on the wire, in order.
    int requests(int function) const
    {
        int n = 0;
        for (const QByteArray& r : bus.traffic)
            n += r.size() > 1 && quint8(r[1]) == function;
        return n;
    }

    // The one box shown is the check error, naming the entry that keeps
    // the file from loading.
    void expectRefusalNaming(const char* named) const
    {
        ASSERT_EQ(test::messages().shown.size(), 1);
        const QString& text = test::messages().shown[0].text;
        EXPECT_TRUE(test::namesRefused(text, kCheckFailed + QStringLiteral("\r\n"), QString::fromUtf8(named)))
            << text.toStdString();
        EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
    }
};

TEST_F(ConfigFiles, ASavedMeterMatchesTheFormatByteForByte)
{
    open(kTarkel60);
    test::snapshot(main.get(), QStringLiteral("meter-page"));
    save(path("t60.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_EQ(readAll(path("t60.xml")), kTarkel60File);
    EXPECT_EQ(test::files().captions, QStringList{QStringLiteral("Сохранить конфигурацию прибора")});
    EXPECT_EQ(test::files().offered, QStringList{QDir::homePath()});
    // One read per key, in list order: the identity, then the parameters.
    ASSERT_EQ(bus.traffic.size(), 15);
    EXPECT_EQ(bus.traffic[0].left(4), QByteArray::fromHex("01040000"));
    EXPECT_EQ(bus.traffic[1].left(4), QByteArray::fromHex("01030000"));
    EXPECT_EQ(bus.traffic[14].left(4), QByteArray::fromHex("01030029"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t60.xml")});
}

TEST_F(ConfigFiles, CancellingEitherDialogChangesNothing)
{
    open(kTarkel60);
    save(QString());
    load(QString());
    EXPECT_EQ(test::files().captions, (QStringList{QStringLiteral("Сохранить конфигурацию прибора"),
                                                   QStringLiteral("Загрузить конфигурацию прибора")}));
    EXPECT_TRUE(bus.traffic.isEmpty());
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ConfigFiles, ASaveWhoseLastReadFailsWritesNoFile)
{
    open(kTarkel60);
    writeAll(path("t60.xml"), "what stood here");
    device->holding.erase(41); // OPERPARAM4, the last of the list
    save(path("t60.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kNoLink});
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
    EXPECT_EQ(readAll(path("t60.xml")), QByteArray("what stood here"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t60.xml")});
    // Three attempts at the key that fails, none after it.
    EXPECT_EQ(bus.traffic.size(), 14 + 3);
}

TEST_F(ConfigFiles, ASaveOverSomethingThatIsNoFileIsRefused)
{
    open(kTarkel60);
    const QString fifo = path("fifo.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& target : {dir.path(), fifo}) {
        test::messages().shown.clear();
        save(target);
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_TRUE(test::messages().shown[0].text.startsWith(QStringLiteral("Можно выбрать только обычный файл")));
    }
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ConfigFiles, ALoadWritesEveryParameterInFileOrder)
{
    open(kTarkel60);
    save(path("t60.xml"));
    // The instrument is changed; the file brings it back.
    device->setModbus(sim::Table::Holding, 6, rtINT, 9);
    device->setModbus(sim::Table::Holding, 7, rtINT, 77);
    bus.traffic.clear();
    load(path("t60.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(test::files().captions.back(), QStringLiteral("Загрузить конфигурацию прибора"));
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 6, rtINT), 2);
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 7, rtINT), -5);
    ASSERT_EQ(bus.traffic.size(), 1 + 14);
    EXPECT_EQ(requests(4), 1);
    EXPECT_EQ(requests(16), 14);
    EXPECT_EQ(bus.traffic[1].left(4), QByteArray::fromHex("01100000"));
}

TEST_F(ConfigFiles, IdentityEntriesAreComparedFirstWhereverTheyStand)
{
    open(kTarkel60);
    load(file({"<reg name=\"filter\" value=\"4\"/>", "<Reg name=\"FILTER\" value=\"5\"/>", "<!-- ignored -->",
               "<chk name=\"kelvoid\" value=\"103\"/>"}));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 6, rtINT), 4);
    ASSERT_EQ(bus.traffic.size(), 2);
    EXPECT_EQ(quint8(bus.traffic[0][1]), 4);
    EXPECT_EQ(quint8(bus.traffic[1][1]), 16);
}

TEST_F(ConfigFiles, AnotherModelsFileFailsTheCheckAndWritesNothing)
{
    open(kTarkel61);
    // Its output lists hold codes its page offers, so only the identity can refuse the file.
    for (const auto& [key, code] :
         {std::pair{"IOUTFUNC", 3}, std::pair{"IOUTREVERSE", 1}, std::pair{"IOUTERRSTATE", 1}})
        hold(kTarkel61, key, code);
    save(path("t61.xml"));
    bus.clear();
    bus.traffic.clear();
    device = &bus.add(1, sim::Protocol::Modbus);
    ASSERT_TRUE(sim::populateMeter(*device, kTarkel60));
    load(path("t61.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(kCheckFailed + QStringLiteral("\r\n")));
    EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("\": в приборе \""))) << shownTexts()[0].toStdString();
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(requests(16), 0);
}

TEST_F(ConfigFiles, AForeignOrDamagedFileIsRefusedBeforeAnythingIsWritten)
{
    open(kTarkel60);
    const QByteArray kelvo = "<chk name=\"KELVOID\" value=\"103\"/>";
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* named; // how the refusal names the entry; none where the instrument refused
    };
    // clang-format off
    const Case cases[] = {
        {"no identity entry", file({"<reg name=\"FILTER\" value=\"4\"/>"}), "В файле нет записи для проверки"},
        {"an identity that differs", file({"<chk name=\"KELVOID\" value=\"103 \"/>",
                                           "<reg name=\"FILTER\" value=\"4\"/>"}), nullptr},
        {"a parameter as identity", file({kelvo, "<chk name=\"FILTER\" value=\"2\"/>"}), "FILTER = \"2\": "},
        {"the interface", file({kelvo, "<reg name=\"DEVICEADDRESS\" value=\"9\"/>"}), "DEVICEADDRESS = \"9\": "},
        {"a calibration register", file({kelvo, "<reg name=\"CALCOMMAND\" value=\"1\"/>"}), "CALCOMMAND = \"1\": "},
        {"another model's key", file({kelvo, "<reg name=\"IOUTTYPE\" value=\"1\"/>"}), "IOUTTYPE = \"1\": "},
        {"a key nobody has", file({kelvo, "<reg name=\"\" value=\"1\"/>"}), "Запись без имени (name) со значением \"1\""},
        {"the identity as a parameter", file({kelvo, "<reg name=\"KELVOID\" value=\"103\"/>"}), "KELVOID = \"103\": "},
        {"no value", file({kelvo, "<reg name=\"FILTER\"/>"}), "FILTER: нет значения (value)"},
        {"no name", file({kelvo, "<reg value=\"1\"/>"}), "Запись без имени (name) со значением \"1\""},
        {"an identity without value", file({"<chk name=\"KELVOID\"/>"}), "KELVOID: нет значения (value)"},
        {"no number", file({kelvo, "<reg name=\"FILTER\" value=\"abc\"/>"}), "FILTER = \"abc\": "},
        {"a fraction for an integer", file({kelvo, "<reg name=\"FILTER\" value=\"2,5\"/>"}), "FILTER = \"2,5\": "},
        {"more than a register holds", file({kelvo, "<reg name=\"FILTER\" value=\"65536\"/>"}), "FILTER = \"65536\": "},
        {"less than a register holds", file({kelvo, "<reg name=\"FILTER\" value=\"-32769\"/>"}), "FILTER = \"-32769\": "},
        {"a NaN", file({kelvo, "<reg name=\"FILTER\" value=\"NAN\"/>"}), "FILTER = \"NAN\": "},
        {"a character outside the code page", file({kelvo, "<reg name=\"FILTER\" value=\"&#20013;\"/>"}),
         "FILTER = \"\u4E2D\": "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::messages().shown.clear();
        bus.traffic.clear();
        load(c.bytes);
        // Only a file that passes as a whole reaches the identity read.
        if (c.named)
            expectRefusalNaming(c.named);
        else
            EXPECT_TRUE(test::namesRefused(shownTexts().value(0), kCheckFailed + QStringLiteral("\r\n"),
                                           QStringLiteral("KELVOID = \"103 \": в приборе \"103\".")))
                << shownTexts().value(0).toStdString();
        EXPECT_EQ(requests(16), 0);
        EXPECT_EQ(bus.traffic.size(), c.named ? 0 : 1);
    }
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 6, rtINT), 2);
}

// A refusal names the entry short, whatever the file holds: a key or a
// value of a megabyte would make a message box many screens high.
TEST_F(ConfigFiles, ARefusalNamesAHugeOrBrokenEntryShort)
{
    open(kTarkel60);
    const QByteArray kelvo = "<chk name=\"KELVOID\" value=\"103\"/>";
    const QByteArray huge(500000, '7');
    const QString forty = QString(40, u'7') + QStringLiteral("…");
    const FileCase cases[] = {
        {"<reg name=\"FILTER\" value=\"" + huge + "\"/>", nullptr},
        {"<reg name=\"" + huge + "\" value=\"1\"/>", nullptr},
        {"<reg value=\"" + huge + "\"/>", nullptr},
        {"<reg name=\"FILTER\" value=\"1&#13;&#10;2&#9;3\"/>", "FILTER = \"1\\r\\n2\\t3\": "},
    };
    const QString named[] = {
        QStringLiteral("FILTER = \"") + forty + QStringLiteral("\": "),
        forty + QStringLiteral(" = \"1\": "),
        QStringLiteral("Запись без имени (name) со значением \"") + forty + QStringLiteral("\""),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        test::messages().shown.clear();
        load(file({kelvo, cases[i].entry}));
        expectRefusalNaming(cases[i].named ? cases[i].named : named[i].toUtf8().constData());
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_LT(test::messages().shown[0].text.size(), 300);
        EXPECT_TRUE(bus.traffic.isEmpty());
    }
}

// A file the program writes names each key once. One that repeats a key
// thousands of times within its size would hold the window for an hour of
// write pauses, with nothing gained: it is refused before anything is sent.
TEST_F(ConfigFiles, AFileThatRepeatsAKeyIsRefusedBeforeAnythingIsSent)
{
    open(kTarkel60);
    const QByteArray kelvo = "<chk name=\"KELVOID\" value=\"103\"/>";
    QList<QByteArray> flood{kelvo};
    for (int i = 0; i < 20000; ++i)
        flood << "<reg name=\"FILTER\" value=\"4\"/>";
    const FileCase cases[] = {
        {"<reg name=\"filter\" value=\"3\"/>", "filter = \"3\": "},
        {kelvo, "KELVOID = \"103\": "},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.entry.constData());
        test::messages().shown.clear();
        bus.traffic.clear();
        load(file({kelvo, "<reg name=\"FILTER\" value=\"4\"/>", c.entry}));
        expectRefusalNaming(c.named);
        EXPECT_TRUE(bus.traffic.isEmpty());
    }
    test::messages().shown.clear();
    const qint64 before = test::clock().nowMs();
    load(file(flood));
    expectRefusalNaming("FILTER = \"4\": ");
    EXPECT_TRUE(bus.traffic.isEmpty());
    EXPECT_EQ(test::clock().nowMs(), before);
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 6, rtINT), 2);
}

// A file writes only what the page could: list codes its lists hold,
// entries within their ranges; the whole file is checked first.
TEST_F(ConfigFiles, AMetersFileWritesOnlyWhatItsPageCould)
{
    open(kTarkel60);
    const FileCase cases[] = {
        {"<reg name=\"DECIMALPOINT\" value=\"200\"/>", "DECIMALPOINT = \"200\": "},
        {"<reg name=\"DECIMALPOINT\" value=\"0\"/>", "DECIMALPOINT = \"0\": "},
        {"<reg name=\"DECIMALPOINT\" value=\"4\"/>", nullptr},
        {"<reg name=\"decimalpoint\" value=\"5\"/>", "decimalpoint = \"5\": "},
        // A code the sensor list has no item for, and its last one.
        {"<reg name=\"INPUTTYPE\" value=\"6\"/>", "INPUTTYPE = \"6\": "},
        {"<reg name=\"INPUTTYPE\" value=\"30\"/>", "INPUTTYPE = \"30\": "},
        {"<reg name=\"INPUTTYPE\" value=\"29\"/>", nullptr},
        // Scaled entries hold -999..9999 units whatever the point.
        {"<reg name=\"SCALEEND\" value=\"10000\"/>", "SCALEEND = \"10000\": "},
        {"<reg name=\"SCALEEND\" value=\"9999\"/>", nullptr},
        {"<reg name=\"CORRECTIONVALUE\" value=\"-1000\"/>", "CORRECTIONVALUE = \"-1000\": "},
        {"<reg name=\"CORRECTIONVALUE\" value=\"-999\"/>", nullptr},
        {"<reg name=\"OPERPARAM4\" value=\"6\"/>", "OPERPARAM4 = \"6\": "},
    };
    expectLoads("<chk name=\"KELVOID\" value=\"103\"/>", cases);

    // One bad entry at the end of a good file keeps the whole file out.
    save(path("t60.xml"));
    QByteArray bytes = readAll(path("t60.xml"));
    bytes.replace("</config>", "  <reg name=\"FILTER\" value=\"11\"/>\r\n</config>");
    test::messages().shown.clear();
    bus.traffic.clear();
    load(bytes);
    expectRefusalNaming("FILTER = \"11\": ");
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ConfigFiles, ATarkel64FileTakesTheBoundsItsEntriesShow)
{
    open(kTarkel64);
    const FileCase cases[] = {
        // Set points as the instrument holds the bounds the entries show.
        {"<reg name=\"SETPOINT\" value=\"9999.900390625\"/>", nullptr},
        {"<reg name=\"SETPOINT\" value=\"-999,900024414063\"/>", nullptr},
        {"<reg name=\"SETPOINT\" value=\"10000\"/>", "SETPOINT = \"10000\": "},
        {"<reg name=\"COMPHH3\" value=\"-1000\"/>", "COMPHH3 = \"-1000\": "},
        {"<reg name=\"POWEROUT\" value=\"100.5\"/>", "POWEROUT = \"100.5\": "},
        {"<reg name=\"STARTBLOCKTIME\" value=\"0\"/>", "STARTBLOCKTIME = \"0\": "},
        {"<reg name=\"STARTBLOCKTIME\" value=\"100\"/>", nullptr},
        // Lists of single controls and of numbered families.
        {"<reg name=\"DECIMALPOINT\" value=\"4\"/>", "DECIMALPOINT = \"4\": "},
        {"<reg name=\"DECIMALPOINT\" value=\"3\"/>", nullptr},
        {"<reg name=\"COMPFUNC3\" value=\"99\"/>", "COMPFUNC3 = \"99\": "},
        {"<reg name=\"DOUTFUNC4\" value=\"-1\"/>", "DOUTFUNC4 = \"-1\": "},
    };
    expectLoads("<chk name=\"KELVOID\" value=\"106\"/>", cases);
}

// The file holds what the instrument holds, also a real that is no number;
// the save says which parameters keep it from loading back.
TEST_F(ConfigFiles, ASaveWarnsOfWhatWillNotLoadBack)
{
    open(kTarkel64);
    hold(kTarkel64, "SCALEBEGIN", std::numeric_limits<double>::quiet_NaN());
    hold(kTarkel64, "SETPOINT", -std::numeric_limits<double>::infinity());
    save(path("t64.xml"));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Файл конфигурации сохранен, но загрузить его не удастся, пока эти параметры прибора "
                             "не будут содержать числа:\r\n"
                             "Параметры входов: Масштабирование - начало шкалы (SCALEBEGIN) = NAN\r\n"
                             "Регулятор: Уставка регулятора (SETPOINT) = -INF"));
    const QByteArray saved = readAll(path("t64.xml"));
    EXPECT_TRUE(saved.contains("  <reg name=\"SCALEBEGIN\" value=\"NAN\"/>\r\n"));
    EXPECT_TRUE(saved.contains("  <reg name=\"SETPOINT\" value=\"-INF\"/>\r\n"));
    test::messages().shown.clear();
    bus.traffic.clear();
    load(path("t64.xml"));
    expectRefusalNaming("SCALEBEGIN = \"NAN\": ");
    EXPECT_TRUE(bus.traffic.isEmpty());

    // A value no control could set is named the same way.
    hold(kTarkel64, "STARTBLOCKTIME", 0);
    test::messages().shown.clear();
    save(path("t64.xml"));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Файл конфигурации сохранен, но загрузить его не удастся, пока эти параметры прибора "
                             "не будут содержать значения, которые можно задать на странице прибора:\r\n"
                             "Параметры входов: Масштабирование - начало шкалы (SCALEBEGIN) = NAN\r\n"
                             "Регулятор: Уставка регулятора (SETPOINT) = -INF\r\n"
                             "Функциональная сигнализация: Время блокировки при включении, c (STARTBLOCKTIME) = 0"));
}

TEST_F(ConfigFiles, AFileThatIsNoXmlIsReportedAndTheInstrumentLeftAlone)
{
    open(kTarkel60);
    const QByteArray cases[] = {
        "not xml at all",
        "<?xml version=\"1.0\"?><!DOCTYPE config [<!ENTITY k \"KELVOID\">]><config><chk name=\"&k;\" value=\"103\"/>"
        "</config>",
    };
    for (const QByteArray& bytes : cases) {
        test::messages().shown.clear();
        load(bytes);
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
        EXPECT_NE(test::messages().shown[0].text, kCheckFailed);
    }
    test::messages().shown.clear();
    load(dir.path()); // a folder
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ConfigFiles, WhenTheThirdWriteFailsTheFirstTwoStayWritten)
{
    open(kTarkel60);
    save(path("t60.xml"));
    device->setModbus(sim::Table::Holding, 0, rtINT, 9);
    device->setModbus(sim::Table::Holding, 1, rtINT, 3);
    device->setModbus(sim::Table::Holding, 3, rtINT, 500);
    device->holding.erase(2); // SCALEBEGIN, the third parameter
    bus.traffic.clear();
    load(path("t60.xml"));
    // The refusal names the entry the meter did not take, and where the
    // load stopped.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(
        test::namesRefused(shownTexts()[0], kWriteFailed + QStringLiteral("\r\n"), QStringLiteral("SCALEBEGIN = \"")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(
        QStringLiteral("\": прибор не принял это значение.\r\n"
                       "Параметры файла до него записаны, этот параметр не записан, следующие не записывались.")))
        << shownTexts()[0].toStdString();
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 0, rtINT), 25);
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 1, rtINT), 1);
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, 3, rtINT), 500);
    // Two writes, then three attempts at the third; nothing after it.
    EXPECT_EQ(requests(16), 2 + 3);
}

// A load stopped at a write names the entry with what became of it: refused
// by an exception reply, the entry was not written; unanswered, it may have
// been (a silent meter still carries a write out). The line after it says
// where the load stopped, whether entries came before or after it.
TEST_F(ConfigFiles, ALoadStoppedAtAWriteSaysWhatBecameOfTheEntryAndWhereItStopped)
{
    open(kTarkel60);
    save(path("t60.xml"));
    const struct {
        int at; // the write that fails, counted from 1
        bool silent;
        const char* named;
        QString stopped;
    } cases[] = {
        {3, true, "SCALEBEGIN = \"0\": прибор не ответил на запись этого значения.",
         QStringLiteral("Параметры файла до него записаны, этот параметр мог записаться, следующие не записывались.")},
        {1, true, "INPUTTYPE = \"25\": прибор не ответил на запись этого значения.",
         QStringLiteral("Этот параметр мог записаться, следующие не записывались.")},
        {14, false, "OPERPARAM4 = \"4\": прибор не принял это значение.",
         QStringLiteral("Параметры файла до него записаны, этот параметр не записан.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        device->setModbus(sim::Table::Holding, 2, rtINT, 7); // SCALEBEGIN, 0 in the file
        int writes = 0;
        device->onRequest = [&writes, &c](sim::Instrument& in, const QByteArray& request) {
            if (quint8(request[1]) == 16 && ++writes >= c.at) {
                in.faults.silent = c.silent;
                in.faults.exceptionCode = c.silent ? 0 : 2;
            }
        };
        test::messages().shown.clear();
        bus.traffic.clear();
        load(path("t60.xml"));
        device->onRequest = {};
        device->faults = {};
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(
            test::namesRefused(shownTexts()[0], kWriteFailed + QStringLiteral("\r\n"), QString::fromUtf8(c.named)))
            << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral(".\r\n") + c.stopped)) << shownTexts()[0].toStdString();
        // Nothing after the entry that stopped the load.
        EXPECT_EQ(requests(16), c.at - 1 + kParamAttempts);
        if (c.at == 3) {
            EXPECT_EQ(device->modbusInt(sim::Table::Holding, 2, rtINT), 0) << "carried out unanswered";
        }
        test::clock().sleepMs(4000);
    }
}

TEST_F(ConfigFiles, RealValuesLoadWithEitherDecimalSeparator)
{
    open(kTarkel64);
    for (const char* value : {"-12.25", "-12,25"}) {
        SCOPED_TRACE(value);
        test::messages().shown.clear();
        device->setModbus(sim::Table::Holding, 27, rtFLOAT, 0.0);
        load(file({"<chk name=\"KELVOID\" value=\"106\"/>",
                   QByteArray("<reg name=\"SCALEBEGIN\" value=\"") + value + "\"/>"}));
        EXPECT_EQ(shownTexts(), QStringList{kLoaded});
        EXPECT_EQ(device->modbusReal(sim::Table::Holding, 27, rtFLOAT), -12.25);
    }
    test::messages().shown.clear();
    load(file({"<chk name=\"KELVOID\" value=\"106\"/>", "<reg name=\"SCALEBEGIN\" value=\"1.000,5\"/>"}));
    expectRefusalNaming("SCALEBEGIN = \"1.000,5\": ");
}

TEST_F(ConfigFiles, ATarkel64SaveReadsItsHundredAndFourKeysAndLoadsBack)
{
    open(kTarkel64);
    save(path("t64.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_EQ(bus.traffic.size(), 104);
    ConfigDocument doc;
    QString error;
    ASSERT_TRUE(ReadConfigDocument(readAll(path("t64.xml")), doc, error));
    ASSERT_EQ(doc.entries.size(), 104);
    EXPECT_EQ(doc.entries[3].name, QStringLiteral("SCALEBEGIN"));
    EXPECT_EQ(doc.entries[3].value, QStringLiteral("-50,5"));
    EXPECT_EQ(doc.entries[28].name, QStringLiteral("POWERPAUSEVALUE"));
    EXPECT_EQ(doc.entries[28].value, QStringLiteral("-10"));
    bus.traffic.clear();
    load(path("t64.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(requests(16), 103);
}

TEST_F(ConfigFiles, ThePagesTimerStandsStillWhileAFileIsSavedOrLoaded)
{
    open(kTarkel60);
    auto* form = qobject_cast<TprForm*>(page());
    ASSERT_NE(form, nullptr);
    QTimer timer;
    form->UseConfigFiles(confignotice::kPlain, &timer);
    timer.start(100000);
    QList<bool> activeWhileExchanging;
    test::clock().onSleep = [&](qint64) { activeWhileExchanging << timer.isActive(); };
    save(path("t60.xml"));
    EXPECT_TRUE(timer.isActive());
    load(path("t60.xml"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(activeWhileExchanging.isEmpty());
    EXPECT_FALSE(activeWhileExchanging.contains(true));
    EXPECT_EQ(shownTexts(), QStringList{confignotice::kPlain});

    // A file that cannot be parsed is refused before the timer is touched.
    timer.stop();
    load(QByteArray("<broken"));
    EXPECT_FALSE(timer.isActive());
}

// A save and a load show how far they have come, one step an exchange,
// from before the first exchange; meanwhile they are the page's long
// operation: its polling stands still and the tree is held.
TEST_F(ConfigFiles, ASaveAndALoadShowTheirProgressStepByStep)
{
    open(kTarkel60);
    auto* form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
    QList<qsizetype> trafficAtBegin;
    test::progress().onBegin = [&] { trafficAtBegin << bus.traffic.size(); };
    QList<bool> held;
    test::clock().onSleep = [&](qint64) {
        held << (form->LongOperationRunning() && !main->Devices()->isEnabled() && !form->MainTimer->isActive());
    };
    QList<int> fifteen;
    for (int n = 1; n <= 15; ++n)
        fifteen << n;

    save(path("t60.xml"));
    EXPECT_EQ(test::progress().begun, QStringList{QStringLiteral("Сохранение конфигурации прибора: 15")});
    EXPECT_EQ(test::progress().steps, fifteen);
    bus.traffic.clear();
    test::progress().steps.clear();
    load(path("t60.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(test::progress().begun.value(1), QStringLiteral("Загрузка конфигурации прибора: 15"));
    EXPECT_EQ(test::progress().steps, fifteen);
    EXPECT_EQ(test::progress().ended, 2);
    EXPECT_EQ(trafficAtBegin, (QList<qsizetype>{0, 0}));
    ASSERT_FALSE(held.isEmpty());
    EXPECT_FALSE(held.contains(false));
    EXPECT_FALSE(form->LongOperationRunning());
    EXPECT_TRUE(main->Devices()->isEnabled());

    // A file refused before anything is sent shows no progress.
    load(file({"<reg name=\"FILTER\" value=\"4\"/>"}));
    EXPECT_EQ(test::progress().begun.size(), 2);
}

// Only a file holding a menu password is narrowed to its owner: a meter's
// keeps the mode of the file it replaces.
TEST_F(ConfigFiles, AFileWithoutAPasswordKeepsTheModeItReplaces)
{
    open(kTarkel60);
    writeAll(path("t60.xml"), "what stood here");
    ASSERT_EQ(::chmod(QFile::encodeName(path("t60.xml")).constData(), 0644), 0);
    save(path("t60.xml"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("t60.xml")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(readAll(path("t60.xml")), kTarkel60File);
}

// A password that stopped a load is masked in either line: refused, or
// written to an instrument that did not answer.
class ConfigPasswords : public PageTest {};

TEST_F(ConfigPasswords, APasswordThatStoppedALoadIsMaskedWhateverBecameOfIt)
{
    open(TprQuarda50::kTypeCode, TprQuarda50::Registers());
    const int password = row("PASSCONFIG").modbusRegister;
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "unanswered" : "refused");
        device->onRequest = [password, silent](sim::Instrument& in, const QByteArray& request) {
            const bool toPassword =
                quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == password;
            in.faults.silent = silent && toPassword;
            in.faults.exceptionCode = !silent && toPassword ? 2 : 0;
        };
        const ConfigLoad load = loadSavedConfigWith("PASSCONFIG", QStringLiteral("4711"));
        device->onRequest = {};
        device->faults = {};
        ASSERT_EQ(load.shown.size(), 1);
        const QString& text = load.shown[0];
        EXPECT_TRUE(text.contains(silent ? QStringLiteral("(PASSCONFIG) = \"***\": прибор не ответил на запись этого "
                                                          "значения.\r\nПараметры файла до него записаны, этот "
                                                          "параметр мог записаться, следующие не записывались.")
                                         : QStringLiteral("(PASSCONFIG) = \"***\": прибор не принял это значение.\r\n"
                                                          "Параметры файла до него записаны, этот параметр не "
                                                          "записан, следующие не записывались.")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("4711"))) << text.toStdString();
        test::clock().sleepMs(4000);
    }
}

// The instruments of the demonstration bus hold only what their pages could
// set, so what is saved from them loads back without a word. (The simulated
// Tarkel-61 to -63 keep an output state their pages do not offer, which the
// save names.)
class SimulatedConfigurations : public PageTest, public testing::WithParamInterface<int> {};

TEST_P(SimulatedConfigurations, LoadBackWithoutAWarning)
{
    open(GetParam(), {});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.xml"));
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    EXPECT_TRUE(test::messages().shown.isEmpty()) << test::messages().shown.value(0).text.toStdString();
    test::files().answers = {file};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(QStringLiteral("Загрузка файла конфигурации проведена "
                                                                         "успешно.")))
        << test::messages().shown[0].text.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DemoBus, SimulatedConfigurations,
                         testing::Values(kTarkel60, kTarkel64, 199, 51, 52, 53, 10, 11, 13, 14, 16, 17, 205),
                         [](const testing::TestParamInfo<int>& tested) { return "Code" + std::to_string(tested.param); });
// clang-format on

// A name in a file that the instrument's register cannot hold as it is, too
// long or with a character outside the code page, would reach the
// instrument cut or changed: the file is refused instead.
struct NameRegister {
    int code;
    const char* key;
    int size;
};

class NameFiles : public PageTest, public testing::WithParamInterface<NameRegister> {};

TEST_P(NameFiles, ANameTheInstrumentCannotHoldAsItIsIsRefused)
{
    const NameRegister& r = GetParam();
    open(r.code, {});
    auto* model = qobject_cast<TprModel*>(main->SelectedItem()->Node());
    ASSERT_NE(model, nullptr);
    const QString key = QString::fromLatin1(r.key);
    const QString fits = QStringLiteral("Котел 7").leftJustified(r.size, u'9');
    EXPECT_TRUE(loadSavedConfigWith(r.key, fits).shown.value(0).startsWith(kLoaded.left(46)));
    QString held;
    ASSERT_TRUE(model->ReadParam(key, held));
    EXPECT_EQ(held, fits);
    for (const QString& name : {fits + QLatin1Char('0'), QStringLiteral("Котел \u03A9"), QStringLiteral("\uFF17")}) {
        SCOPED_TRACE(name.toStdString());
        const ConfigLoad load = loadSavedConfigWith(r.key, name);
        ASSERT_EQ(load.shown.size(), 1);
        EXPECT_TRUE(test::namesRefused(load.shown[0], kCheckFailed + QStringLiteral("\r\n"), key, name))
            << load.shown[0].toStdString();
        EXPECT_EQ(load.requests, 0);
    }
    ASSERT_TRUE(model->ReadParam(key, held));
    EXPECT_EQ(held, fits);
}

// A two-relay regulator, a discrete module, a single-phase network meter.
INSTANTIATE_TEST_SUITE_P(Models, NameFiles,
                         testing::Values(NameRegister{225, "DEVICENAME", 14}, NameRegister{203, "MNAME", 14},
                                         NameRegister{173, "SERIALNUM", 22}),
                         [](const testing::TestParamInfo<NameRegister>& tested) {
                             return "Code" + std::to_string(tested.param.code);
                         });

// A register whose page shows only a check box takes from a file only what
// a click could write: the box's two codes over a whole register, and a
// Tarkel-6x's resting 0; a box of one bit carries the register's other
// bits as they are.
struct SwitchRegister {
    int code;
    const char* key;
    const char* value;
    bool loads;
};

class SwitchFiles : public PageTest, public testing::WithParamInterface<SwitchRegister> {};

TEST_P(SwitchFiles, ASwitchTakesOnlyWhatItsBoxCouldWrite)
{
    const SwitchRegister& r = GetParam();
    open(r.code, {});
    auto* model = qobject_cast<TprModel*>(main->SelectedItem()->Node());
    ASSERT_NE(model, nullptr);
    QString before;
    ASSERT_TRUE(model->ReadParam(QString::fromLatin1(r.key), before));
    const ConfigLoad load = loadSavedConfigWith(r.key, QString::fromLatin1(r.value));
    ASSERT_EQ(load.shown.size(), 1);
    if (r.loads) {
        EXPECT_TRUE(load.shown[0].startsWith(kLoaded.left(46))) << load.shown[0].toStdString();
        return;
    }
    EXPECT_TRUE(test::namesRefused(load.shown[0], kCheckFailed + QStringLiteral("\r\n"), QString::fromLatin1(r.key),
                                   QString::fromLatin1(r.value)))
        << load.shown[0].toStdString();
    EXPECT_EQ(load.requests, 0);
    QString after;
    ASSERT_TRUE(model->ReadParam(QString::fromLatin1(r.key), after));
    EXPECT_EQ(after, before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, SwitchFiles, testing::Values(
    SwitchRegister{kTarkel64, "SQRTENABLE", "2", false},
    SwitchRegister{kTarkel64, "SQRTENABLE", "65535", false},
    SwitchRegister{kTarkel64, "SQRTENABLE", "1", true},
    SwitchRegister{kTarkel60, "SQRTENABLE", "3", false},
    SwitchRegister{kTarkel60, "SQRTENABLE", "2", true},
    SwitchRegister{kTarkel60, "SQRTENABLE", "0", true},
    // A box ticked for every value above zero takes every such value, as the
    // instrument may hold one and a saved file carries it.
    SwitchRegister{14, "OUT1PENDING", "2", true},
    SwitchRegister{14, "OUT1PENDING", "1", true},
    // A box of one bit that writes the whole register as 1 or 0.
    SwitchRegister{53, "SQRT1", "2", false},
    SwitchRegister{53, "SQRT1", "1", true},
    // Three boxes of single bits: the other bits go as the file has them.
    SwitchRegister{kTarkel64, "DENYFRONTPANEL", "65535", true}),
    [](const testing::TestParamInfo<SwitchRegister>& tested) {
        return std::to_string(tested.param.code) + "_" + tested.param.key + "_" + tested.param.value;
    });
// clang-format on
