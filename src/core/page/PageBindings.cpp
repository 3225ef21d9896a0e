/*
 * Converts between register text and what a page's controls show, in both directions. Formats and
 * index maps are small functions handed to the bindings, while the range checks, stored rules and
 * unit conversions throw EConvertError for text they refuse. A binding works in two stages:
 * prepare converts the value and may throw with the control still untouched, and the update it
 * returns changes the control. A caller can therefore convert a value for several controls before
 * changing the first. Updates hold a pointer to their binding, which must outlive them.
 */
#include "core/page/PageBindings.h"
#include "core/page/InputStatus.h"

#include "core/registers/DecimalText.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <limits>
#include <stdexcept>
#include <string>

namespace page {

Format AsText()
{
    return [](const QString& v) { return v; };
}

Format Fixed(int decimals)
{
    return [decimals](const QString& v) { return numtext::fixed(numtext::toDouble(v), decimals); };
}

Format Stepped(float step, int decimals)
{
    return [step, decimals](const QString& v) { return FloatStrMulToFixed(v, QString::number(decimals), step); };
}

Format Suffix(const QString& suffix)
{
    return [suffix](const QString& v) { return v + suffix; };
}

Format Integer(std::function<QString(qint64)> f)
{
    return [f = std::move(f)](const QString& v) { return f(numtext::toInt64(v)); };
}

// With an offset of 1, code 3 selects item 2, and item 2 writes 3 back.
IndexMap Offset(int offset)
{
    return {[offset](qint64 v) { return static_cast<int>(v - offset); },
            [offset](int index) { return qint64(index) + offset; }};
}

// Codes above last share the last item, so the map is not reversible there: with last = 4, code 9
// shows item 4, but item 4 writes 4.
IndexMap UpToLast(int last)
{
    return {[last](qint64 v) { return v > last ? last : static_cast<int>(v); },
            [](int index) { return qint64(index); }};
}

IndexMap CodeTable(std::function<int(int)> toIndex, std::function<int(int)> toCode)
{
    return {[toIndex = std::move(toIndex)](qint64 v) {
                // A code beyond int would be cut by the cast and could match a wrong entry, so it
                // becomes -1, which selects no item.
                return (v < INT_MIN || v > INT_MAX) ? -1 : toIndex(static_cast<int>(v));
            },
            [toCode = std::move(toCode)](int index) { return qint64(toCode(index)); }};
}

Range IntRange(int low, int high) { return {double(low), double(high), false}; }
Range DecimalRange(double low, double high) { return {low, high, true}; }

Range Percent() { return DecimalRange(-100, 100); }

Range AnyInteger()
{
    // Infinite bounds make both comparisons in CheckRange hold, so only the conversion to an
    // integer can refuse a text.
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), false};
}

Range AnyNumber() { return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true}; }

void CheckRange(const Range& range, const QString& text)
{
    if (range.decimal) {
        // Tested as the single-precision value the instrument would hold,
        // against bounds taken the same way: a bound the label shows is
        // accepted however it rounds, and so is a bound held in single
        // precision.
        const double typed = numtext::toDouble(text);
        const double v = range.exact ? typed : numtext::single(typed);
        const auto bound = [&range](double b) { return range.exact ? b : numtext::single(b); };
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is refused too.
        if (!(bound(range.low) <= v && v <= bound(range.high)))
            throw EConvertError(
                QStringLiteral("%1 должен быть в диапазоне %2..%3")
                    .arg(numtext::fixed(v, 3), numtext::fixed(range.low, 3), numtext::fixed(range.high, 3)));
        return;
    }
    const qint64 v = numtext::toInt64(text);
    if (!(range.low <= double(v) && double(v) <= range.high))
        throw EConvertError(
            QStringLiteral("%1 должен быть в диапазоне %2..%3").arg(v).arg(qint64(range.low)).arg(qint64(range.high)));
}

void CheckTyped(const QString& text)
{
    if (numtext::hasExponent(text))
        throw EConvertError(QStringLiteral("'%1' - число с порядком не принимается").arg(text));
}

StoredRule InRange(Range range)
{
    return [range](const QString& value) { CheckRange(range, value); };
}

StoredRule EitherCode(qint64 on, qint64 off, std::optional<qint64> resting)
{
    return [on, off, resting](const QString& value) {
        const qint64 v = numtext::toInt64(value);
        // A resting code is accepted beside the two the message names. An empty optional differs
        // from every number, so without one only on and off pass.
        if (v != on && v != off && v != resting)
            throw EConvertError(QStringLiteral("флажок записывает только %1 или %2").arg(off).arg(on));
    };
}

namespace {

// Beyond this many digits a value in units no longer fits a 64-bit integer.
constexpr int kUnitDigits = 18;

qint64 unitScale(int decimals)
{
    // At most 17 decimals pass, so the scale never exceeds 10^17 and fits a 64-bit integer.
    if (decimals < 0 || decimals >= kUnitDigits)
        throw EConvertError(QStringLiteral("Недопустимое число знаков: %1").arg(decimals));
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

} // namespace

// Joins a whole part and a fraction counted in units of the last decimal: 12 and 34 with 2
// decimals make 1234 units, shown as 12.34 with the locale's decimal point. The fraction is added
// with its own sign, so a negative number needs it negative too: -1 and -50 make -1.50.
std::function<QString(const QStringList&)> JoinParts(int decimals)
{
    return [decimals](const QStringList& texts) {
        const qint64 scale = unitScale(decimals);
        const qint64 whole = numtext::toInt64(texts.value(0));
        const qint64 fraction = numtext::toInt64(texts.value(1));
        qint64 units = 0;
        // The smallest qint64 is refused as well, because negating it below would overflow.
        if (__builtin_mul_overflow(whole, scale, &units) || __builtin_add_overflow(units, fraction, &units)
            || units == std::numeric_limits<qint64>::min())
            throw EConvertError(QStringLiteral("%1 и %2 не составляют числа").arg(whole).arg(fraction));
        // Padding to decimals + 1 digits keeps a zero before the point: 5 units with 2 decimals
        // become 005 and then 0.05.
        const QString digits = QString::number(units < 0 ? -units : units).rightJustified(decimals + 1, u'0');
        QString text = units < 0 ? QStringLiteral("-") : QString();
        text += digits.left(digits.size() - decimals);
        if (decimals > 0)
            text += QLocale().decimalPoint() + digits.right(decimals);
        return text;
    };
}

qint64 ScaledUnits(const QString& text, int decimals)
{
    // Negative decimals count whole tens, hundreds... (a factor below one).
    if (decimals >= kUnitDigits)
        throw EConvertError(QStringLiteral("Недопустимое число знаков: %1").arg(decimals));
    decimal::Decimal d;
    if (!decimal::parse(text, d))
        throw EConvertError(QStringLiteral("'%1' - неверное значение").arg(text));
    // The value in units of the last kept decimal; digits beyond it are cut.
    std::string units = d.digits;
    // Digits 12345 with exponent -3 stand for 12.345. With 2 decimals the shift is -1, so one
    // digit is cut and 1234 remains; with 4 decimals it is 1, and an added zero gives 123450.
    const long shift = long(d.exponent) + decimals;
    if (shift >= 0) {
        // Tested before the zeros are added, so a huge exponent cannot grow the string. The 18
        // digits allowed always fit the std::stoll below.
        if (long(units.size()) + shift > kUnitDigits)
            throw EConvertError(QStringLiteral("%1 слишком велико").arg(text));
        units.append(std::size_t(shift), '0');
    } else {
        // Zero or less when the cut takes every digit: the single digit 4 with exponent -3 (0.004)
        // at 2 decimals leaves an empty string, which counts as 0.
        const long keep = long(units.size()) + shift;
        units = keep > 0 ? units.substr(0, std::size_t(keep)) : std::string();
        if (long(units.size()) > kUnitDigits)
            throw EConvertError(QStringLiteral("%1 слишком велико").arg(text));
    }
    const qint64 n = units.empty() ? 0 : std::stoll(units);
    // The sign is applied after the cut, so the result is cut toward zero: -1.239 with 2 decimals
    // gives -123.
    return d.negative ? -n : n;
}

// Division and remainder both cut toward zero, so the sign goes to each non-zero part: -1.5 with 2
// decimals is -150 units and gives "-1" and "-50". For -0.5 the parts are "0" and "-50", so the
// sign survives in the fraction and JoinParts can restore the number.
std::pair<QString, QString> SplitParts(const QString& text, int decimals)
{
    const qint64 scale = unitScale(decimals);
    const qint64 n = ScaledUnits(text, decimals);
    return {QString::number(n / scale), QString::number(n % scale)};
}

Format Scaled(std::function<int()> decimalPoint)
{
    // The point is asked for at each formatting, not when the format is built, so a later change
    // of it is followed. Point 3 means 2 decimals, and 1234 shows as 12.34.
    return [decimalPoint = std::move(decimalPoint)](const QString& v) {
        // The instrument counts its point from one; below that no format exists.
        const int decimals = decimalPoint() - 1;
        if (decimals < 0)
            throw EConvertError(QStringLiteral("Положение десятичной точки не известно"));
        return numtext::fixed(double(numtext::toInt64(v)) / double(unitScale(decimals)), decimals);
    };
}

QString ScaledEntry(const QString& text, int decimalPoint, int low, int high)
{
    CheckTyped(text);
    // Without a usable point the typed number cannot be put in the
    // instrument's units; writing it would store a wrong value.
    if (decimalPoint < 1)
        throw EConvertError(QStringLiteral("Положение десятичной точки не известно"));
    const qint64 n = ScaledUnits(text, decimalPoint - 1);
    if (n < low || n > high)
        throw EConvertError(QStringLiteral("%1 должен быть в диапазоне %2..%3").arg(n).arg(low).arg(high));
    return QString::number(n);
}

Binding::Update Binding::show(const QString& value)
{
    // A frozen control is tested before the value converts, so a value
    // that would not convert leaves it as it is too; a kept one is tested
    // when the value is shown, after every control of the read converted it.
    if (focus_ == Focus::Frozen && InUse())
        return [] {};
    Update update = prepare(value);
    if (focus_ == Focus::Ignored)
        return update;
    // Focus is tested again when the update runs, since the user may have entered the control
    // after the conversion. A value skipped here is dropped, not kept for later.
    return [this, update = std::move(update)] {
        if (!InUse())
            update();
    };
}

bool Binding::InUse() const { return control_ && control_->hasFocus(); }

void Binding::setWrite(WritePolicy policy, bool own)
{
    if (writeSet_) {
        const QString name = control_ ? control_->objectName() : QString();
        throw std::logic_error("control " + name.toStdString() + " is given a second way to write");
    }
    write_ = std::move(policy);
    // A plain register write given without own leaves the binding open, so a later call may still
    // replace it. Any other policy, or own, makes the next call throw.
    writeSet_ = own || !std::holds_alternative<write::Register>(write_);
}

DisplayBinding::DisplayBinding(TEdit* edit, Format format, bool input)
    : Binding(edit, input ? Focus::Kept : Focus::Ignored), format_(std::move(format)), input_(input)
{
    plain();
}

void DisplayBinding::setValueColour(const QColor& colour)
{
    valueColour_ = colour;
    plain();
}

void DisplayBinding::plain() const
{
    // An input's colour is not touched here; only a display-only edit returns to the values'
    // colour.
    if (!input_)
        edit()->SetTextColour(valueColour_);
}

// The format runs while the capture is built, so a text it refuses throws here, before the edit
// changes.
Binding::Update DisplayBinding::prepare(const QString& value)
{
    // The user's typing wins over the polling until Enter, Esc or leaving.
    return [this, text = format_(value)] {
        plain();
        edit()->setText(text);
    };
}

// A display left as it is shows its values' colour again.
void DisplayBinding::leave() { plain(); }

void DisplayBinding::fail()
{
    // The mark is looked up at each failure, so it may be set after the binding was made.
    if (!edit()->property(kFailureKeepsColour).toBool())
        plain();
    edit()->setText(rsNoData);
}

void DisplayBinding::error()
{
    plain();
    edit()->setText(rsError);
}

void DisplayBinding::showStatus(const QString& text, const QColor& colour)
{
    edit()->SetTextColour(colour);
    edit()->setText(text);
}

ChoiceBinding::ChoiceBinding(TComboBox* box, IndexMap map, bool onlyWhenDiffers)
    : Binding(box, Focus::Kept), map_(std::move(map)), onlyWhenDiffers_(onlyWhenDiffers)
{
}

// An open list counts as use even when the box itself lacks the focus; otherwise a poll could move
// the selection while the user is choosing.
bool ChoiceBinding::InUse() const { return box()->hasFocus() || box()->DroppedDown(); }

void ChoiceBinding::setIndex(int index)
{
    // Leaving here skips the hook as well. The comparison uses the index before it is limited to
    // the list: index 9 in a box of 5 items never equals the -1 shown for it, so the hook runs on
    // each such update.
    if (onlyWhenDiffers_ && index == box()->currentIndex())
        return;
    box()->setCurrentIndex(index >= 0 && index < box()->count() ? index : -1);
    // The hook sees the value itself, also one beyond the list.
    if (onChanged)
        onChanged(index);
}

Binding::Update ChoiceBinding::prepare(const QString& value)
{
    return [this, index = map_.toIndex(numtext::toInt64(value))] { setIndex(index); };
}

void ChoiceBinding::fail() { box()->setCurrentIndex(-1); }

std::optional<qint64> ChoiceBinding::valueOf(int index, const QString&) const { return map_.toValue(index); }

void ChoiceBinding::checkCode(const QString& value) const
{
    // The code must be the one its item writes back, not merely one shown by it.
    const qint64 code = numtext::toInt64(value);
    const int index = map_.toIndex(code);
    // The way back is tested too: with UpToLast(4), code 9 selects item 4, which writes 4, so 9 is
    // refused although the box can show it.
    if (index < 0 || index >= box()->count() || map_.toValue(index) != code)
        throw EConvertError(QStringLiteral("значения %1 нет в списке").arg(code));
}

// The map extracts the field: for 0x35 with position 4, a mask of 3 and offset 0 the index is 3.
// Its way back is only the identity, because the value to write also needs the register's other
// bits, which valueOf supplies through compose.
BitFieldBinding::BitFieldBinding(TComboBox* box, BitField field)
    : ChoiceBinding(
        box,
        {[field](qint64 v) { return static_cast<int>(((v >> field.position) & field.mask()) + field.offset); },
         [](int index) { return qint64(index); }},
        false),
      field_(field)
{
}

qint64 BitFieldBinding::compose(qint64 cached, int index) const
{
    // Clears the field and leaves its neighbours: cached 0x35 with position 4, a mask of 3, offset
    // 0 and index 1 keeps 0x05 and becomes 0x15. Subtracting the offset undoes the addition made
    // when the field was read.
    const qint64 keep = ~(field_.mask() << field_.position);
    return (cached & keep) | ((qint64(index - field_.offset) & field_.mask()) << field_.position);
}

void BitFieldBinding::checkCode(const QString& value) const
{
    // Only the field is judged; the register's other bits may hold anything.
    const int index = map_.toIndex(numtext::toInt64(value));
    if (index < 0 || index >= box()->count())
        throw EConvertError(QStringLiteral("значения поля %1 нет в списке").arg(index));
}

std::optional<qint64> BitFieldBinding::valueOf(int index, const QString& cached) const
{
    // Without a cached value the neighbouring bits are unknown, and a composed word would
    // overwrite them, so there is no value to give.
    if (cached.isEmpty())
        return std::nullopt;
    return compose(numtext::toInt64(cached), index);
}

FunctionBitBinding::FunctionBitBinding(TCheckBox* box, int bit, bool inverted)
    : Binding(box, Focus::Kept), bit_(bit), inverted_(inverted)
{
    box->setProperty("Tag", bit);
}

Binding::Update FunctionBitBinding::prepare(const QString& value)
{
    const bool set = (numtext::toInt64(value) >> bit_) & 1;
    // The inequality works as an exclusive or: with inverted_ set, a clear bit ticks the box.
    return [this, set] { box()->setCheckState(set != inverted_ ? Qt::Checked : Qt::Unchecked); };
}

// Grayed rather than unticked, so that an unread bit is not taken for a clear one.
void FunctionBitBinding::fail() { box()->SetGrayed(); }

LabelBinding::LabelBinding(QLabel* label, Format format) : Binding(label), format_(std::move(format)) {}

Binding::Update LabelBinding::prepare(const QString& value)
{
    return [this, text = format_(value)] { static_cast<QLabel*>(control_)->setText(text); };
}

void LabelBinding::fail() { static_cast<QLabel*>(control_)->setText(rsNoData); }

void LabelBinding::error() { static_cast<QLabel*>(control_)->setText(rsError); }

SwitchBinding::SwitchBinding(TCheckBox* box, qint64 on, qint64 off) : Binding(box, Focus::Kept), on_(on), off_(off) {}

Binding::Update SwitchBinding::prepare(const QString& value)
{
    const qint64 v = numtext::toInt64(value);
    // With on = 1 and off = 0, a value of 2 ticks the box under AboveZero and UnlessOff but not
    // under OnCode; -1 ticks it under UnlessOff alone.
    const bool set = ticked_ == Ticked::AboveZero ? v > 0 : ticked_ == Ticked::UnlessOff ? v != off_ : v == on_;
    return [this, set] { box()->setCheckState(set ? Qt::Checked : Qt::Unchecked); };
}

void SwitchBinding::fail() { box()->SetGrayed(); }

// Tells what a value means without needing a box. The two codes are settled before the rule is
// asked; with on = 1 and off = 0, a value of 2 gives true under AboveZero and UnlessOff, but none
// under OnCode, where prepare would simply untick the box.
std::optional<bool> SwitchBinding::Ticks(qint64 on, qint64 off, Ticked rule, qint64 value)
{
    if (value == on)
        return true;
    if (value == off)
        return false;
    switch (rule) {
    case Ticked::AboveZero:
        return value > 0;
    case Ticked::UnlessOff:
        return true;
    case Ticked::OnCode:
        break;
    }
    // Neither of the two codes the box writes: the value itself says more.
    return std::nullopt;
}

// Only a full tick gives the on code; a partially checked box gives the off code.
qint64 SwitchBinding::code() const { return box()->checkState() == Qt::Checked ? on_ : off_; }

IndicatorBinding::IndicatorBinding(TLightCheck* light, std::function<bool(qint64)> lit)
    : Binding(light), lit_(std::move(lit))
{
}

Binding::Update IndicatorBinding::prepare(const QString& value)
{
    return [this, lit = lit_(numtext::toInt64(value))] { static_cast<TLightCheck*>(control_)->SetChecked(lit); };
}

void IndicatorBinding::fail() { static_cast<TLightCheck*>(control_)->SetState(TLightCheck::cbGrayed); }

namespace {

// Labels and buttons may be mixed in one row; a widget of another kind is skipped.
void setCaption(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

} // namespace

CaptionsBinding::CaptionsBinding(TComboBox* list, QList<QWidget*> labels, Texts texts)
    : Binding(list, Focus::Kept), labels_(std::move(labels)), texts_(std::move(texts))
{
    // Gives the labels their captions for "no value" before the first read arrives.
    showTexts(std::nullopt);
}

Binding::Update CaptionsBinding::prepare(const QString& value)
{
    return [this, code = numtext::toInt64(value)] { showTexts(code); };
}

void CaptionsBinding::fail()
{
    if (!afterFailure) {
        showTexts(std::nullopt);
        return;
    }
    // Once afterFailure is set, a failed read takes the captions from it; when it holds no texts,
    // the labels stay as they are.
    const std::optional<QStringList>& texts = afterFailure->texts();
    if (!texts)
        return;
    for (int i = 0; i < labels_.size() && i < texts->size(); ++i)
        setCaption(labels_[i], texts->at(i));
}

void CaptionsBinding::error() { showTexts(std::nullopt); }

// The list may be null; the captions then never count as in use and follow every read.
bool CaptionsBinding::InUse() const { return list() && (list()->hasFocus() || list()->DroppedDown()); }

void CaptionsBinding::showTexts(std::optional<qint64> code)
{
    const QStringList texts = texts_(code);
    // The shorter of the two lists ends the loop, so labels without a text keep their caption.
    for (int i = 0; i < labels_.size() && i < texts.size(); ++i)
        setCaption(labels_[i], texts[i]);
}

// Bits count from 0 at the lowest: BitSet(3) holds for 8 and 12 but not for 7.
std::function<bool(qint64)> BitSet(int bit)
{
    return [bit](qint64 v) { return ((v >> bit) & 1) != 0; };
}

} // namespace page
