// Saving the Brensa-410's configuration and loading it back through the
// main menu: the list each revision saves, what keeps a save from starting
// or from finishing, and the files a module refuses before anything is
// written.

#include "app/PageFixture.h"

#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

// Stays in the global namespace, where QStringList lives: GoogleTest finds PrintTo by
// argument-dependent lookup and would miss it inside the unnamed namespace below.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const QString kUnsupported = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                            "Сохранение конфигурации не поддерживается в данной модификации прибора.");
const QString kNoLink = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

// A file that cannot be opened reads as a marker, so a failed comparison shows it apart from an
// empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString golden(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules"))
        .filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
}

} // namespace

// The page is opened once per test and stays open, so what a test sets in the module carries over
// to its later saves and loads.
class IoModulesBrensa410Config : public PageTest {
protected:
    QTemporaryDir dir;

    // Opening the page talks to the module too. Clearing the traffic afterwards lets requests(0)
    // start at the test's own first action.
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        open(TprBrensa410::kTypeCode, TprBrensa410::Registers(), false);
        bus.traffic.clear();
        device->received.clear();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The path is queued before the trigger, because the file dialog asks for it while the action
    // runs. Old messages go first, so shownTexts() afterwards holds this save's alone.
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    // Works as save() does, and also empties the module's received writes, so writtenKeys()
    // afterwards tells what this load wrote.
    void load(const QString& from)
    {
        test::messages().shown.clear();
        device->received.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
    // Puts the body inside the declaration and the root element, so a caller gives only the chk
    // and reg lines. The file is closed when f goes out of scope, before a load reads it.
    void write(const QString& to, const QByteArray& body)
    {
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<config device=\"Brensa\">\r\n" + body
                + "</config>\r\n");
    }
};

// What each revision saves, byte for byte: the identity, then its list.
TEST_F(IoModulesBrensa410Config, EachRevisionSavesItsListAsTheGoldenFileHasIt)
{
    const struct {
        const char* name;
        int revision;
        int parameters;
    } cases[] = {
        {"Brensa410-rev17.xml", 17, 69},
        {"Brensa410-rev16.xml", 16, 80},
    };
    // The page is not reopened between the cases: each save asks REVID again and picks its list by
    // the answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("REVID", c.revision);
        save(path(c.name));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        const QByteArray saved = readAll(path(c.name));
        EXPECT_EQ(saved, readAll(golden(c.name)));
        // The identities are KELVOID, KELVOID2 and REVID. Counting the entries also catches a
        // golden file that was replaced together with a changed list.
        EXPECT_EQ(saved.count("<chk "), 3);
        EXPECT_EQ(saved.count("<reg "), c.parameters);
    }
}

// A revision that does not answer its retries saves nothing: the save says
// so before any dialog, as it refuses another model of the family; a reply
// lost once is asked again, and revision 17 keeps its list.
TEST_F(IoModulesBrensa410Config, ASaveStopsAtAnIdentityItCannotReadOrAModelNotItsOwn)
{
    // Cancelled in its dialog: the variant was asked, nothing else.
    save(QString());
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(requests(0),
              (QStringList{QStringLiteral("KELVOID?"), QStringLiteral("KELVOID2?"), QStringLiteral("REVID?")}));
    test::files().captions.clear();

    // Only the first read of REVID is lost, so the retry gets 17 and the file must equal the
    // golden one byte for byte.
    loseReadsOf("REVID", 1);
    save(path("lost.xml"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(readAll(path("lost.xml")), readAll(golden("Brensa410-rev17.xml")));
    test::files().captions.clear();

    device->received.clear();
    // Without its register the module has no REVID to answer with, however often it is asked.
    device->holding.erase(row("REVID").modbusRegister);
    save(path("unread.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n")
                                        + UnknownVariantText(QStringLiteral("REVID"))});
    // No caption means that no file dialog was opened: the refusal came before a path was asked
    // for.
    EXPECT_TRUE(test::files().captions.isEmpty());
    EXPECT_FALSE(QFile::exists(path("unread.xml")));
    EXPECT_EQ(readsOf("MNAME"), 0);

    set("REVID", 17);
    set("KELVOID2", 203);
    // REVID answers again, so the refusal below rests on KELVOID2 alone, 203 where this model has
    // 202.
    test::files().captions.clear();
    save(path("x.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kUnsupported});
    EXPECT_TRUE(test::files().captions.isEmpty());
    EXPECT_FALSE(QFile::exists(path("x.xml")));
}

TEST_F(IoModulesBrensa410Config, AFileLoadsOnlyIntoAModuleOfItsEveryIdentity)
{
    save(path("rev17.xml"));
    ASSERT_TRUE(shownTexts().isEmpty());
    const QByteArray rev17 = readAll(path("rev17.xml"));
    // Cuts out the parameter lines, from the first reg entry up to the closing root tag. Each
    // refused file carries these same valid lines, so only its identities can keep it out.
    const QByteArray regs = rev17.mid(rev17.indexOf("  <reg "), rev17.indexOf("</config>") - rev17.indexOf("  <reg "));
    // A row sets missing, when the file lacks an identity, or differs, when it holds a wrong one.
    // Identities are compared as text: "0200" is refused although it is the same number as 200.
    // With none in the file, the first, KELVOID, is the one named.
    const struct {
        const char* what;
        QByteArray checks;
        const char* missing = nullptr; // the identity the refusal names
        const char* differs = nullptr; // or the identity the module does not answer to
    } refused[] = {
        {"a revision of its own",
         "  <chk name=\"KELVOID\" value=\"200\"/>\r\n  <chk name=\"KELVOID2\" value=\"202\"/>\r\n"
         "  <chk name=\"REVID\" value=\"16\"/>\r\n",
         nullptr, "REVID = \"16\": в приборе \"17\"."},
        {"no identity", "", "KELVOID"},
        // A Brensa-412 file names the family's code alone.
        {"fewer identities", "  <chk name=\"KELVOID\" value=\"200\"/>\r\n", "KELVOID2"},
        {"a code written otherwise",
         "  <chk name=\"KELVOID\" value=\"0200\"/>\r\n  <chk name=\"KELVOID2\" value=\"202\"/>\r\n"
         "  <chk name=\"REVID\" value=\"17\"/>\r\n",
         nullptr, "KELVOID = \"0200\": в приборе \"200\"."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        write(path("x.xml"), r.checks + regs);
        load(path("x.xml"));
        const QString missing = r.missing
                                    ? QStringLiteral("\r\nВ файле нет записи для проверки прибора (chk) с ключом %1.")
                                          .arg(QString::fromLatin1(r.missing))
                                    : QString();
        if (r.differs) {
            ASSERT_EQ(shownTexts().size(), 1);
            EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"),
                                           QString::fromUtf8(r.differs)))
                << shownTexts()[0].toStdString();
        } else {
            EXPECT_EQ(shownTexts(), QStringList{kCheckFailed + missing});
        }
        // The file held a full parameter list, so an empty result shows that the identities are
        // checked before the first write.
        EXPECT_TRUE(writtenKeys().isEmpty());
    }

    // The same parameters with their true identities load, which shows that the refusals above
    // came from the chk lines.
    load(path("rev17.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(writtenKeys().size(), 69);

    // Both lists together: every key either revision saves loads.
    set("REVID", 16);
    // Saved with REVID at 16, so the file's identities match the module when the joined file is
    // loaded below.
    save(path("rev16.xml"));
    const QByteArray rev16 = readAll(path("rev16.xml"));
    // Drops the closing tag so that one more parameter fits inside the root: the 80 of revision 16
    // and SQRT make the 81 expected below.
    QByteArray both = rev16.left(rev16.indexOf("</config>"));
    both += "  <reg name=\"SQRT\" value=\"5\"/>\r\n</config>\r\n";
    // Written directly, since write() would wrap this complete document in a second root.
    QFile f(path("both.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(both);
    // f is still in scope during the load, so it must be closed here for the buffered bytes to
    // reach the disk.
    f.close();
    load(path("both.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    const QStringList written = writtenKeys();
    EXPECT_EQ(written.size(), 81);
    // The link settings stay out of a load, as the success message tells the operator to set that
    // tab by hand.
    for (const char* link : {"NETADDR", "NETBDRT", "MDBFMT", "DCSFMT"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(link))) << link;
    // Read from the module itself: the added parameter arrived with its value, not just its key.
    EXPECT_EQ(get("SQRT"), 5);
}

// A file holds only what the page could have written.
TEST_F(IoModulesBrensa410Config, ValuesThePageNeverWritesKeepAFileOut)
{
    set("REVID", 16);
    // clang-format off
    const ConfigCase cases[] = {
        {"ICON1", "6", false},       {"ICON1", "8", true},     {"ICON2", "32", true},
        {"ICON3", "3", false},       {"ICON3", "4", true},     {"TINDICATION", "0", false},
        {"TINDICATION", "255", true}, {"IFCH3", "49", true},   {"NETWDT", "65536", false},
    };
    // clang-format on
    expectConfigLoads(cases, kLoaded);
}
