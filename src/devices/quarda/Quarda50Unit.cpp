/*
 * Lays out the relay's page as four tabs and keeps their texts in step with two registers. ISBUSY
 * drives a pair of status labels on each tab and locks the settings named for that tab; TIMERANGE
 * supplies the unit shown in the interval captions and in the grid's header. Bindings do this in
 * two steps: prepare turns the text read into a closure, and the closure changes the widgets. The
 * count of intervals is refreshed on its own and kept in the page, where the set point grid uses
 * it to mark the rows in use.
 */
#include "devices/quarda/Quarda50Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/quarda/QuardaParts.h"
#include "devices/quarda/prQuarda.h"
#include "kits/rowgrid/RowGrid.h"

#include <QLabel>
#include <QPointer>
#include <QTabWidget>

using namespace page;
using namespace quarda;

namespace {

// In stored tenths of the time unit, so the longest interval is 999.9.
constexpr int kSetPointHigh = 9999;
const QString kRunning = QStringLiteral("исполняется");
const QString kStopped = QStringLiteral("не исполняется");
const QString kLocked = QStringLiteral("недоступны");
const QString kFree = QStringLiteral("доступны");
const QString kBadValue = QStringLiteral("[ошибка]");
const QString kNoValue = QStringLiteral("[нет данных]");

// The state of the diagram in two labels.
class BusyBinding : public Binding {
public:
    BusyBinding(QLabel* diagram, QLabel* config) : Binding(diagram), config_(config) {}
    Update prepare(const QString& value) override
    {
        // The threshold mirrors the predicate in AddBusyStatus, which enables controls below 1.
        // Change both together, or the labels would contradict the locks.
        const bool running = numtext::toInt64(value) >= 1;
        // Both texts are chosen when the closure runs, from the flag captured by value, so the
        // QString passed to prepare need not outlive the call.
        return [this, running] { show(running ? kRunning : kStopped, running ? kLocked : kFree); };
    }
    // A failed read and a bad value give different texts, and both labels change together so that
    // neither keeps a stale state.
    void fail() override { show(kNoValue, kNoValue); }
    void error() override { show(kBadValue, kBadValue); }

private:
    void show(const QString& diagram, const QString& config)
    {
        // The cast holds because the constructor accepts nothing but a QLabel for the base class's
        // control.
        static_cast<QLabel*>(control_)->setText(diagram);
        config_->setText(config);
    }
    // Not owned by the binding; the label is created with the tab's sheet as its Qt parent.
    QLabel* config_;
};

// Texts that follow the time unit; an unknown read leaves them as they are.
class UnitBinding : public Binding {
public:
    UnitBinding(QWidget* control, std::function<void(const QString& unit)> apply)
        : Binding(control), apply_(std::move(apply))
    {
    }
    Update prepare(const QString& value) override
    {
        static const QStringList units = {QStringLiteral(", сек"), QStringLiteral(", мин"), QStringLiteral(", час")};
        const qint64 code = numtext::toInt64(value);
        // Codes 1 to 3 pick the suffix, so 2 gives \", мин\". Any other code gives an empty one,
        // and the caption then stands without a unit instead of indexing past the list.
        const QString unit = code >= 1 && code <= 3 ? units[int(code - 1)] : QString();
        return [this, unit] { apply_(unit); };
    }
    // Deliberately empty: the last known unit stays in the captions when a read fails.
    void fail() override {}

private:
    std::function<void(const QString&)> apply_;
};

QLabel* navyLabel(QWidget* parent, const QString& name)
{
    // The label starts with the no-data text, which stands until the first update replaces it.
    auto* l = new QLabel(rsNoData, parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, clNavy);
    l->setPalette(p);
    return l;
}

} // namespace

TQuarda50Form::TQuarda50Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda50Form"));
    SetHelpContext(8);
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    // A missing value, text that is no number, or a number outside 0 to 99 all count as 0, so the
    // grid then marks no row. A read of 120, for example, is not cut down to 99 but dropped.
    EveryTick(QStringLiteral("INTERVALS"), [this](const QString* value) {
        qint64 n = 0;
        Intervals = value && numtext::tryInt64(*value, n) && n >= 0 && n <= TprQuarda50::kSetPoints ? int(n) : 0;
    });
    BuildInterfaceTab();
    BuildInOutTab();
    BuildParamsTab();
    BuildSetPointsTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda50Form::AddBusyStatus(TabSheet& tab, int n, const QStringList& locked)
{
    // The tab number keeps the object names apart: tab 2 gets lbP2L3 and lbP2L4. A new tab needs a
    // number of its own.
    QLabel* diagram = navyLabel(tab.sheet(), QStringLiteral("lbP%1L3").arg(n));
    QLabel* config = navyLabel(tab.sheet(), QStringLiteral("lbP%1L4").arg(n));
    tab.addRow(QStringLiteral("Временная диаграмма:"), diagram);
    tab.addRow(QStringLiteral("Параметры конфигурации:"), config);
    // While the diagram runs the tab's settings are locked; whatever else
    // the read brings, they stay usable.
    tab.read(QStringLiteral("ISBUSY"))
        .enables(
            locked, [](qint64 busy) { return busy < 1; }, true)
        .bind(std::make_unique<BusyBinding>(diagram, config));
}

void TQuarda50Form::BuildInterfaceTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Интерфейс связи"), 16, "TabSheet2");
    // The controls are listed by name before they are created. Here cbProtocol is made just below
    // and the other three names must match what AddInterface creates, so renaming a control means
    // changing this list too.
    AddBusyStatus(tab, 0,
                  {QStringLiteral("cbProtocol"), QStringLiteral("edAddress"), QStringLiteral("cbBaud"),
                   QStringLiteral("cbParity")});
    AddChoice(tab, "DATACOMMUNICATIONPROTOCOL", "cbProtocol", QStringLiteral("Протокол обмена:"),
              {QStringLiteral("Modbus"), QStringLiteral("Kelvo")}, 1, 12);
    AddInterface(tab, 1);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
}

void TQuarda50Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 17, "TabSheet4");
    AddBusyStatus(tab, 1, {QStringLiteral("chbInControl")});
    tab.read(QStringLiteral("INCONTROLSTATE"))
        .indicator("lcInControlState", QStringLiteral("Состояние входа управления:"), OutputOn())
        .help(58);
    tab.read(QStringLiteral("INCONTROL"))
        .switchBox("chbInControl", QStringLiteral("Виртуальный вход управления:"), 1, 0)
        .ticked(Ticked::AboveZero)
        .help(31);
    tab.read(QStringLiteral("INENABLESTATE"))
        .indicator("lcInEnableState", QStringLiteral("Состояние входа разрешения:"), OutputOn())
        .help(54);
    tab.read(QStringLiteral("OUTSTATE"))
        .indicator("lcOutState", QStringLiteral("Состояние выхода реле:"), OutputOn())
        .help(61);
    tab.read(QStringLiteral("CURINTERVAL"))
        .display("edCurInterval", QStringLiteral("Номер текущего интервала:"))
        .help(46);
    // The three interval values are stored in tenths of the current unit, so a raw 125 shows as
    // 12.5.
    const Format tenths = ScaledBy(Scales::Tenths());
    // The three captions name the time unit, and are named themselves.
    const struct {
        const char* key;
        const char* name;
        const char* caption;
        int help;
        QString text;
    } currents[] = {
        {"CURSETPOINT", "edCurSetpoint", "lbCurSetpoint", 36, QStringLiteral("Значение текущего интервала")},
        {"CURPLAYED", "edCurPlayed", "lbCurPlayed", 64, QStringLiteral("Текущий интервал - прошло")},
        {"CURREMAINING", "edCurRemaining", "lbCurRemaining", 63, QStringLiteral("Текущий интервал - осталось")},
    };
    std::vector<std::pair<QLabel*, QString>> captions;
    // Each display is declared with an empty label, and the caption widget the layout made for it
    // is kept beside its base text, so that the unit can be added later.
    for (const auto& c : currents) {
        const DisplayDecl display =
            tab.read(QString::fromLatin1(c.key)).display(c.name, QString(), tenths).help(c.help).labelName(c.caption);
        captions.emplace_back(tab.layout().caption(display.control()), c.text);
    }
    // The list is captured by value because the binding keeps this function after BuildInOutTab
    // has returned. The text is rebuilt from the base each time, so units do not pile up.
    const auto setUnit = [captions](const QString& unit) {
        for (const auto& [label, text] : captions)
            label->setText(text + unit + QLatin1Char(':'));
    };
    // Gives the captions their text without a unit until TIMERANGE is first read.
    setUnit(QString());
    tab.read(QStringLiteral("TIMERANGE")).bind(std::make_unique<UnitBinding>(tab.sheet(), setUnit));
}

void TQuarda50Form::BuildParamsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры"), 18, "TabSheet1");
    // The names must match the controls made below: cbInd is the choice for COUNTDIRECTION, and
    // the two password fields come from AddPasswords.
    const QStringList locked = {QStringLiteral("cbTimeRange"),  QStringLiteral("cbTimeFunc"),
                                QStringLiteral("cbRepeatFunc"), QStringLiteral("cbStartCondition"),
                                QStringLiteral("cbInd"),        QStringLiteral("edConfigPass"),
                                QStringLiteral("edControlPass")};
    AddBusyStatus(tab, 2, locked);
    AddChoice(tab, "TIMERANGE", "cbTimeRange", QStringLiteral("Диапазон отсчета:"),
              {QStringLiteral("Секунды"), QStringLiteral("Минуты"), QStringLiteral("Часы")}, 1, 33);
    AddChoice(tab, "TIMEFUNC", "cbTimeFunc", QStringLiteral("Временная функция:"),
              {QStringLiteral("Диаграмма"), QStringLiteral("Трансформация")}, 1, 32);
    AddChoice(tab, "REPEATFUNC", "cbRepeatFunc", QStringLiteral("Функция повторения:"),
              {QStringLiteral("Однократно"), QStringLiteral("Циклически")}, 1, 77);
    AddChoice(tab, "STARTCONDITION", "cbStartCondition", QStringLiteral("Условие запуска:"),
              {QStringLiteral("Фронт"), QStringLiteral("Спад"), QStringLiteral("Уровень")}, 1, 71);
    AddChoice(tab, "COUNTDIRECTION", "cbInd", QStringLiteral("Индикация времени:"),
              {QStringLiteral("Прошло"), QStringLiteral("Осталось")}, 1, 39);
    AddPasswords(tab);
}

void TQuarda50Form::BuildSetPointsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Уставки"), 19, "TabSheet3");
    AddBusyStatus(tab, 3, {QStringLiteral("edIntervals")});
    // The entry takes 2 to 99 as a plain number, while the page's own reading of this register
    // also accepts 0 and 1.
    AddEntry(tab, "INTERVALS", "edIntervals", "Число интервалов:", nullptr, 2, TprQuarda50::kSetPoints, 78);

    RowGridSpec spec;
    spec.headers = {QString(), QStringLiteral("Номер"), QStringLiteral("Выход"), QStringLiteral("Уставка")};
    spec.widths = {16, 55, 79, 94};
    spec.rows = TprQuarda50::kSetPoints;
    spec.valueColumn = 3;
    // Rows count from 1, so the row number is also the number in the register's key.
    spec.key = [](int row) { return QStringLiteral("SETPOINT%1").arg(row); };
    spec.fixed = [](int row, int column) {
        if (column == 1)
            return QString::number(row);
        // The output alternates from interval to interval: odd rows are off, even rows are on.
        if (column == 2)
            return row % 2 ? QStringLiteral("Выкл.") : QStringLiteral("Вкл.");
        return QString();
    };
    spec.format = ScaledBy(Scales::Tenths());
    // With Intervals at 5, rows 1 to 5 get the dot. The others are set to empty text, which clears
    // old dots when the count shrinks.
    spec.shown = [this](TRowGrid& grid, int row) {
        grid.setCell(row, 0, row <= Intervals ? QStringLiteral(" •") : QString());
    };
    // Typed text is turned into tenths, so 12.5 is stored as 125; the limits here and in the check
    // below are in those stored units.
    spec.entry = [](const QString& typed) { return ScaledText(typed, Scales::Tenths(), 0, kSetPointHigh); };
    spec.stores = InRange(IntRange(0, kSetPointHigh));

    // The grid is read after the unit, which names its value column.
    auto grid = std::make_shared<QPointer<TRowGrid>>();
    // The closure is made before the grid, so it shares a pointer that is filled in afterwards.
    // That pointer is null until then and again once the grid is destroyed, and the header is left
    // alone in both cases.
    tab.read(QStringLiteral("TIMERANGE")).bind(std::make_unique<UnitBinding>(tab.sheet(), [grid](const QString& unit) {
        if (*grid)
            (*grid)->setHeader(3, QStringLiteral("Уставка") + unit);
    }));
    *grid = AddRowGrid(tab, "sgSetPoints", std::move(spec));
    (*grid)->setProperty("HelpContext", 74);
    (*grid)->setAccessibleName(QStringLiteral("Уставки"));
}

QWidget* quarda::MakeQuarda50Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda50Form>(node, host);
}
