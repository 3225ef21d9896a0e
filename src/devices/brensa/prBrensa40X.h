#pragma once
// Brensa-400, Brensa-401 and Brensa-402: four universal analog inputs, four
// discrete inputs with counters, and four outputs whose kind depends on the
// model. The three share one protocol class and one map; their pages differ.

#include "devices/brensa/BrensaMap.h"

class TprBrensa40X : public TprTableOf<TprModel, brensa::map::kMap> {
    Q_OBJECT
public:
    // The type codes the bus search reads from each model.
    static constexpr int kBrensa402Code = 51;
    static constexpr int kBrensa401Code = 52;
    static constexpr int kBrensa400Code = 53;

    explicit TprBrensa40X(QObject* owner = nullptr);

    // The model designation of a device code given as decimal text, such as
    // "60h: Brensa-400" for 96; an unknown code shows its hexadecimal digits
    // and "h: ???". Throws EConvertError for a text that is not an integer.
    static QString DeviceCodeText(const QString& codeText);
    // The reference value that sets the device code a designation text
    // starts with ("96,0" for "60h: Brensa-400" under a comma locale); empty
    // when the text starts with no such code.
    static QString CodeTextToCLBU(const QString& text);
};
