#pragma once
// What the Ulvan-125's calibration and check dialogs read alike.

#include "core/dialogs/DialogReads.h"
#include "devices/converters/prUlvan125.h"

namespace converters {

// The quantity measured decides, read anew on every refresh, which value shows.
inline constexpr dlg::Value<bool> kUlvan125CurrentShown{"currentShown"};

// The measured value: the RMS current with three decimals on a current
// model, the RMS voltage with one otherwise.
inline dlg::Live Ulvan125MeasuredValue()
{
    dlg::Live live{"URMS", "edInputValue", 1};
    live.keyNow = [](dlg::Host& host) {
        const bool current = static_cast<TprUlvan125&>(host.Node()).IsCurrentModel();
        host.values().set(kUlvan125CurrentShown, current);
        return current ? QStringLiteral("IRMS") : QStringLiteral("URMS");
    };
    live.decimalsNow = [](const dlg::Host& host) { return host.values().get(kUlvan125CurrentShown) ? 3 : 1; };
    return live;
}

} // namespace converters
