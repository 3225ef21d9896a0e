// What a check changes in the instrument for its duration (the registers
// it forces, its set-up) and gives back on closing, with the settings the
// table saves and what the closing moment writes.

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"

#include <QTimer>
#include <algorithm>

using namespace check;

void TCheckDialog::Sending(const QString& key)
{
    forced_.NoteWritten(key);
    for (const auto& own : own_)
        own->written(key);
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
    if (!table_.moments.closing.empty())
        Guarded([&] {
            platform::BusyCursorGuard busy;
            dlg::Run(*this, table_.moments.closing);
        });
    QStringList left = values().get(dlg::kNotGivenBack);
    values().set(dlg::kNotGivenBack, QStringList());
    // The factory settings, once written, are what the instrument keeps.
    const bool defaultsKept = values().get(check::kDefaultsKept);
    if (forcedPanel_ && !defaultsKept)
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
        if (defaultsKept) {
            Saved().Clear();
            KeepSwitched();
        }
        left << GiveBackSaved();
    });
    ReportUnrestored(left, QStringLiteral("В приборе остались значения поверки."));
}

QStringList TCheckDialog::GiveBackOnce(const QString& key)
{
    QStringList left = Saved().GiveBack({key});
    // Given back once: the restore of what is left passes it over.
    Saved().Release(key);
    return left;
}
