#pragma once
// Where a request ends. An instrument on a stream of bytes has to tell from
// the bytes themselves how long the frame in front of it is; this is the
// code of it that sees raw, untrusted input.

#include "sim/SimTypes.h"

#include <QByteArray>

namespace sim {

struct Extent {
    enum Kind {
        NeedMore, // too few bytes yet to tell
        Complete, // the request is length bytes long
        Unframed, // the bytes do not say (a Modbus function the instruments lack): it ends at the pause
        Invalid   // these bytes cannot begin a request
    };
    Kind kind = NeedMore;
    int length = 0;
};

Extent requestExtent(Protocol protocol, const QByteArray& bytes);

} // namespace sim
