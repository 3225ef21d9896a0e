// The engine's pieces for a module of several inputs, over a small model of
// its own: a value of several registers made of those that answered, the
// rule that shows a text in place of an input's value (switched off, then
// its flags) and the form that follows the input's type read on the tick.

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/page/InputStatus.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QTimer>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace page;

namespace {

constexpr RegDef kRegisters[] = {
    {"PRIOR1", 0, 1, 10, 0, rtUBYTE, 3}, {"PRIOR2", 0, 2, 11, 0, rtUBYTE, 3}, {"TYPE1", 0, 3, 12, 0, rtUBYTE, 3},
    {"TYPE2", 0, 4, 13, 0, rtUBYTE, 3},  {"OVR", 0, 5, 14, 0, rtUINT, 3},     {"UNR", 0, 6, 15, 0, rtUINT, 3},
    {"VALUE1", 0, 7, 16, 0, rtFLOAT, 3}, {"VALUE2", 0, 8, 18, 0, rtFLOAT, 3},
};
constexpr ModelSpec kModel{kRegisters, 20};

const RegDef& row(const char* key)
{
    for (const RegDef& r : kRegisters)
        if (qstrcmp(r.key, key) == 0)
            return r;
    throw std::logic_error(key);
}

// Upper alarm in the low byte of OVR, upper in its high byte; lower in the
// low byte of UNR, lower alarm in its high byte: the words lie side by side.
InputRule rule(const Published& off)
{
    return {&off,
            rsChannelOff,
            clWindowText,
            {{0, rsUpperAlarmLimit, clPurple},
             {16 + 8, rsLowerAlarmLimit, clPurple},
             {8, rsUpperLimit, clPurple},
             {16, rsLowerLimit, clPurple}}};
}

} // namespace

class PageEngineInputs : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    std::unique_ptr<TprModel> model;
    sim::Instrument* device = nullptr;
    std::unique_ptr<TDevicePage> page;

    void SetUp() override
    {
        test::Test::SetUp();
        device = &bus.add(1, sim::Protocol::Modbus);
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        model = std::make_unique<TprModel>(kModel);
        model->SetPort(&port);
        model->SetAddress(1);
        defaults();
        declare();
    }
    // Both inputs polled, of a type other than a thermocouple, no flags.
    void defaults()
    {
        for (const char* key : {"PRIOR1", "PRIOR2"})
            set(key, 3);
        for (const char* key : {"TYPE1", "TYPE2", "OVR", "UNR"})
            set(key, 0);
        set("VALUE1", 12.5);
        set("VALUE2", 7.25);
    }
    void TearDown() override { page.reset(); }

    // The inputs' tab: the switch mask, the types, the flags, then each
    // value as the rule lets it, in the form its type gives.
    void declare()
    {
        page = std::make_unique<TDevicePage>(*model, nullptr);
        TabSheet& tab = page->AddTab(QStringLiteral("Входы"));
        const Published& off =
            tab.read({QStringLiteral("PRIOR1"), QStringLiteral("PRIOR2")}, MaskOfCode(0)).read().published;
        const Published* types[] = {&tab.read(QStringLiteral("TYPE1")).read().published,
                                    &tab.read(QStringLiteral("TYPE2")).read().published};
        const Guard flags = tab.read({QStringLiteral("OVR"), QStringLiteral("UNR")}, Words(16)).guard();
        for (int n = 1; n <= 2; ++n) {
            DisplayDecl value =
                tab.read(QStringLiteral("VALUE%1").arg(n))
                    .guardedBy(flags, InputStatus(rule(off), n))
                    .display(QStringLiteral("edValue%1").arg(n).toLatin1(), QStringLiteral("%1:").arg(n),
                             FormatByRead(*types[n - 1],
                                          [](const QString* type) {
                                              qint64 t = 0;
                                              return type && numtext::tryInt64(*type, t) && t > 5 ? Fixed(1) : Fixed(3);
                                          }))
                    .inWindowText();
            // The second input's failed value keeps the colour it had.
            if (n == 2)
                KeepColourOnFailure(value);
        }
        page->show();
        page->MainTimer->stop();
    }
    void set(const char* key, double value)
    {
        const RegDef& r = row(key);
        if (r.type == rtFLOAT)
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, value);
        else
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, static_cast<qint64>(value));
    }
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    int readsOf(const char* key) const
    {
        int reads = 0;
        for (const QByteArray& f : device->received)
            if (f.size() >= 4 && quint8(f[1]) == 3 && ((quint8(f[2]) << 8) | quint8(f[3])) == row(key).modbusRegister)
                ++reads;
        return reads;
    }
    TEdit* edit(int n) const { return page->findChild<TEdit*>(QStringLiteral("edValue%1").arg(n)); }
    static QColor colourOf(const TEdit* e) { return e->palette().color(QPalette::Text); }
    static QColor windowText() { return TEdit().palette().color(QPalette::Text); }
};

TEST_F(PageEngineInputs, TheFirstRuleThatHoldsStandsInPlaceOfTheValue)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::optional<double>>> values; // none: the register fails
        QString shown;
        bool purple;
        int valueReads;
        QString second = QStringLiteral("7,250");
    } cases[] = {
        {"polled, no flags", {}, QStringLiteral("12,500"), false, 1},
        {"switched off wins over its flags", {{"PRIOR1", 0}, {"OVR", 0x0101}}, rsChannelOff, false, 0},
        {"unknown priority counts as polled", {{"PRIOR1", std::nullopt}}, QStringLiteral("12,500"), false, 1},
        {"both alarms: the upper", {{"OVR", 0x0001}, {"UNR", 0x0100}}, rsUpperAlarmLimit, true, 0},
        {"both bounds: the upper", {{"OVR", 0x0100}, {"UNR", 0x0001}}, rsUpperLimit, true, 0},
        {"lower alarm", {{"UNR", 0x0100}}, rsLowerAlarmLimit, true, 0},
        // A word that did not answer raises none of its flags, the other still does.
        {"failed upper word", {{"OVR", std::nullopt}, {"UNR", 0x0001}}, rsLowerLimit, true, 0},
        {"both words failed", {{"OVR", std::nullopt}, {"UNR", std::nullopt}}, QStringLiteral("12,500"), false, 1},
        {"another input's flag", {{"OVR", 0x0200}}, QStringLiteral("12,500"), false, 1, rsUpperLimit},
        {"a thermocouple's type", {{"TYPE1", 6}}, QStringLiteral("12,5"), false, 1},
        {"the last other type", {{"TYPE1", 5}}, QStringLiteral("12,500"), false, 1},
        {"an unread type", {{"TYPE1", std::nullopt}}, QStringLiteral("12,500"), false, 1},
        {"an unread value", {{"VALUE1", std::nullopt}}, rsNoData, false, 1},
        {"a value that is no number", {{"VALUE1", std::numeric_limits<double>::quiet_NaN()}}, rsError, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults();
        for (const auto& [key, value] : c.values) {
            if (value)
                set(key, *value);
            else
                drop(key);
        }
        device->received.clear();
        page->MainTimerTimer();
        EXPECT_EQ(edit(1)->text(), c.shown);
        EXPECT_EQ(colourOf(edit(1)), c.purple ? clPurple : windowText());
        EXPECT_EQ(readsOf("VALUE1"), c.valueReads);
        // The other input goes its own way.
        EXPECT_EQ(edit(2)->text(), c.second);
    }
}

TEST_F(PageEngineInputs, AValueShownAfterAStatusTakesItsOwnColourAgain)
{
    set("OVR", 1);
    page->MainTimerTimer();
    EXPECT_EQ(colourOf(edit(1)), clPurple);
    set("OVR", 0);
    page->MainTimerTimer();
    EXPECT_EQ(edit(1)->text(), QStringLiteral("12,500"));
    EXPECT_EQ(colourOf(edit(1)), windowText());
    drop("VALUE1");
    page->MainTimerTimer();
    EXPECT_EQ(colourOf(edit(1)), windowText());
}

// Marked so, a display's "Н/Д" keeps the colour of the status text it
// showed; unmarked (input 1 above), it takes the values' colour.
TEST_F(PageEngineInputs, AFailedValueMarkedSoKeepsItsColour)
{
    set("OVR", 0x0002);
    page->MainTimerTimer();
    EXPECT_EQ(edit(2)->text(), rsUpperAlarmLimit);
    set("OVR", 0);
    drop("VALUE2");
    page->MainTimerTimer();
    EXPECT_EQ(edit(2)->text(), rsNoData);
    EXPECT_EQ(colourOf(edit(2)), clPurple);
    set("VALUE2", 7.25);
    page->MainTimerTimer();
    EXPECT_EQ(edit(2)->text(), QStringLiteral("7,250"));
    EXPECT_EQ(colourOf(edit(2)), windowText());
}

TEST(PageEngineCombines, AbsentRegistersCountAsNothingSet)
{
    using Texts = std::vector<std::optional<QString>>;
    const Texts texts = {QStringLiteral("0"), std::nullopt, QStringLiteral("abc"), QStringLiteral("3"),
                         QStringLiteral("0")};
    EXPECT_EQ(MaskOfCode(0)(texts), QStringLiteral("17"));
    EXPECT_EQ(Words(16)(Texts{QStringLiteral("65535"), std::nullopt, QStringLiteral("1")}),
              QString::number((qint64(1) << 32) | 0xFFFF));
    // A word keeps to its own bits.
    EXPECT_EQ(Words(8)(Texts{QStringLiteral("257"), QStringLiteral("1")}), QStringLiteral("257"));
}

TEST(PageEngineCombines, AReadOfEachNeedsACombineThatTakesAbsentTexts)
{
    test::installFreshServices();
    TprModel model(kModel);
    TDevicePage page(model, nullptr);
    TabSheet& tab = page.AddTab(QStringLiteral("Проба"));
    EXPECT_THROW(tab.read({QStringLiteral("OVR"), QStringLiteral("UNR")},
                          Combine([](const QStringList& t) { return t.join(QString()); }), KeyReads::Each),
                 std::logic_error);
    EXPECT_THROW(tab.bitButton("bbReset", QStringLiteral("Сброс:"), QStringLiteral("Сброс"), QString(),
                               QStringLiteral("NOSUCH"), 1),
                 std::logic_error);
}
