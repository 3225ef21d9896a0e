#include "devices/brensa45x/Brensa45XDevUnit.h"

#include "core/platform/Platform.h"
#include "core/registers/DecimalText.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "core/widgets/WindowPlace.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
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
    decimal::Decimal value;
    if (!decimal::parse(text.trimmed(), value))
        return std::nullopt;
    // Digits far beyond any set point need no arithmetic to be refused.
    if (!value.isZero() && int(value.digits.size()) + value.exponent + decimals > 12)
        return std::nullopt;
    value.exponent += decimals;
    const QString whole = decimal::toFixed(decimal::round(value, 0), 0, QLocale::c());
    qint32 scaled = 0;
    if (!numtext::tryInt32(whole, scaled))
        return std::nullopt;
    return scaled;
}

QString SetPointText(qint32 value, int decimals)
{
    decimal::Decimal d;
    d.negative = value < 0;
    const qint64 magnitude = value < 0 ? -qint64(value) : qint64(value);
    if (magnitude != 0)
        d.digits = std::to_string(magnitude);
    d.exponent = -decimals;
    return decimal::toFixed(d, decimals);
}

std::optional<int> StepSeconds(const QString& text)
{
    const std::optional<QTime> time = timetext::ParseTimeOfDay(text.trimmed());
    if (!time)
        return std::nullopt;
    const int seconds = QTime(0, 0).secsTo(*time);
    return seconds <= kLongestStep ? std::optional<int>(seconds) : std::nullopt;
}

} // namespace brensa45x

using namespace brensa45x;

namespace {

constexpr int kEntryLength = 32;

void markRefused(QLineEdit* edit, bool refused)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text,
                     refused ? QColor(Qt::red) : edit->style()->standardPalette().color(QPalette::Text));
    edit->setPalette(palette);
}

} // namespace

TBrensa45XDevForm::TBrensa45XDevForm(int decimals, const QWidget* centreOn, QWidget* parent)
    : QDialog(parent), decimals_(decimals)
{
    setObjectName(QStringLiteral("Brensa45XDevForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto entry = [this, form](const char* name, const QString& label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(kEntryLength);
        edit->installEventFilter(this);
        form->addRow(label, edit);
        return edit;
    };
    edTimerValue = entry("edTimerValue", QStringLiteral("Длительность шага, чч:мм:сс:"));
    edSPValue = entry("edSPValue", QStringLiteral("Конечная уставка:"));
    for (int k = 0; k < kStepOutputs; ++k) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbDOut%1").arg(k + 1));
        box->addItems({QStringLiteral("Выключить"), QStringLiteral("Включить")});
        form->addRow(QStringLiteral("Дискретный выход %1").arg(k + 1), box);
        cbDOut.at(std::size_t(k)) = box;
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    btOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btChancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btChancel->setObjectName(QStringLiteral("btChancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Typing again gives the field its colour and OK back; the test comes
    // when the field is left or the step is accepted.
    for (QLineEdit* edit : {edTimerValue, edSPValue})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            markRefused(edit, false);
            btOK->setEnabled(true);
        });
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
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

bool TBrensa45XDevForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == edTimerValue || watched == edSPValue))
        check();
    return QDialog::eventFilter(watched, event);
}

bool TBrensa45XDevForm::check()
{
    const bool time = StepSeconds(edTimerValue->text()).has_value();
    const std::optional<qint32> point = ScaledSetPoint(edSPValue->text(), decimals_);
    const bool setPoint = point && *point >= kLowestSetPoint && *point <= kHighestSetPoint;
    markRefused(edTimerValue, !time);
    markRefused(edSPValue, !setPoint);
    btOK->setEnabled(time && setPoint);
    return time && setPoint;
}

void TBrensa45XDevForm::accept()
{
    if (!check()) {
        platform::beep();
        return;
    }
    QDialog::accept();
}

TclSlot TBrensa45XDevForm::Step() const
{
    TclSlot step;
    step.TimerValue = StepSeconds(edTimerValue->text()).value_or(kLongestStep);
    step.SPValue = ScaledSetPoint(edSPValue->text(), decimals_).value_or(0);
    for (int k = 0; k < kStepOutputs; ++k)
        step.DO.at(std::size_t(k)) = cbDOut.at(std::size_t(k))->currentIndex() == 1 ? osOn : osOff;
    return step;
}
