/*
 * Binds the controllers' common register table to the protocol base and chooses what a
 * configuration save holds. The choice rests on the type code read from the instrument during the
 * save, so it follows the unit that answers.
 */
#include "devices/pelgor/prPelgor.h"

#include "core/registers/DeviceCodes.h"
#include "core/registers/NumberText.h"

using namespace pelgor;

namespace {

// The sterilisers a unit serves, by DEVICECODE.
// clang-format off
constexpr devicecode::Name kSterilisers[] = {
    {80, "Vapren-L-1"}, {81, "Vapren-L-0"}, {82, "Vapren-M-1"},
    {83, "Vapren-M-0"}, {84, "Vapren-S-1"}, {85, "Vapren-S-0"},
};
// clang-format on

} // namespace

TprPelgor::TprPelgor(QObject* owner)
    : TprTableOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kParamNames}, owner),
      ParamNames2(KeyList(map::kParamNames2))
{
}

QString TprPelgor::DeviceCodeText(const QString& code) { return devicecode::Text(code, kSterilisers); }

int TprPelgor::GetConfigVariant()
{
    QString text;
    qint32 code = 0;
    if (!ReadParam(QStringLiteral("KELVOID"), text) || !numtext::tryInt32(text, code))
        return -1;
    if (code == kPelgor1)
        return 0;
    return code == kPelgor2 ? 1 : -1;
}

TprModel::SaveList TprPelgor::ConfigToSave()
{
    // Type code 33 gives variant 0 and the eleven-key list, 34 gives 1 and the two-key list; a
    // failed read ends in default, with no keys and a message.
    switch (GetConfigVariant()) {
    case 0:
        return {ParamNames, {}};
    case 1:
        return {ParamNames2, {}};
    default:
        return {{}, QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора.")};
    }
}
