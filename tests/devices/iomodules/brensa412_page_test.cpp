// The Brensa-412's page against the simulated module: its tabs, what the
// inputs' tab shows in each input's place and in which colour, what the
// parameters' lists write, and its configuration file, which no other
// analog module takes.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

enum { kInterface, kInputs, kIndication, kParams, kCommon };

const QColor kPurple(128, 0, 128);

const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString golden() { return QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules/golden/Brensa412.xml"); }

} // namespace

class IoModulesBrensa412Page : public PageTest {
protected:
    QColor windowText;

    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa412::kTypeCode, TprBrensa412::Registers());
        windowText = TEdit().palette().color(QPalette::Text);
    }
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QColor colourOf(const char* name) const { return control<TEdit>(name)->palette().color(QPalette::Text); }
};

TEST_F(IoModulesBrensa412Page, ThePageShowsItsFiveTabsAndTheFramesParts)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa412Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" -  (адрес: 1)"));
    EXPECT_EQ(form->property("HelpContext").toInt(), 7);
    const QStringList tabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Входы"), QStringLiteral("Индикация"),
                              QStringLiteral("Параметры входов"), QStringLiteral("Общие")};
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    // One indicator per input, on bits 4 to 6 of the first group: the
    // module lights inputs 1 and 2, flashes 1 and gives 2 the other phase.
    showTab(kIndication);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QByteArray index = QByteArray::number(n);
        auto* on = control<QCheckBox>(("chbInd" + index).constData());
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(on->property("Tag").toInt(), n + 3);
        EXPECT_EQ(on->checkState(), n <= 2 ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(control<QCheckBox>(("chbFlash" + index).constData())->checkState(),
                  n == 1 ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(control<QCheckBox>(("chbPhase" + index).constData())->checkState(),
                  n == 2 ? Qt::Checked : Qt::Unchecked);
        EXPECT_NE(control<QCheckBox>(("chbChInd" + index).constData()), nullptr);
    }
    EXPECT_EQ(control<QCheckBox>("chbInd4"), nullptr);
    EXPECT_EQ(control<QCheckBox>("chbChInd4"), nullptr);
    EXPECT_EQ(control<QComboBox>("cbIndControl")->currentText(), QStringLiteral("Входы"));
}

// Each input shows the first rule that holds for it, and its value is read
// only where none does, with the decimals of its type.
TEST_F(IoModulesBrensa412Page, AnInputShowsItsFirstRuleOrItsValue)
{
    const struct {
        const char* name;
        int input;
        std::vector<std::pair<const char*, double>> values;
        const char* shown;
        bool purple;
        bool read;
    } cases[] = {
        {"not polled, its break flag set too", 2, {{"PRIOR2", 0}, {"TCOD", 0x02}}, "Канал отключен", false, false},
        {"a break and the upper bound", 3, {{"TCOD", 0x04}, {"OVRD", 0x04}}, "Обрыв датчика", true, false},
        {"the upper and the lower bound", 1, {{"OVRD", 0x01}, {"UNRD", 0x01}}, "Верхняя граница", true, false},
        {"the lower bound", 2, {{"UNRD", 0x02}}, "Нижняя граница", true, false},
        {"another input's flags",
         1,
         {{"TCOD", 0x06}, {"INPTYPE1", 4}, {"ANALOGINPUT1", 1999.5}},
         "1999,500",
         false,
         true},
        {"a thermometer", 1, {{"INPTYPE1", 8}, {"ANALOGINPUT1", 23.456}}, "23,46", false, true},
        {"a range", 2, {{"INPTYPE2", 0}, {"ANALOGINPUT2", 99.9876}}, "99,988", false, true},
        {"no number", 3, {{"ANALOGINPUT3", std::numeric_limits<double>::quiet_NaN()}}, "Ошибка", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* flags : {"TCOD", "OVRD", "UNRD"})
            set(flags, 0);
        for (int n = 1; n <= 3; ++n)
            set(QStringLiteral("PRIOR%1").arg(n).toLatin1().constData(), 1);
        for (const auto& [key, value] : c.values)
            set(key, value);
        showTab(kInputs);
        device->received.clear();
        tick();
        const QByteArray name = "edInputValue" + QByteArray::number(c.input);
        const QByteArray value = "ANALOGINPUT" + QByteArray::number(c.input);
        EXPECT_EQ(textOf(name.constData()), QString::fromUtf8(c.shown));
        EXPECT_EQ(colourOf(name.constData()), c.purple ? kPurple : windowText);
        EXPECT_EQ(readsOf(value.constData()), c.read ? 1 : 0);
    }
}

// "Н/Д" after a failed read keeps the colour the input had: a break shown a
// moment ago is still told by its purple; the next good read is shown in
// the window's text colour again. Flags that do not answer raise none.
TEST_F(IoModulesBrensa412Page, AFailedValueKeepsTheColourTheInputHad)
{
    showTab(kInputs);
    set("TCOD", 0x01);
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("Обрыв датчика"));
    set("TCOD", 0);
    erase("ANALOGINPUT1");
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("Н/Д"));
    EXPECT_EQ(colourOf("edInputValue1"), kPurple);
    set("ANALOGINPUT1", 1000.25);
    erase("TCOD");
    erase("PRIOR1");
    erase("INPTYPE1");
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("1000,250"));
    EXPECT_EQ(colourOf("edInputValue1"), windowText);
    // Input 3's break was in the flags that no longer answer.
    EXPECT_EQ(textOf("edInputValue3"), QStringLiteral("0,00"));
}

TEST_F(IoModulesBrensa412Page, TheParametersListsShowAndWriteTheirCodes)
{
    showTab(kParams);
    auto* type = control<QComboBox>("cbInpType2");
    ASSERT_EQ(type->count(), 14);
    EXPECT_EQ(type->maxVisibleItems(), 13);
    EXPECT_EQ(type->currentText(), QStringLiteral("100П Pt 100 W=1,3850"));
    EXPECT_EQ(type->itemText(5), QStringLiteral("Cu' 50 W=1,4280"));
    EXPECT_EQ(control<QComboBox>("cbPriority1")->currentText(), QStringLiteral("Высокий"));
    EXPECT_EQ(control<QComboBox>("cbFilter2")->currentText(), QStringLiteral("3"));
    erase("FILTER3");
    tick();
    EXPECT_EQ(control<QComboBox>("cbFilter3")->currentIndex(), -1);

    device->received.clear();
    choose(control<QComboBox>("cbPriority3"), QStringLiteral("Высокий"));
    choose(control<QComboBox>("cbFilter1"), QStringLiteral("0 (Отключен)"));
    choose(control<QComboBox>("cbInpType3"), QStringLiteral("Ni500 W=1,6170"));
    ASSERT_FALSE(writesTo("PRIOR3").isEmpty());
    EXPECT_EQ(writesTo("PRIOR3").back(), QStringLiteral("2"));
    ASSERT_FALSE(writesTo("FILTER1").isEmpty());
    EXPECT_EQ(writesTo("FILTER1").back(), QStringLiteral("0"));
    ASSERT_FALSE(writesTo("INPTYPE3").isEmpty());
    EXPECT_EQ(writesTo("INPTYPE3").back(), QStringLiteral("13"));
}

// Calibration waits for protected mode, on every tab; the check does not.
TEST_F(IoModulesBrensa412Page, CalibrationWaitsForProtectedMode)
{
    showTab(kInputs);
    auto* calibrate = control<QPushButton>("bbCalibrate");
    EXPECT_TRUE(calibrate->isEnabled());
    main->ProtectedMode = false;
    showTab(kCommon);
    EXPECT_FALSE(calibrate->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
}

// What the module saves, byte for byte; it loads back whole.
TEST_F(IoModulesBrensa412Page, TheConfigurationSavesAsTheGoldenFileHasItAndLoadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("412.xml"));
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
    const QByteArray saved = readAll(file);
    EXPECT_EQ(saved, readAll(golden()));
    EXPECT_EQ(saved.count("<chk "), 1);
    EXPECT_EQ(saved.count("<reg "), 24);
    device->received.clear();
    test::files().answers = {file};
    find<QAction>("miLoadConfig")->trigger();
    EXPECT_EQ(test::shownTexts(), QStringList{kLoaded});
    EXPECT_EQ(writtenKeys().size(), 24);
}

// Another analog module answers the family's code too, but a file that
// names no more of the module is refused before anything is written.
class IoModulesBrensa412FileElsewhere : public PageTest {};

TEST_F(IoModulesBrensa412FileElsewhere, ABrensa410RefusesItAndWritesNothing)
{
    open(TprBrensa410::kTypeCode, TprBrensa410::Registers());
    device->received.clear();
    test::files().answers = {golden()};
    find<QAction>("miLoadConfig")->trigger();
    EXPECT_EQ(test::shownTexts(),
              QStringList{kCheckFailed
                          + QStringLiteral("\r\nВ файле нет записи для проверки прибора (chk) с ключом KELVOID2.")});
    EXPECT_TRUE(writtenKeys().isEmpty());
}
