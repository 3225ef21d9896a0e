/*
 * Collects captions, value texts and password marks for registers and builds from them the text a
 * user sees. Keys are stored in upper case, so lookups ignore case. The first entry for a key
 * wins, which makes the order of the add calls matter.
 */
#include "core/page/RegisterNames.h"

#include "core/registers/NumberText.h"

void RegisterNames::add(const QString& key, const QString& caption)
{
    const QString upper = key.toUpper();
    // An empty caption is not stored, so a later call can still name the key.
    if (!caption.isEmpty() && !captions_.contains(upper))
        captions_.insert(upper, caption);
}

void RegisterNames::addPassword(const QString& key) { passwords_.insert(key.toUpper()); }

QString RegisterNames::caption(const QString& key) const { return captions_.value(key.toUpper()); }

bool RegisterNames::password(const QString& key) const { return passwords_.contains(key.toUpper()); }

QString RegisterNames::name(const QString& key) const
{
    const QString shown = caption(key);
    // With both parts the result is "Mode (KEY)"; if one is empty, the other stands alone.
    if (shown.isEmpty() || key.isEmpty())
        return shown.isEmpty() ? key : shown;
    return shown + QStringLiteral(" (") + key + QLatin1Char(')');
}

void RegisterNames::addItems(const QString& key, const QHash<qint64, QString>& items)
{
    const QString upper = key.toUpper();
    if (!items.isEmpty() && !items_.contains(upper))
        items_.insert(upper, items);
}

void RegisterNames::addBox(const QString& key, const Ticks& ticks)
{
    const QString upper = key.toUpper();
    // A key with a list takes no box. Added the other way round both stay, and value() tries the
    // list first.
    if (ticks && !boxes_.contains(upper) && !items_.contains(upper))
        boxes_.insert(upper, ticks);
}

void RegisterNames::addBox(const QString& key)
{
    addBox(key, [](qint64 value) { return std::optional<bool>(value > 0); });
}

void RegisterNames::addJoined(const Joined& joined)
{
    if (joined.keys.size() < 2 || joined.caption.isEmpty() || !joined.combine)
        return;
    // Pushed before the loop, which stores the new entry's index as size() - 1. A key shared by
    // two groups keeps pointing to the first.
    joined_.push_back(joined);
    for (const QString& key : joined.keys)
        if (!joinedBy_.contains(key.toUpper()))
            joinedBy_.insert(key.toUpper(), joined_.size() - 1);
}

const RegisterNames::Joined* RegisterNames::joined(const QString& key) const
{
    const auto it = joinedBy_.constFind(key.toUpper());
    return it == joinedBy_.constEnd() ? nullptr : &joined_[*it];
}

QString RegisterNames::value(const QString& key, const QString& value) const
{
    // Tested before anything else, so neither an item text nor the raw value of a password gets
    // out, through named() either.
    if (password(key))
        return QStringLiteral("***");
    const QString upper = key.toUpper();
    const auto list = items_.constFind(upper);
    qint64 code = 0;
    // A code missing from the list falls through to the box, and a box that returns none falls
    // through to the raw text.
    if (list != items_.constEnd() && numtext::tryInt64(value, code))
        if (const auto item = list->constFind(code); item != list->constEnd())
            return *item;
    const auto box = boxes_.constFind(upper);
    if (box != boxes_.constEnd() && numtext::tryInt64(value, code))
        if (const std::optional<bool> ticked = (*box)(code))
            return *ticked ? QStringLiteral("да") : QStringLiteral("нет");
    return value;
}

QString RegisterNames::named(const QString& key, const QString& value) const
{
    return name(key) + QStringLiteral(" = ") + this->value(key, value);
}
