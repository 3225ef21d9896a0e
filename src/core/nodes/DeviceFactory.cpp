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
    if (!type || code != type->code || !model.create)
        return false;
    if (model.caption && type->caption != csDevice)
        return false;
    models_[type->code] = std::move(model);
    return true;
}

bool DeviceFactory::isRegistered(int code) const
{
    const TypeEntry* type = FindType(code);
    return type && models_[type->code].create;
}

NewDevice DeviceFactory::CreateDevice(int code, quint32 address, TprNode* port, QWidget* host) const
{
    const TypeEntry* type = FindType(code);
    return type ? createModel(*type, address, port, host) : createUnknown(address, port, host);
}

NewDevice DeviceFactory::createModel(const TypeEntry& type, quint32 address, TprNode* port, QWidget* host) const
{
    const ModelClass& cls = models_[type.code];
    std::unique_ptr<TprModel> model(cls.create ? cls.create() : nullptr);
    if (!model)
        model = std::make_unique<TprModel>(kNoRegisters);
    model->SetAddress(address);
    attach(*model, cls.page ? cls.page : basePage_, port, host);
    model->SetCaption(DeviceName(type.index));
    if (cls.caption)
        model->SetCaption(cls.caption(*model));
    model->SetDescription(QString());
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
    device->SetDescription(QStringLiteral(" /адрес: ") + QString::number(address));
    NewDevice made{nullptr, tiUnknown, device->Caption()};
    made.node = std::move(device);
    return made;
}

DeviceFactory& deviceFactory()
{
    static DeviceFactory factory;
    return factory;
}
