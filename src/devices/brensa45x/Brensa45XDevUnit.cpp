/*
 * Converts between what the user types and the integers of a step, and runs the step editor on top
 * of these conversions. The page fills the public texts and output states; the first show copies
 * them into the controls, and Step() reads the controls back. The same conversions serve as the
 * fields' rules and in Step(), so a text that passes its rule converts there as well.
 */
#include "devices/brensa45x/Brensa45XDevUnit.h"

#include "core/registers/DecimalText.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "core/widgets/WindowPlace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace brensa45x {

std::optional<qint32> ScaledSetPoint(const QString& text, int decimals)
{
    // A set point is typed in plain digits: "1e3" would be a thousand, a
    // slip away from "1,3".
    if (numtext::hasExponent(text.trimmed()))
        return std::nullopt;
    // The value is its digits times 10 to the exponent: 1.25 is 125 with exponent -2. Digit count
    // plus exponent plus decimals therefore gives the digits before the point after scaling, here
    // 3 - 2 + 1 = 2 for one decimal.
    decimal::Decimal value;
    if (!decimal::parse(text.trimmed(), value))
        return std::nullopt;
    // Digits far beyond any set point need no arithmetic to be refused.
    if (!value.isZero() && int(value.digits.size()) + value.exponent + decimals > 12)
        return std::nullopt;
    // Raising the exponent scales exactly, with no binary fraction in between. With one decimal
    // 1.25 becomes 12.5, which rounds to 13.
    value.exponent += decimals;
    const QString whole = decimal::toFixed(decimal::round(value, 0), 0, QLocale::c());
    qint32 scaled = 0;
    // Only the 32-bit limit applies here; the narrower range of the module is tested by the rule
    // of edSPValue.
    if (!numtext::tryInt32(whole, scaled))
        return std::nullopt;
    return scaled;
}

QString SetPointText(qint32 value, int decimals)
{
    decimal::Decimal d;
    d.negative = value < 0;
    // Widened before the sign is turned, as the lowest qint32 has no positive counterpart in 32
    // bits.
    const qint64 magnitude = value < 0 ? -qint64(value) : qint64(value);
    if (magnitude != 0)
        d.digits = std::to_string(magnitude);
    // The reverse of the scaling in ScaledSetPoint: -125 with one decimal is digits 125, exponent
    // -1, shown as -12.5.
    d.exponent = -decimals;
    return decimal::toFixed(d, decimals);
}

std::optional<int> StepSeconds(const QString& text)
{
    const std::optional<QTime> time = timetext::ParseTimeOfDay(text.trimmed());
    if (!time)
        return std::nullopt;
    // Seconds since midnight: 18:12:15 is 64800 + 720 + 15 = 65535, the last one accepted, though
    // a time of day runs on to 23:59:59.
    const int seconds = QTime(0, 0).secsTo(*time);
    return seconds <= kLongestStep ? std::optional<int>(seconds) : std::nullopt;
}

} // namespace brensa45x

using namespace brensa45x;

namespace {

constexpr int kEntryLength = 32;

} // namespace

TBrensa45XDevForm::TBrensa45XDevForm(int decimals, const QWidget* centreOn, QWidget* parent)
    : QDialog(parent), decimals_(decimals)
{
    setObjectName(QStringLiteral("Brensa45XDevForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each field is tested when it is left and when OK is pressed; typing
    // again gives it its colour back.
    const auto entry = [this, form](const char* name, const QString& label, std::function<bool(const QString&)> rule) {
        auto* edit = new TEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetMaxLength(kEntryLength);
        edit->SetRule(std::move(rule));
        form->addRow(label, edit);
        return edit;
    };
    edTimerValue = entry("edTimerValue", QStringLiteral("Длительность шага, чч:мм:сс:"),
                         [](const QString& text) { return StepSeconds(text).has_value(); });
    // The rule captures the form for its decimals_. With one decimal 3276.7 passes as 32767, while
    // 3276.8 is refused.
    edSPValue = entry("edSPValue", QStringLiteral("Конечная уставка:"), [this](const QString& text) {
        const std::optional<qint32> point = ScaledSetPoint(text, decimals_);
        return point && *point >= kLowestSetPoint && *point <= kHighestSetPoint;
    });
    for (int k = 0; k < kStepOutputs; ++k) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbDOut%1").arg(k + 1));
        // The order matters: FormShow and Step() take item 0 as off and item 1 as on.
        box->addItems({QStringLiteral("Выключить"), QStringLiteral("Включить")});
        form->addRow(QStringLiteral("Дискретный выход %1").arg(k + 1), box);
        cbDOut.at(std::size_t(k)) = box;
    }
    layout->addLayout(form);

    const OkCancelRow buttons = OkCancelButtons(this, "btOK", "btChancel");
    btOK = buttons.ok;
    btChancel = buttons.cancel;
    layout->addWidget(buttons.row);
    CentreWindow(this, centreOn);
}

void TBrensa45XDevForm::FormShow()
{
    edTimerValue->setText(TimerText);
    edSPValue->setText(SPText);
    for (int k = 0; k < kStepOutputs; ++k)
        cbDOut.at(std::size_t(k))->setCurrentIndex(Outputs.at(std::size_t(k)) != 0 ? 1 : 0);
}

void TBrensa45XDevForm::showEvent(QShowEvent* event)
{
    // A window can be shown again, for instance after being minimised; filling the fields a second
    // time would overwrite what the user has entered.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

TclSlot TBrensa45XDevForm::Step() const
{
    TclSlot step;
    // The fallbacks, 65535 s here and 0 for the set point, stand in only for texts that do not
    // convert, which the fields' rules refuse.
    step.TimerValue = StepSeconds(edTimerValue->text()).value_or(kLongestStep);
    step.SPValue = ScaledSetPoint(edSPValue->text(), decimals_).value_or(0);
    for (int k = 0; k < kStepOutputs; ++k)
        step.DO.at(std::size_t(k)) = cbDOut.at(std::size_t(k))->currentIndex() == 1 ? osOn : osOff;
    return step;
}
