/*
 * Moves a list of entries to or from an instrument that shows them one at a time behind a number
 * register. Both transfers walk the slots in order, select each through SelectSlot and leave its
 * contents to the caller's callback, which must run only after the selection is confirmed. The
 * first failure ends the walk, and the returned Transfer tells which stage it was.
 */
#include "core/features/NumberedWindow.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"

namespace page {

bool SelectSlot(TprModel& model, const NumberedWindow& window, int number)
{
    const QString wanted = QString::number(number);
    // The write's own outcome is not looked at: the read-back below decides.
    if (TprDevReg* reg = model.Reg(window.number))
        model.WriteReg(reg, wanted);
    if (window.selectPauseMs > 0)
        platform::sleepMs(window.selectPauseMs);
    QString text;
    if (window.readBackRetried) {
        if (!model.ReadParam(window.number, text))
            return false;
    } else {
        TprDevReg* reg = model.Reg(window.number);
        if (!reg || !model.ReadReg(reg))
            return false;
        text = reg->Value;
    }
    // Compared as text, so a register reading "05" does not confirm slot 5.
    return text == wanted;
}

Transfer ReadNumbered(TprModel& model, const NumberedWindow& window, const std::function<bool(int i)>& readOne,
                      const TransferSteps& steps)
{
    TprDevReg* count = model.Reg(window.count);
    qint32 n = 0;
    // A count above maxCount is treated as unread; a negative maxCount sets no limit.
    if (!count || !model.ReadReg(count) || !numtext::tryInt32(count->Value, n)
        || (window.maxCount >= 0 && n > window.maxCount))
        return Transfer::CountUnread;
    if (n < 1)
        return Transfer::Empty;
    for (int i = 0; i < n; ++i) {
        if (steps.before)
            steps.before(i);
        // With first = 1 and n = 3, slots 1, 2 and 3 are selected while the callbacks get 0, 1 and
        // 2.
        if (!SelectSlot(model, window, window.first + i))
            return Transfer::NotSelected;
        if (!readOne(i))
            return Transfer::SlotFailed;
        if (steps.after && !steps.after())
            return Transfer::Stopped;
    }
    return Transfer::Done;
}

Transfer WriteNumbered(TprModel& model, const NumberedWindow& window, int count,
                       const std::function<bool(int i)>& writeOne, const TransferSteps& steps, int* written,
                       const WriteFrame& frame)
{
    if (written)
        *written = 0;
    if (window.maxCount >= 0 && count > window.maxCount)
        return Transfer::TooMany;
    TprDevReg* reg = model.Reg(window.count);
    // With the count zeroed first, a transfer that ends early leaves it at 0, not at the old
    // length over partly replaced slots.
    if (window.emptiedFirst && (!reg || !model.WriteReg(reg, QStringLiteral("0"))))
        return Transfer::CountUnwritten;
    if (frame.begin)
        frame.begin();
    for (int i = 0; i < count; ++i) {
        if (steps.before)
            steps.before(i);
        if (!SelectSlot(model, window, window.first + i))
            return Transfer::NotSelected;
        if (!writeOne(i))
            return Transfer::SlotFailed;
        // Set before steps.after, so a stop there still counts this slot.
        if (written)
            *written = i + 1;
        if (steps.after && !steps.after())
            return Transfer::Stopped;
    }
    if (frame.end)
        frame.end(count);
    // The count goes last, once every slot is written.
    return reg && model.WriteReg(reg, QString::number(count)) ? Transfer::Done : Transfer::CountUnwritten;
}

} // namespace page
