#pragma once
// How a family registers what it builds: each model's protocol class and
// page with the device factory, and the dialogs its page opens by their
// form class names. The registry remembers which model a dialog belongs to,
// so a check can open every dialog over the model it was made for.

#include "core/nodes/DeviceFactory.h"
#include "core/page/DialogRegistry.h"

#include <QStringList>
#include <initializer_list>

namespace registration {

// A dialog the model's page opens by its form class name.
struct Dialog {
    const char* formClass;
    dialogs::Factory make;
};

// The caption of a model whose variants share a type code, which the
// instrument tells (see ModelClass::caption); none for the catalogue text.
using CaptionHook = std::function<QString(TprModel&)>;

// A model's type code, protocol class, page and dialogs; false when the
// factory refuses the code (one missing from the type table, or a caption
// hook on a code whose caption is the catalogue's) and when the protocol
// class is not the one the catalogue names for the code. The page is held
// to the catalogue too: a page whose name is not the catalogue's (its class
// name without the leading T) is not shown, and making it throws.
bool addModel(int code, const char* protocolClass, std::function<TprModel*()> create, PageFactory page,
              std::initializer_list<Dialog> dialogs, CaptionHook caption = {});

// A model whose protocol class knows its own type code; a class that serves
// several codes names the one it is registered for.
template <class Protocol>
bool addModel(PageFactory page, std::initializer_list<Dialog> dialogs = {}, int code = Protocol::kTypeCode,
              CaptionHook caption = {})
{
    return addModel(
        code, Protocol::staticMetaObject.className(), [] { return new Protocol; }, std::move(page), dialogs,
        std::move(caption));
}

// The form classes registered for a type code, in the order they were added.
QStringList dialogsOf(int code);

// A model's page: its form made for the node over the host, then shown. A
// form that serves several models takes the one it is made for after them.
template <class Form, class... Model>
QWidget* ShownPage(TprNode& node, QWidget* host, const Model&... model)
{
    auto* page = new Form(node, host, model...);
    page->show();
    return page;
}

} // namespace registration
