/*
 * Fills a dialog's displays from values read through the host. ShowLive reads one shared status
 * word, then settles each display by the first case that applies: a set status bit, the
 * switched-off text, no data, or the formatted number.
 */
#include "core/ui/DialogReads.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/ui/PageControls.h"

namespace dlg {

namespace {

void show(Host& host, const Live& live, qint64 status)
{
    auto* display = qobject_cast<TEdit*>(host.Control(QString::fromLatin1(live.display)));
    if (!display)
        return;
    // The first listed bit that is set wins, so list order is priority: with status 6 and bits 2,
    // 1 listed, the text of bit 2 shows.
    for (const auto& [bit, text] : live.status.bits)
        if ((status >> bit) & 1) {
            display->SetTextColour(live.status.colour);
            display->setText(text);
            return;
        }
    display->SetTextColour(clNavy);
    QString value;
    if (live.switched) {
        qint64 state = 0;
        if (!host.Read(QString::fromLatin1(live.switched->key), value)) {
            if (live.switched->failShowsNoData)
                display->setText(rsNoData);
            return;
        }
        if (numtext::tryInt64(value, state) && state == live.switched->off) {
            display->setText(live.switched->text);
            return;
        }
    }
    const int decimals = live.decimalsNow ? live.decimalsNow(host) : live.decimals;
    double number = 0;
    if (!host.Read(QString::fromLatin1(live.key), value))
        display->setText(rsNoData);
    else if (live.keptWhileFocused && display->hasFocus())
        return;
    else
        display->setText(numtext::tryDouble(value, number) ? numtext::fixed(number, decimals) : rsError);
}

} // namespace

void ShowLive(Host& host, const QString& statusKey, const std::vector<Live>& values)
{
    QString value;
    qint64 status = 0;
    // An absent, failed or non-numeric status counts as 0, so no status text hides the values.
    if (statusKey.isEmpty() || !host.Read(statusKey, value) || !numtext::tryInt64(value, status))
        status = 0;
    for (const Live& live : values)
        show(host, live, status);
}

} // namespace dlg
