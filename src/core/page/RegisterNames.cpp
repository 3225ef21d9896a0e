#include "core/page/RegisterNames.h"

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

QString RegisterNames::named(const QString& key, const QString& value) const
{
    return name(key) + QStringLiteral(" = ") + (password(key) ? QStringLiteral("***") : value);
}
