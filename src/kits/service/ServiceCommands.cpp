#include "kits/service/ServiceCommands.h"

#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/DeviceCodes.h"
#include "core/registers/NumberText.h"

namespace page {

namespace {

QString Number(qint64 n) { return QString::number(n); }

void Unlock(TDevicePage& page, const ServiceGuard& guard)
{
    page.Write(QString::fromLatin1(guard.enableKey), Number(guard.value));
}

} // namespace

void SendServiceCommand(TDevicePage& page, const ServiceGuard& guard, int command)
{
    Unlock(page, guard);
    page.Write(QString::fromLatin1(guard.commandKey), Number(command));
}

write::Click CompensationToggle(ServiceGuard guard, QString statusKey, int bit)
{
    return {[guard, statusKey = std::move(statusKey), bit](TDevicePage& page, QWidget& box) {
        quint32 word = 0;
        if (!numtext::tryStatusWord(page.Cached(statusKey), word))
            return;
        platform::BusyCursorGuard busy;
        const bool on = (word >> bit) & 1u;
        SendServiceCommand(page, guard, on ? service::kCompensationOff : service::kCompensationOn);
        TDevicePage::FocusParent(&box);
    }};
}

std::function<void(TDevicePage&, const QString&)> DeviceCodeCommand(ServiceGuard guard)
{
    return [guard](TDevicePage& page, const QString& text) {
        Unlock(page, guard);
        const QString reference = devicecode::ReferenceOf(text);
        const QString command = QString::fromLatin1(guard.commandKey);
        if (!reference.isEmpty()) {
            page.Write(QStringLiteral("CLBU"), reference);
            page.Write(command, Number(service::kTakeDeviceCode));
        }
        page.Write(command, Number(service::kEndOfCommand));
    };
}

} // namespace page
