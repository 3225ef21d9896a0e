// What a check changes in the instrument for its duration (the registers
// it forces, its set-up) and gives back on closing, with the settings the
// table saves and what the closing moment writes.

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"

#include <QTimer>
#include <algorithm>

using namespace check;

void TCheckDialog::Sending(const QString& key, const QString& text)
{
    forced_.NoteWritten(key, text);
    for (const auto& own : own_)
        own->written(key, text);
}

void TCheckDialog::Landed(const QString& key, const QString& text)
{
    forced_.NoteConfirmed(key, text);
    for (const auto& own : own_)
        own->landed(key, text);
}

void TCheckDialog::forceSettings()
{
    const Forced& forced = *forcedPanel_;
    forced_.Clear();
    QStringList unread;
    for (const QString& key : forced.keys) {
        if (!Node().Reg(key))
            continue;
        QString value;
        if (Node().ReadParam(key, value))
            forced_.Keep(key, value);
        else
            unread << key;
    }
    // Only what is known can be given back: an output whose function was
    // not read keeps it.
    for (const QString& key : forced_.Keys()) {
        const std::optional<QString> value = forced.valueOf ? forced.valueOf(key) : forced.value;
        if (value)
            Write(key, *value);
    }
    if (!unread.isEmpty() && forced.notice)
        ShowError(forced.notice(*this, unread));
}

void TCheckDialog::setUpForCheck()
{
    for (const auto& own : own_)
        own->settingUp(*this);
}

void TCheckDialog::Closing() { FormClose(); }

bool TCheckDialog::GivesBack() const
{
    return TStepDialog::GivesBack() || !table_.moments.closing.empty() || forcedPanel_ != nullptr
           || std::ranges::any_of(own_, [](const auto& own) { return own->givesBack(); });
}

void TCheckDialog::FormClose()
{
    MainTimer->stop();
    inputValue_ = 0;
    // The closing moment's lock of a guard is given back: retried, and
    // named in the one box where the instrument still refuses it after
    // the check opened the guard.
    if (!table_.moments.closing.empty())
        Guarded([&] {
            platform::BusyCursorGuard busy;
            GivingBack([&] { dlg::Run(*this, table_.moments.closing); });
        });
    Unrestored left = values().get(dlg::kNotGivenBack);
    values().set(dlg::kNotGivenBack, Unrestored());
    // The factory settings, once written, are what the instrument keeps: a
    // register of the set-up is given back only where its factory setting
    // was not confirmed, as any register an operator's write did not land in.
    const bool defaultsKept = values().get(check::kDefaultsKept);
    if (defaultsKept) {
        forced_.ReleaseAllBut(unlanded_);
        Saved().ReleaseAllBut(unlanded_);
        KeepSwitched();
    }
    if (forcedPanel_)
        Guarded([&] {
            platform::BusyCursorGuard busy;
            left << forced_.Restore();
        });
    for (const auto& own : own_)
        Guarded([&] {
            platform::BusyCursorGuard busy;
            left << own->givingBack(*this, defaultsKept);
        });
    Guarded([&] {
        platform::BusyCursorGuard busy;
        left << GiveBackSaved();
    });
    ReportUnrestored(left, RemainsIn(QStringLiteral("значения поверки")));
}

QString TCheckDialog::giveBackSetUp(const Button& b)
{
    const TGivingBack givingBack(Node());
    Steps all = b.required;
    all.insert(all.end(), b.steps.begin(), b.steps.end());
    const QStringList written = dlg::KeysOf(all);
    const auto unwritten = [&written](const QStringList& keys) {
        QStringList left;
        for (const QString& key : keys)
            if (!written.contains(key.toUpper()))
                left << key;
        return left;
    };
    // The saved registers in the order the instrument wants them back, as
    // closing would give them.
    QStringList saved;
    for (const auto& own : own_)
        for (const QString& key : own->backOrder())
            if (Saved().Holds(key) && !saved.contains(key, Qt::CaseInsensitive))
                saved << key;
    for (const QString& key : Saved().Keys())
        if (!saved.contains(key, Qt::CaseInsensitive))
            saved << key;
    // Kept as they were, so that closing gives them back again should the
    // defaults not go out.
    Unrestored left = forced_.GiveBack(unwritten(forced_.Keys()));
    left << Saved().GiveBack(unwritten(saved));
    left << SwitchBackAllBut(dlg::SwitchesOf(all));
    // Whatever became of the give-back, the defaults were not sent.
    const QString unsent = QStringLiteral("Значения по умолчанию не записаны.");
    return UnrestoredText(left, {unsent, unsent});
}

Unrestored TCheckDialog::GiveBackOnce(const QString& key)
{
    Unrestored left = Saved().GiveBack({key});
    // Given back once: the restore of what is left passes it over.
    Saved().Release(key);
    return left;
}
