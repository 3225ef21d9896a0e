#include "core/page/RegisterNames.h"

#include "core/registers/NumberText.h"

void RegisterNames::add(const QString& key, const QString& caption)
{
    const QString upper = key.toUpper();
    if (!caption.isEmpty() && !captions_.contains(upper))
        captions_.insert(upper, caption);
}

void RegisterNames::addPassword(const QString& key) { passwords_.insert(key.toUpper()); }

QString RegisterNames::caption(const QString& key) const { return captions_.value(key.toUpper()); }

bool RegisterNames::password(const QString& key) const { return passwords_.contains(key.toUpper()); }

QString RegisterNames::name(const QString& key) const
{
    const QString shown = caption(key);
    return shown.isEmpty() ? key : shown + QStringLiteral(" (") + key + QLatin1Char(')');
}

void RegisterNames::addItems(const QString& key, const QHash<qint64, QString>& items)
{
    const QString upper = key.toUpper();
    if (!items.isEmpty() && !items_.contains(upper))
        items_.insert(upper, items);
}

QString RegisterNames::value(const QString& key, const QString& value) const
{
    if (password(key))
        return QStringLiteral("***");
    const auto list = items_.constFind(key.toUpper());
    qint64 code = 0;
    if (list != items_.constEnd() && numtext::tryInt64(value, code))
        if (const auto item = list->constFind(code); item != list->constEnd())
            return *item;
    return value;
}

QString RegisterNames::named(const QString& key, const QString& value) const
{
    return name(key) + QStringLiteral(" = ") + this->value(key, value);
}
