#pragma once
// The main window: the device tree, the page panel, the menus and the one
// serial line every exchange runs on.

#include "app/SearchUnit.h"
#include "core/link/SerialLine.h"
#include "core/page/AppContext.h"

#include <QMainWindow>
#include <QTreeWidgetItem>

class QAction;
class QLabel;
class QSplitter;
class QTreeWidget;
class TprNode;

// A tree entry owns its node object; deleting the entry frees it.
class TNodeItem : public QTreeWidgetItem {
public:
    explicit TNodeItem(TprNode* node) : node_(node) {}
    ~TNodeItem() override;
    TprNode* Node() const { return node_; }

private:
    TprNode* node_;
};

class TMainForm : public QMainWindow, public SearchTarget, public AppContext {
    Q_OBJECT
public:
    // The line is the program's single serial component; the window does not own it.
    TMainForm(SerialLine& comPort, const QStringList& arguments);
    ~TMainForm() override;

    bool ProtectedMode = false;
    bool ProtectedSettings() const override { return ProtectedMode; }
    void HoldInstrument(bool held) override;
    bool NoCommCheck = false;
    bool PortFailed = false;

    SerialLine& ComPort() const { return comPort_; }
    QTreeWidget* Devices() const { return tvDevices; }
    QWidget* PagePanel() const { return pMain; }
    TNodeItem* SelectedItem() const;
    TNodeItem* RootItem() const;

    TNodeItem* AddDevice(QTreeWidgetItem* parent, int typeCode, int address);
    // Under the selected entry: the port being searched.
    void AddDevice(int typeCode, int address) override;
    void ClearDevices(QTreeWidgetItem* item);

    void ReadCommandLine(const QStringList& arguments);
    void FormShow();
    bool FindPorts(QStringList& list);
    void AddPort(QTreeWidgetItem* root, const QString& name);
    bool IsPortBusy(const QString& name);
    // Opens or closes the line for the entry about to be selected; false
    // refuses the change.
    bool tvDevicesChanging(QTreeWidgetItem* item);
    void IdleEventHandler();
    void ComPortException(LineFailure kind, const QString& text);

    void miHavroDecodeClick();
    void miSaveConfigClick();
    void miLoadConfigClick();
    void miProtectedClick();
    void miHelpClick();
    void miAboutClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void buildTree();
    void selectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void closeSplash();
    void closeWhenIdle();
    static int depthOf(const QTreeWidgetItem* item);

    SerialLine& comPort_;
    QTreeWidget* tvDevices;
    QSplitter* spTreePanel;
    QWidget* pMain;
    QLabel* lbNoPage;
    QAction* miSaveConfig;
    QAction* miLoadConfig;
    bool shown_ = false;
    bool switching_ = false;
    bool held_ = false;
};

// The main window, while it exists.
TMainForm* MainForm();

QIcon TreeIcon(int index);
