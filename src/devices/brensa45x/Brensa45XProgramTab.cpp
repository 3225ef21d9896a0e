// A set-point program's tab of the Brensa-45X page: the live state of its
// regulator and program, the regulator's settings that concern programs,
// the command row, and the program's steps, which the user edits here,
// reads from and writes into the module and keeps in program files. The
// four tabs are one declaration; set points take the decimal point of the
// program's own input channel.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/features/NumberedWindow.h"
#include "core/features/SlotTable.h"
#include "core/nodes/prModel.h"
#include "core/page/LongOperation.h"
#include "core/platform/ComputerTime.h"
#include "core/platform/Platform.h"
#include "core/platform/UserFiles.h"
#include "core/registers/NumberText.h"
#include "devices/brensa45x/Brensa45XDevUnit.h"
#include "devices/brensa45x/Brensa45XParts.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QLabel>
#include <QTableWidget>

using namespace page;
using namespace brensa45x;

namespace {

constexpr int kDisplayLength = 16;
// Position 1, width 1: bit 1 of PIDATTRIBn. The same word holds the time algorithm in bit 0 and
// the time control in bits 4-5, so a write of this field must keep the others.
constexpr BitField kNextStep{1, 1};
// A view tall enough for a few steps beside the tab's values.
constexpr int kViewHeight = 180;

const QString kFileFilter = QStringLiteral("Файлы программ (*.xml)");

// The tab's rows, top to bottom.
struct ProgramRows {
    // RowsOf fills these by designated initializers, which C++ accepts only in declaration order:
    // a row moved here has to move there as well.
    Row readyTime, readyCondition, readyRuns, control, algorithm, nextStep, step, ramp, stepUp, stepDown, programDown,
        programUp, outputs, workMode, currentSetPoint, activeSetPoint, deviation, signal, measured, timerState,
        readyTimer, inputs;
};

// Braced initializers are evaluated in the order written, so the rows are asked for from top to
// bottom, whatever order BuildProgramTab reads the module in.
ProgramRows RowsOf(const Rows& rows)
{
    return {.readyTime = rows.row(QStringLiteral("Время таймера ГОТОВНОСТИ, чч:мм:сс:")),
            .readyCondition = rows.row(QStringLiteral("Условие запуска таймера ГОТОВНОСТИ:")),
            .readyRuns = rows.row(QStringLiteral("Таймер ГОТОВНОСТИ считает до ПУСК:")),
            .control = rows.row(QStringLiteral("Управление по времени:")),
            .algorithm = rows.row(QStringLiteral("Временной алгоритм:")),
            .nextStep = rows.row(QStringLiteral("Переход к следующему шагу в режиме ПРОГРАММА:")),
            .step = rows.row(QStringLiteral("Номер шага:")),
            .ramp = rows.row(QStringLiteral("Скорость перехода, ед/мин:")),
            .stepUp = rows.row(QStringLiteral("Прямой отсчет таймера ШАГА/ГОТОВНОСТИ:")),
            .stepDown = rows.row(QStringLiteral("Обратный отсчет таймера ШАГА/ГОТОВНОСТИ:")),
            .programDown = rows.row(QStringLiteral("Обратный отсчет программы:")),
            .programUp = rows.row(QStringLiteral("Прямой отсчет программы:")),
            .outputs = rows.row(QStringLiteral("Дискретные сигналы:")),
            .workMode = rows.row(QStringLiteral("Режим регулятора:")),
            .currentSetPoint = rows.row(QStringLiteral("Текущая уставка ПИД:")),
            .activeSetPoint = rows.row(QStringLiteral("Активная уставка ПИД:")),
            .deviation = rows.row(QStringLiteral("Рассогласование ПИД:")),
            .signal = rows.row(QStringLiteral("Сигнал управления ПИД, %:")),
            .measured = rows.row(QStringLiteral("Измеренное значение (FI):")),
            .timerState = rows.row(QStringLiteral("Режим ТАЙМЕРА/ПРОГРАММЫ:")),
            .readyTimer = rows.row(QStringLiteral("Таймер ГОТОВНОСТИ:")),
            .inputs = rows.row(QStringLiteral("Внешнее управление:"))};
}

// The program window of program n: STEPSn holds the count, STEPNUMn chooses
// a step from 1 and reads back as written. A write empties the count first:
// the module runs the first STEPSn steps, and a write cut short would
// otherwise leave it running new first steps over old later ones.
NumberedWindow programWindow(const Unit& u)
{
    return {.count = u.key("STEPS"), .number = u.key("STEPNUM"), .first = 1, .emptiedFirst = true};
}

// Holds for a failed or empty read because bbReadSlotsClick collects the steps in a separate list
// and replaces the tab's program on Transfer::Done alone. Starts with a line break, as it is
// appended to another message.
const QString kTabKept = QStringLiteral("\r\nСписок шагов на вкладке не изменен.");

// What the module holds after a write that stopped: nothing of the
// program's steps when the emptying count failed, else a count of 0 over
// the steps written so far.
QString heldAfterCutWrite(Transfer result, int written, int total)
{
    // The count is written twice, as 0 before the steps and as the real number after them, and
    // both failures give CountUnwritten. A written of 0 marks the first. The two cannot be
    // confused, since bbWriteSlotsClick refuses an empty list and a failed final count therefore
    // comes with at least one step written.
    if (result == Transfer::CountUnwritten && written == 0)
        return QStringLiteral("Шаги в прибор не записаны: в приборе прежняя программа или пустая. "
                              "Повторите запись.");
    if (result == Transfer::CountUnwritten)
        return QStringLiteral("Все шаги записаны (%1), но число шагов прибор не подтвердил: программа в приборе "
                              "может остаться пустой и не выполняться. Повторите запись.")
            .arg(total);
    // Reached when choosing or writing a step failed. With 8 steps and a failure on the fourth,
    // the text says 3 of 8.
    return QStringLiteral("Записано шагов: %1 из %2. Число шагов в приборе обнулено: программа в приборе пуста "
                          "и не будет выполняться. Повторите запись.")
        .arg(written)
        .arg(total);
}

// Reads the step that STEPNUMn currently selects, so the caller must have chosen it first. The
// three registers are read and parsed before step is touched: on false it is unchanged.
bool readStep(TprModel& model, const Unit& u, TclSlot& step)
{
    QStringList values;
    for (const char* stem : {"TIMERVALUE", "SPVALUE", "DOVALUE"}) {
        TprDevReg* reg = model.Reg(u.key(stem));
        if (!reg || !model.ReadReg(reg))
            return false;
        // Appended in the order of the stems above; the indices 0, 1 and 2 below rely on it.
        values << reg->Value;
    }
    qint32 seconds = 0;
    qint32 setPoint = 0;
    qint32 outputs = 0;
    if (!numtext::tryInt32(values[0], seconds) || !numtext::tryInt32(values[1], setPoint)
        || !numtext::tryInt32(values[2], outputs))
        return false;
    step.TimerValue = seconds;
    step.SPValue = setPoint;
    // Bit k is output k + 1. A word of 5 (binary 101) turns outputs 1 and 3 on and output 2 off;
    // bits from kStepOutputs upward are ignored.
    for (int k = 0; k < kStepOutputs; ++k)
        step.DO.at(std::size_t(k)) = ((outputs >> k) & 1) != 0 ? osOn : osOff;
    return true;
}

// The inverse of readStep, with one write more: WRITESTEP follows the three values. As with
// reading, the step number must already be selected.
bool writeStep(TprModel& model, const Unit& u, const TclSlot& step)
{
    int outputs = 0;
    // Starts from 0 and sets a bit for osOn alone, so whatever else an output holds is written as
    // off. Outputs 1 and 3 on give 1 | 4 = 5.
    for (int k = 0; k < kStepOutputs; ++k)
        if (step.DO.at(std::size_t(k)) == osOn)
            outputs |= 1 << k;
    // The array order is the order of the writes. WRITESTEP has to stay last: the loop below ends
    // at the first failure, so it is not sent after a value that did not get through.
    const std::pair<const char*, QString> fields[] = {{"TIMERVALUE", QString::number(step.TimerValue)},
                                                      {"SPVALUE", QString::number(step.SPValue)},
                                                      {"DOVALUE", QString::number(outputs)},
                                                      {"WRITESTEP", QStringLiteral("1")}};
    for (const auto& [stem, text] : fields) {
        TprDevReg* reg = model.Reg(u.key(stem));
        if (!reg || !model.WriteReg(reg, text))
            return false;
    }
    return true;
}

} // namespace

// Decimals for the set points of a program, counted from 1. The channel's decimal point is taken
// when it is known, is a number and lies within 0 to 9; otherwise the decimals the table was last
// filled with stay in force.
int TBrensa45XForm::ProgramDecimals(int program) const
{
    const std::optional<QString>& point = DecimalPoints.at(std::size_t(program - 1)).kept();
    qint64 decimals = 0;
    if (point && numtext::tryInt64(*point, decimals) && decimals >= 0 && decimals <= 9)
        return int(decimals);
    // A point the module does not tell now changes nothing: the steps are
    // the user's, shown and entered as they were.
    return shownDecimals_.at(std::size_t(program - 1));
}

// Describes the step table of program n. The callbacks capture n and look the program up in
// Programs when called, so replacing the whole list after a read or a file load needs no new
// table.
SlotTableSpec TBrensa45XForm::ProgramSpec(int n)
{
    SlotTableSpec spec;
    spec.suffix = QString::number(n);
    spec.tag = n;
    spec.name = QStringLiteral("Шаги программы %1").arg(n);
    spec.numbered = true;
    spec.inRows = true;
    // Limits adding by hand, which bbAddSlotClick tests again. Reading from the module or a file
    // does not go through this limit here.
    spec.maxByHand = kMaxStepsByHand;
    spec.columns = {{QStringLiteral("№"), 27},
                    {QStringLiteral("Длительность шага"), 160},
                    {QStringLiteral("Конечная уставка"), 105}};
    // The output columns come after the three fixed ones, in the order of TclSlot::DO. The texts
    // callback below must return its cells in the same order, without one for the number column.
    for (int k = 1; k <= kStepOutputs; ++k)
        spec.columns.push_back({QStringLiteral("Выход %1").arg(k), 55});
    spec.countText = QStringLiteral("Всего шагов: ");
    // clang-format off
    spec.buttons = {{
        {QStringLiteral("Добавить..."), QStringLiteral("Добавить шаг в список")},
        {QStringLiteral("Изменить..."), QStringLiteral("Изменить шаг в списке")},
        {QStringLiteral("Удалить"), QStringLiteral("Удалить шаг из списка")},
        {QString(), QStringLiteral("Переместить выше")},
        {QString(), QStringLiteral("Переместить ниже")},
        {QStringLiteral("Загрузить из прибора"), QStringLiteral("Загрузить список из прибора")},
        {QStringLiteral("Сохранить в прибор"), QStringLiteral("Сохранить список в прибор")},
        {QStringLiteral("Загрузить из файла..."), QStringLiteral("Загрузить список из файла")},
        {QStringLiteral("Сохранить в файл..."), QStringLiteral("Сохранить список в файл")},
    }};
    // clang-format on
    spec.actions = {[this, n] { bbAddSlotClick(n); },        [this, n] { bbEditSlotClick(n); },
                    [this, n] { bbDeleteSlotClick(n); },     [this, n] { bbUpClick(n); },
                    [this, n] { bbDownClick(n); },           [this, n] { bbReadSlotsClick(n); },
                    [this, n] { bbWriteSlotsClick(n); },     [this, n] { bbLoadSlotsFromFileClick(n); },
                    [this, n] { bbSaveSlotsToFileClick(n); }};
    // The index i counts from 0. The set point uses shownDecimals_, not ProgramDecimals: a single
    // row redrawn after an edit then keeps the decimals of the rows around it until ShowProgram
    // refills the table.
    spec.texts = [this, n](int i) {
        const TclSlot& s = Programs.at(std::size_t(n - 1)).at(std::size_t(i));
        QStringList texts = {TprBrensa45X::SecondsToStr(s.TimerValue),
                             SetPointText(s.SPValue, shownDecimals_.at(std::size_t(n - 1)))};
        for (const TOutState o : s.DO)
            texts << OutStateToStr(o);
        return texts;
    };
    return spec;
}

// Declares the tab's reads and controls, then creates the step table and the tick handler that
// keeps it current. Arrays are indexed here by u.index() and elsewhere by n - 1, so the two must
// be equal.
void TBrensa45XForm::BuildProgramTab(TabSheet& tab, const Unit& u)
{
    const int n = u.number();
    tab.compact();
    tab.scrolls();
    const CommandRow commands = AddCommandRow(tab, u, CommandTab::Program);
    const ProgramRows r = RowsOf(tab.rows());
    const Format channel = ChannelFormat(n);
    const auto live = [&](const char* stem, const char* name, const Row& row, const Format& format, Focus focus) {
        tab.read(u.key(stem)).display(u.name(name), row.at(), format).maxLength(kDisplayLength).focus(focus);
    };

    // One read of the regulator's state serves the command row created above, which is why the row
    // has to exist first.
    ReadBuilder state = tab.read(u.key("PIDSTATE"));
    ShowCommandState(state, commands);
    // Fills the entry that ProgramDecimals looks up. That is how a decimal point read here reaches
    // the step table, by way of the tick handler below.
    tab.read(u.key("DECIMALPOINT"))
        .publishes(DecimalPoints.at(std::size_t(u.index())), ReadBuilder::Kept::UntilFailure);
    ReadyTimerTime(tab, u, "edTimerSPP", r.readyTime.at());
    // Five settings live in this one word, the next-step rule added below being the fifth. They
    // share one read and form one group, so that they are refreshed together.
    ReadBuilder attrib = tab.read(u.key("PIDATTRIB"));
    attrib.together();
    ReadyTimerAttributes(attrib, u, {"cbReadyTimerCondP", "chbReadyTimerRunP", "cbControlStateP", "cbProgramTimerP"},
                         {r.readyCondition.at(), r.readyRuns.at(), r.control.at(), r.algorithm.at()});
    // The position in the list is the value of the field: the first text stands for bit 1 clear,
    // the second for bit 1 set.
    attrib
        .bitField(u.name("cbAutoNextStep"), r.nextStep.at(),
                  {QStringLiteral("Достижение измеренным значением конечной уставки текущ. шага"),
                   QStringLiteral("Достижение значением текущей уставки конечной уставки текущ. шага")},
                  kNextStep)
        .tag(n);
    live("CURSTEPTSATE", "edCurStepState", r.step, AsText(), Focus::Kept);
    live("CURRAMPSTATE", "edCurRampStateP", r.ramp, channel, Focus::Ignored);
    live("CURTIMERCOUNTUPSTATE", "edCurTimerUpState", r.stepUp, Duration(), Focus::Kept);
    live("CURTIMERCOUNTDOWNSTATE", "edCurTimerDownState", r.stepDown, Duration(), Focus::Kept);
    // The register stems do not follow the captions here: CURTIMERPAUSEVALUE feeds the program's
    // countdown and TIMERDONEVALUE its count up.
    live("CURTIMERPAUSEVALUE", "edCurProgDownState", r.programDown, Duration(), Focus::Kept);
    live("TIMERDONEVALUE", "edCurProgUpState", r.programUp, Duration(), Focus::Kept);
    ReadBuilder outputs = tab.read(u.key("CURDOSTATE"));
    // Lamp k shows bit k of the word, the order readStep uses for a step's outputs. For program 2
    // the first lamp is named lcDO1Ind2 and labelled 1.
    for (int k = 0; k < kStepOutputs; ++k)
        outputs
            .indicator(QByteArray("lcDO") + QByteArray::number(k + 1) + "Ind" + QByteArray::number(n), r.outputs.at(),
                       QString::number(k + 1), BitSet(k))
            .tag(k);
    // Disabled because the tab shows the work mode without letting the user change it in this
    // list.
    tab.read(u.key("WORKMODE")).choice(u.name("cbWorkModeStateP"), r.workMode.at(), brensa45x::WorkModes()).disabled();
    live("PIDCURSP", "edPidCurSPP", r.currentSetPoint, channel, Focus::Ignored);
    live("CURENDSPSTATE", "edPidActSPP", r.activeSetPoint, channel, Focus::Ignored);
    live("PIDDIFFSTATE", "edPidDiffStateP", r.deviation, channel, Focus::Ignored);
    live("PIDEOUT", "edEoutPIDP", r.signal, Fixed(1), Focus::Ignored);
    live("INPUTFUNCVALUE", "edInputFuncValueP", r.measured, channel, Focus::Ignored);
    AddTimerStates(tab, u, "P", "P", {r.timerState.at(), r.readyTimer.at(), r.inputs.at()});

    // Stored before the tick handler is registered, as the handler reaches the table through
    // ProgramTable(n).
    auto& table = programTables_.at(std::size_t(u.index()));
    table = std::make_unique<SlotTable>(*this, tab, ProgramSpec(n));
    table->view()->setMinimumHeight(kViewHeight);
    // The set points follow the channel's decimal point as the tab reads it.
    tab.onTick([this, n] {
        // The table is refilled when the decimals differ from those it shows, not on every tick;
        // the buttons are refreshed each time.
        if (ProgramDecimals(n) != shownDecimals_.at(std::size_t(n - 1)))
            ShowProgram(n);
        ProgramTable(n).RefreshButtons();
    });
}

// Redraws the whole table from Programs. The decimals are stored before Fill because the table's
// texts callback formats the set points with shownDecimals_.
void TBrensa45XForm::ShowProgram(int n)
{
    shownDecimals_.at(std::size_t(n - 1)) = ProgramDecimals(n);
    ProgramTable(n).Fill(int(Programs.at(std::size_t(n - 1)).size()));
}

// Lets the user edit step in a dialog and returns whether it was accepted; on a cancel step is
// unchanged. The handler holds references to step and to the local accepted, so RunDialog must not
// return before the dialog is done.
bool TBrensa45XForm::EditStep(int n, const QString& caption, TclSlot& step)
{
    bool accepted = false;
    // Taken once, so the dialog is created and its set point formatted with the same decimals,
    // even if the channel's point changes while it is open.
    const int decimals = ProgramDecimals(n);
    RunDialog([&] {
        auto* dialog = new TBrensa45XDevForm(decimals, window());
        dialog->setWindowTitle(caption);
        dialog->TimerText = TprBrensa45X::SecondsToStr(step.TimerValue);
        dialog->SPText = SetPointText(step.SPValue, decimals);
        for (int k = 0; k < kStepOutputs; ++k)
            dialog->Outputs.at(std::size_t(k)) = step.DO.at(std::size_t(k)) == osOn ? 1 : 0;
        QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &step, &accepted] {
            step = dialog->Step();
            accepted = true;
        });
        return dialog;
    });
    return accepted;
}

void TBrensa45XForm::bbAddSlotClick(int n)
{
    TclSlots& steps = Programs.at(std::size_t(n - 1));
    // Tested before the dialog opens, so the user does not fill in a step that cannot be added.
    if (int(steps.size()) >= kMaxStepsByHand)
        return;
    TclSlot step;
    if (!EditStep(n, QStringLiteral("Добавить шаг"), step))
        return;
    // The list grows before the table does: the texts callback looks the row up in Programs with
    // at(), which throws past the end. The new step goes last, at index size - 1.
    steps.push_back(step);
    ProgramTable(n).Insert(int(steps.size()) - 1);
}

// Works on a copy of the selected step, so a cancelled dialog leaves the list as it was. The row
// number is taken before the dialog and used after it, so the list must keep its order meanwhile.
void TBrensa45XForm::bbEditSlotClick(int n)
{
    SlotTable& table = ProgramTable(n);
    const int row = table.SelectedRow();
    TclSlots& steps = Programs.at(std::size_t(n - 1));
    if (row < 0 || row >= int(steps.size()))
        return;
    TclSlot step = steps[std::size_t(row)];
    if (!EditStep(n, QStringLiteral("Изменить шаг"), step))
        return;
    steps[std::size_t(row)] = step;
    table.Update(row);
    table.SelectRow(row);
}

// Removes the selected step from the list and then from the table, so that row numbers and list
// indices stay equal. With no valid row selected nothing happens.
void TBrensa45XForm::bbDeleteSlotClick(int n)
{
    SlotTable& table = ProgramTable(n);
    const int row = table.SelectedRow();
    TclSlots& steps = Programs.at(std::size_t(n - 1));
    if (row < 0 || row >= int(steps.size()))
        return;
    steps.erase(steps.begin() + row);
    table.Remove(row);
}

void TBrensa45XForm::bbUpClick(int n)
{
    SlotTable& table = ProgramTable(n);
    const int row = table.SelectedRow();
    TclSlots& steps = Programs.at(std::size_t(n - 1));
    // Row 0 has no step above it, hence the lower bound of 1. The list is swapped first, then the
    // same two rows of the table.
    if (row < 1 || row >= int(steps.size()))
        return;
    std::swap(steps[std::size_t(row)], steps[std::size_t(row) - 1]);
    table.Swap(row, row - 1);
}

void TBrensa45XForm::bbDownClick(int n)
{
    SlotTable& table = ProgramTable(n);
    const int row = table.SelectedRow();
    TclSlots& steps = Programs.at(std::size_t(n - 1));
    // The last step cannot move down: with 4 steps, row 3 gives 3 + 1 >= 4 and returns.
    if (row < 0 || row + 1 >= int(steps.size()))
        return;
    std::swap(steps[std::size_t(row)], steps[std::size_t(row) + 1]);
    table.Swap(row, row + 1);
}

// The common frame of reading and writing: shows title as progress, runs the transfer as a long
// operation and reports an exception in a box. Callers learn of an exception only by their result
// variable, which run then had no chance to set.
void TBrensa45XForm::TransferProgram(int n, const QString& title, const std::function<void(LongRun&)>& run)
{
    SlotTable& table = ProgramTable(n);
    table.Progress(title);
    // The page's ticks go on between the steps.
    LongOperation operation;
    // Clears the progress text. The table is captured by reference, so it must outlive the
    // operation; programTables_ owns it.
    operation.restore = [&table](TDevicePage&) { table.Progress(QString()); };
    try {
        RunLongOperation(operation, [&](LongRun& r) {
            // Refreshed once the operation has begun, so the buttons can reflect that it is
            // running, and again after it on both the normal and the error path.
            table.RefreshButtons();
            run(r);
        });
    } catch (const std::exception& e) {
        table.RefreshButtons();
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        return;
    }
    table.RefreshButtons();
}

// Replaces the tab's program with the module's. ReadNumbered takes the count and selects the
// steps, readStep fetches the selected one, and the result decides between taking the list over
// and a message.
void TBrensa45XForm::bbReadSlotsClick(int n)
{
    const Unit u(n);
    // The steps come into a list of their own: the tab's program, which may
    // be unsaved, gives way only to a program read whole.
    TclSlots read;
    // Left so when the transfer ends in an error of its own (already shown).
    Transfer result = Transfer::Stopped;
    TransferProgram(n, QStringLiteral("Идет чтение, подождите..."), [&](LongRun& run) {
        run.CheckPoint();
        // The first callback gets an index from 0 and shows it from 1. The second returns true
        // each time, so it does not itself end the transfer; an exception from CheckPoint would.
        const TransferSteps between{
            [this, n](int i) { ProgramTable(n).Progress(QStringLiteral("Чтение шага %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = ReadNumbered(
            Model(), programWindow(u),
            [&](int) {
                // The index is not needed: the step is already selected through STEPNUMn, and
                // appending keeps the order in which the steps are read.
                TclSlot step;
                if (!readStep(Model(), u, step))
                    return false;
                read.push_back(step);
                return true;
            },
            between);
    });
    QString error;
    switch (result) {
    case Transfer::Done:
        // The list is replaced before ShowProgram, which takes the row count and the texts from
        // Programs.
        Programs.at(std::size_t(n - 1)) = std::move(read);
        ShowProgram(n);
        return;
    case Transfer::Empty:
        // A module left empty by a write cut short must not cost the user
        // the program that is to be written again.
        platform::infoBox(nullptr, QStringLiteral("Шаги в приборе отсутствуют.") + kTabKept);
        return;
    case Transfer::CountUnread:
        error = QStringLiteral("Ошибка чтения количества шагов из прибора!");
        break;
    case Transfer::NotSelected:
        error = QStringLiteral("Ошибка записи номера шага в прибор!");
        break;
    case Transfer::SlotFailed:
        error = QStringLiteral("Ошибка чтения шага из прибора!");
        break;
    default:
        return;
    }
    platform::errorBox(nullptr, error + kTabKept);
}

// Writes the tab's program into the module and, if that fails part way, tells the user what the
// module now holds. The steps are used by reference throughout, so the list must not change during
// the transfer.
void TBrensa45XForm::bbWriteSlotsClick(int n)
{
    const Unit u(n);
    const TclSlots& steps = Programs.at(std::size_t(n - 1));
    if (steps.empty()) {
        platform::messageBox(nullptr, QStringLiteral("Нечего записывать - cписок пуст!"), platform::MsgIcon::None);
        return;
    }
    // Every step is tested before the first exchange: a step the module
    // cannot hold would leave it with half a program.
    if (const QString refusal = StepsRefusal(steps); !refusal.isEmpty()) {
        platform::errorBox(nullptr, refusal + QStringLiteral("\r\nЗапись в прибор не выполнена."));
        return;
    }
    // Left so when the transfer ends in an error of its own (already shown).
    Transfer result = Transfer::Stopped;
    // WriteNumbered reports its progress through this pointer. heldAfterCutWrite needs the number
    // after a failure, when the result alone does not tell how far the write got.
    int written = 0;
    TransferProgram(n, QStringLiteral("Идет запись, подождите..."), [&](LongRun& run) {
        run.CheckPoint();
        const TransferSteps between{
            [this, n](int i) { ProgramTable(n).Progress(QStringLiteral("Запись шага %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = WriteNumbered(
            Model(), programWindow(u), int(steps.size()),
            [&](int i) { return writeStep(Model(), u, steps[std::size_t(i)]); }, between, &written);
    });
    const int total = int(steps.size());
    QString error;
    // A write that succeeds falls to the default branch and ends without a message.
    switch (result) {
    case Transfer::NotSelected:
        error = QStringLiteral("Ошибка записи номера шага в прибор!");
        break;
    case Transfer::SlotFailed:
        error = QStringLiteral("Ошибка записи шага в прибор!");
        break;
    case Transfer::CountUnwritten:
        error = QStringLiteral("Ошибка записи количества шагов в прибор!");
        break;
    default:
        return;
    }
    // Also when the line itself died: the port's box cannot say what the
    // module was left with.
    platform::heldStateBox(nullptr, error + QStringLiteral("\r\n") + heldAfterCutWrite(result, written, total));
}

// An empty program is refused before the file dialog, and an empty path, as from a cancelled
// dialog, ends the command silently. The computer's time is passed along for the file.
void TBrensa45XForm::bbSaveSlotsToFileClick(int n)
{
    const TclSlots& steps = Programs.at(std::size_t(n - 1));
    if (steps.empty()) {
        platform::messageBox(nullptr, QStringLiteral("Нечего сохранять - cписок пуст!"), platform::MsgIcon::None);
        return;
    }
    const QString path = platform::AskFileToWrite(nullptr, QStringLiteral("Сохранить программу"), QString(),
                                                  kFileFilter, QStringLiteral("xml"));
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveProgramFile(path, steps, platform::computerTime().now(), error))
        platform::errorBox(nullptr, error);
}

// An empty path leaves the tab untouched. Otherwise LoadProgramFile is given the tab's own list,
// not a separate one as in bbReadSlotsClick, and an error is shown before the table is refilled.
void TBrensa45XForm::bbLoadSlotsFromFileClick(int n)
{
    const QString path =
        platform::fileDialogs().openFileName(nullptr, QStringLiteral("Загрузить программу"), QString(), kFileFilter);
    if (path.isEmpty())
        return;
    QString error;
    if (!LoadProgramFile(path, Programs.at(std::size_t(n - 1)), error))
        platform::errorBox(nullptr, error);
    // The view shows the program the tab holds, whatever became of the file.
    ShowProgram(n);
}
