/*
 * Enters each model of the family in the shared device factory, pairing its type code with a way
 * to create the model and a way to create its settings page.
 */
#include "devices/quarda/QuardaFamily.h"

#include "core/nodes/DeviceFactory.h"
#include "devices/quarda/Quarda50Unit.h"
#include "devices/quarda/Quarda51Unit.h"
#include "devices/quarda/Quarda52Unit.h"
#include "devices/quarda/Quarda53Unit.h"
#include "devices/quarda/Quarda54Unit.h"
#include "devices/quarda/Quarda55Unit.h"
#include "devices/quarda/prQuarda50.h"
#include "devices/quarda/prQuarda51.h"
#include "devices/quarda/prQuarda52.h"
#include "devices/quarda/prQuarda53.h"
#include "devices/quarda/prQuarda54.h"
#include "devices/quarda/prQuarda55.h"

namespace {

template <class Model>
void registerModel(PageFactory page)
{
    // The lambda creates a new model on each call and returns it as a raw pointer, which the
    // factory's side has to take over.
    deviceFactory().registerModel(Model::kTypeCode, {[] { return new Model; }, std::move(page), {}});
}

} // namespace

void registerQuarda()
{
    registerModel<TprQuarda50>(MakeQuarda50Page);
    registerModel<TprQuarda51>(MakeQuarda51Page);
    registerModel<TprQuarda53>(MakeQuarda53Page);
    registerModel<TprQuarda55>(MakeQuarda55Page);
    registerModel<TprQuarda52>(MakeQuarda52Page);
    registerModel<TprQuarda54>(MakeQuarda54Page);
}
