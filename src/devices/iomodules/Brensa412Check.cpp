// The check of a Brensa-412: the three inputs ten times a second, with
// filters off and every input polled at the highest priority; the operator
// may change the input types, and a value's decimals follow the type its
// list shows at once. Closing gives back what the module held.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "devices/iomodules/AnalogCheck.h"
#include "devices/iomodules/Brensa412Unit.h"

using namespace check;

namespace {

constexpr int kInputs = 3;
constexpr int kVisibleItems = 13;
constexpr int kPriorityHighest = 2;
// The check's list writes the first copper thermometer's ratio short.
constexpr int kFirstCopper = 5;

const char* const kValues[] = {"edInputValue1", "edInputValue2", "edInputValue3"};
const char* const kTypes[] = {"cbInpType1", "cbInpType2", "cbInpType3"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

Grid Inputs()
{
    Grid g;
    g.rows = {
        {QStringLiteral("Каналы:"), {}, {QStringLiteral("Измеренное значение:"), QStringLiteral("Тип датчика:")}}};
    for (int n = 1; n <= kInputs; ++n)
        g.rows.push_back({QStringLiteral("%1:").arg(n),
                          {{CellKind::Display, kValues[n - 1], n - 1}, {CellKind::Choice, kTypes[n - 1], n - 1}}});
    InputValues in;
    in.count = kInputs;
    in.typeStem = "INPTYPE";
    in.listStem = "cbInpType";
    in.typesAtOpening = true;
    in.flagKeys = {QStringLiteral("TCOD"), QStringLiteral("OVRD"), QStringLiteral("UNRD")};
    in.flagBits = 8;
    // The check shows every text in the displays' own colour.
    for (page::InputRule::Flag f : TBrensa412Form::InputFlags()) {
        f.colour = clWindowText;
        in.flags.push_back(f);
    }
    in.valueStem = "ANALOGINPUT";
    in.displayStem = "edInputValue";
    in.format = TBrensa412Form::ValueForm;
    g.inputs = in;
    g.items = TBrensa412Form::InputTypes();
    g.items[kFirstCopper] = QStringLiteral("Cu' 50 W=1,428");
    g.visibleItems = kVisibleItems;
    g.chosen = [](int tag, int index) {
        return Steps{Act([key = Key("INPTYPE", tag + 1), index](dlg::Host& host) {
            dlg::WriteRetried(host, key, QString::number(index));
            return QString();
        })};
    };
    return g;
}

// Filters off, every input polled first; the input types are only kept, as
// the operator may change them, and all nine come back on closing.
Forced Verification()
{
    Forced f;
    for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
        for (int n = 1; n <= kInputs; ++n)
            f.keys.push_back(Key(stem, n));
    f.valueOf = [](const QString& key) -> std::optional<QString> {
        if (key.startsWith(QLatin1String("PRIOR")))
            return QString::number(kPriorityHighest);
        if (key.startsWith(QLatin1String("INPTYPE")))
            return std::nullopt;
        return QStringLiteral("0");
    };
    f.notice = iomodules::UnreadSettings;
    return f;
}

} // namespace

QDialog* iomodules::MakeBrensa412Check(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка модуля 412");
    t.panels = {Inputs(), Verification()};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa412.check));
    return dialog;
}
