#include "app/RegistryWalkFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/SavedSettings.h"
#include "core/page/prUnit.h"
#include "core/platform/Platform.h"
#include "core/registers/prDevReg.h"
#include "devices/Families.h"
#include "sim/SimModels.h"

#include <QApplication>
#include <QRegularExpression>
#include <algorithm>

namespace walk {

Held HeldBy(TprModel& model, const QList<TprDevReg*>& registers, const sim::Instrument& device)
{
    for (auto* reg : registers)
        model.ReadReg(reg);
    Held all;
    for (const auto& [reg, word] : device.holding)
        all[{0, reg}] = word;
    for (const auto& [reg, word] : device.input)
        all[{1, reg}] = word;
    return all;
}

std::set<Word> differ(const Held& a, const Held& b)
{
    std::set<Word> changed;
    for (const auto& [reg, word] : b)
        if (const auto was = a.find(reg); was == a.end() || was->second != word)
            changed.insert(reg);
    return changed;
}

std::vector<int> registeredCodes()
{
    registerFamilies();
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code)
        if (deviceFactory().isRegistered(code))
            codes.push_back(code);
    return codes;
}

std::map<Word, QStringList> KeysAt(const QList<TprDevReg*>& registers)
{
    std::map<Word, QStringList> at;
    for (const auto* reg : registers) {
        const auto& f = reg->ModbusReadFrame.Frame;
        if (f[1] != 3 && f[1] != 4)
            continue;
        const int first = f[2] * 256 + f[3];
        const int words = std::max(1, f[4] * 256 + f[5]);
        for (int w = 0; w < words; ++w)
            at[{f[1] == 3 ? 0 : 1, first + w}] << reg->objectName();
    }
    return at;
}

bool NamedIn(const QStringList& texts, const QString& key)
{
    const QRegularExpression said(QStringLiteral("[^\\s(][^\\r\\n(]*\\((?:[^()\\r\\n]*,\\s*)?%1(?:[\\s,)=])")
                                      .arg(QRegularExpression::escape(key)),
                                  QRegularExpression::CaseInsensitiveOption);
    return std::ranges::any_of(texts, [&](const QString& text) { return said.match(text).hasMatch(); });
}

QStringList BareKeys(const QStringList& texts)
{
    static const QRegularExpression bare(QStringLiteral("^\\s*[A-Z][A-Z0-9_]*\\s*=.*$"),
                                         QRegularExpression::MultilineOption);
    QStringList lines;
    for (const QString& text : texts)
        for (auto it = bare.globalMatch(text); it.hasNext();)
            lines << it.next().captured(0).trimmed();
    return lines;
}

QString WordText(const Word& word, const std::map<Word, QStringList>& keysAt, const Held& before, const Held& after)
{
    const auto keys = keysAt.find(word);
    const auto was = before.find(word);
    const auto now = after.find(word);
    return QStringLiteral("%1 %2 (%3): %4 -> %5")
        .arg(word.first == 0 ? QStringLiteral("holding") : QStringLiteral("input"))
        .arg(word.second)
        .arg(keys == keysAt.end() ? QString() : keys->second.join(QLatin1Char('/')))
        .arg(was == before.end() ? -1 : int(was->second))
        .arg(now == after.end() ? -1 : int(now->second));
}

bool ModelOnBus::putOnBus(int code)
{
    sim::registerModels();
    device = &bus.add(1, sim::Protocol::Modbus);
    if (!sim::populateModel(*device, code)) {
        ADD_FAILURE() << "no simulated instrument for the model";
        return false;
    }
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    QApplication::setActiveWindow(main.get());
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
    SetAside(*device, registers);
    const Held first = held();
    platform::sleepMs(5000);
    // What moves by itself (a clock, a counter, a live value) tells nothing.
    live = differ(first, held());
    // The inputs a loop-back test wires to the outputs follow them: they
    // are the module's readings, no setting.
    if (TprDevReg* inputs = model->Reg(QStringLiteral("DIGINPUT"))) {
        const auto& f = inputs->ModbusReadFrame.Frame;
        live.insert({f[1] == 3 ? 0 : 1, f[2] * 256 + f[3]});
    }
    // Each run starts from the instrument as it was first found, so that
    // what one run left cannot hide what the next one leaves.
    pristineHolding = device->holding;
    pristineInput = device->input;
    return true;
}

void SetAside(sim::Instrument& device, const QList<TprDevReg*>& registers)
{
    for (auto* reg : registers) {
        static const QRegularExpression setting(
            QStringLiteral("^(FILTER|PRIOR|INPTYPE|INPUTTYPE|SENSORTYPE|SENSOR|SUBRANGE|WINFUNC|DEVICEFUNCTION|"
                           "OUTTYPE|SLEWRATE)\\d*$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto& f = reg->ModbusReadFrame.Frame;
        if (f[1] != 3 || !setting.match(reg->objectName()).hasMatch())
            continue;
        const bool word = reg->type() == rtUINT || reg->type() == rtINT;
        if (!word && reg->type() != rtUBYTE && reg->type() != rtBYTE)
            continue;
        const bool bits = reg->objectName().startsWith(QLatin1String("DEVICEFUNCTION"), Qt::CaseInsensitive);
        device.setModbus(sim::Table::Holding, quint16(f[2] * 256 + f[3]), reg->type(),
                         qint64(bits ? (word ? 0x0105 : 0x05) : 1));
    }
}

Held ModelOnBus::held() const { return HeldBy(*model, registers, *device); }

bool ModelOnBus::tells(const Word& word) const
{
    if (live.contains(word))
        return false;
    const auto keys = keysAt.find(word);
    // A command or a value a calibration works through is an action, not a
    // setting; nor is the number a table's window stands at (the logger's
    // slots, a program's steps), which a transfer moves as it goes.
    static const QRegularExpression window(QStringLiteral("^(SLOTNUM|STEPNUM\\d*)$"));
    return keys == keysAt.end() || !std::ranges::all_of(keys->second, [](const QString& key) {
               return (IsWorkingRegister(key) && !IsCalibrationMode(key)) || window.match(key).hasMatch();
           });
}

void ModelOnBus::pristine()
{
    device->holding = pristineHolding;
    device->input = pristineInput;
}

} // namespace walk
