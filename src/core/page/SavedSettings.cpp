#include "core/page/SavedSettings.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/prDevReg.h"

#include <algorithm>
#include <exception>

bool IsCalibrationMode(const QString& key)
{
    static const QStringList modes = {QStringLiteral("CALIBRATIONENABLE"), QStringLiteral("CALENABLE"),
                                      QStringLiteral("CALIBRATION"),       QStringLiteral("EGRCALIBRATION"),
                                      QStringLiteral("ECHCALIBRATION"),    QStringLiteral("TUNINGENABLE")};
    return modes.contains(key, Qt::CaseInsensitive);
}

bool IsWorkingRegister(const QString& key)
{
    static const QStringList actions = {
        QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("CALCOMMAND"), QStringLiteral("CLBU"),
        QStringLiteral("CALVALUE"),           QStringLiteral("TUNINGCH"),   QStringLiteral("TUNINGVALUECH"),
        QStringLiteral("SETDEFAULTS")};
    // A channel's own (TUNINGCH2) is the same action on that channel.
    QString stem = key;
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    return IsCalibrationMode(key) || actions.contains(stem, Qt::CaseInsensitive);
}

void TSavedSettings::Keep(const QString& key, const QString& text) { kept_.emplace_back(key, text); }

void TSavedSettings::NoteWritten(const QString& key, const QString& text) { noteWritten(key, text); }

void TSavedSettings::NoteWritten(const QString& key) { noteWritten(key, std::nullopt); }

void TSavedSettings::noteWritten(const QString& key, const std::optional<QString>& text)
{
    const QString upper = key.toUpper();
    // What was written before the last give-back is no longer in the
    // register.
    if (!written_.contains(upper))
        writtenTexts_.remove(upper);
    written_.insert(upper);
    writtenTexts_[upper] << text;
    confirmed_.remove(upper);
}

void TSavedSettings::NoteConfirmed(const QString& key, const QString& text)
{
    const QString upper = key.toUpper();
    if (written_.contains(upper)) {
        writtenTexts_[upper] = {text};
        confirmed_.insert(upper);
    }
}

bool TSavedSettings::Changed(const QString& key, const QString& text) const
{
    const QString upper = key.toUpper();
    if (!written_.contains(upper))
        return false;
    const TprDevReg* reg = node_.Reg(key);
    if (text.isEmpty() || !reg)
        return true;
    const QList<std::optional<QString>> texts = writtenTexts_.value(upper);
    return texts.isEmpty() || std::ranges::any_of(texts, [&](const std::optional<QString>& written) {
               return !written || !reg->SameValue(*written, text);
           });
}

QStringList TSavedSettings::Left(const QHash<QString, QString>& unlanded) const
{
    QStringList lines;
    for (const auto& [key, text] : kept_) {
        const auto asked = unlanded.constFind(key.toUpper());
        if (asked == unlanded.cend() || !Changed(key, text))
            continue;
        if (const QString line = mayHold(key, *asked, text); !line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList TSavedSettings::LeftAsFound(const QStringList& keys) const
{
    QHash<QString, QString> asFound;
    for (const auto& [key, text] : kept_)
        if (keys.contains(key, Qt::CaseInsensitive))
            asFound.insert(key.toUpper(), text);
    return Left(asFound);
}

QHash<QString, QString> Unlanded(const TAskedWrites& asked, QHash<QString, QString> planned)
{
    for (const AskedWrite& write : asked.Writes()) {
        if (write.confirmed)
            planned.remove(write.key.toUpper());
        else
            planned.insert(write.key.toUpper(), write.text);
    }
    return planned;
}

QString TSavedSettings::mayHold(const QString& key, const QString& asked, const QString& kept) const
{
    const TprDevReg* reg = node_.Reg(key);
    const auto same = [reg](const QString& a, const QString& b) { return reg && reg->SameValue(a, b); };
    // The request's own write is among them: what the tool set before it
    // is what the instrument may still hold.
    const QList<std::optional<QString>> texts = writtenTexts_.value(key.toUpper());
    for (auto it = texts.crbegin(); it != texts.crend(); ++it) {
        if (!*it)
            return name(key);
        if (!same(**it, asked) && !same(**it, kept))
            return name(key, **it);
    }
    return {};
}

bool TSavedSettings::Unread(const QString& key) const
{
    for (const auto& [kept, text] : kept_)
        if (text.isEmpty() && kept.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TSavedSettings::Release(const QString& key)
{
    std::erase_if(kept_, [&key](const auto& kept) { return kept.first.compare(key, Qt::CaseInsensitive) == 0; });
}

void TSavedSettings::ReleaseAllBut(const QStringList& keys)
{
    std::erase_if(kept_, [&keys](const auto& kept) { return !keys.contains(kept.first, Qt::CaseInsensitive); });
}

QStringList TSavedSettings::Keys() const
{
    QStringList keys;
    for (const auto& [key, text] : kept_)
        keys << key;
    return keys;
}

bool TSavedSettings::Holds(const QString& key) const
{
    return std::any_of(kept_.begin(), kept_.end(),
                       [&key](const auto& kept) { return kept.first.compare(key, Qt::CaseInsensitive) == 0; });
}

QString TSavedSettings::name(const QString& key) const { return names_ ? names_->name(key) : key; }

QString TSavedSettings::name(const QString& key, const QString& text) const
{
    return names_ ? names_->named(key, text) : RegisterNames().named(key, text);
}

void TSavedSettings::Clear()
{
    kept_.clear();
    written_.clear();
    writtenTexts_.clear();
    confirmed_.clear();
}

Unrestored TSavedSettings::Restore(const std::function<void(int done, int total)>& step)
{
    // With the line gone nothing reaches the instrument: the program is
    // closing and has said why, so no write waits out its retries.
    if (platform::ending()) {
        Clear();
        return {};
    }
    const TGivingBack givingBack(node_);
    Unrestored left;
    const auto total = static_cast<int>(kept_.size());
    for (int done = 0; done < total; ++done) {
        const auto& [key, text] = kept_[static_cast<std::size_t>(done)];
        unrestored(left, key, text, restoreOne(key, text));
        if (step)
            step(done + 1, total);
    }
    Clear();
    return left;
}

Unrestored TSavedSettings::GiveBack(const QStringList& keys)
{
    if (platform::ending())
        return {};
    const TGivingBack givingBack(node_);
    Unrestored left;
    for (const QString& key : keys)
        for (const auto& [kept, text] : kept_)
            if (kept.compare(key, Qt::CaseInsensitive) == 0)
                unrestored(left, kept, text, restoreOne(kept, text));
    return left;
}

void TSavedSettings::unrestored(Unrestored& left, const QString& key, const QString& text, WriteOutcome given) const
{
    // A register the tool never wrote, or wrote only with the value it
    // found, holds what it held as far as the tool knows.
    if (given == WriteOutcome::Confirmed || !Changed(key, text))
        return;
    // That it holds the tool's value is known only where the instrument
    // confirmed that value and certainly did not take the give-back.
    const bool known = given == WriteOutcome::Refused && LastConfirmed(key);
    left.add(text.isEmpty() ? name(key) + QStringLiteral(": прежнее значение не прочитано") : name(key, text), known);
}

WriteOutcome TSavedSettings::restoreOne(const QString& key, const QString& text)
{
    // An empty text cannot be written back: the register's type refuses
    // it. It matters only where the dialog changed the register.
    if (text.isEmpty() || !node_.Reg(key))
        return written_.contains(key.toUpper()) ? WriteOutcome::Refused : WriteOutcome::Confirmed;
    try {
        // Given back, it holds what was kept until the tool writes it again.
        if (!node_.WriteParam(key, text))
            return node_.LastWrite();
        written_.remove(key.toUpper());
        confirmed_.remove(key.toUpper());
        return WriteOutcome::Confirmed;
    } catch (const std::exception&) {
        // A text the register cannot take back stays named; the others are
        // still written.
        return WriteOutcome::Refused;
    }
}

Unrestored& Unrestored::operator<<(const Unrestored& more)
{
    stayed << more.stayed;
    mayStay << more.mayStay;
    return *this;
}

bool Unrestored::remove(const QString& line) { return stayed.removeAll(line) + mayStay.removeAll(line) > 0; }

Remains RemainsIn(const QString& what)
{
    return {QStringLiteral("В приборе остались ") + what + QLatin1Char('.'),
            QStringLiteral("В приборе могут остаться ") + what + QLatin1Char('.')};
}

QString MaybeStayed(const QString& subject, const QString& rest)
{
    return subject + QStringLiteral(", возможно, ") + rest;
}

void ReportUnrestored(const Unrestored& left, const Remains& remains)
{
    if (const QString text = UnrestoredText(left, remains); !text.isEmpty())
        platform::errorBox(nullptr, text);
}

QString UnrestoredText(const Unrestored& left, const Remains& remains)
{
    // A guard that two give-backs each failed to lock again is one thing
    // left to say; one the instrument told of is not said again as possible.
    QStringList stayed = left.stayed;
    stayed.removeDuplicates();
    QStringList mayStay = left.mayStay;
    mayStay.removeDuplicates();
    for (const QString& line : stayed)
        mayStay.removeAll(line);
    QStringList lines;
    if (!stayed.isEmpty())
        lines << QStringLiteral("Не удалось восстановить значения параметров:") << stayed << remains.stayed;
    if (!mayStay.isEmpty())
        lines << QStringLiteral("Прибор не подтвердил восстановление значений параметров:") << mayStay
              << remains.mayStay;
    return lines.join(QStringLiteral("\r\n"));
}
