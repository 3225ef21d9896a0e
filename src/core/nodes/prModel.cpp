#include "core/nodes/prModel.h"

#include "core/nodes/prPort.h"
#include "core/platform/Platform.h"
#include "core/registers/Cp1251.h"
#include "core/registers/NumberText.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The two protocols behind one exchange interface, indexed by the port's
// protocol value.
struct Backend {
    bool (TprModel::*read)(TprDevReg*);
    bool (TprModel::*write)(TprDevReg*, const QString&);
};

constexpr Backend kBackends[] = {
    {&TprModel::ModbusReadReg, &TprModel::ModbusWriteReg},
    {&TprModel::KelvoReadReg, &TprModel::KelvoWriteReg},
};

// The integers a register type holds by its own width and sign, whatever
// a protocol sends for it; none for a type that is no integer.
struct IntegerSpan {
    qint64 low;
    qint64 high;
};

std::optional<IntegerSpan> integerSpan(TRegisterType type)
{
    switch (type) {
    case rtBOOL:
        return IntegerSpan{0, 1};
    case rtUBYTE:
        return IntegerSpan{0, 0xFF};
    case rtBYTE:
        return IntegerSpan{-0x80, 0x7F};
    case rtUINT:
        return IntegerSpan{0, 0xFFFF};
    case rtINT:
        return IntegerSpan{-0x8000, 0x7FFF};
    case rtULONG:
        return IntegerSpan{0, 0xFFFFFFFF};
    case rtLONG:
        return IntegerSpan{-0x80000000LL, 0x7FFFFFFF};
    default:
        return std::nullopt;
    }
}

} // namespace

QStringList KeyList(std::span<const char* const> keys)
{
    QStringList list;
    for (const char* k : keys)
        list << QString::fromLatin1(k);
    return list;
}

QString UnknownVariantText(const QString& key)
{
    return QStringLiteral("Не удалось определить исполнение прибора (ошибка чтения %1).\r\n"
                          "Проверьте связь и повторите попытку.")
        .arg(key);
}

TprModel::TprModel(const ModelSpec& spec, QObject* owner) : TprNode(owner), spec_(spec)
{
    SetConfigSupported(spec.configSupported);
    regs_.reserve(spec.registers.size());
    for (const RegDef& def : spec.registers) {
        TprDevReg* reg = TprDevReg::CreateSwapped(this, def.swapped);
        reg->setObjectName(QString::fromLatin1(def.key));
        regs_.push_back(reg);
        if (def.noKelvo)
            noKelvo_.insert(reg);
        byKey_.insert(RegisterKeyForm(reg->objectName()), reg);
    }
    modbusOnly_ = std::all_of(spec.registers.begin(), spec.registers.end(),
                              [](const RegDef& d) { return d.kelvoChannel == 0 && d.kelvoRegister == 0; });
    IdNames = KeyList(spec.idNames);
    ParamNames = KeyList(spec.paramNames);
}

void TprModel::SetAddress(quint32 address)
{
    Address = address;
    for (std::size_t i = 0; i < regs_.size(); ++i) {
        const RegDef& d = spec_.registers[i];
        regs_[i]->Define(static_cast<quint8>(address), d.kelvoChannel, d.kelvoRegister, d.modbusRegister, d.stringSize,
                         d.type, d.modbusFunction);
    }
}

TprDevReg* TprModel::Reg(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    return byKey_.value(RegisterKeyForm(key), nullptr);
}

bool TprModel::HasKelvoAddress(const TprDevReg* reg) const { return !modbusOnly_ && !noKelvo_.contains(reg); }

bool TprModel::Carries(const TprDevReg* reg) const
{
    const TprPort* port = PortNode();
    return !(port && port->Protocol() == spKelvo && noKelvo_.contains(reg));
}

TprPort* TprModel::PortNode() const { return qobject_cast<TprPort*>(Port()); }

bool TprModel::ReadReg(TprDevReg* reg)
{
    const TprPort* port = PortNode();
    bool ok = false;
    if (port && port->Protocol() < std::size(kBackends))
        ok = (this->*kBackends[port->Protocol()].read)(reg);
    platform::sleepMs(kReadPauseMs);
    return ok;
}

bool TprModel::WriteReg(TprDevReg* reg, const QString& text)
{
    const TprPort* port = PortNode();
    bool ok = false;
    // A text the register cannot take raises before anything is sent.
    lastWrite_ = WriteOutcome::Refused;
    if (port && port->Protocol() < std::size(kBackends))
        ok = (this->*kBackends[port->Protocol()].write)(reg, text);
    else
        lastWrite_ = WriteOutcome::Unanswered;
    if (lastWrite_ == WriteOutcome::Unanswered)
        ++unansweredWrites_;
    // A give-back's write is no operator's request: what it leaves is named
    // by the give-back's own box.
    if (!(port && port->GivingBack()))
        noteAsked(reg->objectName(), text, ok);
    platform::sleepMs(spec_.writePauseMs);
    return ok;
}

void TprModel::NoteUnsent(const QString& key, const QString& text)
{
    lastWrite_ = WriteOutcome::Refused;
    noteAsked(key, text, false);
}

void TprModel::NoteSilencing(const QString& key)
{
    if (asked_)
        asked_->noteSilencing(key);
}

void TprModel::noteAsked(const QString& key, const QString& text, bool confirmed)
{
    if (asked_)
        asked_->note(key, text, confirmed);
}

TAskedWrites::TAskedWrites(TprModel& node, Notes notes)
    : node_(node), outer_(node.asked_), notes_(notes), boxesBefore_(platform::errorBoxesShown())
{
    node_.asked_ = this;
}

TAskedWrites::~TAskedWrites() { node_.asked_ = outer_; }

void TAskedWrites::note(const QString& key, const QString& text, bool confirmed)
{
    if (notes_ == Notes::None)
        return;
    for (AskedWrite& w : writes_)
        if (w.key.compare(key, Qt::CaseInsensitive) == 0) {
            w.text = text;
            w.confirmed = confirmed;
            return;
        }
    writes_.push_back({key, text, confirmed});
}

void TAskedWrites::noteSilencing(const QString& key)
{
    if (notes_ == Notes::None)
        return;
    for (AskedWrite& w : writes_)
        w.silences = w.key.compare(key, Qt::CaseInsensitive) == 0;
}

std::vector<AskedWrite> TAskedWrites::Unconfirmed() const
{
    const AskedWrite* silenced = Silenced();
    std::vector<AskedWrite> left;
    std::ranges::copy_if(writes_, std::back_inserter(left),
                         [silenced](const AskedWrite& w) { return !w.confirmed && &w != silenced; });
    return left;
}

const AskedWrite* TAskedWrites::Silenced() const
{
    // An earlier write the instrument did not confirm may have kept the
    // command from being taken: its silence proves nothing then.
    for (const AskedWrite& w : writes_) {
        if (w.silences)
            return &w;
        if (!w.confirmed)
            return nullptr;
    }
    return nullptr;
}

bool TAskedWrites::Confirmed(const QString& key) const
{
    return std::ranges::any_of(
        writes_, [&key](const AskedWrite& w) { return w.confirmed && w.key.compare(key, Qt::CaseInsensitive) == 0; });
}

const AskedWrite* TAskedWrites::Find(const QString& key) const
{
    const auto it = std::ranges::find_if(
        writes_, [&key](const AskedWrite& w) { return w.key.compare(key, Qt::CaseInsensitive) == 0; });
    return it == writes_.end() ? nullptr : &*it;
}

bool TAskedWrites::Told() const { return platform::errorBoxesShown() != boxesBefore_; }

bool TprModel::ModbusReadReg(TprDevReg* reg)
{
    TModbusFrame reply;
    reg->FinishModbusRead();
    TprPort* port = PortNode();
    port->ModbusTransact(reg->ModbusReadFrame, reply);
    reg->Value.clear();
    const bool ok = reg->ParseModbusRead(reply, reg->Value);
    port->NoteReply(ok);
    return ok;
}

bool TprModel::ModbusWriteReg(TprDevReg* reg, const QString& text)
{
    TModbusFrame reply;
    reg->SetModbusWriteValue(text);
    TprPort* port = PortNode();
    port->ModbusTransact(reg->ModbusWriteFrame, reply);
    const bool ok = reg->CheckModbusWrite(reply);
    port->NoteReply(ok);
    // A refusal that may be an earlier request's late one tells nothing.
    const bool refused = IsModbusRefusal(reg->ModbusWriteFrame, reply) && !port->LastReplySuspect();
    lastWrite_ = ok ? WriteOutcome::Confirmed : refused ? WriteOutcome::Refused : WriteOutcome::Unanswered;
    return ok;
}

bool TprModel::KelvoReadReg(TprDevReg* reg)
{
    if (!HasKelvoAddress(reg)) {
        reg->Value.clear();
        return false;
    }
    TKelvoFrame reply;
    reg->FinishKelvoRead();
    PortNode()->KelvoTransact(reg->KelvoReadFrame, reply);
    reg->Value.clear();
    return reg->ParseKelvoRead(reply, reg->Value);
}

bool TprModel::KelvoWriteReg(TprDevReg* reg, const QString& text)
{
    // A text that is no number raises here, before anything is sent, on
    // either protocol and whatever the model speaks.
    reg->SetKelvoWriteValue(text);
    // A register the instrument cannot be asked for over Kelvo: to the
    // operator, an instrument that does not answer.
    if (!HasKelvoAddress(reg)) {
        lastWrite_ = WriteOutcome::Unanswered;
        return false;
    }
    TKelvoFrame reply;
    PortNode()->KelvoTransact(reg->KelvoWriteFrame, reply);
    // Kelvo has no way to refuse: an instrument that does not take a write
    // does not answer it.
    const bool ok = reg->CheckKelvoWrite(reply);
    lastWrite_ = ok ? WriteOutcome::Confirmed : WriteOutcome::Unanswered;
    return ok;
}

bool TprModel::Retried(const std::function<bool()>& attempt)
{
    TprPort* port = PortNode();
    const TprPort::Hearing before = port ? port->Heard() : TprPort::Hearing{};
    const quint64 unansweredBefore = unansweredWrites_;
    bool done = false;
    // Asked again each time: an exchange nested in this one (a dialog's
    // write that retries) may have found the line silent.
    const auto attempts = [port] { return platform::ending() || (port && port->Silent()) ? 1 : kParamAttempts; };
    for (int tried = 0; !done && tried < attempts(); ++tried)
        done = attempt();
    // A write that failed after an attempt of it went unanswered may have
    // landed with that attempt.
    if (!done && unansweredWrites_ != unansweredBefore)
        lastWrite_ = WriteOutcome::Unanswered;
    if (port)
        port->NoteAttempts(before);
    return done;
}

bool TprModel::ReadParam(const QString& key, QString& text)
{
    TprDevReg* reg = Reg(key);
    if (!reg || !Retried([this, reg] { return ReadReg(reg); }))
        return false;
    text = reg->Value;
    return true;
}

bool TprModel::WriteParam(const QString& key, const QString& text)
{
    TprDevReg* reg = Reg(key);
    return reg && Retried([this, reg, &text] { return WriteReg(reg, text); });
}

TGivingBack::TGivingBack(const TprModel& node) : port_(node.PortNode())
{
    if (port_)
        port_->BeginGiveBack();
}

TGivingBack::~TGivingBack()
{
    if (port_)
        port_->EndGiveBack();
}

std::optional<qint64> TprModel::ReadVariant(const QString& key)
{
    if (!Reg(key))
        return std::nullopt;
    std::optional<qint64> value;
    Retried([&] { return (value = ReadIntegerOnce(key)).has_value(); });
    return value;
}

std::optional<qint64> TprModel::ReadIntegerOnce(const QString& key)
{
    TprDevReg* reg = Reg(key);
    qint64 value = 0;
    if (!reg || !ReadReg(reg) || !numtext::tryInt64(reg->Value, value))
        return std::nullopt;
    return value;
}

bool TprModel::CheckParam(const QString& key, const QString& expected)
{
    QString text;
    return ReadParam(key, text) && text == expected;
}

bool TprModel::CanWriteParam(const QString& key, const QString& text)
{
    TprDevReg* reg = Reg(key);
    if (!reg)
        return false;
    // The register's write request is rebuilt by every write, so trying the
    // conversion into it leaves nothing behind.
    const TprPort* port = PortNode();
    const bool kelvo = port && port->Protocol() == 1;
    try {
        if (kelvo)
            reg->SetKelvoWriteValue(text);
        else
            reg->SetModbusWriteValue(text);
    } catch (const EConvertError&) {
        return false;
    } catch (const EOverflow&) {
        return false;
    }
    // A write keeps only the bytes the register carries; an integer that
    // does not fit its type would reach the instrument as another number
    // (-1 as 255 in a byte, 256 as 0, or filling the whole word Modbus
    // sends for a byte), a text as another text, cut or with a '?' for a
    // character the code page lacks.
    const TRegisterType t = reg->type();
    if (t == rtASCIIZ) {
        const int room = kelvo ? kKelvoMaxText : ModbusDataBytes(t, reg->ModbusWriteFrame.Size);
        return text.size() <= room && std::all_of(text.begin(), text.end(), cp1251::encodable);
    }
    const std::optional<IntegerSpan> span = integerSpan(t);
    if (!span)
        return true;
    qint64 value = 0;
    return numtext::tryInt64(text, value) && span->low <= value && value <= span->high;
}

void TprModel::SaveConfig()
{
    if (!spec_.configSupported) {
        TprNode::SaveConfig();
        return;
    }
    const QString failed = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n");
    auto* page = dynamic_cast<ConfigPage*>(Form());
    if (!page) {
        platform::errorBox(nullptr, failed + QStringLiteral("Внутренняя ошибка."));
        return;
    }
    const SaveList list = ConfigToSave();
    if (!list.refusal.isEmpty()) {
        platform::errorBox(nullptr, failed + list.refusal);
        return;
    }
    page->SaveConfigFile(list.ids.isEmpty() ? IdNames : list.ids, list.keys);
}

TprModel::SaveList TprModel::ConfigToSave() { return {ParamNames, {}}; }

QString TprModel::ConfigFileRefusal(const ConfigDocument&) { return {}; }

void TprModel::LoadConfig()
{
    if (!spec_.configSupported) {
        TprNode::LoadConfig();
        return;
    }
    auto* page = dynamic_cast<ConfigPage*>(Form());
    if (!page) {
        platform::errorBox(nullptr, QStringLiteral("Ошибка при загрузке файла конфигурации.\r\nВнутренняя ошибка."));
        return;
    }
    page->LoadConfigFile();
}
