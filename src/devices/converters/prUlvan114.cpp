/*
 * Binds a register table and the converters' write pause to a plain TprModel, without range
 * captions.
 */
#include "devices/converters/prUlvan114.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan114;

} // namespace

TprUlvan114::TprUlvan114(QObject* owner) : TprModel({kRegisters, kConverterWritePauseMs}, owner) {}

std::span<const RegDef> TprUlvan114::Registers() { return kRegisters; }
