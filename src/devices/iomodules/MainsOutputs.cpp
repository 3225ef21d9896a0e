// The relay outputs of the mains-voltage modules' page: their states on
// the first module tab, and on "Параметры выходов" each output's function,
// timing and power limits and the states the module sets at power-up and
// on loss of the network. Output j owns the registers numbered j and is
// bit j - 1 of every output bit field.

#include "devices/iomodules/Brensa430Unit.h"

#include "core/page/Units.h"

using namespace page;

namespace {

constexpr int kLampHelp = 58;
constexpr int kFunctionHelp = 299;
constexpr int kEntryHelp = 300;
// Delays and PWM times in hundredths of a second, kept unsigned.
constexpr int kLongestTime = 1000000000;
constexpr int kTimeLength = 10;
constexpr int kPowerLength = 8;
// Four outputs side by side, a list or an entry each.
constexpr int kCellWidth = 60;
constexpr int kCellSpacing = 2;
constexpr int kListCharacters = 5;

} // namespace

void TBrensa430Form::BuildOutputRows(TabSheet& tab)
{
    QStringList heads;
    const std::vector<Unit> outputs = repeat(variant_.outputs);
    for (const Unit& u : outputs)
        heads << u.text(QStringLiteral("%1:"));
    const Rows rows =
        tab.rows(QStringLiteral("Каналы DO:"), heads, {QStringLiteral("Выходы:"), QStringLiteral("Сохраненные:")});
    ReadBuilder states = tab.read(QStringLiteral("DIGOUTPUT"));
    for (const Unit& u : outputs)
        states.functionBit(u.name("chbOut"), rows.at(0, u.index()), u.index()).tag(u.index());
    ReadBuilder saved = tab.read(QStringLiteral("SAVOUTPUT"));
    for (const Unit& u : outputs)
        saved.indicator(u.name("lcSaved"), rows.at(1, u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
}

void TBrensa430Form::BuildOutputParamsTab(TabSheet& tab)
{
    tab.compact();
    tab.plainRowsAcrossColumns();
    const std::vector<Unit> outputs = repeat(variant_.outputs);
    QStringList numbers;
    for (const Unit& u : outputs)
        numbers << QString::number(u.number());
    // An output a column, so that four of them fit the smallest window.
    enum { kFunction, kDelay, kPwm, kSetPower, kMaximum, kMinimum, kPup, kSafe };
    const Rows rows =
        tab.rows(QStringLiteral("Каналы DO"), numbers,
                 {QStringLiteral("Функция выхода"), QStringLiteral("Задержка, х0,01 с\nавтовозвр./сраб."),
                  QStringLiteral("ШИМ, х0,01 с\nпериод/длительн."), QStringLiteral("Уставка\nмощности, %"),
                  QStringLiteral("Максимальная\nмощность, %"), QStringLiteral("Минимальная\nмощность, %"),
                  QStringLiteral("Выходы PUP:"), QStringLiteral("Выходы SAFE:")});
    // Output j translates the functional inputs of its own share.
    for (const Unit& u : outputs) {
        QStringList items = {QStringLiteral("Без автовозвр."), QStringLiteral("Автовоз. в Выкл"),
                             QStringLiteral("Автовоз. в Вкл"), QStringLiteral("ШИМ"), QStringLiteral("Импульс ШИМ")};
        for (const Unit& f : repeat(variant_.translated, u.index() * variant_.translated + 1))
            items << f.text(QStringLiteral("Трансл. FDI%1"));
        tab.read(u.key("OUTDIGFUNC"))
            .choice(u.name("cbOutDigFunc"), rows.at(kFunction, u.index()), items, Offset(1))
            .narrow(kListCharacters)
            .help(kFunctionHelp)
            .tag(u.number());
    }
    const auto entries = [&](const char* key, const char* edit, int row, const Range& range, const Format& format,
                             int length) {
        for (const Unit& u : outputs)
            tab.read(u.key(key))
                .input(u.name(edit), rows.at(row, u.index()), range, format)
                .maxLength(length)
                .help(kEntryHelp)
                .tag(u.number());
    };
    entries("SETPOWER", "edHostPower", kSetPower, Percent(), Fixed(2), kPowerLength);
    entries("P1", "edP1", kPwm, IntRange(0, kLongestTime), AsText(), kTimeLength);
    entries("P0", "edP0", kDelay, IntRange(0, kLongestTime), AsText(), kTimeLength);
    const auto bits = [&](const char* key, const char* box, int row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : outputs)
            word.functionBit(u.name(box), rows.at(row, u.index()), u.index()).tag(u.index());
    };
    bits("PUPDIGOUTPUT", "chbPUP", kPup);
    bits("SAFEDIGOUTPUT", "chbSAFE", kSafe);
    // The long questions wrap in their captions beside their lists.
    ReadBuilder control = tab.read(QStringLiteral("OUTCONTROL"));
    control
        .bitField("cbOnPUP", QStringLiteral("При включении питания модуля на всех выходах установить:"),
                  {QStringLiteral("Выходы PUP"), QStringLiteral("Сохраненные выходы")}, BitField{0, 1})
        .tag(0);
    control
        .bitField("cbOnWD", QStringLiteral("При потере связи по сети на всех выходах установить:"),
                  {QStringLiteral("Выходы (текущие)"), QStringLiteral("Выходы SAFE")}, BitField{1, 1})
        .tag(1);
    entries("PMAX", "edPMax", kMaximum, Percent(), Fixed(1), kPowerLength);
    entries("PMIN", "edPMin", kMinimum, Percent(), Fixed(1), kPowerLength);
    tab.scrolls(TabSheet::Bar::Always);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
