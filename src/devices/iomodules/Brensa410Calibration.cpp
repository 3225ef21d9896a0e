// The calibration wizard of a Brensa-410 of any revision but 17: one range
// of one input, or of a group against a reference input, zero then gain;
// or the cold junction, on input 7. Each command is the module's to refuse
// (CALE in SMSTS, read a second after it).

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CalibrationTable.h"
#include "core/registers/ChosenValues.h"
#include "devices/iomodules/AnalogWizard.h"
#include "kits/wizard/WizardDialog.h"

#include <QComboBox>
#include <QLineEdit>

using namespace wizard;

namespace {

// Counts from 1, as the register names do; the two values below are list indexes and count from 0.
constexpr dlg::Value<int> Channel{"channel", 1};
constexpr dlg::Value<int> Kind{"kind", 0};
constexpr dlg::Value<int> Range{"range", 0};
// In the order of the items of the cbType list, whose index is stored as the kind.
enum { kGroup, kIndividual, kColdJunction };

// The module takes a command's verdict this long after it.
constexpr int kVerdictMs = 1000;
// The three commands below are written to CALIBRATION.
constexpr int kZero = 2;
constexpr int kGain = 3;
constexpr int kColdJunctionCommand = 4;
// The first thermocouple type, which the cold junction is taken on, and
// the input it is taken on.
constexpr int kFirstThermocouple = 6;
constexpr int kColdJunctionInput = 7;
constexpr quint32 kCale = 0x20;
constexpr int kPriorityHighest = 3;

// A range's code is its place here.
constexpr iomodules::WizardRange kRanges[] = {
    {"Напряжение", "50 мВ", "мВ", 50}, {"Напряжение", "150 мВ", "мВ", 150}, {"Напряжение", "500 мВ", "мВ", 500},
    {"Напряжение", "1 В", "В", 1},     {"Ток", "20 мА", "мА", 20},
};

// With input 3 chosen, the stem FILTER gives FILTER3.
QString key(const char* stem, const dlg::Host& host)
{
    return QString::fromLatin1(stem) + QString::number(host.values().get(Channel));
}

QString linkLost() { return QStringLiteral("потеря связи с модулем по сети RS485."); }
// A command's own text has no full stop.
QString linkLostOnCommand() { return QStringLiteral("потеря связи с модулем по сети RS485"); }

// Passes when the CALE bit of SMSTS is clear. It belongs after the wait that follows a command, as
// an earlier read could miss the module's answer.
Step verdict()
{
    return calib::FlagClear(
        {"SMSTS", kCale, linkLost(), linkLost(), QStringLiteral("недопустимое значение калибровочного коэффициента.")});
}

// The reference input of a group, or the input alone.
Step arm(const dlg::Host& host)
{
    // For input 3, a group writes the number 3 to EGRCALIBRATION, while a single input writes the
    // mask 1 << 2 = 4 to ECHCALIBRATION. The cold junction does not come through here; prepare
    // arms it by a guard value instead.
    const int channel = host.values().get(Channel);
    return host.values().get(Kind) == kGroup ? Put("EGRCALIBRATION", channel)
                                             : Put("ECHCALIBRATION", qint64(1) << (channel - 1));
}

// Readies the chosen input when the first page is left: filter off and highest priority, then the
// input type, then the arming. The type is the range's code for an ordinary calibration and the
// first thermocouple for the cold junction. The texts and values are taken from the host as the
// steps are built, so the choices must have been captured by then.
Steps prepare(const dlg::Host& host)
{
    const int kind = host.values().get(Kind);
    const QString type = key("INPTYPE", host);
    Steps steps{
        Known([](const dlg::Host& h) {
            return QStringList{key("INPTYPE", h), key("PRIOR", h), key("FILTER", h)};
        }),
        Sequence({PutText(key("FILTER", host), Number(0)), PutText(key("PRIOR", host), Number(kPriorityHighest))})
            .failing(linkLost())};
    if (kind == kColdJunction)
        steps.push_back(Sequence({PutText(type, Number(kFirstThermocouple)),
                                  Put("EGRCALIBRATION", chosen::kBrensa410ColdJunctionGuard)})
                            .failing(linkLost()));
    else
        steps.push_back(Sequence({PutText(type, Number(host.values().get(Range))), arm(host)}).failing(linkLost()));
    return steps;
}

// Relies on the range and the arming that prepare has just written, and sends the command alone.
Steps zero(const dlg::Host&)
{
    return {Put("CALIBRATION", kZero).failing(linkLostOnCommand()), Wait(kVerdictMs), verdict()};
}

// Arms the input anew, then writes the typed reference to CLBU ahead of the command that uses it.
// The verdict is read after the wait, so a refusal shows up on this page.
Steps gain(const dlg::Host& host, const dlg::ControlRef<QLineEdit>& reference)
{
    return {
        arm(host).failing(linkLost()),
        Sequence({PutText("CLBU", dlg::EditText(reference)), Put("CALIBRATION", kGain)}).failing(linkLostOnCommand()),
        Wait(kVerdictMs), verdict()};
}

// Does not arm: the guard written by prepare must still stand. The temperature goes to CLBU before
// the command, as the gain's reference does.
Steps coldJunction(const dlg::ControlRef<QLineEdit>& temperature)
{
    return {Sequence({PutText("CLBU", dlg::EditText(temperature)), Put("CALIBRATION", kColdJunctionCommand)})
                .failing(linkLostOnCommand()),
            Wait(kVerdictMs), verdict()};
}

// Builds the first page, where the operator picks the kind, the range and the input. Handles to
// the controls are declared first so that the kind's handler can reach lists that are added to the
// page after it.
Page preparePage(dlg::ControlRefs& controls)
{
    const dlg::ControlRef<QWidget> rangeLabel = controls.add<QWidget>("lbInpType");
    const dlg::ControlRef<QWidget> range = controls.add<QWidget>("cbInpType");
    const dlg::ControlRef<QWidget> channelLabel = controls.add<QWidget>("lbChannel");
    const dlg::ControlRef<QComboBox> channel = controls.add<QComboBox>("cbChannel");
    const std::vector<dlg::ControlRef<QWidget>> choices = {rangeLabel, range, channelLabel, channel};
    Page p{"tsPrepare", QStringLiteral("Подготовка"), Welcome()};
    p.items.push_back(
        List("cbType", "lbType", QStringLiteral("Вид настройки:"),
             {QStringLiteral("Групповая"), QStringLiteral("Индивидуальная"), QStringLiteral("Холодного спая")}));
    // The cold junction is input 7's: the range and the input are not chosen.
    p.items.back().chosen = [choices, channel](dlg::Host& host, int index) {
        const bool coldJunction = index == kColdJunction;
        for (const dlg::ControlRef<QWidget>& choice : choices)
            choice.in(host).setEnabled(!coldJunction);
        // Index 6 is input 7. Switching back to another kind enables the list again but leaves
        // input 7 selected.
        if (coldJunction)
            channel.in(host).setCurrentIndex(kColdJunctionInput - 1);
    };
    // Must keep the order of kRanges: the index chosen here looks up the texts of later pages and
    // is also written to the module as the input type.
    QStringList ranges;
    for (const char* text : {"мВ, 0...50", "мВ, 0...150", "мВ, 0...500", "В, 0...1", "мА, 0...20"})
        ranges << QString::fromUtf8(text);
    p.items.push_back(List(range.name(), rangeLabel.name(), QStringLiteral("Диапазон настройки:"), ranges));
    QStringList channels;
    for (int n = 1; n <= 8; ++n)
        channels << QString::number(n);
    p.items.push_back(
        List(channel.name(), channelLabel.name(), QStringLiteral("Настраиваемый/опорный канал:"), channels));
    // The channel's list index is stored plus 1, so index 6 becomes input 7; the kind and the
    // range are stored as they are.
    p.captures = {{channel.name(), Channel, 1}, {"cbType", Kind}, {range.name(), Range}};
    // What the calibration changes of the input to do its work.
    p.keeps = [](const dlg::Host& h) { return QStringList{key("FILTER", h), key("PRIOR", h), key("INPTYPE", h)}; };
    p.steps = prepare;
    // The cold junction has no zero step and goes straight to the temperature.
    p.next = [](const dlg::Host& h) {
        return QString::fromLatin1(h.values().get(Kind) == kColdJunction ? "tsTemp" : "tsNull");
    };
    return p;
}

// The page's texts come from the shared builder; the range table has static storage, so the view
// the page keeps of it stays valid.
Page zeroPage()
{
    Page p = iomodules::ZeroPage(kRanges, Channel, Range);
    p.steps = zero;
    return p;
}

Page valuePage(dlg::ControlRefs& controls)
{
    const dlg::ControlRef<QLineEdit> reference = controls.add<QLineEdit>("edValue");
    Page p = iomodules::ValuePage(kRanges, Channel, Range, reference);
    p.steps = [reference](const dlg::Host& host) { return gain(host, reference); };
    // The temperature page stands next in the table but belongs to the cold junction, so the
    // following page is named here.
    p.next = [](const dlg::Host&) { return QStringLiteral("tsYes"); };
    return p;
}

// Asks for the thermometer's reading. The input number and the jumper position are fixed in the
// texts, and the number has to agree with kColdJunctionInput.
Page temperaturePage(dlg::ControlRefs& controls)
{
    const dlg::ControlRef<QLineEdit> temperature = controls.add<QLineEdit>("edTemp");
    Page p{"tsTemp",
           QStringLiteral("Температура"),
           {Text(QStringLiteral("Установите джампер канала 7 в положение \"Напряжение\".")),
            Text(QStringLiteral("Подключите ко входу канала 7 термопару типа ХА(K).")),
            Text(QStringLiteral("Введите значение температуры с калибровочного термометра")),
            Edit(temperature.name(), {}, "lbTempUnit", QStringLiteral("°C")),
            Text(QStringLiteral("и нажмите кнопку 'Далее'."))}};
    p.entry = Entry{temperature.name(), QStringLiteral("Введите корректное значение температуры!"), true};
    // The handle is captured by value, and the entry's text is asked for through it when the steps
    // are made.
    p.steps = [temperature](const dlg::Host&) { return coldJunction(temperature); };
    return p;
}

} // namespace

// Assembles the wizard's table and hands it to the dialog. The pages that need handles register
// them in the table's own controls, so they must be built before the table is moved away.
QDialog* iomodules::MakeBrensa410OldCalibration(const dialogs::Context& page)
{
    Table t;
    t.caption = QStringLiteral("Метрологическая настройка модуля 410");
    t.pages = {
        preparePage(t.controls),
        zeroPage(),
        valuePage(t.controls),
        temperaturePage(t.controls),
        SuccessPage({QStringLiteral("Тип датчика, приоритет и фильтр входа будут возвращены при закрытии окна.")}),
        FailurePage()};
    // Both arming registers and the command register are zeroed whatever the kind was, so neither
    // selection is left armed.
    t.closing = {Put("EGRCALIBRATION", 0), Put("ECHCALIBRATION", 0), Put("CALIBRATION", 0)};
    auto* dialog = new TWizardDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa410Old.calibration));
    return dialog;
}
