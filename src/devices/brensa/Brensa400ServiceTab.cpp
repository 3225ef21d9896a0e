// The service tab of the I/O modules' page, shown only in protected mode:
// the converter data of the chosen input and output, the cold-junction
// data, and two service commands (compensation off and on, the device code).

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"
#include "kits/service/ServiceCommands.h"

using namespace brensa;
using namespace page;

namespace {

// Wide enough for a gain with eighteen decimals.
constexpr int kValueWidth = 190;
const ServiceUnlock kUnlock{"CALIBRATIONENABLE", chosen::kBrensaServiceEnable};

// The items of the output list: the analog outputs by number, each written
// as its number less one.
QStringList AnalogOutputItems(const TBrensaVariant& variant)
{
    QStringList items;
    for (int n = 1; n <= 4; ++n)
        if (variant.AnalogOutput(n))
            items << QString::number(n);
    return items;
}

IndexMap AnalogOutputMap(const QStringList& items)
{
    return CodeTable([items](int code) { return int(items.indexOf(QString::number(code + 1))); },
                     [items](int index) { return items.value(index).toInt() - 1; });
}

} // namespace

void TBrensa400Form::BuildServiceTab()
{
    TabSheet& tab = Tab(tabService);
    tab.compact();
    tab.scrolls();
    QStringList codes;
    for (const char* code : variant_.deviceCodes)
        codes << QString::fromUtf8(code);
    TComboBox* devCode =
        tab.commandList("cbDevCodeSet", QStringLiteral("Задать код прибора:"), codes, DeviceCodeCommand(kUnlock));
    devCode->setCurrentIndex(0);
    // Only a model that may carry several codes lets the user set one.
    devCode->setEnabled(codes.size() > 1);
    BuildConverterData(tab);
    tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, page::StatusWordText)
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС ХС"), service::kCompensationBit)
        .tickedWhenClear()
        .focus(Focus::Ignored)
        .writes(CompensationToggle(kUnlock));
    tab.read(QStringLiteral("CJCTEMPERATURECALIBRATION"))
        .display("edTCal", QStringLiteral("Темп. калибровки, °C:"), Fixed(1));
    tab.read(QStringLiteral("CJCDIODECALIBRATION"))
        .display("edVCal", QStringLiteral("Напр. калибровки, мВ:"), Fixed(3));
    tab.read(QStringLiteral("CJCDIODE"))
        .display("edCJCDiodeVoltage", QStringLiteral("Напр. на датчике ХС, мВ:"), Fixed(3));
    tab.oneLineRows(kValueWidth);
}

void TBrensa400Form::BuildConverterData(TabSheet& tab)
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
    // Without an analog output the module has no output converter to look at.
    const bool outputs = variant_.HasAnalogOutputs();
    QStringList captions = {QStringLiteral("Выбор входа для анализа:")};
    for (const auto& v : values)
        captions << QString::fromUtf8(v.caption);
    if (outputs)
        captions << QStringLiteral("Выбор выхода для анализа:") << QStringLiteral("Код ЦАП 4 мА:")
                 << QStringLiteral("Код ЦАП 20 мА:");
    const Rows rows = tab.rows(captions);
    // The chosen input and output come first, so the values read after
    // them are theirs.
    tab.read(QStringLiteral("SELECTADCCHANNEL"))
        .choice("cbADC", rows.at(0),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    const QStringList outputItems = AnalogOutputItems(variant_);
    if (outputs)
        tab.read(QStringLiteral("SELECTDACCHANNEL"))
            .choice("cbDAC", rows.at(QStringLiteral("Выбор выхода для анализа:")), outputItems,
                    AnalogOutputMap(outputItems));
    for (const auto& v : values)
        tab.read(QString::fromLatin1(v.key)).display(v.name, rows.at(QString::fromUtf8(v.caption)), v.format);
    if (!outputs)
        return;
    tab.read(QStringLiteral("DAC4MASAMPLE")).display("edDAC4mA", rows.at(QStringLiteral("Код ЦАП 4 мА:")));
    tab.read(QStringLiteral("DAC20MASAMPLE")).display("edDAC20mA", rows.at(QStringLiteral("Код ЦАП 20 мА:")));
}
