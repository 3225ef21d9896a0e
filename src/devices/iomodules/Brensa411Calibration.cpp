// The trim of one output of a Brensa-411: the module drives the output as
// current or voltage with no slew-rate limit, the operator measures it and
// types the value in, the module corrects its scale. The module's verdict
// is the channel's own bit of SMSTS, read a second after the command. The
// value page proposes the output the module says it drives, and takes a
// measurement only within a fifth of it (or, while the module drives
// nothing, within the output type's span): 1e30, -5 or 0 mA would be sent
// with the trim command and rescale the output to nonsense.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/nodes/prModel.h"
#include "core/registers/NumberText.h"
#include "kits/wizard/WizardDialog.h"

#include <QLineEdit>

using namespace wizard;

namespace {

constexpr dlg::Value<int> Channel{"channel", 1};
constexpr dlg::Value<int> Kind{"kind", 0};

// The module takes a command's verdict this long after it.
constexpr int kVerdictMs = 1000;
// Channel n's trim answers in bit n + 3 of SMSTS.
constexpr int kVerdictShift = 4;
// A kind's output type code is twice its place: 0...20 mA or 0...10 V.
constexpr int kTypePerKind = 2;
constexpr calib::Range kSpans[] = {{0, 20}, {0, 10}};
constexpr int kDrivenDecimals = 3;
// The output the module drives while it is trimmed, as it reports it.
const dlg::Value<QString> Driven{"driven", {}};

QString key(const char* stem, const dlg::Host& host)
{
    return QString::fromLatin1(stem) + QString::number(host.values().get(Channel));
}

QString linkLost() { return QStringLiteral("потеря связи с модулем по сети RS485."); }
// The command's own text has no full stop.
QString linkLostOnCommand() { return QStringLiteral("потеря связи с модулем по сети RS485"); }

// The driven output, with the retries of a parameter read.
Step readDriven()
{
    return Act([](dlg::Host& h) {
        QString value;
        if (!h.ReadRetried(key("OUTPUTCH", h), value))
            return linkLost();
        double driven = 0;
        h.values().set(Driven, numtext::tryDouble(value, driven) ? numtext::fixed(driven, kDrivenDecimals) : QString());
        return QString();
    });
}

Steps prepare(const dlg::Host& host)
{
    return {Known([](const dlg::Host& h) {
                return QStringList{key("OUTTYPE", h), key("SLEWRATE", h), key("OUTPUTCH", h)};
            }),
            Sequence({PutText(key("OUTTYPE", host), Number(qint64(kTypePerKind) * host.values().get(Kind))),
                      PutText(key("SLEWRATE", host), Number(0))})
                .failing(linkLost()),
            Put("TUNINGENABLE", host.values().get(Channel)).failing(linkLost()), readDriven()};
}

Steps trim(const dlg::Host& host, const dlg::ControlRef<QLineEdit>& measured)
{
    return {Known([](const dlg::Host& h) {
                return QStringList{key("TUNINGVALUECH", h), key("TUNINGCH", h)};
            }),
            Sequence({PutText(key("TUNINGVALUECH", host), dlg::EditText(measured)),
                      PutText(key("TUNINGCH", host), Number(1))})
                .failing(linkLostOnCommand()),
            Wait(kVerdictMs),
            FlagClearAt({"SMSTS", 0, linkLost(), linkLost(),
                         QStringLiteral("недопустимое значение калибровочного коэффициента.")},
                        Channel, kVerdictShift)};
}

Page preparePage()
{
    Page p{"tsPrepare", QStringLiteral("Подготовка"), Welcome()};
    p.items.push_back(List("cbType", "lbType", QStringLiteral("Вид настройки:"),
                           {QStringLiteral("Ток"), QStringLiteral("Напряжение")}));
    p.items.push_back(List("cbChannel", "lbChannel", QStringLiteral("Настраиваемый канал:"),
                           {QStringLiteral("1"), QStringLiteral("2")}));
    p.captures = {{"cbChannel", Channel, 1}, {"cbType", Kind}};
    // What the trim changes of the output to do its work.
    p.keeps = [](const dlg::Host& h) { return QStringList{key("OUTTYPE", h), key("SLEWRATE", h)}; };
    p.steps = prepare;
    return p;
}

Page valuePage(dlg::ControlRefs& controls)
{
    const dlg::ControlRef<QLineEdit> measured = controls.add<QLineEdit>("edValue");
    Page p{
        "tsValue",
        QStringLiteral("Ввод значения"),
        {Text(QStringLiteral("Введите измеренное значение сигнала на выходе канала")),
         Edit(
             measured.name(), [](const dlg::Host& h) { return h.values().get(Driven); }, "lbOutputValue3", QString(),
             [](const dlg::Host& h) { return h.values().get(Kind) == 0 ? QStringLiteral("мА") : QStringLiteral("В"); }),
         Text(QStringLiteral("и нажмите кнопку 'Далее'."))}};
    p.entry = Entry{measured.name(), QStringLiteral("Введите корректное значение сигнала!"), false,
                    [](const dlg::Host& h) { return std::optional(kSpans[h.values().get(Kind) == 0 ? 0 : 1]); }};
    p.steps = [measured](const dlg::Host& host) { return trim(host, measured); };
    return p;
}

} // namespace

QDialog* iomodules::MakeBrensa411Calibration(const dialogs::Context& page)
{
    Table t;
    t.caption = QStringLiteral("Метрологическая настройка модуля 411");
    t.pages = {
        preparePage(), valuePage(t.controls),
        SuccessPage({QStringLiteral("Тип выхода и скорость нарастания канала будут возвращены при закрытии окна.")}),
        FailurePage()};
    t.closing = {Put("TUNINGENABLE", 0)};
    auto* dialog = new TWizardDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa411.calibration));
    return dialog;
}
