/*
 * Links register values held as text to the controls of a page. Formats and index maps are small
 * closures that the bindings call to turn a value into display text, a list index, a check mark or
 * a light. The show methods convert the value before they test for focus, so an exception from the
 * conversion gets out even while the user is in the control. CheckRange tests text against limits
 * and throws EConvertError when it falls outside.
 */
#include "core/ui/PageBindings.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/ui/Lightchk.h"

namespace page {

Format AsText()
{
    return [](const QString& v) { return v; };
}

Format Fixed(int decimals)
{
    return [decimals](const QString& v) { return numtext::fixed(numtext::toDouble(v), decimals); };
}

Format Suffix(const QString& suffix)
{
    return [suffix](const QString& v) { return v + suffix; };
}

Format Integer(std::function<QString(qint64)> f)
{
    return [f = std::move(f)](const QString& v) { return f(numtext::toInt64(v)); };
}

IndexMap Offset(int offset)
{
    // The two closures undo each other: with offset 1, value 3 selects index 2, and index 2 gives
    // 3 again.
    return {[offset](qint64 v) { return static_cast<int>(v - offset); },
            [offset](int index) { return qint64(index) + offset; }};
}

IndexMap CodeTable(std::function<int(int)> toIndex, std::function<int(int)> toCode)
{
    return {[toIndex = std::move(toIndex)](qint64 v) {
                // Checked before narrowing to int, since a larger value could otherwise wrap onto
                // a valid code; -1 means no selection.
                return (v < INT_MIN || v > INT_MAX) ? -1 : toIndex(static_cast<int>(v));
            },
            [toCode = std::move(toCode)](int index) { return qint64(toCode(index)); }};
}

Range IntRange(int low, int high) { return {double(low), double(high), false}; }
Range DecimalRange(double low, double high) { return {low, high, true}; }

void CheckRange(const Range& range, const QString& text)
{
    if (range.decimal) {
        // Tested as the single-precision value the instrument would hold.
        const double v = static_cast<float>(numtext::toDouble(text));
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // rejected too.
        if (!(range.low <= v && v <= range.high))
            throw EConvertError(QStringLiteral("%1 должен быть в диапазоне %2..%3")
                                    .arg(numtext::fixed(v, 3), numtext::fixed(range.low, 3),
                                         numtext::fixed(range.high, 3)));
        return;
    }
    const qint64 v = numtext::toInt64(text);
    if (!(range.low <= double(v) && double(v) <= range.high))
        throw EConvertError(QStringLiteral("%1 должен быть в диапазоне %2..%3")
                                .arg(v)
                                .arg(qint64(range.low))
                                .arg(qint64(range.high)));
}

DisplayBinding::DisplayBinding(TEdit* edit, Format format, bool input)
    : Binding(edit), format_(std::move(format)), input_(input)
{
    if (!input_)
        edit->SetTextColour(clNavy);
}

void DisplayBinding::show(const QString& value)
{
    const QString text = format_(value);
    // The user's typing wins over the polling until Enter, Esc or leaving.
    if (input_ && edit()->hasFocus())
        return;
    // showStatus may have left another colour, so an ordinary value puts navy back.
    if (!input_)
        edit()->SetTextColour(clNavy);
    edit()->setText(text);
}

void DisplayBinding::fail()
{
    if (!input_)
        edit()->SetTextColour(clNavy);
    edit()->setText(rsNoData);
}

void DisplayBinding::error()
{
    if (!input_)
        edit()->SetTextColour(clNavy);
    edit()->setText(rsError);
}

void DisplayBinding::showStatus(const QString& text, const QColor& colour)
{
    edit()->SetTextColour(colour);
    edit()->setText(text);
}

ChoiceBinding::ChoiceBinding(TComboBox* box, IndexMap map, bool onlyWhenDiffers)
    : Binding(box), map_(std::move(map)), onlyWhenDiffers_(onlyWhenDiffers)
{
}

void ChoiceBinding::setIndex(int index)
{
    // Compared before the index is limited to the list. An index beyond the list never equals the
    // box's own, so it reaches the hook on every call: with three items, index 5 clears the
    // selection and passes 5 on.
    if (onlyWhenDiffers_ && index == box()->currentIndex())
        return;
    box()->setCurrentIndex(index >= 0 && index < box()->count() ? index : -1);
    // The hook sees the value itself, also one beyond the list.
    if (onChanged)
        onChanged(index);
}

void ChoiceBinding::show(const QString& value)
{
    const int index = map_.toIndex(numtext::toInt64(value));
    // An open list counts as in use as well, so a new value does not move the selection while the
    // user is choosing.
    if (box()->hasFocus() || box()->DroppedDown())
        return;
    setIndex(index);
}

// Bypasses setIndex, so onChanged is not called for a failed read.
void ChoiceBinding::fail() { box()->setCurrentIndex(-1); }

BitFieldBinding::BitFieldBinding(TComboBox* box, BitField field)
    : ChoiceBinding(box,
                    {[field](qint64 v) { return static_cast<int>(((v >> field.position) & field.mask()) + field.offset); },
                     [](int index) { return qint64(index); }},
                    false),
      field_(field)
{
}

qint64 BitFieldBinding::compose(qint64 cached, int index) const
{
    // Clears only this field, so its neighbours in the register survive. With position 4, mask 3
    // and offset 1, index 2 put into 0x2F gives 0x0F | 0x10 = 0x1F.
    const qint64 keep = ~(field_.mask() << field_.position);
    return (cached & keep) | ((qint64(index - field_.offset) & field_.mask()) << field_.position);
}

FunctionBitBinding::FunctionBitBinding(TCheckBox* box, int bit, bool inverted)
    : Binding(box), bit_(bit), inverted_(inverted)
{
    box->setProperty("Tag", bit);
}

void FunctionBitBinding::show(const QString& value)
{
    const bool set = (numtext::toInt64(value) >> bit_) & 1;
    if (box()->hasFocus())
        return;
    // Differing from inverted_ acts as an exclusive or: an inverted box is checked while its bit
    // is 0.
    box()->setCheckState(set != inverted_ ? Qt::Checked : Qt::Unchecked);
}

void FunctionBitBinding::fail() { box()->SetGrayed(); }

IndicatorBinding::IndicatorBinding(TLightCheck* light, std::function<bool(qint64)> lit)
    : Binding(light), lit_(std::move(lit))
{
}

void IndicatorBinding::show(const QString& value)
{
    // The cast relies on the constructor, which accepts nothing but a TLightCheck.
    static_cast<TLightCheck*>(control_)->SetChecked(lit_(numtext::toInt64(value)));
}

void IndicatorBinding::fail() { static_cast<TLightCheck*>(control_)->SetState(TLightCheck::cbGrayed); }

std::function<bool(qint64)> BitSet(int bit)
{
    // BitSet(3) is true for 8 and false for 7, and fits the lit test of an IndicatorBinding.
    return [bit](qint64 v) { return ((v >> bit) & 1) != 0; };
}

} // namespace page
