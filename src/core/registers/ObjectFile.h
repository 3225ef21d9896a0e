#pragma once
// Files that hold a tree of objects as XML without attributes: one element
// per property, named by it, in the order the class declares them; a
// collection holds one element per item, named by the item's class. Such
// files carry the data logger's catalogue and slot lists, and are written
// and read here for any class described by a ClassDef.
//
// The writer lays the file out exactly (tabs, CR LF, no line break at the
// end, windows-1251, no escaping). The reader is strict about names and
// lenient about order, as the files in circulation need: a property may
// come in any order or be missing, and by default a collection ends
// quietly at the first item it cannot read.

#include <QByteArray>
#include <QString>
#include <span>
#include <variant>
#include <vector>

namespace objectfile {

enum class Kind { Integer, Enumeration, Text, Collection };

struct ClassDef;

// How an enumeration's value is read.
enum class Names {
    // Its name as written, or the number of a value without a name (one byte).
    OrNumber,
    // Only its name, in any letter case ("OSON" is osOn; "1" is no value).
    AnyCase,
};

struct PropertyDef {
    const char* name;
    Kind kind;
    // Enumerations: the value names, indexed by the value.
    std::span<const char* const> names = {};
    // Collections: the class of the items.
    const ClassDef* item = nullptr;
    Names read = Names::OrNumber;
};

struct ClassDef {
    const char* name;
    std::span<const PropertyDef> properties;
    // How an error names an item of the class, before its position (UTF-8,
    // in lower case: "параметр" gives "параметр 3").
    const char* caption = "";
};

// What a collection does with an item it cannot read.
enum class Items {
    // It ends before that item, without an error.
    EndQuietly,
    // A value that does not convert fails the whole read, naming the item
    // and the property; a tag the class does not know still ends the
    // collection quietly.
    ValuesChecked,
    // Any failure inside an item fails the whole read, naming the item.
    Strict,
};

struct Object;
// Integers and enumerations are numbers, texts are texts, a collection is
// its items.
using Value = std::variant<qint64, QString, std::vector<Object>>;

// One object of a class: a value per property, in the class's order.
struct Object {
    Object() = default;
    // A new object: zero numbers, empty texts and collections.
    explicit Object(const ClassDef& cls);
    std::vector<Value> values;

    qint64 number(int i) const { return std::get<qint64>(values.at(std::size_t(i))); }
    QString text(int i) const { return std::get<QString>(values.at(std::size_t(i))); }
    std::vector<Object>& items(int i) { return std::get<std::vector<Object>>(values.at(std::size_t(i))); }
    const std::vector<Object>& items(int i) const { return std::get<std::vector<Object>>(values.at(std::size_t(i))); }
};

inline constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

// The file's bytes. An enumeration value without a name is written as its
// number, so nothing read from an instrument is lost.
QByteArray Write(const ClassDef& cls, const Object& root);

// Reads the root object from the bytes into root, over what it holds.
// False with the error's text when the root or a closing tag is missing, a
// property directly in the root is not the class's, or an item fails as
// items says; root then keeps what was read before the error.
bool Read(const QByteArray& bytes, const ClassDef& cls, Object& root, QString& error, Items items = Items::EndQuietly);

// The bytes of a list file, whose root class holds its Header text, its
// items and its Footer text (properties 0, 1 and 2), each item as
// toObject makes it.
template <class List, class Item>
QByteArray WriteList(const ClassDef& cls, const List& list, std::vector<Item> List::*items,
                     Object (*toObject)(const Item&))
{
    Object root(cls);
    root.values[0] = list.Header;
    for (const Item& item : list.*items)
        root.items(1).push_back(toObject(item));
    root.values[2] = list.Footer;
    return Write(cls, root);
}

} // namespace objectfile
