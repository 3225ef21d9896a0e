// The self-return module's tab of output functions: a row per output, its
// function and the time after which it returns, typed as seconds or as a
// time of day and shown as a time of day.

#include "devices/discrete/Brensa420Unit.h"

#include "core/page/PageLayout.h"
#include "devices/discrete/DiscreteParts.h"

#include "core/features/TimeOfDay.h"
#include "devices/discrete/prDiscrete.h"

using namespace discrete;
using namespace discrete::parts;
using namespace page;

namespace {

constexpr int kFunctionHelp = 299;
constexpr int kTimeHelp = 300;
constexpr int kFunctionWidth = 236;
constexpr int kTimeWidth = 80;

} // namespace

void TBrensa420Form::BuildOutputFunctionsTab()
{
    TabSheet& tab = TabFor(TabRole::OutputFunctions);
    tab.compact();
    const std::vector<Unit> units = repeat(variant_.channels);
    ColumnHeads heads;
    const int function = heads.add("Функция выхода");
    const int time = heads.add("Уставка\n(с или чч:мм:сс)");
    // A row per channel: its function, then its time.
    const std::vector<Row> rows = rowsOf(tab.rows(QString(), heads.texts()), units, QStringLiteral("%1:"));
    for (const Unit& u : units)
        // The function's code is its item.
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), rows.at(std::size_t(u.index())).at(function),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл")})
            .help(kFunctionHelp)
            .tag(u.number())
            .fixedWidth(kFunctionWidth);
    for (const Unit& u : units) {
        const QString key = u.key("SRTIME");
        tab.read(key)
            .input(u.name("edSRTime"), rows.at(std::size_t(u.index())).at(time), RangeSource{}, SecondsAsTime())
            .writes(WritesSeconds(key, TprBrensa422::ParseSRTime))
            .stores(InRange(IntRange(0, TprBrensa422::kLongestSRTime)))
            // A time that does not parse only turns red.
            .refusedSilently()
            .tag(u.number())
            .help(kTimeHelp)
            .fixedWidth(kTimeWidth);
    }
    tab.scrolls();
    tab.narrowColumns(kTimeWidth, kSpacing);
}
