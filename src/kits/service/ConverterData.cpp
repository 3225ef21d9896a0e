#include "kits/service/ConverterData.h"

namespace page {

void ConverterData(TabSheet& tab, const ConverterChannels& channels)
{
    struct Value {
        QString key;
        QByteArray name;
        QString caption;
        Format format;
    };
    std::vector<Value> values = {
        {QStringLiteral("ADC0OFFSET50MV"), "edADCOffset50mV", QStringLiteral("Смещение АЦП 50 мВ:"), AsText()},
        {QStringLiteral("ADC0OFFSET1V"), "edADCOffset1V", QStringLiteral("Смещение АЦП 1000 мВ:"), AsText()},
        {QStringLiteral("ADC0OFFSET5MA"), "edADCOffset5mA", QStringLiteral("Смещение АЦП 5 мА:"), AsText()},
        {QStringLiteral("ADC0OFFSET20MA"), "edADCOffset20mA", QStringLiteral("Смещение АЦП 20 мА:"), AsText()},
        {QStringLiteral("ADCGAIN50MV"), "edADCGain50mV", QStringLiteral("Коэфф. усиления 50 мВ:"), Fixed(18)},
        {QStringLiteral("ADCGAIN1V"), "edADCGain1V", QStringLiteral("Коэфф. усиления 1000 мВ:"), Fixed(18)},
        {QStringLiteral("ADCGAIN5MA"), "edADCGain5mA", QStringLiteral("Коэфф. усиления 5 мА:"), Fixed(18)},
        {QStringLiteral("ADCGAIN20MA"), "edADCGain20mA", QStringLiteral("Коэфф. усиления 20 мА:"), Fixed(18)},
    };
    for (int ohms : channels.resistances)
        values.push_back({QStringLiteral("ADCGAIN%1OHM").arg(ohms),
                          QByteArray("edADCGain") + QByteArray::number(ohms) + "Ohm",
                          QStringLiteral("Коэфф. усиления %1 Ом:").arg(ohms), Fixed(18)});
    values.push_back({QStringLiteral("IEX"), "edIex", QStringLiteral("Ток возбуждения, мкА:"), Fixed(1)});
    const QString outputChoice = QStringLiteral("Выбор выхода для анализа:");
    const QString code4mA = QStringLiteral("Код ЦАП 4 мА:");
    const QString code20mA = QStringLiteral("Код ЦАП 20 мА:");
    const bool outputs = !channels.outputs.isEmpty();
    QStringList captions = {QStringLiteral("Выбор входа для анализа:")};
    for (const auto& v : values)
        captions << v.caption;
    if (outputs)
        captions << outputChoice << code4mA << code20mA;
    const Rows rows = tab.rows(captions);
    tab.read(QStringLiteral("SELECTADCCHANNEL")).choice("cbADC", rows.at(0), channels.inputs);
    if (outputs)
        tab.read(QStringLiteral("SELECTDACCHANNEL"))
            .choice("cbDAC", rows.at(outputChoice), channels.outputs, channels.outputMap);
    for (const auto& v : values)
        tab.read(v.key).display(v.name, rows.at(v.caption), v.format);
    if (!outputs)
        return;
    tab.read(QStringLiteral("DAC4MASAMPLE")).display("edDAC4mA", rows.at(code4mA));
    tab.read(QStringLiteral("DAC20MASAMPLE")).display("edDAC20mA", rows.at(code20mA));
}

} // namespace page
