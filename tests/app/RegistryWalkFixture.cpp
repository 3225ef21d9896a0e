/*
 * Opens a model's page against its simulated instrument and compares snapshots of the registers to
 * learn which words changed and whether the page's messages tell the truth about them.
 * WalkedModels lists the cases, a code with a protocol. putOnBus comes before the other ModelOnBus
 * calls: it fills the key map, the set of words that move by themselves and the pristine copy that
 * tells() and pristine() rely on. A word is a table and a number: table 0 is holding, 1 is input,
 * and Kelvo entries have a table of their own.
 */
#include "app/RegistryWalkFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/SavedSettings.h"
#include "core/page/prUnit.h"
#include "core/platform/Platform.h"
#include "core/registers/prDevReg.h"
#include "devices/Families.h"
#include "sim/SimModels.h"
#include "support/Frames.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace walk {

namespace {

// Up to eight bytes become one number, lowest byte first: 2C 01 gives 44 + 256 = 300. Longer data
// is hashed, which is enough to compare two snapshots but no value to read.
std::uint64_t ValueOf(const sim::KelvoEntry& entry)
{
    if (entry.data.size() > 8)
        return qHash(entry.data);
    std::uint64_t value = 0;
    for (qsizetype i = 0; i < entry.data.size(); ++i)
        value |= std::uint64_t(std::uint8_t(entry.data[i])) << (8 * i);
    return value;
}

} // namespace

Held HeldBy(TprModel& model, const QList<TprDevReg*>& registers, const sim::Instrument& device)
{
    // The registers are read through the model first, so whatever the simulation changes on a read
    // is already in the snapshot.
    for (auto* reg : registers)
        model.ReadReg(reg);
    return Snapshot(device);
}

Held Snapshot(const sim::Instrument& device)
{
    Held all;
    for (const auto& [reg, word] : device.holding)
        all[{0, reg}] = word;
    for (const auto& [reg, word] : device.input)
        all[{1, reg}] = word;
    // Channel and register share one number: channel 2, register 5 is 517. WordText divides by 256
    // to get them back.
    for (const auto& [at, entry] : device.kelvo)
        all[{kKelvoTable, at.first * 256 + at.second}] = ValueOf(entry);
    return all;
}

std::set<Word> differ(const Held& a, const Held& b)
{
    // Goes through b, so a word new in b counts as changed, while one that only a holds is not
    // reported.
    std::set<Word> changed;
    for (const auto& [reg, word] : b)
        if (const auto was = a.find(reg); was == a.end() || was->second != word)
            changed.insert(reg);
    return changed;
}

std::vector<int> registeredCodes()
{
    // Registered here too, so that the list does not depend on a window having been started.
    registerFamilies();
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code)
        if (deviceFactory().isRegistered(code))
            codes.push_back(code);
    return codes;
}

void PrintTo(const Walked& walked, std::ostream* out)
{
    *out << walked.code << (walked.protocol == sim::Protocol::Kelvo ? " over Kelvo" : "");
}

std::vector<Walked> WalkedModels(const std::function<bool(const TprModel&)>& keep)
{
    std::vector<Walked> all;
    for (const int code : registeredCodes()) {
        const std::unique_ptr<TprModel> model(deviceFactory().modelClass(code)->create());
        // An empty keep takes every model. The instance exists just to be asked and is deleted at
        // the end of the round.
        if (keep && !keep(*model))
            continue;
        all.push_back({code, sim::Protocol::Modbus});
        if (!model->ModbusOnly())
            all.push_back({code, sim::Protocol::Kelvo});
    }
    return all;
}

std::string WalkedName(const testing::TestParamInfo<Walked>& tested)
{
    // GoogleTest allows only letters, digits and underscores in a case's name, hence "_Kelvo"
    // where PrintTo writes words with spaces.
    return std::to_string(tested.param.code) + (tested.param.protocol == sim::Protocol::Kelvo ? "_Kelvo" : "");
}

std::map<Word, QStringList> KeysAt(const QList<TprDevReg*>& registers)
{
    std::map<Word, QStringList> at;
    for (const auto* reg : registers) {
        const test::WireAddress wire = test::wireAddressOf(*reg);
        if (wire.hasKelvo())
            at[WordOf(*reg, sim::Protocol::Kelvo)] << reg->objectName();
        if (wire.function != 3 && wire.function != 4)
            continue;
        // A float of two words at holding register 10 has its key under 10 and 11, so a change in
        // either half finds it. A register that reports no words still gets one.
        for (int w = 0; w < std::max(1, wire.words); ++w)
            at[{wire.function == 3 ? 0 : 1, wire.modbusRegister + w}] << reg->objectName();
    }
    return at;
}

// Gives the first word alone; the further words of a longer register are found through KeysAt.
Word WordOf(const TprDevReg& reg, sim::Protocol protocol)
{
    const test::WireAddress wire = test::wireAddressOf(reg);
    if (protocol == sim::Protocol::Kelvo)
        return {kKelvoTable, wire.kelvoChannel * 256 + wire.kelvoRegister};
    return {wire.function == 3 ? 0 : 1, wire.modbusRegister};
}

bool NamedIn(const QStringList& texts, const QString& key)
{
    // The key must stand in brackets behind a caption, first or after a comma, and be followed by
    // a space, comma, equals sign or closing bracket. "Filter (FILTER1 = 5)" names FILTER1, but
    // "Filter (FILTER10)" does not, nor does a line that starts with the bracket.
    const QRegularExpression said(QStringLiteral("[^\\s(][^\\r\\n(]*\\((?:[^()\\r\\n]*,\\s*)?%1(?:[\\s,)=])")
                                      .arg(QRegularExpression::escape(key)),
                                  QRegularExpression::CaseInsensitiveOption);
    return std::ranges::any_of(texts, [&](const QString& text) { return said.match(text).hasMatch(); });
}

QStringList WithoutAskedValues(const QStringList& texts)
{
    static const QString unconfirmed = QStringLiteral("Прибор не подтвердил запись:");
    QStringList kept;
    for (const QString& text : texts) {
        QStringList lines;
        bool asked = false;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
            // A line that ends with a colon opens a section. Lines under the "not confirmed"
            // heading are dropped until the next such line; the headings themselves stay. Each
            // text starts outside that section.
            const bool heading = line.trimmed().endsWith(QLatin1Char(':'));
            if (heading)
                asked = line.trimmed() == unconfirmed;
            if (heading || !asked)
                lines << line;
        }
        kept << lines.join(QLatin1Char('\n'));
    }
    return kept;
}

QStringList BareKeys(const QStringList& texts)
{
    // Finds lines that begin with a key in capitals and an equals sign, such as "FILTER1 = 5",
    // with no caption before the key.
    static const QRegularExpression bare(QStringLiteral("^\\s*[A-Z][A-Z0-9_]*\\s*=.*$"),
                                         QRegularExpression::MultilineOption);
    QStringList lines;
    for (const QString& text : texts)
        for (auto it = bare.globalMatch(text); it.hasNext();)
            lines << it.next().captured(0).trimmed();
    return lines;
}

QStringList StatedAsFact(const QStringList& texts, const Held& before, const Held& after,
                         const std::map<Word, QStringList>& keysAt)
{
    // A state or a register said to have stayed, not "возможно, осталась";
    // captions of the counters that say what is left ("Время осталось",
    // "Текущий интервал - осталось") are none.
    static const QRegularExpression fact(
        QStringLiteral("(?<!возможно, )(?<!Время )(?<!- )(остались|остался|осталась|осталось)|не принял"));
    QStringList lines;
    for (const QString& text : texts) {
        if (!fact.match(text).hasMatch())
            continue;
        // The claim is borne out when at least one register the text names is in both snapshots
        // with the same value.
        bool holdsFound = false;
        for (const auto& at : keysAt) {
            const auto was = before.find(at.first);
            const auto now = after.find(at.first);
            if (was != before.end() && now != after.end() && was->second == now->second
                && std::ranges::any_of(at.second, [&text](const QString& key) { return NamedIn({text}, key); }))
                holdsFound = true;
        }
        // Claims that no unchanged register supports are returned as well, only without the
        // kHoldsFound prefix, so the caller can tell the two apart. Line breaks become slashes to
        // keep each claim on one line.
        lines << (holdsFound ? QString::fromUtf8(kHoldsFound) : QString())
                     + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    }
    return lines;
}

QString WordText(const Word& word, const std::map<Word, QStringList>& keysAt, const Held& before, const Held& after)
{
    const auto keys = keysAt.find(word);
    const auto was = before.find(word);
    const auto now = after.find(word);
    static const QStringList tables = {QStringLiteral("holding"), QStringLiteral("input"), QStringLiteral("kelvo")};
    // A word the snapshot has not prints as -1, so a holding word that appeared reads like
    // "holding 10 (FILTER1): -1 -> 3".
    const auto value = [](const Held& held, const Held::const_iterator& it) {
        return it == held.end() ? QStringLiteral("-1") : QString::number(it->second);
    };
    return QStringLiteral("%1 %2 (%3): %4 -> %5")
        .arg(tables.value(word.first))
        .arg(word.first == kKelvoTable ? QStringLiteral("%1/%2").arg(word.second / 256).arg(word.second % 256)
                                       : QString::number(word.second))
        .arg(keys == keysAt.end() ? QString() : keys->second.join(QLatin1Char('/')))
        .arg(value(before, was), value(after, now));
}

bool ModelOnBus::putOnBus(int code, sim::Protocol protocol)
{
    sim::registerModels();
    // A clock set from the computer's writes the same in every run, also
    // across an hour's turn.
    test::computerTime().fixed = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0));
    const bool kelvo = protocol == sim::Protocol::Kelvo;
    device = &bus.add(1, protocol, {.anyStopBits = kelvo});
    if (!sim::populateModel(*device, code)) {
        ADD_FAILURE() << "no simulated instrument for the model";
        return false;
    }
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    QApplication::setActiveWindow(main.get());
    if (kelvo) {
        // The port is switched before the device is added, so the device's page opens over Kelvo
        // from the start.
        select(port(0));
        choose(find<QComboBox>("cbProtocol"), QStringLiteral("Kelvo"));
    }
    main->AddDevice(port(0), code, 1);
    select(port(0)->child(0));
    auto* base = qobject_cast<TprForm*>(page());
    model = base ? dynamic_cast<TprModel*>(&base->Node()) : nullptr;
    if (!model) {
        ADD_FAILURE() << "no page over a model";
        return false;
    }
    registers = model->findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly);
    keysAt = KeysAt(registers);
    // Done before the first snapshot; otherwise the settings it changes would differ between the
    // two and be taken for live values.
    SetAside(*device, registers);
    const Held first = held();
    platform::sleepMs(5000);
    // What moves by itself (a clock, a counter, a live value) tells nothing.
    live = differ(first, held());
    // The inputs a loop-back test wires to the outputs follow them: they
    // are the module's readings, no setting.
    if (TprDevReg* inputs = model->Reg(QStringLiteral("DIGINPUT")))
        live.insert(WordOf(*inputs, protocol));
    // Each run starts from the instrument as it was first found, so that
    // what one run left cannot hide what the next one leaves.
    pristineHolding = device->holding;
    pristineInput = device->input;
    pristineKelvo = device->kelvo;
    pristineFaults = device->faults;
    return true;
}

// Writes a fixed value other than zero straight into the simulated instrument for a chosen group
// of settings, with no request on the line.
void SetAside(sim::Instrument& device, const QList<TprDevReg*>& registers)
{
    for (auto* reg : registers) {
        // A number may follow the name but nothing else: FILTER and FILTER12 match, FILTERTIME
        // does not.
        static const QRegularExpression setting(
            QStringLiteral("^(FILTER|PRIOR|INPTYPE|INPUTTYPE|SENSORTYPE|SENSOR|SUBRANGE|WINFUNC|DEVICEFUNCTION|"
                           "OUTTYPE|SLEWRATE)\\d*$"),
            QRegularExpression::CaseInsensitiveOption);
        const test::WireAddress wire = test::wireAddressOf(*reg);
        const auto channel = static_cast<std::uint8_t>(wire.kelvoChannel);
        const auto number = static_cast<std::uint8_t>(wire.kelvoRegister);
        const bool kelvo = device.protocol == sim::Protocol::Kelvo;
        // On Kelvo the instrument must already have the entry, so none is created here; on Modbus
        // only registers read with function 3 are changed.
        if ((kelvo ? !device.kelvoEntry(channel, number) : wire.function != 3)
            || !setting.match(reg->objectName()).hasMatch())
            continue;
        const bool word = reg->type() == rtUINT || reg->type() == rtINT;
        // Only integers of one word or one byte are changed; a float or a text with a matching
        // name is left as it is.
        if (!word && reg->type() != rtUBYTE && reg->type() != rtBYTE)
            continue;
        const bool bits = reg->objectName().startsWith(QLatin1String("DEVICEFUNCTION"), Qt::CaseInsensitive);
        // DEVICEFUNCTION is treated as a set of bits: 0x05 sets bits 0 and 2, and a word has bit 8
        // set as well. Every other setting gets 1.
        const qint64 aside = bits ? (word ? 0x0105 : 0x05) : 1;
        if (kelvo)
            device.setKelvo(channel, number, reg->type(), aside);
        else
            device.setModbus(sim::Table::Holding, quint16(wire.modbusRegister), reg->type(), aside);
    }
}

Held ModelOnBus::held() const { return HeldBy(*model, registers, *device); }

bool ModelOnBus::tells(const Word& word) const
{
    // A word that moves by itself is ruled out first, whatever keys it has.
    if (live.contains(word))
        return false;
    const auto keys = keysAt.find(word);
    // A command or a value a calibration works through is an action, not a
    // setting; nor is the number a table's window stands at (the logger's
    // slots, a program's steps), which a transfer moves as it goes.
    static const QRegularExpression window(QStringLiteral("^(SLOTNUM|STEPNUM\\d*)$"));
    // A word with no known key tells, so an unexpected change is not lost. Where keys share a
    // word, one real setting among them is enough; it is passed over only if all are working
    // registers or window numbers such as SLOTNUM or STEPNUM2. A calibration mode counts as a
    // setting.
    return keys == keysAt.end() || !std::ranges::all_of(keys->second, [](const QString& key) {
               return (IsWorkingRegister(key) && !IsCalibrationMode(key)) || window.match(key).hasMatch();
           });
}

// Puts the instrument's tables back directly, without traffic, so values the page or model has
// already read are not refreshed. The faults go back too, so a lost reply armed in one run cannot
// strike the next.
void ModelOnBus::pristine()
{
    device->holding = pristineHolding;
    device->input = pristineInput;
    device->kelvo = pristineKelvo;
    device->faults = pristineFaults;
}

} // namespace walk
