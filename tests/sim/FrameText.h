#pragma once
// Frames shown the way the tests write them, so that a failing comparison
// reads like a line analyser's trace.

#include <QByteArray>
#include <optional>
#include <string>

namespace sim {

// Upper-case hex bytes separated by spaces; "none" when nothing came back.
inline std::string shown(const std::optional<QByteArray>& bytes)
{
    return bytes ? bytes->toHex(' ').toUpper().toStdString() : std::string("none");
}

} // namespace sim
