/*
 * Keeps pointers to the controls and the help hook, while the exchange parameters themselves stay
 * in the TprPort that Port returns.
 */
#pragma once
// The port page: the exchange parameters of one serial line and the button
// that searches the bus.

#include "core/page/prUnit.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TprPort;
class AppHelpHook;

class TPortForm : public TprForm {
    Q_OBJECT
public:
    TPortForm(TprNode& node, QWidget* host);
    // Defined in the source file because AppHelpHook is only declared here, and unique_ptr needs
    // the complete type to delete it.
    ~TPortForm() override;

    void FormShow() override;
    void FormHide();
    void cbProtocolChange();
    void chbInitClick();
    void cbBaudChange();
    void cbParityChange();
    void seTimeoutChange();
    void bbSearchClick();

    TprPort& Port() const;
    // True while FormShow loads the controls; cbProtocolChange and chbInitClick then leave the
    // port's protocol and INIT flag unwritten.
    bool Updating = false;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void selectText(QComboBox* box, const QString& text);

    QLabel* lbProtocol;
    QComboBox* cbProtocol;
    QLabel* lbBaud;
    QComboBox* cbBaud;
    QLabel* lbParity;
    QComboBox* cbParity;
    QLabel* lbTimeout;
    QSpinBox* seTimeout;
    QCheckBox* chbInit;
    QPushButton* bbSearch;
    std::unique_ptr<AppHelpHook> appHelp_;
};

QWidget* MakePortPage(TprNode& node, QWidget* host);
