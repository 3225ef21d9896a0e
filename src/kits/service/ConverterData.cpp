/*
 * Lays out a service tab's converter rows and declares the reads that fill them. One list of
 * register, control name, caption and format, lengthened by the model's resistance ranges, drives
 * both steps. The rows are made first, in the order the user sees; the reads follow in the order
 * the instrument needs. The two differ: the output choice stands below the input values but is
 * read before them.
 */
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
    // A range of 100 gives the register ADCGAIN100OHM and the control edADCGain100Ohm.
    for (int ohms : channels.resistances)
        values.push_back({QStringLiteral("ADCGAIN%1OHM").arg(ohms),
                          QByteArray("edADCGain") + QByteArray::number(ohms) + "Ohm",
                          QStringLiteral("Коэфф. усиления %1 Ом:").arg(ohms), Fixed(18)});
    values.push_back({QStringLiteral("IEX"), "edIex", QStringLiteral("Ток возбуждения, мкА:"), Fixed(1)});
    const bool outputs = !channels.outputs.isEmpty();
    const Rows rows = tab.rows();
    const Row inputChoice = rows.row(QStringLiteral("Выбор входа для анализа:"));
    std::vector<Row> valueRows;
    valueRows.reserve(values.size());
    for (const auto& v : values)
        valueRows.push_back(rows.row(v.caption));
    // These rows stay unset for a model without outputs, so each use below sits behind the outputs
    // test.
    Row outputChoice;
    Row code4mA;
    Row code20mA;
    if (outputs) {
        outputChoice = rows.row(QStringLiteral("Выбор выхода для анализа:"));
        code4mA = rows.row(QStringLiteral("Код ЦАП 4 мА:"));
        code20mA = rows.row(QStringLiteral("Код ЦАП 20 мА:"));
    }
    // If a value were read ahead of this choice, it could still belong to the channel selected
    // before.
    tab.read(QStringLiteral("SELECTADCCHANNEL")).choice("cbADC", inputChoice.at(), channels.inputs);
    if (outputs)
        tab.read(QStringLiteral("SELECTDACCHANNEL"))
            .choice("cbDAC", outputChoice.at(), channels.outputs, channels.outputMap);
    // Row i was made from value i, so the list must not change between the two loops.
    for (std::size_t i = 0; i < values.size(); ++i)
        tab.read(values[i].key).display(values[i].name, valueRows[i].at(), values[i].format);
    if (!outputs)
        return;
    tab.read(QStringLiteral("DAC4MASAMPLE")).display("edDAC4mA", code4mA.at());
    tab.read(QStringLiteral("DAC20MASAMPLE")).display("edDAC20mA", code20mA.at());
}

} // namespace page
