#pragma once
// Turns what the bus search learns of an instrument, its type code and its
// address, into the node of the device tree. Families register their
// models here; a model whose family is not there yet still gets a node with
// its catalogue caption and the base page.

#include "core/nodes/Catalogue.h"
#include "core/nodes/prNode.h"

#include <array>
#include <functional>
#include <memory>

class TprModel;

// What a family supplies for one type code.
struct ModelClass {
    // A new protocol object without owner, its registers named but not yet
    // defined for an address.
    std::function<TprModel*()> create;
    // The model's settings page; empty for the base page.
    PageFactory page;
    // Only for models whose variants share a type code: the caption the
    // instrument tells. Called once the node has its address and port, so it
    // may exchange with the instrument; it gives a text even when that fails.
    std::function<QString(TprModel&)> caption;
};

// A new instrument node and what its tree entry shows. Whoever takes the
// node owns it.
struct NewDevice {
    std::unique_ptr<TprNode> node;
    TreeImage image = tiUnknown;
    QString caption;
};

class DeviceFactory {
public:
    // Refused (false) for a code that is not in the type table, for a model
    // without a creator, and for a caption hook on a code whose caption is
    // the catalogue text.
    bool registerModel(int code, ModelClass model);
    // A model the type table does not hold, which brings the caption and
    // picture of its tree entry: a model of the tests and the simulator,
    // never of the program. Refused for a code the table holds.
    bool registerUncatalogued(int code, ModelClass model, const QString& caption, TreeImage image);
    bool isRegistered(int code) const;
    // What a family registered for the code; null for a code without a model.
    const ModelClass* modelClass(int code) const;

    // The page of nodes that have no page of their own. The base page lives
    // above this layer, so the program installs it; without it such nodes
    // simply show no page.
    void setBasePage(PageFactory page) { basePage_ = std::move(page); }
    const PageFactory& basePage() const { return basePage_; }

    // The node of an instrument that answered with code at address under
    // port; its page will be shown in host.
    NewDevice CreateDevice(int code, quint32 address, TprNode* port, QWidget* host) const;

private:
    NewDevice createModel(const TypeEntry& type, quint32 address, TprNode* port, QWidget* host) const;
    NewDevice createUnknown(quint32 address, TprNode* port, QWidget* host) const;

    struct Uncatalogued {
        QString caption;
        TreeImage image = tiUnknown;
    };

    std::array<ModelClass, 256> models_;
    std::array<Uncatalogued, 256> uncatalogued_;
    PageFactory basePage_;
};

// The factory of the program, filled by registerFamilies().
DeviceFactory& deviceFactory();
