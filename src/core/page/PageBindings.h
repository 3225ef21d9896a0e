#pragma once
// How a register's value reaches a control of a settings page and how the
// control writes it back: one small class per kind of control. A page only
// declares them (see DevicePage.h); the engine runs them.

#include "core/widgets/PageControls.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class TDevicePage;
class TprDevReg;
class TLightCheck;
class QLabel;
class QWidget;

namespace page {

// Turns a read value into the text a control shows; throws EConvertError
// when the value does not convert (the control then shows "Ошибка").
using Format = std::function<QString(const QString& value)>;
Format AsText();
Format Fixed(int decimals);           // "%.Nf"
Format Suffix(const QString& suffix); // the value followed by a fixed text
Format Integer(std::function<QString(qint64)> f);

// Between a list position and the register's value.
struct IndexMap {
    std::function<int(qint64 value)> toIndex;
    std::function<qint64(int index)> toValue;
};
IndexMap Offset(int offset);
// The value as the position, where a value above the last position shows
// as the last (a filter the instrument counts further than the list).
IndexMap UpToLast(int last);
IndexMap CodeTable(std::function<int(int code)> toIndex, std::function<int(int index)> toCode);

// What an entry must be before it is written; the range includes its bounds.
struct Range {
    double low = 0;
    double high = 0;
    bool decimal = false;
    // A decimal range tested on the number the text says rather than on its
    // single-precision value: a count of steps that an integer register
    // holds (see Step), where single precision would let an entry past the
    // bound in.
    bool exact = false;
};
Range IntRange(int low, int high);
Range DecimalRange(double low, double high);
// A power or a share in percent, -100..100, held in single precision.
Range Percent();
// Any integer of 64 bits, or any number: an entry still refuses a text
// that is none, and nothing else (a test register takes what its type does).
Range AnyInteger();
Range AnyNumber();
// Throws when the text is not a number of the range's kind, or lies outside.
// A decimal is tested as the single-precision value the instrument holds,
// against its bounds taken the same way, so a bound as shown is accepted.
void CheckRange(const Range& range, const QString& text);
// Throws for a number the user typed with an exponent ("1e3" would be a
// thousand where 1,3 was meant): no entry takes one. A value that comes
// from the instrument or a file is held to CheckRange alone.
void CheckTyped(const QString& text);

// A decimal kept in two registers: the whole part, and the fraction counted
// in units of the last kept decimal (12,34 with two decimals: 12 and 34).
// Joined, the registers' texts make one value text in the locale's form;
// throws EConvertError when a part is no integer.
std::function<QString(const QStringList& texts)> JoinParts(int decimals);
// The two parts of an entry, cut toward zero from its decimal text, so no
// binary rounding takes a unit off (0,29 gives 0 and 29; 12,345 gives 12
// and 34); throws EConvertError when the text is no number or too large.
std::pair<QString, QString> SplitParts(const QString& text, int decimals);
// An entry in units of its last kept decimal, cut toward zero from its
// decimal text (12,349 with two decimals gives 1234; 129 with -1 gives 12);
// throws EConvertError
// when the text is no number or too large.
qint64 ScaledUnits(const QString& text, int decimals);

// An integer register shown with decimalPoint() - 1 decimals (the
// instrument's count of its point, from one); throws EConvertError, so the
// control shows "Ошибка", while that count is below one.
Format Scaled(std::function<int()> decimalPoint);
// The decimal text of a scaled entry's integer; throws EConvertError when
// decimalPoint is below one, the text is no number, or the integer lies
// outside low..high.
QString ScaledEntry(const QString& text, int decimalPoint, int low, int high);

// A value the register holds as a count of a fixed step: shown as the count
// times the step with this many decimals, entered as the typed value
// divided by the step to the nearest whole, the range tested on the typed
// value (the seconds of a delay kept in hundredths).
struct Step {
    float step = 1;
    int decimals = 0;
    Range range;
};
// The count times the step, as the step's decimals show it; throws
// EConvertError for a value that is no number.
Format Stepped(float step, int decimals);

// The step of a value that follows a register read before it (a delay whose
// unit the output's function decides).
struct StepNow {
    enum class Kind {
        // Nothing known of it: shown as read, an entry refused.
        Unknown,
        // A value without a unit: shown as read, an entry not written.
        Unitless,
        Stepped,
    };
    Kind kind = Kind::Unknown;
    Step step;
};
using StepSource = std::function<StepNow()>;
// A step by the code another register of the page last read (its cached
// text): Unknown while that read failed or brought no integer, Unitless
// where stepOf gives none.
StepSource StepFollows(TDevicePage& page, const QString& key, std::function<std::optional<Step>(qint64 code)> stepOf);

// What runs after a control's own write, whatever its result (a command
// that makes the instrument take the new value over); its results are the
// page's business alone.
using FollowUp = std::function<void(TDevicePage& page)>;

// What a control could have written into its register, for a value that
// comes from outside the page (a configuration file): throws EConvertError,
// naming the reason, for a value the control never writes.
using StoredRule = std::function<void(const QString& value)>;
// The values an entry of the range writes.
StoredRule InRange(Range range);
// The two codes a check box over a whole register writes, and a code the
// instrument may hold before anyone set the box, which a file saved from it
// carries back.
StoredRule EitherCode(qint64 on, qint64 off, std::optional<qint64> resting = std::nullopt);

// What an entry or a choice does to the instrument; true when it was written.
using WriteAction = std::function<bool(TDevicePage& page, const QString& text)>;

// How a control that takes the focus treats the reads that come while it
// has it.
enum class Focus {
    // Every read is shown, focus or not.
    Ignored,
    // A good value is kept from it while it has the focus; a value that
    // does not convert still shows as the error it is.
    Kept,
    // Nothing a read brings reaches it while it has the focus, not even a
    // value that does not convert.
    Frozen,
};

// How a control writes what the user chose: one way per control.
namespace write {
// Its own register, the value as the control states it (the default).
struct Register {};
// An action of the page's own, handed the text: an entry's as typed (its
// range tested first), a list's value, a bit field's whole register value.
struct Action {
    WriteAction action;
};
// An entry of a value read from two registers (JoinParts): its whole part
// to the first, its fraction to the second, both whatever became of the other.
struct Parts {
    int decimals = 0;
};
// An entry written as the decimal text of its integer (007 goes as 7, +5 as 5).
struct AsInteger {};
// An entry written as the general text of the single-precision number the
// instrument will hold (0,1 goes as 0,100000001490116), not as typed.
struct AsSingle {};
// A check box whose click writes the code of the state it shows now, and
// only while its register holds the value of a good last read.
struct State {
    qint64 on = 1;
    qint64 off = 0;
};
// A check box whose click runs this instead of toggling its bit; the box
// is handed over, so the action can give the focus back.
struct Click {
    std::function<void(TDevicePage& page, QWidget& box)> action;
};
// A list the user may change that writes nothing: the choice stays shown
// while the list keeps the focus, and the first read after the focus has
// left shows the instrument's value again.
struct Nothing {};
} // namespace write

using WritePolicy = std::variant<write::Register, write::Action, write::Parts, write::AsInteger, write::State,
                                 write::Click, write::AsSingle, write::Nothing>;

// A control fed by one read. prepare() converts the value text of a good
// read and returns what the control will show, without showing it yet,
// so that a value one control of the read cannot convert puts all of them
// into their error state; it throws EConvertError for such a value. fail()
// is the state after a failed read, error() the state of a value that did
// not convert, leave() what a guard that leaves the control as it is does.
// A binding may have no control: it then hands the value on (page state).
class Binding {
public:
    using Update = std::function<void()>;
    explicit Binding(QWidget* control, Focus focus = Focus::Ignored) : control_(control), focus_(focus) {}
    virtual ~Binding() = default;
    QWidget* control() const { return control_; }
    virtual Update prepare(const QString& value) = 0;
    virtual void fail() = 0;
    virtual void error() { fail(); }
    virtual void leave() {}
    // A text that replaces the value (a status); only displays take it.
    virtual void showStatus(const QString&, const QColor&) { fail(); }

    // What a good read does to the control, as its focus policy lets it.
    Update show(const QString& value);
    Focus focus() const { return focus_; }
    void setFocus(Focus focus) { focus_ = focus; }
    // Whether the user is in the control (a list: also while it is dropped down).
    virtual bool InUse() const;

    // The way the control writes. A control whose kind brings its own way
    // (a scaled entry, the address) or that was given one refuses a second
    // with std::logic_error: two ways would leave only the last in force.
    const WritePolicy& write() const { return write_; }
    void setWrite(WritePolicy policy, bool own = false);
    // Modifiers that go with any way of writing: a further pause after the
    // write, and a list that writes only while its register holds the value
    // of a good last read (otherwise the choice is dropped).
    int extraPauseMs = 0;
    bool afterGoodRead = false;
    // Runs after the control's write (see FollowUp).
    FollowUp followUp;

    // The values the control writes into its register; none where it
    // writes whatever the register's type holds, or nothing at all.
    StoredRule stores;
    // The control is a menu password's entry (shown masked): its register
    // is a password key (page::IsPasswordKey).
    bool password = false;

protected:
    QWidget* control_;
    Focus focus_;

private:
    WritePolicy write_;
    bool writeSet_ = false;
};

class DisplayBinding : public Binding {
public:
    DisplayBinding(TEdit* edit, Format format, bool input);
    Update prepare(const QString& value) override;
    void fail() override;
    void error() override;
    void showStatus(const QString& text, const QColor& colour) override;
    // A display left as it is shows its values' colour again.
    void leave() override;
    bool isInput() const { return input_; }
    // An entry whose typed text loses the spaces around it on Enter, in the
    // entry too, before it is tested and written.
    bool trims = false;
    // A refused entry turns red without the beep.
    bool refusesSilently = false;
    // The colour of a display's values and of "Н/Д" and "Ошибка" (navy,
    // or clWindowText where the page shows them so).
    void setValueColour(const QColor& colour);

private:
    TEdit* edit() const { return static_cast<TEdit*>(control_); }
    void plain() const;
    QColor valueColour_ = clNavy;
    Format format_;
    bool input_;
};

// The instrument's address in an entry. After a good write the page's
// requests follow the new address while moves() says so (always without
// it); otherwise the node keeps its address and the caption stays.
class AddressBinding : public DisplayBinding {
public:
    explicit AddressBinding(TEdit* edit) : DisplayBinding(edit, AsText(), true) {}
    std::function<bool()> moves;
};

class ChoiceBinding : public Binding {
public:
    ChoiceBinding(TComboBox* box, IndexMap map, bool onlyWhenDiffers);
    Update prepare(const QString& value) override;
    void fail() override;
    bool InUse() const override;
    const IndexMap& map() const { return map_; }
    // The register value the list position stands for; none when there is
    // nothing to write. cached is the register's last read text.
    virtual std::optional<qint64> valueOf(int index, const QString& cached) const;
    // Whether a successful write becomes the register's cached text, so a
    // second change before the next tick builds on it.
    virtual bool keepsWrittenValue() const { return false; }
    // Where a dependent list hangs on the position, it is set only when it changes.
    void setOnlyWhenDiffers(bool on) { onlyWhenDiffers_ = on; }
    // Runs after the refresh or the user changed the position.
    std::function<void(int index)> onChanged;
    // Set while onChanged runs for the user's choice.
    bool movedByUser = false;
    // Throws EConvertError for a register value that no item of the list
    // stands for.
    virtual void checkCode(const QString& value) const;

protected:
    TComboBox* box() const { return static_cast<TComboBox*>(control_); }
    void setIndex(int index);
    IndexMap map_;
    bool onlyWhenDiffers_;
};

// A field of bits of a register: (value >> position) & mask, plus an offset.
struct BitField {
    int position = 0;
    int width = 1;
    int offset = 0;
    qint64 mask() const { return (qint64(1) << width) - 1; }
};

// A list over a field of bits: the position is written into the register's
// last read value, the other bits kept; without a good last read nothing
// is written.
class BitFieldBinding : public ChoiceBinding {
public:
    BitFieldBinding(TComboBox* box, BitField field);
    const BitField& field() const { return field_; }
    // The register value with the field replaced by the list position.
    qint64 compose(qint64 cached, int index) const;
    std::optional<qint64> valueOf(int index, const QString& cached) const override;
    bool keepsWrittenValue() const override { return true; }
    // Only the field is the list's; the other bits are kept as they are.
    void checkCode(const QString& value) const override;

private:
    BitField field_;
};

class FunctionBitBinding : public Binding {
public:
    FunctionBitBinding(TCheckBox* box, int bit, bool inverted = false);
    Update prepare(const QString& value) override;
    void fail() override;
    int bit() const { return bit_; }
    // Ticked while the bit is clear.
    void setInverted(bool on) { inverted_ = on; }
    bool inverted() const { return inverted_; }

private:
    TCheckBox* box() const { return static_cast<TCheckBox*>(control_); }
    int bit_;
    bool inverted_;
};

// A label that shows a value as text: "Н/Д" after a failed read, "Ошибка"
// for a value that does not convert.
class LabelBinding : public Binding {
public:
    LabelBinding(QLabel* label, Format format);
    Update prepare(const QString& value) override;
    void fail() override;
    void error() override;

private:
    Format format_;
};

// Which values of its register tick a switch box. Whichever it is, a click
// writes the on or the off code.
enum class Ticked {
    // The on code alone (the default).
    OnCode,
    // Every value above zero.
    AboveZero,
    // Every value but the off code (a lock whose one code opens it).
    UnlessOff,
};

// A check box that stands for two codes of a register: ticked for the on
// code, clear for any other; a click writes the code of its new state.
class SwitchBinding : public Binding {
public:
    SwitchBinding(TCheckBox* box, qint64 on, qint64 off);
    Update prepare(const QString& value) override;
    void fail() override;
    // The code of the state the box shows now.
    qint64 code() const;
    qint64 onCode() const { return on_; }
    qint64 offCode() const { return off_; }
    void setTicked(Ticked rule) { ticked_ = rule; }
    Ticked tickedBy() const { return ticked_; }
    // Whether the value ticks a box of these codes and rule, as a message
    // says it: the on and off codes as they stand, any other value by the
    // rule (every value above 0, every value but the off code); none for a
    // value a box of the on code alone neither shows nor writes, which a
    // message says as it is.
    static std::optional<bool> Ticks(qint64 on, qint64 off, Ticked rule, qint64 value);

private:
    TCheckBox* box() const { return static_cast<TCheckBox*>(control_); }
    qint64 on_;
    qint64 off_;
    Ticked ticked_ = Ticked::OnCode;
};

class IndicatorBinding : public Binding {
public:
    IndicatorBinding(TLightCheck* light, std::function<bool(qint64)> lit);
    Update prepare(const QString& value) override;
    void fail() override;

private:
    std::function<bool(qint64)> lit_;
};

// What captions show after a failed read in place of their plain texts:
// their last texts, kept, or texts of their own (a value that does not
// convert still shows the plain ones).
class CaptionsAfterFailure {
public:
    static CaptionsAfterFailure kept() { return CaptionsAfterFailure(std::nullopt); }
    // One text per label.
    static CaptionsAfterFailure showing(QStringList texts) { return CaptionsAfterFailure(std::move(texts)); }
    // None when the last texts stay.
    const std::optional<QStringList>& texts() const { return texts_; }

private:
    explicit CaptionsAfterFailure(std::optional<QStringList> texts) : texts_(std::move(texts)) {}
    std::optional<QStringList> texts_;
};

// Captions of other controls (labels or buttons) that follow the code a
// read brings, with a list's position or on their own: with a list, left as they are while it
// has the focus or is dropped down. Back to their plain texts after a value
// that does not convert, focus or not, and after a failed read unless they
// keep their last texts then.
class CaptionsBinding : public Binding {
public:
    // One text per label: for a code, or for none (the plain texts).
    using Texts = std::function<QStringList(std::optional<qint64> code)>;
    // list may be none: the captions follow the read alone.
    CaptionsBinding(TComboBox* list, QList<QWidget*> labels, Texts texts);
    Update prepare(const QString& value) override;
    void fail() override;
    void error() override;
    bool InUse() const override;
    // None: a failed read shows the plain texts.
    std::optional<CaptionsAfterFailure> afterFailure;

private:
    void showTexts(std::optional<qint64> code);
    TComboBox* list() const { return static_cast<TComboBox*>(control_); }
    QList<QWidget*> labels_;
    Texts texts_;
};

// Lit when the bit is set.
std::function<bool(qint64)> BitSet(int bit);

} // namespace page
