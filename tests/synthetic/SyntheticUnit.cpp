/*
 * Declares a page over registers named by key, each tied to the control that presents it; the
 * measured value also depends on a guard drawn from the diagnostics register.
 */
#include "synthetic/SyntheticUnit.h"

using namespace page;

TSyntheticForm::TSyntheticForm(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("SyntheticForm"));

    TabSheet& live = AddTab(QStringLiteral("Измерения"));
    ReadBuilder diagnostics = live.read(QStringLiteral("DIAGNOSTICS"));
    // Bit 0 feeds both this guard and the indicator below: a DIAGNOSTICS value of 1 or 3 concerns
    // both, 2 neither.
    const Guard status = diagnostics.guard(StatusBits(StatusRule{{{0, QStringLiteral("Обрыв датчика")}}}));
    diagnostics.indicator("lcSensorBreak", QStringLiteral("Обрыв датчика"), BitSet(0));
    live.read(QStringLiteral("INPUTVALUE"))
        .guardedBy(status)
        .display("edInputValue", QStringLiteral("Измеренное значение:"), Fixed(2));

    TabSheet& settings = AddTab(QStringLiteral("Параметры"));
    settings.read(QStringLiteral("FILTER"))
        .choice("cbFilter", QStringLiteral("Фильтр:"),
                {QStringLiteral("Отключен"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    settings.read(QStringLiteral("IOUTHOST"))
        .input("edIOutHost", QStringLiteral("Ток по сети, мА:"), DecimalRange(0, 22), Fixed(3));
}

QWidget* synthetic::MakeSyntheticPage(TprNode& node, QWidget* host)
{
    auto* page = new TSyntheticForm(node, host);
    // Qt leaves a child widget hidden when its parent is already visible, hence the explicit call.
    page->show();
    return page;
}
