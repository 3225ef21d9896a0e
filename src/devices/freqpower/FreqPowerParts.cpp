#include "devices/freqpower/FreqPowerParts.h"

#include "core/registers/ChosenValues.h"

using namespace freqpower;
using namespace page;

TFreqPowerForm::TFreqPowerForm(TprNode& node, QWidget* host) : TConverterFrame(node, host)
{
    // A restart wants the restart guard; network control of the output and
    // the latch reset want the network guard.
    CommandGuard = [](int command) {
        return command == kCmdRestart ? quint32{chosen::kRestartGuard} : quint32{chosen::kNetworkGuard};
    };
}

void TFreqPowerForm::BuildStatusTab(quint16 shownBits)
{
    TabSheet& tab = Tab(3);
    AddSerialNumber(tab, {QStringLiteral("Имя прибора:"), false});
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:")).focus(Focus::Kept);
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), Integer([shownBits](qint64 v) {
                     if ((v & kSelfDiagMask) == 0)
                         return QStringLiteral("Нет ошибок");
                     return QStringLiteral("Код ошибки: ")
                            + QStringLiteral("%1").arg(v & shownBits, 4, 16, QLatin1Char('0')).toUpper();
                 }));
}
