#include "devices/iomodules/AnalogInputTabs.h"

#include "core/page/Units.h"

#include <QLabel>

using namespace page;

namespace {

constexpr int kLongestBound = 16;
constexpr int kBoundWidth = 64;
constexpr int kCellSpacing = 2;
// The largest bound the module takes, whose single-precision value the
// entry is tested on.
constexpr double kLargestBound = 3.4e37;

QStringList rowCaptions(int inputs)
{
    QStringList captions;
    for (const Unit& u : repeat(inputs))
        captions << u.text(QStringLiteral("%1:"));
    return captions;
}

} // namespace

void iomodules::BuildInputParams(TabSheet& tab, int inputs, const QStringList& types)
{
    enum { kType, kPriority, kFilter };
    const Rows rows =
        tab.rows(QStringLiteral("Каналы:"),
                 {QStringLiteral("Тип датчика:"), QStringLiteral("Приоритет:"), QStringLiteral("Код фильтра:")},
                 rowCaptions(inputs));
    const std::vector<Unit> units = repeat(inputs);
    for (const Unit& u : units)
        tab.read(u.key("PRIOR"))
            .choice(u.name("cbPriority"), rows.at(u.index(), kPriority),
                    {QStringLiteral("Нет опроса"), QStringLiteral("Низкий"), QStringLiteral("Средний"),
                     QStringLiteral("Высокий")})
            .tag(u.index());
    for (const Unit& u : units)
        tab.read(u.key("INPTYPE")).choice(u.name("cbInpType"), rows.at(u.index(), kType), types).tag(u.index());
    for (const Unit& u : units)
        tab.read(u.key("FILTER"))
            .choice(u.name("cbFilter"), rows.at(u.index(), kFilter),
                    {QStringLiteral("0 (Отключен)"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("4"), QStringLiteral("5")})
            .tag(u.index());
}

void iomodules::BuildScaling(TabSheet& tab, const Scaling& scaling)
{
    enum { kEnable, kBound, kSource, kArrow, kTarget, kSqrt };
    // Two rows an input: its lower bounds, then its upper ones.
    QStringList captions;
    for (const Unit& u : repeat(scaling.inputs))
        captions << u.text(QStringLiteral("%1:")) << QString();
    QStringList heads{QStringLiteral("Разрешение:"), QStringLiteral("Границы:"), QStringLiteral("Источник:"), QString(),
                      QStringLiteral("Результат:")};
    QStringList headNames{QString(), QString(), QString(), QString(), QString()};
    if (scaling.squareRoot) {
        heads << QStringLiteral("Кв. корень:");
        headNames << QStringLiteral("lbSqrt");
    }
    const Rows rows = tab.rows(QStringLiteral("Каналы:"), heads, captions, headNames);
    tab.compact();
    const std::vector<Unit> inputs = repeat(scaling.inputs);
    const auto lower = [](const Unit& u) { return 2 * u.index(); };
    const auto upper = [](const Unit& u) { return 2 * u.index() + 1; };
    for (const Unit& u : inputs) {
        tab.layout().add(rows.at(lower(u), kBound), new QLabel(QStringLiteral("Нижняя:"), tab.sheet()));
        tab.layout().add(rows.at(upper(u), kBound), new QLabel(QStringLiteral("Верхняя:"), tab.sheet()));
        for (const int r : {lower(u), upper(u)})
            tab.layout().add(rows.at(r, kArrow), new QLabel(QStringLiteral("-->"), tab.sheet()));
    }
    ReadBuilder enabled = tab.read(QStringLiteral("MAPENABLE"));
    for (const Unit& u : inputs)
        enabled.functionBit(u.name("chbEnableScale"), rows.at(lower(u), kEnable), u.index());
    // The bounds are written as typed, once their single-precision value
    // lies within what the module takes.
    const Range bound = DecimalRange(-kLargestBound, kLargestBound);
    const auto entry = [&](const Unit& u, const char* stem, const char* name, int row, int column) {
        tab.read(u.key(stem))
            .input(u.name(name), rows.at(row, column), bound, scaling.bounds)
            .maxLength(kLongestBound)
            .tag(u.index());
    };
    for (const Unit& u : inputs) {
        entry(u, "LBS", "edLMarginSource", lower(u), kSource);
        entry(u, "HBS", "edHMarginSource", upper(u), kSource);
        entry(u, "LBT", "edLMarginTarget", lower(u), kTarget);
        entry(u, "HBT", "edHMarginTarget", upper(u), kTarget);
    }
    if (scaling.squareRoot) {
        ReadBuilder root = tab.read(QStringLiteral("SQRT"));
        for (const Unit& u : inputs)
            root.functionBit(u.name("chbSqrt"), rows.at(lower(u), kSqrt), u.index());
    }
    // Six columns and their heads fit the smallest window.
    tab.narrowColumns(kBoundWidth, kCellSpacing);
}
