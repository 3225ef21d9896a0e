// The general, operative and service tabs of the regulators' page: the
// instrument's identity, menu passwords, timings and self-diagnosis; the
// values its operative menu shows for each channel; and, in protected mode
// only, the converters' data, the compensation switch, the interface lock
// and the device code.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"
#include "kits/service/ServiceCommands.h"
#include "kits/status/StatusWords.h"

#include <algorithm>

using namespace regulators;
using namespace page;

namespace {

// DEVICEDIAG: the self-diagnosis errors.
constexpr quint32 kSelfDiagErrors = 0x303;
constexpr int kSelfDiagDigits = 4;
// DEVICEFUNCTION: set, each switches the password of its menu off.
constexpr int kOperativePasswordOff = 0;
constexpr int kConfigPasswordOff = 1;
// FOUTFUNC: set, output F closes when the fault signalling triggers.
constexpr int kFClosesBit = 4;
constexpr int kFOutInvertTag = 8;
// LOCKINTERFACE: every code but this one locks the interface.
constexpr int kInterfaceOpen = 11;
constexpr int kInterfaceLocked = 0;
constexpr int kLockTag = 4;
// The operative menu's values: six per channel, four to a register.
constexpr int kOperativeParams = 6;
constexpr int kParamsPerRegister = 4;
constexpr int kNibble = 4;
// Narrow enough for the rows' captions to keep one line.
constexpr int kOperativeCharacters = 18;
// Wide enough for a gain with eighteen decimals.
constexpr int kValueWidth = 190;
// Narrow enough for the general tab's long captions to keep one line.
constexpr int kCommonValueWidth = 140;

const ServiceUnlock kUnlock{"CALIBRATIONENABLE", chosen::kRegulatorServiceGuard};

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
    tab.read(QStringLiteral("DEVICENAME"))
        .text("edDeviceName", QStringLiteral("Имя устройства:"))
        .maxLength(14)
        .help(309);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:")).help(310);
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", QStringLiteral("Код устройства:"),
                 [](const QString& value) { return TprTarkel7X::DeviceCodeText(value); })
        .help(311);
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .help(312);
    // Each password stands in the row of the box that switches it on.
    tab.read(QStringLiteral("DEVICEFUNCTION"))
        .functionBit("chbConfigPass", QStringLiteral("Защита Конфигурирования паролем:"), kConfigPasswordOff)
        .tickedWhenClear()
        .help(313);
    tab.read(QStringLiteral("CONFIGPASS"))
        .input("edConfigPass", Place::InRowOf("chbConfigPass"), IntRange(0, 99))
        .maxLength(2)
        .masked()
        .help(315);
    tab.readOf(QStringLiteral("DEVICEFUNCTION"))
        .functionBit("chbOperPass", QStringLiteral("Защита Оперативного меню паролем:"), kOperativePasswordOff)
        .tickedWhenClear()
        .help(314);
    tab.read(QStringLiteral("OPERPASS"))
        .input("edOperPass", Place::InRowOf("chbOperPass"), IntRange(0, 99))
        .maxLength(2)
        .masked()
        .help(316);
    tab.read(QStringLiteral("STARTDELAY"))
        .input("edStartBlockTime", QStringLiteral("Блокировка при включении, c:"), IntRange(1, 255))
        .maxLength(3)
        .help(317);
    tab.read(QStringLiteral("INDICATIONCYCLE"))
        .input("edIndicationCycle", QStringLiteral("Период индикации, с:"), IntRange(1, 255))
        .maxLength(3)
        .help(318);
    // Tarkel-71's common output L follows the source the low nibble chooses;
    // its other bits stay as they were read.
    ReadBuilder fOutput = tab.read(QStringLiteral("FOUTFUNC"));
    if (variant_.settings->commonL)
        fOutput
            .bitField("cbFOutFunc", QStringLiteral("Логическая функция выхода L:"), LOutputSources(),
                      BitField{0, kNibble, 0})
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
                 SelfDiagnosis(kSelfDiagErrors, kSelfDiagDigits))
        .help(321);
    tab.oneLineRows(kCommonValueWidth);
    tab.readOrder({QStringLiteral("DEVICENAME"), QStringLiteral("FIRMWARE"), QStringLiteral("DEVICECODE"),
                   QStringLiteral("OPERATINGTIME"), QStringLiteral("CONFIGPASS"), QStringLiteral("OPERPASS"),
                   QStringLiteral("DEVICEFUNCTION")});
}

void TTarkel70_2AT_2RForm::BuildOperativeTab(TabSheet& tab)
{
    QStringList heads;
    for (int n = 1; n <= variant_.channels; ++n)
        heads << QStringLiteral("Канал %1").arg(n);
    tab.columns(QString(), heads);
    const QStringList items = OperativeItems().mid(0, variant_.settings->operativeItems);
    for (int p = 0; p < kOperativeParams; ++p)
        for (int n = 1; n <= variant_.channels; ++n) {
            // Each list is one nibble of its channel's register; its Tag is the nibble's lowest bit.
            const QString key = QStringLiteral("OPERPARAM%1_%2").arg(n).arg(p / kParamsPerRegister);
            const int tag = kNibble * (p % kParamsPerRegister);
            const QByteArray name = QStringLiteral("cbOperParam%1_%2").arg(p).arg(n).toLatin1();
            const QString caption = n == 1 ? QStringLiteral("Параметр %1:").arg(p) : QString();
            (p % kParamsPerRegister == 0 ? tab.read(key) : tab.readOf(key))
                .bitField(name.constData(), caption, items, BitField{tag, kNibble, 0})
                .narrow(kOperativeCharacters)
                .tag(tag)
                .help(322);
        }
    tab.endColumns();
    QStringList order;
    for (int n = 1; n <= variant_.channels; ++n)
        order << QStringLiteral("OPERPARAM%1_0").arg(n) << QStringLiteral("OPERPARAM%1_1").arg(n);
    tab.readOrder(order);
}

void TTarkel70_2AT_2RForm::BuildServiceTab(TabSheet& tab)
{
    const SettingsTabs& settings = *variant_.settings;
    tab.compact();
    tab.scrolls();
    QStringList order;
    const auto value = [&tab, &order](const char* key, const char* name, const char* caption, Format format) {
        tab.read(QString::fromLatin1(key)).display(name, QString::fromUtf8(caption), std::move(format));
        order << QString::fromLatin1(key);
    };
    tab.read(QStringLiteral("SELECTADCCHANNEL"))
        .choice("cbADC", QStringLiteral("Выбор входа для анализа:"), Numbers(settings.adcChannels));
    order << QStringLiteral("SELECTADCCHANNEL");
    if (!settings.dacOutputs.empty())
        order << QStringLiteral("SELECTDACCHANNEL");
    value("ADC0OFFSET50MV", "edADCOffset50mV", "Смещение АЦП 50 мВ:", AsText());
    value("ADC0OFFSET1V", "edADCOffset1V", "Смещение АЦП 1000 мВ:", AsText());
    value("ADC0OFFSET5MA", "edADCOffset5mA", "Смещение АЦП 5 мА:", AsText());
    value("ADC0OFFSET20MA", "edADCOffset20mA", "Смещение АЦП 20 мА:", AsText());
    value("ADCGAIN50MV", "edADCGain50mV", "Коэфф. усиления 50 мВ:", Fixed(18));
    value("ADCGAIN1V", "edADCGain1V", "Коэфф. усиления 1000 мВ:", Fixed(18));
    value("ADCGAIN5MA", "edADCGain5mA", "Коэфф. усиления 5 мА:", Fixed(18));
    value("ADCGAIN20MA", "edADCGain20mA", "Коэфф. усиления 20 мА:", Fixed(18));
    value("ADCGAIN100OHM", "edADCGain100Ohm", "Коэфф. усиления 100 Ом:", Fixed(18));
    value("ADCGAIN500OHM", "edADCGain500Ohm", "Коэфф. усиления 500 Ом:", Fixed(18));
    value("IEX", "edIex", "Ток возбуждения, мкА:", Fixed(1));
    if (!settings.dacOutputs.empty()) {
        tab.read(QStringLiteral("SELECTDACCHANNEL"))
            .choice("cbDAC", QStringLiteral("Выбор выхода для анализа:"), OutputNumbers(settings.dacOutputs),
                    OutputMap(settings.dacOutputs));
        value("DAC4MASAMPLE", "edDAC4mA", "Код ЦАП 4 мА:", AsText());
        value("DAC20MASAMPLE", "edDAC20mA", "Код ЦАП 20 мА:", AsText());
    }
    // The box is read with the tab, so a second click turns compensation
    // back instead of repeating the first command; it shows the instrument's
    // state even while the user is in it.
    tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText)
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС ХС"), service::kCompensationBit)
        .tickedWhenClear()
        .focus(Focus::Ignored)
        .writes(CompensationToggle(kUnlock));
    order << QStringLiteral("DEVICEDIAG");
    value("CJCDIODE", "edCJCDiodeVoltage", "Напр. на датчике ХС, мВ:", Fixed(3));
    value("CJCTEMPERATURECALIBRATION", "edTCal", "Темп. калибровки, °C:", Fixed(1));
    value("CJCDIODECALIBRATION", "edVCal", "Напр. калибровки, мВ:", Fixed(3));
    order.move(order.indexOf(QStringLiteral("CJCDIODE")), order.size() - 1);
    tab.read(QStringLiteral("LOCKINTERFACE"))
        .switchBox("chbLockInterface", QStringLiteral("Заблокировать интерфейс RS-485!!!"), kInterfaceLocked,
                   kInterfaceOpen)
        .tickedUnlessOff()
        .toolTip(QStringLiteral("Прибор будет недоступен!"))
        .tag(kLockTag);
    order << QStringLiteral("LOCKINTERFACE");
    QStringList codes;
    for (const char* code : variant_.deviceCodes)
        codes << QString::fromUtf8(code);
    TComboBox* devCode =
        tab.commandList("cbDevCodeSet", QStringLiteral("Задать код прибора:"), codes, DeviceCodeCommand(kUnlock));
    devCode->setCurrentIndex(0);
    devCode->setEnabled(variant_.deviceCodeSettable);
    if (settings.codeShowsVariant) {
        tab.read(QStringLiteral("DEVICECODE")).bind(std::make_unique<VariantItem>(devCode));
        order << QStringLiteral("DEVICECODE");
    }
    tab.oneLineRows(kValueWidth);
    tab.readOrder(order);
}
