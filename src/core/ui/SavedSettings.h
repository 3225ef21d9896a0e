#pragma once
// What a dialog found in the registers it changes for its work, and how
// both dialog engines give it back on closing: every value written back
// with the retries of a parameter write, whatever became of the others, and
// whatever the instrument still refuses named with its value in one error
// box, so that no test set-up stays in an instrument unsaid.

#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TprModel;

class TSavedSettings {
public:
    explicit TSavedSettings(TprModel& node) : node_(node) {}

    // The text a register held when the dialog opened; empty when its read
    // failed.
    void Keep(const QString& key, const QString& text);
    // A write of the dialog's own that the instrument took.
    void NoteWritten(const QString& key);
    // Kept, but its read failed: the dialog must not change it, as it could
    // not give it back.
    bool Unread(const QString& key) const;
    // The operator set it in the dialog itself: what the operator chose
    // stays, so closing no longer gives it back.
    void Release(const QString& key);
    QStringList Keys() const;
    bool Empty() const { return kept_.empty(); }
    void Clear();

    // Writes back every kept text of a register the dialog changed, and
    // forgets them all. The result names each register left as the dialog
    // set it, one line each: one that refused its text, and one whose old
    // text is unknown but that the dialog changed.
    QStringList Restore();

private:
    TprModel& node_;
    std::vector<std::pair<QString, QString>> kept_;
    QSet<QString> written_;
};

// One error box for what a closing could not give back; remains says what
// the instrument keeps instead. Nothing when everything came back.
void ReportUnrestored(const QStringList& lines, const QString& remains);
