// The self-return module's tab of output functions: a row per output, its
// function and the time after which it returns, typed as seconds or as a
// time of day and shown as a time of day.

#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/DiscreteParts.h"

#include "core/page/TimeOfDay.h"
#include "devices/discrete/prBrensa422.h"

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
    const int channels = variant_.channels;
    tab.columns(QString(), {QStringLiteral("Функция выхода"), QStringLiteral("Уставка\n(с или чч:мм:сс)")});
    QStringList order;
    for (int n = 1; n <= channels; ++n) {
        // The function's code is its item.
        tab.read(Key("OUTDIGFUNC", n))
            .choice(Name("cbOutDigFunc", n).constData(), QStringLiteral("%1:").arg(n),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл")})
            .writes(write::Numbered{QStringLiteral("OUTDIGFUNC"), n})
            .help(kFunctionHelp);
        const QString time = Key("SRTIME", n);
        tab.read(time)
            .input(Name("edSRTime", n).constData(), QString(), RangeSource{}, SecondsAsTime())
            .writes(WritesSeconds(time, TprBrensa422::ParseSRTime))
            .stores(InRange(IntRange(0, TprBrensa422::kLongestSRTime)))
            // A time that does not parse only turns red.
            .refusedSilently()
            .tag(n)
            .help(kTimeHelp);
        order << Key("OUTDIGFUNC", n);
    }
    tab.endColumns();
    for (int n = 1; n <= channels; ++n)
        order << Key("SRTIME", n);
    tab.readOrder(order);
    tab.scrolls();
    tab.narrowColumns(kTimeWidth, kSpacing);
    for (int n = 1; n <= channels; ++n) {
        tab.sheet()->findChild<QWidget*>(QString::fromLatin1(Name("cbOutDigFunc", n)))->setFixedWidth(kFunctionWidth);
        tab.sheet()->findChild<QWidget*>(QString::fromLatin1(Name("edSRTime", n)))->setFixedWidth(kTimeWidth);
    }
}
