// The Brensa-430's page against the simulated module: its inputs' lamps
// and latches, the functions, masks and filters of its functional inputs,
// what the user's lists, boxes and buttons write, and its configuration
// file.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/Brensa430Unit.h"
#include "devices/iomodules/prBrensa430.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

enum { kInterface, kInOut, kIndication, kParams, kCommon };

QString places(const QString& stem, quint16 lit)
{
    QStringList on;
    for (int k = 0; k < 12; ++k)
        if ((lit >> k) & 1)
            on << stem + QString::number(k + 1);
    return on.join(QLatin1Char(' '));
}

} // namespace

class IoModulesBrensa430Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa430::kTypeCode, TprBrensa430::Registers());
    }
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    // The lamps of a row that are lit, by name; "?" for a grey one.
    QString lit(const char* stem) const
    {
        QStringList on;
        for (int k = 1; k <= 12; ++k) {
            const auto state =
                control<TLightCheck>(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k).toLatin1().constData())
                    ->State();
            if (state == TLightCheck::cbGrayed)
                on << QStringLiteral("?");
            else if (state == TLightCheck::cbChecked)
                on << QString::fromLatin1(stem) + QString::number(k);
        }
        on.removeDuplicates();
        return on.join(QLatin1Char(' '));
    }
};

TEST_F(IoModulesBrensa430Page, ThePageShowsItsTabsInPageOrder)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa430Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    const QStringList tabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Входы и выходы"),
                              QStringLiteral("Индикация"), QStringLiteral("Параметры входов"), QStringLiteral("Общие")};
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    EXPECT_EQ(control<QComboBox>("cbParity")->itemText(0), QStringLiteral("8-N-2"));
    showTab(kCommon);
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("103"));
}

TEST_F(IoModulesBrensa430Page, TheInputRowsLightTheirBitsAndAFailedWordGreysItsRowOnly)
{
    showTab(kInOut);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("DIGINPUT?"), QStringLiteral("FDIGINPUT?"),
                                           QStringLiteral("LHDIGINPUT?"), QStringLiteral("LLDIGINPUT?")}));
    // 0x0005: inputs "1.1" and "1.3".
    EXPECT_EQ(lit("lcIn"), places(QStringLiteral("lcIn"), 0x0005));
    set("DIGINPUT", 0x0800);
    erase("LLDIGINPUT");
    tick();
    EXPECT_EQ(lit("lcIn"), QStringLiteral("lcIn12"));
    EXPECT_EQ(lit("lcLLatch"), QStringLiteral("?"));
    EXPECT_EQ(lit("lcHLatch"), QStringLiteral("lcHLatch1"));
    EXPECT_EQ(control<TLightCheck>("lcIn12")->property("Tag").toInt(), 11);
}

TEST_F(IoModulesBrensa430Page, AResetWritesItsInputsBitAndTheModuleClearsThatLatch)
{
    showTab(kInOut);
    set("LHDIGINPUT", 0x0011);
    tick();
    auto* reset = control<QPushButton>("bbLatchReset5");
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Сброс защелок"));
    reset->click();
    EXPECT_EQ(writesTo("RSTLATCH"), QStringList{QStringLiteral("16")});
    tick();
    EXPECT_EQ(lit("lcHLatch"), QStringLiteral("lcHLatch1"));
    EXPECT_EQ(lit("lcLLatch"), QString());
}

TEST_F(IoModulesBrensa430Page, ListsWriteTheirCodesAndShowWhatTheyHave)
{
    showTab(kParams);
    auto* function = control<QComboBox>("cbInpFunc7");
    EXPECT_EQ(function->property("Tag").toInt(), 7);
    EXPECT_EQ(control<QComboBox>("cbFilterAC2")->property("Tag").toInt(), 2);
    set("FILTERAC2", 0);
    tick();
    device->received.clear();
    choose(function, QStringLiteral("Лог. ИЛИ-НЕ по маске"));
    choose(control<QComboBox>("cbFilterAC2"), QStringLiteral("80 мс (4 периода)"));
    // The keyboard passes the items on the way, and each writes.
    ASSERT_FALSE(writesTo("INPUTFUNC7").isEmpty());
    EXPECT_EQ(writesTo("INPUTFUNC7").back(), QStringLiteral("6"));
    ASSERT_FALSE(writesTo("FILTERAC2").isEmpty());
    EXPECT_EQ(writesTo("FILTERAC2").back(), QStringLiteral("2"));

    const struct {
        const char* key;
        double value;
        const char* list;
        const char* shown;
    } cases[] = {
        {"INPUTFUNC7", 0, "cbInpFunc7", ""},
        {"INPUTFUNC7", 7, "cbInpFunc7", ""},
        {"INPUTFUNC7", 1, "cbInpFunc7", "Трансляция входа"},
        {"FILTERAC2", 9, "cbFilterAC2", "160 мс (8 периодов)"},
        {"FILTERAC2", 0, "cbFilterAC2", "20 мс (1 период)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        set(c.key, c.value);
        tick();
        EXPECT_EQ(control<QComboBox>(c.list)->currentText(), QString::fromUtf8(c.shown));
    }
    // A list dropped down keeps its item; a failed read blanks it all the same.
    function->showPopup();
    set("INPUTFUNC7", 2);
    tick();
    EXPECT_EQ(function->currentText(), QStringLiteral("Трансляция входа"));
    erase("INPUTFUNC7");
    tick();
    EXPECT_EQ(function->currentIndex(), -1);
    function->hidePopup();
}

TEST_F(IoModulesBrensa430Page, AMaskBoxTogglesItsBitInTheLastValueReadOrWritten)
{
    showTab(kParams);
    set("INPUTMASK3", 0x0003);
    tick();
    auto* box = control<QCheckBox>("chbMask3_7");
    EXPECT_EQ(box->property("Tag").toInt(), 6);
    EXPECT_TRUE(control<QCheckBox>("chbMask3_2")->isChecked());
    // A write the module does not echo leaves the value it toggles from.
    device->received.clear();
    device->faults.silent = true;
    input::click(box);
    device->faults.silent = false;
    input::click(box);
    EXPECT_EQ(writesTo("INPUTMASK3"), (QStringList{QStringLiteral("67"), QStringLiteral("67")}));
    input::click(box);
    EXPECT_EQ(writesTo("INPUTMASK3").back(), QStringLiteral("3"));

    // The module's values change under the page: ticks show them and write nothing.
    set("INPUTMASK3", 0x0FFF);
    set("INPUTMASK12", 0);
    device->received.clear();
    for (const int tab : {kInOut, kParams, kCommon, kParams})
        showTab(tab);
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_TRUE(control<QCheckBox>("chbMask3_12")->isChecked());
    // Before any good read of its mask a click writes nothing.
    erase("INPUTMASK5");
    tick();
    EXPECT_EQ(control<QCheckBox>("chbMask5_1")->checkState(), Qt::PartiallyChecked);
    device->received.clear();
    input::click(control<QCheckBox>("chbMask5_1"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(IoModulesBrensa430Page, TheConfigurationFileHoldsTheIdentityAndSixtySixParameters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.filePath(QStringLiteral("Brensa430.xml"));
    test::messages().shown.clear();
    test::files().answers = {to};
    find<QAction>("miSaveConfig")->trigger();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    QFile saved(to);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QFile golden(QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules"))
                     .filePath(QStringLiteral("golden/Brensa430.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_EQ(bytes.count("<chk "), 1);
    EXPECT_EQ(bytes.count("<reg "), 66);

    // Loaded back, it writes its parameters, the name and the watchdog's
    // status among them, and never the link settings or the outputs' states.
    test::messages().shown.clear();
    device->received.clear();
    test::files().answers = {to};
    find<QAction>("miLoadConfig")->trigger();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                       "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                       "установить самостоятельно.")});
    const QStringList written = writtenKeys();
    EXPECT_EQ(written.size(), 66);
    EXPECT_TRUE(written.contains(QStringLiteral("MNAME")));
    EXPECT_TRUE(written.contains(QStringLiteral("NWDTSTATUS")));
    for (const char* never : {"DIGOUTPUT", "NETADDR", "NETBDRT", "MDBFMT"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(never))) << never;
}

TEST_F(IoModulesBrensa430Page, EveryTabFitsAndIsLookedAt)
{
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa430-tab%1").arg(t));
    }
}
