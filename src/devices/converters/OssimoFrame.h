#pragma once
// What the two Ossimo pages share beyond the converter frame: the caption
// with the address in parentheses, the 9600 line, the output currents of
// the fault cases, the sensor-insulation threshold, the identification
// displays that keep still while the user is in them.

#include "devices/converters/ConverterFrame.h"

class TOssimoForm : public TConverterForm {
    Q_OBJECT
public:
    TOssimoForm(TprNode& node, QWidget* host);

protected:
    // The measured insulation and the flag of the network-controlled output.
    void AddInsulation(page::TabSheet& io);
    void AddHostIndicator(page::TabSheet& io);
    // The function switches of the flags word (without the wiring field).
    void AddSwitches(page::ReadBuilder& flags);
    // The five output currents and the insulation threshold.
    void AddCurrents(page::TabSheet& params);
    void BuildOssimoStatus(const QString& modelText, quint16 selfDiagMask);
    // A display of the service tab.
    static void Service(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                        page::Format format = page::AsText());
};
