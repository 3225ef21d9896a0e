// The channel tabs of the discrete modules' page: inputs and outputs,
// indication, counters, and the two tabs of a revision-17 module. Each row
// is one register and a control per channel; a check box or a lamp shows
// its channel's bit (1 << Tag).

#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/DiscreteParts.h"

#include "core/registers/NumberText.h"
#include "devices/discrete/prDiscreteModule.h"

using namespace discrete;
using namespace page;

using namespace discrete::parts;

void TBrensa420Form::BuildInOutTab()
{
    TabSheet& tab = TabFor(TabRole::InOut);
    tab.compact();
    const int channels = variant_.channels;
    // Sixteen heads keep to their numbers, so that the columns fit.
    const char* head = variant_.channelRows ? "%1" : "%1:";
    if (variant_.channelRows)
        tab.plainRowsAcrossColumns();
    tab.columns(QStringLiteral("Каналы:"), Heads(channels, head));
    if (variant_.directions) {
        // A channel's direction changes nothing else: every row stays.
        ReadBuilder direction = tab.read(QStringLiteral("DIRECTION"));
        for (int n = 1; n <= channels; ++n)
            direction.functionBit(Name("chbInpDirection", n).constData(), Caption(n, "Направление\n - как выходы:"),
                                  n - 1);
    }
    ReadBuilder inputs = tab.read(QStringLiteral("DIGINPUT"));
    for (int n = 1; n <= channels; ++n)
        inputs.indicator(Name("lcIn", n).constData(), Caption(n, "Входы:"), BitSet(n - 1)).help(kLampHelp).tag(n - 1);
    ReadBuilder inversion = tab.read(QStringLiteral("INPUTLOGIC"));
    for (int n = 1; n <= channels; ++n)
        inversion.functionBit(Name("chbInv", n).constData(), Caption(n, "Инверсия:"), n - 1);
    const struct {
        const char* key;
        const char* lamp;
        const char* caption;
        const char* label;
    } latches[] = {
        {"LHDIGINPUT", "lcHLatch", "Защелка \"1\":", "lbLastch1"},
        {"LLDIGINPUT", "lcLLatch", "Защелка \"0\":", "lbLatch0"},
    };
    for (const auto& l : latches) {
        ReadBuilder word = tab.read(QString::fromLatin1(l.key));
        for (int n = 1; n <= channels; ++n) {
            IndicatorDecl lamp = word.indicator(Name(l.lamp, n).constData(), Caption(n, l.caption), BitSet(n - 1))
                                     .help(kLampHelp)
                                     .tag(n - 1);
            if (n == 1)
                lamp.labelName(l.label);
        }
    }
    BuildResets(tab, Names("bbLatchReset", channels), QStringLiteral("Сброс:"), QStringLiteral("Сброс защелок"),
                QStringLiteral("RSTLATCH"));
    const QStringList filters = {QStringLiteral("0 мс"), QStringLiteral("35 мс"), QStringLiteral("70 мс"),
                                 QStringLiteral("140 мс")};
    // Each list filters a group of four channels: with more than four, the
    // lists stand under their groups' numbers.
    // lists stand in rows of their own, each naming its channels.
    const int perFilter = channels / 4;
    if (perFilter > 1)
        tab.endColumns();
    for (int n = 1; n <= 4; ++n)
        tab.read(Key("FILTER", n))
            .choice(Name("cbFilter", n).constData(),
                    perFilter > 1
                        ? QStringLiteral("ПВ фильтра, каналы %1–%2:").arg(perFilter * (n - 1) + 1).arg(perFilter * n)
                        : Caption(n, "ПВ фильтра:"),
                    filters, FilterMap())
            .narrow(6)
            .tag(n - 1);
    tab.columns(QStringLiteral("Каналы:"), Heads(channels, head));
    const struct {
        const char* key;
        const char* box;
        const char* caption;
    } outputs[] = {
        {"DIGOUTPUT", "chbOut", "Выходы:"},
        {"PUPDIGOUTPUT", "chbPUP", "Выходы PUP:"},
        {"SAFEDIGOUTPUT", "chbSAFE", "Выходы SAFE:"},
    };
    for (const auto& o : outputs) {
        ReadBuilder word = tab.read(QString::fromLatin1(o.key));
        for (int n = 1; n <= channels; ++n)
            word.functionBit(Name(o.box, n).constData(), Caption(n, o.caption), n - 1);
    }
    ReadBuilder saved = tab.read(QStringLiteral("SAVOUTPUT"));
    for (int n = 1; n <= channels; ++n)
        saved.indicator(Name("lcSaved", n).constData(), Caption(n, "Сохраненные:"), BitSet(n - 1))
            .help(kLampHelp)
            .tag(n - 1);
    tab.endColumns();
    // The long questions stand across the tab, each over its list.
    ReadBuilder control = tab.read(QStringLiteral("OUTCONTROL"));
    tab.heading(QStringLiteral("При включении питания модуля на выходах установить:"));
    control
        .bitField("cbOnPUP", QStringLiteral(" "), {QStringLiteral("Выходы PUP"), QStringLiteral("Сохраненные выходы")},
                  BitField{0, 1})
        .tag(0);
    tab.heading(QStringLiteral("При потере связи по сети на выходах установить:"));
    control
        .bitField("cbOnWD", QStringLiteral(" "), {QStringLiteral("Выходы (текущие)"), QStringLiteral("Выходы SAFE")},
                  BitField{1, 1})
        .tag(1);
    QStringList order = {QStringLiteral("DIGINPUT"),      QStringLiteral("INPUTLOGIC"), QStringLiteral("LHDIGINPUT"),
                         QStringLiteral("LLDIGINPUT"),    QStringLiteral("DIGOUTPUT"),  QStringLiteral("PUPDIGOUTPUT"),
                         QStringLiteral("SAFEDIGOUTPUT"), QStringLiteral("SAVOUTPUT"),  QStringLiteral("FILTER1"),
                         QStringLiteral("FILTER2"),       QStringLiteral("FILTER3"),    QStringLiteral("FILTER4")};
    if (variant_.directions)
        order.prepend(QStringLiteral("DIRECTION"));
    tab.readOrder(order);
    if (variant_.channelRows)
        tab.scrolls();
    tab.narrowColumns(variant_.channelRows ? kChannelCellWidth : kCellWidth,
                      variant_.channelRows ? kChannelSpacing : kSpacing);
}

void TBrensa420Form::BuildIndicationTab()
{
    TabSheet& tab = TabFor(TabRole::Indication);
    // Sixteen indicators: the list and the note lie across the columns.
    if (variant_.indicatorGroup != variant_.channels)
        tab.plainRowsAcrossColumns();
    tab.read({QStringLiteral("ICON1"), QStringLiteral("ICON2")},
             [](const QStringList& texts) {
                 return QString::number(numtext::toInt64(texts.value(0)) + 256 * numtext::toInt64(texts.value(1)));
             })
        .choice("cbIndControl", QStringLiteral("Управление индикацией:"),
                {QStringLiteral("Тест"), QStringLiteral("По сети RS-485"), QStringLiteral("Входы"),
                 QStringLiteral("Выходы"), QStringLiteral("Входы и выходы")},
                {IndicationIndex, IndicationCode})
        // The high byte first; the low byte is written whatever became of it.
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            const qint64 code = numtext::toInt64(text);
            p.Write(QStringLiteral("ICON2"), QString::number(code / 256));
            p.Write(QStringLiteral("ICON1"), QString::number(code % 256));
            return true;
        }});
    tab.heading(QStringLiteral("Следующие параметры отображаются только при индикации по сети RS-485:"));
    // Each group of indicators is a register of its own, a bit per channel
    // of the group.
    // Two groups: the inputs' and the outputs' indicators of a module whose
    // group holds every channel, else the channels in two halves.
    const int group = variant_.indicatorGroup;
    const bool byDirection = group == variant_.channels;
    const char* const groupHeads[] = {"DI:", "DO:"};
    for (int g = 1; g <= 2; ++g) {
        QStringList heads;
        for (int bit = 0; bit < group; ++bit)
            heads << QStringLiteral("%1:").arg(byDirection ? bit + 1 : (g - 1) * group + bit + 1);
        const QString head = byDirection ? QString::fromUtf8(groupHeads[g - 1]) : QString();
        tab.columns(g == 1 ? QStringLiteral("Индикаторы:") + (head.isEmpty() ? QString() : QLatin1Char(' ') + head)
                           : head,
                    heads);
        const struct {
            const char* stem;
            const char* box;
            const char* caption;
        } rows[] = {{"IND", "chbInd", "Включить:"}, {"INDFL", "chbFlash", "Мерцание:"}, {"INDPH", "chbPhase", "Фаза:"}};
        for (const auto& r : rows) {
            ReadBuilder word = tab.read(QStringLiteral("GR%1").arg(g) + QString::fromLatin1(r.stem));
            for (int bit = 0; bit < group; ++bit) {
                const int n = (g - 1) * group + bit + 1;
                word.functionBit(Name(r.box, n).constData(), Caption(bit + 1, r.caption), bit);
            }
        }
    }
    tab.endColumns();
    tab.readOrder({QStringLiteral("ICON1"), QStringLiteral("GR1IND"), QStringLiteral("GR2IND"),
                   QStringLiteral("GR1INDFL"), QStringLiteral("GR2INDFL"), QStringLiteral("GR1INDPH"),
                   QStringLiteral("GR2INDPH")});
}

void TBrensa420Form::BuildCountersTab()
{
    TabSheet& tab = TabFor(TabRole::Counters);
    tab.compact();
    const int channels = variant_.channels;
    tab.columns(QStringLiteral("Все счетчики:"), Heads(channels, "%1:"));
    for (int n = 1; n <= channels; ++n)
        tab.read(Key("COUNTER", n))
            .input(Name("edCounter", n).constData(), Caption(n, " "), IntRange(0, 65535))
            .maxLength(5)
            .tag(n - 1);
    BuildResets(tab, Names("bbResetCounter", channels), QStringLiteral("Сброс:"), QStringLiteral("Сброс счетчика"),
                QStringLiteral("COUNTRESET"));
    ReadBuilder enable = tab.read(QStringLiteral("COUNTENABLE"));
    for (int n = 1; n <= channels; ++n)
        enable.functionBit(Name("chbEnableCounter", n).constData(), Caption(n, "Вкл.:"), n - 1);
    const struct {
        const char* key;
        const char* box;
        const char* caption;
        const char* items[2];
    } selects[] = {
        {"COUNTFRONT", "cbFront", "Фронт:", {"Фронт", "Спад"}},
        {"COUNTDIRECTION", "cbDirection", "Направление:", {"Прямой", "Обратный"}},
    };
    for (const auto& s : selects) {
        ReadBuilder word = tab.read(QString::fromLatin1(s.key));
        for (int n = 1; n <= channels; ++n)
            word.bitField(Name(s.box, n).constData(), Caption(n, s.caption),
                          {QString::fromUtf8(s.items[0]), QString::fromUtf8(s.items[1])}, BitField{n - 1, 1})
                .narrow(6)
                .tag(n - 1);
    }
    ReadBuilder overflow = tab.read(QStringLiteral("OVFFLAGS"));
    for (int n = 1; n <= channels; ++n)
        overflow.indicator(Name("lcLOverflow", n).constData(), Caption(n, "Переполн.:"), BitSet(n - 1))
            .help(kLampHelp)
            .tag(n - 1);
    BuildResets(tab, Names("bbOverflowReset", channels), QStringLiteral("Сброс:"), QStringLiteral("Сброс переполнения"),
                QStringLiteral("FLAGRESET"));
    tab.endColumns();
    QStringList order;
    for (int n = 1; n <= channels; ++n)
        order << Key("COUNTER", n);
    order << QStringLiteral("COUNTENABLE") << QStringLiteral("OVFFLAGS");
    tab.readOrder(order);
    tab.narrowColumns(kCellWidth, kSpacing);
}

void TBrensa420Form::BuildExtraInOutTab()
{
    TabSheet& tab = TabFor(TabRole::ExtraInOut);
    tab.compact();
    const int channels = variant_.channels;
    tab.columns(QStringLiteral("Входы:"), Heads(channels, "%1"));
    for (int n = 1; n <= channels; ++n)
        tab.read(Key("COUNTERB", n))
            .input(Name("edCounterB", n).constData(), Caption(n, "Счетчик:"), kCounterBRange)
            .writes(write::Numbered{QStringLiteral("COUNTERB"), n})
            .maxLength(16)
            .help(285);
    BuildResets(tab,
                {QStringLiteral("bbResetOverflow"), QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"),
                 QStringLiteral("BitBtn3")},
                QStringLiteral("Сброс счетчика:"), QStringLiteral("Сброс счетчика"), QStringLiteral("COUNTRESET"));
    ReadBuilder overflow = tab.read(QStringLiteral("OVERFLOW"));
    for (int n = 1; n <= channels; ++n)
        overflow.indicator(Name("lcOverflow", n).constData(), Caption(n, "Переполнение:"), BitSet(n - 1))
            .help(369)
            .tag(n - 1);
    BuildResets(
        tab,
        {QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5"), QStringLiteral("BitBtn6"), QStringLiteral("BitBtn7")},
        QStringLiteral("Сброс переполнения:"), QStringLiteral("Сброс переполнения"), QStringLiteral("FLAGRESET"));
    for (int n = 1; n <= channels; ++n)
        tab.read(Key("FREQ", n))
            .display(Name("edTaho", n).constData(), Caption(n, "Частота, Гц:"), Fixed(3))
            .help(285)
            .tag(n);
    tab.columns(QStringLiteral("Выходы:"), Heads(channels, "%1"));
    for (int n = 1; n <= channels; ++n)
        tab.read(Key("OUTPOWER", n))
            .display(Name("edOutPower", n).constData(), Caption(n, "Выходная мощность:"), Fixed(1))
            .help(286)
            .tag(n);
    tab.endColumns();
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .focus(Focus::Kept)
        .help(312);
    QStringList order;
    for (const char* stem : {"COUNTERB", "FREQ", "OUTPOWER"})
        for (int n = 1; n <= channels; ++n)
            order << Key(stem, n);
    order << QStringLiteral("OVERFLOW") << QStringLiteral("OPERATINGTIME");
    tab.readOrder(order);
    // Wide enough for the whole count of a 32-bit counter.
    tab.narrowColumns(kWideCellWidth, kSpacing);
}

void TBrensa420Form::BuildExtraParametersTab()
{
    TabSheet& tab = TabFor(TabRole::ExtraParameters);
    tab.compact();
    const int channels = variant_.channels;
    tab.columns(QString(), Heads(channels, "Выход %1"));
    for (int n = 1; n <= channels; ++n)
        tab.read(Key("OUTDIGFUNC", n))
            .choice(Name("cbOutDigFunc", n).constData(), Caption(n, "Функция выхода:"),
                    {QStringLiteral("Без автовозврата, по сети"), QStringLiteral("Автовозврат в состояние Выкл"),
                     QStringLiteral("Автовозврат в состояние Вкл"), QStringLiteral("ШИМ"),
                     QStringLiteral("Импульс ШИМ")},
                    Offset(1))
            .writes(write::Numbered{QStringLiteral("OUTDIGFUNC"), n})
            .narrow(5)
            .help(299);
    const struct {
        const char* stem;
        const char* edit;
        const char* caption;
        Range range;
        Format format;
        int help;
    } rows[] = {
        {"PMAX", "edPMax", "Максимальная мощность, %:", Percent(), Fixed(1), 300},
        {"PMIN", "edPMin", "Минимальная мощность, %:", Percent(), Fixed(1), 300},
        {"SETPOWER", "edHostPower", "Уставка мощности, %:", Percent(), Fixed(2), 300},
        {"TPWM", "edPWM", "Период ШИМ, х0,01 с:", kHundredthsRange, AsText(), 300},
        {"SRTIME", "edSRTime", "Время автовозврата, х0,01 с:", kHundredthsRange, AsText(), 300},
        // Tested as the single-precision number the module keeps, so 9999,9 itself is in range.
        {"TMAXTACHO", "edTmaxTaho", "Максимальный период, с:", DecimalRange(0, numtext::single(9999.9)), Fixed(3), 296},
    };
    QStringList order;
    for (int n = 1; n <= channels; ++n)
        order << Key("OUTDIGFUNC", n);
    for (const auto& r : rows)
        for (int n = 1; n <= channels; ++n)
            tab.read(Key(r.stem, n))
                .input(Name(r.edit, n).constData(), Caption(n, r.caption), r.range, r.format)
                .writes(write::Numbered{QString::fromLatin1(r.stem), n})
                .help(r.help);
    tab.endColumns();
    for (const char* stem : {"PMAX", "PMIN", "SETPOWER", "TMAXTACHO", "TPWM", "SRTIME"})
        for (int n = 1; n <= channels; ++n)
            order << Key(stem, n);
    tab.readOrder(order);
    tab.narrowColumns(kCellWidth, kSpacing);
}
