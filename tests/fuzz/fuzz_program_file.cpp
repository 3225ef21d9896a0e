// Arbitrary bytes as a Brensa-45X set-point program file, read as the
// program tab's load reads one (LoadProgramFile takes the file's bytes
// whole and gives them to ReadSlotList). A file that is refused leaves the
// list as it was and says why; the steps of a file that is taken survive
// being written and read again unchanged.

#include "devices/brensa45x/Brensa45XClasses.h"

#include <cstddef>
#include <cstdint>

using namespace brensa45x;

namespace {

bool sameSteps(const TclSlots& a, const TclSlots& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].TimerValue != b[i].TimerValue || a[i].SPValue != b[i].SPValue || a[i].DO != b[i].DO)
            return false;
    return true;
}

// What the list held before the read: one step that no file gives back by chance.
TclSlotList before()
{
    TclSlot step;
    step.TimerValue = -7;
    step.SPValue = 123456;
    step.DO[2] = osOn;
    return {QStringLiteral("before"), {step}, QStringLiteral("as it was")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TclSlotList list = before();
    QString error;
    if (!ReadSlotList(bytes, list, error)) {
        const TclSlotList was = before();
        if (error.isEmpty() || !sameSteps(list.Slots, was.Slots) || list.Header != was.Header
            || list.Footer != was.Footer)
            __builtin_trap(); // refused, yet silent or with the list changed
        return 0;
    }
    const QByteArray written = WriteSlotList({QString::fromLatin1(kProgramHeader), list.Slots, QString()});
    TclSlotList again;
    if (!ReadSlotList(written, again, error) || !sameSteps(again.Slots, list.Slots))
        __builtin_trap();
    return 0;
}
