/*
 * Builds the settings page shared by several RMS voltage and current converters, with constant
 * RmsVariant records saying which ranges, alarm, dialogs and extra fields a model gets. The
 * constructor declares registers and the controls bound to them, tab by tab, and the order of
 * declaration is the order of reading. PrepareShow has to come before the first read of the
 * measured quantity: it sets up the model's unit and range texts and VoltageRanges, from which
 * RangeItems and ScaleCaptions then fill lists and captions. The calibration and check buttons do
 * not lean on that state but read the type registers anew before a dialog opens.
 */
#include "devices/converters/Ulvan13XUnit.h"

#include "core/features/DialogPick.h"
#include "core/features/SelfDiagnosis.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "kits/service/ServiceCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace converters;
using namespace page;

namespace {

// The output types in register order, with the span an entry over the
// network may take.
constexpr OutputType kOutputTypes[] = {
    {"Ток 0 ... 5 мА", 0, 5.5},       {"Ток 0 ... 20 мА", 0, 22},         {"Ток 4 ... 20 мА", 3.6, 22},
    {"Напряжение 0 ... 1 В", 0, 1.2}, {"Напряжение 0 ... 2,5 В", 0, 2.7}, {"Напряжение 0 ... 5 В", 0, 5.5},
    {"Напряжение 0 ... 10 В", 0, 12},
};

// Used by the disabled list on the input/output tab and by the editable one on the parameters tab,
// so a change of order here changes what both show for the same register value.
const QStringList kQuantities = {QStringLiteral("Напряжение"), QStringLiteral("Ток")};
// Offered by the group's page alone; the other variants have neither the row nor the FILTER read.
const QStringList kFilters = {QStringLiteral("Фильтр отключен"),
                              QStringLiteral("1 с"),
                              QStringLiteral("2 с"),
                              QStringLiteral("5 с"),
                              QStringLiteral("10 с"),
                              QStringLiteral("20 с"),
                              QStringLiteral("50 с")};

// A bit of DEVICEFUNCTION, and also the tag of its box.
constexpr int kLowAlarmBit = 0;
// A bit of DIAGNOSTICS. The lamp on the input/output tab and the box on the parameters tab both
// take their state from it.
constexpr int kNetworkControlBit = 9;
// The threshold goes up to 99,99, tested in single precision.
constexpr double kPercentHigh = 99.99;

// Goes with the service commands sent from the page itself: the reset of the alarm relay and the
// switching of network control on and off.
const ServiceUnlock kServiceUnlock{"CALIBRATIONENABLE", chosen::kRmsServiceGuard, "CALIBRATIONCOMMAND"};

// The node's self-diagnosis tests more bits than its code shows.
constexpr quint32 kNodeErrorBits = 0x3547;
// Bits 0, 1 and 8, all of them within the tested mask 0x3547. An instrument with bit 6 alone set
// is thus tested as faulty by a bit that this mask leaves out.
constexpr quint32 kNodeShownBits = 0x103;
// Passed as both masks, so for the group the tested bits and the shown bits are the same.
constexpr quint32 kGroupErrorBits = 0x8123;

// Gives the captions a range list starts with, before a read quantity lets RangeItems replace
// them. The count cuts the list from its end: high voltage with 3 drops the 500 V range, with 4
// keeps it, and low voltage with 3 is the whole list.
QStringList FormRanges(bool lowVoltage, int count)
{
    const QStringList high = {QStringLiteral("0 … 150 В"), QStringLiteral("0 … 300 В"), QStringLiteral("0 … 400 В"),
                              QStringLiteral("0 … 500 В")};
    const QStringList low = {QStringLiteral("0 … 10 В"), QStringLiteral("0 … 25 В"), QStringLiteral("0 … 50 В")};
    return (lowVoltage ? low : high).mid(0, count);
}

// The register-test area: a group of four registers per type and what an
// entry of the group takes.
struct TestGroup {
    // Serves three times over: as the stem of the register keys, as the caption and, after "ed",
    // as the stem of the field names.
    const char* key;
    // Picks the check of an entry and the form in which it is written.
    enum Kind { Integer, Long, Real } kind;
    // The bounds count for the Integer kind only; Long and Real entries take any number, so their
    // rows hold zeros here.
    int low;
    int high;
};
// The bounds are the instrument's own, odd as they look.
constexpr TestGroup kTestGroups[] = {
    {"CHAR", TestGroup::Integer, -127, 256}, {"INT", TestGroup::Integer, -32767, 32768},
    {"UINT", TestGroup::Integer, 0, 65535},  {"LONG", TestGroup::Long, 0, 0},
    {"FLOAT", TestGroup::Real, 0, 0},
};
// Five groups of four registers make twenty fields in the test area.
constexpr int kTestRegisters = 4;

} // namespace

// Declares the whole page. The tabs are built before ShowPart, which names the alarm panels that
// BuildInOut and BuildParameters create.
TUlvan13XForm::TUlvan13XForm(TprNode& node, QWidget* host, const RmsVariant& variant)
    : TConverterForm(node, host), variant_(variant)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    // Read again by bbCheckClick as the dialog to open.
    CheckFormClass = QString::fromLatin1(variant.check);
    BuildInterface();
    BuildInOut();
    BuildParameters();
    BuildStatus();
    BuildService();
    // The models of the group without alarm, and an instrument whose code
    // cannot be read, have no alarm panels.
    if (variant_.alarm && qobject_cast<TprUlvan14X*>(&Model()))
        ShowPart(
            {QStringLiteral("pnDOut"), QStringLiteral("pnDOutParam")},
            Shown::ByModel([](TprModel& group) { return qint64(static_cast<TprUlvan14X&>(group).GetDeviceCode()); },
                           [](qint64 code) { return code != 0; }));
}

// The group's page shows the protocol and the address without letting them be changed; on the
// other variants both can be edited. Baud rate and parity are disabled on every variant.
void TUlvan13XForm::BuildInterface()
{
    TabSheet& tab = Tab(0);
    const bool shownOnly = variant_.group;
    auto protocol = tab.read(QStringLiteral("DATACOMMUNICATIONPROTOCOL"))
                        .choice("cbProtocol", QStringLiteral("Протокол обмена:"),
                                {QStringLiteral("Modbus"), QStringLiteral("Kelvo")})
                        .help(372);
    // The address differs in kind, not just in state: a plain display for the group, an address
    // entry for the others.
    if (shownOnly) {
        protocol.disabled();
        tab.read(QStringLiteral("DEVICEADDRESS")).display("edAddress", QStringLiteral("Сетевой адрес:")).maxLength(3);
    } else {
        tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).maxLength(3);
    }
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"), {QStringLiteral("115200")}, Offset(10))
        .disabled();
    // The register holds a parity code, not a list position, so the table translates both ways.
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"), {QStringLiteral("8-N-1")},
                CodeTable([](int code) { return ParityIndexOfCode(code); },
                          [](int index) { return ParityCodeOfIndex(index); }))
        .disabled();
    tab.hint(
        QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>. "));
}

// Declares the live values. DIAGNOSTICS comes first because its guard decides whether the RMS
// registers after it are read at all.
void TUlvan13XForm::BuildInOut()
{
    TabSheet& io = Tab(1);
    io.compact();
    io.scrolls();
    const bool group = variant_.group;
    // Kept in a variable for the guard taken from it; the lamps further down go back to the same
    // read through readOf.
    ReadBuilder diagnostics = io.read(QStringLiteral("DIAGNOSTICS"));
    // Out of range, the RMS values are not asked for.
    const Guard status = diagnostics.guard(StatusBits({{{0, rsOutOfRange}}}));
    io.heading(QStringLiteral("Вход:"));
    // Declares one RMS value behind the diagnostics guard. Reading such a register without going
    // through this helper would ask for it even when bit 0 reports out of range.
    const auto rms = [&](const char* key, const char* name, const char* label, int decimals) {
        io.read(QString::fromLatin1(key)).guardedBy(status).display(name, QString::fromUtf8(label), Fixed(decimals));
    };
    rms("VOLTAGERMS", "edVoltageRMS", "Действующее знач. напряжения, В:", variant_.voltageDecimals);
    if (group)
        rms("VOLTAGERMSNF", "edVoltageRMSNF", "Нефильтрованное напряжение, В:", 1);
    rms("CURRENTRMS", "edCurrentRMS", "Действующее значение тока, А:", 3);
    if (group)
        rms("CURRENTRMSNF", "edCurrentRMSNF", "Нефильтрованный ток, А:", 3);
    // The low-voltage models have three ranges of either quantity; the
    // others show four, the last one bare where its quantity has three.
    const bool lowVoltage = variant_.ranges == RmsRanges::LowVoltage;
    // Used for the starting list and again when the list is renamed, so the number of items stays
    // the same on this tab.
    const int shownRanges = lowVoltage ? 3 : 4;
    // Shows no item until the quantity has been read, so that a leftover choice is not taken for a
    // measured one. Once read, it renames the items of the range list declared after it.
    io.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensorInd",
                group ? QStringLiteral("Тип измеряемого параметра:") : QStringLiteral("Тип изм. параметра:"),
                kQuantities)
        .disabled()
        .onlyWhenDiffers()
        .everyShow(AtShow::NoItem())
        .itemsFollow(
            "cbInpInd", [this, shownRanges](int quantity) { return RangeItems(quantity, shownRanges); },
            FollowedItems::Renamed);
    // Starts with the fixed captions; the names from the model's own range texts replace them when
    // the quantity is read.
    io.read(QStringLiteral("INPUTRANGE"))
        .choice("cbInpInd", QStringLiteral("Диапазон:"), FormRanges(lowVoltage, shownRanges))
        .disabled();
    io.heading(QStringLiteral("Выход:"));
    // The share follows the output type the tick before read: the type is
    // read after the value.
    io.read(QStringLiteral("IOUTVALUE"))
        .display("edOutputC", QStringLiteral("Расчетное значение:"), Fixed(3))
        .display("edOutputCProc", QStringLiteral("Расчетное значение, %:"),
                 FormatByChoice(*this, "cbOutTypeInd", OutputShareFormats()));
    // Also the source for the percentage above: FormatByChoice looks up this list by its name, so
    // the two names must stay the same.
    io.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutTypeInd", QStringLiteral("Тип выхода:"), OutputItems(kOutputTypes))
        .disabled();
    // These lamps hang on the read declared at the top of the tab, so they show the same value
    // that guarded the RMS registers.
    io.readOf(QStringLiteral("DIAGNOSTICS"))
        .indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kNetworkControlBit))
        .indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(1));
    // The section's name, pnDOut, is the one the constructor hands to ShowPart; renaming it in one
    // place would leave the panel out of the hiding.
    if (variant_.alarm) {
        io.section(QStringLiteral("Сигнализация:"), "pnDOut");
        io.readOf(QStringLiteral("DIAGNOSTICS"))
            .indicator("lcAlertOn", QStringLiteral("Сигнализация сработала"), BitSet(2))
            .indicator("lcAlertOnLatch", QStringLiteral("Реле сигнализации"), BitSet(3));
        io.newButtonRow();
        io.button("bbLatchReset", QStringLiteral("Сброс реле"), QStringLiteral("Сброс реле сигнализации"),
                  [](TDevicePage& p) { SendServiceCommand(p, kServiceUnlock, kCmdLatchReset); })
            .help(224);
        // Closes the alarm's section, so that the dialog buttons stand outside it and stay when
        // the panel is hidden.
        io.endSections();
        io.newButtonRow();
    }
    AddDialogButtons(io);
}

// Lays out all rows first and binds registers to them afterwards. That keeps the order on the
// screen apart from the order of the reads: the output type stands below the scale bounds but is
// read before them.
void TUlvan13XForm::BuildParameters()
{
    TabSheet& params = Tab(2);
    params.compact();
    params.scrolls();
    const bool group = variant_.group;
    // With no quantity known, the captions end in a colon instead of a unit; the rows need some
    // caption before the first read.
    const QStringList plain = ScaleCaptions(std::nullopt);
    const Rows rows = params.rows();
    const Row quantity =
        rows.row(group ? QStringLiteral("Тип измеряемого параметра:") : QStringLiteral("Тип изм. параметра:"));
    const Row range = rows.row(QStringLiteral("Диапазон:"));
    // Stays empty on the other variants and must not be used there; the FILTER read below sits
    // under the same condition.
    Row filter;
    if (group)
        filter = rows.row(QStringLiteral("Постоянная времени фильтра:"));
    const Row scaleLow = rows.row(plain.first());
    const Row scaleHigh = rows.row(plain.last());
    const Row lowLevel = rows.row(QStringLiteral("Низкий уровень аварийного сигнала"));
    const Row outType = rows.row(QStringLiteral("Тип выхода:"));
    const Row host = rows.row(QStringLiteral("Разрешить управление выходами по сети"));
    const Row outHost = rows.row(QStringLiteral("Выходное значение по сети:"));
    const Row password = rows.row(kPasswordCaption);
    // The sense is inverted: the box asks for the low alarm level, and it is ticked while bit 0 is
    // clear.
    params.read(QStringLiteral("DEVICEFUNCTION"))
        .functionBit("chbLowAlarmLevel", lowLevel.across(), kLowAlarmBit)
        .tickedWhenClear()
        .tag(kLowAlarmBit);
    // State and command take different ways here. The tick comes from a bit of DIAGNOSTICS, while
    // a click sends a service command and writes nothing to that register.
    params.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", host.across(), kNetworkControlBit)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            // The box has already changed when the click arrives, so its state is the wanted one:
            // ticked sends kCmdHostOn, cleared sends kCmdHostOff.
            const bool on = static_cast<TCheckBox&>(box).isChecked();
            SendServiceCommand(p, kServiceUnlock, on ? kCmdHostOn : kCmdHostOff);
            TDevicePage::FocusParent(&box);
        }});
    // Declared ahead of IOUTHOSTVALUE, whose permitted range depends on the type chosen in this
    // list.
    AddOutType(params, outType.at());
    if (group)
        params.read(QStringLiteral("FILTER")).choice("cbFilter", filter.at(), kFilters);
    AddQuantity(params, quantity, range, scaleLow, scaleHigh);
    // The alarm's section stands below the rows; the rows' last cells are
    // read after its first two values and before its box.
    if (variant_.alarm) {
        params.section(QStringLiteral("Сигнализация:"), "pnDOutParam");
        AddAlarmFunction(params);
        params.read(QStringLiteral("ALERTVALUE"))
            .input("edAlertValue", QStringLiteral("Порог сигнализации, %:"), DecimalRange(0, kPercentHigh), Fixed(2));
    }
    // The bounds follow the output type in cbOutType. With 4 ... 20 mA chosen an entry may run
    // from 3.6 to 22, with 0 ... 1 V from 0 to 1.2.
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", outHost.at(), RangeByChoice(*this, "cbOutType", OutputRanges(kOutputTypes)), Fixed(3));
    AddPassword(params, password.at());
    if (variant_.alarm) {
        // Separate numbers serve for writing and showing: the switch has the values 1 and 0, but
        // any value read above zero ticks it.
        params.read(QStringLiteral("HOSTDO"))
            .switchBox("chbDout",
                       group ? QStringLiteral("Значение дискретного выхода по сети")
                             : QStringLiteral("Значение выхода сигнализации по сети"),
                       1, 0)
            .ticked(Ticked::AboveZero)
            .tag(2);
        params.endSections();
    }
}

// Declares the output type list, its write with the restart that follows, and, outside the group,
// the choice of items made at every show.
void TUlvan13XForm::AddOutType(TabSheet& params, const Place& place)
{
    // The instrument takes a new output type when it restarts, whether the
    // type was taken or not.
    ChoiceDecl outType = params.read(QStringLiteral("OUTTYPE"))
                             .choice("cbOutType", place, OutputItems(kOutputTypes))
                             .writes(write::Action{[](TDevicePage& p, const QString& text) {
                                 // The result is kept over the restart, so the caller learns
                                 // whether the register took the type and not how the restart
                                 // went.
                                 const bool written = p.Write(QStringLiteral("OUTTYPE"), text);
                                 static_cast<TConverterForm&>(p).ServiceCommand(kCmdRestart);
                                 return written;
                             }});
    // An LN instrument has no voltage outputs; the group offers them all.
    // One that does not say which it is (KELVOID, with its retries) is
    // offered no output type until the page shows again, rather than the
    // other kind's list.
    if (variant_.group)
        return;
    // The answer has three forms: the full list, the shorter LN list, or nothing when the
    // instrument did not tell its kind.
    outType.everyShow(AtShow::ItemsOf([](TprModel& model) -> std::optional<QStringList> {
        const QStringList items = OutputItems(kOutputTypes);
        auto* node = qobject_cast<TprUlvan13X*>(&model);
        // A model of another class cannot be asked for its kind, so it gets the full list.
        if (!node)
            return items;
        const std::optional<bool> ln = node->ReadLN();
        if (!ln)
            return std::nullopt;
        return *ln ? TprUlvan13X::LNOutTypes(items) : items;
    }));
}

// Declares the measured quantity, the range and the two scale bounds, then ties the last three to
// the first. The ties come at the end because they name a list and labels that must have been
// declared by then.
void TUlvan13XForm::AddQuantity(TabSheet& params, const Row& quantity, const Row& range, const Row& scaleLow,
                                const Row& scaleHigh)
{
    // This list has to stay the first binding of its read on this tab: the code below fetches it
    // back as bindings.front() to attach the followers.
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", quantity.at(), kQuantities)
        .onlyWhenDiffers()
        .everyShow(AtShow::NoItem());
    // Starts with three ranges on every variant. A fourth can appear only when the list is rebuilt
    // for voltage with VoltageRanges at 4; current keeps three.
    params.read(QStringLiteral("INPUTRANGE"))
        .choice("cbInpRange", range.at(), FormRanges(variant_.ranges == RmsRanges::LowVoltage, 3));
    // The label gets a name because captionsFollow finds it by that name to put the unit into its
    // caption.
    params.read(QStringLiteral("SCALELOW")).display("edScaleLow", scaleLow.at()).labelName("lbScaleLow");
    params.read(QStringLiteral("SCALEHIGH")).display("edScaleHigh", scaleHigh.at()).labelName("lbScaleHigh");
    // The range list and the bounds' captions follow the measured quantity;
    // a quantity without captions leaves the list.
    ChoiceDecl(params.readOf(QStringLiteral("MEASURETYPE")),
               *params.readOf(QStringLiteral("MEASURETYPE")).read().bindings.front())
        .itemsFollow(
            "cbInpRange",
            [this](int measured) { return RangeItems(measured, measured == rqVoltage ? VoltageRanges : 3); },
            FollowedItems::Rebuilt)
        .captionsFollow({QStringLiteral("lbScaleLow"), QStringLiteral("lbScaleHigh")},
                        [this](std::optional<qint64> measured) { return ScaleCaptions(measured); })
        // Unread, every model shows the short captions (the group's name the
        // conversion only for a quantity read).
        .captionsOnFailure(
            CaptionsAfterFailure::showing({QStringLiteral("Нижняя граница:"), QStringLiteral("Верхняя граница:")}));
}

// Shows name, firmware version and self-diagnosis. The group is judged by one mask, the others by
// a wider tested mask and a narrower shown one.
void TUlvan13XForm::BuildStatus()
{
    TabSheet& tab = Tab(3);
    tab.read(QStringLiteral("SERIALNUM")).text("edSerialNumber", QStringLiteral("Имя прибора:")).maxLength(14);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:"));
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"),
                 variant_.group ? SelfDiagnosis({kGroupErrorBits, kGroupErrorBits})
                                : SelfDiagnosis({kNodeErrorBits, kNodeShownBits}));
}

// Lists calibration values for display only. The group uses the same registers as the others, but
// some captions differ, so a caption has to be picked by variant and not by key.
void TUlvan13XForm::BuildService()
{
    TabSheet& tab = Tab(4);
    tab.compact();
    const bool group = variant_.group;
    // The values, shown as read, each in its row.
    std::vector<ShownValue> values = {
        {"DAC4MASAMPLE", "edDAC4mA", QStringLiteral("Код ЦАП 4 мА:")},
        {"DAC20MASAMPLE", "edDAC20mA", QStringLiteral("Код ЦАП 20 мА:")},
        {"DAC1VSAMPLE", "edDAC1V", group ? QStringLiteral("Код ЦАП 5 В:") : QStringLiteral("Код ЦАП 1 В:")},
        {"DAC10VSAMPLE", "edDAC10V", QStringLiteral("Код ЦАП 10 В:")},
        {"OFFSETU", "edOffsetU", QStringLiteral("Смещение U:")},
        {"OFFSETI", "edOffsetI", QStringLiteral("Смещение I:")},
        {"UGAIN150", "edUGain150",
         group ? QStringLiteral("К. усиления U150/U10:") : QStringLiteral("К. усиления U150:")},
        {"UGAIN400", "edUGain400",
         group ? QStringLiteral("К. усиления U400/U50:") : QStringLiteral("К. усиления U400:")},
    };
    // Appended here rather than listed last, so that the 500 V gain stands between the other
    // voltage gains and the current gains.
    if (variant_.gain500)
        values.push_back({"UGAIN500", "edUGain500", QStringLiteral("К. усиления U500:")});
    values.push_back({"IGAIN1", "edIGain1", QStringLiteral("К. усиления I1:")});
    values.push_back({"IGAIN5", "edIGain5", QStringLiteral("К. усиления I5:")});
    AddShownValues(tab, tab.rows(), values);
    if (group)
        BuildTestArea(tab);
}

// Generates the fields from kTestGroups: a row of that table yields kTestRegisters entries, and a
// new row needs no code here unless it brings a new kind.
void TUlvan13XForm::BuildTestArea(TabSheet& tab)
{
    tab.scrolls();
    tab.heading(QStringLiteral("Тест регистров:"));
    for (const TestGroup& g : kTestGroups) {
        // Must outlive the inner loop, since constData() points into it.
        const QByteArray stem = "ed" + QByteArray(g.key);
        for (const Unit& u : repeat(kTestRegisters)) {
            const QString key = u.key(g.key);
            // The register key itself, with a colon, is the caption.
            const Place place(key + QStringLiteral(":"));
            ReadBuilder read = tab.read(key);
            switch (g.kind) {
            case TestGroup::Integer:
                // Here alone the bounds of the table are used; a CHAR entry, for instance, is held
                // between -127 and 256.
                read.input(u.name(stem.constData()), place, IntRange(g.low, g.high)).tag(u.number());
                break;
            case TestGroup::Long:
                // No bounds are checked beyond the entry being an integer, and the value is
                // written as one.
                read.input(u.name(stem.constData()), place, AnyInteger()).writes(write::AsInteger{}).tag(u.number());
                break;
            case TestGroup::Real:
                // Shown with three decimals but written in single precision, so what is read back
                // may differ from what was typed.
                read.input(u.name(stem.constData()), place, AnyNumber(), Fixed(3))
                    .writes(write::AsSingle{})
                    .tag(u.number());
                break;
            }
        }
    }
}

// Names the first count ranges of a quantity from the model's range texts, which PrepareShow must
// have set up. Nothing is returned for an unfit model or an unknown quantity, and the list is then
// left alone; a count of 0 gives an empty list instead, which clears it.
std::optional<QStringList> TUlvan13XForm::RangeItems(int quantity, int count) const
{
    const auto* node = qobject_cast<const TprRmsConverter*>(&Model());
    if (!node || (quantity != rqVoltage && quantity != rqCurrent))
        return std::nullopt;
    QStringList items;
    // Positions count from 0 but captions from 1: a count of 3 gives items numbered 1 to 3 for the
    // texts 0 to 2.
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1:  %2").arg(i + 1).arg(node->RangeTexts.Text(quantity, i));
    return items;
}

// Returns exactly two captions, low bound first; BuildParameters takes them as first and last, and
// captionsFollow lists the labels in the same order.
QStringList TUlvan13XForm::ScaleCaptions(std::optional<qint64> quantity) const
{
    const QString low =
        variant_.group ? QStringLiteral("Нижняя граница преобразования") : QStringLiteral("Нижняя граница");
    const QString high =
        variant_.group ? QStringLiteral("Верхняя граница преобразования") : QStringLiteral("Верхняя граница");
    const auto* node = qobject_cast<const TprRmsConverter*>(&Model());
    // The unit text is joined on with nothing between, so any space or colon has to come from
    // UnitText. Without a quantity or a fitting model a bare colon stands in.
    const QString unit = quantity && node ? node->UnitText(*quantity) : QStringLiteral(":");
    return {low + unit, high + unit};
}

// Sets HighVoltage, VoltageRanges and the model's texts for this showing. The group is told apart
// by its type code, the other models by their variant and, among the high-voltage ones, by
// Is500().
void TUlvan13XForm::PrepareShow()
{
    // The unit and range texts the first read of the quantity names: its
    // lists show no item until then.
    if (auto* group = qobject_cast<TprUlvan14X*>(&Model())) {
        group->InitUnitTexts();
        // The group's two type codes name their voltage ranges alike: an
        // instrument that does not say which it is offers no voltage range,
        // rather than the other type's (its range 1 is 0 ... 10 В on one and
        // 0 ... 150 В on the other).
        const std::optional<qint64> type = group->ReadInteger("KELVOID");
        // An unread type compares unequal to the code and so counts as low voltage here;
        // VoltageRanges of 0 is what keeps those range texts from being offered.
        HighVoltage = type == std::optional<qint64>(TprUlvan14X::kTypeCode);
        group->InitRangeTexts(int(HighVoltage ? Ulvan14XRanges::HighVoltage : Ulvan14XRanges::LowVoltage));
        // Unread gives 0, the high-voltage type 4 and the other 3, the number of items RangeItems
        // builds for voltage.
        VoltageRanges = !type ? 0 : HighVoltage ? 4 : 3;
        return;
    }
    auto* node = qobject_cast<TprUlvan13X*>(&Model());
    if (!node)
        return;
    node->InitUnitTexts();
    // Decided by the variant alone, and tested first below, so a low-voltage model is never asked
    // whether it is a 500 V one.
    const bool lowVoltage = variant_.ranges == RmsRanges::LowVoltage;
    HighVoltage = !lowVoltage && node->Is500();
    node->InitRangeTexts(int(lowVoltage    ? Ulvan13XRanges::LowVoltage
                             : HighVoltage ? Ulvan13XRanges::HighVoltage500
                                           : Ulvan13XRanges::HighVoltage));
    // In this branch HighVoltage means the 500 V instrument, the one with a fourth range; the
    // ordinary high-voltage models have three.
    VoltageRanges = HighVoltage ? 4 : 3;
}

// Prepares the reads that pick the calibration dialog and leaves their running to OpenPicked. The
// dialog named in the pick is the ordinary one, used when no read names another.
void TUlvan13XForm::bbCalibrateClick()
{
    // Fresh reads tell the variant whatever the page made of it when it
    // showed: the group's 500 V instrument by its type code, an LN
    // instrument by its own, the 500 V variant of the high-voltage models by
    // DEVICECODE. An instrument that does not say gets no dialog.
    const QString ordinary = QString::fromLatin1(variant_.calibrate);
    DialogPick pick{ordinary, {}};
    if (variant_.group) {
        // Both outcomes name a dialog, so this single read settles the matter for the group.
        pick.reads.push_back({QStringLiteral("KELVOID"), [this](const QString& value) {
                                  const bool high = numtext::toInt64(value) == TprUlvan14X::kTypeCode;
                                  return Picked::Dialog(
                                      QString::fromLatin1(high ? variant_.calibrate500 : variant_.calibrate));
                              }});
        OpenPicked(*this, pick);
        return;
    }
    // Shared by the two callbacks: the first read sets it and the condition of the second looks at
    // it. A shared pointer keeps it alive for as long as either callback exists.
    auto highVoltage = std::make_shared<bool>(false);
    pick.reads.push_back({QStringLiteral("KELVOID"), [this, highVoltage](const QString& value) {
                              const qint64 code = numtext::toInt64(value);
                              *highVoltage = std::ranges::find(TprUlvan13X::kHighVoltageCodes, code)
                                             != std::end(TprUlvan13X::kHighVoltageCodes);
                              // An LN code settles the dialog at once, even if the code is also
                              // among the high-voltage ones.
                              if (std::ranges::find(TprUlvan13X::kLNCodes, code) != std::end(TprUlvan13X::kLNCodes))
                                  return Picked::Dialog(QString::fromLatin1(variant_.calibrateLN));
                              // Names no dialog, which leaves the choice to the DEVICECODE read if
                              // there is one, and otherwise to the ordinary dialog.
                              return Picked::Open();
                          }});
    // Variants without a 500 V dialog skip this read altogether, so for them the type code is the
    // only question.
    if (const char* fiveHundred = variant_.calibrate500) {
        PickRead variant{QStringLiteral("DEVICECODE"), [fiveHundred](const QString& value) {
                             const qint64 code = numtext::toInt64(value);
                             if (std::ranges::find(TprUlvan13X::k500Codes, code) != std::end(TprUlvan13X::k500Codes))
                                 return Picked::Dialog(QString::fromLatin1(fiveHundred));
                             return Picked::Open();
                         }};
        // Asked when the condition is evaluated, not when it is built, so this read must stay
        // behind the KELVOID read that sets the flag. For a code outside kHighVoltageCodes the
        // flag stays false and DEVICECODE is not read.
        variant.when = [highVoltage] { return *highVoltage; };
        pick.reads.push_back(std::move(variant));
    }
    OpenPicked(*this, pick);
}

// Opens CheckFormClass whatever the registers say; the reads serve as a test that the instrument
// answers, not as a choice.
void TUlvan13XForm::bbCheckClick()
{
    // The check dialog tells the variant itself when it shows (its voltage
    // ranges, the group's caption, an LN instrument's outputs). The same
    // registers are read first, with their retries, so that an instrument
    // that does not say gets the box rather than the form of another model.
    DialogPick pick{CheckFormClass, {}};
    auto highVoltage = std::make_shared<bool>(false);
    pick.reads.push_back({QStringLiteral("KELVOID"), [highVoltage](const QString& value) {
                              const qint64 code = numtext::toInt64(value);
                              *highVoltage = std::ranges::find(TprUlvan13X::kHighVoltageCodes, code)
                                             != std::end(TprUlvan13X::kHighVoltageCodes);
                              return Picked::Open();
                          }});
    // The same condition under which calibration reads DEVICECODE, so both buttons ask an
    // instrument for the same registers.
    if (!variant_.group && variant_.calibrate500) {
        PickRead variant{QStringLiteral("DEVICECODE"), [](const QString& value) {
                             static_cast<void>(numtext::toInt64(value)); // no integer: unread
                             return Picked::Open();
                         }};
        variant.when = [highVoltage] { return *highVoltage; };
        pick.reads.push_back(std::move(variant));
    }
    OpenPicked(*this, pick);
}

// The high-voltage model with alarm; fields not named here keep the defaults of RmsVariant.
const RmsVariant converters::kUlvan130Variant{.objectName = "Ulvan130Form",
                                              .calibrate = kUlvan130.calibration,
                                              .calibrate500 = kUlvan130_500.calibration,
                                              .calibrateLN = kUlvan130_LN.calibration,
                                              .check = kUlvan130.check};
// Differs from the one above in its object name and in having no alarm; the calibration and check
// dialogs are the same.
const RmsVariant converters::kUlvan131Variant{.objectName = "Ulvan131Form",
                                              .alarm = false,
                                              .calibrate = kUlvan130.calibration,
                                              .calibrate500 = kUlvan130_500.calibration,
                                              .calibrateLN = kUlvan130_LN.calibration,
                                              .check = kUlvan130.check};
// Low voltage: two decimals for the voltage, no 500 V gain and no 500 V calibration dialog, so its
// buttons do not read DEVICECODE.
const RmsVariant converters::kUlvan132Variant{.objectName = "Ulvan132Form",
                                              .ranges = RmsRanges::LowVoltage,
                                              .voltageDecimals = 2,
                                              .gain500 = false,
                                              .calibrate = kUlvan132.calibration,
                                              .calibrateLN = kUlvan132_LN.calibration,
                                              .check = kUlvan132.check};
// The low-voltage model without alarm, with the dialogs of the one above.
const RmsVariant converters::kUlvan133Variant{.objectName = "Ulvan133Form",
                                              .alarm = false,
                                              .ranges = RmsRanges::LowVoltage,
                                              .voltageDecimals = 2,
                                              .gain500 = false,
                                              .calibrate = kUlvan132.calibration,
                                              .calibrateLN = kUlvan132_LN.calibration,
                                              .check = kUlvan132.check};
// One page for two instrument types. ByTypeCode is not LowVoltage, so the lists start with the
// high-voltage captions until PrepareShow and the first read of the quantity settle the names. The
// 50 dialog is the ordinary one, and the 500 dialog is picked by type code.
const RmsVariant converters::kUlvan14XVariant{.objectName = "Ulvan14XForm",
                                              .ranges = RmsRanges::ByTypeCode,
                                              .group = true,
                                              .calibrate = kUlvan14X_50.calibration,
                                              .calibrate500 = kUlvan14X_500.calibration,
                                              .check = kUlvan14X.check};

// The factory keeps a reference to the variant, not a copy, so the variant must live as long as
// the factory does. The constants above have static storage; a local or temporary one would leave
// the reference dangling.
PageFactory converters::RmsPage(const RmsVariant& variant)
{
    return [&variant](TprNode& node, QWidget* host) {
        return registration::ShownPage<TUlvan13XForm>(node, host, variant);
    };
}
