#include "kits/service/ServiceCommands.h"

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

write::Click CompensationToggle(ServiceUnlock unlock, QString statusKey, int bit)
{
    return {[unlock, statusKey = std::move(statusKey), bit](TDevicePage& page, QWidget& box) {
        quint32 word = 0;
        if (!numtext::tryStatusWord(page.Cached(statusKey), word))
            return;
        platform::BusyCursorGuard busy;
        const bool on = (word >> bit) & 1u;
        SendServiceCommand(page, unlock, on ? service::kCompensationOff : service::kCompensationOn);
        TDevicePage::FocusParent(&box);
    }};
}

std::function<void(TDevicePage&, const QString&)> DeviceCodeCommand(ServiceUnlock unlock)
{
    return [unlock](TDevicePage& page, const QString& text) {
        Unlock(page, unlock);
        const QString reference = devicecode::ReferenceOf(text);
        const QString command = QString::fromLatin1(unlock.commandKey);
        if (!reference.isEmpty()) {
            page.Write(QStringLiteral("CLBU"), reference);
            page.Write(command, Number(service::kTakeDeviceCode));
        }
        page.Write(command, Number(service::kEndOfCommand));
    };
}

} // namespace page
