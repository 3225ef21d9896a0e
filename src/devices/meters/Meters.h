#pragma once

// Registers the Tarkel meters with the factory.
void registerMeters();
