/*
 * Lays out the settings page of a position converter: measured positions and output current,
 * parameters, status and service values. The constructor names the dialogs and then builds the
 * tabs; each build method declares register reads on its tab and hangs controls on them. On the
 * input tab DIAGNOSTICS comes first, because the guard made from it qualifies both position
 * readings. The border buttons of the parameter tab have their counterpart in the border registers
 * shown on the service tab.
 */
#include "devices/converters/Ulvan114Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace converters;
using namespace page;

namespace {

// The position is shifted by whole percent, at most nine down and ten up.
const Range kShiftRange = DecimalRange(-9, 10);

} // namespace

TUlvan114Form::TUlvan114Form(TprNode& node, QWidget* host) : TConverterForm(node, host)
{
    setObjectName(QStringLiteral("Ulvan114Form"));
    CalibrateFormClass = QString::fromLatin1(kUlvan114.calibration);
    CheckFormClass = QString::fromLatin1(kUlvan114.check);
    RaiseDtrAfterCalibration = true;
    BuildInterfaceTab();
    BuildInputTab();
    BuildParameterTab();
    BuildStatusTab(QStringLiteral(" - Ulvan-114(X)"), false, 0x3567);
    BuildServiceTab();
}

// One guard made from DIAGNOSTICS serves both positions. ABSPOS passes a status map of its own
// with it, since the taught limits do not bear on the absolute position. The calculated current
// has no guard, so the status bits do not hold it back.
void TUlvan114Form::BuildInputTab()
{
    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    const Guard status = diag.guard(StatusBits(PositionStatus()));
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(6));
    io.read(QStringLiteral("LOCALPOS"))
        .guardedBy(status)
        .display("edLocalPos", QStringLiteral("Измеренное положение, %:"), Fixed(2));
    io.read(QStringLiteral("ABSPOS"))
        .guardedBy(status, StatusBits(AbsolutePositionStatus()))
        .display("edAbsPos", QStringLiteral("Абсолютное положение, %:"), Fixed(2));
    io.read(QStringLiteral("IOUT")).display("edOutputC", QStringLiteral("Расчетный ток, мА:"), Fixed(3));
    AddOutputIndicators(io);
    AddDialogButtons(io);
}

// The function switches and the output type are parts of one word, so both helpers get the same
// DEVICEFUNCTION builder.
void TUlvan114Form::BuildParameterTab()
{
    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddFunctionSwitches(function);
    AddOutputType(function, QStringLiteral("Тип выхода:"));
    // The sensor and the filter have a single item each, so their boxes are disabled and only
    // inform.
    params.read(QStringLiteral("SCALETYPE"))
        .choice("cbSensor", QStringLiteral("Тип датчика:"), {QStringLiteral("Линейная шкала (тип А)")})
        .disabled();
    params.read(QStringLiteral("FILTER"))
        .choice("cbFilter", QStringLiteral("Код фильтра:"), {QStringLiteral("0 - Фильтр отключен")})
        .disabled();
    AddHostCurrent(params);
    // The entry takes whole percent: 10 is within the range, 11 is not. The adjustment dialog
    // writes 0 here while it works.
    params.read(QStringLiteral("SHIFTOFPOS"))
        .input("edShiftPos", QStringLiteral("Компенсация положения, %:"), kShiftRange, Fixed(0));
    AddPassword(params);
    // The two texts carry the same words, the first broken over two lines, so reword them
    // together.
    AddCommandButton(params, "bbLowBorder", QStringLiteral("Нижняя граница\nпреобразования"),
                     QStringLiteral("Нижняя граница преобразования"), kCmdLowBorder);
    AddCommandButton(params, "bbHighBorder", QStringLiteral("Верхняя граница\nпреобразования"),
                     QStringLiteral("Верхняя граница преобразования"), kCmdHighBorder);
}

// The position samples and the borders are shown as whole numbers and are not entered here.
void TUlvan114Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    service.read(QStringLiteral("MAXPOSSAMPLE"))
        .display("edMaxPosSample", QStringLiteral("Максимальное положение:"), Fixed(0));
    service.read(QStringLiteral("CURRENTPOSSAMPLE"))
        .display("edCurPosSample", QStringLiteral("Текущее положение:"), Fixed(0));
    service.read(QStringLiteral("MINPOSSAMPLE"))
        .display("edMinPosSample", QStringLiteral("Минимальное положение:"), Fixed(0));
    service.read(QStringLiteral("LOWBORDER"))
        .display("edLowBorder", QStringLiteral("Нижняя граница преобразования:"), Fixed(0));
    service.read(QStringLiteral("HIGHBORDER"))
        .display("edHighBorder", QStringLiteral("Верхняя граница преобразования:"), Fixed(0));
    AddDac(service);
}

QWidget* converters::MakeUlvan114Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan114Form>(node, host);
}
