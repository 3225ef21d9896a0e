/*
 * Writes a tree of Objects as tagged windows-1251 bytes and reads it back, both steered by a
 * ClassDef whose properties match an Object's values index by index. Write emits the declaration
 * and the root tags and leaves the content to writeObject, which recurses into collections. Read
 * finds the root element and hands its byte range to a Reader, where object() locates each
 * property, value() converts it and collection() starts another Reader for each item. A failure
 * travels up as false with its kind and text, and itemFailed decides by the Items rule whether it
 * ends just the collection or the whole read.
 */
#include "core/registers/ObjectFile.h"

#include "core/registers/Cp1251.h"
#include "core/registers/NumberText.h"
#include "core/registers/OutsideText.h"

namespace objectfile {

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

QByteArray openTag(const QByteArray& name) { return '<' + name + '>'; }
QByteArray closeTag(const QByteArray& name) { return "</" + name + '>'; }

QByteArray enumText(const PropertyDef& p, qint64 value)
{
    if (value >= 0 && value < qint64(p.names.size()))
        return QByteArray(p.names[std::size_t(value)]);
    return QByteArray::number(value);
}

// level is the number of tabs before a property; an item's tag gets one more and the item's own
// properties two more, hence level + 2.
void writeObject(QByteArray& out, const ClassDef& cls, const Object& object, int level)
{
    const QByteArray tabs(level, '\t');
    for (std::size_t i = 0; i < cls.properties.size(); ++i) {
        const PropertyDef& p = cls.properties[i];
        const QByteArray name(p.name);
        const Value& v = object.values.at(i);
        out += kLineBreak + tabs + openTag(name);
        switch (p.kind) {
        case Kind::Integer:
            out += QByteArray::number(std::get<qint64>(v));
            break;
        case Kind::Enumeration:
            out += enumText(p, std::get<qint64>(v));
            break;
        case Kind::Text:
            out += cp1251::encode(std::get<QString>(v));
            break;
        case Kind::Collection: {
            const QByteArray itemName(p.item->name);
            for (const Object& item : std::get<std::vector<Object>>(v)) {
                out += kLineBreak + tabs + '\t' + openTag(itemName);
                writeObject(out, *p.item, item, level + 2);
                out += kLineBreak + tabs + '\t' + closeTag(itemName);
            }
            out += kLineBreak + tabs;
            break;
        }
        }
        out += closeTag(name);
    }
}

QString serializerError(const QString& text) { return QStringLiteral("XMLSerializerException\n\n") + text; }

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString upperFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Why a read failed: markup the class does not know, a value that does not
// convert, or an item of a collection that failed the whole read.
enum class Failure { None, Markup, Value, Item };

// Reads the bytes of one file; positions are byte offsets into it.
class Reader {
public:
    Reader(const QByteArray& bytes, Items items) : b_(bytes), items_(items) {}

    // The properties of an object whose content lies in [from, to).
    bool object(qsizetype from, qsizetype to, const ClassDef& cls, Object& object)
    {
        qsizetype p = from;
        for (;;) {
            const qsizetype lt = b_.indexOf('<', p);
            // Running out of tags is success, so properties that do not appear keep the values the
            // object already had.
            if (lt < 0 || lt >= to)
                return true;
            // An unclosed tag is taken up to the end of the range, which makes it fail below as
            // markup rather than read past the object.
            qsizetype gt = b_.indexOf('>', lt);
            if (gt < 0 || gt >= to)
                gt = to;
            const QByteArray tag = b_.mid(lt + 1, gt - lt - 1);
            const int index = propertyIndex(cls, tag);
            if (index < 0)
                return fail(Failure::Markup,
                            QStringLiteral("Неизвестное свойство: %1").arg(ShownText(cp1251::decode(tag))));
            const QByteArray close = closeTag(tag);
            const qsizetype end = b_.indexOf(close, gt + 1);
            // A closing tag beyond to belongs to a later element, such as the same property of the
            // next item, and counts as missing.
            if (end < 0 || end + close.size() > to)
                return fail(Failure::Markup,
                            QStringLiteral("Закрывающий тег не найден: </%1>").arg(ShownText(cp1251::decode(tag))));
            // A property that comes twice overwrites its number or text, but a collection adds to
            // the items already there.
            if (!value(cls.properties[std::size_t(index)], gt + 1, end, object.values[std::size_t(index)]))
                return false;
            p = end + close.size();
        }
    }

    QString error;
    Failure failure = Failure::None;

private:
    static int propertyIndex(const ClassDef& cls, const QByteArray& tag)
    {
        for (std::size_t i = 0; i < cls.properties.size(); ++i)
            if (tag == cls.properties[i].name)
                return int(i);
        return -1;
    }

    bool fail(Failure why, const QString& text)
    {
        failure = why;
        error = text;
        return false;
    }

    bool value(const PropertyDef& p, qsizetype from, qsizetype to, Value& v)
    {
        const QByteArray text = b_.mid(from, to - from);
        switch (p.kind) {
        // Stored in 64 bits but read as 32, so 2147483648 is a bad value; blanks around the number
        // are refused too.
        case Kind::Integer: {
            qint32 n = 0;
            if (!numtext::tryInt32(QString::fromLatin1(text), n))
                return badValue(p, text);
            v = qint64(n);
            return true;
        }
        case Kind::Enumeration:
            return enumeration(p, text, v);
        case Kind::Text:
            v = cp1251::decode(text);
            return true;
        case Kind::Collection:
            return collection(*p.item, from, to, std::get<std::vector<Object>>(v));
        }
        return true;
    }

    bool enumeration(const PropertyDef& p, const QByteArray& text, Value& v)
    {
        const bool anyCase = p.read == Names::AnyCase;
        for (std::size_t i = 0; i < p.names.size(); ++i)
            if (anyCase ? qstricmp(text.constData(), p.names[i]) == 0 : text == p.names[i]) {
                v = qint64(i);
                return true;
            }
        // A value without a name is kept as its number (one byte).
        qint32 n = 0;
        // Numbers of named values pass here as well, while 256 is refused.
        if (!anyCase && numtext::tryInt32(QString::fromLatin1(text), n) && n >= 0 && n <= 255) {
            v = qint64(n);
            return true;
        }
        return badValue(p, text);
    }

    bool badValue(const PropertyDef& p, const QByteArray& text)
    {
        return fail(Failure::Value, QStringLiteral("Неверное значение свойства %1: \"%2\"")
                                        .arg(QString::fromLatin1(p.name), ShownText(cp1251::decode(text))));
    }

    // Items are appended until one cannot be read; that one ends the
    // collection, or the whole read as the rules say.
    bool collection(const ClassDef& cls, qsizetype from, qsizetype to, std::vector<Object>& items)
    {
        const QByteArray open = openTag(cls.name);
        const QByteArray close = closeTag(cls.name);
        qsizetype p = from;
        for (;;) {
            const qsizetype lt = b_.indexOf('<', p);
            if (lt < 0 || lt >= to)
                return true;
            // open includes the brackets, so a longer name that merely starts with the class's
            // does not match.
            if (b_.mid(lt, open.size()) != open)
                return itemFailed(cls, items.size(), Failure::Markup,
                                  QStringLiteral("Открывающий тег не найден: <%1>").arg(QString::fromLatin1(cls.name)));
            const qsizetype start = lt + open.size();
            const qsizetype end = b_.indexOf(close, start);
            if (end < 0 || end + close.size() > to)
                return itemFailed(
                    cls, items.size(), Failure::Markup,
                    QStringLiteral("Закрывающий тег не найден: </%1>").arg(QString::fromLatin1(cls.name)));
            Object item(cls);
            // A Reader of its own keeps the item's failure apart from this one's until itemFailed
            // has judged it.
            Reader inner(b_, items_);
            if (!inner.object(start, end, cls, item))
                return itemFailed(cls, items.size(), inner.failure, inner.error);
            items.push_back(std::move(item));
            p = end + close.size();
        }
    }

    // True when the collection just ends before the item; otherwise the
    // error names the item by its position (from 1).
    bool itemFailed(const ClassDef& cls, std::size_t before, Failure why, const QString& text)
    {
        // Failure::Item means a collection inside the item has already failed the read by these
        // rules, so it must pass through. Under ValuesChecked a bad value two levels down arrives
        // here as Item, not Value, and would otherwise be swallowed.
        const bool failsRead = why == Failure::Item || items_ == Items::Strict
                               || (items_ == Items::ValuesChecked && why == Failure::Value);
        // collection() returns this true, so object() goes on after the collection's closing tag:
        // if the third of five items fails, the first two stay and the rest are skipped.
        if (!failsRead)
            return true;
        const QString item = QString::fromUtf8(cls.caption) + QLatin1Char(' ') + numtext::integer(qint64(before) + 1);
        // Nested positions are joined by commas and the reason follows a colon, as in "a 2, b 3:
        // reason" for captions a and b.
        return fail(Failure::Item,
                    item + (why == Failure::Item ? QStringLiteral(", ") : QStringLiteral(": ")) + lowerFirst(text));
    }

    // Held by reference, so the bytes must outlive the Reader.
    const QByteArray& b_;
    Items items_;
};

} // namespace

Object::Object(const ClassDef& cls)
{
    // Creates the variant alternative each kind needs; Reader and writeObject use std::get, which
    // throws on any other.
    values.reserve(cls.properties.size());
    for (const PropertyDef& p : cls.properties) {
        switch (p.kind) {
        case Kind::Text:
            values.emplace_back(QString());
            break;
        case Kind::Collection:
            values.emplace_back(std::vector<Object>());
            break;
        default:
            values.emplace_back(qint64(0));
        }
    }
}

QByteArray Write(const ClassDef& cls, const Object& root)
{
    const QByteArray name(cls.name);
    QByteArray out(kDeclaration);
    out += kLineBreak + openTag(name);
    writeObject(out, cls, root, 1);
    out += kLineBreak + closeTag(name);
    return out;
}

bool Read(const QByteArray& bytes, const ClassDef& cls, Object& root, QString& error, Items items)
{
    const QByteArray name(cls.name);
    // Everything before the root's tag is skipped, the declaration included, so the encoding it
    // names has no effect.
    const qsizetype open = bytes.indexOf(openTag(name));
    if (open < 0) {
        error = serializerError(QStringLiteral("Открывающий тег не найден: <%1>").arg(QString::fromLatin1(name)));
        return false;
    }
    const qsizetype start = open + openTag(name).size();
    const qsizetype end = bytes.indexOf(closeTag(name), start);
    if (end < 0) {
        error = serializerError(QStringLiteral("Закрывающий тег не найден: </%1>").arg(QString::fromLatin1(name)));
        return false;
    }
    Reader reader(bytes, items);
    if (reader.object(start, end, cls, root))
        return true;
    // A Value failure gets here only from a property directly in the root, since those inside
    // items arrive as Item. Item errors begin with a caption in lower case, so they are
    // capitalised.
    switch (reader.failure) {
    case Failure::Markup:
        error = serializerError(reader.error);
        break;
    case Failure::Item:
        error = upperFirst(reader.error);
        break;
    default:
        error = reader.error;
    }
    return false;
}

} // namespace objectfile
