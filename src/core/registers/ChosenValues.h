#pragma once
// Values that the instruments' documentation leaves to us: the enable values
// a converter expects before a calibration or service command, the guard a
// meter expects before one, the offset of the logger's archive records and
// the like. They live here, once, because the simulated instruments read the
// same constants; real instruments need the real values.
//
// Each family adds its own values in its own block below when it is built,
// and reuses a value wherever the same role recurs.

#include <cstdint>

namespace chosen {

// Added to every byte of a logger archive to make it readable text.
inline constexpr std::uint8_t kHavroArchiveOffset = 0x20;

// Converters: the value CALIBRATIONENABLE must hold before CALIBRATIONCOMMAND
// takes a command of each role; 0 locks every command out.
inline constexpr std::uint8_t kCalibrationDisabled = 0;
inline constexpr std::uint8_t kOutput20mAEnable = 0xA1;
inline constexpr std::uint8_t kOutput4mAEnable = 0xA2;
inline constexpr std::uint8_t kVoltageOutputEnable = 0xA3;
inline constexpr std::uint8_t kInputEnable = 0xA4;
inline constexpr std::uint8_t kColdJunctionEnable = 0xA5;
// The restart guard: the value a converter's CALIBRATIONENABLE must hold
// before the restart commands (22, 23) and, on the first-generation RMS
// converters, before a write of SERIALNUM.
inline constexpr std::uint8_t kRestartGuard = 0xA6;
// The older converters take every service command, the restarts among
// them, after the restart guard.
inline constexpr std::uint8_t kServiceEnable = kRestartGuard;
// The service guard of the second-generation RMS converters (Ulvan-13X,
// Ulvan-14X): CALIBRATIONENABLE holds it before the network control of the
// output (30, 31) and the alarm-latch reset (33); it differs from the
// restart guard, which still comes before a restart.
inline constexpr std::uint8_t kRmsServiceGuard = 0xA7;
// The frequency and power converters: the guard CALIBRATIONENABLE must hold
// before network control of the output (30, 31) and the alarm latch reset
// (33); they restart after kRestartGuard. It needs 16 bits: on Kelvo the
// register is one byte and takes the guard's low byte.
inline constexpr std::uint16_t kNetworkGuard = 0x5AC3;
// The power converters take an input point of the current channel after
// this value (one byte; the voltage channel's points follow kRestartGuard).
inline constexpr std::uint8_t kCurrentChannelEnable = 0xA9;

// Ulvan-125: CALIBRATIONENABLE is a 16-bit register there. The service
// guard comes before the network control of the output (commands 30, 31),
// the serial-number guard before a write of SERIALNUM.
inline constexpr std::uint16_t kUlvan125ServiceGuard = 0x5AC3;
inline constexpr std::uint16_t kUlvan125SerialGuard = 0x3CA5;

// Meters: the guard CALENABLE must hold right before each write of
// CALCOMMAND or CALVALUE.
inline constexpr std::uint8_t kMeterCalibrationGuard = 0x5A;

// I/O modules: the word CALIBRATIONENABLE must hold before the service
// commands (cold-junction compensation on and off, the device code).
inline constexpr std::uint32_t kBrensaServiceEnable = 0x5AA5;
// The analog module Brensa-410: the byte EGRCALIBRATION must hold before a
// cold-junction command (its calibration, compensation on and off).
inline constexpr std::uint8_t kBrensa410ColdJunctionGuard = 0xC5;

// Regulators: the guard CALIBRATIONENABLE must hold right before a service
// command (cold-junction compensation, network control of the outputs, the
// device code).
inline constexpr std::uint32_t kRegulatorServiceGuard = 0xA5C3;

// Network meters: the enable value CALIBRATIONENABLE takes, before command
// 29, after a three-phase meter's watchdog-alarm bit (DEVICEFUNC bit 3) has
// been switched: 0x40 + the bit - 4, as for the transformer bits 4 to 6,
// which gives a value that names no phase.
inline constexpr std::uint32_t kNetMeterWatchdogAlarmEnable = 0x3F;

// Normalising converters Ulvan-200 to Ulvan-203: the guard
// CALIBRATIONENABLE (32 bits) must hold right before a service command:
// network control of the output (30, 31), cold-junction compensation (20,
// 21), and the commands of their calibration and check dialogs.
inline constexpr std::uint32_t kUlvan20XServiceGuard = 0x3CC3A55A;

// Steam-steriliser controllers Pelgor-1 and Pelgor-2: the guard
// CALIBRATIONENABLE (32 bits) must hold right before a service command:
// the clock's command (101) and the commands of their calibration and
// check dialogs.
inline constexpr std::uint32_t kPelgorServiceGuard = 0xC35A695A;

// Programmable I/O modules Brensa-450 to -452: the guard CALIBRATIONENABLE
// (32 bits) must hold right before a service command (cold-junction
// compensation on and off, 20 and 21).
inline constexpr std::uint32_t kBrensa45XServiceGuard = 0xC35A5AC3;

// Single-channel modules Brensa-440 and -441: the guard CALENABLE (16 bits)
// must hold right before every calibration command.
inline constexpr std::uint16_t kBrensa44XCalibrationGuard = 0xA53C;

} // namespace chosen
