#pragma once
// A set-point program of the Brensa-450 to -452 modules: its steps (a
// duration, an end set point as a scaled integer, the eight discrete
// outputs' states) and the file one program is kept in, byte for byte as
// the module's tools write it. The page converts between the steps'
// integers and the texts the user sees.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace brensa45x {

enum TOutState { osOff, osOn };

inline constexpr int kStepOutputs = 8;

// "выкл" or "ВКЛ": off in lower case, on in upper, as the step list shows them.
QString OutStateToStr(TOutState state);

struct TclSlot {
    // Seconds; the module keeps 0 to 65535.
    qint32 TimerValue = 0;
    // The end set point times 10 to the channel's decimals; the module keeps
    // a signed 16-bit value.
    qint32 SPValue = 0;
    std::array<TOutState, kStepOutputs> DO{};
};
using TclSlots = std::vector<TclSlot>;

struct TclSlotList {
    QString Header;
    TclSlots Slots;
    QString Footer;
};

// The header a saved program carries (never checked on reading).
inline constexpr const char* kProgramHeader = "Cyclogram Datalist";

// The file's bytes: windows-1251, one TAB per level, CR LF between lines
// and none after the last.
QByteArray WriteSlotList(const TclSlotList& list);

// Reads a program file over list. The prolog, line breaks and blanks
// between elements and the order of the root's children are free; an
// output's state is "osOff" or "osOn" in any letter case. False, with the
// error's text and list as it was, for a file without the root, a child of
// the root the file may not have, or a step that cannot be read (named with
// its number and property): a step left out would move every later one.
bool ReadSlotList(const QByteArray& bytes, TclSlotList& list, QString& error);

// The most a program file may weigh: far beyond any program of 255 steps.
inline constexpr qint64 kMaxProgramFileBytes = qint64{1024} * 1024;
// The most steps the module keeps.
inline constexpr int kMaxModuleSteps = 255;

// Saves the steps as a program file (header "Cyclogram Datalist", footer
// "Last updated: " and the moment given), through a file beside the
// destination put in place only on success; nothing over a folder or a
// device. False with the error's text.
bool SaveProgramFile(const QString& path, const TclSlots& steps, const QDateTime& now, QString& error);
// Loads a program file over steps; false, with the error's text and the
// steps as they were, for a file that cannot be read or is refused, a file
// holding a step the module cannot take among them (named as StepsRefusal
// names it, with the file's property).
bool LoadProgramFile(const QString& path, TclSlots& steps, QString& error);

// How a refusal names a step's field: as the step list does, or with the
// program file's property beside it.
enum class FieldNames { Shown, WithProperty };

// What keeps the module from taking the steps: more than it keeps, or the
// first step whose duration or set point its registers cannot hold, named
// with its number, the field and its value. Empty when it takes them all.
QString StepsRefusal(const TclSlots& steps, FieldNames names = FieldNames::Shown);

} // namespace brensa45x
