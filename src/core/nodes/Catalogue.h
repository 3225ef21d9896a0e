#pragma once
// Which model answers with which type code: the catalogue entry that names
// it, the classes that serve it and the picture of its tree entry. The core
// names the instrument families here and nowhere else.

#include <QtGlobal>
#include <span>

// Pictures of the main window's tree, by index; an entry shows the same
// picture selected or not.
enum TreeImage : int {
    tiRoot = 0,
    tiPort = 1,
    tiSeriesConverter = 2, // the two-series converters
    tiController = 3,      // meters, regulators, timers and counters
    tiUnknown = 4,         // an instrument the catalogue does not know
    tiModule = 5,          // I/O modules and the data logger
    tiSteriliser = 6,
    tiConverter = 7, // measuring converters
};

// Where a node's caption comes from: the catalogue text, or the instrument
// itself for models whose variants share one type code.
enum CaptionSource { csCatalogue, csDevice };

struct TypeEntry {
    quint8 code;
    int index; // into DeviceNames
    // The model's protocol class and its page's name (with a leading T). A
    // family's registration is held to both: a protocol class of another
    // name is refused, a page of another name is never shown. A page name
    // is not always a class of its own: variants that one page class builds
    // from data carry it as their name.
    const char* protocolClass;
    const char* pageClass;
    TreeImage image;
    CaptionSource caption;
};

// Every type code a model answers with, in ascending order. Code 200 is
// missing on purpose: it only announces the extended code that a second
// read returns (201..207).
std::span<const TypeEntry> TypeTable();

// The row of a type code, or null for a code that is not in the table. Only
// the low byte of the code counts.
const TypeEntry* FindType(int code);

// The catalogue index of a type code; 0 ("Неизвестный") for a code that is
// not in the table. Only the low byte counts.
int DeviceTypeToIndex(int code);
