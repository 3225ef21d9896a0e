#pragma once
// Handles to a dialog's controls, for what a table's steps and panels do
// with a control of their own dialog (tick a box, refill a list, enable a
// control). The table declares each such control once, by its name and
// kind, and gets a typed handle; the dialog built from the table binds
// every handle its table declares as it is built, and refuses to be built
// where it holds no control of that name and kind. A control renamed on one
// side then stops every dialog that reaches it from opening, and every test
// that opens it fails, instead of the step going quiet.

#include "core/dialogs/DialogSteps.h"

#include <QWidget>
#include <concepts>
#include <stdexcept>
#include <string>
#include <vector>

namespace dlg {

class ControlRefs;

// A control of the name and of kind T (or of a kind derived from it).
template <class T>
NamedControl Named(const char* name)
{
    return {name, T::staticMetaObject.className(), [](const QWidget& control) {
                if constexpr (std::derived_from<QWidget, T>)
                    return true;
                else
                    return dynamic_cast<const T*>(&control) != nullptr;
            }};
}

template <class T>
class ControlRef {
public:
    // A handle to a control of a derived kind serves as one of its base.
    template <class U>
    requires std::derived_from<U, T> ControlRef(const ControlRef<U>& other) : name_(other.name()) {}

    // The control's name, for the table's own declaration of it (a cell, a
    // list), so that the name is written once.
    const char* name() const { return name_; }
    // The control in the dialog the step runs in; throws std::logic_error
    // in a dialog that bound no such handle (one made by another table).
    T& in(const Host& host) const
    {
        auto* control = dynamic_cast<T*>(host.Bound(name_));
        if (!control)
            throw std::logic_error(std::string("a handle the dialog's table did not declare: ") + name_);
        return *control;
    }

private:
    friend class ControlRefs;
    explicit ControlRef(const char* name) : name_(name) {}

    const char* name_;
};

// The handles a table declares; a handle is made here alone.
class ControlRefs {
public:
    template <class T>
    ControlRef<T> add(const char* name)
    {
        declared_.push_back(Named<T>(name));
        return ControlRef<T>(name);
    }

    using Declared = NamedControl;
    const std::vector<Declared>& declared() const { return declared_; }

private:
    std::vector<Declared> declared_;
};

} // namespace dlg
