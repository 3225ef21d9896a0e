#pragma once
// A table an instrument shows through a window of registers: a number
// register chooses the slot, the window's registers show and take its
// fields, and a count register says how many slots the table holds. Reading
// and writing the whole table go slot by slot; the caller reads or writes
// the window's fields of each slot and shows the progress between slots,
// where it may also stop the transfer. The count is written last, after
// every slot, so an instrument whose write fails partway keeps its count;
// one that would then run a mixture of old and new slots has its count
// emptied before the first slot instead (emptiedFirst).

#include <QString>
#include <functional>

class TprModel;

namespace page {

struct NumberedWindow {
    QString count;
    QString number;
    // The number of the first slot (0 or 1).
    int first = 0;
    // The pause after choosing a slot, before its number is read back.
    int selectPauseMs = 0;
    // The read-back is tried as a parameter read is (a lost reply must not
    // stop a write that has begun).
    bool readBackRetried = false;
    // A count above this is as good as none; below 0: no limit.
    int maxCount = -1;
    // A write sets the count to 0 before the first slot, so a write cut
    // short leaves a table the instrument holds as empty, not its old count
    // over a mixture of new and old slots.
    bool emptiedFirst = false;
};

enum class Transfer {
    Done,
    CountUnread,    // the count failed, is no integer or above the limit
    Empty,          // the instrument holds no slots
    NotSelected,    // the number did not read back as written
    SlotFailed,     // a field of the window failed
    CountUnwritten, // the count was not taken
    TooMany,        // more slots than the instrument takes; nothing written
    Stopped,        // the caller stopped between slots
};

struct TransferSteps {
    // Before slot i (from 0).
    std::function<void(int i)> before;
    // After each slot; false stops the transfer.
    std::function<bool()> after;
};

// Chooses the slot numbered number and checks that the instrument took it;
// the write's own result is not looked at.
bool SelectSlot(TprModel& model, const NumberedWindow& window, int number);

// Reads the count, then each slot i (from 0) with readOne after choosing it;
// readOne keeps what it read. Stops at the first failure.
Transfer ReadNumbered(TprModel& model, const NumberedWindow& window, const std::function<bool(int i)>& readOne,
                      const TransferSteps& steps);

// Writes count slots, each with writeOne after choosing it, then the count.
// written, if given, is how many slots the instrument holds whole at the
// end. begin runs before the first slot, end after the last, before the count.
// With emptiedFirst the count is written 0 first, before begin; when that
// fails the result is CountUnwritten with no slot written (a count that
// fails at the end comes after every slot was written).
struct WriteFrame {
    std::function<void()> begin;
    std::function<void(int count)> end;
};
Transfer WriteNumbered(TprModel& model, const NumberedWindow& window, int count,
                       const std::function<bool(int i)>& writeOne, const TransferSteps& steps, int* written = nullptr,
                       const WriteFrame& frame = {});

} // namespace page
