#pragma once
// What a dialog found in the registers it changes for its work, and how
// both dialog engines give it back on closing: every value written back
// with the retries of a parameter write, whatever became of the others (once
// the line is found silent, one attempt each: TGivingBack), and whatever did
// not come back named with its value in one error box, so that no test
// set-up stays in an instrument unsaid. The box says as fact only what a
// reply told: a register stayed where the instrument refused its give-back
// after it had confirmed the tool's write; where no answer came it may have
// stayed. A register is named as its page names it (RegisterNames.h).

#include "core/page/RegisterNames.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TAskedWrites;
class TprModel;
enum class WriteOutcome;

// What a closing could not give back, a line each in the page's words:
// those the instrument told it keeps as the tool set them (it refused their
// give-back, or nothing could be sent, after it had confirmed the tool's
// write), and those it may keep, as far as the program knows (no answer to
// the give-back, or to the tool's own write).
struct Unrestored {
    QStringList stayed;
    QStringList mayStay;

    bool isEmpty() const { return stayed.isEmpty() && mayStay.isEmpty(); }
    void add(const QString& line, bool known) { (known ? stayed : mayStay) << line; }
    Unrestored& operator<<(const Unrestored& more);
    // Takes back a line, of either kind; whether it was there.
    bool remove(const QString& line);
    QStringList lines() const { return stayed + mayStay; }
};

// What the box of a closing says the instrument keeps instead, told and
// possible: "В приборе остались значения поверки." and "В приборе могут
// остаться значения поверки.".
struct Remains {
    QString stayed;
    QString mayStay;
};
// The two sentences for what a tool sets in the instrument ("значения
// поверки"): "В приборе остались …" and "В приборе могут остаться …".
Remains RemainsIn(const QString& what);
// A line's words for a register or a state whose give-back the instrument
// did not confirm: "Компенсация термоЭДС ХС осталась включена" becomes
// "Компенсация термоЭДС ХС, возможно, осталась включена".
QString MaybeStayed(const QString& subject, const QString& rest);

// The registers a calibration or a check works through rather than sets:
// the enables that put an instrument into calibration or tuning mode, and
// the command and calibration-value registers whose writes are actions. A
// dialog writes them without keeping them; its closing ends the mode.
bool IsCalibrationMode(const QString& key);
bool IsWorkingRegister(const QString& key);

class TSavedSettings {
public:
    // Without names a register is named by its key.
    explicit TSavedSettings(TprModel& node, const RegisterNames* names = nullptr) : node_(node), names_(names) {}

    // The text a register held when the dialog opened; empty when its read
    // failed.
    void Keep(const QString& key, const QString& text);
    // A write of the tool's own went out, its echo come back or not (an
    // instrument may carry out a write whose echo is lost): the register
    // may no longer hold what was kept, so a give-back that fails is named,
    // unless every write since the last give-back carried the kept value
    // (compared as the register's type converts them), which changed
    // nothing. A write whose text is not told counts as a change.
    void NoteWritten(const QString& key, const QString& text);
    void NoteWritten(const QString& key);
    // A write of the tool's own whose echo confirmed it: the register holds
    // text, whatever the tool wrote before, so only what goes out after it
    // can still have changed it.
    void NoteConfirmed(const QString& key, const QString& text);
    // Whether the tool wrote the register since it was last given back with
    // a value other than text (a write of text itself is no change).
    bool Changed(const QString& key, const QString& text) const;
    // The registers a request did not get to hold what it asked (unlanded,
    // Unlanded below) that the tool changed and has not given back: each
    // named with the last text the tool wrote there that is neither the one
    // asked nor the one kept (its set-up, which the instrument may still
    // hold instead of both), or alone where that text is not told; none
    // where every write carried one of those two.
    QStringList Left(const QHash<QString, QString>& unlanded) const;
    // The same for registers that a request wrote for its own work, asking
    // them back as kept (closing gives them back): each the tool changed and
    // has not given back, named with the last text it wrote there other
    // than the kept one.
    QStringList LeftAsFound(const QStringList& keys) const;
    // Whether the tool wrote the register since it was last given back.
    bool Written(const QString& key) const { return written_.contains(key.toUpper()); }
    // Kept, but its read failed: the dialog must not change it, as it could
    // not give it back.
    bool Unread(const QString& key) const;
    // The operator set it in the dialog itself: what the operator chose
    // stays, so closing no longer gives it back.
    void Release(const QString& key);
    // Every register but these released so.
    void ReleaseAllBut(const QStringList& keys);
    QStringList Keys() const;
    // Whether the register is kept, its read good or not.
    bool Holds(const QString& key) const;
    bool Empty() const { return kept_.empty(); }
    void Clear();

    // Writes every kept text back and forgets them. The result names each
    // register that may be left as the tool set it, one line each: one the
    // tool wrote with another value whose give-back was not confirmed, and
    // one whose old text is unknown but that the tool changed; as stayed
    // where the instrument had confirmed the tool's last write there and
    // certainly did not take the give-back. A register the tool never
    // wrote, or wrote only with the value it found, is written back too but
    // never named: it holds what it held, as far as the tool knows. step,
    // when given, hears after each register how many of them have been
    // tried.
    Unrestored Restore(const std::function<void(int done, int total)>& step = {});
    // Writes the kept texts of these registers back now, in this order, and
    // keeps them, so that closing gives them back again; one not kept is
    // passed over. The result names what is left as the dialog set it, as
    // Restore's does.
    Unrestored GiveBack(const QStringList& keys);
    // Whether the instrument confirmed the tool's last write to the
    // register (NoteConfirmed after it): it holds that text.
    bool LastConfirmed(const QString& key) const { return confirmed_.contains(key.toUpper()); }

private:
    void noteWritten(const QString& key, const std::optional<QString>& text);
    QString name(const QString& key) const;
    QString name(const QString& key, const QString& text) const;
    // The line naming a register with the last text the tool wrote there
    // that is neither asked nor kept; empty where there is none.
    QString mayHold(const QString& key, const QString& asked, const QString& kept) const;
    // Names a register that may be left as the tool set it, after its
    // give-back ended so; nothing when the tool never changed it.
    void unrestored(Unrestored& left, const QString& key, const QString& text, WriteOutcome given) const;
    // How the give-back of the kept text ended: Confirmed also where none
    // was needed.
    WriteOutcome restoreOne(const QString& key, const QString& text);

    TprModel& node_;
    const RegisterNames* names_;
    std::vector<std::pair<QString, QString>> kept_;
    QSet<QString> written_;
    // The texts written to each register of written_, none where a write's
    // text was not told.
    QHash<QString, QList<std::optional<QString>>> writtenTexts_;
    // The registers of written_ whose last write the instrument confirmed.
    QSet<QString> confirmed_;
};

// What a request did not get to the instrument, each register in upper
// case with the text it asked there: those whose last write of the request
// the instrument did not confirm, and those that planned says the request
// was to write and that it never wrote (it stopped before them).
QHash<QString, QString> Unlanded(const TAskedWrites& asked, QHash<QString, QString> planned = {});

// One error box for what a closing could not give back; remains says what
// the instrument keeps instead. Nothing when everything came back.
void ReportUnrestored(const Unrestored& left, const Remains& remains);
// That box's text; empty when everything came back: what the instrument
// told it keeps, then what it did not confirm, each with its sentence.
QString UnrestoredText(const Unrestored& left, const Remains& remains);
