/*
 * Builds the six Quarda models from tables. Each constructor passes its own register map,
 * identification names and parameter names through QuardaSpec to TprModel, and the static
 * Registers returns that same map without needing an instance. The constructors differ only in the
 * namespace they draw on, q50 to q55.
 */
#include "devices/quarda/prQuarda.h"

#include "devices/quarda/QuardaMap.h"

using namespace quarda::map;

namespace {

// Every Quarda writes with the family's pause and keeps configuration files.
ModelSpec QuardaSpec(std::span<const RegDef> registers, std::span<const char* const> idNames,
                     std::span<const char* const> paramNames)
{
    // Spans do not own their data, so the tables given here must outlive every use of the
    // specification.
    return {registers, quarda::kQuardaWritePauseMs, true, idNames, paramNames};
}

} // namespace

// The base class gets the same kMap that Registers returns, so the two cannot disagree.
TprQuarda50::TprQuarda50(QObject* owner) : TprModel(QuardaSpec(q50::kMap, q50::kIdNames, q50::kParamNames), owner) {}
std::span<const RegDef> TprQuarda50::Registers() { return q50::kMap; }

TprQuarda51::TprQuarda51(QObject* owner) : TprModel(QuardaSpec(q51::kMap, q51::kIdNames, q51::kParamNames), owner) {}
std::span<const RegDef> TprQuarda51::Registers() { return q51::kMap; }

TprQuarda52::TprQuarda52(QObject* owner) : TprModel(QuardaSpec(q52::kMap, q52::kIdNames, q52::kParamNames), owner) {}
std::span<const RegDef> TprQuarda52::Registers() { return q52::kMap; }

TprQuarda53::TprQuarda53(QObject* owner) : TprModel(QuardaSpec(q53::kMap, q53::kIdNames, q53::kParamNames), owner) {}
std::span<const RegDef> TprQuarda53::Registers() { return q53::kMap; }

TprQuarda54::TprQuarda54(QObject* owner) : TprModel(QuardaSpec(q54::kMap, q54::kIdNames, q54::kParamNames), owner) {}
std::span<const RegDef> TprQuarda54::Registers() { return q54::kMap; }

TprQuarda55::TprQuarda55(QObject* owner) : TprModel(QuardaSpec(q55::kMap, q55::kIdNames, q55::kParamNames), owner) {}
std::span<const RegDef> TprQuarda55::Registers() { return q55::kMap; }
