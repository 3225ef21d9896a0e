/*
 * Moves the polling table between a THavroSlots list and the logger's registers, one slot at a
 * time. The core's numbered-window routines run the loop; they get the window's description and a
 * callback that handles one slot through ReadSlot or WriteSlot. A register that is not found or
 * does not answer gives false, which the callback hands back to the loop. Writing also needs a
 * frame: a marker in SLOTNUM starts the new table, and a last SLOTNUM write moves the window off
 * the table.
 */
#include "logger/HavroSlotWindow.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "logger/prHavro.h"

namespace logger {

namespace {

// The registers read in order, each only after the one before answered.
bool readAll(TprModel& model, const QStringList& keys, QStringList& values)
{
    for (const QString& key : keys) {
        TprDevReg* reg = model.Reg(key);
        if (!reg || !model.ReadReg(reg))
            return false;
        values << reg->Value;
    }
    return true;
}

bool write(TprModel& model, const char* key, const QString& text)
{
    TprDevReg* reg = model.Reg(QString::fromLatin1(key));
    return reg && model.WriteReg(reg, text);
}

bool write(TprModel& model, const char* key, int value) { return write(model, key, QString::number(value)); }

// The outcome of the parse is not looked at, so a reply that is no number does not fail the slot.
int number(const QString& text)
{
    qint32 n = 0;
    numtext::tryInt32(text, n);
    return n;
}

// The read-back is tried as a parameter read is: one lost reply must not
// stop a write whose start has cleared the logger's archives.
page::NumberedWindow window()
{
    return {.count = QStringLiteral("SLOTS"),
            .number = QStringLiteral("SLOTNUM"),
            .first = 0,
            .selectPauseMs = kSelectPauseMs,
            .readBackRetried = true,
            .maxCount = kMaxSlots};
}

} // namespace

QString SlotName(const THavroDeviceList& catalogue, const THavroSlot& slot)
{
    if (slot.DevID == kManualDevId)
        return kManualName;
    for (const THavroDevice& d : catalogue.Devices) {
        if (d.DevID != slot.DevID)
            continue;
        // Only these two protocols are matched against the catalogue's parameters. With another
        // one, a device "A" shows as "A" if it lists no parameters, otherwise as "A" followed by
        // kUnknownParameter.
        if (slot.ParamProtocol != spModbus && slot.ParamProtocol != spKelvo)
            return d.Params.empty() ? d.DevName : d.DevName + kUnknownParameter;
        const THavroParameter* p = MatchingParameter(d, slot);
        return p ? d.DevName + QLatin1Char('.') + p->ParamName : d.DevName;
    }
    return kManualName;
}

bool ReadSlot(TprModel& model, const THavroDeviceList& catalogue, THavroSlot& slot)
{
    QStringList v;
    if (!readAll(model,
                 {QStringLiteral("DEVKELVOID"), QStringLiteral("DEVPROTOCOL"), QStringLiteral("DEVADDRESS"),
                  QStringLiteral("DEVREG"), QStringLiteral("DEVCHA"), QStringLiteral("DEVTYPE"),
                  QStringLiteral("DEVACTION"), QStringLiteral("DEVNAME")},
                 v))
        return false;
    // Reached only after every read succeeded, so a failure leaves the caller's slot as it was.
    // The indexes below follow the order of the key list: v[0] is DEVKELVOID, v[7] is DEVNAME.
    slot = THavroSlot();
    slot.ArchName = v[7];
    slot.DevAddr = number(v[2]);
    slot.ParamProtocol = number(v[1]);
    slot.ParamAction = number(v[6]);
    // DEVREG and DEVCHA feed different fields by protocol; if it is neither kind, both pairs keep
    // the defaults of THavroSlot.
    if (IsModbus(slot.ParamProtocol)) {
        slot.ParamMBOffset = number(v[4]);
        slot.ParamMBAddr = number(v[3]);
    } else if (slot.ParamProtocol == spKelvo) {
        slot.ParamKelvoCha = number(v[4]);
        slot.ParamKelvoAddr = number(v[3]);
    }
    slot.ParamType = number(v[5]);
    slot.DevID = number(v[0]);
    // Comes last because the name is looked up from the DevID and parameter fields set above.
    slot.FullName = SlotName(catalogue, slot);
    return true;
}

bool WriteSlot(TprModel& model, const THavroSlot& s)
{
    const bool modbus = IsModbus(s.ParamProtocol);
    // The chain stops at the first failed write; the registers before it keep their new values.
    return write(model, "DEVKELVOID", s.DevID) && write(model, "DEVPROTOCOL", s.ParamProtocol)
           && write(model, "DEVADDRESS", s.DevAddr) && write(model, "DEVREG", modbus ? s.ParamMBAddr : s.ParamKelvoAddr)
           && write(model, "DEVCHA", modbus ? s.ParamMBOffset : s.ParamKelvoCha) && write(model, "DEVTYPE", s.ParamType)
           && write(model, "DEVACTION", s.ParamAction) && write(model, "DEVNAME", s.ArchName);
}

Transfer ReadTable(TprModel& model, const THavroDeviceList& catalogue, THavroSlots& slots, const TransferSteps& steps)
{
    return page::ReadNumbered(
        model, window(),
        [&](int) {
            THavroSlot slot;
            if (!ReadSlot(model, catalogue, slot))
                return false;
            slots.push_back(slot);
            return true;
        },
        steps);
}

// The closing step of the frame turns n = 3 into SLOTNUM 4, and n = kMaxSlots into 0, so it never
// writes a number above kMaxSlots.
Transfer WriteTable(TprModel& model, const THavroSlots& slots, const TransferSteps& steps, int* written, bool* newTable)
{
    // Cleared first, so it stays false if the transfer ends before the marker is written.
    if (newTable)
        *newTable = false;
    // Slot numbers from 250 up would reach the new-table marker; the window
    // is left past the table.
    const page::WriteFrame frame{[&model, newTable] {
                                     const bool begun = write(model, "SLOTNUM", kNewTable);
                                     if (newTable)
                                         *newTable = begun;
                                     platform::sleepMs(kNewTablePauseMs);
                                 },
                                 [&model](int n) { write(model, "SLOTNUM", n < kMaxSlots ? n + 1 : 0); }};
    return page::WriteNumbered(
        model, window(), int(slots.size()), [&](int i) { return WriteSlot(model, slots[std::size_t(i)]); }, steps,
        written, frame);
}

} // namespace logger
