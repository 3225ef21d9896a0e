/*
 * Makes the two pages on which a calibration wizard asks for a zero and for a reference signal.
 * The texts are worked out from the host's values when their functions are called, so they follow
 * the channel and range chosen earlier in the wizard. Both pages look the range up through
 * RangeIn.
 */
#include "devices/iomodules/AnalogWizard.h"

#include "core/registers/NumberText.h"

using namespace wizard;

namespace iomodules {

namespace {

constexpr int kReferenceDecimals = 3;

} // namespace

const WizardRange& RangeIn(std::span<const WizardRange> ranges, const dlg::Host& host, dlg::Value<int> range)
{
    // With five ranges, index 4 gives the last one, while −1 and 5 fall back to the first. The
    // table must hold at least one range, since entry 0 is taken without a test. The result refers
    // into the table and is no copy.
    const int index = host.values().get(range);
    return ranges[index >= 0 && index < int(ranges.size()) ? std::size_t(index) : 0];
}

// The functions capture the span by value, which copies the view and not the ranges: the table
// must outlive the page.
Page ZeroPage(std::span<const WizardRange> ranges, dlg::Value<int> channel, dlg::Value<int> range)
{
    return Page{"tsNull",
                QStringLiteral("Нуль"),
                {Label("lbNull1", QStringLiteral("Установите джампер канала %d в положение \"%s\"."),
                       [=](const dlg::Host& h) {
                           // The channel is shown as stored, with no offset, so the value must
                           // already count from 1.
                           return QStringLiteral("Установите джампер канала %1 в положение \"%2\".")
                               .arg(h.values().get(channel))
                               .arg(QString::fromUtf8(RangeIn(ranges, h, range).jumper));
                       }),
                 Label("lbNull2", QStringLiteral("Подайте на вход канала %d нулевое значение сигнала"),
                       [=](const dlg::Host& h) {
                           return QStringLiteral("Подайте на вход канала %1 нулевое значение сигнала")
                               .arg(h.values().get(channel));
                       }),
                 Text(QStringLiteral("и нажмите кнопку 'Далее'."))}};
}

// Keeps a view of the caller's table, as ZeroPage does.
Page ValuePage(std::span<const WizardRange> ranges, dlg::Value<int> channel, dlg::Value<int> range,
               const dlg::ControlRef<QLineEdit>& reference)
{
    Page p{"tsValue",
           QStringLiteral("Значение"),
           {Label("lbInputValue1", QStringLiteral("Подайте на вход канала %d сигнал %s с калибратора."),
                  [=](const dlg::Host& h) {
                      return QStringLiteral("Подайте на вход канала %1 сигнал %2 с калибратора.")
                          .arg(h.values().get(channel))
                          .arg(QString::fromUtf8(RangeIn(ranges, h, range).name));
                  }),
            Text(QStringLiteral("Введите реальное значение сигнала с калибратора")),
            Edit(
                reference.name(),
                [=](const dlg::Host& h) {
                    // A reference of 50 is proposed with three decimals, in the unit of the same
                    // range shown beside the entry.
                    return numtext::fixed(RangeIn(ranges, h, range).reference, kReferenceDecimals);
                },
                "lbInputValue4", QStringLiteral("%s"),
                [=](const dlg::Host& h) { return QString::fromUtf8(RangeIn(ranges, h, range).unit); }),
            Text(QStringLiteral("и нажмите кнопку 'Далее'."))}};
    // The check on the typed value is tied to the edit by name, so both take it from the same
    // handle.
    p.entry = Entry{reference.name(), QStringLiteral("Введите корректное значение сигнала!")};
    return p;
}

} // namespace iomodules
