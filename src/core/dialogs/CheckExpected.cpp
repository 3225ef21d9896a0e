// The expected output of a check: the scale's bounds, which the operator
// may correct, the reference input typed in the dialog and the output
// worked out from it.

#include "core/dialogs/CheckDialog.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/FocusLeft.h"
#include "core/widgets/PageControls.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

using namespace check;

namespace {

TEdit* newEntry(QWidget* parent, const char* name)
{
    auto* e = new TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setText(rsNoData);
    return e;
}

} // namespace

void TCheckDialog::addBounds(QGridLayout* grid, int& row)
{
    const Expected& e = *expected_;
    QWidget* panel = grid->parentWidget();
    for (const bool high : {false, true}) {
        auto* label = new QLabel(panel);
        label->setObjectName(high ? QStringLiteral("lbScaleHigh") : QStringLiteral("lbScaleLow"));
        if (e.boundLabel) {
            // Wide enough for the label of every sensor type, which the
            // tick may set at any time.
            int width = 0;
            for (int sensor = -1; sensor < int(sensor_->items.size()); ++sensor)
                width = std::max(width, label->fontMetrics().horizontalAdvance(e.boundLabel(*this, sensor, high)));
            label->setMinimumWidth(width);
            label->setText(e.boundLabel(*this, -1, high));
        }
        const char* name = high ? "edScaleHigh" : "edScaleLow";
        TEdit* edit = e.boundLimit ? newEntry(panel, name) : newDisplay(panel, name);
        if (e.boundLimit) {
            edit->onEnter = [this, edit, high] { Guarded([&] { boundEnter(edit, high); }); };
            edit->onEscape = [edit] { FocusParent(edit); };
        }
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, columns_);
    }
}

void TCheckDialog::addExpected(QGridLayout* grid, int& row)
{
    const Expected& e = *expected_;
    if (!e.entry)
        return;
    QWidget* panel = grid->parentWidget();
    auto* entry = new TEdit(panel);
    entry->setObjectName(QString::fromLatin1(e.entry));
    acceptedText_ = numtext::fixed(openingInput_, 1);
    entry->setText(acceptedText_);
    entry->onEnter = [this, entry] { Guarded([&] { expectedEnter(entry); }); };
    entry->onEscape = [entry] { FocusParent(entry); };
    new FocusLeft(entry, [this, entry] { inputLeft(entry); });
    auto* entryLabel = new QLabel(e.entryLabel, panel);
    entryLabel->setBuddy(entry);
    grid->addWidget(entryLabel, row, 0);
    grid->addWidget(entry, row++, 1, 1, columns_);
    auto* label = new QLabel(e.displayLabel, panel);
    TEdit* result = newDisplay(panel, e.display);
    label->setBuddy(result);
    grid->addWidget(label, row, 0);
    grid->addWidget(result, row++, 1, 1, columns_);
}

void TCheckDialog::planExpected()
{
    const Expected& e = *expected_;
    for (const bool high : {false, true}) {
        // Shown as the instrument gives them, unless the operator is in one.
        auto* edit = findChild<TEdit*>(high ? QStringLiteral("edScaleHigh") : QStringLiteral("edScaleLow"));
        auto binding = std::make_unique<page::DisplayBinding>(edit, page::AsText(), bool(e.boundLimit));
        binding->setFocus(page::Focus::Frozen);
        Plan().add({QString::fromLatin1(high ? e.highKey : e.lowKey)}).bindings.push_back(std::move(binding));
    }
}

int TCheckDialog::SensorShown() const { return sensor_->name ? ListIndex(sensor_->name) : -1; }

std::optional<double> TCheckDialog::EnteredWithin(TEdit* edit, const std::optional<double>& limit, double lowest)
{
    try {
        // A text that is no number is refused, limit or none; so is one
        // typed with an exponent.
        numtext::toEntryDouble(edit->text());
        if (!limit) {
            FocusParent(edit);
            return std::nullopt;
        }
        // Tested as the single-precision value it becomes, so the full
        // scale as shown is accepted.
        page::CheckRange(page::DecimalRange(lowest, *limit), edit->text());
        return numtext::single(numtext::toDouble(edit->text()));
    } catch (const EConvertError&) {
        edit->SetRefused(true);
        platform::beep();
        return std::nullopt;
    }
}

void TCheckDialog::expectedEnter(TEdit* edit)
{
    const Expected& e = *expected_;
    const int subrange = subrange_ ? ListIndex(subrange_->name) : -1;
    const std::optional<double> limit = e.limit ? e.limit(*this, SensorShown(), subrange) : std::optional<double>(0);
    if (const std::optional<double> value = EnteredWithin(edit, limit)) {
        inputValue_ = *value;
        acceptedText_ = edit->text();
        FocusParent(edit);
    }
}

void TCheckDialog::inputLeft(TEdit* entry)
{
    // Left any other way than by an accepted Enter (Esc, Tab, a click, a
    // refused text, no limit known), a typed text would stand beside an
    // expected output worked out from another input, and be taken down as
    // the check's reading.
    if (entry->text() != acceptedText_)
        entry->setText(acceptedText_);
    entry->SetRefused(false);
}

void TCheckDialog::boundEnter(TEdit* edit, bool high)
{
    const Expected& e = *expected_;
    if (!EnteredWithin(edit, e.boundLimit(*this, SensorShown())))
        return;
    // As typed; the next tick shows what the instrument took.
    ByOperator([&] { Write(QString::fromLatin1(high ? e.highKey : e.lowKey), edit->text()); });
    FocusParent(edit);
}

void TCheckDialog::OpensWithInput(double value)
{
    if (!expected_)
        return;
    openingInput_ = value;
    acceptedText_ = numtext::fixed(value, 1);
    if (auto* entry = findChild<TEdit*>(QString::fromLatin1(expected_->entry)))
        entry->setText(acceptedText_);
}

void TCheckDialog::StartInputOver(double value)
{
    if (!expected_)
        return;
    inputValue_ = value;
    acceptedText_ = numtext::fixed(value, 1);
    if (auto* entry = findChild<TEdit*>(QString::fromLatin1(expected_->entry))) {
        entry->setText(acceptedText_);
        entry->SetRefused(false);
    }
    showExpected();
}

void TCheckDialog::labelBounds(bool always)
{
    const Expected& e = *expected_;
    const int sensor = SensorShown();
    if (!e.boundLabel || (!always && sensor == labelled_))
        return;
    labelled_ = sensor;
    for (const bool high : {false, true})
        if (auto* label = findChild<QLabel*>(high ? QStringLiteral("lbScaleHigh") : QStringLiteral("lbScaleLow")))
            label->setText(e.boundLabel(*this, sensor, high));
}

void TCheckDialog::showExpected()
{
    labelBounds(false);
    WorkOutOutput(inputValue_, false);
    for (const auto& own : own_)
        own->workedOut(*this);
}

void TCheckDialog::WorkOutOutput(std::optional<long double> x, bool singleBounds)
{
    if (!expected_)
        return;
    const Expected& e = *expected_;
    std::optional<std::pair<double, double>> span;
    const int type = outType_ ? ListIndex(outType_->name) : -1;
    if (type >= 0 && type < int(e.spans.size()))
        span = e.spans[std::size_t(type)];
    if (auto* result = findChild<TEdit*>(QString::fromLatin1(e.display)))
        result->setText(ExpectedOutput(x, Cached(QString::fromLatin1(e.lowKey)), Cached(QString::fromLatin1(e.highKey)),
                                       span, e.decimals, singleBounds));
}
