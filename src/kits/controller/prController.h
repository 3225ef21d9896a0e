#pragma once
// What the protocol classes of the controllers (the Tarkel-70/80 regulators
// and the Brensa-45X modules) answer alike: the variant their DEVICECODE
// names, and the suffix an output type code gives an output's name.

#include "core/nodes/prModel.h"

#include <QString>

class TprController : public TprModel {
    Q_OBJECT
public:
    explicit TprController(const ModelSpec& spec, QObject* owner = nullptr);

    // DEVICECODE read now, retried; 0, which names no variant, when it
    // cannot be read or is no integer.
    int GetDeviceCode();

    // The suffix an output type code given as decimal text gives its
    // output's name: " (А)" for 1 to " (К)" for 5, empty for 0 and any
    // other. Throws EConvertError for a text that is not an integer.
    static QString OutTypeSuffix(const QString& codeText);
};
