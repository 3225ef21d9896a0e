// The calibration wizard of the Brensa-413: one input, or all of them
// against a reference input, either over its seven voltage ranges (each
// range's zero, then each range's gain in turn) or over its current range.
// Only the input calibrated is polled and no filter works while it runs;
// closing gives every input's priority and filter and the input's type
// back as they were. Each command is the module's to refuse (CALE in
// SMSTS, read a second after it).

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CalibrationTable.h"
#include "devices/iomodules/AnalogWizard.h"
#include "kits/wizard/WizardDialog.h"

#include <QLineEdit>

using namespace wizard;

namespace {

constexpr dlg::Value<int> Channel{"channel", 1};
constexpr dlg::Value<int> Kind{"kind", 0};
constexpr dlg::Value<int> Signal{"signal", 0};
// The range being calibrated, which is also the input type written.
constexpr dlg::Value<int> Range{"range", 0};
enum { kGroup, kIndividual };
enum { kVoltage, kCurrent };

constexpr int kInputs = 8;
// The module settles on a new input type this long, and takes a command's
// verdict this long after it.
constexpr int kSettleMs = 3000;
constexpr int kVerdictMs = 1000;
constexpr int kZero = 2;
constexpr int kGain = 3;
constexpr quint32 kCale = 0x20;
constexpr int kPriorityHighest = 3;
constexpr int kNotPolled = 0;

// A range's code is its place here; the voltage ranges run up to the last
// one, the current range is the last.
constexpr iomodules::WizardRange kRanges[] = {
    {"Напряжение", "150 мВ", "мВ", 150}, {"Напряжение", "250 мВ", "мВ", 250}, {"Напряжение", "500 мВ", "мВ", 500},
    {"Напряжение", "1 В", "В", 1},       {"Напряжение", "2 В", "В", 2},       {"Напряжение", "5 В", "В", 5},
    {"Напряжение", "10 В", "В", 10},     {"Ток", "20 мА", "мА", 20},
};
constexpr int kLastVoltage = 6;
constexpr int kCurrentRange = 7;

int lastRange(const dlg::Host& host) { return host.values().get(Signal) == kCurrent ? kCurrentRange : kLastVoltage; }

QString key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }
QString channelKey(const char* stem, const dlg::Host& host) { return key(stem, host.values().get(Channel)); }

QString linkLost() { return QStringLiteral("потеря связи с модулем по сети RS485."); }

// The group of the reference input, or the input alone.
Step arm(const dlg::Host& host)
{
    const int channel = host.values().get(Channel);
    return (host.values().get(Kind) == kGroup ? Put("EGRCALIBRATION", channel)
                                              : Put("ECHCALIBRATION", qint64(1) << (channel - 1)))
        .failing(linkLost());
}

// The input set to the range, armed, and the command; the module's verdict.
Steps command(const dlg::Host& host, int range, Steps beforeCommand)
{
    const QString type = channelKey("INPTYPE", host);
    Steps steps{Known([type](const dlg::Host&) { return QStringList{type}; }),
                PutText(type, Number(range)).failing(linkLost()), Wait(kSettleMs), arm(host)};
    for (Step& s : beforeCommand)
        steps.push_back(std::move(s));
    steps.push_back(Wait(kVerdictMs));
    steps.push_back(calib::FlagClear({"SMSTS", kCale, linkLost(), linkLost(),
                                      QStringLiteral("недопустимое значение калибровочного коэффициента.")}));
    return steps;
}

QStringList priorsAndFilters()
{
    QStringList keys;
    for (const char* stem : {"PRIOR", "FILTER"})
        for (int n = 1; n <= kInputs; ++n)
            keys << key(stem, n);
    return keys;
}

// Only the input calibrated is polled, and no input is filtered.
Steps prepare(const dlg::Host& host)
{
    const int channel = host.values().get(Channel);
    Steps steps{Known([](const dlg::Host&) { return priorsAndFilters(); }),
                dlg::Set(Range, host.values().get(Signal) == kCurrent ? kCurrentRange : 0)};
    for (int n = 1; n <= kInputs; ++n)
        steps.push_back(Sequence({PutText(key("PRIOR", n), Number(n == channel ? kPriorityHighest : kNotPolled)),
                                  PutText(key("FILTER", n), Number(0))})
                            .failing(linkLost()));
    return steps;
}

// Every range's zero from the first on.
Steps zeros(const dlg::Host& host)
{
    Steps steps;
    for (int range = host.values().get(Range); range <= lastRange(host); ++range)
        for (Step& s : command(host, range, {Put("CALIBRATION", kZero).failing(linkLost())}))
            steps.push_back(std::move(s));
    return steps;
}

// The range's gain on the reference as typed; the next range follows.
Steps gain(const dlg::Host& host, const dlg::ControlRef<QLineEdit>& reference)
{
    const int range = host.values().get(Range);
    Steps steps = command(
        host, range,
        {PutText("CLBU", dlg::EditText(reference)).failing(linkLost()), Put("CALIBRATION", kGain).failing(linkLost())});
    steps.push_back(dlg::Set(Range, range + 1));
    return steps;
}

Page preparePage()
{
    Page p{"tsPrepare", QStringLiteral("Подготовка"), Welcome()};
    p.items.push_back(List("cbInpType", "lbInpType", QStringLiteral("Диапазон настройки:"),
                           {QStringLiteral("Напряжение"), QStringLiteral("Ток")}));
    QStringList channels;
    for (int n = 1; n <= kInputs; ++n)
        channels << QString::number(n);
    p.items.push_back(List("cbChannel", "lbChannel", QStringLiteral("Настраиваемый/опорный канал:"), channels));
    p.items.push_back(List("cbType", "lbType", QStringLiteral("Вид настройки:"),
                           {QStringLiteral("Групповая"), QStringLiteral("Индивидуальная")}));
    p.captures = {{"cbChannel", Channel, 1}, {"cbType", Kind}, {"cbInpType", Signal}};
    // What the calibration changes to do its work: every input's polling
    // and filter, and the calibrated input's type.
    p.keeps = [](const dlg::Host& h) { return priorsAndFilters() << channelKey("INPTYPE", h); };
    p.steps = prepare;
    return p;
}

Page zeroPage()
{
    Page p = iomodules::ZeroPage(kRanges, Channel, Range);
    p.steps = zeros;
    return p;
}

// Shown again for each range's gain, its prompt, reference and unit filled
// for the range.
Page valuePage(dlg::ControlRefs& controls)
{
    const dlg::ControlRef<QLineEdit> reference = controls.add<QLineEdit>("edValue");
    Page p = iomodules::ValuePage(kRanges, Channel, Range, reference);
    p.steps = [reference](const dlg::Host& host) { return gain(host, reference); };
    p.next = [](const dlg::Host& h) {
        return QString::fromLatin1(h.values().get(Range) > lastRange(h) ? "tsYes" : "tsValue");
    };
    return p;
}

} // namespace

QDialog* iomodules::MakeBrensa413Calibration(const dialogs::Context& page)
{
    Table t;
    t.caption = QStringLiteral("Метрологическая настройка модуля 413");
    t.pages = {preparePage(), zeroPage(), valuePage(t.controls),
               SuccessPage({QStringLiteral("Тип датчика входа, приоритеты и фильтры всех входов будут возвращены при "
                                           "закрытии окна.")}),
               FailurePage()};
    t.closing = {Put("EGRCALIBRATION", 0), Put("ECHCALIBRATION", 0), Put("CALIBRATION", 0)};
    auto* dialog = new TWizardDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa413.calibration));
    return dialog;
}
