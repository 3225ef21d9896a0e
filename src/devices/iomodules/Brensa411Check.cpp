// The check of a Brensa-411: the operator sets each output's type and set
// point and watches the output ten times a second, as the page's "Выходы"
// tab shows it. The outputs follow their set points at once while it is
// open; closing gives back the slew rates, the types and the set points it
// found.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "core/page/PageBindings.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/AnalogCheck.h"
#include "devices/iomodules/Brensa411Unit.h"

using namespace check;

namespace {

constexpr int kOutputs = 2;
constexpr double kLargestValue = 3.4e37;

const char* const kSetPoints[] = {"edSetPoint1", "edSetPoint2"};
const char* const kValues[] = {"edCurrentValue1", "edCurrentValue2"};
const char* const kTypes[] = {"cbOutType1", "cbOutType2"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// The grid's controls of each output, which its own panel fills.
struct OutputControls {
    std::vector<dlg::ControlRef<TEdit>> setPoints;
    std::vector<dlg::ControlRef<TEdit>> values;
    std::vector<dlg::ControlRef<TComboBox>> types;
};

OutputControls Declare(dlg::ControlRefs& controls)
{
    OutputControls c;
    for (int n = 1; n <= kOutputs; ++n) {
        c.setPoints.push_back(controls.add<TEdit>(kSetPoints[n - 1]));
        c.values.push_back(controls.add<TEdit>(kValues[n - 1]));
        c.types.push_back(controls.add<TComboBox>(kTypes[n - 1]));
    }
    return c;
}

Grid Outputs(const OutputControls& c)
{
    Grid g;
    g.rows = {{QStringLiteral("Каналы:"),
               {},
               {QStringLiteral("Уставка:"), QStringLiteral("Текущее значение:"), QStringLiteral("Тип выхода:")}}};
    for (std::size_t i = 0; i < std::size_t(kOutputs); ++i)
        g.rows.push_back({QStringLiteral("%1:").arg(i + 1),
                          {{CellKind::Entry, c.setPoints[i].name(), int(i)},
                           {CellKind::Display, c.values[i].name(), int(i)},
                           {CellKind::Choice, c.types[i].name(), int(i)}}});
    const page::IndexMap types = TBrensa411Form::OutputTypeMap();
    g.items = TBrensa411Form::OutputTypes();
    g.chosen = [types](int tag, int index) {
        return Steps{PutText(Key("OUTTYPE", tag + 1), Number(types.toValue(index))).ignoring()};
    };
    g.entryLow = -kLargestValue;
    g.entryHigh = kLargestValue;
    // An output counted from 0 in its Tag whose set point is counted from 1.
    g.entryRegister = [](int tag) { return Key("SETPOINTCH", tag + 1); };
    return g;
}

// The outputs as the page's tab shows them, in the grid's frame (named as
// the tab's): the diagnostics and both types read as one word first, then
// each output unless that word says it is switched off, broken or
// overloaded. The lists and set points are the operator's, shown once as
// the dialog opens from what it read then.
class OutputsPanel : public OwnPanel {
public:
    explicit OutputsPanel(OutputControls controls) : controls_(std::move(controls)) {}

    void layingOut(TCheckDialog&, Place& place) override
    {
        if (place.slot == Slot::Grid)
            place.frame->setObjectName(QStringLiteral("pIn"));
    }
    void planning(TCheckDialog& dialog) override
    {
        page::ReadPlan& plan = dialog.TickPlan();
        page::Read& state =
            plan.add({QStringLiteral("OUTPUTDGNS"), QStringLiteral("OUTTYPE1"), QStringLiteral("OUTTYPE2")});
        state.reads = page::KeyReads::Each;
        state.partial = TBrensa411Form::OutputsState();
        for (int n = 1; n <= kOutputs; ++n) {
            page::Read& value = plan.add({Key("OUTPUTCH", n)});
            value.guard = page::Guard{&state.published, TBrensa411Form::OutputStatus(n, clNavy)};
            value.bindings.push_back(std::make_unique<page::DisplayBinding>(
                &controls_.values[std::size_t(n - 1)].in(dialog), page::Fixed(3), false));
        }
    }
    void settingUp(TCheckDialog& dialog) override
    {
        const page::IndexMap types = TBrensa411Form::OutputTypeMap();
        for (int n = 1; n <= kOutputs; ++n) {
            auto setPoint = std::make_unique<page::DisplayBinding>(&controls_.setPoints[std::size_t(n - 1)].in(dialog),
                                                                   page::Fixed(3), true);
            setPoint->setFocus(page::Focus::Kept);
            showOnce(dialog, Key("SETPOINTCH", n), *setPoint);
        }
        for (int n = 1; n <= kOutputs; ++n) {
            page::ChoiceBinding type(&controls_.types[std::size_t(n - 1)].in(dialog),
                                     page::IndexMap{types.toIndex, [](int index) { return qint64(index); }}, false);
            showOnce(dialog, Key("OUTTYPE", n), type);
        }
    }

private:
    // The text the opening read left, shown without an exchange of its own.
    static void showOnce(TCheckDialog& dialog, const QString& key, page::Binding& binding)
    {
        const QString text = dialog.Cached(key);
        if (text.isEmpty()) {
            binding.fail();
            return;
        }
        try {
            binding.show(text)();
        } catch (const EConvertError&) {
            binding.error();
        }
    }

    OutputControls controls_;
};

Own Outputs411(const OutputControls& controls)
{
    return {[controls] { return std::make_unique<OutputsPanel>(controls); }};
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
    f.notice = iomodules::UnreadSettings;
    return f;
}

} // namespace

QDialog* iomodules::MakeBrensa411Check(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка модуля 411");
    const OutputControls controls = Declare(t.controls);
    t.panels = {Outputs(controls), Outputs411(controls), Verification()};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa411.check));
    return dialog;
}
