// The Brensa-45X page frame over a simulated module: the tabs at their
// places and the output tabs by the variant, protected mode, the interface,
// general and service tabs, and the configuration file.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/page/ConfigFileUnit.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Cp1251.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using test::shownTexts;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr int kCommon = 23;
constexpr int kService = 24;
// The output tabs: current outputs and their parameters, discrete outputs
// and theirs.
constexpr int kOutputTabs[] = {2, 6, 3, 7};

const QString kSaveFailed = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");

QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + u'?';
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString guard() { return QString::number(chosen::kBrensa45XServiceGuard); }

} // namespace

class Brensa45XPage : public Brensa45XPageTest {
protected:
    QTemporaryDir dir;

    QList<bool> outputTabsShown() const
    {
        QList<bool> shown;
        for (int index : kOutputTabs)
            shown << form->pcMain->isTabVisible(index);
        return shown;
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

// Every tab at its place with its caption and help; the output tabs by the
// device code read at show with its retries: a current-output module, a
// discrete-output one (also after a lost reply), and one whose code cannot
// be read, which shows neither kind and says why, until a later show reads
// its code.
TEST_F(Brensa45XPage, TabsKeepTheirPlacesAndTheVariantChoosesTheOutputTabs)
{
    struct Tab {
        const char* name;
        const char* caption;
        int help;
    };
    // clang-format off
    const Tab tabs[] = {
        {"TabSheet1", "Интерфейс связи", 324}, {"TabSheet2", "Входы", 325}, {"TabSheet5", "Аналоговые выходы", 328},
        {"TabSheet16", "Дискретные выходы", 0}, {"TabSheet3", "Параметры аналоговых входов", 326},
        {"TabSheet24", "Параметры дискретных входов", 0}, {"TabSheet11", "Параметры аналоговых выходов", 0},
        {"TabSheet23", "Параметры дискретных выходов", 0}, {"TabSheet25", "Внешнее управление", 0},
        {"TabSheet6", "Регулятор 1", 0}, {"TabSheet8", "Регулятор 2", 0}, {"TabSheet12", "Регулятор 3", 0},
        {"TabSheet13", "Регулятор 4", 0}, {"TabSheet9", "Нормирующие преобразователи", 0},
        {"TabSheet10", "Компараторы", 0}, {"TabSheet14", "Таймер 1", 0}, {"TabSheet17", "Таймер 2", 0},
        {"TabSheet18", "Таймер 3", 0}, {"TabSheet19", "Таймер 4", 0}, {"TabSheet15", "Программа 1", 0},
        {"TabSheet20", "Программа 2", 0}, {"TabSheet21", "Программа 3", 0}, {"TabSheet22", "Программа 4", 0},
        {"TabSheet4", "Общие", 327}, {"TabSheet7", "Служебные", 0},
    };
    // clang-format on
    openModule();
    EXPECT_EQ(form->HelpContext(), 323);
    ASSERT_EQ(form->pcMain->count(), int(std::size(tabs)));
    for (int i = 0; i < int(std::size(tabs)); ++i) {
        EXPECT_EQ(form->pcMain->widget(i)->objectName(), QString::fromLatin1(tabs[i].name)) << i;
        EXPECT_EQ(form->pcMain->tabText(i), QString::fromUtf8(tabs[i].caption)) << i;
        EXPECT_EQ(form->pcMain->widget(i)->property("HelpContext").toInt(), tabs[i].help) << i;
    }
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    EXPECT_FALSE(form->pcMain->isTabVisible(kService));
    EXPECT_EQ(readsOf("DEVICECODE"), 1);
    EXPECT_EQ(outputTabsShown(), (QList<bool>{true, true, false, false}));
    set("DEVICECODE", TprBrensa45X::kBrensa451);
    reopen();
    EXPECT_EQ(outputTabsShown(), (QList<bool>{false, false, true, true}));
    loseReadsOf("DEVICECODE", 1);
    reopen();
    EXPECT_EQ(outputTabsShown(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(shownTexts().isEmpty());
    device->received.clear();
    drop("DEVICECODE");
    reopen();
    EXPECT_EQ(outputTabsShown(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(readsOf("DEVICECODE"), kParamAttempts);
    EXPECT_EQ(shownTexts(), QStringList{UnknownVariantText(QStringLiteral("DEVICECODE"))});
    showTab(1);
    test::snapshot(main.get(), QStringLiteral("brensa45x-variant-unread"));
    set("DEVICECODE", TprBrensa45X::kBrensa452);
    reopen();
    EXPECT_EQ(outputTabsShown(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(Brensa45XPage, TheServiceTabGoesOneTickAfterProtectedMode)
{
    openModule(true);
    ASSERT_TRUE(form->pcMain->isTabVisible(kService));
    const int mark = requestsSince(0);
    showTab(kService);
    EXPECT_EQ(requestsSince(mark), 22);
    test::snapshot(main.get(), QStringLiteral("brensa45x-service"));
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(kService));
}

// 0, 248 and abc are refused with nothing written; 247 moves the page's
// requests and turns the caption into its parenthesised form.
TEST_F(Brensa45XPage, TheAddressTakesOneTo247AndMovesThePage)
{
    openModule();
    tick();
    const QString shown = form->CaptionLabel();
    ASSERT_TRUE(shown.endsWith(QStringLiteral(" /адрес: 1"))) << shown.toStdString();
    const QString caption = shown.chopped(int(QStringLiteral(" /адрес: 1").size()));
    for (const char* wrong : {"0", "248", "abc"}) {
        const int beeps = test::beeper().beeps;
        enter("edAddress", QString::fromLatin1(wrong));
        EXPECT_TRUE(control<TEdit>("edAddress")->Refused()) << wrong;
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << wrong;
        escape("edAddress");
    }
    EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty());
    enter("edAddress", QStringLiteral("247"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("247")});
    EXPECT_EQ(form->CaptionLabel(), caption + QStringLiteral(" -  (адрес: 247)"));
    const int mark = requestsSince(0);
    tick();
    ASSERT_EQ(requestsSince(mark), 3);
    EXPECT_EQ(quint8(bus.traffic.back()[0]), 247);
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-1"));
    test::snapshot(main.get(), QStringLiteral("brensa45x-interface"));
}

// The name takes a byte a character: one its code page cannot hold is
// refused (red, a beep, nothing written), never sent as another character.
TEST_F(Brensa45XPage, TheNameRefusesWhatItsCodePageCannotHold)
{
    openModule();
    form->pcMain->setCurrentIndex(kCommon);
    tick();
    const struct {
        const char* typed;
        bool written;
    } cases[] = {{"Sämple", false}, {"Печь №2 €", true}, {"Sample", true}, {"Ω", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = int(writesTo("DEVICENAME").size());
        const int beeps = test::beeper().beeps;
        enter("edDeviceName", QString::fromUtf8(c.typed));
        EXPECT_EQ(int(writesTo("DEVICENAME").size()) - before, c.written ? 1 : 0);
        EXPECT_EQ(control<TEdit>("edDeviceName")->Refused(), !c.written);
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
        if (c.written) {
            EXPECT_EQ(writesTo("DEVICENAME").last(), QString::fromLatin1(cp1251::encode(QString::fromUtf8(c.typed))));
        }
        escape("edDeviceName");
    }
}

TEST_F(Brensa45XPage, TheGeneralTabShowsItsTenRegisters)
{
    openModule();
    form->pcMain->setCurrentIndex(kCommon);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark), reads({"DEVICENAME", "FIRMWARE", "DEVICECODE", "OPERATINGTIME", "STARTDELAY", "NETWDT",
                                     "ALARMMASK", "ALARMDELAY", "DEVICEDIAG", "VERIFYCRC"}));
    EXPECT_EQ(textOf("edDeviceName"), QStringLiteral("Сушильная камера 2"));
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("80h: Brensa-450"));
    EXPECT_EQ(textOf("edNetWDT"), QStringLiteral("5,0"));
    const struct {
        double word;
        const char* diagnosis;
    } cases[] = {{0x10, "Нет ошибок"}, {0x10000, "Код ошибки: 10000"}, {0x23, "Код ошибки: 0023"}};
    for (const auto& c : cases) {
        set("DEVICEDIAG", c.word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.diagnosis)) << c.word;
    }
    set("VERIFYCRC", 26);
    set("NETWDT", 1);
    tick();
    EXPECT_EQ(textOf("edVerifyCRC"), QStringLiteral("001A"));
    EXPECT_EQ(textOf("edNetWDT"), QStringLiteral("0,1"));
    test::snapshot(main.get(), QStringLiteral("brensa45x-common"));
}

TEST_F(Brensa45XPage, TheGeneralTabsEntriesTakeTheirRanges)
{
    openModule();
    showTab(kCommon);
    struct Case {
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // none: refused
    };
    const Case cases[] = {
        {"edNetWDT", "NETWDT", "1", "10"},
        {"edNetWDT", "NETWDT", "2,5", "25"},
        {"edNetWDT", "NETWDT", "999", "9990"},
        {"edNetWDT", "NETWDT", "-1", nullptr},
        {"edDelayF", "ALARMDELAY", "9999", "9999"},
        {"edDelayF", "ALARMDELAY", "-1", nullptr},
        {"edDelayF", "ALARMDELAY", "007", "7"},
        {"edStartBlockTime", "STARTDELAY", "0", nullptr},
        {"edStartBlockTime", "STARTDELAY", "255", "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        const QStringList before = writesTo(c.key);
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), c.written == nullptr);
        const QStringList after = writesTo(c.key);
        if (c.written)
            EXPECT_EQ(after, before + QStringList{QString::fromLatin1(c.written)});
        else
            EXPECT_EQ(after, before);
        escape(c.edit);
    }
}

// ALARMMASK 5 ticks the first input's sensor break and under-range; a click
// writes the mask with its bit changed, nothing after a failed read.
TEST_F(Brensa45XPage, TheAlarmBoxesWriteTheirBitOfTheMask)
{
    openModule();
    showTab(kCommon);
    EXPECT_TRUE(box("chbBurn1")->isChecked());
    EXPECT_TRUE(box("chbUnr1")->isChecked());
    EXPECT_FALSE(box("chbOvr1")->isChecked());
    EXPECT_EQ(box("chbShort4")->property("Tag").toInt(), 15);
    EXPECT_EQ(box("chbOvr2")->property("Tag").toInt(), 5);
    EXPECT_EQ(sentBy([this] { click("chbOvr1"); }), QStringList{QStringLiteral("ALARMMASK=7")});
    drop("ALARMMASK");
    tick();
    for (const char* stem : {"chbBurn", "chbOvr", "chbUnr", "chbShort"})
        for (int n = 1; n <= 4; ++n) {
            const QByteArray name = QByteArray(stem) + QByteArray::number(n);
            EXPECT_EQ(box(name.constData())->checkState(), Qt::PartiallyChecked) << name.constData();
        }
    EXPECT_TRUE(sentBy([this] { click("chbOvr3"); }).isEmpty());
}

// Each click asks the module afresh and turns compensation the other way
// behind the guard: off while bit 4 is set, on again once it is clear.
TEST_F(Brensa45XPage, TheCompensationBoxFollowsAFreshReadOfTheStatusWord)
{
    openModule(true);
    showTab(kService);
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }),
              (QStringList{QStringLiteral("DEVICEDIAG?"), QStringLiteral("CALIBRATIONENABLE=") + guard(),
                           QStringLiteral("CALIBRATIONCOMMAND=21")}));
    tick();
    EXPECT_TRUE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }),
              (QStringList{QStringLiteral("DEVICEDIAG?"), QStringLiteral("CALIBRATIONENABLE=") + guard(),
                           QStringLiteral("CALIBRATIONCOMMAND=20")}));
    tick();
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    // The box's last refresh said off; the module, asked at the click, says on.
    set("DEVICEDIAG", 0);
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }).last(), QStringLiteral("CALIBRATIONCOMMAND=20"));
    tick();
    drop("DEVICEDIAG");
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }), QStringList{QStringLiteral("DEVICEDIAG?")});
}

// The file of a current-output module byte for byte: one check key and 217
// parameters read in order, after the variant; a save whose first read
// fails writes no file.
TEST_F(Brensa45XPage, TheConfigurationFileMatchesTheGoldenFile)
{
    ASSERT_TRUE(dir.isValid());
    openModule();
    bus.traffic.clear();
    save(path("m.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty()) << test::shownTexts().join(u'|').toStdString();
    const QByteArray golden =
        readAll(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/brensa45x/golden/Brensa450.xml"));
    EXPECT_EQ(readAll(path("m.xml")), golden);
    EXPECT_EQ(golden.count("<chk "), 1);
    EXPECT_EQ(golden.count("<reg "), 217);
    EXPECT_EQ(requests(0).size(), 1 + 1 + 217);
    drop("DEVICEID");
    save(path("none.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kSaveFailed});
    EXPECT_FALSE(QFile::exists(path("none.xml")));
}

// The variants share their identity and their key list while their outputs
// differ: a discrete-output module's file names its variant, and a file is
// taken only by a module of its own variant, which the refusal names
// before anything is written. A module that does not tell its variant
// saves nothing.
TEST_F(Brensa45XPage, AFileLoadsOnlyIntoItsOwnVariant)
{
    ASSERT_TRUE(dir.isValid());
    openModule();
    save(path("450.xml"));
    set("DEVICECODE", TprBrensa45X::kBrensa451);
    save(path("451.xml"));
    const QByteArray file451 = readAll(path("451.xml"));
    EXPECT_EQ(file451,
              QByteArray(readAll(path("450.xml")))
                  .replace("<chk name=\"DEVICEID\" value=\"60\"/>\r\n",
                           "<chk name=\"DEVICEID\" value=\"60\"/>\r\n  <chk name=\"DEVICECODE\" value=\"131\"/>\r\n"));
    set("DEVICECODE", TprBrensa45X::kBrensa452);
    save(path("452.xml"));
    const struct {
        int module;
        const char* file;
        const char* refusal; // none: it loads
    } cases[] = {
        {TprBrensa45X::kBrensa450, "451.xml", "Файл сохранен из модуля Brensa-451 и не подходит модулю Brensa-450"},
        {TprBrensa45X::kBrensa450, "452.xml", "Файл сохранен из модуля Brensa-452 и не подходит модулю Brensa-450"},
        {TprBrensa45X::kBrensa451, "450.xml", "Файл сохранен из модуля Brensa-450 и не подходит модулю Brensa-451"},
        {TprBrensa45X::kBrensa452, "451.xml", "Файл сохранен из модуля Brensa-451 и не подходит модулю Brensa-452"},
        {TprBrensa45X::kBrensa450, "450.xml", nullptr},
        {TprBrensa45X::kBrensa451, "451.xml", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SCOPED_TRACE(c.module);
        set("DEVICECODE", c.module);
        device->received.clear();
        load(path(c.file));
        if (!c.refusal) {
            EXPECT_EQ(shownTexts(), QStringList{confignotice::kPrograms});
            EXPECT_EQ(writtenKeys().size(), 217);
            continue;
        }
        EXPECT_EQ(shownTexts(), QStringList{kCheckFailed + "\r\n" + QString::fromUtf8(c.refusal) + "."});
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
    // No variant, no save.
    drop("DEVICECODE");
    test::files().captions.clear();
    save(path("none.xml"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n")
                                        + UnknownVariantText(QStringLiteral("DEVICECODE"))});
    EXPECT_TRUE(test::files().captions.isEmpty());
    EXPECT_FALSE(QFile::exists(path("none.xml")));
}

// A file whose check key is another module's, or one with a key the module
// has no register of, writes nothing.
TEST_F(Brensa45XPage, AForeignOrMisspeltFileWritesNothing)
{
    ASSERT_TRUE(dir.isValid());
    openModule();
    save(path("m.xml"));
    const QByteArray saved = readAll(path("m.xml"));
    ASSERT_TRUE(saved.contains("<chk name=\"DEVICEID\" value=\"60\"/>"));
    const struct {
        const char* name;
        QByteArray from;
        QByteArray to;
    } cases[] = {
        {"foreign.xml", "<chk name=\"DEVICEID\" value=\"60\"/>", "<chk name=\"DEVICEID\" value=\"70\"/>"},
        {"misspelt.xml", "<reg name=\"ALARMDELAY\"", "<reg name=\"ALARMDELAI\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(saved).replace(c.from, c.to));
        f.close();
        device->received.clear();
        load(path(c.name));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().first().startsWith(kCheckFailed.left(40))) << shownTexts().first().toStdString();
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
}
