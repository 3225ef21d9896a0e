#pragma once
// Rows of a block made one for each of a list: a row per channel, its
// caption the channel's, each control then placed by its unit's row.
//
//     const std::vector<Row> channels = rowsOf(tab.rows(heading, heads), repeat(4), QStringLiteral("%1:"));
//     tab.read(u.key("FILTER")).choice(u.name("cbFilter"), channels.at(std::size_t(u.index())).at(kFilter), ...);

#include "core/page/PageLayout.h"
#include "core/page/Units.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace page {

// A row for each caption, in order.
inline std::vector<Row> rowsOf(const Rows& rows, const QStringList& captions)
{
    std::vector<Row> made;
    made.reserve(std::size_t(captions.size()));
    for (const QString& caption : captions)
        made.push_back(rows.row(caption));
    return made;
}

// A row for each unit, in order, its caption the pattern with the unit's
// number ("Вход %1:").
inline std::vector<Row> rowsOf(const Rows& rows, const std::vector<Unit>& units, const QString& pattern)
{
    std::vector<Row> made;
    made.reserve(units.size());
    for (const Unit& u : units)
        made.push_back(rows.row(u.text(pattern)));
    return made;
}

} // namespace page
