// Saving a three-phase meter's configuration and loading it back through
// the main menu: the identity and the 68 parameters of every variant, the
// refusal of another variant and of foreign keys, and the file dialogs
// cancelled.

#include "app/PageFixture.h"

#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimNetMeters.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using test::shownTexts;

// GoogleTest finds these printers by argument-dependent lookup, so they stand in the global
// namespace beside QString and not in the anonymous one below. Without them a failed comparison
// would print the strings as containers of characters, unreadable for Cyrillic text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The fixed part of a refusal. A line break and the reason may follow it, so the tests compare it
// as a beginning and not as the entire message.
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

// A file that can't be opened gives a marker text instead of empty bytes. The marker holds no chk
// or reg element, so the counts below fail rather than pass over a save that wrote nothing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The path starts from the source directory fixed at compile time, so the golden file is found
// whatever directory the test is run from.
QString golden(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/netmeters"))
        .filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
}

} // namespace

class NetMetersUlvan191Config : public PageTest {
protected:
    QTemporaryDir dir;

    // Opens the page outside protected mode, then drops what opening it put on the line, so that
    // the checks see just the traffic of the action under test. A failed ASSERT here leaves this
    // helper, not the test that called it.
    void openMeter(int code = TprUlvan19X::kUlvan191Alarm)
    {
        ASSERT_TRUE(dir.isValid());
        open(code, TprUlvan19X::Registers(), false);
        bus.traffic.clear();
        device->received.clear();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The dialog's answer has to be in place before the trigger, because the action asks for the
    // file name while it runs.
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    // Clears what the meter received as well as the messages, so writtenKeys() afterwards speaks
    // of this load alone, even after an earlier load or save in the same test.
    void load(const QString& from)
    {
        test::messages().shown.clear();
        device->received.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
    // Opened without text mode, so the CRLF line ends in the given bytes reach the disk unchanged
    // on every platform.
    void writeFile(const QString& to, const QByteArray& bytes)
    {
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(NetMetersUlvan191Config, EveryVariantSavesTheIdentityAndItsParametersAsTheGoldenFileHasThem)
{
    for (const int code : TprUlvan19X::kTypeCodes) {
        SCOPED_TRACE(code);
        // The bus is emptied before the next variant is opened, and each save goes to the same
        // path as the one before.
        bus.clear();
        openMeter(code);
        save(path("Ulvan191.xml"));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        QByteArray saved = readAll(path("Ulvan191.xml"));
        // One chk element carries the type code. The 68 parameters are the same number for all
        // variants, including those that show fewer outputs.
        EXPECT_EQ(saved.count("<chk "), 1);
        EXPECT_EQ(saved.count("<reg "), 68);
        // The golden file belongs to one variant. The others stop at the counts.
        if (code != TprUlvan19X::kUlvan191Alarm)
            continue;
        EXPECT_EQ(saved, readAll(golden("Ulvan191.xml")));
        // Loaded back, every parameter is written in the file's order, the link's settings never.
        load(path("Ulvan191.xml"));
        EXPECT_EQ(shownTexts(), QStringList{kLoaded});
        const QStringList written = writtenKeys();
        // With 68 keys written, index 0 is the first and index 67 the last, so the two names below
        // pin both ends of the order.
        EXPECT_EQ(written.size(), 68);
        EXPECT_EQ(written.value(0), QStringLiteral("STARTDELAY"));
        EXPECT_EQ(written.value(67), QStringLiteral("ENERGYMEASURETIME"));
        for (const char* link : {"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"})
            EXPECT_FALSE(written.contains(QString::fromLatin1(link))) << link;
    }
}

TEST_F(NetMetersUlvan191Config, AFileOfAnotherTypeCodeOrWithAForeignKeyWritesNothing)
{
    openMeter(175);
    // The file is saved while the meter still reports 175. The code is changed to 177 afterwards,
    // so the file and the meter disagree on nothing but the type.
    save(path("175.xml"));
    set("KELVOID", 177);
    load(path("175.xml"));
    // An ASSERT, because the next check indexes the first message.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"),
                                   QStringLiteral("KELVOID = \"175\": в приборе \"177\".")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());

    set("KELVOID", 175);
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"x\">\r\n";
    const QByteArray tail = "</config>\r\n";
    // Each body breaks one thing: no type code, two kinds of key that don't belong, a value above
    // its range, and a code its list doesn't have. MEANTIMEB ends at 100, so 101 is the first
    // value too large. The files with a wrong key put a valid STARTDELAY before it: if the load
    // wrote while it read, that key would show up in writtenKeys().
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"nochk.xml", "  <reg name=\"STARTDELAY\" value=\"5\"/>\r\n"},
        // A key of the meter, but not of its configuration: written by no page.
        {"foreign.xml", "  <chk name=\"KELVOID\" value=\"175\"/>\r\n  <reg name=\"STARTDELAY\" value=\"5\"/>\r\n"
                        "  <reg name=\"CALIBRATIONCOMMAND\" value=\"29\"/>\r\n"},
        {"unknown.xml", "  <chk name=\"KELVOID\" value=\"175\"/>\r\n  <reg name=\"STARTDELAY\" value=\"5\"/>\r\n"
                        "  <reg name=\"NOSUCHKEY\" value=\"1\"/>\r\n"},
        {"range.xml", "  <chk name=\"KELVOID\" value=\"175\"/>\r\n  <reg name=\"MEANTIMEB\" value=\"101\"/>\r\n"},
        {"code.xml", "  <chk name=\"KELVOID\" value=\"175\"/>\r\n  <reg name=\"DOUTFUNC2\" value=\"8\"/>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(c.name), head + c.body + tail);
        load(path(c.name));
        ASSERT_EQ(shownTexts().size(), 1);
        // Just the first sentence is compared, since the rest of the message depends on what was
        // wrong.
        EXPECT_TRUE(shownTexts().front().startsWith(QStringLiteral("Ошибка при проверке файла конфигурации.")))
            << shownTexts().front().toStdString();
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
}

TEST_F(NetMetersUlvan191Config, CancelledFileDialogsKeepTheTimerAndWriteNothing)
{
    openMeter();
    for (const char* action : {"miSaveConfig", "miLoadConfig"}) {
        SCOPED_TRACE(action);
        // An empty name is what Qt's file dialogs return when the user cancels.
        test::files().answers = {QString()};
        find<QAction>(action)->trigger();
        // Returning early on a cancelled dialog must leave the refresh timer running, or the page
        // would stop updating.
        EXPECT_TRUE(form->MainTimer->isActive());
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
}
