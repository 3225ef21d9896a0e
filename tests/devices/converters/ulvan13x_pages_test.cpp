// The second-generation RMS converters' pages against the simulated
// instruments: the variant each tells when the page shows, the values and
// the lists that follow each other, the commands behind their guards, and
// the register-test area of the Ulvan-14X group.

#include "app/PageFixture.h"

#include "core/features/DialogPick.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "sim/SimConverters.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

class ConvertersUlvan13XPage : public PageTest {
protected:
    // The page of the code, shown again after the instrument's variant was set.
    // A second call puts another instrument in the first one's place and
    // adds it to the tree as a search would.
    void openWith(int code, int deviceCode = -1)
    {
        const auto registers = code >= 186 ? TprUlvan14X::Registers() : TprUlvan13X::Registers();
        if (!form) {
            open(code, registers);
        } else {
            table = registers;
            bus.remove(1);
            device = &bus.add(1, sim::Protocol::Modbus);
            ASSERT_TRUE(sim::populateConverter(*device, code));
            select(port(0));
            main->AddDevice(port(0), code, 1);
        }
        if (deviceCode >= 0)
            set("DEVICECODE", deviceCode);
        select(port(0));
        select(port(0)->child(port(0)->childCount() - 1));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    // The page left and selected again: it shows anew.
    void showAgain()
    {
        select(port(0));
        select(port(0)->child(port(0)->childCount() - 1));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    // The next count replies to reads of the key vanish on the line.
    void loseRepliesTo(const char* key, int count)
    {
        const quint16 reg = row(key).modbusRegister;
        device->onRequest = [reg, count](sim::Instrument& in, const QByteArray& r) mutable {
            if (count > 0 && r.size() > 3 && (quint8(r[1]) == 3 || quint8(r[1]) == 4)
                && ((quint8(r[2]) << 8) | quint8(r[3])) == reg) {
                --count;
                in.faults.loseReplies = 1;
            }
        };
    }
    // The classes of the dialogs the button opened.
    QStringList opens(const char* button)
    {
        QStringList opened;
        test::modal().script = [&opened](QDialog* d) {
            opened << d->objectName();
            return 0;
        };
        control<QPushButton>(button)->click();
        test::modal().script = {};
        return opened;
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    QStringList items(const char* name) const
    {
        QStringList list;
        for (int i = 0; i < combo(name)->count(); ++i)
            list << combo(name)->itemText(i);
        return list;
    }
    void choose(const char* list, int index)
    {
        auto* box = control<QComboBox>(list);
        focus(box);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    void clickBox(const char* name)
    {
        auto* box = control<QCheckBox>(name);
        focus(box);
        box->click();
    }
    bool refused(const char* edit, const QString& text)
    {
        const int beeps = test::beeper().beeps;
        enter(edit, text);
        const bool was = control<TEdit>(edit)->Refused();
        EXPECT_EQ(test::beeper().beeps, beeps + (was ? 1 : 0)) << edit << " " << qPrintable(text);
        return was;
    }
};

// What each instrument says when the page shows: the voltage ranges (a
// 500 V variant has four, only on the high-voltage codes), the output types
// an LN variant offers, and the bounds' captions by the quantity chosen.
TEST_F(ConvertersUlvan13XPage, TheVariantDecidesRangesAndOutputTypes)
{
    const struct {
        int code;
        int deviceCode;
        int voltageRanges;
        const char* lastVoltage;
        int outputTypes;
    } cases[] = {
        {161, 17, 4, "4:  0 ... 500 В", 7}, {161, 15, 3, "3:  0 ... 400 В", 7}, {162, 16, 4, "4:  0 ... 500 В", 7},
        {163, 16, 3, "3:  0 ... 50 В", 7},  {167, 15, 3, "3:  0 ... 400 В", 3}, {186, 1, 4, "4:  0 ... 500 В", 7},
        {187, 1, 3, "3:  0 ... 50 В", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.deviceCode);
        openWith(c.code, c.deviceCode);
        showTab(2);
        EXPECT_EQ(items("cbInpRange").size(), c.voltageRanges);
        EXPECT_EQ(items("cbInpRange").last(), QString::fromUtf8(c.lastVoltage));
        EXPECT_EQ(items("cbOutType").size(), c.outputTypes);
        EXPECT_TRUE(control<QLabel>("lbScaleLow")->text().endsWith(QStringLiteral(", В:")));
        choose("cbSensor", 1);
        EXPECT_EQ(writesTo("MEASURETYPE").last(), QStringLiteral("1"));
        EXPECT_EQ(items("cbInpRange"), (QStringList{QStringLiteral("1:  0 ... 1 А"), QStringLiteral("2:  0 ... 2,5 А"),
                                                    QStringLiteral("3:  0 ... 5 А")}));
        tick();
        EXPECT_TRUE(control<QLabel>("lbScaleHigh")->text().endsWith(QStringLiteral(", А:")));
        // The indicator of tab 1 holds four items, named in place, but on
        // the low-voltage models (below).
        if (c.code == 163)
            continue;
        showTab(1);
        EXPECT_EQ(items("cbInpInd").size(), 4);
        EXPECT_EQ(items("cbInpInd").last(), QStringLiteral("4:  "));
    }
}

// The low-voltage models' range indicator holds their three ranges of
// either quantity, the form's until the quantity is read, and no fourth.
TEST_F(ConvertersUlvan13XPage, TheLowVoltageRangeIndicatorHoldsThreeRanges)
{
    const QStringList formItems = {QStringLiteral("0 … 10 В"), QStringLiteral("0 … 25 В"), QStringLiteral("0 … 50 В")};
    const QStringList volts = {QStringLiteral("1:  0 ... 10 В"), QStringLiteral("2:  0 ... 25 В"),
                               QStringLiteral("3:  0 ... 50 В")};
    const QStringList amperes = {QStringLiteral("1:  0 ... 1 А"), QStringLiteral("2:  0 ... 2,5 А"),
                                 QStringLiteral("3:  0 ... 5 А")};
    for (const int code : {163, 164, 169, 170}) {
        SCOPED_TRACE(code);
        openWith(code);
        device->holding.erase(row("MEASURETYPE").modbusRegister);
        showTab(1);
        EXPECT_EQ(items("cbInpInd"), formItems);
        set("MEASURETYPE", 0);
        tick();
        EXPECT_EQ(items("cbInpInd"), volts);
        set("MEASURETYPE", 1);
        tick();
        EXPECT_EQ(items("cbInpInd"), amperes);
    }
}

// A quantity without captions leaves the lists as they were and shows the
// bare captions; a quantity unread shows the short ones on every model.
TEST_F(ConvertersUlvan13XPage, AnUnknownQuantityLeavesTheRangeLists)
{
    const struct {
        int code;
        const char* unknown;
    } models[] = {{163, ""}, {186, " преобразования"}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.code);
        openWith(m.code);
        showTab(2);
        const QStringList before = items("cbInpRange");
        set("MEASURETYPE", 2);
        tick();
        EXPECT_EQ(items("cbInpRange"), before);
        EXPECT_EQ(combo("cbSensor")->currentIndex(), -1);
        const QString conversion = QString::fromUtf8(m.unknown);
        EXPECT_EQ(control<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница") + conversion + u':');
        EXPECT_EQ(control<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница") + conversion + u':');
        device->holding.erase(row("MEASURETYPE").modbusRegister);
        tick();
        EXPECT_EQ(combo("cbSensor")->currentIndex(), -1);
        EXPECT_EQ(control<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница:"));
        EXPECT_EQ(control<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница:"));
    }
}

// The input tab: out of range, no RMS value is asked for; the output's share
// follows the type read the tick before.
TEST_F(ConvertersUlvan13XPage, TheInputTabShowsTheValuesAndTheOutputsShare)
{
    for (const int code : {161, 186}) {
        SCOPED_TRACE(code);
        openWith(code);
        set("OUTTYPE", 2);
        set("IOUTVALUE", 12);
        form->pcMain->setCurrentIndex(1);
        tick();
        EXPECT_EQ(textOf("edOutputC"), QStringLiteral("12,000"));
        EXPECT_EQ(textOf("edOutputCProc"), QStringLiteral("Ошибка"));
        tick();
        EXPECT_EQ(textOf("edOutputCProc"), QStringLiteral("50,0"));
        EXPECT_EQ(textOf("edVoltageRMS"), QStringLiteral("230,4"));
        set("DIAGNOSTICS", 0x0001);
        const int mark = int(bus.traffic.size());
        tick();
        const QStringList asked = requests(mark);
        EXPECT_FALSE(asked.contains(QStringLiteral("VOLTAGERMS?")));
        EXPECT_FALSE(asked.contains(QStringLiteral("CURRENTRMS?")));
        QStringList values = {QStringLiteral("edVoltageRMS"), QStringLiteral("edCurrentRMS")};
        if (code == 186)
            values << QStringLiteral("edVoltageRMSNF") << QStringLiteral("edCurrentRMSNF");
        for (const QString& v : values) {
            EXPECT_EQ(control<TEdit>(v.toLatin1().constData())->text(), QStringLiteral("Вне диапазона"))
                << qPrintable(v);
        }
    }
}

// The network value within the chosen output's span, bounds included.
TEST_F(ConvertersUlvan13XPage, TheNetworkValueKeepsToTheOutputsSpan)
{
    openWith(161);
    showTab(2);
    ASSERT_EQ(combo("cbOutType")->currentIndex(), 2);
    EXPECT_FALSE(refused("edOutHost", QStringLiteral("3,6")));
    EXPECT_FALSE(refused("edOutHost", QStringLiteral("22")));
    EXPECT_TRUE(refused("edOutHost", QStringLiteral("3,5")));
    EXPECT_TRUE(refused("edOutHost", QStringLiteral("22,1")));
    EXPECT_EQ(writesTo("IOUTHOSTVALUE").size(), 2);
    EXPECT_EQ(writesTo("IOUTHOSTVALUE").value(1), QStringLiteral("22"));
}

// The alarm function keeps the instrument's bits 7 and up; a new output type
// restarts the instrument even when the type was not taken.
TEST_F(ConvertersUlvan13XPage, TheAlarmFunctionAndTheOutputType)
{
    openWith(161);
    set("ALERTFUNC", 130);
    showTab(2);
    EXPECT_EQ(combo("cbAlertFunc")->currentText(), QStringLiteral("F3: Прямая функция с защелкой"));
    choose("cbAlertFunc", 0);
    EXPECT_EQ(writesTo("ALERTFUNC"), QStringList{QStringLiteral("128")});
    device->faults.loseReplies = 0;
    const int mark = int(bus.traffic.size());
    device->onRequest = [](sim::Instrument& in, const QByteArray& r) {
        if (quint8(r[1]) == 16 && ((quint8(r[2]) << 8) | quint8(r[3])) == 34)
            in.faults.loseReplies = 1;
    };
    choose("cbOutType", 5);
    device->onRequest = {};
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("OUTTYPE=5"),
                                           QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRestartGuard),
                                           QStringLiteral("CALIBRATIONCOMMAND=23")}));
}

// A new address moves the node, and the caption names it in parentheses.
TEST_F(ConvertersUlvan13XPage, TheCaptionNamesANewAddress)
{
    openWith(163);
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(control<QLabel>("lbCaption")->text(),
              QStringLiteral("Ulvan-132 - преобразователь измерительный действующих значений напряжения и тока DIN "
                             "22,5 -  (адрес: 5)"));
    EXPECT_EQ(qobject_cast<TprModel*>(&form->Node())->Address, 5u);
}

// The models without alarm have no alarm controls and read nine registers
// on the parameters tab; the group hides its alarm panels when DEVICECODE
// says so.
TEST_F(ConvertersUlvan13XPage, ModelsWithoutAlarmShowNone)
{
    for (const int code : {162, 164}) {
        SCOPED_TRACE(code);
        openWith(code);
        const int mark = int(bus.traffic.size());
        showTab(2);
        EXPECT_EQ(requests(mark).size(), 9);
        for (const char* name :
             {"cbAlertFunc", "edAlertValue", "chbDout", "lcAlertOn", "lcAlertOnLatch", "bbLatchReset"})
            EXPECT_EQ(control<QWidget>(name), nullptr) << name;
    }
    for (const auto& [deviceCode, shown] : {std::pair{0, false}, {1, true}}) {
        openWith(186, deviceCode);
        showTab(1);
        EXPECT_EQ(control<QWidget>("pnDOut")->isVisible(), shown);
        showTab(2);
        EXPECT_EQ(control<QWidget>("pnDOutParam")->isVisible(), shown);
        EXPECT_TRUE(control<QWidget>("cbOutType")->isVisible());
    }
}

// The status word: the group's self-diagnosis and the network control,
// which a tick shows without writing, and the user's click sends behind the
// service guard.
TEST_F(ConvertersUlvan13XPage, TheGroupsStatusAndNetworkControl)
{
    openWith(186);
    set("DIAGNOSTICS", 0x0001);
    showTab(3);
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0001"));
    set("DIAGNOSTICS", 0x0200);
    tick();
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Нет ошибок"));
    showTab(1);
    EXPECT_TRUE(control<TLightCheck>("lcHostInd")->Checked());
    const int writes = int(writtenKeys().size());
    showTab(2);
    EXPECT_TRUE(control<QCheckBox>("chbHost")->isChecked());
    EXPECT_EQ(int(writtenKeys().size()), writes);
    const int mark = int(bus.traffic.size());
    clickBox("chbHost");
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRmsServiceGuard),
                                           QStringLiteral("CALIBRATIONCOMMAND=31")}));
    EXPECT_EQ(int(get("DIAGNOSTICS")) & 0x200, 0);
}

// The node's self-diagnosis tests 0x3547 and shows the code masked with 0x103.
TEST_F(ConvertersUlvan13XPage, TheNodesSelfDiagnosisShowsFewerBitsThanItTests)
{
    openWith(161);
    const struct {
        int word;
        const char* text;
    } cases[] = {
        {0x0000, "Нет ошибок"}, {0x0040, "Код ошибки: 0000"}, {0x0103, "Код ошибки: 0103"}, {0x0008, "Нет ошибок"}};
    showTab(3);
    for (const auto& c : cases) {
        set("DIAGNOSTICS", c.word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.text)) << c.word;
    }
}

// The register-test area takes the instrument's own bounds; a long goes out
// unchecked as its integer, a float as the single-precision value's text.
TEST_F(ConvertersUlvan13XPage, TheTestAreaTakesEachTypesBounds)
{
    openWith(186);
    showTab(4);
    const struct {
        const char* edit;
        const char* text;
        bool taken;
    } cases[] = {
        {"edCHAR1", "256", true},   {"edCHAR1", "-127", true},   {"edCHAR1", "257", false},
        {"edCHAR1", "-128", false}, {"edINT1", "32768", true},   {"edINT1", "-32768", false},
        {"edUINT1", "-1", false},   {"edUINT1", "65536", false}, {"edLONG1", "4294967301", true},
        {"edFLOAT1", "0,1", true},  {"edFLOAT1", "abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refused(c.edit, QString::fromUtf8(c.text)), !c.taken) << c.edit << " " << c.text;
    EXPECT_EQ(writesTo("CHAR1"), (QStringList{QStringLiteral("256"), QStringLiteral("65409")}));
    EXPECT_EQ(writesTo("INT1"), QStringList{QStringLiteral("32768")});
    EXPECT_EQ(get("LONG1"), 5);
    EXPECT_FLOAT_EQ(float(get("FLOAT1")), 0.1f);
}

// The calibration button tells an LN instrument by a fresh read when it is
// pressed, so an instrument that says it is one gets the LN dialog
// whatever its tree entry says.
TEST_F(ConvertersUlvan13XPage, AnLNInstrumentOpensItsOwnCalibration)
{
    struct Case {
        int code;
        int kelvoId;
        const char* dialog;
    };
    for (const Case& c : {Case{161, 161, "TUlvan130CalibrateForm"}, Case{167, 167, "TUlvan130_LNCalibrateForm"},
                          Case{163, 169, "TUlvan132_LNCalibrateForm"}, Case{170, 170, "TUlvan132_LNCalibrateForm"}}) {
        SCOPED_TRACE(c.code);
        openWith(c.code);
        set("KELVOID", c.kelvoId);
        showTab(1);
        const int reads = readsOf("KELVOID");
        QDialog* dialog = nullptr;
        QString opened;
        workIn("bbCalibrate", dialog, [&] {
            opened = dialog->objectName();
            EXPECT_EQ(readsOf("KELVOID"), reads + 1);
        });
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
        test::messages().shown.clear();
    }
}

// The fresh reads that pick the calibration are retried as a parameter read
// is: a reply lost once still opens the instrument's own dialog, and an
// instrument that never answers gets a box saying why and no dialog, never
// that of the model with the fewest features (the ordinary table with the
// outputs an LN lacks; the 50 V table, whose span commands would take the
// 500 V instrument's 10 V and 50 V references as its 150 V and 400 V points).
TEST_F(ConvertersUlvan13XPage, ALostPickReplyNeverOpensAnotherModelsCalibration)
{
    const struct {
        int code;
        int deviceCode;
        const char* key;
        const char* dialog;
    } cases[] = {
        {167, 15, "KELVOID", "TUlvan130_LNCalibrateForm"},     {170, 15, "KELVOID", "TUlvan132_LNCalibrateForm"},
        {186, 1, "KELVOID", "TUlvan14X_500CalibrateForm"},     {161, 17, "KELVOID", "TUlvan130_500CalibrateForm"},
        {161, 17, "DEVICECODE", "TUlvan130_500CalibrateForm"},
    };
    for (const auto& c : cases) {
        for (const int lost : {1, 2, 1000}) {
            SCOPED_TRACE(testing::Message() << c.code << " " << c.key << " lost " << lost);
            openWith(c.code, c.deviceCode);
            set("KELVOID", c.code);
            showTab(1);
            test::messages().shown.clear();
            loseRepliesTo(c.key, lost);
            const QStringList opened = opens("bbCalibrate");
            device->onRequest = {};
            if (lost < kParamAttempts) {
                EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.dialog)});
                EXPECT_TRUE(test::messages().shown.isEmpty());
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_EQ(test::messages().shown[0].text, page::UnknownVariant(QString::fromLatin1(c.key)));
            EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
        }
    }
}

// The check dialog tells the variant itself when it shows; the button reads
// the same registers first, with their retries, so that an instrument that
// never answers gets the box and not the three-range form of the lower
// voltage models.
TEST_F(ConvertersUlvan13XPage, ALostPickReplyNeverOpensTheCheckOfAnotherModel)
{
    const struct {
        int code;
        int deviceCode;
        const char* key;
    } cases[] = {
        {161, 17, "KELVOID"},
        {161, 17, "DEVICECODE"},
        {186, 1, "KELVOID"},
        {170, 15, "KELVOID"},
    };
    for (const auto& c : cases) {
        for (const int lost : {1, 1000}) {
            SCOPED_TRACE(testing::Message() << c.code << " " << c.key << " lost " << lost);
            openWith(c.code, c.deviceCode);
            set("KELVOID", c.code);
            showTab(1);
            test::messages().shown.clear();
            loseRepliesTo(c.key, lost);
            const QStringList opened = opens("bbCheck");
            device->onRequest = {};
            if (lost < kParamAttempts) {
                // A check dialog bears no class name: the one class the page knows.
                EXPECT_EQ(opened.size(), 1);
                EXPECT_TRUE(test::messages().shown.isEmpty());
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_EQ(test::messages().shown[0].text, page::UnknownVariant(QString::fromLatin1(c.key)));
        }
    }
}

// The page's own reads of the variant when it shows are retried too: a
// reply lost once still gives a 500 V instrument its fourth range. A page
// whose instrument never answers keeps the parts it shows for a variant it
// does not know, and reads again when it next shows.
TEST_F(ConvertersUlvan13XPage, ALostReplyAtTheShowKeepsTheVariantAndTheNextShowAsksAgain)
{
    openWith(161, 17);
    loseRepliesTo("KELVOID", 1);
    showAgain();
    showTab(2);
    EXPECT_EQ(items("cbInpRange").size(), 4);

    device->faults.loseReplies = 1000;
    showAgain();
    showTab(2);
    EXPECT_EQ(items("cbInpRange").size(), 3);
    device->faults.loseReplies = 0;
    showAgain();
    showTab(2);
    EXPECT_EQ(items("cbInpRange").size(), 4);
}

// An instrument that does not tell whether it is an LN one is offered no
// output type (an LN instrument has no voltage outputs); the next show
// asks again.
TEST_F(ConvertersUlvan13XPage, AnInstrumentOfUnknownTypeOffersNoOutputType)
{
    openWith(167, 15);
    const auto kelvo = device->holding.at(0);
    device->holding.erase(0);
    showAgain();
    showTab(2);
    EXPECT_TRUE(items("cbOutType").isEmpty());
    EXPECT_FALSE(control<QComboBox>("cbOutType")->isEnabled());
    device->holding[0] = kelvo;
    showAgain();
    showTab(2);
    EXPECT_EQ(items("cbOutType").size(), 3);
    EXPECT_TRUE(control<QComboBox>("cbOutType")->isEnabled());
}

// The group's two type codes name their voltage ranges alike: a
// high-voltage instrument that does not tell its type code as the page
// shows is offered no voltage range rather than the low-voltage ones
// (its range 1 is 0 ... 150 В, not 0 ... 10 В); the next show asks again.
TEST_F(ConvertersUlvan13XPage, AGroupInstrumentOfUnknownTypeOffersNoVoltageRange)
{
    openWith(186, 1);
    device->holding.erase(0);
    showAgain();
    showTab(2);
    EXPECT_TRUE(items("cbInpRange").isEmpty()) << items("cbInpRange").join(u'|').toStdString();
    choose("cbSensor", 1);
    EXPECT_EQ(items("cbInpRange").size(), 3);
}
