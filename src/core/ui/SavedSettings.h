#pragma once
// What a dialog found in the registers it changes for its work, and how
// both dialog engines give it back on closing: every value written back
// with the retries of a parameter write, whatever became of the others, and
// whatever the instrument still refuses named with its value in one error
// box, so that no test set-up stays in an instrument unsaid.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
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
    QStringList Keys() const;
    bool Empty() const { return kept_.empty(); }
    void Clear();

    // How a register is named in what Restore returns (the caption the user
    // knows from the page); the key itself by default.
    void NameWith(std::function<QString(const QString& key)> name) { name_ = std::move(name); }

    // Writes every kept text back and forgets them. The result names each
    // register left as the dialog set it, one line each: one that refused
    // its text, and one whose old text is unknown but that the dialog
    // changed. step, when given, hears after each register how many of
    // them have been tried.
    QStringList Restore(const std::function<void(int done, int total)>& step = {});

private:
    QString nameOf(const QString& key) const { return name_ ? name_(key) : key; }
    // Whether the register holds its kept text again, or need not.
    bool restoreOne(const QString& key, const QString& text);

    TprModel& node_;
    std::function<QString(const QString&)> name_;
    std::vector<std::pair<QString, QString>> kept_;
    QSet<QString> written_;
};

// One error box for what a closing could not give back; remains says what
// the instrument keeps instead. Nothing when everything came back.
void ReportUnrestored(const QStringList& lines, const QString& remains);
