#pragma once
// What a dialog found in the registers it changes for its work, and how
// both dialog engines give it back on closing: every value written back
// with the retries of a parameter write, whatever became of the others (once
// the line is found silent, one attempt each: TGivingBack), and whatever the
// instrument still refuses named with its value in one error box, so that no
// test set-up stays in an instrument unsaid. A register is named as its page
// names it (RegisterNames.h).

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
    // register left as the tool set it, one line each: one the tool wrote
    // with another value that refused its text, and one whose old text is
    // unknown but that the tool changed. A register the tool never wrote, or
    // wrote only with the value it found, is written back too but never
    // named: it holds what it held, as far as the tool knows. step,
    // when given, hears after each register how many of them have been
    // tried.
    QStringList Restore(const std::function<void(int done, int total)>& step = {});
    // Writes the kept texts of these registers back now, in this order, and
    // keeps them, so that closing gives them back again; one not kept is
    // passed over. The result names what is left as the dialog set it, as
    // Restore's does.
    QStringList GiveBack(const QStringList& keys);

private:
    void noteWritten(const QString& key, const std::optional<QString>& text);
    QString name(const QString& key) const;
    QString name(const QString& key, const QString& text) const;
    // The line naming a register with the last text the tool wrote there
    // that is neither asked nor kept; empty where there is none.
    QString mayHold(const QString& key, const QString& asked, const QString& kept) const;
    // The line naming a register left as the tool set it; empty when the
    // tool never changed it.
    QString unrestored(const QString& key, const QString& text) const;
    // Whether the register holds its kept text again, or need not.
    bool restoreOne(const QString& key, const QString& text);

    TprModel& node_;
    const RegisterNames* names_;
    std::vector<std::pair<QString, QString>> kept_;
    QSet<QString> written_;
    // The texts written to each register of written_, none where a write's
    // text was not told.
    QHash<QString, QList<std::optional<QString>>> writtenTexts_;
};

// What a request did not get to the instrument, each register in upper
// case with the text it asked there: those whose last write of the request
// the instrument did not confirm, and those that planned says the request
// was to write and that it never wrote (it stopped before them).
QHash<QString, QString> Unlanded(const TAskedWrites& asked, QHash<QString, QString> planned = {});

// One error box for what a closing could not give back; remains says what
// the instrument keeps instead. Nothing when everything came back.
void ReportUnrestored(const QStringList& lines, const QString& remains);
// That box's text; empty when everything came back.
QString UnrestoredText(const QStringList& lines, const QString& remains);
