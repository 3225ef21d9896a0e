// The sixteen-channel module's tabs of a row per channel: its counters and
// its two revision-17 tabs. Sixteen channels side by side would not fit the
// window, so each channel is a row and each register a column.

#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/DiscreteParts.h"

using namespace discrete;
using namespace discrete::parts;
using namespace page;

namespace {

// A row per channel under its number.
QString RowCaption(int n) { return QStringLiteral("%1:").arg(n); }

QStringList Order(std::initializer_list<const char*> stems, int channels)
{
    QStringList order;
    for (const char* stem : stems)
        for (int n = 1; n <= channels; ++n)
            order << Key(stem, n);
    return order;
}

// The controls of a column kept to their content's width, so that a row
// fits the window.
void Widths(TabSheet& tab, const char* stem, int channels, int width)
{
    for (int n = 1; n <= channels; ++n)
        if (auto* w = tab.sheet()->findChild<QWidget*>(QString::fromLatin1(Name(stem, n))))
            w->setFixedWidth(width);
}

constexpr int kCounterWidth = 56;
constexpr int kFrontWidth = 68;
constexpr int kDirectionWidth = 88;
constexpr int kLongCounterWidth = 80;
constexpr int kPowerWidth = 56;
constexpr int kFunctionWidth = 118;
constexpr int kHundredthsWidth = 64;

} // namespace

void TBrensa420Form::BuildCounterRows()
{
    TabSheet& tab = TabFor(TabRole::Counters);
    tab.compact();
    const int channels = variant_.channels;
    tab.columns(QString(),
                {QStringLiteral("Все счетчики:"), QString(), QStringLiteral("Вкл.:"), QStringLiteral("Фронт:"),
                 QStringLiteral("Направление:"), QStringLiteral("Переполн.:"), QString()});
    ReadBuilder enable = tab.read(QStringLiteral("COUNTENABLE"));
    ReadBuilder front = tab.read(QStringLiteral("COUNTFRONT"));
    ReadBuilder direction = tab.read(QStringLiteral("COUNTDIRECTION"));
    ReadBuilder overflow = tab.read(QStringLiteral("OVFFLAGS"));
    for (int n = 1; n <= channels; ++n) {
        tab.read(Key("COUNTER", n))
            .input(Name("edCounter", n).constData(), RowCaption(n), IntRange(0, 65535))
            .maxLength(5)
            .tag(n - 1);
        // The tenth keeps the name the module's documents give it.
        BuildReset(tab, n == 10 ? QStringLiteral("BbbResetCounter10") : QString::fromLatin1(Name("bbResetCounter", n)),
                   n - 1, QString(), QStringLiteral("Сброс счетчика"), QStringLiteral("COUNTRESET"));
        enable.functionBit(Name("chbEnableCounter", n).constData(), QString(), n - 1);
        front
            .bitField(Name("cbFront", n).constData(), QString(), {QStringLiteral("Фронт"), QStringLiteral("Спад")},
                      BitField{n - 1, 1})
            .narrow(6)
            .tag(n - 1);
        direction
            .bitField(Name("cbDirection", n).constData(), QString(),
                      {QStringLiteral("Прямой"), QStringLiteral("Обратный")}, BitField{n - 1, 1})
            .narrow(8)
            .tag(n - 1);
        overflow.indicator(Name(variant_.overflowLamp, n).constData(), QString(), BitSet(n - 1))
            .help(kLampHelp)
            .tag(n - 1);
        BuildReset(tab, QString::fromLatin1(Name("bbOverflowReset", n)), n - 1, QString(),
                   QStringLiteral("Сброс переполнения"), QStringLiteral("FLAGRESET"));
    }
    tab.endColumns();
    tab.readOrder(Order({"COUNTER"}, channels) << QStringLiteral("COUNTENABLE") << QStringLiteral("OVFFLAGS")
                                               << QStringLiteral("COUNTFRONT") << QStringLiteral("COUNTDIRECTION"));
    tab.scrolls();
    tab.narrowColumns(kCounterWidth, kChannelSpacing);
    Widths(tab, "edCounter", channels, kCounterWidth);
    Widths(tab, "cbFront", channels, kFrontWidth);
    Widths(tab, "cbDirection", channels, kDirectionWidth);
}

void TBrensa420Form::BuildExtraInOutRows()
{
    TabSheet& tab = TabFor(TabRole::ExtraInOut);
    tab.compact();
    // The operating time's long caption lies across the columns.
    tab.plainRowsAcrossColumns();
    const int channels = variant_.channels;
    tab.columns(QString(), {QStringLiteral("Счетчик:"), QStringLiteral("Сброс:"), QStringLiteral("Переполнение:"),
                            QString(), QStringLiteral("Выходная\nмощность:")});
    ReadBuilder overflow = tab.read(QStringLiteral("OVERFLOW"));
    for (int n = 1; n <= channels; ++n) {
        tab.read(Key("COUNTERB", n))
            .input(Name("edCounterB", n).constData(), RowCaption(n), kCounterBRange)
            .writes(write::Numbered{QStringLiteral("COUNTERB"), n})
            .maxLength(16)
            .help(285);
        // The buttons keep the names the module's documents give them.
        BuildReset(tab, QStringLiteral("BitBtn%1").arg(15 + n), n - 1, QString(), QStringLiteral("Сброс счетчика"),
                   QStringLiteral("COUNTRESET"));
        overflow.indicator(Name("lcOverflow", n).constData(), QString(), BitSet(n - 1)).help(369).tag(n - 1);
        BuildReset(tab, n == 1 ? QStringLiteral("bbResetOverflow") : QStringLiteral("BitBtn%1").arg(n - 1), n - 1,
                   QString(), QStringLiteral("Сброс переполнения"), QStringLiteral("FLAGRESET"));
        tab.read(Key("SETPOWER", n))
            .display(Name("edOutPower", n).constData(), QString(), Fixed(1))
            .maxLength(16)
            .help(286)
            .tag(n);
    }
    tab.endColumns();
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .focus(Focus::Kept)
        .help(312);
    tab.readOrder(Order({"COUNTERB"}, channels)
                  << QStringLiteral("OVERFLOW") << Order({"SETPOWER"}, channels) << QStringLiteral("OPERATINGTIME"));
    tab.scrolls();
    tab.narrowColumns(kPowerWidth, kChannelSpacing);
    Widths(tab, "edCounterB", channels, kLongCounterWidth);
    Widths(tab, "edOutPower", channels, kPowerWidth);
}

void TBrensa420Form::BuildExtraParameterRows()
{
    TabSheet& tab = TabFor(TabRole::ExtraParameters);
    tab.compact();
    const int channels = variant_.channels;
    tab.columns(QString(), {QStringLiteral("Функция выхода"), QStringLiteral("Период\nШИМ,\nх0,01 с"),
                            QStringLiteral("Время\nавтовозврата,\nх0,01 с"), QStringLiteral("Уставка\nмощности,\n%")});
    for (int n = 1; n <= channels; ++n) {
        tab.read(Key("OUTDIGFUNC", n))
            .choice(Name("cbOutDigFunc", n).constData(), RowCaption(n),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл"), QStringLiteral("ШИМ"),
                     QStringLiteral("Импульс ШИМ")},
                    Offset(1))
            .writes(write::Numbered{QStringLiteral("OUTDIGFUNC"), n})
            .narrow(8)
            .help(299);
        const struct {
            const char* stem;
            const char* edit;
            Range range;
            Format format;
        } entries[] = {
            {"TPWM", "edPWM", kHundredthsRange, AsText()},
            {"SRTIME", "edSRTime", kHundredthsRange, AsText()},
            {"SETPOWER", "edHostPower", Percent(), Fixed(2)},
        };
        for (const auto& e : entries)
            tab.read(Key(e.stem, n))
                .input(Name(e.edit, n).constData(), QString(), e.range, e.format)
                .writes(write::Numbered{QString::fromLatin1(e.stem), n})
                .help(300);
    }
    tab.endColumns();
    tab.readOrder(Order({"OUTDIGFUNC", "SETPOWER", "TPWM", "SRTIME"}, channels));
    tab.scrolls();
    tab.narrowColumns(kHundredthsWidth, kSpacing);
    Widths(tab, "cbOutDigFunc", channels, kFunctionWidth);
    for (const char* stem : {"edPWM", "edSRTime", "edHostPower"})
        Widths(tab, stem, channels, kHundredthsWidth);
}
