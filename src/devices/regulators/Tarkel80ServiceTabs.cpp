// The Tarkel-80 page's operative-parameters tab, which chooses the values
// the instrument's operative menu offers for each channel, and its service
// tab, shown in protected mode: the converters' adjustment data of the
// input and output chosen, the cold junction's data, and the switch of its
// compensation.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"
#include "kits/service/ConverterData.h"
#include "kits/service/ServiceCommands.h"

using namespace regulators;
using namespace page;

namespace {

constexpr int kChannels = 2;
constexpr int kOperativeItemsShown = 10;
// Narrow enough for the position captions to keep one line.
constexpr int kOperativeListWidth = 150;

const QStringList& OperativeItems()
{
    static const QStringList items = {
        QStringLiteral("[параметр отсутствует]"),
        QStringLiteral("(In) Входной сигнал"),
        QStringLiteral("(IP) Парный входной сигнал"),
        QStringLiteral("(Pu) Парный измеренный сигнал"),
        QStringLiteral("(diF) Рассогласование от текущей уставки ПИД"),
        QStringLiteral("(SP) Уставка ПИД"),
        QStringLiteral("(C.SP) Текущая уставка ПИД"),
        QStringLiteral("(S.SP) Скорость перехода к уставке ПИД"),
        QStringLiteral("(E) Выходная мощность ПИД в %"),
        QStringLiteral("(Pb) Зона пропорциональности ПИД"),
        QStringLiteral("(ti) Постоянная интегрирования ПИД"),
        QStringLiteral("(td) Постоянная дифференцирования ПИД"),
        QStringLiteral("(H) Уставка H компаратора H"),
        QStringLiteral("(h) Уставка h компаратора H "),
        QStringLiteral("(L) Уставка L компаратора L"),
        QStringLiteral("(l) Уставка l компаратора L"),
    };
    return items;
}

// SELECTDACCHANNEL: the output's number from 0; the list offers the
// current outputs 1 and 3, and any other code shows no item.
constexpr int kCurrentOutputCodes[] = {0, 2};

IndexMap CurrentOutputs()
{
    return CodeTable(
        [](int code) {
            for (int i = 0; i < int(std::size(kCurrentOutputCodes)); ++i)
                if (kCurrentOutputCodes[i] == code)
                    return i;
            return -1;
        },
        [](int index) {
            return index >= 0 && index < int(std::size(kCurrentOutputCodes)) ? kCurrentOutputCodes[index] : -1;
        });
}

} // namespace

void TTarkel80_2AT_2TForm::BuildOperativeTab(TabSheet& tab)
{
    AddOperativeLists(tab, kChannels, OperativeItems(), kOperativeItemsShown);
    tab.oneLineRows(kOperativeListWidth);
}

void TTarkel80_2AT_2TForm::BuildServiceTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    ConverterChannels channels{.inputs = {QStringLiteral("1"), QStringLiteral("2")},
                               .resistances = {100, 250, 500, 1200, 2400, 4800}};
    if (variant_.analog) {
        channels.outputs = {QStringLiteral("1"), QStringLiteral("3")};
        channels.outputMap = CurrentOutputs();
    }
    ConverterData(tab, channels);
    // Never set by the refresh: each click asks the instrument afresh
    // whether compensation is on and turns it the other way.
    tab.commandBox("chbCJCOn", kCompensationBoxText, CompensationCommand(kServiceUnlock))
        ->setProperty("Tag", service::kCompensationBit);
    controller::AddJunctionCalibration(tab, controller::Diode::First);
    tab.oneLineRows(kConverterValueWidth);
}
