#pragma once
// The device-configuration file: an XML document in code page 1251 that
// names the instrument model and lists register keys with their values,
// identity entries ("chk") that must match the instrument, then parameters
// ("reg") to be written into it. Its bytes are fixed to the last one, so it
// is written here by hand; it is read with QXmlStreamReader, and whatever a
// file holds beyond the root's own "chk" and "reg" children is ignored.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ConfigEntry {
    enum Kind { Check, Param };
    Kind kind = Param;
    // Either attribute may be missing from a file; a document to be written
    // has both.
    std::optional<QString> name;
    std::optional<QString> value;
};

struct ConfigDocument {
    QString device;
    // In document order.
    QList<ConfigEntry> entries;
};

// A real configuration holds a few hundred entries of a few dozen bytes;
// anything far beyond that is no configuration and is not parsed.
inline constexpr qint64 kMaxConfigFileBytes = 1 << 20;

// The file's bytes: the declaration, the root with its device, one line per
// entry indented by two spaces, CR LF after every line.
QByteArray WriteConfigDocument(const ConfigDocument& doc);

// Reads what a file offers; false, with the reason, for bytes that are not
// well-formed XML, that declare a document type (DTD) or an encoding other
// than windows-1251, or that are too many. Without a declaration the bytes
// are taken as windows-1251 all the same.
bool ReadConfigDocument(const QByteArray& bytes, ConfigDocument& doc, QString& error);
