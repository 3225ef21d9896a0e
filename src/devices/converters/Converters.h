#pragma once
// Registers the Ulvan-110 ... Ulvan-114 converters with the device factory.

void registerConverters();
