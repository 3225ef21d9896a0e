// The sixteen-channel module's protocol class and configuration files
// against the simulated module: where its registers sit on both protocols,
// the lists its revision saves, and another model refused.

#include "app/PageFixture.h"
#include "support/ModelBusFixture.h"

#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Joins two bytes high byte first, the order in which Modbus sends a word: 0x01, 0x00 gives 256.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

const QString kUnsupported = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                            "Сохранение конфигурации не поддерживается в данной модификации прибора.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

} // namespace

class DiscreteBrensa421 : public PageTest {
protected:
    QTemporaryDir dir;

    void openModule()
    {
        ASSERT_TRUE(dir.isValid());
        open(TprBrensa421::kTypeCode, TprBrensa421::Registers(), false);
        device->received.clear();
    }
    // The cast is unchecked, so the open form's model must really be a TprIoModule.
    TprIoModule& module() const { return static_cast<TprIoModule&>(form->Model()); }
    // Returns the bytes the menu action wrote, or an empty array when there is no file to open.
    // Whatever the action said stays in test::messages() for the caller to check.
    QByteArray save()
    {
        const QString to = dir.filePath(QStringLiteral("b421.xml"));
        // Without this a refused save would return what an earlier save left under the same name.
        QFile::remove(to);
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
        QFile f(to);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DiscreteBrensa421, TheFamilyRowsSitWhereTheirNumbersPutThem)
{
    openModule();
    EXPECT_STREQ(module().metaObject()->className(), "TprBrensa421");
    EXPECT_EQ(module().RegCount(), 144);
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int channel;
        int kelvo;
        TRegisterType type;
    };
    // Modbus numbers advance by words, Kelvo numbers by rows. The COUNTERB rows start at 297 and
    // take two words each, so COUNTERB16 is at 297 + 15 * 2 = 327, while its Kelvo number is 41 +
    // 15 = 56. Of these rows REVID alone is on channel 0, with the number 14 on both protocols.
    const Spot spots[] = {
        {"KELVOID2", 256, 1, 1, 0, rtUBYTE},     {"DIRECTION", 257, 1, 1, 1, rtUINT},
        {"DIGINPUT", 258, 1, 1, 2, rtUINT},      {"FILTER4", 266, 1, 1, 10, rtUBYTE},
        {"DIGOUTPUT", 267, 1, 1, 11, rtUINT},    {"COUNTER1", 278, 1, 1, 22, rtUINT},
        {"COUNTER16", 293, 1, 1, 37, rtUINT},    {"REVID", 14, 1, 0, 14, rtUBYTE},
        {"COUNTERB1", 297, 2, 1, 41, rtULONG},   {"COUNTERB16", 327, 2, 1, 56, rtULONG},
        {"OVERFLOW", 329, 1, 1, 57, rtUINT},     {"OPERATINGTIME", 330, 2, 1, 58, rtULONG},
        {"OUTDIGFUNC16", 347, 1, 1, 74, rtUINT}, {"SRTIME1", 348, 2, 1, 75, rtULONG},
        {"SRTIME16", 378, 2, 1, 90, rtULONG},    {"TPWM16", 410, 2, 1, 106, rtULONG},
        {"SETPOWER1", 412, 2, 1, 107, rtFLOAT},  {"SETPOWER16", 442, 2, 1, 122, rtFLOAT},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = module().Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request carries the address, the function, the register and the word
        // count, so the register starts at byte 2 and the count at byte 4.
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
    EXPECT_EQ(module().ConfigKeys.size(), 23);
    EXPECT_EQ(module().ConfigKeys.back(), QStringLiteral("DIRECTION"));
    // The longer list is the 23 common keys and then 64 more, four for each of the sixteen
    // channels; OUTDIGFUNC1 at 23 and SRTIME1 at 39 are one block of sixteen apart.
    ASSERT_EQ(module().ConfigKeysRev17.size(), 87);
    EXPECT_EQ(module().ConfigKeysRev17.mid(0, 23), module().ConfigKeys);
    EXPECT_EQ(module().ConfigKeysRev17.at(23), QStringLiteral("OUTDIGFUNC1"));
    EXPECT_EQ(module().ConfigKeysRev17.at(39), QStringLiteral("SRTIME1"));
    EXPECT_EQ(module().ConfigKeysRev17.back(), QStringLiteral("SETPOWER16"));
}

// Each revision saves its list, also after a lost reply of the revision; a
// module that is not this model saves nothing.
TEST_F(DiscreteBrensa421, TheRevisionDecidesTheListAndAnotherModelIsRefused)
{
    openModule();
    // In the third case the first reply about the revision is lost. Falling back to the short list
    // would then show as 23 parameters instead of 87.
    const struct {
        int revision;
        bool revisionLost;
        int parameters;
    } cases[] = {{17, false, 87}, {16, false, 23}, {17, true, 87}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        set("REVID", c.revision);
        // The handler watches for the read of REVID and drops one reply. It is mutable because it
        // keeps its own lost flag between requests, so a repeated question is answered.
        if (c.revisionLost)
            device->onRequest = [reg = row("REVID").modbusRegister, lost = false](sim::Instrument& in,
                                                                                  const QByteArray& r) mutable {
                // Function 3 reads holding registers, and bytes 2 and 3 are the register, high
                // byte first. The quint8 casts keep a byte of 0x80 or more from turning negative.
                if (!lost && quint8(r[1]) == 3 && ((quint8(r[2]) << 8) | quint8(r[3])) == reg) {
                    lost = true;
                    in.faults.loseReplies = 1;
                }
            };
        const QByteArray saved = save();
        // Removed before the checks, so that the next case starts without the fault.
        device->onRequest = {};
        EXPECT_TRUE(test::messages().shown.isEmpty());
        EXPECT_EQ(saved.count("<chk "), 3);
        EXPECT_EQ(saved.count("<reg "), c.parameters);
    }
    // What revision 17 saved loads back.
    set("REVID", 17);
    save();
    test::messages().shown.clear();
    test::files().answers = {dir.filePath(QStringLiteral("b421.xml"))};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.front().text, kLoaded);

    set("KELVOID2", 203);
    // save() deleted the previous file, so an empty result means that nothing was written this
    // time.
    EXPECT_TRUE(save().isEmpty());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.front().text, kUnsupported);
}

class DiscreteBrensa421Bus : public ModelBusTest {};

// On Kelvo the 32-bit rows go by their running register numbers.
TEST_F(DiscreteBrensa421Bus, KelvoAddressesTheWideRowsByTheirOwnNumbers)
{
    sim::Instrument& in = bus.add(7, sim::Protocol::Kelvo);
    ASSERT_TRUE(sim::populateDiscrete(in, TprBrensa421::kTypeCode));
    port.SetProtocol(spKelvo);
    std::unique_ptr<TprModel> model = make(TprBrensa421::kTypeCode);
    ASSERT_NE(model, nullptr);
    // The expected numbers count rows from the first of each group: SRTIME3 is 75 + 2 = 77 and
    // SETPOWER2 is 107 + 1 = 108. The COUNTERB16 value is the largest unsigned 32-bit number,
    // which a signed or a 16-bit reading would spoil.
    const struct {
        const char* key;
        const char* value;
        int kelvo;
    } cases[] = {{"KELVOID2", "201", 0},
                 {"COUNTERB16", "4294967295", 56},
                 {"SRTIME3", "150", 77},
                 {"TPWM2", "200", 92},
                 {"SETPOWER2", "25", 108}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each key, so that the single request counted below is this read's and a wide
        // row is seen to take one exchange.
        in.received.clear();
        QString value;
        ASSERT_TRUE(model->ReadParam(QString::fromLatin1(c.key), value));
        EXPECT_EQ(value, QString::fromLatin1(c.value));
        ASSERT_EQ(in.received.size(), 1);
        EXPECT_EQ(quint8(in.received[0][1]), 1);
        EXPECT_EQ(quint8(in.received[0][2]), c.kelvo);
    }
}
