#pragma once
// The base of every model's protocol class. A model is a table of
// registers, a write pause and, for models with configuration files, its
// key lists; this class walks the table and runs the exchanges.

#include "core/nodes/prNode.h"
#include "core/registers/prDevReg.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class TprPort;
class TAskedWrites;
struct ConfigDocument;

// One register of a model, in the order of its map.
struct RegDef {
    const char* key;
    quint8 kelvoChannel;
    quint8 kelvoRegister;
    quint16 modbusRegister;
    quint32 stringSize;
    TRegisterType type;
    quint8 modbusFunction;
    bool swapped = false;
    // A register the instrument has no Kelvo address for, in a map whose
    // other registers have one: on a Kelvo line it sends nothing and fails
    // (after its pause), as every register of a Modbus-only model does.
    bool noKelvo = false;
};

struct ModelSpec {
    std::span<const RegDef> registers;
    int writePauseMs = 200;
    bool configSupported = false;
    std::span<const char* const> idNames = {};
    std::span<const char* const> paramNames = {};
};

inline constexpr int kReadPauseMs = 10;
inline constexpr int kParamAttempts = 3;

// How a write ended: its echo confirmed it; the instrument certainly did
// not take it (an error reply refused it, or the text was one its register
// cannot take, and nothing was sent); or no answer came (nothing came back,
// or nothing the program could take for this write's answer, or the line
// cannot carry the register), and the instrument may have carried it out
// all the same.
enum class WriteOutcome { Confirmed, Refused, Unanswered };

// Why nothing was opened or saved: the read of the key that tells the
// instrument's firmware or variant still failed after its retries.
QString UnknownVariantText(const QString& key);

// The keys of a table (plain Latin text) as the node's key texts.
QStringList KeyList(std::span<const char* const> keys);

class TprModel : public TprNode {
    Q_OBJECT
public:
    explicit TprModel(const ModelSpec& spec, QObject* owner = nullptr);

    virtual void SetAddress(quint32 address);
    quint32 Address = 0;

    // The register of a key, without regard to case; null for a foreign key.
    TprDevReg* Reg(const QString& key) const;
    TprDevReg* RegAt(int index) const { return regs_.at(static_cast<std::size_t>(index)); }
    int RegCount() const { return static_cast<int>(regs_.size()); }

    bool ReadReg(TprDevReg* reg);
    bool WriteReg(TprDevReg* reg, const QString& text);
    bool ModbusReadReg(TprDevReg* reg);
    bool ModbusWriteReg(TprDevReg* reg, const QString& text);
    bool KelvoReadReg(TprDevReg* reg);
    bool KelvoWriteReg(TprDevReg* reg, const QString& text);

    // Runs attempt until it succeeds, kParamAttempts times at most; once
    // where a give-back found the line silent (TprPort::Silent) and once the
    // program is ending. The exchanges of ReadParam and WriteParam, and of
    // every other retried read or write.
    bool Retried(const std::function<bool()>& attempt);
    bool ReadParam(const QString& key, QString& text);
    bool WriteParam(const QString& key, const QString& text);
    // How the node's last write ended (WriteReg, or a write that never went
    // out: NoteUnsent). After a retried write (WriteParam, or writes under
    // Retried) that failed, Refused only where no attempt of it went
    // unanswered: one that did may have landed.
    WriteOutcome LastWrite() const { return lastWrite_; }
    bool CheckParam(const QString& key, const QString& expected);
    // An integer register that tells which variant the instrument is (a
    // type code, a sub-model), read with the retries of ReadParam; a text
    // that is no integer counts as a failed attempt. None when every
    // attempt failed: the variant is unknown, never guessed.
    std::optional<qint64> ReadVariant(const QString& key);
    // Whether a write of text to the key's register would convert on the
    // port's protocol and reach the instrument as written: an integer
    // within its type's own width and sign (a byte 0..255, whatever word
    // Modbus sends for it), a real finite in the type's precision, a text
    // whole and in the code page; nothing is sent. For checking outside
    // input (a configuration file) before anything of it is written.
    bool CanWriteParam(const QString& key, const QString& text);

    // What a configuration file of the instrument carries: the parameter
    // list of its variant, or the text that says why none can be saved
    // (shown under the save's failure line, nothing else happening).
    struct SaveList {
        QStringList keys;
        QString refusal;
        // The identity the file carries; none: IdNames.
        QStringList ids = {};
    };
    // By default the model's ParamNames; a model of several variants asks
    // the instrument which it is, before any dialog.
    virtual SaveList ConfigToSave();
    // Why the instrument cannot take a file whose entries all passed the
    // check of the model's lists (a file of another variant), asked before
    // the identity is compared and anything is written; empty when it can.
    // May read the instrument.
    virtual QString ConfigFileRefusal(const ConfigDocument& doc);

    void SaveConfig() override;
    void LoadConfig() override;

    // A write of the request open over the node (TAskedWrites) that never
    // reached the instrument (a register its dialog must leave alone): it
    // counts as one the instrument did not confirm. WriteReg notes its own.
    void NoteUnsent(const QString& key, const QString& text);
    // The write of key the open request has just made is a command whose
    // announced result is the instrument's silence (see TAskedWrites).
    void NoteSilencing(const QString& key);

    int WritePauseMs() const { return spec_.writePauseMs; }
    // A model whose registers have no Kelvo address speaks Modbus only.
    bool ModbusOnly() const { return modbusOnly_; }
    // Whether the register has a Kelvo address (see RegDef::noKelvo).
    bool HasKelvoAddress(const TprDevReg* reg) const;
    // Whether the line's protocol can carry the register: not a register
    // with no Kelvo address of a model that otherwise speaks Kelvo, on a
    // Kelvo line. What the operator asks of such a register is neither
    // announced nor sent; a Modbus-only model on a Kelvo line is a line
    // that does not answer, and its writes fail as any others.
    bool Carries(const TprDevReg* reg) const;
    TprPort* PortNode() const;

    QStringList IdNames;
    // Identity keys that only some variants' files carry (their variant's
    // code): a file may hold each once as a chk, compared as IdNames are.
    QStringList OptionalIdNames;
    QStringList ParamNames;

private:
    // One attempt of ReadVariant; none after a failed read or a text that is
    // no integer.
    std::optional<qint64> ReadIntegerOnce(const QString& key);

    friend class TAskedWrites;
    void noteAsked(const QString& key, const QString& text, bool confirmed);

    ModelSpec spec_;
    WriteOutcome lastWrite_ = WriteOutcome::Confirmed;
    // How many writes so far got no answer, so that a retried write can
    // tell whether one of its attempts did.
    quint64 unansweredWrites_ = 0;
    // The innermost request of the operator's open over the node.
    TAskedWrites* asked_ = nullptr;
    std::vector<TprDevReg*> regs_;
    QHash<QString, TprDevReg*> byKey_;
    bool modbusOnly_ = false;
    QSet<const TprDevReg*> noKelvo_;
};

// Held while a tool gives back on closing what it changed, over its
// node's line (see TprPort::BeginGiveBack); one held inside another is the
// same give-back, so a closing that holds one for all its parts carries a
// silence found in one part into the next.
class TGivingBack {
public:
    explicit TGivingBack(const TprModel& node);
    ~TGivingBack();
    TGivingBack(const TGivingBack&) = delete;
    TGivingBack& operator=(const TGivingBack&) = delete;

private:
    TprPort* port_;
};

// One register an operator's request wrote: the text its last write
// carried and whether the instrument confirmed that write.
struct AskedWrite {
    QString key;
    QString text;
    bool confirmed = false;
    // A command that switches the instrument's interface off: no echo is
    // what it announces.
    bool silences = false;
};

// Held while a request of the operator's runs over the node (a press, a
// question's yes, a dialog's OK): every write the node makes meanwhile is
// noted with its outcome, so that the request can tell the operator what
// the instrument did not confirm. A write of a give-back (TGivingBack) is
// not the request's: the give-back names what it leaves in its own box. One
// held inside another is a request of its own, which tells its own writes;
// one held with Notes::None keeps
// what runs inside it (a dialog a press opens, a long operation, each of
// which tells its own failures) out of every request.
class TAskedWrites {
public:
    enum class Notes { Writes, None };
    explicit TAskedWrites(TprModel& node, Notes notes = Notes::Writes);
    ~TAskedWrites();
    TAskedWrites(const TAskedWrites&) = delete;
    TAskedWrites& operator=(const TAskedWrites&) = delete;

    // Each register written, in the order first written, with its last
    // write.
    const std::vector<AskedWrite>& Writes() const { return writes_; }
    // Those whose last write the instrument did not confirm; a silencing
    // command is none of them where every write before it was confirmed.
    std::vector<AskedWrite> Unconfirmed() const;
    // The silencing command the request sent after every write before it
    // was confirmed, told as done whatever its echo; none otherwise.
    const AskedWrite* Silenced() const;
    // Whether the register's last write of the request was confirmed.
    bool Confirmed(const QString& key) const;
    // The register's last write of the request; none where it wrote none.
    const AskedWrite* Find(const QString& key) const;
    // Whether an error box was shown while the request ran: it has told
    // its failure itself.
    bool Told() const;
    // The operator was told before the request, and said yes to it, that
    // the instrument will fall silent.
    void NoteWarned() { warned_ = true; }
    bool Warned() const { return warned_; }

private:
    friend class TprModel;
    void note(const QString& key, const QString& text, bool confirmed);
    void noteSilencing(const QString& key);

    TprModel& node_;
    TAskedWrites* outer_;
    Notes notes_;
    int boxesBefore_;
    bool warned_ = false;
    std::vector<AskedWrite> writes_;
};

// A model's protocol class over its family's base (TprModel or a class
// derived from it) and its register table, which the simulated bus and the
// tests reach by the class: `class TprX : public TprTableOf<TprModel,
// map::kX> { Q_OBJECT ... };`. The base is made as its own constructors say.
template <class Base, const auto& Table>
class TprTableOf : public Base {
public:
    static std::span<const RegDef> Registers() { return Table; }

protected:
    using Base::Base;
};

// The same for a class that serves one type code, the one the bus search
// reads from its instrument.
template <class Base, const auto& Table, int TypeCode>
class TprModelOf : public TprTableOf<Base, Table> {
public:
    static constexpr int kTypeCode = TypeCode;

protected:
    using TprTableOf<Base, Table>::TprTableOf;
};
