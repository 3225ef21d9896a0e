/*
 * Gathers port names from the system and the environment into one tidy list, and holds the single
 * enumerator the program asks for them.
 */
#include "core/link/PortEnumerator.h"

#include <QSerialPortInfo>
#include <algorithm>

QStringList NormalisePortNames(QStringList names)
{
    // NULs go first, so that names differing only in them merge and a name of nothing else is
    // dropped as empty.
    for (QString& n : names)
        while (n.endsWith(QChar(0)))
            n.chop(1);
    names.removeAll(QString());
    // Duplicates are matched with case, so COM3 and com3 both stay.
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList SystemPortEnumerator::ports()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    const QString extra = qEnvironmentVariable("TELVANE_EXTRA_PORTS");
    names << extra.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return NormalisePortNames(names);
}

namespace {
std::unique_ptr<PortEnumerator>& slot()
{
    static std::unique_ptr<PortEnumerator> e = std::make_unique<SystemPortEnumerator>();
    return e;
}
} // namespace

PortEnumerator& portEnumerator() { return *slot(); }

void setPortEnumerator(std::unique_ptr<PortEnumerator> e)
{
    // Replacing destroys the old enumerator, so references from portEnumerator() must not be kept
    // across this call; null restores the system one.
    slot() = e ? std::move(e) : std::make_unique<SystemPortEnumerator>();
}
