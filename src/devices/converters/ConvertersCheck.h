/*
 * Declares the functions that each make one converter model's check dialog from the page's context
 * and return it as a plain QDialog pointer.
 */
#pragma once
// The converters' check dialogs, as tables over the check engine.

#include "core/page/DialogRegistry.h"

// A forward declaration is enough for returning pointers; code that calls the dialog's members
// needs Qt's full header.
class QDialog;
class TprModel;

namespace converters {

QDialog* MakeOssimo1Check(const dialogs::Context& page);
QDialog* MakeOssimo2Check(const dialogs::Context& page);
QDialog* MakeUlvan110Check(const dialogs::Context& page);
QDialog* MakeUlvan111Check(const dialogs::Context& page);
QDialog* MakeUlvan112Check(const dialogs::Context& page);
QDialog* MakeUlvan113Check(const dialogs::Context& page);
QDialog* MakeUlvan114Check(const dialogs::Context& page);
QDialog* MakeUlvan120Check(const dialogs::Context& page);
QDialog* MakeUlvan121Check(const dialogs::Context& page);
QDialog* MakeUlvan125Check(const dialogs::Context& page);
QDialog* MakeUlvan130Check(const dialogs::Context& page);
QDialog* MakeUlvan132Check(const dialogs::Context& page);
QDialog* MakeUlvan14XCheck(const dialogs::Context& page);

} // namespace converters
