/*
 * Keeps one slot for each type code from 0 to 255, filled by the families, and builds tree nodes
 * from those slots. CreateDevice sorts a code into three cases: in the catalogue, registered
 * outside it, or neither, which gives a plain device instead of a model. The first two share
 * createModel. Registration has to come before creation, since a slot is read when its node is
 * made.
 */
#include "core/nodes/DeviceFactory.h"

#include "core/nodes/prDevice.h"
#include "core/nodes/prModel.h"
#include "core/registers/Globals.h"

namespace {

// A model whose family is not built in: no registers, nothing to exchange.
constexpr ModelSpec kNoRegisters{};

// What every new instrument node starts with, whatever its kind.
void attach(TprNode& node, const PageFactory& page, TprNode* port, QWidget* host)
{
    node.SetFormClass(page);
    node.SetPort(port);
    node.SetActive(false);
    node.SetForm(nullptr);
    node.SetHost(host);
    node.SetEnabled(true);
}

} // namespace

bool DeviceFactory::registerModel(int code, ModelClass model)
{
    const TypeEntry* type = FindType(code);
    // FindType looks at the low byte only, so 257 would find a row of code 1; comparing the codes
    // refuses it.
    if (!type || code != type->code || !model.create)
        return false;
    if (model.caption && type->caption != csDevice)
        return false;
    // Registering a code again replaces its earlier model.
    models_[type->code] = std::move(model);
    return true;
}

bool DeviceFactory::registerUncatalogued(int code, ModelClass model, const QString& caption, TreeImage image)
{
    if (code < 0 || code > 0xFF || FindType(code) || !model.create || model.caption)
        return false;
    models_[std::size_t(code)] = std::move(model);
    uncatalogued_[std::size_t(code)] = {caption, image};
    return true;
}

bool DeviceFactory::isRegistered(int code) const
{
    const TypeEntry* type = FindType(code);
    if (!type)
        return code >= 0 && code <= 0xFF && models_[std::size_t(code)].create;
    return models_[type->code].create != nullptr;
}

const ModelClass* DeviceFactory::modelClass(int code) const
{
    if (!isRegistered(code))
        return nullptr;
    // isRegistered has already kept a code without a row within 0 to 255, so it can index the
    // array.
    const TypeEntry* type = FindType(code);
    return &models_[type ? type->code : std::size_t(code)];
}

NewDevice DeviceFactory::CreateDevice(int code, quint32 address, TprNode* port, QWidget* host) const
{
    if (const TypeEntry* type = FindType(code))
        return createModel(*type, address, port, host);
    if (code >= 0 && code <= 0xFF && models_[std::size_t(code)].create) {
        const Uncatalogued& own = uncatalogued_[std::size_t(code)];
        // Index -1 makes createModel take the caption from uncatalogued_.
        const TypeEntry type{quint8(code), -1, "", "", own.image, csCatalogue};
        return createModel(type, address, port, host);
    }
    return createUnknown(address, port, host);
}

NewDevice DeviceFactory::createModel(const TypeEntry& type, quint32 address, TprNode* port, QWidget* host) const
{
    const ModelClass& cls = models_[type.code];
    std::unique_ptr<TprModel> model(cls.create ? cls.create() : nullptr);
    if (!model)
        model = std::make_unique<TprModel>(kNoRegisters);
    model->SetAddress(address);
    attach(*model, cls.page ? cls.page : basePage_, port, host);
    model->SetCaption(type.index < 0 ? uncatalogued_[type.code].caption : DeviceName(type.index));
    // Must stay below SetAddress and attach, because the hook may exchange with the instrument.
    if (cls.caption)
        model->SetCaption(cls.caption(*model));
    model->SetDescription(QString());
    // Reads the caption while model still owns the node; the move below leaves it null.
    NewDevice made{nullptr, type.image, model->Caption()};
    made.node = std::move(model);
    return made;
}

NewDevice DeviceFactory::createUnknown(quint32 address, TprNode* port, QWidget* host) const
{
    auto device = std::make_unique<TprDevice>();
    device->Address = address;
    attach(*device, basePage_, port, host);
    device->SetCaption(DeviceName(0));
    // Unknown instruments share one caption, so the address tells them apart.
    device->SetDescription(QStringLiteral(" /адрес: ") + QString::number(address));
    NewDevice made{nullptr, tiUnknown, device->Caption()};
    made.node = std::move(device);
    return made;
}

DeviceFactory& deviceFactory()
{
    // Built on the first call, so it exists whenever a caller asks.
    static DeviceFactory factory;
    return factory;
}
