// The slot table tab of the logger's page: the list of slots on screen,
// the editor, the transfers through the logger's slot window and the
// slot-list files.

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

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace logger;

namespace {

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

// A handler's last resort: nothing escapes into Qt.
void safely(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
}

} // namespace

void THavroForm::buildSlotTab()
{
    page::TabSheet& tab = AddTab(QStringLiteral("Таблица данных"), 146, "TabSheet1");
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    lvSlots = new QTableWidget(0, int(std::size(kColumns)), panel);
    lvSlots->setObjectName(QStringLiteral("lvSlots"));
    lvSlots->setProperty("HelpContext", 162);
    QStringList captions;
    for (const Column& c : kColumns)
        captions << QString::fromUtf8(c.caption);
    lvSlots->setHorizontalHeaderLabels(captions);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        lvSlots->setColumnWidth(i, kColumns[i].width);
    lvSlots->verticalHeader()->hide();
    lvSlots->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSlots->setSelectionMode(QAbstractItemView::SingleSelection);
    lvSlots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSlots->setWordWrap(false);
    column->addWidget(lvSlots, 1);

    const auto button = [this](QWidget* parent, const char* name, const QString& caption, const QString& hint, int help,
                               void (THavroForm::*handler)()) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setProperty("HelpContext", help);
        connect(b, &QPushButton::clicked, this, [this, handler] { safely([&] { (this->*handler)(); }); });
        return b;
    };
    auto* edits = new QHBoxLayout;
    edits->addWidget(button(panel, "bbAddSlot", QStringLiteral("Добавить..."),
                            QStringLiteral("Добавить параметр в список"), 158, &THavroForm::bbAddSlotClick));
    edits->addWidget(button(panel, "bbEditSlot", QStringLiteral("Изменить..."),
                            QStringLiteral("Изменить параметр в списке"), 166, &THavroForm::bbEditSlotClick));
    edits->addWidget(button(panel, "bbDeleteSlot", QStringLiteral("Удалить"),
                            QStringLiteral("Удалить параметр из списка"), 159, &THavroForm::bbDeleteSlotClick));
    auto* up = button(panel, "bbUp", QString(), QStringLiteral("Переместить выше"), 160, &THavroForm::bbUpClick);
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    auto* down = button(panel, "bbDown", QString(), QStringLiteral("Переместить ниже"), 161, &THavroForm::bbDownClick);
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    edits->addWidget(up);
    edits->addWidget(down);
    edits->addStretch(1);
    column->addLayout(edits);

    auto* transfers = new QGridLayout;
    transfers->addWidget(button(panel, "bbReadSlots", QStringLiteral("Загрузить из Havro"),
                                QStringLiteral("Загрузить список из Havro"), 163, &THavroForm::bbReadSlotsClick),
                         0, 0);
    transfers->addWidget(button(panel, "bbWriteSlots", QStringLiteral("Сохранить в Havro"),
                                QStringLiteral("Сохранить список в Havro"), 164, &THavroForm::bbWriteSlotsClick),
                         0, 1);
    transfers->addWidget(button(panel, "bbLoadSlotsFromFile", QStringLiteral("Загрузить из файла..."),
                                QStringLiteral("Загрузить список из файла"), 149,
                                &THavroForm::bbLoadSlotsFromFileClick),
                         1, 0);
    transfers->addWidget(button(panel, "bbSaveSlotsToFile", QStringLiteral("Сохранить в файл..."),
                                QStringLiteral("Сохранить список в файл"), 165, &THavroForm::bbSaveSlotsToFileClick),
                         1, 1);
    transfers->setColumnStretch(2, 1);
    column->addLayout(transfers);

    lbProgress = new QLabel(panel);
    lbProgress->setObjectName(QStringLiteral("lbProgress"));
    lbProgress->setAlignment(Qt::AlignCenter);
    QPalette palette = lbProgress->palette();
    palette.setColor(QPalette::WindowText, clNavy);
    lbProgress->setPalette(palette);
    column->addWidget(lbProgress);

    tab.fill(panel);
    tab.onTick([this] { refreshSlotButtons(); });
    connect(lvSlots, &QTableWidget::itemSelectionChanged, this, [this] { refreshSlotButtons(); });
}

int THavroForm::selectedRow() const
{
    const int row = lvSlots->currentRow();
    if (row < 0 || row >= lvSlots->rowCount() || !lvSlots->selectionModel()->isRowSelected(row, QModelIndex()))
        return -1;
    return row;
}

void THavroForm::selectRow(int row)
{
    lvSlots->setCurrentCell(row, 0);
    lvSlots->selectRow(row);
}

void THavroForm::refreshSlotButtons()
{
    // The slot panel's buttons are laid out by hand beside the table, not
    // declared on the tab, so they are found here by name: the panel's one
    // search of the page.
    const auto enable = [this](const char* name, bool on) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setEnabled(on && !LongOperationRunning());
    };
    const int n = lvSlots->rowCount();
    const int row = selectedRow();
    enable("bbEditSlot", n >= 1 && row >= 0);
    enable("bbDeleteSlot", n >= 1 && row >= 0);
    enable("bbUp", n >= 2 && row > 0);
    enable("bbDown", n >= 2 && row >= 0 && row < n - 1);
    enable("bbAddSlot", n < kMaxSlots);
    for (const char* name : {"bbReadSlots", "bbWriteSlots", "bbLoadSlotsFromFile", "bbSaveSlotsToFile"})
        enable(name, true);
}

void THavroForm::SlotToList(int position)
{
    const THavroSlot& s = slots_.at(std::size_t(position));
    lvSlots->insertRow(position);
    const QStringList texts = rowTexts(s);
    for (int c = 0; c < texts.size(); ++c)
        lvSlots->setItem(position, c, new QTableWidgetItem(texts[c]));
}

void THavroForm::SlotsToList()
{
    lvSlots->setRowCount(0);
    for (int i = 0; i < int(slots_.size()); ++i)
        SlotToList(i);
    refreshSlotButtons();
}

bool THavroForm::editSlot(const QString& caption, THavroSlot& slot, bool fresh)
{
    bool accepted = false;
    RunDialog(
        [&] {
            auto* dialog = new THavroDevForm(catalogue_, window());
            dialog->setWindowTitle(caption);
            if (!fresh)
                dialog->ShowSlot(slot);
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
    if (int(slots_.size()) >= kMaxSlots)
        return;
    THavroSlot slot;
    if (!editSlot(QStringLiteral("Добавить параметр"), slot, true))
        return;
    slots_.push_back(slot);
    SlotToList(int(slots_.size()) - 1);
    refreshSlotButtons();
}

void THavroForm::bbEditSlotClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    THavroSlot slot = slots_[std::size_t(row)];
    if (!editSlot(QStringLiteral("Изменить параметр"), slot, false))
        return;
    slots_[std::size_t(row)] = slot;
    lvSlots->removeRow(row);
    SlotToList(row);
    selectRow(row);
}

void THavroForm::bbDeleteSlotClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    slots_.erase(slots_.begin() + row);
    lvSlots->removeRow(row);
    refreshSlotButtons();
}

void THavroForm::moveSlot(int from, int to)
{
    std::swap(slots_[std::size_t(from)], slots_[std::size_t(to)]);
    for (const int r : {from, to}) {
        const QStringList texts = rowTexts(slots_[std::size_t(r)]);
        for (int c = 0; c < texts.size(); ++c)
            lvSlots->item(r, c)->setText(texts[c]);
    }
    selectRow(to);
}

void THavroForm::bbUpClick()
{
    const int row = selectedRow();
    if (row > 0)
        moveSlot(row, row - 1);
}

void THavroForm::bbDownClick()
{
    const int row = selectedRow();
    if (row >= 0 && row < int(slots_.size()) - 1)
        moveSlot(row, row + 1);
}

void THavroForm::transfer(const QString& title, const std::function<void(page::LongRun&)>& run)
{
    lbProgress->setText(title);
    // The logger's clock goes on ticking while the table travels.
    page::LongOperation operation;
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

void THavroForm::showTransfer(int kind, bool reading, int written)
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
    // A write that has begun has already cleared the logger's table.
    if (!reading)
        error += QStringLiteral("\r\nАрхивы Havro очищены, в Havro записано параметров: %1 из %2.")
                     .arg(numtext::integer(written), numtext::integer(qint64(slots_.size())));
    platform::errorBox(nullptr, error);
}

void THavroForm::bbReadSlotsClick()
{
    Transfer result = Transfer::Done;
    transfer(QStringLiteral("Идет чтение, подождите..."), [&](page::LongRun& run) {
        slots_.clear();
        SlotsToList();
        run.CheckPoint();
        const TransferSteps steps{
            [this](int i) { lbProgress->setText(QStringLiteral("Чтение параметра %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = ReadTable(Model(), catalogue_, slots_, steps);
        // What was read before a failure stays, on screen as in the list.
        SlotsToList();
    });
    showTransfer(int(result), true);
}

void THavroForm::bbWriteSlotsClick()
{
    if (int(slots_.size()) > kMaxSlots) {
        showTransfer(int(Transfer::TooMany), false);
        return;
    }
    if (platform::messageBox(nullptr, QStringLiteral("Внимание! Архивы Havro будут очищены.\r\nПродолжить операцию?"),
                             platform::MsgIcon::Information, platform::mbYes | platform::mbNo)
        != platform::mbYes)
        return;
    Transfer result = Transfer::Done;
    int written = 0;
    transfer(QStringLiteral("Идет запись, подождите..."), [&](page::LongRun& run) {
        const TransferSteps steps{
            [this](int i) { lbProgress->setText(QStringLiteral("Запись параметра %1...").arg(i + 1)); },
            [&run] {
                run.CheckPoint();
                return true;
            }};
        result = WriteTable(Model(), slots_, steps, &written);
    });
    showTransfer(int(result), false, written);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteSlotList(list)) < 0 || !file.commit()) {
        platform::errorBox(nullptr, platform::IoErrorText(path, file.errorString()));
        return;
    }
    // A table read from a logger may hold what the editor never gives; the
    // file keeps it, but loading refuses it.
    const QString fault = CheckSlots(slots_);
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
    if (!platform::ReadWholeFile(path, kMaxListFileBytes, bytes, error) || !ReadSlotList(bytes, list, error))
        platform::errorBox(nullptr, error);
    else
        slots_ = std::move(list.Slots);
    // The screen shows the list the page holds, whatever became of the file.
    SlotsToList();
}
