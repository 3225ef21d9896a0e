#include "kits/service/ConverterData.h"

namespace page {

void ConverterData(TabSheet& tab, const ConverterChannels& channels)
{
    const struct {
        const char* key;
        const char* name;
        const char* caption;
        Format format;
    } values[] = {
        {"ADC0OFFSET50MV", "edADCOffset50mV", "Смещение АЦП 50 мВ:", AsText()},
        {"ADC0OFFSET1V", "edADCOffset1V", "Смещение АЦП 1000 мВ:", AsText()},
        {"ADC0OFFSET5MA", "edADCOffset5mA", "Смещение АЦП 5 мА:", AsText()},
        {"ADC0OFFSET20MA", "edADCOffset20mA", "Смещение АЦП 20 мА:", AsText()},
        {"ADCGAIN50MV", "edADCGain50mV", "Коэфф. усиления 50 мВ:", Fixed(18)},
        {"ADCGAIN1V", "edADCGain1V", "Коэфф. усиления 1000 мВ:", Fixed(18)},
        {"ADCGAIN5MA", "edADCGain5mA", "Коэфф. усиления 5 мА:", Fixed(18)},
        {"ADCGAIN20MA", "edADCGain20mA", "Коэфф. усиления 20 мА:", Fixed(18)},
        {"ADCGAIN100OHM", "edADCGain100Ohm", "Коэфф. усиления 100 Ом:", Fixed(18)},
        {"ADCGAIN500OHM", "edADCGain500Ohm", "Коэфф. усиления 500 Ом:", Fixed(18)},
        {"IEX", "edIex", "Ток возбуждения, мкА:", Fixed(1)},
    };
    const QString outputChoice = QStringLiteral("Выбор выхода для анализа:");
    const QString code4mA = QStringLiteral("Код ЦАП 4 мА:");
    const QString code20mA = QStringLiteral("Код ЦАП 20 мА:");
    const bool outputs = !channels.outputs.isEmpty();
    QStringList captions = {QStringLiteral("Выбор входа для анализа:")};
    for (const auto& v : values)
        captions << QString::fromUtf8(v.caption);
    if (outputs)
        captions << outputChoice << code4mA << code20mA;
    const Rows rows = tab.rows(captions);
    tab.read(QStringLiteral("SELECTADCCHANNEL")).choice("cbADC", rows.at(0), channels.inputs);
    if (outputs)
        tab.read(QStringLiteral("SELECTDACCHANNEL"))
            .choice("cbDAC", rows.at(outputChoice), channels.outputs, channels.outputMap);
    for (const auto& v : values)
        tab.read(QString::fromLatin1(v.key)).display(v.name, rows.at(QString::fromUtf8(v.caption)), v.format);
    if (!outputs)
        return;
    tab.read(QStringLiteral("DAC4MASAMPLE")).display("edDAC4mA", rows.at(code4mA));
    tab.read(QStringLiteral("DAC20MASAMPLE")).display("edDAC20mA", rows.at(code20mA));
}

} // namespace page
