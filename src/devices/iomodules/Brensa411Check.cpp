// The check of a Brensa-411: the operator sets each output's type and set
// point and watches the output ten times a second, as the page's "Выходы"
// tab shows it. The outputs follow their set points at once while it is
// open; closing gives back the slew rates, the types and the set points it
// found.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "devices/iomodules/Brensa411Unit.h"

using namespace check;

namespace {

constexpr int kOutputs = 2;
constexpr double kLargestValue = 3.4e37;

const char* const kSetPoints[] = {"edSetPoint1", "edSetPoint2"};
const char* const kValues[] = {"edCurrentValue1", "edCurrentValue2"};
const char* const kTypes[] = {"cbOutType1", "cbOutType2"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

Grid Outputs()
{
    Grid g;
    g.panel = "pIn";
    g.rows = {{QStringLiteral("Каналы:"),
               {},
               {QStringLiteral("Уставка:"), QStringLiteral("Текущее значение:"), QStringLiteral("Тип выхода:")}}};
    for (int n = 1; n <= kOutputs; ++n)
        g.rows.push_back({QStringLiteral("%1:").arg(n),
                          {{CellKind::Entry, kSetPoints[n - 1], n - 1},
                           {CellKind::Display, kValues[n - 1], n - 1},
                           {CellKind::Choice, kTypes[n - 1], n - 1}}});
    // The diagnostics and both types first, then each output unless it is
    // switched off, broken or overloaded; the lists and set points are the
    // operator's, shown once as the dialog opens.
    GridRead state;
    state.key = QStringLiteral("OUTPUTDGNS");
    state.shows = GridRead::Shows::StatusBits;
    state.alsoRead = {QStringLiteral("OUTTYPE1"), QStringLiteral("OUTTYPE2")};
    state.combine = TBrensa411Form::OutputsState();
    g.reads.push_back(state);
    for (int n = 1; n <= kOutputs; ++n) {
        GridRead value;
        value.key = Key("OUTPUTCH", n);
        value.controls = {kValues[n - 1]};
        value.judge = TBrensa411Form::OutputStatus(n, clNavy);
        g.reads.push_back(value);
    }
    const page::IndexMap types = TBrensa411Form::OutputTypeMap();
    g.atOpening = {{"SETPOINTCH1", kSetPoints[0]},
                   {"SETPOINTCH2", kSetPoints[1]},
                   {"OUTTYPE1", kTypes[0], 0, types.toIndex},
                   {"OUTTYPE2", kTypes[1], 0, types.toIndex}};
    g.items = TBrensa411Form::OutputTypes();
    g.chosen = [types](int tag, int index) {
        return Steps{PutText(Key("OUTTYPE", tag + 1), Number(types.toValue(index))).ignoring()};
    };
    g.entryLow = -kLargestValue;
    g.entryHigh = kLargestValue;
    g.entryPrefix = "SETPOINTCH";
    g.entryTagOffset = 1;
    return g;
}

// The slew rates off, so the outputs follow the set points at once; the
// types and set points only kept, as the operator changes them here. All
// six come back on closing in this order.
Forced Verification()
{
    Forced f;
    for (const char* stem : {"SLEWRATE", "OUTTYPE", "SETPOINTCH"})
        for (int n = 1; n <= kOutputs; ++n)
            f.keys.push_back(Key(stem, n));
    f.valueOf = [](const QString& key) -> std::optional<QString> {
        if (key.startsWith(QLatin1String("SLEWRATE")))
            return QStringLiteral("0");
        return std::nullopt;
    };
    f.namedAsThePage = true;
    f.notice = [](const QStringList& unread) {
        return QStringLiteral(
                   "Не удалось прочитать: %1.\r\nЭти настройки модуля не изменены и не будут восстанавливаться.")
            .arg(unread.join(QStringLiteral(", ")));
    };
    return f;
}

} // namespace

QDialog* iomodules::MakeBrensa411Check(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка модуля 411");
    t.panels = {Outputs(), Verification()};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa411Check));
    return dialog;
}
