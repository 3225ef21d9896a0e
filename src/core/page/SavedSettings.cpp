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
}

void TSavedSettings::NoteConfirmed(const QString& key, const QString& text)
{
    const QString upper = key.toUpper();
    if (written_.contains(upper))
        writtenTexts_[upper] = {text};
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
}

QStringList TSavedSettings::Restore(const std::function<void(int done, int total)>& step)
{
    // With the line gone nothing reaches the instrument: the program is
    // closing and has said why, so no write waits out its retries.
    if (platform::ending()) {
        Clear();
        return {};
    }
    const TGivingBack givingBack(node_);
    QStringList left;
    const auto total = static_cast<int>(kept_.size());
    for (int done = 0; done < total; ++done) {
        const auto& [key, text] = kept_[static_cast<std::size_t>(done)];
        if (!restoreOne(key, text))
            if (const QString line = unrestored(key, text); !line.isEmpty())
                left << line;
        if (step)
            step(done + 1, total);
    }
    Clear();
    return left;
}

QStringList TSavedSettings::GiveBack(const QStringList& keys)
{
    if (platform::ending())
        return {};
    const TGivingBack givingBack(node_);
    QStringList left;
    for (const QString& key : keys)
        for (const auto& [kept, text] : kept_)
            if (kept.compare(key, Qt::CaseInsensitive) == 0 && !restoreOne(kept, text))
                if (const QString line = unrestored(kept, text); !line.isEmpty())
                    left << line;
    return left;
}

QString TSavedSettings::unrestored(const QString& key, const QString& text) const
{
    // A register the tool never wrote, or wrote only with the value it
    // found, holds what it held as far as the tool knows.
    if (!Changed(key, text))
        return {};
    return text.isEmpty() ? name(key) + QStringLiteral(": прежнее значение не прочитано") : name(key, text);
}

bool TSavedSettings::restoreOne(const QString& key, const QString& text)
{
    // An empty text cannot be written back: the register's type refuses
    // it. It matters only where the dialog changed the register.
    if (text.isEmpty())
        return !written_.contains(key.toUpper());
    try {
        // Given back, it holds what was kept until the tool writes it again.
        if (!node_.WriteParam(key, text))
            return false;
        written_.remove(key.toUpper());
        return true;
    } catch (const std::exception&) {
        // A text the register cannot take back stays named; the others are
        // still written.
        return false;
    }
}

void ReportUnrestored(const QStringList& lines, const QString& remains)
{
    if (const QString text = UnrestoredText(lines, remains); !text.isEmpty())
        platform::errorBox(nullptr, text);
}

QString UnrestoredText(const QStringList& lines, const QString& remains)
{
    if (lines.isEmpty())
        return {};
    // A guard that two give-backs each failed to lock again is one thing
    // left to say.
    QStringList said = lines;
    said.removeDuplicates();
    return QStringLiteral("Не удалось восстановить значения параметров:\r\n") + said.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\n") + remains;
}
