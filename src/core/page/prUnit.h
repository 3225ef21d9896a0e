#pragma once
// The base of every settings page: the caption bar with the node's text,
// the help button and the what's-this button.

#include "core/nodes/prNode.h"
#include "core/page/RegisterNames.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class TConfigFiles;

class TprForm : public QWidget, public ConfigPage {
    Q_OBJECT
public:
    // The node owns the page; the host window shows it.
    TprForm(TprNode& node, QWidget* host);
    ~TprForm() override;

    TprNode& Node() const { return node_; }
    int HelpContext() const { return property("HelpContext").toInt(); }
    void SetHelpContext(int context) { setProperty("HelpContext", context); }

    // Without the configuration part they only say that the page has none.
    void SaveConfigFile(const QStringList& idNames, const QStringList& paramNames) override;
    void LoadConfigFile() override;
    // A page that saves and loads configuration files names the notice of
    // a successful load (confignotice) and its polling timer, if it has one.
    // The node must be a model.
    void UseConfigFiles(const QString& successNotice, QTimer* timer = nullptr);
    // Why the page could not have written the value into the register,
    // which keeps a configuration file from writing it; none here, where
    // the register's type alone decides.
    virtual std::optional<QString> StoredValueRefusal(const QString& key, const QString& value) const;
    // How the page names its registers to the user; here, where no control
    // shows any, by their keys.
    virtual RegisterNames RegisterNaming() const { return {}; }

    // Every page's own show handler calls this first.
    virtual void FormShow();
    void btHelpClick();
    void btWhatsThisClick();

    // The caption a page shows for its node.
    static QString CaptionText(const TprNode& node);

    // Area below the caption bar where a page lays out its controls.
    QWidget* Client() const { return client_; }
    QString CaptionLabel() const;
    void SetCaptionLabel(const QString& text);
    // The help buttons stay on the page but do nothing when clicked.
    void DetachHelpButtons();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCaptionBar();
    void leaveWhatsThis();

    TprNode& node_;
    QLabel* lbCaption_;
    QPushButton* btHelp_;
    QPushButton* btWhatsThis_;
    QWidget* client_;
    bool shown_ = false;
    bool whatsThis_ = false;
    std::unique_ptr<TConfigFiles> configFiles_;
};

// The page factory of the base page, for nodes that have nothing more.
QWidget* MakeBasePage(TprNode& node, QWidget* host);
