// Saving a single-phase meter's configuration and loading it back through
// the main menu: the identity and the 33 parameters, the refusal of another
// variant and of foreign keys, and a load that fails partway.

#include "app/PageFixture.h"

#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimNetMeters.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

// gtest looks PrintTo up by argument type, so both overloads stay in the global namespace, where
// the Qt types live; in the unnamed namespace below that lookup would miss them and a failed
// comparison would not print readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The save failure and the success text are compared whole. The check and load failures are only
// the head of their message: the tests add a line break and look for the refused parameter after
// it.
const QString kSaveFailed = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoadFailed = QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                           "Нет связи с прибором или конфигурация повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

// A file that can't be opened reads as "<missing>", so it is told apart from one that exists and
// is empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString golden(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/netmeters"))
        .filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
}

} // namespace

class NetMetersUlvan181Config : public PageTest {
protected:
    // gtest builds a new fixture for each test, and the directory goes with it, so a file saved by
    // one test is not there for the next.
    QTemporaryDir dir;

    // Clearing the traffic and the received requests drops what opening the page itself sent. The
    // ASSERT returns from this helper only, not from the test that called it.
    void openMeter(int code = TprUlvan18X::kUlvan181Alarm)
    {
        ASSERT_TRUE(dir.isValid());
        open(code, TprUlvan18X::Registers(), false);
        bus.traffic.clear();
        device->received.clear();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The answer to the file dialog is queued before the action is triggered, because the dialog
    // is answered while trigger() runs. Old messages go first, so shownTexts() speaks of this save
    // alone.
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    // Works as save() does, and also forgets what the meter received, so that writes found
    // afterwards belong to this load.
    void load(const QString& from)
    {
        test::messages().shown.clear();
        device->received.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
    void writeFile(const QString& to, const QByteArray& bytes)
    {
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(NetMetersUlvan181Config, SavesTheIdentityAndItsParametersAsTheGoldenFileHasThem)
{
    openMeter();
    save(path("Ulvan181.xml"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const QByteArray saved = readAll(path("Ulvan181.xml"));
    EXPECT_EQ(saved, readAll(golden("Ulvan181.xml")));
    // Counted in the saved bytes themselves: one identity line and 33 parameters, whatever the
    // golden file holds.
    EXPECT_EQ(saved.count("<chk "), 1);
    EXPECT_EQ(saved.count("<reg "), 33);

    // A read that fails three times ends the save: no file at all.
    device->holding.erase(row("DOUTPWM").modbusRegister);
    // A fresh name is needed: Ulvan181.xml already exists from the first save, so its presence
    // would prove nothing.
    save(path("lost.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kSaveFailed});
    EXPECT_FALSE(QFile::exists(path("lost.xml")));
}

TEST_F(NetMetersUlvan181Config, AFileLoadsOnlyIntoItsVariantAndNeverTouchesTheLink)
{
    openMeter(173);
    save(path("173.xml"));
    set("KELVOID", 179);
    // The file says 173 while the meter now says 179. The refusal has to come before the first
    // write, hence the empty list of written keys below.
    load(path("173.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"),
                                   QStringLiteral("KELVOID = \"173\": в приборе \"179\".")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());

    set("KELVOID", 173);
    load(path("173.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    const QStringList written = writtenKeys();
    // The same file now loads, with one write for each of the 33 parameters a save puts in it. The
    // link settings are not among them, which is why the success text leaves that tab to the user.
    EXPECT_EQ(written.size(), 33);
    for (const char* link : {"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(link))) << link;
}

TEST_F(NetMetersUlvan181Config, AFileWithoutIdentityOrWithAForeignKeyWritesNothing)
{
    openMeter();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"x\">\r\n";
    const QByteArray tail = "</config>\r\n";
    // In foreign.xml an ordinary STARTDELAY stands before the foreign key: a load that wrote while
    // it read would have sent it already. In range.xml, 101 is one above 100, the raw value the
    // page still writes for an averaging time of 8.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"nochk.xml", "  <reg name=\"STARTDELAY\" value=\"5\"/>\r\n"},
        {"foreign.xml", "  <chk name=\"KELVOID\" value=\"173\"/>\r\n  <reg name=\"STARTDELAY\" value=\"5\"/>\r\n"
                        "  <reg name=\"DEVICEADDRESS\" value=\"9\"/>\r\n"},
        {"range.xml", "  <chk name=\"KELVOID\" value=\"173\"/>\r\n  <reg name=\"MEANTIME\" value=\"101\"/>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(c.name), head + c.body + tail);
        load(path(c.name));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().front().startsWith(QStringLiteral("Ошибка при проверке файла конфигурации.")))
            << shownTexts().front().toStdString();
        EXPECT_TRUE(writtenKeys().isEmpty());
        // Asked of the meter itself: the address 9 from foreign.xml must not have taken effect.
        EXPECT_EQ(device->address, 1);
    }
}

TEST_F(NetMetersUlvan181Config, AWriteThatFailsEndsTheLoadWithTheEarlierOnesWritten)
{
    openMeter();
    save(path("Ulvan181.xml"));
    // The third parameter goes unanswered on every attempt.
    const quint16 reg = row("NETTIMEOUT").modbusRegister;
    // Function 16 writes registers, and bytes 2 and 3 carry the first register, high byte first:
    // 0x01 and 0x23 give 291. The casts keep bytes above 127 from turning negative. The fault is
    // set anew at each matching request, so every retry loses its reply while the other parameters
    // are answered.
    device->onRequest = [reg](sim::Instrument& in, const QByteArray& request) {
        if (quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == reg)
            in.faults.loseReplies = 1;
    };
    load(path("Ulvan181.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(
        test::namesRefused(shownTexts()[0], kLoadFailed + QStringLiteral("\r\n"), QStringLiteral("NETTIMEOUT = \"")))
        << shownTexts()[0].toStdString();
    // The lost replies don't undo the requests, so NETTIMEOUT appears once per attempt, three
    // times. The two parameters before it stay written, and none after it is tried.
    EXPECT_EQ(writtenKeys(),
              (QStringList{QStringLiteral("STARTDELAY"), QStringLiteral("DEVICEFUNC"), QStringLiteral("NETTIMEOUT"),
                           QStringLiteral("NETTIMEOUT"), QStringLiteral("NETTIMEOUT")}));
}
