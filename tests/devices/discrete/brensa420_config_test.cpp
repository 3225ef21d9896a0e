// Saving the discrete module's configuration and loading it back through
// the main menu: the list its revision has, the refusal of another model,
// and the link settings that no file touches.

#include "app/PageFixture.h"

#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const QString kUnsupported = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                            "Сохранение конфигурации не поддерживается в данной модификации прибора.");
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

QString golden(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/discrete"))
        .filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
}

} // namespace

class DiscreteBrensa420Config : public PageTest {
protected:
    QTemporaryDir dir;

    void openModule()
    {
        ASSERT_TRUE(dir.isValid());
        open(TprBrensa420::kTypeCode, TprBrensa420::Registers(), false);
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

// What each revision saves, byte for byte: the identity, then its list. A
// reply of the revision lost on the way is asked again, so a module of
// revision 17 keeps its list.
TEST_F(DiscreteBrensa420Config, EachRevisionSavesItsListAsTheGoldenFileHasIt)
{
    const struct {
        const char* name;
        int revision;
        int revisionLost;
        int parameters;
    } cases[] = {
        {"Brensa420-rev17.xml", 17, 0, 50},
        {"Brensa420-rev16.xml", 16, 0, 22},
        {"Brensa420-rev17.xml", 17, 1, 50},
        {"Brensa420-rev17.xml", 17, 2, 50},
    };
    openModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.revisionLost);
        set("REVID", c.revision);
        loseReadsOf("REVID", c.revisionLost);
        test::messages().shown.clear();
        save(path(c.name));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        const QByteArray saved = readAll(path(c.name));
        EXPECT_EQ(saved, readAll(golden(c.name)));
        EXPECT_EQ(saved.count("<chk "), 3);
        EXPECT_EQ(saved.count("<reg "), c.parameters);
        device->onRequest = {};
    }
}

// A revision that does not answer its retries decides no list: the save
// says so before any dialog, and no file is written.
TEST_F(DiscreteBrensa420Config, AnUnreadRevisionSavesNothing)
{
    openModule();
    loseReadsOf("REVID", kParamAttempts);
    save(path("x.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n")
                                        + UnknownVariantText(QStringLiteral("REVID"))});
    EXPECT_TRUE(test::files().captions.isEmpty());
    EXPECT_FALSE(QFile::exists(path("x.xml")));
}

TEST_F(DiscreteBrensa420Config, AnotherModelIsRefusedBeforeAnyDialog)
{
    openModule();
    set("KELVOID2", 201);
    save(path("x.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kUnsupported});
    EXPECT_TRUE(test::files().captions.isEmpty());
    EXPECT_FALSE(QFile::exists(path("x.xml")));
}

TEST_F(DiscreteBrensa420Config, AFileLoadsOnlyIntoItsRevisionAndNeverTouchesTheLink)
{
    openModule();
    save(path("rev17.xml"));
    set("REVID", 16);
    load(path("rev17.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"),
                                   QStringLiteral("REVID = \"17\": в приборе \"16\".")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());

    set("REVID", 17);
    load(path("rev17.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    const QStringList written = writtenKeys();
    EXPECT_EQ(written.size(), 50);
    for (const char* link : {"NETADDR", "NETBDRT", "MDBFMT", "DCSFMT"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(link))) << link;
    EXPECT_EQ(device->address, 1);
}

// A file holds only what the page could have written.
TEST_F(DiscreteBrensa420Config, ValuesThePageNeverWritesKeepAFileOut)
{
    openModule();
    // clang-format off
    const ConfigCase cases[] = {
        {"FILTER2", "7", false},     {"FILTER2", "3", true},   {"ICON1", "6", false},
        {"ICON2", "1", true},        {"TPWM1", "-5", false},   {"TPWM1", "99999", true},
        {"OUTDIGFUNC3", "0", false}, {"PMAX4", "100,5", false}, {"SRTIME2", "2,5", false},
    };
    // clang-format on
    expectConfigLoads(cases, kLoaded);
}
