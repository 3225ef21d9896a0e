// The slot table tab of the logger's page: the list of slots on screen,
// the editor, the transfers through the logger's slot window and the
// slot-list files.

#include "core/features/SlotTable.h"
#include "core/page/LongOperation.h"
#include "core/platform/ComputerTime.h"
#include "core/platform/Platform.h"
#include "core/platform/UserFiles.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "logger/HavroDevUnit.h"
#include "logger/HavroSlotWindow.h"
#include "logger/HavroUnit.h"
#include "logger/prHavro.h"

#include <QLabel>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>

using namespace logger;

namespace {

// The caption is UTF-8 text, converted to a QString when the tab is built.
struct Column {
    const char* caption;
    int width;
};
// clang-format off
constexpr Column kColumns[] = {
    {"Имя в архиве", 202}, {"Параметр", 279}, {"Адрес", 43}, {"Протокол", 80},
    {"Канал/Ссылка", 87},  {"Регистр", 53},   {"Тип данных", 197}, {"Постобработка", 277},
};
// clang-format on

const QString kFileFilter = QStringLiteral("Файлы списков параметров (*.xml)");
// A read from the logger that did not come through whole replaces nothing.
const QString kTableKept = QStringLiteral("\r\nСписок параметров на вкладке не изменен.");

// One table row, with its texts in the same order as kColumns; a column added or moved there has
// to be added or moved here too. The protocol decides whether the channel or the register space,
// and which of the two addresses, is shown.
QStringList rowTexts(const THavroSlot& s)
{
    const bool modbus = IsModbus(s.ParamProtocol);
    return {s.ArchName,
            s.FullName,
            QString::number(s.DevAddr),
            ProtocolText(s.ParamProtocol),
            modbus ? OffsetText(s.ParamMBOffset) : QString::number(s.ParamKelvoCha),
            QString::number(modbus ? s.ParamMBAddr : s.ParamKelvoAddr),
            TypeText(s.ParamType),
            ActionText(s.ParamAction)};
}

} // namespace

// Defined here, where SlotTable is a complete type, as a std::unique_ptr needs when it deletes
// what it owns.
THavroForm::~THavroForm() = default;

// Describes the table to page::SlotTable, which builds it. Buttons and actions are two separate
// lists matched by position, so a change to the order of one needs the same change in the other.
// The other slot methods use table_, lvSlots and lbProgress, so none of them may run before this
// one.
void THavroForm::buildSlotTab()
{
    page::TabSheet& tab = AddTab(QStringLiteral("Таблица данных"), 146, "TabSheet1");
    page::SlotTableSpec spec;
    for (const Column& c : kColumns)
        spec.columns.push_back({QString::fromUtf8(c.caption), c.width});
    spec.maxByHand = kMaxSlots;
    spec.help = 162;
    spec.name = QStringLiteral("Список параметров");
    // clang-format off
    spec.buttons = {{
        {QStringLiteral("Добавить..."), QStringLiteral("Добавить параметр в список"), 158},
        {QStringLiteral("Изменить..."), QStringLiteral("Изменить параметр в списке"), 166},
        {QStringLiteral("Удалить"), QStringLiteral("Удалить параметр из списка"), 159},
        {QString(), QStringLiteral("Переместить выше"), 160},
        {QString(), QStringLiteral("Переместить ниже"), 161},
        {QStringLiteral("Загрузить из Havro"), QStringLiteral("Загрузить список из Havro"), 163},
        {QStringLiteral("Сохранить в Havro"), QStringLiteral("Сохранить список в Havro"), 164},
        {QStringLiteral("Загрузить из файла..."), QStringLiteral("Загрузить список из файла"), 149},
        {QStringLiteral("Сохранить в файл..."), QStringLiteral("Сохранить список в файл"), 165},
    }};
    // clang-format on
    spec.actions = {[this] { bbAddSlotClick(); },        [this] { bbEditSlotClick(); },
                    [this] { bbDeleteSlotClick(); },     [this] { bbUpClick(); },
                    [this] { bbDownClick(); },           [this] { bbReadSlotsClick(); },
                    [this] { bbWriteSlotsClick(); },     [this] { bbLoadSlotsFromFileClick(); },
                    [this] { bbSaveSlotsToFileClick(); }};
    // Looks the slot up in slots_ at the moment a row's text is wanted, so slots_ has to be
    // changed before the table is told to insert or fill rows. An index past the end throws from
    // at().
    spec.texts = [this](int i) { return rowTexts(slots_.at(std::size_t(i))); };
    table_ = std::make_unique<page::SlotTable>(*this, tab, std::move(spec));
    lvSlots = table_->view();
    lbProgress = table_->progress();
    // Brings the buttons up to date on the tab's tick as well, besides the direct calls after a
    // change.
    tab.onTick([this] { refreshSlotButtons(); });
}

// Below zero when no row is selected; the callers test for that before they index slots_.
int THavroForm::selectedRow() const { return table_->SelectedRow(); }

void THavroForm::selectRow(int row) { table_->SelectRow(row); }

void THavroForm::refreshSlotButtons() { table_->RefreshButtons(); }

// Adds a screen row for a slot that slots_ already holds at this position.
void THavroForm::SlotToList(int position) { table_->Insert(position); }

void THavroForm::SlotsToList() { table_->Fill(int(slots_.size())); }

// Runs the editor on slot and tells whether it was accepted. The slot is written only on
// acceptance, so after a cancel it is as it was passed in. A fresh slot skips ShowSlot, and the
// editor opens on its own defaults.
bool THavroForm::editSlot(const QString& caption, THavroSlot& slot, bool fresh)
{
    bool accepted = false;
    // The first function builds the dialog and the second keeps the page's timer work going while
    // it is open. Both slot and accepted are captured by reference, so the dialog must be finished
    // with before this method returns.
    RunDialog(
        [&] {
            auto* dialog = new THavroDevForm(catalogue_, window());
            dialog->setWindowTitle(caption);
            if (!fresh)
                dialog->ShowSlot(slot);
            // The dialog is read inside its own signal, while its controls still exist. As the
            // dialog is also the connection's context object, the connection ends with it.
            QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &slot, &accepted] {
                dialog->FillSlot(slot);
                accepted = true;
            });
            return dialog;
        },
        [this] { MainTimerTimer(); });
    return accepted;
}

void THavroForm::bbAddSlotClick()
{
    // Checked before the editor opens, so that nobody fills in a slot that could not be added.
    if (int(slots_.size()) >= kMaxSlots)
        return;
    THavroSlot slot;
    if (!editSlot(QStringLiteral("Добавить параметр"), slot, true))
        return;
    slots_.push_back(slot);
    // The new slot is already the last element: with four slots before, the list now holds five
    // and the row goes in at position 4.
    SlotToList(int(slots_.size()) - 1);
    refreshSlotButtons();
}

void THavroForm::bbEditSlotClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The editor works on a copy, so a cancelled edit leaves the list untouched.
    THavroSlot slot = slots_[std::size_t(row)];
    if (!editSlot(QStringLiteral("Изменить параметр"), slot, false))
        return;
    slots_[std::size_t(row)] = slot;
    // The row is redrawn by removing it and inserting it again, after slots_ has the new values
    // that its texts come from. Removing it also loses the selection, which is then set again.
    lvSlots->removeRow(row);
    SlotToList(row);
    selectRow(row);
}

void THavroForm::bbDeleteSlotClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The list and the screen lose the same position, which keeps row numbers and slot indexes
    // equal; every other method here relies on that.
    slots_.erase(slots_.begin() + row);
    lvSlots->removeRow(row);
    refreshSlotButtons();
}

// Swaps two slots and their rows together. Both positions have to be valid, which the two callers
// check.
void THavroForm::moveSlot(int from, int to)
{
    std::swap(slots_[std::size_t(from)], slots_[std::size_t(to)]);
    table_->Swap(from, to);
}

void THavroForm::bbUpClick()
{
    const int row = selectedRow();
    // One test covers both cases with nothing to do: no selection, which is below zero, and the
    // first row.
    if (row > 0)
        moveSlot(row, row - 1);
}

void THavroForm::bbDownClick()
{
    const int row = selectedRow();
    // The size is turned into an int before 1 is taken off, because an unsigned 0 minus 1 would
    // wrap to a huge number. With five slots the last row is 4, and 4 < 4 stops it there.
    if (row >= 0 && row < int(slots_.size()) - 1)
        moveSlot(row, row + 1);
}

// The frame shared by reading and writing the logger's table: it shows the title, runs the given
// body as a long operation and brings the buttons up to date both as the operation starts and
// after it ends.
void THavroForm::transfer(const QString& title, const std::function<void(page::LongRun&)>& run)
{
    lbProgress->setText(title);
    // The logger's clock goes on ticking while the table travels.
    page::LongOperation operation;
    // Clears the progress text, whose last value would otherwise be the number of some parameter.
    operation.restore = [this](TDevicePage&) { lbProgress->clear(); };
    try {
        RunLongOperation(operation, [&](page::LongRun& r) {
            refreshSlotButtons();
            run(r);
        });
    } catch (const std::exception& e) {
        refreshSlotButtons();
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        return;
    }
    refreshSlotButtons();
}

// Turns the outcome of a transfer into a message. Outcomes that need no account of what was kept
// or written return from the switch; the others only choose the first line and share the ending
// below it. The count and the cleared flag matter for writes alone.
void THavroForm::showTransfer(int kind, bool reading, int written, bool cleared)
{
    QString error;
    switch (Transfer(kind)) {
    case Transfer::CountUnread:
        error = QStringLiteral("Ошибка чтения количества параметров из Havro!");
        break;
    case Transfer::Empty:
        platform::infoBox(nullptr, QStringLiteral("Параметры отсутствуют."));
        return;
    case Transfer::NotSelected:
        // The text speaks of writing even when a read fails here, since what failed is sending the
        // logger the number of the parameter.
        error = QStringLiteral("Ошибка записи номера параметра в Havro!");
        break;
    case Transfer::SlotFailed:
        error = reading ? QStringLiteral("Ошибка чтения параметра из Havro!")
                        : QStringLiteral("Ошибка записи параметра в Havro!");
        break;
    case Transfer::CountUnwritten:
        error = QStringLiteral("Ошибка записи количества параметров в Havro!");
        break;
    case Transfer::TooMany:
        platform::errorBox(nullptr, QStringLiteral("В списке %1 параметров, Havro принимает не более %2.\r\n"
                                                   "Запись в Havro не выполнена.")
                                        .arg(slots_.size())
                                        .arg(kMaxSlots));
        return;
    case Transfer::Done:
    case Transfer::Stopped:
        return;
    }
    // A read that failed left the table on screen as it was; a write that
    // has begun has already cleared the logger's table.
    if (reading)
        error += kTableKept;
    else
        error += (cleared ? QStringLiteral("\r\nАрхивы Havro очищены, в Havro записано параметров: %1 из %2.")
                          : QStringLiteral("\r\nHavro не подтвердил начало новой таблицы: архивы Havro могли быть "
                                           "очищены, в Havro записано параметров: %1 из %2."))
                     .arg(numtext::integer(written), numtext::integer(qint64(slots_.size())));
    platform::errorBox(nullptr, error);
}

void THavroForm::bbReadSlotsClick()
{
    Transfer result = Transfer::Done;
    // Read into a list of its own: the table on screen is what the user may
    // still want to write, and gives way only to a table read whole.
    THavroSlots read;
    transfer(QStringLiteral("Идет чтение, подождите..."), [&](page::LongRun& run) {
        run.CheckPoint();
        // The transfer counts slots from 0 and the user sees them from 1, so index 0 shows as
        // parameter 1. The second function returns true each time, so an interruption can only
        // come out of CheckPoint.
        const TransferSteps steps{
            [this](int i) { lbProgress->setText(QStringLiteral("Чтение параметра %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = ReadTable(Model(), catalogue_, read, steps);
    });
    // A logger that holds no parameters was read whole too: its table is empty.
    if (result == Transfer::Done || result == Transfer::Empty) {
        slots_ = std::move(read);
        SlotsToList();
        refreshSlotButtons();
        // An empty table goes on to showTransfer, which tells the user that there are no
        // parameters.
        if (result == Transfer::Done)
            return;
    }
    showTransfer(int(result), true);
}

void THavroForm::bbWriteSlotsClick()
{
    // Checked before the question below, so the user is not asked to agree to clearing the
    // archives for a write that will not start.
    if (int(slots_.size()) > kMaxSlots) {
        showTransfer(int(Transfer::TooMany), false);
        return;
    }
    // Any answer but Yes ends here, before anything is sent to the logger.
    if (platform::messageBox(nullptr, QStringLiteral("Внимание! Архивы Havro будут очищены.\r\nПродолжить операцию?"),
                             platform::MsgIcon::Information, platform::mbYes | platform::mbNo)
        != platform::mbYes)
        return;
    Transfer result = Transfer::Done;
    // WriteTable reports through these two how far it got, so that the message after a failure can
    // say what the logger now holds.
    int written = 0;
    bool cleared = false;
    transfer(QStringLiteral("Идет запись, подождите..."), [&](page::LongRun& run) {
        const TransferSteps steps{
            [this](int i) { lbProgress->setText(QStringLiteral("Запись параметра %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = WriteTable(Model(), slots_, steps, &written, &cleared);
    });
    showTransfer(int(result), false, written, cleared);
}

void THavroForm::bbSaveSlotsToFileClick()
{
    if (slots_.empty()) {
        platform::messageBox(nullptr, QStringLiteral("Нечего сохранять - cписок пуст!"), platform::MsgIcon::None);
        return;
    }
    // The format has no escaping: such a name would end its element early.
    for (const THavroSlot& s : slots_)
        if (HasMarkup(s.ArchName) || HasMarkup(s.FullName)) {
            platform::errorBox(nullptr, QStringLiteral("Параметр \"%1\" содержит символ \"<\" или \">\", "
                                                       "который нельзя сохранить в файл.\r\nИсправьте имя.")
                                            .arg(s.ArchName));
            return;
        }
    const QString path = platform::AskFileToWrite(nullptr, QStringLiteral("Сохранить список параметров"), QString(),
                                                  kFileFilter, QStringLiteral("xml"));
    if (path.isEmpty())
        return;
    const THavroSlotList list{QStringLiteral("Havro Slot list"), slots_,
                              QStringLiteral("Last updated: ")
                                  + timetext::DateTimeText(platform::computerTime().now())};
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // at any of the three steps leaves an earlier file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteSlotList(list)) < 0 || !file.commit()) {
        platform::errorBox(nullptr, platform::IoErrorText(path, file.errorString()));
        return;
    }
    // A table read from a logger may hold what the editor never gives; the
    // file keeps it, but loading refuses it.
    const QString fault = CheckSlots(slots_);
    // A warning and not an error, because the file has been written by this point.
    if (!fault.isEmpty())
        platform::messageBox(nullptr,
                             QStringLiteral("Список сохранен, но загрузить его из файла будет нельзя:\r\n") + fault,
                             platform::MsgIcon::Warning);
}

void THavroForm::bbLoadSlotsFromFileClick()
{
    const QString path = platform::fileDialogs().openFileName(nullptr, QStringLiteral("Загрузить список параметров"),
                                                              QString(), kFileFilter);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString error;
    THavroSlotList list;
    // The file is parsed only if it could be read within the size limit, and either step leaves
    // its reason in error. The result goes into a separate list, so a refused file does not touch
    // slots_.
    if (!platform::ReadWholeFile(path, kMaxListFileBytes, bytes, error) || !ReadSlotList(bytes, list, error))
        platform::errorBox(nullptr, error);
    else
        slots_ = std::move(list.Slots);
    // The screen shows the list the page holds, whatever became of the file.
    SlotsToList();
}
