/*
 * Pins the configuration file format in both directions: the exact bytes the writer produces, and
 * what the reader accepts, skips or refuses. Accepted input goes through read() and refused input
 * through refusal(), which also demands that no entries are handed out. Text is held as QString
 * and stored as code page 1251, so the byte escapes in the literals are characters of that page.
 */
#include "core/registers/ConfigDocument.h"

#include <gtest/gtest.h>

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

ConfigEntry check(const QString& name, const QString& value) { return {ConfigEntry::Check, name, value}; }
ConfigEntry param(const QString& name, const QString& value) { return {ConfigEntry::Param, name, value}; }

ConfigDocument read(const QByteArray& bytes)
{
    ConfigDocument doc;
    QString error;
    EXPECT_TRUE(ReadConfigDocument(bytes, doc, error)) << error.toStdString();
    return doc;
}

// Returns the message for the caller to compare. The empty entry list matters because a parser
// meets good entries before it reaches the fault, and a caller must not apply half a file.
QString refusal(const QByteArray& bytes)
{
    ConfigDocument doc;
    QString error;
    EXPECT_FALSE(ReadConfigDocument(bytes, doc, error));
    EXPECT_TRUE(doc.entries.isEmpty());
    return error;
}

} // namespace

TEST(ConfigDocument, WrittenBytesFollowTheFormat)
{
    const ConfigDocument doc{text("Tarkel-60 - измеритель"),
                             {check("KELVOID", "103"), param("SCALEBEGIN", "-50,5"), param("FILTER", "2")}};
    // Entries keep their order; a Check becomes chk and a Param becomes reg. The escapes in the
    // device name are one byte per Cyrillic letter, and lines end in CR LF.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                "<config device=\"Tarkel-60 - \xE8\xE7\xEC\xE5\xF0\xE8\xF2\xE5\xEB\xFC\">\r\n"
                                "  <chk name=\"KELVOID\" value=\"103\"/>\r\n"
                                "  <reg name=\"SCALEBEGIN\" value=\"-50,5\"/>\r\n"
                                "  <reg name=\"FILTER\" value=\"2\"/>\r\n"
                                "</config>\r\n";
    EXPECT_EQ(WriteConfigDocument(doc), expected);
}

TEST(ConfigDocument, MarkupAndCharactersOutsideTheCodePageAreEscaped)
{
    // U+4E2D has no byte in code page 1251, U+1F600 is outside the BMP; a
    // line break would otherwise come back as a space.
    const QString odd = text("a&b<c>d\"e\r\nf\tg中😀ё");
    const ConfigDocument doc{odd, {param(odd, odd)}};
    const QByteArray bytes = WriteConfigDocument(doc);
    // The numbers are decimal code points: U+4E2D is 20013 and U+1F600 is 128512, written as one
    // reference although QString holds it as two surrogates. The last letter exists in the code
    // page and stays the plain byte B8.
    EXPECT_TRUE(bytes.contains("a&amp;b&lt;c&gt;d&quot;e&#13;&#10;f&#9;g&#20013;&#128512;\xB8\""));
    const ConfigDocument back = read(bytes);
    EXPECT_EQ(back.device, odd);
    ASSERT_EQ(back.entries.size(), 1);
    EXPECT_EQ(back.entries[0].name, odd);
    EXPECT_EQ(back.entries[0].value, odd);
}

TEST(ConfigDocument, ReaderTakesOnlyTheRootsOwnEntries)
{
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                             "<anything device=\"\xCF\xF0\xE8\xE1\xEE\xF0\">\r\n"
                             "  <!-- a comment -->\r\n"
                             "  <reg name=\"A\" value=\"1\"/>\r\n"
                             "  <Reg name=\"B\" value=\"2\"/>\r\n"
                             "  <group><reg name=\"C\" value=\"3\"/></group>\r\n"
                             "  <chk value=\"7\"/>\r\n"
                             "  <reg name=\"D\">text<chk name=\"E\" value=\"5\"/></reg>\r\n"
                             "  <?pi data?>\r\n"
                             "  <chk name=\"kelvoid\" value=\"103 \"/>\r\n"
                             "</anything>\r\n";
    const ConfigDocument doc = read(bytes);
    EXPECT_EQ(doc.device, text("Прибор"));
    // Four of the candidates survive. Reg is skipped because names are case-sensitive, C because
    // it sits inside a group, and E because it sits inside D. The root's own name is not checked.
    ASSERT_EQ(doc.entries.size(), 4);
    EXPECT_EQ(doc.entries[0].kind, ConfigEntry::Param);
    EXPECT_EQ(doc.entries[0].name, QStringLiteral("A"));
    EXPECT_EQ(doc.entries[1].kind, ConfigEntry::Check);
    // An absent attribute stays an unset optional, which keeps it distinct from one that is
    // present but empty.
    EXPECT_FALSE(doc.entries[1].name.has_value());
    EXPECT_EQ(doc.entries[1].value, QStringLiteral("7"));
    EXPECT_EQ(doc.entries[2].name, QStringLiteral("D"));
    EXPECT_FALSE(doc.entries[2].value.has_value());
    // Names and values come back verbatim: neither the lower case nor the trailing space is
    // normalised.
    EXPECT_EQ(doc.entries[3].name, QStringLiteral("kelvoid"));
    EXPECT_EQ(doc.entries[3].value, QStringLiteral("103 "));
}

TEST(ConfigDocument, TheBytesAreAlwaysCodePage1251)
{
    // Without a declaration XML would default to UTF-8, where a lone CF byte is invalid; here it
    // reads as a letter of the code page.
    const ConfigDocument none = read("<config device=\"\xCF\"/>");
    EXPECT_EQ(none.device, text("П"));
    // 0x98 has no character in code page 1251.
    const ConfigDocument hole = read("<?xml version=\"1.0\" encoding=\"Windows-1251\"?><config device=\"\x98\"/>");
    // The undefined byte turns into the replacement character instead of failing the file. The
    // declaration also shows that the encoding name is matched regardless of case.
    EXPECT_EQ(hole.device, QString(QChar(0xFFFD)));
    for (const char* other : {"UTF-8", "UTF-7", "koi8-r", "no-such-encoding"}) {
        SCOPED_TRACE(other);
        const QByteArray bytes =
            QByteArray("<?xml version=\"1.0\" encoding=\"") + other + "\"?><config device=\"\xD0\x9F\"/>";
        EXPECT_EQ(refusal(bytes), QStringLiteral("Файл конфигурации должен быть в кодировке windows-1251, а не %1.")
                                      .arg(QString::fromLatin1(other)));
    }
    // The name is the file's: a long one is named short.
    const QByteArray longName(200, 'x');
    // Of the 200 characters, 40 and an ellipsis reach the message.
    EXPECT_EQ(refusal("<?xml version=\"1.0\" encoding=\"" + longName + "\"?><config/>"),
              QStringLiteral("Файл конфигурации должен быть в кодировке windows-1251, а не %1.")
                  .arg(QString(40, u'x') + QStringLiteral("…")));
}

TEST(ConfigDocument, HostileOrBrokenFilesAreRefused)
{
    // The case with a zero byte passes its length, 22, because QByteArray would otherwise stop at
    // the zero and test a shorter text.
    const QByteArray cases[] = {
        // A document type, with or without entities of its own.
        "<?xml version=\"1.0\"?><!DOCTYPE config [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
        "<config><reg name=\"&b;\" value=\"1\"/></config>",
        "<?xml version=\"1.0\"?><!DOCTYPE config SYSTEM \"file:///etc/passwd\"><config/>",
        // Entries read before the refusal are not handed out.
        "<config><reg name=\"A\" value=\"1\"/><!DOCTYPE config></config>",
        // An entity nobody declared.
        "<config><reg name=\"&x;\" value=\"1\"/></config>",
        "",
        "<config><reg name=\"A\" value=\"1\"></config>",
        "<config/><config/>",
        QByteArray("<config device=\"a\0b\"/>", 22),
        // Bytes of UTF-8 with its mark are no code page 1251 text before the root.
        "\xEF\xBB\xBF<config/>",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_FALSE(refusal(bytes).isEmpty());
    }
}

TEST(ConfigDocument, AHugeFileIsNotParsed)
{
    const QByteArray head = "<config><reg name=\"A\" value=\"";
    const QByteArray tail = "\"/></config>";
    // Pads the value until the file is exactly as long as the limit, which must still be accepted.
    QByteArray fits = head + QByteArray(kMaxConfigFileBytes - head.size() - tail.size(), '7') + tail;
    ASSERT_EQ(fits.size(), kMaxConfigFileBytes);
    const ConfigDocument doc = read(fits);
    ASSERT_EQ(doc.entries.size(), 1);
    EXPECT_EQ(doc.entries[0].value->size(), kMaxConfigFileBytes - head.size() - tail.size());
    // One more digit inside the value keeps the XML well formed, so size is the only ground left
    // for refusing it.
    fits.insert(head.size(), '7');
    EXPECT_EQ(refusal(fits), QStringLiteral("Файл слишком велик для файла конфигурации."));
}
