/*
 * Sends service commands as register writes, the unlock value first and the command number after
 * it. The handlers made here choose what to send: compensation from one bit of a status word, a
 * device code from the reference found in the chosen text. They copy the unlock, but its keys are
 * plain pointers, so those strings must live as long as the handler, as literals do.
 */
#include "kits/service/ServiceCommands.h"

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/DeviceCodes.h"
#include "core/registers/NumberText.h"

namespace page {

namespace {

QString Number(qint64 n) { return QString::number(n); }

void Unlock(TDevicePage& page, const ServiceUnlock& unlock)
{
    page.Write(QString::fromLatin1(unlock.enableKey), Number(unlock.value));
}

} // namespace

void SendServiceCommand(TDevicePage& page, const ServiceUnlock& unlock, int command)
{
    Unlock(page, unlock);
    page.Write(QString::fromLatin1(unlock.commandKey), Number(command));
}

namespace {

// Turns compensation the other way from what the status word says; false,
// and nothing sent, for a text that is no status word.
bool ToggleCompensation(TDevicePage& page, const ServiceUnlock& unlock, const QString& status, int bit)
{
    quint32 word = 0;
    if (!numtext::tryStatusWord(status, word))
        return false;
    platform::BusyCursorGuard busy;
    // With bit 4, a word of 16 shifts to 1, so compensation is on and command 21 goes out; a word
    // of 0 sends 20. The bit must lie within 0 to 31.
    const bool on = (word >> bit) & 1u;
    SendServiceCommand(page, unlock, on ? service::kCompensationOff : service::kCompensationOn);
    return true;
}

} // namespace

write::Click CompensationToggle(ServiceUnlock unlock, QString statusKey, int bit, StatusRead status)
{
    return {[unlock, statusKey = std::move(statusKey), bit, status](TDevicePage& page, QWidget& box) {
        TprDevReg* word = page.Reg(statusKey);
        if (word && status == StatusRead::Afresh)
            page.Model().ReadReg(word);
        // The focus moves only after a command was sent.
        if (ToggleCompensation(page, unlock, page.Cached(statusKey), bit))
            TDevicePage::FocusParent(&box);
    }};
}

std::function<void(TDevicePage&, bool)> CompensationCommand(ServiceUnlock unlock, QString statusKey, int bit)
{
    return [unlock, statusKey = std::move(statusKey), bit](TDevicePage& page, bool) {
        TprDevReg* status = page.Reg(statusKey);
        // A failed read stops here, and no earlier status is used in its place.
        if (status && page.Model().ReadReg(status))
            ToggleCompensation(page, unlock, status->Value, bit);
    };
}

std::function<void(TDevicePage&, const QString&)> DeviceCodeCommand(ServiceUnlock unlock)
{
    return [unlock](TDevicePage& page, const QString& text) {
        Unlock(page, unlock);
        const QString reference = devicecode::ReferenceOf(text);
        const QString command = QString::fromLatin1(unlock.commandKey);
        if (!reference.isEmpty()) {
            // The reference has to be in CLBU before command 100, which makes the instrument take
            // it.
            page.Write(QStringLiteral("CLBU"), reference);
            page.Write(command, Number(service::kTakeDeviceCode));
        }
        page.Write(command, Number(service::kEndOfCommand));
    };
}

} // namespace page
