/*
 * Turns a ConfigDocument into the bytes of a file and such bytes back into a ConfigDocument.
 * Writing sends each attribute value through appendEscaped and appendChar, which pick a code-page
 * byte, a named entity or a numeric reference. Reading checks the size, then the declared
 * encoding, then decodes the bytes and walks the XML by nesting depth. The two directions share no
 * state, and a failed read leaves the caller an empty document and a reason.
 */
#include "core/registers/ConfigDocument.h"

#include "core/registers/Cp1251.h"
#include "core/registers/OutsideText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

constexpr char kEol[] = "\r\n";
// Limits where "?>" may stand: found at offset 257 or later, the declaration counts as naming no
// encoding.
constexpr qsizetype kDeclarationScan = 256;

const QString kNoDtd = QStringLiteral("Файл конфигурации не может содержать определение типа документа (DTD).");

bool allowedInXml(char32_t c)
{
    // XML 1.0 carries no other control character, not even as a reference.
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    // A lone surrogate arrives here under its own code, because appendEscaped joins only complete
    // pairs.
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// One character of an attribute value. Line breaks and tabs go as
// references, or a reader would turn them into spaces; a character that has
// no byte in the code page goes as a reference too.
void appendChar(QByteArray& out, char32_t c)
{
    switch (c) {
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '"':
        out += "&quot;";
        return;
    default:
        break;
    }
    if (!allowedInXml(c)) {
        out += '?';
        return;
    }
    // A code point above U+FFFF does not fit one QChar, so it skips the lookup and takes the
    // reference: U+1F600 is written as "&#128512;".
    const int byte = c <= 0xFFFF ? cp1251::byteOf(QChar(char16_t(c))) : -1;
    if (c < 0x20 || byte < 0)
        out += "&#" + QByteArray::number(quint32(c)) + ';';
    else
        out += char(byte);
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        appendChar(out, c);
    }
}

// The name goes out unescaped, so it must be a plain ASCII literal; the value cannot close its
// quotes early, since appendChar writes a quote as "&quot;".
void appendAttribute(QByteArray& out, const char* name, const QString& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

// The encoding the XML declaration names, if the bytes start with one that
// names any.
QString declaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0 || end > kDeclarationScan)
        return {};
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Keeps a missing attribute (nullopt) apart from one written as "" (an empty string).
std::optional<QString> attribute(const QXmlStreamAttributes& attributes, const char* name)
{
    const QString key = QString::fromLatin1(name);
    if (!attributes.hasAttribute(key))
        return std::nullopt;
    return attributes.value(key).toString();
}

QString parseError(const QXmlStreamReader& xml)
{
    // The parser's text goes in last; put in earlier, a marker such as "%2" inside it would be
    // replaced by a later arg().
    return QStringLiteral("Файл конфигурации не является документом XML (строка %1, позиция %2):\r\n%3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(xml.errorString());
}

} // namespace

QByteArray WriteConfigDocument(const ConfigDocument& doc)
{
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    out += kEol;
    out += "<config";
    appendAttribute(out, "device", doc.device);
    out += '>';
    out += kEol;
    for (const ConfigEntry& e : doc.entries) {
        out += e.kind == ConfigEntry::Check ? "  <chk" : "  <reg";
        // A missing name or value is written as "", so reading the file back gives an empty
        // string, not nullopt.
        appendAttribute(out, "name", e.name.value_or(QString()));
        appendAttribute(out, "value", e.value.value_or(QString()));
        out += "/>";
        out += kEol;
    }
    out += "</config>";
    out += kEol;
    return out;
}

bool ReadConfigDocument(const QByteArray& bytes, ConfigDocument& doc, QString& error)
{
    // Cleared first, so the early returns leave no entries of a previous read.
    doc = {};
    if (bytes.size() > kMaxConfigFileBytes) {
        error = QStringLiteral("Файл слишком велик для файла конфигурации.");
        return false;
    }
    // The format's own code page, decoded here whatever the platform's
    // converters know; a file in any other is none of ours.
    const QString encoding = declaredEncoding(bytes);
    if (!encoding.isEmpty() && encoding.compare(QLatin1String("windows-1251"), Qt::CaseInsensitive) != 0) {
        error =
            QStringLiteral("Файл конфигурации должен быть в кодировке windows-1251, а не %1.").arg(ShownText(encoding));
        return false;
    }
    QXmlStreamReader xml(cp1251::decode(bytes));
    int depth = 0;
    bool typeDeclared = false;
    // atEnd() also turns true after an error, so raiseError() below ends the loop.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            typeDeclared = true;
            xml.raiseError(kNoDtd);
            break;
        case QXmlStreamReader::StartElement:
            // The root is depth 1 and its children depth 2; a "reg" nested deeper still counts
            // toward depth but yields no entry. The root's own name is not checked.
            if (++depth == 1) {
                doc.device = xml.attributes().value(QLatin1String("device")).toString();
            } else if (depth == 2 && (xml.name() == QLatin1String("chk") || xml.name() == QLatin1String("reg"))) {
                const ConfigEntry::Kind kind =
                    xml.name() == QLatin1String("chk") ? ConfigEntry::Check : ConfigEntry::Param;
                doc.entries.append({kind, attribute(xml.attributes(), "name"), attribute(xml.attributes(), "value")});
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // Nothing read before a failure is handed out.
    if (xml.hasError()) {
        error = typeDeclared ? kNoDtd : parseError(xml);
        doc = {};
        return false;
    }
    return true;
}
