/*
 * Checks the device type table row by row, then the factory that turns a code and an address into
 * a node with a caption and a picture. A code takes one of three paths there: without a row it
 * gives a generic TprDevice, with a row but no registered family a plain TprModel captioned from
 * the table, and with a registration the family's own class, whose caption may come from a
 * function that asks the instrument. Pages come into being when a node is made active, so the page
 * checks follow SetActive(true).
 */
#include "core/nodes/Catalogue.h"
#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prDevice.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/prUnit.h"
#include "core/registers/Globals.h"
#include "devices/Families.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <set>

TEST(TypeTable, EveryCodeNamesOneCatalogueEntry)
{
    const auto table = TypeTable();
    ASSERT_EQ(table.size(), 78u);
    std::set<int> indices;
    int previous = -1;
    for (const TypeEntry& t : table) {
        SCOPED_TRACE(t.code);
        // Strictly rising codes prove both the sort order and that no code occurs twice.
        EXPECT_GT(t.code, previous);
        previous = t.code;
        EXPECT_GE(t.code, 10);
        EXPECT_LE(t.code, 232);
        // insert() reports false for a repeated index. With 78 rows, no repeats, a lowest index of
        // 1 and a highest of 78, the indices must fill that range without a gap.
        EXPECT_TRUE(indices.insert(t.index).second);
        EXPECT_EQ(DeviceTypeToIndex(t.code), t.index);
        // Compares addresses, not contents: TypeTable() has to hand out a view of the very rows
        // FindType searches. A container returned by value would fail here.
        EXPECT_EQ(FindType(t.code), &t);
        EXPECT_NE(t.image, tiUnknown);
        EXPECT_GE(t.image, tiSeriesConverter);
        EXPECT_LE(t.image, tiConverter);
    }
    EXPECT_EQ(*indices.begin(), 1);
    EXPECT_EQ(*indices.rbegin(), 78);
    EXPECT_EQ(DeviceName(70), DeviceName(71));

    int unknown = 0;
    for (int code = 0; code < 256; ++code)
        if (!FindType(code)) {
            EXPECT_EQ(DeviceTypeToIndex(code), 0) << code;
            ++unknown;
        }
    // The 78 distinct codes lie between 10 and 232, so a scan of one byte's range must leave
    // exactly 178 codes without a row.
    EXPECT_EQ(unknown, 256 - 78);
    for (int code : {0, 9, 165, 166, 200, 233})
        EXPECT_EQ(FindType(code), nullptr) << code;
    // Only the low byte counts.
    EXPECT_EQ(DeviceTypeToIndex(256 + 10), 3);
    // The low byte of -1 is 255, above the last code 232, so the result is 0, the index that means
    // no row.
    EXPECT_EQ(DeviceTypeToIndex(-1), 0);
}

TEST(TypeTable, SpotRows)
{
    // clang-format off
    const struct { int code; int index; const char* protocol; const char* page; TreeImage image; } rows[] = {
        {10, 3, "TprQuarda50", "TQuarda50Form", tiController},
        {34, 30, "TprPelgor", "TPelgor2Form", tiSteriliser},
        {60, 78, "TprBrensa45X", "TBrensa45XForm", tiModule},
        {110, 77, "TprTarkel8X", "TTarkel80_2R_2RForm", tiController},
        {146, 1, "TprOssimo1", "TOssimo1Form", tiSeriesConverter},
        {149, 7, "TprUlvan110", "TUlvan110Form", tiConverter},
        {179, 66, "TprUlvan18X", "TUlvan181Form", tiConverter},
        {199, 9, "TprHavro", "THavroForm", tiModule},
        {207, 68, "TprBrensa422", "TBrensa422Form", tiModule},
        {232, 23, "TprTarkel7X", "TTarkel71_4ATForm", tiController},
    };
    // clang-format on
    for (const auto& r : rows) {
        const TypeEntry* t = FindType(r.code);
        ASSERT_NE(t, nullptr) << r.code;
        EXPECT_EQ(t->index, r.index) << r.code;
        EXPECT_STREQ(t->protocolClass, r.protocol);
        EXPECT_STREQ(t->pageClass, r.page);
        EXPECT_EQ(t->image, r.image) << r.code;
    }

    std::set<int> fromDevice;
    for (const TypeEntry& t : TypeTable())
        if (t.caption == csDevice)
            fromDevice.insert(t.code);
    // Being in this set decides whether a caption function may be registered: 226 is in it and
    // accepts one, 225 is not and refuses it.
    EXPECT_EQ(fromDevice, (std::set<int>{110, 111, 185, 186, 187, 226}));
    EXPECT_STREQ(FindType(186)->protocolClass, FindType(187)->protocolClass);
    EXPECT_STREQ(FindType(186)->pageClass, FindType(187)->pageClass);
}

namespace {

constexpr RegDef kFakeRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"DEVICECODE", 0, 1, 1, 0, rtUINT, 4},
};
constexpr ModelSpec kFakeModel{kFakeRegisters, 200};

// A family's protocol class as the factory sees it.
class FakeModel : public TprModel {
public:
    FakeModel() : TprModel(kFakeModel) {}
    void SetAddress(quint32 address) override
    {
        // Counted so that a caption function can check that the address was set exactly once
        // before it runs.
        ++addressed;
        TprModel::SetAddress(address);
    }
    int addressed = 0;
};

} // namespace

// The fixture owns the host and the port that nodes point to. Nodes are locals of a test body, so
// they are destroyed before either of them.
class Factory : public test::Test {
protected:
    QWidget host;
    TprPort port;
    DeviceFactory factory;

    void SetUp() override
    {
        test::Test::SetUp();
        factory.setBasePage(MakeBasePage);
        host.resize(500, 200);
    }

    // Pins the whole fallback for one code: creation still yields a node, with the requested
    // address, port and host, enabled but not active and without a page.
    void expectUnknown(int code)
    {
        SCOPED_TRACE(code);
        NewDevice made = factory.CreateDevice(code, 5, &port, &host);
        auto* device = qobject_cast<TprDevice*>(made.node.get());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->Address, 5u);
        EXPECT_EQ(made.image, tiUnknown);
        EXPECT_EQ(made.caption, QStringLiteral("Неизвестный"));
        EXPECT_EQ(device->Caption(), made.caption);
        EXPECT_EQ(device->Description(), QStringLiteral(" /адрес: 5"));
        // The double space is expected: the caption puts " - " after the name, and the description
        // itself begins with a space.
        EXPECT_EQ(TprForm::CaptionText(*device), QStringLiteral(" Неизвестный -  /адрес: 5"));
        EXPECT_EQ(device->Port(), &port);
        EXPECT_EQ(device->Host(), &host);
        EXPECT_TRUE(device->Enabled());
        EXPECT_FALSE(device->Active());
        EXPECT_EQ(device->Form(), nullptr);
        EXPECT_FALSE(device->ConfigSupported());
    }
};

TEST_F(Factory, CodesOutsideTheTableGiveTheGenericNode)
{
    for (int code : {0, 9, 165, 166, 200, 233, 255})
        expectUnknown(code);

    NewDevice made = factory.CreateDevice(0, 5, &port, &host);
    host.show();
    made.node->SetActive(true);
    auto* page = qobject_cast<TprForm*>(made.node->Form());
    ASSERT_NE(page, nullptr);
    page->resize(host.size());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbCaption"))->text(),
              QStringLiteral(" Неизвестный -  /адрес: 5"));
    test::snapshot(&host, QStringLiteral("unknown-device-page"));
    made.node->SetActive(false);
}

TEST_F(Factory, ModelOfAFamilyNotYetBuiltGetsItsCatalogueCaption)
{
    // Code 149 has a row, with index 7, but nothing is registered for it here. The failed cast to
    // TprDevice below keeps this path apart from the generic node.
    NewDevice made = factory.CreateDevice(149, 17, &port, &host);
    auto* model = qobject_cast<TprModel*>(made.node.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(qobject_cast<TprDevice*>(made.node.get()), nullptr);
    EXPECT_EQ(model->Address, 17u);
    EXPECT_EQ(made.image, tiConverter);
    EXPECT_EQ(made.caption, DeviceName(7));
    EXPECT_EQ(model->Caption(), DeviceName(7));
    EXPECT_TRUE(model->Description().isEmpty());
    // With an empty description the dash is dropped too, leaving the leading space and the name.
    EXPECT_EQ(TprForm::CaptionText(*model), u' ' + DeviceName(7));
    EXPECT_EQ(model->Port(), &port);
    EXPECT_TRUE(model->Enabled());
    EXPECT_FALSE(model->Active());

    // Placeholder: code 186 names itself by asking the instrument, and until
    // its family registers that caption function the catalogue's generic
    // "Ulvan-14X" caption stands in. This pins the stand-in only; the
    // family's own caption test replaces it.
    EXPECT_EQ(factory.CreateDevice(186, 1, &port, &host).caption, DeviceName(70));

    host.show();
    model->SetActive(true);
    EXPECT_NE(qobject_cast<TprForm*>(model->Form()), nullptr);
    model->SetActive(false);
}

TEST_F(Factory, WithoutABasePageNodesShowNoPage)
{
    // Unlike the fixture's factory, this one never gets setBasePage. Code 0 covers the generic
    // node and 149 the plain model; both must still become active with nothing to show.
    DeviceFactory bare;
    for (int code : {0, 149}) {
        NewDevice made = bare.CreateDevice(code, 3, &port, &host);
        made.node->SetActive(true);
        EXPECT_TRUE(made.node->Active());
        EXPECT_EQ(made.node->Form(), nullptr);
        made.node->SetActive(false);
    }
}

TEST_F(Factory, RegistrationIsCheckedAgainstTheTable)
{
    const auto create = [] { return static_cast<TprModel*>(new FakeModel); };
    const auto caption = [](TprModel&) { return QStringLiteral("x"); };
    // The refusals in turn: 200 and 165 have no row, 266 is not reduced to its low byte 10 as a
    // lookup would do, 10 comes without a create function, and the row of 225 does not allow a
    // caption function.
    EXPECT_FALSE(factory.registerModel(200, {create, {}, {}}));
    EXPECT_FALSE(factory.registerModel(165, {create, {}, {}}));
    EXPECT_FALSE(factory.registerModel(256 + 10, {create, {}, {}}));
    EXPECT_FALSE(factory.registerModel(10, {nullptr, {}, {}}));
    EXPECT_FALSE(factory.registerModel(225, {create, {}, caption}));
    EXPECT_FALSE(factory.isRegistered(225));
    EXPECT_TRUE(factory.registerModel(226, {create, {}, caption}));
    EXPECT_TRUE(factory.isRegistered(226));
    // The refused attempt left 225 free, so it can be registered now without a caption function,
    // and its name comes from the table under index 18.
    EXPECT_TRUE(factory.registerModel(225, {create, {}, {}}));
    EXPECT_EQ(factory.CreateDevice(225, 1, &port, &host).caption, DeviceName(18));
    EXPECT_EQ(factory.CreateDevice(226, 1, &port, &host).caption, QStringLiteral("x"));
}

// The variants that share codes 186 and 187 are told apart by asking the
// instrument while the search creates the node.
// A model of the tests, outside the type table: it brings its own caption
// and picture, and cannot take over a code of the table.
TEST_F(Factory, AnUncataloguedModelBringsItsOwnEntry)
{
    const auto create = [] { return static_cast<TprModel*>(new FakeModel); };
    const auto caption = [](TprModel&) { return QStringLiteral("x"); };
    // Refused in turn: 10 already belongs to the table, the second entry has no create function,
    // the third brings a caption function although the caption is passed as text, and 421 does not
    // fit in a byte.
    EXPECT_FALSE(factory.registerUncatalogued(10, {create, {}, {}}, QStringLiteral("Проба"), tiModule));
    EXPECT_FALSE(factory.registerUncatalogued(165, {nullptr, {}, {}}, QStringLiteral("Проба"), tiModule));
    EXPECT_FALSE(factory.registerUncatalogued(165, {create, {}, caption}, QStringLiteral("Проба"), tiModule));
    EXPECT_FALSE(factory.registerUncatalogued(256 + 165, {create, {}, {}}, QStringLiteral("Проба"), tiModule));
    EXPECT_FALSE(factory.isRegistered(165));
    // None of the refused attempts may leave anything behind, so 165 must still give the generic
    // node.
    expectUnknown(165);

    ASSERT_TRUE(factory.registerUncatalogued(165, {create, {}, {}}, QStringLiteral("Проба"), tiModule));
    EXPECT_TRUE(factory.isRegistered(165));
    // 421 has the low byte 165, yet the query must not wrap round to the code just registered.
    EXPECT_FALSE(factory.isRegistered(256 + 165));
    NewDevice made = factory.CreateDevice(165, 7, &port, &host);
    auto* model = dynamic_cast<FakeModel*>(made.node.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Address, 7u);
    EXPECT_EQ(made.caption, QStringLiteral("Проба"));
    EXPECT_EQ(made.image, tiModule);
    expectUnknown(166);
}

TEST_F(Factory, RegisteredFamilyIsUsedAndTheInstrumentNamesItself)
{
    sim::Bus bus;
    sim::SimLine line{bus};
    // The line has to be attached, opened and configured before any node is created, because the
    // caption function reads a register through this port during CreateDevice.
    port.SetComPort(&line);
    line.open();
    port.ApplySettings();
    // Only address 12 has an instrument on the bus. Address 13 stays silent, which drives the
    // failing read further down.
    sim::Instrument& instrument = bus.add(12, sim::Protocol::Modbus);
    instrument.setModbus(sim::Table::Input, 1, rtUINT, 1);

    int pagesMade = 0;
    QList<quint32> hookSaw;
    const PageFactory page = [&pagesMade](TprNode& node, QWidget* parent) -> QWidget* {
        ++pagesMade;
        return MakeBasePage(node, parent);
    };
    // Runs inside CreateDevice. The checks pin what a family may rely on at that moment: the
    // address is set, once, and the port is already attached, so ReadParam can talk to the
    // instrument.
    const auto caption = [&hookSaw, this](TprModel& model) {
        auto& fake = static_cast<FakeModel&>(model);
        EXPECT_EQ(fake.addressed, 1);
        EXPECT_EQ(model.Port(), &port);
        hookSaw << model.Address;
        QString code;
        // Two outcomes share the fallback name: a failed read and a code other than 1. Address 12
        // answers 1 and becomes Ulvan-130; address 13 gives no answer and becomes Ulvan-131.
        if (model.ReadParam(QStringLiteral("DEVICECODE"), code) && code == QStringLiteral("1"))
            return QStringLiteral("Ulvan-130 - преобразователь измерительный");
        return QStringLiteral("Ulvan-131 - преобразователь измерительный");
    };
    for (int code : {186, 187})
        ASSERT_TRUE(factory.registerModel(code, {[] { return static_cast<TprModel*>(new FakeModel); }, page, caption}));

    NewDevice answered = factory.CreateDevice(186, 12, &port, &host);
    NewDevice silent = factory.CreateDevice(187, 13, &port, &host);
    // One call per node, in order of creation.
    EXPECT_EQ(hookSaw, (QList<quint32>{12, 13}));
    ASSERT_NE(dynamic_cast<FakeModel*>(answered.node.get()), nullptr);
    ASSERT_NE(dynamic_cast<FakeModel*>(silent.node.get()), nullptr);
    EXPECT_EQ(answered.caption, QStringLiteral("Ulvan-130 - преобразователь измерительный"));
    EXPECT_EQ(answered.node->Caption(), answered.caption);
    EXPECT_EQ(silent.caption, QStringLiteral("Ulvan-131 - преобразователь измерительный"));
    EXPECT_EQ(answered.image, tiConverter);
    // Naming the node costs a single request: creation itself must not read anything else from the
    // instrument.
    EXPECT_EQ(instrument.received.size(), 1);
    EXPECT_EQ(static_cast<TprModel*>(answered.node.get())->RegAt(1)->ModbusReadFrame.Frame[0], 12);

    host.show();
    answered.node->SetActive(true);
    // Two nodes exist but one was activated, so a count of 1 shows that creating a node does not
    // build its page.
    EXPECT_EQ(pagesMade, 1);
    answered.node->SetActive(false);
}

TEST_F(Factory, ProgramFactoryGetsTheBasePage)
{
    registerFamilies();
    registerFamilies(); // the program, the tests and the simulator may each call it
    ASSERT_TRUE(deviceFactory().basePage());
    // Code 9 has no row, so this goes through the generic node and needs nothing but the base page
    // of the shared factory.
    NewDevice made = deviceFactory().CreateDevice(9, 5, &port, &host);
    host.show();
    made.node->SetActive(true);
    EXPECT_NE(qobject_cast<TprForm*>(made.node->Form()), nullptr);
    made.node->SetActive(false);
}
