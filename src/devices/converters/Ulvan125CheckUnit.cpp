// Verification of the Ulvan-125: the measured value of the quantity the
// sub-model measures, the sub-range, the output type and the output, live,
// with network control of the output switched off on opening.

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/Ulvan125Reads.h"
#include "devices/converters/prUlvan125.h"

#include <QPointer>

using namespace check;

QDialog* converters::MakeUlvan125Check(const dialogs::Context& page)
{
    auto& node = static_cast<TprUlvan125&>(page.node);
    Table t;
    Values values;
    Lists lists;
    // The sub-model, asked once as the dialog opens, names it.
    t.caption = QStringLiteral("Поверка ") + Ulvan125Designation(node.GetDeviceCode());
    // The sensor type is never shown: it names the sub-range list's items.
    lists.sensor = Choice{"cbSensorType",
                          QStringLiteral("Тип датчика:"),
                          {QStringLiteral("1"), QStringLiteral("2")},
                          "SENSORTYPE",
                          {},
                          true,
                          true,
                          {},
                          {},
                          true};
    lists.subrange = Choice{"cbSensor",
                            QStringLiteral("Поддиапазон:"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                            "SUBRANGE",
                            {},
                            true,
                            false,
                            {}};
    lists.outType =
        Choice{"cbOutType",
               QStringLiteral("Тип выхода:"),
               {QStringLiteral("Ток 0 ... 5 мА"), QStringLiteral("Ток 0 ... 20 мА"), QStringLiteral("Ток 4 ... 20 мА")},
               "OUTTYPE",
               {},
               true,
               false,
               {}};
    values.inputs = {{QStringLiteral("Измеренное значение:"), converters::Ulvan125MeasuredValue()}};
    values.output = Display{QStringLiteral("Расчетное значение выхода:"), {"IOUT", "edOutputC", 3}};
    values.groupLabels = false;
    values.statusKey.clear();
    t.moments.opening = {converters::NetworkControlOff(chosen::kUlvan125ServiceGuard,
                                                       QStringLiteral("Ошибка отключения управления по сети"))};
    // Network control goes back on after these where the opening switched it off.
    t.moments.closing = {Put("CALIBRATIONENABLE", 0).ignoring(), Put("CALIBRATIONCOMMAND", 0).ignoring()};
    QPointer<TprUlvan125> model(&node);
    lists.subrangeNames = NumberedRanges{
        [model](int sensor, int subrange) { return model ? model->RangeTexts.Text(sensor, subrange) : QString(); }};
    t.panels = {std::move(values), std::move(lists)};
    return new TCheckDialog(page, std::move(t));
}
