// The service tab of the I/O modules' page, shown only in protected mode:
// the converter data of the chosen input and output, the cold-junction
// data, and two service commands (compensation off and on, the device code).

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"
#include "kits/service/ConverterData.h"
#include "kits/service/ServiceCommands.h"

using namespace brensa;
using namespace page;

namespace {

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
    // Without an analog output the module has no output converter to look at.
    const QStringList outputs = AnalogOutputItems(variant_);
    ConverterData(tab, {.inputs = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                        .outputs = outputs,
                        .outputMap = AnalogOutputMap(outputs)});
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
    tab.oneLineRows(kConverterValueWidth);
}
