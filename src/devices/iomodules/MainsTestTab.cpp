// The service tab of the mains-voltage modules' page, shown in protected
// mode: the inputs with their frequencies, the outputs, the INIT state and
// the case temperature; output patterns, the indicator test, and the
// module's service commands (the case sensor adjusted to a reference
// temperature, the input levels adjusted).

#include "devices/iomodules/Brensa430Unit.h"

#include "core/nodes/prModel.h"
#include "core/page/PageLayout.h"
#include "core/page/SavedSettings.h"
#include "core/page/Units.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "kits/unbound/CommandToggle.h"
#include "kits/unbound/LocalEntry.h"

#include <QHideEvent>
#include <QPushButton>
#include <QTabWidget>
#include <utility>

using namespace page;

namespace {

constexpr int kLampHelp = 58;
constexpr int kReadOnlyHelp = 285;
constexpr int kTemperatureHelp = 296;
// SLFDGNS: the bit that tells INIT mode.
constexpr int kInitBit = 15;
// SETTEMPCOMMAND: adjust the case sensor to the temperature in SETTEMP.
constexpr qint64 kAdjustTemperature = 0x8000;
// The module takes the reference in whole degrees.
constexpr int kLowestReference = 0;
constexpr int kHighestReference = 50;
// The module needs these to take the reference, and to adjust its levels.
constexpr qint64 kReferencePauseMs = 100;
constexpr qint64 kLevelsPauseMs = 500;
// The indication code "Тест", shown while the button is down.
constexpr qint64 kTestIndication = 0x0002;
constexpr int kLongestFrequency = 8;
// The inputs' lamps, frequencies and the outputs' lamps side by side.
constexpr int kCellWidth = 84;
constexpr int kCellSpacing = 4;

// CASETEMP counts tenths of a degree.
QString tenths(const QString& value) { return numtext::fixed(double(numtext::toInt64(value)) / 10, 1); }

} // namespace

void TBrensa430Form::BuildTestTab(TabSheet& tab)
{
    tab.compact();
    tab.read(QStringLiteral("SLFDGNS"))
        .indicator("lcInitState", QStringLiteral("Модуль в режиме INIT:"), BitSet(kInitBit))
        .help(kLampHelp);
    const bool inputs = variant_.inputs > 0;
    const bool outputs = variant_.outputs > 0;
    // The inputs' rows carry their lamps and frequencies and the outputs'
    // lamps beside them; without inputs the outputs' lamps have the rows.
    // The temperature's row closes the rows, its controls in three cells,
    // so a module without outputs keeps the third column for its button.
    // The columns: the lamps of the rows' own inputs or outputs, with the
    // temperature's value; the inputs' frequencies, with its entry; the
    // outputs' lamps beside the inputs, with its button.
    ColumnHeads heads;
    const int lamps = heads.add(inputs ? QStringLiteral("Входы") : QStringLiteral("Выходы"));
    const int frequencies = heads.add(inputs ? QStringLiteral("Частота, Гц") : QString());
    const int beside = heads.add(inputs && outputs ? QStringLiteral("Выходы") : QString());
    QStringList captions;
    if (inputs) {
        captions = TestRows();
    } else {
        for (const Unit& u : repeat(variant_.outputs))
            captions << u.text(QStringLiteral("%1:"));
    }
    const Rows block = tab.rows(QString(), heads.texts());
    // A row per input, or per output without inputs.
    const std::vector<Row> rows = rowsOf(block, captions);
    const Row temperature = block.row(QStringLiteral("Темпeратура, °C:"));
    if (inputs)
        BuildTestInputs(tab, rows, lamps);
    if (outputs) {
        // The group-numbered rows name the outputs beside their lamps.
        const int column = inputs ? beside : lamps;
        ReadBuilder out = tab.read(QStringLiteral("DIGOUTPUT"));
        for (const Unit& u : repeat(variant_.outputs)) {
            IndicatorDecl lamp =
                variant_.groupPlaces
                    ? out.indicator(u.name("lcO"), rows.at(std::size_t(u.index())).at(column),
                                    QString::number(u.number()), BitSet(u.index()))
                    : out.indicator(u.name("lcO"), rows.at(std::size_t(u.index())).at(column), BitSet(u.index()));
            lamp.help(kLampHelp).tag(u.index());
        }
    }
    if (inputs)
        for (const Unit& u : repeat(variant_.inputs))
            tab.read(u.key("FREQ"))
                .display(u.name("edTahoInd"), rows.at(std::size_t(u.index())).at(frequencies), Fixed(1))
                .maxLength(kLongestFrequency)
                .help(kReadOnlyHelp);
    tab.read(QStringLiteral("CASETEMP")).display("edTempInd", temperature.at(lamps), tenths).help(kReadOnlyHelp);
    BuildTestCommands(tab, temperature.at(frequencies), temperature.at(beside));
    tab.narrowColumns(kCellWidth, kCellSpacing);
    tab.scrolls(TabLayout::BarRoom::Kept);
}

void TBrensa430Form::BuildTestInputs(TabSheet& tab, const std::vector<Row>& rows, int lamps)
{
    ReadBuilder states = tab.read(QStringLiteral("DIGINPUT"));
    for (const Unit& u : repeat(variant_.inputs))
        states.indicator(u.name("lcI"), rows.at(std::size_t(u.index())).at(lamps), BitSet(u.index()))
            .help(kLampHelp)
            .tag(u.index());
    // Only the whole word of one half's inputs lights its lamp.
    tab.heading(QStringLiteral("Состояние входов"));
    const qint64 odd = variant_.oddInputs;
    const qint64 even = variant_.evenInputs;
    states.indicator("lcOdds", QStringLiteral("Включены НЕчётные"), [odd](qint64 v) { return v == odd; })
        .help(kLampHelp);
    states.indicator("lcEvens", QStringLiteral("Включены чётные"), [even](qint64 v) { return v == even; })
        .help(kLampHelp);
}

void TBrensa430Form::BuildTestCommands(TabSheet& tab, const Cell& entry, const Cell& button)
{
    LocalEntry reference =
        AddLocalEntry(tab, "edTemp", entry, QStringLiteral("25"), IntRange(kLowestReference, kHighestReference));
    reference.help(kTemperatureHelp);
    // The button tests the entry itself: a click still comes after the
    // entry refused its exit.
    tab.buttonRow("btSetTemp", button, QStringLiteral("Настроить"), QString(), [reference](TDevicePage& p) {
        const std::optional<QString> degrees = reference.take();
        if (!degrees)
            return;
        p.Write(QStringLiteral("SETTEMP"), *degrees);
        platform::sleepMs(kReferencePauseMs);
        p.Write(QStringLiteral("SETTEMPCOMMAND"), QString::number(kAdjustTemperature));
    });
    const auto levels = [](qint64 mask) {
        return [mask](TDevicePage& p) {
            p.Write(QStringLiteral("SETTEMPCOMMAND"), QString::number(mask));
            platform::sleepMs(kLevelsPauseMs);
        };
    };
    if (variant_.inputs > 0) {
        const qint64 odd = variant_.oddInputs;
        const qint64 even = variant_.evenInputs;
        tab.heading(QStringLiteral("Уровни:"));
        tab.newButtonRow();
        tab.button("btSetOdd", QStringLiteral("Настроить НЕчётные"), QString(), levels(odd));
        tab.button("btSetEven", QStringLiteral("Настроить чётные"), QString(), levels(even));
        // Three buttons a row would not fit the smallest window.
        tab.newButtonRow();
        tab.button("btSetAll", QStringLiteral("Настроить все"), QString(), levels(odd | even));
    }
    if (variant_.outputs > 0) {
        const auto pattern = [](qint64 outputs) {
            return [outputs](TDevicePage& p) { p.Write(QStringLiteral("DIGOUTPUT"), QString::number(outputs)); };
        };
        tab.heading(QStringLiteral("Управление выходами"));
        tab.newButtonRow();
        tab.button("btLightOdd", QStringLiteral("Включить НЕчётные"), QString(), pattern(variant_.oddOutputs));
        tab.button("btLightEven", QStringLiteral("Включить чётные"), QString(), pattern(variant_.evenOutputs));
        tab.newButtonRow();
        tab.button("btUnLight", QStringLiteral("Выключить все"), QString(), pattern(0));
    }
    // The results are not examined: the indication tab shows the mode. With
    // no output patterns it stands beside the last level command.
    if (variant_.outputs > 0)
        tab.newButtonRow();
    testToggle_ = AddCommandToggle(tab, "sbTestInd", QStringLiteral("Тест индикации"), [this](TDevicePage&, bool down) {
        if (down)
            StartIndicatorTest();
        else
            EndIndicatorTest();
    });
    testTab_ = pcMain->indexOf(tab.sheet());
    // Another tab (by the user, or protected mode hiding this one) ends it.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != testTab_)
            EndIndicatorTest();
    });
}

std::optional<TBrensa430Form::Indication> TBrensa430Form::ReadIndication()
{
    Indication found{{}, {}, RegisterNaming()};
    for (const auto& [key, text] :
         {std::pair{QStringLiteral("ICON2"), &found.high}, std::pair{QStringLiteral("ICON1"), &found.low}})
        if (!Model().ReadParam(key, *text)) {
            if (testToggle_)
                testToggle_->setChecked(false);
            platform::errorBox(nullptr,
                               QStringLiteral("Не удалось прочитать значение параметра:\r\n") + found.names.name(key)
                                   + QStringLiteral("\r\nТест индикации не запущен, в модуле ничего не изменено."));
            return std::nullopt;
        }
    return found;
}

void TBrensa430Form::StartIndicatorTest()
{
    // A module that still shows an earlier test holds no indication of its
    // own to read: the one that test found is what goes back.
    std::optional<Indication> before = std::exchange(notGivenBack_, std::nullopt);
    if (!before)
        before = ReadIndication();
    if (!before)
        return;
    shownBefore_ = std::move(before);
    testLanded_.clear();
    for (const auto& [key, text] : {std::pair{QStringLiteral("ICON2"), QString::number(kTestIndication >> 8)},
                                    std::pair{QStringLiteral("ICON1"), QString::number(kTestIndication & 0xFF)}})
        if (Write(key, text))
            testLanded_.emplace_back(key, text);
}

void TBrensa430Form::EndIndicatorTest()
{
    if (!shownBefore_)
        return;
    const Indication before = std::move(*shownBefore_);
    shownBefore_.reset();
    if (testToggle_)
        testToggle_->setChecked(false);
    // With the line gone the program is closing and has said why.
    if (platform::ending())
        return;
    // The high byte first, as the test wrote it; each with the retries of a
    // parameter write, what still refuses named in one box.
    TSavedSettings kept(Model(), &before.names);
    kept.Keep(QStringLiteral("ICON2"), before.high);
    kept.Keep(QStringLiteral("ICON1"), before.low);
    // The test sent both; a module may carry out a write whose echo is lost.
    kept.NoteWritten(QStringLiteral("ICON2"));
    kept.NoteWritten(QStringLiteral("ICON1"));
    // What it confirmed it holds, until a give-back it takes.
    for (const auto& [key, text] : std::exchange(testLanded_, {}))
        kept.NoteConfirmed(key, text);
    const Unrestored left = kept.Restore();
    if (!left.isEmpty())
        notGivenBack_ = before;
    ReportUnrestored(left,
                     {QStringLiteral("Модуль остался в режиме теста индикации."),
                      MaybeStayed(QStringLiteral("Модуль"), QStringLiteral("остался в режиме теста индикации."))});
}

void TBrensa430Form::hideEvent(QHideEvent* event)
{
    // A minimised window keeps its page, and the test with it.
    if (!event->spontaneous()) {
        try {
            EndIndicatorTest();
        } catch (const std::exception& e) {
            platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        }
    }
    TIoModuleFrame::hideEvent(event);
}
