#include "devices/regulators/RegulatorsParts.h"

using namespace page;

namespace {

// DEVICEFUNCTION: set, each switches the password of its menu off.
constexpr int kOperativePasswordOff = 0;
constexpr int kConfigPasswordOff = 1;

} // namespace

void regulators::AddPasswordsAndTimings(TabSheet& tab)
{
    // The passwords are read before the boxes that switch them on, each of
    // which stands in its password's row.
    ReadBuilder configPass = tab.read(QStringLiteral("CONFIGPASS"));
    ReadBuilder operPass = tab.read(QStringLiteral("OPERPASS"));
    ReadBuilder function = tab.read(QStringLiteral("DEVICEFUNCTION"));
    function.functionBit("chbConfigPass", QStringLiteral("Защита Конфигурирования паролем:"), kConfigPasswordOff)
        .tickedWhenClear()
        .help(313);
    configPass.input("edConfigPass", Place::InRowOf("chbConfigPass"), IntRange(0, 99)).maxLength(2).masked().help(315);
    function.functionBit("chbOperPass", QStringLiteral("Защита Оперативного меню паролем:"), kOperativePasswordOff)
        .tickedWhenClear()
        .help(314);
    operPass.input("edOperPass", Place::InRowOf("chbOperPass"), IntRange(0, 99)).maxLength(2).masked().help(316);
    tab.read(QStringLiteral("STARTDELAY"))
        .input("edStartBlockTime", QStringLiteral("Блокировка при включении, c:"), IntRange(1, 255))
        .maxLength(3)
        .help(317);
    tab.read(QStringLiteral("INDICATIONCYCLE"))
        .input("edIndicationCycle", QStringLiteral("Период индикации, с:"), IntRange(1, 255))
        .maxLength(3)
        .help(318);
}
