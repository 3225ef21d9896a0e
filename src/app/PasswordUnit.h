#pragma once
// The dialog in which the user types the access code of the protected
// settings. It only collects the text; the main window judges it.

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget* centreOn = nullptr);

    QString Password() const;

    // Creates the dialog for one use, shows it modally and frees it: the
    // typed text when confirmed with OK, nothing when cancelled.
    static std::optional<QString> Ask(QWidget* mainWindow);

private:
    QLineEdit* edPassword;
    QPushButton* btOK;
    QPushButton* btCancel;
};
