/*
 * Turns the steps of a program into file bytes and back, guided by property tables that describe
 * the file's two levels: a root with header, steps and footer, and a step with its ten values.
 * Saving wraps the steps in a list with a fresh footer and writes its bytes; loading runs the
 * other way and ends in a range check. Values pass between the structs and the generic objects by
 * position, so the tables and the indexes used here must change together.
 */
#include "devices/brensa45x/Brensa45XClasses.h"

#include "core/platform/UserFiles.h"
#include "core/registers/ObjectFile.h"
#include "core/registers/TimeText.h"

#include <QSaveFile>

using namespace objectfile;

namespace brensa45x {

namespace {

// A name's position is the state's number, osOff 0 and osOn 1, the same order as in TOutState;
// toObject stores that number.
constexpr const char* kOutStateNames[] = {"osOff", "osOn"};

// clang-format off
constexpr PropertyDef kSlotProperties[] = {
    {"TimerValue", Kind::Integer},
    {"SPValue", Kind::Integer},
    {"DO1", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO2", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO3", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO4", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO5", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO6", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO7", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
    {"DO8", Kind::Enumeration, kOutStateNames, nullptr, Names::AnyCase},
};
// clang-format on
constexpr ClassDef kSlotClass{"TclSlot", kSlotProperties, "шаг"};

// ReadSlotList fetches by these positions: 0 the header, 1 the steps, 2 the footer.
constexpr PropertyDef kListProperties[] = {
    {"Header", Kind::Text},
    {"Slots", Kind::Collection, {}, &kSlotClass},
    {"Footer", Kind::Text},
};
constexpr ClassDef kListClass{"TclSlotList", kListProperties};

// The position of DO1 in kSlotProperties, after the two integers. Output k, counted from 0, sits
// at 2 + k, so DO8 is value 9.
constexpr int kFirstOutput = 2;

Object toObject(const TclSlot& s)
{
    Object o(kSlotClass);
    o.values[0] = qint64(s.TimerValue);
    o.values[1] = qint64(s.SPValue);
    for (int k = 0; k < kStepOutputs; ++k)
        o.values[std::size_t(kFirstOutput) + std::size_t(k)] = qint64(s.DO[std::size_t(k)]);
    return o;
}

// The reverse of toObject, by the same positions; any number but 0 counts as on.
TclSlot slotOf(const Object& o)
{
    TclSlot s;
    s.TimerValue = qint32(o.number(0));
    s.SPValue = qint32(o.number(1));
    for (int k = 0; k < kStepOutputs; ++k)
        s.DO[std::size_t(k)] = o.number(kFirstOutput + k) != 0 ? osOn : osOff;
    return s;
}

} // namespace

QString OutStateToStr(TOutState state) { return state == osOn ? QStringLiteral("ВКЛ") : QStringLiteral("выкл"); }

QByteArray WriteSlotList(const TclSlotList& list) { return WriteList(kListClass, list, &TclSlotList::Slots, toObject); }

bool ReadSlotList(const QByteArray& bytes, TclSlotList& list, QString& error)
{
    // The parse fills a local root, so a failed read returns before list is touched.
    Object root(kListClass);
    if (!Read(bytes, kListClass, root, error, Items::Strict))
        return false;
    list.Header = root.text(0);
    list.Footer = root.text(2);
    // list may still hold an earlier program, and the steps read would otherwise be added after
    // its own.
    list.Slots.clear();
    for (const Object& o : root.items(1))
        list.Slots.push_back(slotOf(o));
    return true;
}

bool SaveProgramFile(const QString& path, const TclSlots& steps, const QDateTime& now, QString& error)
{
    if (!platform::CanReplaceFile(path, error))
        return false;
    const TclSlotList list{QString::fromLatin1(kProgramHeader), steps,
                           QStringLiteral("Last updated: ") + timetext::DateTimeText(now)};
    // QSaveFile writes to a temporary file, and only commit() puts it in place of path. Leaving
    // early drops the temporary file, and the destination keeps its former contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteSlotList(list)) < 0 || !file.commit()) {
        error = platform::IoErrorText(path, file.errorString());
        return false;
    }
    return true;
}

bool LoadProgramFile(const QString& path, TclSlots& steps, QString& error)
{
    QByteArray bytes;
    TclSlotList list;
    if (!platform::ReadWholeFile(path, kMaxProgramFileBytes, bytes, error) || !ReadSlotList(bytes, list, error))
        return false;
    // A step the module cannot take is refused now, not when the program
    // is written.
    if (const QString refusal = StepsRefusal(list.Slots, FieldNames::WithProperty); !refusal.isEmpty()) {
        error = refusal + QStringLiteral("\r\nПрограмма из файла не загружена.");
        return false;
    }
    // Reached only when the read and the range check have both passed; the file's header and
    // footer are dropped with the local list.
    steps = std::move(list.Slots);
    return true;
}

// The count is tested first, then the steps in order, duration before set point; the first offence
// ends the search, so one refusal names one field.
QString StepsRefusal(const TclSlots& steps, FieldNames names)
{
    if (int(steps.size()) > kMaxModuleSteps)
        return QStringLiteral("В программе %1 шагов, прибор принимает не более %2.")
            .arg(steps.size())
            .arg(kMaxModuleSteps);
    constexpr qint32 kLongest = 65535;
    constexpr qint32 kLowest = -32768;
    constexpr qint32 kHighest = 32767;
    const bool property = names == FieldNames::WithProperty;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TclSlot& s = steps[i];
        // Both ends belong to the range: 0 and 65535 pass, -1 and 65536 are refused.
        if (s.TimerValue < 0 || s.TimerValue > kLongest)
            return QStringLiteral("Шаг %1: длительность%2 %3 с вне диапазона 0..%4.")
                .arg(i + 1)
                .arg(property ? QStringLiteral(" (TimerValue)") : QString())
                .arg(s.TimerValue)
                .arg(kLongest);
        // The scaled integer is tested, not the value shown: 3276.8 in a channel with one decimal
        // is 32768, one too many.
        if (s.SPValue < kLowest || s.SPValue > kHighest)
            return QStringLiteral("Шаг %1: конечная уставка%2 %3 вне диапазона %4..%5 единиц прибора.")
                .arg(i + 1)
                .arg(property ? QStringLiteral(" (SPValue)") : QString())
                .arg(s.SPValue)
                .arg(kLowest)
                .arg(kHighest);
    }
    // LoadProgramFile takes the empty text as acceptance.
    return {};
}

} // namespace brensa45x
