#pragma once
// Registers every instrument family with the factory. The program, the
// tests and the simulator all call it once at start.

void registerFamilies();
