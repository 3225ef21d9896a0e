/*
 * Builds an I/O module's page from an IoModuleSpec: the constructor adds the spec's tabs, fills
 * those with a shared role, and then registers a file rule for each indication register. The
 * indication list works on one code joined from the ICON registers, and its write action splits
 * the chosen code into bytes again. The same mode table feeds the list's items, the translation
 * both ways and the file rules, so a changed code takes effect in all of them. Analog() picks the
 * variant throughout, such as three ICON registers or two, and channel rows or none.
 */
#include "kits/iomodule/IoModuleFrame.h"
#include "kits/iomodule/IoModuleRows.h"

#include "core/nodes/prIoModule.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/Units.h"
#include "core/registers/NumberText.h"

#include <QTabWidget>

using namespace page;

namespace {

constexpr int kShortEditWidth = 110;
constexpr int kLongestDisplay = 8;
constexpr int kLongestIndicationTime = 8;
// A column of the indication tab: a check box or a list of one digit.
constexpr int kCellWidth = 36;
constexpr int kCellSpacing = 2;

// A byte of the indication code: ICON1 holds bits 0..7, ICON2 8..15, ICON3 16..23.
constexpr int kIconBits = 8;
constexpr qint64 kByte = 0xFF;

QStringList iconKeys(bool analog)
{
    // The order carries meaning: the key at position i holds the code's bits from i * 8 up. The
    // read, the write action and the file rules all compute their shifts from this position, so a
    // new register belongs at the end.
    QStringList keys = {QStringLiteral("ICON1"), QStringLiteral("ICON2")};
    if (analog)
        keys << QStringLiteral("ICON3");
    return keys;
}

} // namespace

// clang-format off
const IndicationMode page::kAnalogInputModes[7] = {
    {"Тест", 0x2}, {"По сети RS-485", 0x4}, {"Входы", 0x108}, {"Входы и диагностика", 0x208},
    {"Минуты и секунды во включенном состоянии", 0x12008}, {"Часы и минуты во включенном состоянии", 0x22008},
    {"Сутки во включенном состоянии", 0x42008},
};
// The codes equal those of kAnalogInputModes position by position; only the texts at positions 2
// and 3 differ. A code spans three registers: 0x12008 is 0x08 in ICON1, 0x20 in ICON2 and 0x01 in
// ICON3.
const IndicationMode page::kAnalogOutputModes[7] = {
    {"Тест", 0x2}, {"По сети RS-485", 0x4}, {"Выходы", 0x108}, {"Выходы и диагностика", 0x208},
    {"Минуты и секунды во включенном состоянии", 0x12008}, {"Часы и минуты во включенном состоянии", 0x22008},
    {"Сутки во включенном состоянии", 0x42008},
};
// These codes must fit in 16 bits, as the mains pages have no ICON3: 0x408 is 0x08 in ICON1 and
// 0x04 in ICON2.
const IndicationMode page::kMainsModes[5] = {
    {"Тест", 0x2}, {"По сети RS-485", 0x4}, {"Входы", 0x108}, {"Выходы", 0x208}, {"Входы и выходы", 0x408},
};
// clang-format on

int page::IndicationIndex(std::span<const IndicationMode> modes, qint64 code)
{
    // The first match wins, so a table's order matters. The code 0x308 has all the bits of both
    // 0x108 and 0x208 and gives position 2, that of 0x108. Extra bits in the code do not prevent a
    // match.
    for (std::size_t i = 0; i < modes.size(); ++i)
        if ((code & modes[i].code) == modes[i].code)
            return int(i);
    return -1;
}

qint64 page::IndicationCode(std::span<const IndicationMode> modes, int index)
{
    // The sign is tested before the conversion to size_t, in which -1 would turn into a huge
    // position.
    return index >= 0 && index < int(modes.size()) ? modes[std::size_t(index)].code : qint64(-1);
}

QStringList page::IndicationItems(std::span<const IndicationMode> modes)
{
    // The items keep the table's order, so a list position is also the index that IndicationIndex
    // returns and IndicationCode takes.
    QStringList items;
    for (const IndicationMode& m : modes)
        items << QString::fromUtf8(m.text);
    return items;
}

StoredRule page::IndicationByte(std::span<const IndicationMode> modes, int shift)
{
    // The rule copies the span, not the modes behind it, so the table must live as long as the
    // rule does.
    return [modes, shift](const QString& value) {
        const qint64 v = numtext::toInt64(value);
        // Returning means the value is accepted. With kAnalogInputModes and shift 8 the accepted
        // values are 0, 1, 2 and 32: 0x12008 >> 8 is 0x120, and the mask leaves 0x20. Each
        // register is judged by its own byte alone.
        for (const IndicationMode& m : modes)
            if (((m.code >> shift) & kByte) == v)
                return;
        throw EConvertError(QStringLiteral("значения %1 нет в списке режимов индикации").arg(v));
    };
}

// The spec is kept by reference, not copied, so it must outlive the page. It is bound before the
// body runs, which Analog() and the tab builders depend on.
TIoModuleFrame::TIoModuleFrame(TprNode& node, QWidget* host, const IoModuleSpec& spec)
    : TDevicePage(node, host), spec_(spec)
{
    SetHelpContext(spec.help);
    // Only the mains-voltage pages route context help through themselves.
    if (!Analog()) {
        pcMain->setProperty("HelpContext", spec.help);
        OwnsContextHelp = true;
    }
    AddressInParentheses = !spec.slashCaption;
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    UseConfigFiles(confignotice::kInterface, MainTimer);
    for (const FrameTabDef& t : spec.tabs)
        AddTab(QString::fromUtf8(t.caption), t.help, t.name);
    // Tabs and spec entries are paired by position, so this loop relies on the one above having
    // added them in the spec's order.
    for (std::size_t i = 0; i < spec.tabs.size(); ++i) {
        TabSheet& tab = Tab(int(i));
        switch (spec.tabs[i].role) {
        case FrameTab::Interface:
            BuildInterfaceTab(tab);
            break;
        case FrameTab::Indication:
            BuildIndicationTab(tab);
            break;
        case FrameTab::Common:
            BuildCommonTab(tab);
            break;
        // Nothing is built here for a model's own tab; IndexOf gives the position of the first
        // one.
        case FrameTab::Model:
            break;
        }
    }
    // The list writes the code's bytes; a file may hold only those.
    const QStringList icons = iconKeys(Analog());
    for (int i = 0; i < int(icons.size()); ++i)
        AddStoredRule(icons[i], IndicationByte(spec.modes, i * kIconBits));
}

// The cast is unchecked: the page must be created for a node that really is a TprIoModule,
// otherwise using the result is undefined behaviour.
TprIoModule& TIoModuleFrame::Module() const { return static_cast<TprIoModule&>(Model()); }

int TIoModuleFrame::IndexOf(FrameTab role) const { return TabIndexOf(spec_.tabs, role); }

void TIoModuleFrame::BuildInterfaceTab(TabSheet& tab)
{
    // The mains-voltage modules name their parity items by frame format and
    // show no checksum format.
    const QStringList parity = Analog() ? QStringList{QStringLiteral("Нет"), QStringLiteral("Нечетность"),
                                                      QStringLiteral("Четность"), QStringLiteral("8-N-1")}
                                        : QStringList{QStringLiteral("8-N-2"), QStringLiteral("8-O-1"),
                                                      QStringLiteral("8-E-1"), QStringLiteral("8-N-1")};
    IoModuleInterfaceRows(tab, Module(), initRead_, parity, Analog() ? LrcBox::Set : LrcBox::None);
}

void TIoModuleFrame::BuildIndicationTab(TabSheet& tab)
{
    // The lambdas below capture these two locals by value because they can run after this method
    // has returned. The span still points at the spec's table.
    const bool analog = Analog();
    const std::span<const IndicationMode> modes = spec_.modes;
    // The list, the notes and the rows of one entry lie across the columns.
    tab.plainRowsAcrossColumns();
    tab.compact();
    tab.read(
           iconKeys(analog),
           [](const QStringList& texts) {
               // Each register supplies eight bits, the first one the lowest. ICON1 = 8, ICON2 =
               // 32 and ICON3 = 1 give 0x12008, passed on as the decimal text 73736, which the
               // list then looks up with IndicationIndex.
               qint64 code = 0;
               for (int i = 0; i < int(texts.size()); ++i)
                   code |= numtext::toInt64(texts[i]) << (i * kIconBits);
               return QString::number(code);
           },
           KeyReads::Every)
        .choice("cbIndControl", QStringLiteral("Управление индикацией:"), IndicationItems(modes),
                {[modes](qint64 code) { return IndicationIndex(modes, code); },
                 [modes](int index) { return IndicationCode(modes, index); }})
        // The high byte first; the lower ones are written whatever became of it.
        .writes(write::Action{[analog](TDevicePage& p, const QString& text) {
            const qint64 code = numtext::toInt64(text);
            // This reverses the joining done on the read: 73736 is sent as 1 to ICON3, 32 to ICON2
            // and 8 to ICON1. The keys must come from the same iconKeys variant as the read's, or
            // the shifts would no longer fit.
            const QStringList keys = iconKeys(analog);
            for (int i = int(keys.size()) - 1; i >= 0; --i)
                p.Write(keys[i], QString::number((code >> (i * kIconBits)) & kByte));
            return true;
        }});
    if (!analog)
        tab.heading(QStringLiteral("Только при управлении индикацией по сети RS-485:"));
    BuildIndicators(tab);
    if (analog)
        BuildChannelRows(tab);
    // Eight or sixteen columns of boxes fit the smallest window.
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TIoModuleFrame::BuildIndicators(TabSheet& tab)
{
    QStringList heads;
    for (const IndicatorColumn& c : spec_.indicators)
        heads << QString::fromUtf8(c.head);
    const Rows rows = tab.rows(QStringLiteral("Индикаторы:"), heads);
    const Row on = rows.row("Включить:");
    const Row flashing = rows.row("Мерцание:");
    const Row phase = rows.row("Фаза:");
    // A row's registers are read group by group; each box is named by its
    // indicator's number and carries its bit.
    const auto row = [&](const char* stem, const char* box, const Row& r) {
        // Going through the groups outside and the columns inside lets all boxes of a register
        // share one read, even if the spec mixes the groups in its column order.
        for (const int group : {1, 2}) {
            // The read is created at the first indicator found in the group, so a group without
            // indicators causes no read of its register.
            std::optional<ReadBuilder> word;
            for (std::size_t i = 0; i < spec_.indicators.size(); ++i) {
                const IndicatorColumn& c = spec_.indicators[i];
                if (c.group != group)
                    continue;
                if (!word)
                    word = tab.read(QString::fromLatin1(stem).arg(group));
                // Column and bit are independent. If the ninth indicator has group 2 and bit 0,
                // its box is numbered 9, stands at column index 8 and carries bit 0 of the GR2
                // register.
                word->functionBit(Unit(int(i) + 1).name(box), r.at(int(i)), c.bit);
            }
        }
    };
    // The calls set the order of the reads: GR1IND and GR2IND first, then the INDFL pair, then the
    // INDPH pair.
    row("GR%1IND", "chbInd", on);
    row("GR%1INDFL", "chbFlash", flashing);
    row("GR%1INDPH", "chbPhase", phase);
}

void TIoModuleFrame::BuildChannelRows(TabSheet& tab)
{
    // Laid out first: the module is read in another order than the rows run.
    tab.heading(QStringLiteral("Следующие параметры отображаются только при индикации по сети RS-485:"));
    const Row display = tab.rows().row("Строка для индикации:");
    tab.heading(spec_.outputChannels ? QStringLiteral("Следующие параметры используются только при индикации выходов:")
                                     : QStringLiteral("Следующие параметры используются только при индикации входов:"));
    QStringList heads;
    const std::vector<Unit> channels = repeat(spec_.channels);
    for (const Unit& u : channels)
        heads << u.text(QStringLiteral("%1:"));
    const Rows rows = tab.rows(QStringLiteral("Каналы:"), heads);
    const Row shownRow = rows.row("Показывать:");
    const Row decimals = rows.row("Знаков после запятой:");
    const Row percent = rows.row("В % шкалы:");
    const Row time = tab.rows().row("Время индикации канала, с:");

    // The reads follow as DISPLAY, TINDICATION, CHINDICATION and then each channel's IFCH
    // register, although the time row stands below the channel rows.
    tab.read(QStringLiteral("DISPLAY")).text("edDisplay", display.at()).maxLength(kLongestDisplay);
    tab.read(QStringLiteral("TINDICATION"))
        .input("edIndTime", time.at(), IntRange(1, 255))
        .maxLength(kLongestIndicationTime)
        .minimumWidth(kShortEditWidth);
    // One read serves the boxes of all channels. A channel's index is both its column and its bit,
    // so the box at column index 3 carries bit 3.
    ReadBuilder shown = tab.read(QStringLiteral("CHINDICATION"));
    for (const Unit& u : channels)
        shown.functionBit(u.name("chbChInd"), shownRow.at(u.index()), u.index());
    // A channel's format: bit 0 in percent of the scale, bits 4..5 its decimals.
    for (const Unit& u : channels) {
        // Both controls of a channel hang on one read of its register. A value of 0x21 selects "2"
        // decimals, since (0x21 >> 4) & 3 is 2, and ticks the percent box through bit 0. The four
        // list items match the four values two bits can hold, so their order must stay.
        ReadBuilder format = tab.read(u.key("IFCH"));
        format
            .bitField(u.name("cbDecPoint"), decimals.at(u.index()),
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                      BitField{4, 2})
            .minimumWidth(kCellWidth)
            .tag(u.index());
        format.functionBit(u.name("chbChPercent"), percent.at(u.index()), 0).tag(u.index());
    }
}

void TIoModuleFrame::BuildCommonTab(TabSheet& tab)
{
    // No further reads of the clock after a field that did not answer.
    IoModuleCommon common{.readOnlyFocus = Analog() ? Focus::Ignored : Focus::Kept,
                          .clockReads = KeyReads::UntilFirstFailure,
                          .beforeVersion = {},
                          .diagnosis = spec_.diagnosis,
                          .lampHelp = spec_.lampHelp,
                          .daysOnline = !Analog()};
    // Without the flag the hook stays empty. The lambda captures the page itself, so it must not
    // be called after the page is gone.
    if (spec_.yieldsBeforeVersion)
        common.beforeVersion = [this] { ProcessPendingMessages(); };
    IoModuleCommonRows(tab, common);
}
