/*
 * Ties a tree of ports and instruments to one shared serial line. The constructor prepares the
 * line, the menus and an empty tree; the first show event fills the tree through FormShow, which
 * lists the ports and probes whether each can be opened. A user's selection goes through
 * selectionChanged: tvDevicesChanging moves the line to the right port, then the old node is
 * deactivated and the new one activated. Three flags steer this: switching_ mutes selection
 * changes made by code, held_ locks the window during a long operation, and PortFailed keeps the
 * line closed while the program shuts down.
 */
#include "app/MainUnit.h"

#include "app/AboutUnit.h"
#include "app/CompUnit.h"
#include "app/MessageUnit.h"
#include "app/PasswordUnit.h"
#include "app/PortUnit.h"
#include "app/SplashUnit.h"
#include "core/dialogs/StepDialog.h"
#include "core/link/PortEnumerator.h"
#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prPort.h"
#include "core/page/AppHelp.h"
#include "core/platform/Platform.h"
#include "core/registers/AccessCode.h"
#include "logger/HavroDecode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TMainForm* gMainForm = nullptr;

constexpr int kTreeWidth = 181;
constexpr int kTreeMaxWidth = 241;

// Only A to Z are shifted, as 'B' (66) to 'b' (98); Cyrillic and other letters stay as they are.
// The work is done on a copy, so the caller's string keeps its case.
QString asciiLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// A null item and an item of another class both give null, because dynamic_cast passes null
// through. Callers need only the one check.
TprNode* nodeOf(QTreeWidgetItem* item)
{
    auto* n = dynamic_cast<TNodeItem*>(item);
    return n ? n->Node() : nullptr;
}

// The nearest object with a non-zero context wins. A missing property reads as 0, so the walk goes
// on to the parent, and 0 comes back when the chain ends or the start is null.
int helpContextOf(QObject* o)
{
    for (; o; o = o->parent())
        if (const int c = o->property("HelpContext").toInt())
            return c;
    return 0;
}

} // namespace

TMainForm* MainForm() { return gMainForm; }

// The base destructor, which frees the child entries, runs after this body. When a branch is
// deleted from its top, a port's node therefore goes before the nodes of its instruments.
TNodeItem::~TNodeItem() { delete node_; }

// Small drawn glyphs, one per kind of tree entry.
QIcon TreeIcon(int index)
{
    struct Glyph {
        QColor colour;
        const char* letter;
    };
    static const Glyph glyphs[] = {{QColor(0x40, 0x70, 0xB0), "К"}, {QColor(0x50, 0x50, 0x50), "~"},
                                   {QColor(0x20, 0x90, 0x60), "П"}, {QColor(0xC0, 0x60, 0x10), "Р"},
                                   {QColor(0x90, 0x90, 0x90), "?"}, {QColor(0x70, 0x40, 0xA0), "М"},
                                   {QColor(0xB0, 0x30, 0x30), "С"}, {QColor(0x10, 0x80, 0x90), "И"}};
    // An index outside 0 to 7 falls back to entry 4, the grey "?"; index 9, for example, draws
    // that one. The bound 8 must follow the length of the table.
    const Glyph& g = glyphs[(index >= 0 && index < 8) ? index : 4];
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(g.colour);
    p.setPen(g.colour.darker(140));
    // The half-pixel offset centres the one-pixel outline on pixels 0 and 15. On whole coordinates
    // antialiasing would smear it over two pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(g.letter));
    return QIcon(pm);
}

// The menus and the tree must exist before the closing IdleEventHandler call, which uses the tree
// and both configuration actions. With nothing selected yet, it leaves those actions disabled. The
// tree itself stays empty until the first show.
TMainForm::TMainForm(SerialLine& comPort, const QStringList& arguments) : comPort_(comPort)
{
    gMainForm = this;
    setAppContext(this);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Telvane - конфигуратор устройств Zelvar"));
    setProperty("HelpContext", 5);
    resize(1018, 738);
    setMinimumSize(640, 494);
    // Subtracting the window's own centre gives its top left corner. With 1920 by 1040 available,
    // the screen's centre is (959, 519) and the window's (508, 368), so it moves to (451, 151).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    comPort_.setBaudRate(9600);
    comPort_.setParity(LineParity::None);
    comPort_.setStopBits(LineStopBits::One);
    comPort_.setDataBits(8);
    comPort_.setDtr(true);
    comPort_.setRts(false);
    // The handler captures this window, while the line is owned elsewhere and can outlive it. The
    // destructor has to take the handler off again.
    comPort_.setFailureHandler([this](LineFailure kind, const QString& text) { ComPortException(kind, text); });

    ReadCommandLine(arguments);
    buildMenus();
    buildTree();
    IdleEventHandler();
}

TMainForm::~TMainForm()
{
    // The order matters. Without the handler, a failure during closing cannot call into a window
    // being destroyed; without the connection, emptying the tree cannot run selectionChanged and
    // reopen a port. The nodes are then freed while the page panel and the line still exist.
    comPort_.setFailureHandler(nullptr);
    tvDevices->disconnect(this);
    tvDevices->clear();
    if (comPort_.isOpen())
        comPort_.close();
    if (gMainForm == this)
        gMainForm = nullptr;
    if (appContext() == this)
        setAppContext(nullptr);
}

// Disabling the tree stops the user from selecting another entry, which would close the line in
// mid-operation. This is a flag and not a count: one call with false releases it, however many
// calls with true came before.
void TMainForm::HoldInstrument(bool held)
{
    held_ = held;
    tvDevices->setEnabled(!held);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A long operation of a page keeps the window open until it ends.
    if (held_) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Keywords match in any case, but the access code is cut from the argument as typed: "PxY" tests
// "xY", not "xy". Arguments that match nothing are ignored.
void TMainForm::ReadCommandLine(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QString a = asciiLower(argument);
        if (a == QStringLiteral("nocommcheck"))
            NoCommCheck = true;
        else if (a.startsWith(QLatin1Char('p')) && IsAccessCode(argument.mid(1)))
            ProtectedMode = true;
        else if (a == QStringLiteral("beep"))
            platform::beep();
    }
}

void TMainForm::buildMenus()
{
    // The member pointer is captured by value because the connection outlives this helper. The try
    // turns a failed command into an error box over this window, and the window carries on.
    auto action = [this](QMenu* menu, const char* name, const QString& text, void (TMainForm::*handler)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception& e) {
                platform::errorBox(this, QString::fromUtf8(e.what()));
            }
        });
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("miFile"));
    action(file, "miHavroDecode", QStringLiteral("Раскодировать архив Havro"), &TMainForm::miHavroDecodeClick);
    file->addSeparator();
    miSaveConfig =
        action(file, "miSaveConfig", QStringLiteral("Сохранить конфигурацию прибора"), &TMainForm::miSaveConfigClick);
    miLoadConfig =
        action(file, "miLoadConfig", QStringLiteral("Загрузить конфигурацию прибора"), &TMainForm::miLoadConfigClick);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("miExit"));
    // Going through close() makes the exit command obey closeEvent, so a held instrument blocks it
    // too.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Refreshes the save and load items just before the user sees them, not only when the
    // selection changes.
    connect(file, &QMenu::aboutToShow, this, [this] { IdleEventHandler(); });

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Настройки"));
    settings->setObjectName(QStringLiteral("miSettings"));
    action(settings, "miProtected", QStringLiteral("Разрешить защищенные настройки"), &TMainForm::miProtectedClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("miHelpMenu"));
    action(help, "miHelp", QStringLiteral("Вызов справки"), &TMainForm::miHelpClick);
    action(help, "miAbout", QStringLiteral("О программе"), &TMainForm::miAboutClick);
}

void TMainForm::buildTree()
{
    spTreePanel = new QSplitter(Qt::Horizontal, this);
    spTreePanel->setObjectName(QStringLiteral("spTreePanel"));
    spTreePanel->setOpaqueResize(true);
    spTreePanel->setChildrenCollapsible(false);

    tvDevices = new QTreeWidget(spTreePanel);
    tvDevices->setObjectName(QStringLiteral("tvDevices"));
    tvDevices->setHeaderHidden(true);
    tvDevices->setIndentation(19);
    tvDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDevices->setProperty("HelpContext", 5);
    tvDevices->setMinimumWidth(kTreeWidth);
    tvDevices->setMaximumWidth(kTreeMaxWidth);
    // An instrument's caption is longer than the tree is wide: it scrolls
    // rather than being cut short.
    tvDevices->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvDevices->header()->setStretchLastSection(false);
    // Connected before any entry exists, so changes made by code while filling or clearing the
    // tree would arrive here too; switching_ is what filters them out.
    connect(tvDevices, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { selectionChanged(current, previous); });

    pMain = new QWidget(spTreePanel);
    pMain->setObjectName(QStringLiteral("pMain"));
    lbNoPage = new QLabel(QStringLiteral("Страница свойств недоступна"), pMain);
    lbNoPage->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(pMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbNoPage);

    spTreePanel->addWidget(tvDevices);
    spTreePanel->addWidget(pMain);
    // Extra window width goes to the page panel. At the starting width of 1018 the split is 181
    // for the tree and 837 for the page.
    spTreePanel->setStretchFactor(1, 1);
    spTreePanel->setSizes({kTreeWidth, width() - kTreeWidth});
    setCentralWidget(spTreePanel);
}

// Show events come again when a hidden window is shown once more. Filling the tree a second time
// would delete its nodes, so only the first event does it.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TMainForm::closeSplash() { TSplashForm::CloseSplash(); }

void TMainForm::FormShow()
{
    tvDevices->setUpdatesEnabled(false);
    tvDevices->clear();

    auto* rootNode = new TprNode;
    rootNode->SetCaption(QStringLiteral("Мой компьютер"));
    rootNode->SetFormClass(MakeCompPage);
    rootNode->SetHost(pMain);
    rootNode->SetEnabled(true);
    auto* root = new TNodeItem(rootNode);
    root->setText(0, rootNode->Caption());
    root->setIcon(0, TreeIcon(0));
    tvDevices->addTopLevelItem(root);
    // The root is activated by hand because the setCurrentItem call below runs with switching_
    // set, and selectionChanged then returns before it activates anything. The page factory and
    // the host are set first.
    rootNode->SetActive(true);

    QStringList ports;
    if (FindPorts(ports)) {
        for (const QString& name : ports)
            AddPort(root, name);
        tvDevices->expandAll();
    } else {
        // The splash goes before the message, so that it cannot cover a box waiting for an answer.
        closeSplash();
        platform::infoBox(this, QStringLiteral("Последовательных COM-портов не обнаружено!\r\n"
                                               "Конфигурирование сетевых устройств недоступно."));
    }
    tvDevices->setUpdatesEnabled(true);
    switching_ = true;
    tvDevices->setCurrentItem(root);
    switching_ = false;
    closeSplash();
}

// A failed enumeration is treated like a machine without ports: the list is left empty and the
// result is false.
bool TMainForm::FindPorts(QStringList& list)
{
    list.clear();
    try {
        list = NormalisePortNames(portEnumerator().ports());
    } catch (const std::exception&) {
        list.clear();
        return false;
    }
    return !list.isEmpty();
}

void TMainForm::AddPort(QTreeWidgetItem* root, const QString& name)
{
    auto* port = new TprPort;
    auto* item = new TNodeItem(port);
    item->setText(0, name);
    item->setIcon(0, TreeIcon(1));
    root->addChild(item);
    port->SetPort(nodeOf(root));
    port->SetComPort(&comPort_);
    port->SetActive(false);
    port->SetCaption(name);
    const bool busy = IsPortBusy(name);
    // The busy mark is added to the tree text only. The node keeps the bare name, "COM3" and not
    // "COM3 (занят)", because that name is later given to the serial line.
    if (busy)
        item->setText(0, name + QStringLiteral(" (занят)"));
    // A disabled port is refused by tvDevicesChanging, so a port found busy here cannot be
    // selected.
    port->SetEnabled(!busy);
    port->SetDescription(QStringLiteral("Последовательный порт"));
    port->SetFormClass(MakePortPage);
    port->SetHost(pMain);
    port->SetPortName(name);
    tvDevices->expandAll();
}

// Finds out by opening the port and closing it at once. Any ComPortError counts as busy, whatever
// its cause. The line's previous port name is put back either way; with NoCommCheck set the port
// is not touched and is reported free.
bool TMainForm::IsPortBusy(const QString& name)
{
    if (NoCommCheck)
        return false;
    const QString saved = comPort_.portName();
    comPort_.setPortName(name);
    bool busy = false;
    try {
        comPort_.open();
        comPort_.close();
    } catch (const ComPortError&) {
        busy = true;
    }
    comPort_.setPortName(saved);
    return busy;
}

// The root has depth 0, a port 1 and an instrument under it 2. Null also gives 0, so callers test
// for it themselves.
int TMainForm::depthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++depth;
    return depth;
}

TNodeItem* TMainForm::SelectedItem() const { return dynamic_cast<TNodeItem*>(tvDevices->currentItem()); }
TNodeItem* TMainForm::RootItem() const { return dynamic_cast<TNodeItem*>(tvDevices->topLevelItem(0)); }

bool TMainForm::tvDevicesChanging(QTreeWidgetItem* item)
{
    if (!item)
        return true;
    const int depth = depthOf(item);
    if (depth == 1 || depth == 2) {
        QTreeWidgetItem* portItem = depth == 1 ? item : item->parent();
        auto* port = qobject_cast<TprPort*>(nodeOf(portItem));
        // Refusing comes before the line is touched, so the page that stays selected keeps its
        // open port.
        if (!port || !port->Enabled())
            return false;
        if (!PortFailed) {
            // The line is closed and reopened even between two instruments of one port. If open()
            // throws, the line stays closed under the new name, and selectionChanged has to bring
            // the old port back.
            comPort_.close();
            if (comPort_.portName() != port->PortName())
                comPort_.setPortName(port->PortName());
            comPort_.open();
            // The line is shared: it still has the settings of the port used last.
            port->ApplySettings();
        }
        return true;
    }
    // The root needs no line, so the port is released and other programs can open it.
    if (!PortFailed)
        comPort_.close();
    return true;
}

void TMainForm::selectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (switching_)
        return;
    bool allowed = false;
    try {
        allowed = tvDevicesChanging(current);
    } catch (const ComPortError& e) {
        // The line was given up for the new port; the page that stays gets
        // its own back before anything else can run on it.
        const QString failure = QString::fromUtf8(e.what());
        try {
            tvDevicesChanging(previous);
        } catch (const ComPortError&) {
            // Its port is gone too: the page shows it by its failed reads.
        }
        platform::errorBox(this, failure);
    }
    // Puts the old entry back. Without switching_ this would come in here again as a new selection
    // and reopen the line.
    if (!allowed) {
        switching_ = true;
        tvDevices->setCurrentItem(previous);
        switching_ = false;
        return;
    }
    // By now the line is open with the new port's settings, so the new page finds it ready. The
    // old node is switched off first, so the two are not active together.
    if (previous != current) {
        if (TprNode* old = nodeOf(previous))
            old->SetActive(false);
        if (TprNode* now = nodeOf(current))
            now->SetActive(true);
    }
    IdleEventHandler();
}

// The factory's node is released into the entry, which deletes it from then on. Should the parent
// not be a port entry, the cast gives null and the factory receives a null port.
TNodeItem* TMainForm::AddDevice(QTreeWidgetItem* parent, int typeCode, int address)
{
    auto* port = qobject_cast<TprPort*>(nodeOf(parent));
    NewDevice made = deviceFactory().CreateDevice(typeCode, static_cast<quint32>(address), port, pMain);
    auto* item = new TNodeItem(made.node.release());
    item->setText(0, made.caption);
    item->setToolTip(0, made.caption);
    item->setIcon(0, TreeIcon(made.image));
    parent->addChild(item);
    tvDevices->expandAll();
    return item;
}

// Relies on the selection staying on the searched port. With nothing selected the instrument is
// not added.
void TMainForm::AddDevice(int typeCode, int address)
{
    if (QTreeWidgetItem* selected = tvDevices->currentItem())
        AddDevice(selected, typeCode, address);
}

// Removing the current entry makes the tree pick another, and switching_ keeps that from moving
// the line. Deleting the entries frees their nodes as well.
void TMainForm::ClearDevices(QTreeWidgetItem* item)
{
    if (!item)
        return;
    switching_ = true;
    qDeleteAll(item->takeChildren());
    switching_ = false;
    tvDevices->expandAll();
}

void TMainForm::IdleEventHandler()
{
    TNodeItem* item = SelectedItem();
    const bool enable = item && depthOf(item) == 2 && item->Node()->ConfigSupported();
    miSaveConfig->setEnabled(enable);
    miLoadConfig->setEnabled(enable);
}

void TMainForm::ComPortException(LineFailure kind, const QString&)
{
    // Only the first failure is reported. The flag is set before close(), so a failure raised by
    // the closing itself, or while the message is up, returns here.
    if (PortFailed || kind == LineFailure::Ignored)
        return;
    PortFailed = true;
    comPort_.close();
    // Whatever the running handlers meet on their way out is this failure:
    // it is the one message, and theirs are not shown. A dialog that holds
    // its instrument in a test set-up can give nothing back now, so the
    // message says so.
    platform::setEnding(true);
    QString text = QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта.");
    if (TStepDialog::SetUpHeld())
        text += QStringLiteral("\r\nПрибор может сохранить установки, сделанные для настройки или поверки.");
    platform::messages().show(this, QString::fromLatin1(platform::kAppCaption), text, platform::MsgIcon::Error,
                              platform::mbOk);
    closeWhenIdle();
}

void TMainForm::closeWhenIdle()
{
    // The handler that was running finishes first, with failed exchanges.
    // A modal window still up (a dialog, the search) is then closed as its
    // own close would close it, and the program follows. A message box is
    // the user's to close: the only ones shown now say what an instrument
    // was left holding (platform::heldStateBox).
    QTimer::singleShot(0, this, [this] {
        // Each pass deals with the topmost modal window and looks again 20 ms later, since closing
        // one may uncover another or take a while. The window closes itself once none is left.
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<TMessageForm*>(modal)) {
            QTimer::singleShot(20, this, [this] { closeWhenIdle(); });
        } else if (modal) {
            modal->close();
            QTimer::singleShot(20, this, [this] { closeWhenIdle(); });
        } else {
            close();
        }
    });
}

void TMainForm::miSaveConfigClick()
{
    // A page's long operation has the instrument: the identity reads of a
    // save or load would come between its steps.
    if (held_)
        return;
    TNodeItem* item = SelectedItem();
    if (item && depthOf(item) == 2 && item->Node()->ConfigSupported())
        item->Node()->SaveConfig();
}

void TMainForm::miLoadConfigClick()
{
    // A page's long operation has the instrument: the identity reads of a
    // save or load would come between its steps.
    if (held_)
        return;
    TNodeItem* item = SelectedItem();
    if (item && depthOf(item) == 2 && item->Node()->ConfigSupported())
        item->Node()->LoadConfig();
}

// Cancelling leaves the mode as it was. A wrong code switches it off, even if it was on before.
void TMainForm::miProtectedClick()
{
    const std::optional<QString> code = TPasswordForm::Ask(this);
    if (!code)
        return;
    ProtectedMode = IsAccessCode(*code);
    if (!ProtectedMode)
        platform::errorBox(this, QStringLiteral("Неверный пароль!"));
}

void TMainForm::miHelpClick() { platform::help().showContents(this); }

void TMainForm::miAboutClick() { TAboutForm::Execute(this); }

void TMainForm::miHavroDecodeClick() { logger::DecodeHavroArchive(this); }

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    // F1 takes the context nearest to the focused widget: 1 inside the root page's model list, for
    // example. Without one, or with no focus at all, it falls back to 5, the window's own.
    if (event->key() == Qt::Key_F1) {
        const int context = helpContextOf(QApplication::focusWidget());
        RequestAppHelp(HelpCommand::Context, context ? context : 5);
        return;
    }
    QMainWindow::keyPressEvent(event);
}
