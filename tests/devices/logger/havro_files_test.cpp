/*
 * Checks how slot lists and device catalogues are written as windows-1251 XML and read back. The
 * helpers build whole files as bytes; the tests write, read or alter them and compare the bytes,
 * the resulting structures and the exact error text. Readers return a bool and fill a list and an
 * error passed in by reference, and the error is expected empty on success. The two readers differ
 * in strictness: an unknown property inside a parameter quietly ends a device's parameters in a
 * catalogue, but refuses a slot list as a whole.
 */
#include "core/registers/Cp1251.h"
#include "logger/HavroClasses.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace logger;

namespace {

// CRLF stands between the lines and not after the last one, so a file built here has no final line
// break. The encoding matches the one named in the XML declaration, with one byte for a Cyrillic
// letter.
QByteArray lines(const QStringList& l) { return cp1251::encode(l.join(QStringLiteral("\r\n"))); }

// One slot entered by hand: T1 at address 16, Modbus, 3X register 5, a float.
const QStringList kExample = {
    QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"),
    QStringLiteral("<THavroSlotList>"),
    QStringLiteral("\t<Header>Havro Slot list</Header>"),
    QStringLiteral("\t<Slots>"),
    QStringLiteral("\t\t<THavroSlot>"),
    QStringLiteral("\t\t\t<ArchName>T1</ArchName>"),
    QStringLiteral("\t\t\t<DevAddr>16</DevAddr>"),
    QStringLiteral("\t\t\t<ParamProtocol>spModbus</ParamProtocol>"),
    QStringLiteral("\t\t\t<ParamMBOffset>mo3X</ParamMBOffset>"),
    QStringLiteral("\t\t\t<ParamMBAddr>5</ParamMBAddr>"),
    QStringLiteral("\t\t\t<ParamKelvoCha>0</ParamKelvoCha>"),
    QStringLiteral("\t\t\t<ParamKelvoAddr>0</ParamKelvoAddr>"),
    QStringLiteral("\t\t\t<ParamType>rtFLOAT</ParamType>"),
    QStringLiteral("\t\t\t<DevID>255</DevID>"),
    QStringLiteral("\t\t\t<FullName>[Параметр выбран вручную]</FullName>"),
    QStringLiteral("\t\t\t<ParamAction>paNothing</ParamAction>"),
    QStringLiteral("\t\t</THavroSlot>"),
    QStringLiteral("\t</Slots>"),
    QStringLiteral("\t<Footer>Last updated: 14.12.2026 01:02:03</Footer>"),
    QStringLiteral("</THavroSlotList>"),
};

// The same slot as in kExample, in the order of its elements there; the two must be changed
// together. The 7 is the type code that is written as rtFLOAT, and kManualDevId and kManualName
// appear in the file as 255 and the bracketed text.
const THavroSlot kT1{QStringLiteral("T1"), 16, spModbus, mo3X, 5, 0, 0, 7, kManualDevId, kManualName, paNothing};

// Builds a catalogue of two devices, the first with two parameters and the second with none. The
// caller supplies the inside of the first parameter, and rootExtra lands straight after the root's
// opening tag, before Devices. The second parameter is well formed, so a count of 0 for the first
// device shows that reading ended at the first one and did not just skip it.
QByteArray catalogue(const QString& firstParameterBody, const QString& rootExtra = {})
{
    return lines({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"),
        QStringLiteral("<THavroDeviceList>") + rootExtra,
        QStringLiteral("<Devices><THavroDevice><DevName>Прибор</DevName><DevID>149</DevID><Params>"),
        QStringLiteral("<THavroParameter>") + firstParameterBody + QStringLiteral("</THavroParameter>"),
        QStringLiteral("<THavroParameter><ParamName>Второй</ParamName></THavroParameter>"),
        QStringLiteral("</Params></THavroDevice>"),
        QStringLiteral("<THavroDevice><DevName>Пустой</DevName><DevID>7</DevID><Params></Params></THavroDevice>"),
        QStringLiteral("</Devices>"),
        QStringLiteral("</THavroDeviceList>"),
    });
}

} // namespace

TEST(LoggerHavroFiles, TheExampleSlotListIsWrittenAndReadBackByteForByte)
{
    // The text is kept apart from the writer's output, so that a mistake shared by the writer and
    // the reader cannot cancel itself out.
    const QByteArray expected = lines(kExample);
    THavroSlotList list{QStringLiteral("Havro Slot list"), {kT1}, QStringLiteral("Last updated: 14.12.2026 01:02:03")};
    EXPECT_EQ(WriteSlotList(list), expected);
    // Guards the expected text itself: the format ends at the closing root tag without a line
    // break.
    EXPECT_FALSE(expected.endsWith('\n'));

    THavroSlotList read;
    QString error;
    ASSERT_TRUE(ReadSlotList(expected, read, error)) << error.toStdString();
    EXPECT_EQ(read.Slots, THavroSlots{kT1});
    EXPECT_EQ(read.Header, list.Header);
    // Writing what was read shows that the reader lost nothing, the footer included, which is not
    // compared by itself.
    EXPECT_EQ(WriteSlotList(read), expected);
}

TEST(LoggerHavroFiles, EmptyTextsAndCollectionsKeepTheirElements)
{
    THavroDeviceList list;
    // An empty text stays on one line as an opening and closing tag, while an empty collection
    // takes two lines. Neither may be left out.
    list.Devices.push_back({QStringLiteral("A"), 3, {}});
    const QByteArray expected = lines({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"),
        QStringLiteral("<THavroDeviceList>"),
        QStringLiteral("\t<Header></Header>"),
        QStringLiteral("\t<Devices>"),
        QStringLiteral("\t\t<THavroDevice>"),
        QStringLiteral("\t\t\t<DevName>A</DevName>"),
        QStringLiteral("\t\t\t<DevID>3</DevID>"),
        QStringLiteral("\t\t\t<Params>"),
        QStringLiteral("\t\t\t</Params>"),
        QStringLiteral("\t\t</THavroDevice>"),
        QStringLiteral("\t</Devices>"),
        QStringLiteral("\t<Footer></Footer>"),
        QStringLiteral("</THavroDeviceList>"),
    });
    EXPECT_EQ(WriteDeviceList(list), expected);
}

TEST(LoggerHavroFiles, TheReaderTakesWhatItCanAndStopsWhereTheFormatSays)
{
    const QString full = QStringLiteral(
        "<ParamName>Т</ParamName><ParamProtocol>spKelvo</ParamProtocol><ParamMBOffset>mo4X</ParamMBOffset>"
        "<ParamMBAddr>43</ParamMBAddr><ParamKelvoCha>0</ParamKelvoCha><ParamKelvoAddr>24</ParamKelvoAddr>"
        "<ParamType>rtFLOAT</ParamType><ParamAction>paBit3</ParamAction>");
    // The same eight values as in full, in reverse order; both files must give equal devices at
    // the end of the test.
    const QString reordered = QStringLiteral(
        "<ParamAction>paBit3</ParamAction><ParamType>rtFLOAT</ParamType><ParamKelvoAddr>24</ParamKelvoAddr>"
        "<ParamKelvoCha>0</ParamKelvoCha><ParamMBAddr>43</ParamMBAddr><ParamMBOffset>mo4X</ParamMBOffset>"
        "<ParamProtocol>spKelvo</ParamProtocol><ParamName>Т</ParamName>");
    // An expected outcome is one of three: read in full, read with the first device's parameters
    // cut to 0, or refused with an error.
    struct Case {
        const char* what;
        QByteArray file;
        bool ok;
        int params; // of the first device; -1: no device read
        QString error;
    };
    // Errors in the file's structure carry this prefix. Errors in a value do not; they name the
    // device and the parameter instead, counted from 1.
    const QString prefix = QStringLiteral("XMLSerializerException\n\n");
    // Where the fault stands decides the result. A comment or a lower-case name inside a parameter
    // ends that device's parameters and the read still succeeds, but directly under the root it
    // refuses the file. A wrong value refuses the file too: 70000 is beyond 65535, and a DevID of
    // 300 is beyond 255.
    const Case cases[] = {
        {"declaration order", catalogue(full), true, 2, {}},
        {"any order", catalogue(reordered), true, 2, {}},
        {"a property left out keeps its default", catalogue(QStringLiteral("<ParamName>Т</ParamName>")), true, 2, {}},
        {"lower-case property ends the parameters", catalogue(QStringLiteral("<paramname>Т</paramname>")), true, 0, {}},
        {"unknown enumeration name", catalogue(QStringLiteral("<ParamType>rtWORD</ParamType>")), false, -1,
         QStringLiteral("Устройство 1, параметр 1: неверное значение свойства ParamType: \"rtWORD\"")},
        {"register beyond a word", catalogue(QStringLiteral("<ParamMBAddr>70000</ParamMBAddr>")), false, -1,
         QStringLiteral("Устройство 1, параметр 1: значение свойства ParamMBAddr (70000) вне пределов 0..65535")},
        {"type code beyond a byte", catalogue(full).replace("<DevID>149<", "<DevID>300<"), false, -1,
         QStringLiteral("Устройство 1: значение свойства DevID (300) вне пределов 0..255")},
        {"comment inside an item ends the parameters", catalogue(QStringLiteral("<!-- x -->")), true, 0, {}},
        {"lower-case header under the root", catalogue(full, QStringLiteral("<header>x</header>")), false, -1,
         prefix + QStringLiteral("Неизвестное свойство: header")},
        {"comment under the root", catalogue(full, QStringLiteral("<!-- x -->")), false, -1,
         prefix + QStringLiteral("Неизвестное свойство: !-- x --")},
        {"no root", QByteArray("<?xml version=\"1.0\"?><Other></Other>"), false, -1,
         prefix + QStringLiteral("Открывающий тег не найден: <THavroDeviceList>")},
        {"no closing root", catalogue(full).replace("</THavroDeviceList>", ""), false, -1,
         prefix + QStringLiteral("Закрывающий тег не найден: </THavroDeviceList>")},
        {"unclosed property", QByteArray("<THavroDeviceList><Header>x</THavroDeviceList>"), false, -1,
         prefix + QStringLiteral("Закрывающий тег не найден: </Header>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THavroDeviceList list;
        QString error;
        EXPECT_EQ(ReadDeviceList(c.file, list, error), c.ok);
        EXPECT_EQ(error, c.error);
        // After a refusal nothing is expected of the list, so its contents are not looked at.
        if (c.params < 0)
            continue;
        // Asserted because the elements are indexed next. Two devices are expected even where the
        // first one's parameters ended early, so the reader must find its way on to the second
        // device.
        ASSERT_EQ(list.Devices.size(), 2u);
        EXPECT_EQ(list.Devices[0].DevName, QStringLiteral("Прибор"));
        EXPECT_EQ(int(list.Devices[0].Params.size()), c.params);
        EXPECT_TRUE(list.Devices[1].Params.empty());
    }
    THavroDeviceList a, b;
    QString error;
    ASSERT_TRUE(ReadDeviceList(catalogue(full), a, error));
    ASSERT_TRUE(ReadDeviceList(catalogue(reordered), b, error));
    EXPECT_EQ(a.Devices, b.Devices);
    // Equality of the two lists alone would also hold if both were read wrongly, so one parameter
    // is checked value by value. Type 7 is rtFLOAT, and paBit1 + 2 is the paBit3 of the file.
    EXPECT_EQ(a.Devices[0].Params[0], (THavroParameter{QStringLiteral("Т"), spKelvo, mo4X, 43, 0, 24, 7, paBit1 + 2}));
}

// What a file holds is named short in an error: a tag or a value of a
// megabyte would make a message box many screens high.
TEST(LoggerHavroFiles, AnErrorNamesWhatTheFileHoldsShort)
{
    const QString prefix = QStringLiteral("XMLSerializerException\n\n");
    // The longest piece quoted from a file is 40 characters, followed by an ellipsis.
    const QString forty = QString(40, u'x');
    // 1 << 20 is 1048576 bytes, far beyond what the message may quote.
    const QByteArray huge(1 << 20, 'x');
    // The cut applies to tag names and values alike. Line breaks and tabs in a value are shown as
    // escapes, so that the quoted piece stays on one line of the message.
    const struct {
        const char* what;
        QByteArray file;
        QString error;
    } cases[] = {
        {"a tag that never closes", "<THavroDeviceList><" + huge + "</THavroDeviceList>",
         prefix + QStringLiteral("Неизвестное свойство: ") + forty + QStringLiteral("…")},
        {"a huge enumeration value",
         catalogue(QStringLiteral("<ParamType>") + QString::fromLatin1(huge) + QStringLiteral("</ParamType>")),
         QStringLiteral("Устройство 1, параметр 1: неверное значение свойства ParamType: \"") + forty
             + QStringLiteral("…\"")},
        {"line breaks in a value", catalogue(QStringLiteral("<ParamType>a\r\nb\tc</ParamType>")),
         QStringLiteral("Устройство 1, параметр 1: неверное значение свойства ParamType: \"a\\r\\nb\\tc\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        THavroDeviceList list;
        QString error;
        EXPECT_FALSE(ReadDeviceList(c.file, list, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(LoggerHavroFiles, ASlotOutsideTheEditorsLimitsRefusesTheWholeFile)
{
    // Only the name sets the second slot apart from its neighbours, and withSecond finds it by
    // that name. Having good slots on both sides shows that the error counts the right one and
    // that no shortened list is accepted.
    THavroSlot second = kT1;
    second.ArchName = QStringLiteral("T2");
    const QByteArray file = WriteSlotList({QStringLiteral("h"), {kT1, second, kT1}, QString()});
    // The second slot's element with one of its lines changed.
    const auto withSecond = [&](const char* from, const QByteArray& to) {
        QByteArray changed = file;
        // The search starts at the name T2, which skips the identical lines of the first slot. The
        // text looked for must occur in the second slot after that point; otherwise the third
        // slot's line would be changed instead.
        const qsizetype at = changed.indexOf(from, changed.indexOf("<ArchName>T2<"));
        return changed.replace(at, qsizetype(qstrlen(from)), to);
    };
    // The longest name allowed; the cases take it as it is and refuse it with one more letter.
    const QString name32(kArchNameLength, QLatin1Char('N'));
    // Limits are tried from both sides: address 247 is read, 0 and 248 are refused. A slot without
    // DevAddr is refused as address 0, its default. 99999999999 is reported as a wrong value and
    // not as out of range, and a bare number such as 4 does not pass for an enumeration name.
    struct Case {
        QByteArray file;
        QString error; // empty: read
    };
    // Slots are counted from 1 in messages, so the altered one, at index 1, is number 2.
    const QString slot2 = QStringLiteral("Параметр 2: ");
    // clang-format off
    const Case cases[] = {
        {withSecond("<ParamMBAddr>5<", "<ParamMBAddr>70000<"),
         slot2 + QStringLiteral("значение свойства ParamMBAddr (70000) вне пределов 0..65535")},
        {withSecond("<ParamMBAddr>5<", "<ParamMBAddr>65535<"), {}},
        {withSecond("<ParamKelvoAddr>0<", "<ParamKelvoAddr>-1<"),
         slot2 + QStringLiteral("значение свойства ParamKelvoAddr (-1) вне пределов 0..65535")},
        {withSecond("<ParamKelvoCha>0<", "<ParamKelvoCha>256<"),
         slot2 + QStringLiteral("значение свойства ParamKelvoCha (256) вне пределов 0..255")},
        {withSecond("<ParamKelvoCha>0<", "<ParamKelvoCha>255<"), {}},
        {withSecond("<DevAddr>16<", "<DevAddr>0<"), slot2 + QStringLiteral("значение свойства DevAddr (0) вне пределов 1..247")},
        {withSecond("<DevAddr>16<", "<DevAddr>248<"),
         slot2 + QStringLiteral("значение свойства DevAddr (248) вне пределов 1..247")},
        {withSecond("<DevAddr>16<", "<DevAddr>247<"), {}},
        {withSecond("<DevAddr>16</DevAddr>", ""), slot2 + QStringLiteral("значение свойства DevAddr (0) вне пределов 1..247")},
        {withSecond("<DevID>255<", "<DevID>256<"), slot2 + QStringLiteral("значение свойства DevID (256) вне пределов 0..255")},
        {withSecond("<ParamMBAddr>5<", "<ParamMBAddr>99999999999<"),
         slot2 + QStringLiteral("неверное значение свойства ParamMBAddr: \"99999999999\"")},
        {withSecond("rtFLOAT", "rtFLOT"), slot2 + QStringLiteral("неверное значение свойства ParamType: \"rtFLOT\"")},
        {withSecond("rtFLOAT", "rtUnknown"), slot2 + QStringLiteral("неверное значение свойства ParamType: \"rtUnknown\"")},
        {withSecond("rtFLOAT", "rtASCIIZ"), {}},
        {withSecond("spModbus", "spRTU"), slot2 + QStringLiteral("неверное значение свойства ParamProtocol: \"spRTU\"")},
        {withSecond("spModbus", "4"), slot2 + QStringLiteral("неверное значение свойства ParamProtocol: \"4\"")},
        {withSecond("paNothing", "paInv"), {}},
        {withSecond("paNothing", "22"), slot2 + QStringLiteral("неверное значение свойства ParamAction: \"22\"")},
        {withSecond(">T2<", ">" + name32.toLatin1() + "<"), {}},
        {withSecond(">T2<", ">" + name32.toLatin1() + "N<"),
         slot2 + QStringLiteral("имя в архиве (ArchName) длиннее 32 символов")},
        {withSecond(">T2<", ">T>2<"), slot2 + QStringLiteral("имя в архиве (ArchName) содержит символ \"<\" или \">\"")},
        // What ends a catalogue's list quietly refuses a slot list: the later
        // slots would move to other numbers.
        {withSecond("<DevAddr>", "<!-- x --><DevAddr>"), slot2 + QStringLiteral("неизвестное свойство: !-- x --")},
        {withSecond("<DevAddr>", "<devaddr>16</devaddr><DevAddr>"), slot2 + QStringLiteral("неизвестное свойство: devaddr")},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.mid(c.file.indexOf("T2") - 10, 420).toStdString());
        THavroSlotList list;
        QString error;
        // The expected error doubles as the expected result: empty means that the file must be
        // read.
        EXPECT_EQ(ReadSlotList(c.file, list, error), c.error.isEmpty());
        EXPECT_EQ(error, c.error);
        if (c.error.isEmpty()) {
            // An accepted change must leave all three slots in place, since a lost one would
            // renumber those after it.
            EXPECT_EQ(list.Slots.size(), 3u);
        }
    }
}

TEST(LoggerHavroFiles, ValuesWithoutANameAreWrittenButNotReadBack)
{
    // A slot read from a logger may hold what no name stands for.
    THavroSlot odd = kT1;
    // Neither 9 nor 40 has a name, so the writer falls back to the number and the value is not
    // lost from the file.
    odd.ParamProtocol = 9;
    odd.ParamAction = 40;
    const QByteArray file = WriteSlotList({{}, {odd}, {}});
    EXPECT_TRUE(file.contains("<ParamProtocol>9</ParamProtocol>"));
    EXPECT_TRUE(file.contains("<ParamAction>40</ParamAction>"));
    THavroSlotList list;
    QString error;
    // The reader takes names and no numbers here, so the program's own file is refused. The
    // protocol stands before the action in the file, and it is the one reported.
    EXPECT_FALSE(ReadSlotList(file, list, error));
    EXPECT_EQ(error, QStringLiteral("Параметр 1: неверное значение свойства ParamProtocol: \"9\""));
    // CheckSlots gives the same message for slots in memory, without a file; the odd slot is
    // second here, hence number 2.
    EXPECT_EQ(CheckSlots({kT1, odd}), QStringLiteral("Параметр 2: неверное значение свойства ParamProtocol: \"9\""));
    EXPECT_EQ(ProtocolText(9), QStringLiteral("9"));
}

TEST(LoggerHavroFiles, DisplayTextsCoverEachEnumeration)
{
    EXPECT_EQ(ProtocolText(spModbusASCII), QStringLiteral("Modbus ASCII"));
    EXPECT_EQ(OffsetText(mo3X), QStringLiteral("3X"));
    EXPECT_EQ(TypeTexts().size(), 11);
    // Eleven texts have the indexes 0 to 10, so the text for an unknown type is the last of them.
    EXPECT_EQ(TypeText(10), QStringLiteral("Тип параметра неизвестен"));
    // Codes run from 0 to 21. The decimal point positions 1 to 4 and bit 16 at code 20 are checked
    // at their places, so a text added or dropped in between would shift one of them and fail.
    ASSERT_EQ(ActionTexts().size(), 22);
    EXPECT_EQ(ActionText(1), QStringLiteral("Установить десятичную точку в положение 1 (000.0)"));
    EXPECT_EQ(ActionText(4), QStringLiteral("Установить десятичную точку в положение 4 (.0000)"));
    EXPECT_EQ(ActionText(20), QStringLiteral("Выделить бит 16"));
    EXPECT_EQ(ActionText(paInv), QStringLiteral("Проинвертировать логическое значение"));
}

TEST(LoggerHavroFiles, TheSampleCatalogueReads)
{
    // The path is joined at compile time from TELVANE_SOURCE_DIR, so the test needs that macro
    // defined as a string literal and the source tree present when it runs.
    QFile f(QStringLiteral(TELVANE_SOURCE_DIR "/src/logger/Havro.xml"));
    // Opened without the Text flag, so that no line ends are translated and the comparison of
    // bytes at the end holds.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    THavroDeviceList list;
    QString error;
    ASSERT_TRUE(ReadDeviceList(bytes, list, error)) << error.toStdString();
    EXPECT_GE(list.Devices.size(), 2u);
    for (const THavroDevice& d : list.Devices)
        EXPECT_FALSE(d.Params.empty()) << d.DevName.toStdString();
    // The sample is laid out as the program writes.
    EXPECT_EQ(WriteDeviceList(list), bytes);
}
