#pragma once
// How a window that reads its registers through plans names them to the
// user (RegisterNames.h): by the caption of a control each read feeds (its
// label, its row's caption and its column's head, or a box's own text),
// with the place it stands in before it ("Tab: caption").

#include "core/page/RegisterNames.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace page {

class ReadPlan;

// Adds to names the registers the plans read, each plan's with its place; a
// key named before keeps its name. A control hidden names a key only where
// no shown control does.
void NamePlans(const std::vector<std::pair<const ReadPlan*, QString>>& plans, const QWidget& window,
               RegisterNames& names, const std::function<bool(const QWidget*)>& hidden = {});

} // namespace page
