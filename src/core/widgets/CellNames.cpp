/*
 * Builds accessible names for grid cells from the row's caption and the column's head, both
 * cleaned first.
 */
#include "core/widgets/CellNames.h"

#include <QWidget>
#include <algorithm>

QString PlainCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    // Outer spaces are gone by now, so "Range :: " loses both colons here and the space left
    // before them below.
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString CellName(const QString& row, const QString& head)
{
    const QString caption = PlainCaption(row);
    const QString column = PlainCaption(head);
    if (caption.isEmpty() || column.isEmpty())
        return caption.isEmpty() ? column : caption;
    if (std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
        return column + QLatin1Char(' ') + caption;
    return caption + QStringLiteral(": ") + column;
}

void NameCell(QWidget* control, const QString& row, const QString& head)
{
    control->setAccessibleName(CellName(row, head));
}
