#include "devices/pelgor/Pelgor2Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "devices/pelgor/PelgorDialogs.h"
#include "devices/pelgor/PelgorMap.h"

#include <algorithm>
#include <string_view>

using namespace pelgor;

namespace {

constexpr int kChannels2[] = {1, 4};

const PelgorVariant kVariant{
    .objectName = "Pelgor2Form", .channels = kChannels2, .controlUnit = false, .dialogs = kPelgor2};

} // namespace

TPelgor2Form::TPelgor2Form(TprNode& node, QWidget* host) : TPelgor1Form(node, host, kVariant)
{
    // The unit has neither the other channels, the shifts nor a volume: a
    // file that sets them was made for another unit.
    for (const char* key : map::kParamNames)
        if (std::ranges::none_of(map::kParamNames2, [key](const char* own) { return std::string_view(own) == key; }))
            AddStoredRule(QString::fromLatin1(key),
                          [](const QString&) { throw EConvertError(QStringLiteral("у прибора нет этого параметра")); });
}

QWidget* pelgor::MakePelgor2Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TPelgor2Form>(node, host);
}
