// Saving an I/O module's configuration into a file and loading it back,
// through the main menu, against the simulated module.

#include "app/PageFixture.h"

#include "devices/brensa/prBrensa40X.h"
#include "sim/SimBrensa40X.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using test::shownTexts;

using namespace brensa;

// These tests drive the window's save and load menu actions and judge them by the file on disk,
// the message shown and the keys the simulated module received. The fixture opens the module and
// queues a file name before it triggers an action. A load passes two stages: the file is first
// checked as a whole, and a refusal there leaves the module untouched; then the entries are
// written in file order, where a failure leaves the earlier ones in place. Loads take either a
// saved file or one built from lines.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const QString kNoLink = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
// A refusal at the check means nothing was written. The offending entry follows after a line
// break, so tests match this text as a prefix.
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
// Shown once writing has begun, so the module may already hold part of the file.
const QString kWriteFailed = QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                            "Нет связи с прибором или конфигурация повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

QByteArray readAll(const QString& path)
{
    // The marker keeps a file that can't be opened distinct from an empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The simulated Brensa-400 saved under a comma locale, as the format gives it.
QString goldenPath()
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/brensa"))
        .filePath(QStringLiteral("golden/Brensa400.xml"));
}

// A configuration file of entries given as lines.
QByteArray file(const QList<QByteArray>& lines)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"x\">\r\n";
    for (const QByteArray& l : lines)
        bytes += "  " + l + "\r\n";
    return bytes + "</config>\r\n";
}

// Sets the default locale for one block. The member saved_ is constructed before the constructor
// body runs, so it holds the previous default, which the destructor puts back even when an
// assertion leaves the block early.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace

class Brensa40XConfig : public PageTest {
protected:
    QTemporaryDir dir;

    void openModule(int code = TprBrensa40X::kBrensa400Code)
    {
        ASSERT_TRUE(dir.isValid());
        open(code, TprBrensa40X::Registers(), false);
        // Opening the window may cause traffic of its own; dropping it lets tests count requests
        // from zero.
        bus.traffic.clear();
        device->received.clear();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const QString& to)
    {
        // The answer must be in place before the trigger, because the action asks for the file
        // name while it runs.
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
        QFile f(path("in.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing flushes the bytes to disk before the load opens the same path.
        f.close();
        load(path("in.xml"));
    }
};

TEST_F(Brensa40XConfig, ASavedModuleMatchesTheGoldenFileByteForByte)
{
    openModule();
    save(path("b400.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    const QByteArray golden = readAll(goldenPath());
    EXPECT_EQ(readAll(path("b400.xml")), golden);
    // One read per key in list order: the identity, then the 94 parameters.
    const QStringList reads = requests(0);
    ASSERT_EQ(reads.size(), 1 + 94);
    EXPECT_EQ(reads.front(), QStringLiteral("DEVICEID?"));
    EXPECT_EQ(reads.at(1), QStringLiteral("DEVICEFUNCTION?"));
    EXPECT_EQ(reads.back(), QStringLiteral("HOSTOUTPOWER4?"));
    EXPECT_EQ(golden.count("<chk "), 1);
    EXPECT_EQ(golden.count("<reg "), 94);
}

TEST_F(Brensa40XConfig, ASilentModuleLeavesNoFile)
{
    openModule();
    device->faults.silent = true;
    save(path("b400.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kNoLink});
    EXPECT_FALSE(QFile::exists(path("b400.xml")));
    // The save gives up after three requests instead of going on through the other 94 keys.
    EXPECT_EQ(bus.traffic.size(), 3);
}

TEST_F(Brensa40XConfig, AFileOfAnotherModelWritesNothing)
{
    openModule(TprBrensa40X::kBrensa401Code);
    save(path("b401.xml"));
    bus.clear();
    // The window stays open for the 401 while a 400 takes its place, so the mismatch shows only
    // when the module itself is asked.
    device = &bus.add(1, sim::Protocol::Modbus);
    ASSERT_TRUE(sim::populateBrensa40X(*device, TprBrensa40X::kBrensa400Code));
    load(path("b401.xml"));
    EXPECT_TRUE(shownTexts().value(0).startsWith(kCheckFailed + QStringLiteral("\r\n")));
    EXPECT_TRUE(shownTexts().value(0).contains(QStringLiteral("\": в приборе \"")));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(Brensa40XConfig, AKeyOutsideTheParameterListWritesNothing)
{
    openModule();
    // The identity fits the simulated 400 and FILTER1 is a valid entry, so only the last entry can
    // cause the refusal.
    const QByteArray id = "<chk name=\"DEVICEID\" value=\"53\"/>";
    for (const char* key : {"DEVICEADDRESS", "DEVICEBAUDRATE", "OUTTYPE1", "CLBU", "CALIBRATIONCOMMAND", "COUNTER1"}) {
        SCOPED_TRACE(key);
        test::messages().shown.clear();
        load(file({id, "<reg name=\"FILTER1\" value=\"4\"/>", QByteArray("<reg name=\"") + key + "\" value=\"1\"/>"}));
        // The refusal names the entry.
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"), QString::fromLatin1(key),
                                       QStringLiteral("1")))
            << shownTexts()[0].toStdString();
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
    // FILTER1 stands before the refused entry, yet keeps 2 instead of taking 4: the check covers
    // the whole file before the first write.
    EXPECT_EQ(get("FILTER1"), 2);
}

TEST_F(Brensa40XConfig, WhenTheModuleFallsSilentAtTheThirdWriteTheFirstTwoStay)
{
    openModule();
    int writes = 0;
    // The original handler is copied because the next line replaces it, and the new one must still
    // call it for values to be stored.
    const auto firmware = device->onWrite;
    device->onWrite = [&writes, firmware](sim::Instrument& in, const sim::WriteEvent& e) {
        // The count includes repeats. Writes 1 and 2 are FILTER1 and HBT1; the third, STARTDELAY,
        // is carried out but not answered, and its two repeats are counts 4 and 5.
        if (++writes == 3)
            in.faults.silent = true;
        firmware(in, e);
    };
    load(file({"<chk name=\"DEVICEID\" value=\"53\"/>", "<reg name=\"FILTER1\" value=\"4\"/>",
               "<reg name=\"HBT1\" value=\"99,5\"/>", "<reg name=\"STARTDELAY\" value=\"9\"/>",
               "<reg name=\"NETTIMEOUT\" value=\"77\"/>"}));
    ASSERT_EQ(shownTexts().size(), 1);
    // No answer came, so the entry may have landed: a silent module still
    // carries a write out.
    EXPECT_TRUE(test::namesRefused(shownTexts()[0], kWriteFailed + QStringLiteral("\r\n"),
                                   QStringLiteral("STARTDELAY = \"9\": прибор не ответил на запись этого значения.")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral(
        ".\r\nПараметры файла до него записаны, этот параметр мог записаться, следующие не записывались.")))
        << shownTexts()[0].toStdString();
    EXPECT_EQ(get("FILTER1"), 4);
    EXPECT_EQ(get("HBT1"), 99.5);
    EXPECT_EQ(get("STARTDELAY"), 9);
    // Three attempts at the third entry, none at the fourth.
    EXPECT_EQ(writtenKeys(),
              (QStringList{QStringLiteral("FILTER1"), QStringLiteral("HBT1"), QStringLiteral("STARTDELAY"),
                           QStringLiteral("STARTDELAY"), QStringLiteral("STARTDELAY")}));
    EXPECT_EQ(get("NETTIMEOUT"), 50);
}

TEST_F(Brensa40XConfig, RealValuesSavedUnderOneLocaleLoadUnderAnother)
{
    openModule();
    {
        // This locale ends with the block, before the file is loaded.
        LocaleScope dot(QLocale::c());
        save(path("dot.xml"));
    }
    // Proves the file really holds a point, so the load below does cross locales. Both values,
    // 150.5 and 60.25, are exact in binary and can be compared for equality. They are zeroed next,
    // so only a working load can bring them back.
    EXPECT_TRUE(readAll(path("dot.xml")).contains("<reg name=\"HBT1\" value=\"150.5\"/>"));
    set("HBT1", 0);
    set("P21", 0);
    {
        LocaleScope comma{QLocale(QLocale::Russian)};
        load(path("dot.xml"));
    }
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(get("HBT1"), 150.5);
    EXPECT_EQ(get("P21"), 60.25);
}
