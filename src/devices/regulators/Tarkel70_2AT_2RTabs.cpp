// The general, operative and service tabs of the regulators' page: the
// instrument's identity, menu passwords, timings and self-diagnosis; the
// values its operative menu shows for each channel; and, in protected mode
// only, the converters' data, the compensation switch, the interface lock
// and the device code.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/features/SelfDiagnosis.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"
#include "kits/service/ConverterData.h"
#include "kits/service/ServiceCommands.h"
#include "kits/status/StatusWords.h"

#include <algorithm>

using namespace regulators;
using namespace page;

namespace {

// DEVICEDIAG: the self-diagnosis errors.
constexpr quint32 kSelfDiagErrors = 0x303;
constexpr int kSelfDiagDigits = 4;
// FOUTFUNC: set, output F closes when the fault signalling triggers.
constexpr int kFClosesBit = 4;
constexpr int kFOutInvertTag = 8;
// LOCKINTERFACE: every code but this one locks the interface.
constexpr int kInterfaceOpen = 11;
constexpr int kInterfaceLocked = 0;
constexpr int kLockTag = 4;
// FOUTFUNC: the common output L's source in the low nibble.
constexpr int kSourceBits = 4;
// Narrow enough for the general tab's long captions to keep one line.
constexpr int kCommonValueWidth = 140;
constexpr int kNameLength = 14;

QStringList Numbers(int count)
{
    QStringList items;
    for (int n = 1; n <= count; ++n)
        items << QString::number(n);
    return items;
}

// The outputs by their numbers from 1.
QStringList OutputNumbers(std::span<const int> outputs)
{
    QStringList items;
    for (int out : outputs)
        items << QString::number(out + 1);
    return items;
}

// A list of every output takes its position for the output; one that skips
// outputs shows the first for any output it does not offer, as the
// instrument's menu does.
IndexMap OutputMap(std::span<const int> outputs)
{
    bool everyOutput = true;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        everyOutput = everyOutput && outputs[i] == int(i);
    if (everyOutput)
        return Offset(0);
    return CodeTable(
        [outputs](int code) {
            const auto at = std::find(outputs.begin(), outputs.end(), code);
            return at == outputs.end() ? 0 : int(at - outputs.begin());
        },
        [outputs](int index) { return index >= 0 && index < int(outputs.size()) ? outputs[std::size_t(index)] : 0; });
}

const QStringList& OperativeItems()
{
    static const QStringList items = {
        QStringLiteral("[параметр отсутствует]"),
        QStringLiteral("(In) Входное значение"),
        QStringLiteral("(IP) Парное входное значение"),
        QStringLiteral("(Pu) Парное измеренное значение"),
        QStringLiteral("(H) Уставка H"),
        QStringLiteral("(h) Уставка h "),
        QStringLiteral("(L) Уставка L"),
        QStringLiteral("(l) Уставка l"),
        QStringLiteral("(CP) Ток выходного сигнала в %"),
        QStringLiteral("(CL) Ток выходного сигнала в mA"),
    };
    return items;
}

// What drives Tarkel-71's common output L.
const QStringList& LOutputSources()
{
    static const QStringList items = {
        QStringLiteral("Функциональная сигнализация"),    QStringLiteral("Выход компаратора L1 "),
        QStringLiteral("Выход компаратора L2 "),          QStringLiteral("Выход компаратора L3 "),
        QStringLiteral("Выход компаратора L4"),           QStringLiteral("Выходы компараторов L1…L4 по ИЛИ"),
        QStringLiteral("Выходы компараторов L1…L4 по И"),
    };
    return items;
}

// The device-code list shows the variant the instrument reports: the
// heater variant's item, or else the ordinary one (also when the code
// cannot be read), unless the user is in the list.
class VariantItem : public Binding {
public:
    explicit VariantItem(TComboBox* list) : Binding(list, Focus::Kept) {}
    Update prepare(const QString& value) override
    {
        qint32 code = 0;
        const bool nakal = numtext::tryInt32(value, code) && code == TprTarkel7X::kNakalCode;
        return [this, nakal] { list()->setCurrentIndex(nakal ? 1 : 0); };
    }
    void fail() override
    {
        if (!InUse())
            list()->setCurrentIndex(0);
    }
    bool InUse() const override { return list()->hasFocus() || list()->DroppedDown(); }

private:
    TComboBox* list() const { return static_cast<TComboBox*>(control_); }
};

} // namespace

void TTarkel70_2AT_2RForm::BuildCommonTab(TabSheet& tab)
{
    controller::AddIdentity(tab, kNameLength, TprTarkel7X::DeviceCodeText, false);
    controller::AddOperatingTime(tab, QStringLiteral("Счетчик наработанного времени, сутки:"), false);
    AddPasswordsAndTimings(tab);
    // Tarkel-71's common output L follows the source the low nibble chooses;
    // its other bits stay as they were read.
    ReadBuilder fOutput = tab.read(QStringLiteral("FOUTFUNC"));
    if (variant_.settings->commonL)
        fOutput
            .bitField("cbFOutFunc", QStringLiteral("Логическая функция выхода L:"), LOutputSources(),
                      BitField{0, kSourceBits, 0})
            .help(370);
    fOutput
        .functionBit("chbFOutInvert",
                     variant_.settings->commonL ? QStringLiteral("Размыкать L при срабатывании ФС:")
                                                : QStringLiteral("Размыкать F при срабатывании ФС:"),
                     kFClosesBit)
        .tickedWhenClear()
        .tag(kFOutInvertTag)
        .help(variant_.settings->commonL ? 371 : 319);
    tab.read(QStringLiteral("DELAYF"))
        .input("edDelayF", QStringLiteral("Задержка срабатывания ФС, с:"), IntRange(0, 9999))
        .maxLength(4)
        .help(320);
    tab.read(QStringLiteral("DEVICEDIAG"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"),
                 SelfDiagnosis({kSelfDiagErrors, kSelfDiagErrors, kSelfDiagDigits, true}))
        .help(321);
    tab.oneLineRows(kCommonValueWidth);
}

void TTarkel70_2AT_2RForm::BuildOperativeTab(TabSheet& tab)
{
    AddOperativeLists(tab, variant_.channels, OperativeItems().mid(0, variant_.settings->operativeItems));
}

void TTarkel70_2AT_2RForm::BuildServiceTab(TabSheet& tab)
{
    const SettingsTabs& settings = *variant_.settings;
    tab.compact();
    tab.scrolls();
    ConverterData(tab, {.inputs = Numbers(settings.adcChannels),
                        .outputs = OutputNumbers(settings.dacOutputs),
                        .outputMap = OutputMap(settings.dacOutputs)});
    // The box is read with the tab, so a second click turns compensation
    // back instead of repeating the first command; it shows the instrument's
    // state even while the user is in it.
    tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText)
        .functionBit("chbCJCOn", kCompensationBoxText, service::kCompensationBit)
        .tickedWhenClear()
        .focus(Focus::Ignored)
        .writes(CompensationToggle(kServiceUnlock));
    controller::AddJunctionCalibration(tab, controller::Diode::First);
    tab.read(QStringLiteral("LOCKINTERFACE"))
        .switchBox("chbLockInterface", QStringLiteral("Заблокировать интерфейс RS-485!!!"), kInterfaceLocked,
                   kInterfaceOpen)
        .ticked(Ticked::UnlessOff)
        .toolTip(QStringLiteral("Прибор будет недоступен!"))
        .tag(kLockTag);
    QStringList codes;
    for (const char* code : variant_.deviceCodes)
        codes << QString::fromUtf8(code);
    TComboBox* devCode = tab.commandList("cbDevCodeSet", QStringLiteral("Задать код прибора:"), codes,
                                         DeviceCodeCommand(kServiceUnlock));
    devCode->setCurrentIndex(0);
    devCode->setEnabled(variant_.deviceCodeSettable);
    if (settings.codeShowsVariant)
        tab.read(QStringLiteral("DEVICECODE")).bind(std::make_unique<VariantItem>(devCode));
    tab.oneLineRows(kConverterValueWidth);
}
