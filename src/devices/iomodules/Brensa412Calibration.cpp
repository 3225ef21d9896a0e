// The calibration wizard of a Brensa-412: one resistance range of one
// input, or of every input against a reference input, with a reference
// resistor. The module takes the reference in a single command, which it
// may refuse (CALE in SMSTS, read a second after it).

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CalibrationTable.h"
#include "core/registers/NumberText.h"
#include "kits/wizard/WizardDialog.h"

#include <QLineEdit>

using namespace wizard;

namespace {

// Counted from 1, as the register keys are; arm shifts by one less than this, so 0 must not get
// in.
constexpr dlg::Value<int> Channel{"channel", 1};
constexpr dlg::Value<int> Kind{"kind", 0};
constexpr dlg::Value<int> Range{"range", 0};
// In the order of the cbType list, whose position is stored in Kind.
enum { kGroup, kIndividual };

constexpr int kInputs = 3;
// The module takes a command's verdict this long after it.
constexpr int kVerdictMs = 1000;
constexpr int kTakeReference = 3;
// A mask, not a bit number: bit 5 of the status.
constexpr quint32 kCale = 0x20;
constexpr int kReferenceDecimals = 3;
constexpr int kPriorityHighest = 2;

// A range's code is its place here: its name and the resistor it is
// calibrated with, in ohms.
struct RangeRow {
    // The short form goes into the list of ranges, the other into the instruction to connect a
    // resistor.
    const char* item;
    const char* name;
    double reference;
};
// The order is fixed by the module's codes, since a row's position is written to INPTYPE as it
// stands. Position 3 is the 1000 ohm range.
constexpr RangeRow kRanges[] = {
    {"R 100", "100 Ом", 100},    {"R 250", "250 Ом", 250},    {"R 500", "500 Ом", 500},
    {"R 1000", "1000 Ом", 1000}, {"R 2000", "2000 Ом", 2000},
};

const RangeRow& rangeOf(const dlg::Host& host)
{
    const int range = host.values().get(Range);
    // A range outside the table falls back to the first row, so the array is never read past its
    // end.
    return kRanges[range >= 0 && range < int(std::size(kRanges)) ? range : 0];
}

// Completes a register name with the chosen input: FILTER on input 2 gives FILTER2.
QString key(const char* stem, const dlg::Host& host)
{
    return QString::fromLatin1(stem) + QString::number(host.values().get(Channel));
}

QString linkLost() { return QStringLiteral("потеря связи с модулем по сети RS485."); }
// A command's own text has no full stop.
QString linkLostOnCommand() { return QStringLiteral("потеря связи с модулем по сети RS485"); }

// The reference input of a group, or the input alone.
Step arm(const dlg::Host& host)
{
    const int channel = host.values().get(Channel);
    // The two registers take different forms of the input: a group takes its number, a single
    // input a mask. Input 3 is written as 3 to EGRCALIBRATION, but as 1 << 2 = 4 to
    // ECHCALIBRATION.
    return host.values().get(Kind) == kGroup ? Put("EGRCALIBRATION", channel)
                                             : Put("ECHCALIBRATION", qint64(1) << (channel - 1));
}

// Readies the chosen input: the present settings are asked for first, while they are still the
// operator's own, then the filter is set to 0 and the priority to the highest. The range goes in
// before the input is armed, so calibration starts on the range picked.
Steps prepare(const dlg::Host& host)
{
    return {Known([](const dlg::Host& h) {
                return QStringList{key("INPTYPE", h), key("PRIOR", h), key("FILTER", h)};
            }),
            Sequence({PutText(key("FILTER", host), Number(0)), PutText(key("PRIOR", host), Number(kPriorityHighest))})
                .failing(linkLost()),
            Sequence({PutText(key("INPTYPE", host), Number(host.values().get(Range))), arm(host)}).failing(linkLost())};
}

Steps take(const dlg::Host& host, const dlg::ControlRef<QLineEdit>& reference)
{
    // The input is armed again before the reference is taken. CLBU must be written ahead of
    // CALIBRATION, because the command works on the value already there. The wait has to stay
    // before the flag test, or SMSTS would be read before the verdict is in.
    return {arm(host).failing(linkLost()),
            Sequence({PutText("CLBU", dlg::EditText(reference)), Put("CALIBRATION", kTakeReference)})
                .failing(linkLostOnCommand()),
            Wait(kVerdictMs),
            calib::FlagClear({"SMSTS", kCale, linkLost(), linkLost(),
                              QStringLiteral("недопустимое значение калибровочного коэффициента.")})};
}

Page preparePage()
{
    Page p{"tsPrepare", QStringLiteral("Подготовка"), Welcome()};
    p.items.push_back(List("cbType", "lbType", QStringLiteral("Вид настройки:"),
                           {QStringLiteral("Групповая"), QStringLiteral("Индивидуальная")}));
    QStringList ranges;
    for (const RangeRow& r : kRanges)
        ranges << QString::fromUtf8(r.item);
    p.items.push_back(List("cbInpType", "lbInpType", QStringLiteral("Диапазон настройки:"), ranges));
    QStringList channels;
    for (int n = 1; n <= kInputs; ++n)
        channels << QString::number(n);
    p.items.push_back(List("cbChannel", "lbChannel", QStringLiteral("Настраиваемый/опорный канал:"), channels));
    // The lists count from 0. The 1 added for the channel turns position 0 into input 1, while the
    // kind and the range are stored as positions, which are their codes.
    p.captures = {{"cbChannel", Channel, 1}, {"cbType", Kind}, {"cbInpType", Range}};
    // What the calibration changes of the input to do its work.
    p.keeps = [](const dlg::Host& h) { return QStringList{key("FILTER", h), key("PRIOR", h), key("INPTYPE", h)}; };
    p.steps = prepare;
    return p;
}

Page valuePage(dlg::ControlRefs& controls)
{
    // Registered under the name the edit below is given, so that the steps can read what was typed
    // there.
    const dlg::ControlRef<QLineEdit> reference = controls.add<QLineEdit>("edValue");
    Page p{"tsValue",
           QStringLiteral("Значение"),
           {Label("lbInputValue1", QStringLiteral("Подключите ко входу канала %d сопротивление %s."),
                  [](const dlg::Host& h) {
                      // Worked out from the stored choices, so the text follows the input and
                      // range picked on the page before.
                      return QStringLiteral("Подключите ко входу канала %1 сопротивление %2.")
                          .arg(h.values().get(Channel))
                          .arg(QString::fromUtf8(rangeOf(h).name));
                  }),
            Text(QStringLiteral("Введите реальное значение сопротивления")),
            Edit(
                reference.name(),
                [](const dlg::Host& h) { return numtext::fixed(rangeOf(h).reference, kReferenceDecimals); },
                "lbInputValue4", QStringLiteral("Ом")),
            Text(QStringLiteral("и нажмите кнопку 'Далее'."))}};
    p.entry = Entry{reference.name(), QStringLiteral("Введите корректное значение сопротивления!")};
    // The reference is captured by copy because the steps run long after this function has
    // returned. The text is read from the edit when they are made, not now.
    p.steps = [reference](const dlg::Host& host) { return take(host, reference); };
    return p;
}

} // namespace

QDialog* iomodules::MakeBrensa412Calibration(const dialogs::Context& page)
{
    Table t;
    t.caption = QStringLiteral("Метрологическая настройка модуля 412");
    // valuePage adds its edit to t.controls while the pages are being made, so this must come
    // before the table is moved into the dialog.
    t.pages = {
        preparePage(), valuePage(t.controls),
        SuccessPage({QStringLiteral("Тип датчика, приоритет и фильтр входа будут возвращены при закрытии окна.")}),
        FailurePage()};
    // Zeroes both arming registers, whichever kind was chosen, and the command itself, so that the
    // module is not left in calibration.
    t.closing = {Put("EGRCALIBRATION", 0), Put("ECHCALIBRATION", 0), Put("CALIBRATION", 0)};
    auto* dialog = new TWizardDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa412.calibration));
    return dialog;
}
