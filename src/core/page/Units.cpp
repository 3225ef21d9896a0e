/*
 * Makes the names of repeated units; register keys, control names and key lists all go through one
 * helper, so stem and number join by one rule.
 */
#include "core/page/Units.h"

#include <QStringList>
#include <algorithm>

namespace page {

namespace {

QByteArray Numbered(const char* stem, int number)
{
    QByteArray text(stem);
    const QByteArray digits = QByteArray::number(number);
    const qsizetype mark = text.indexOf('#');
    if (mark < 0)
        return text + digits;
    return text.replace(mark, 1, digits);
}

} // namespace

QString Unit::key(const char* stem) const { return QString::fromLatin1(Numbered(stem, number_)); }

QByteArray Unit::name(const char* stem) const { return Numbered(stem, number_); }

std::vector<Unit> repeat(int count, int first)
{
    std::vector<Unit> units;
    // A negative count cast to size_t would be a huge reserve; taken as 0, it gives an empty list.
    units.reserve(std::size_t(std::max(0, count)));
    for (int n = first; n < first + count; ++n)
        units.emplace_back(n, first);
    return units;
}

QStringList keys(const char* stem, int count, int first)
{
    QStringList list;
    for (const Unit& u : repeat(count, first))
        list << u.key(stem);
    return list;
}

} // namespace page
