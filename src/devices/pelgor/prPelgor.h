#pragma once
// Steam-steriliser controllers Pelgor-1 (the control unit) and Pelgor-2
// (the second unit): one protocol class for both (the page tells them
// apart). It names the steriliser a unit serves and saves a configuration
// by the unit the instrument says it is.

#include "devices/pelgor/PelgorMap.h"

class TprPelgor : public TprTableOf<TprModel, pelgor::map::kMap> {
    Q_OBJECT
public:
    static constexpr int kPelgor1 = 33;
    static constexpr int kPelgor2 = 34;

    explicit TprPelgor(QObject* owner = nullptr);

    // The steriliser a DEVICECODE value names ("50h: Vapren-L-1", "56h:
    // ???"); throws EConvertError for a text that is no integer.
    static QString DeviceCodeText(const QString& code);

    // 0 for a Pelgor-1, 1 for a Pelgor-2, by KELVOID read with the retries
    // of ReadParam; -1 for any other code, a text that is none, or no answer.
    int GetConfigVariant();
    SaveList ConfigToSave() override;

    // The Pelgor-2's parameter list (ParamNames is the Pelgor-1's).
    QStringList ParamNames2;
};
