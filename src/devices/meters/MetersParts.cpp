#include "devices/meters/MetersParts.h"

#include "core/page/DevicePage.h"

namespace meters {

using namespace page;

EntryDecl ScaledInput(ReadBuilder read, const ControlName& name, const Place& place, int low, int high,
                      const std::function<int()>& decimalPoint)
{
    const QString key = read.key();
    // The point is taken at the moment of the key, as the last tick read it.
    return read.input(name, place, RangeSource{}, Scaled(decimalPoint))
        .writes(write::Action{[key, low, high, decimalPoint](TDevicePage& p, const QString& text) {
            return p.Write(key, ScaledEntry(text, decimalPoint(), low, high));
        }})
        .stores(InRange(IntRange(low, high)))
        .focus(Focus::Frozen);
}

} // namespace meters
