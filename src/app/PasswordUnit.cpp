/*
 * Builds a small fixed-size dialog with one masked text field and returns what was typed. Ask is
 * the whole life of a dialog: it creates one, runs it through the platform's modal runner and
 * reads the field after OK. Both buttons go straight to QDialog's accept and reject, so the text
 * itself is not examined here, and an empty entry confirmed with OK comes back as an empty string.
 */
#include "app/PasswordUnit.h"

#include "core/platform/Platform.h"
#include "core/widgets/WindowPlace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Typed characters show as stars, whatever the desktop style prefers.
class StarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

TPasswordForm::TPasswordForm(QWidget* centreOn) : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral("Введите пароль"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pMain"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* prompt = new QLabel(QStringLiteral("Доступ к защищенной настройке:"), panel);
    prompt->setObjectName(QStringLiteral("lbPassword"));
    edPassword = new QLineEdit(panel);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    auto* style = new StarStyle;
    // setStyle does not take ownership of a style, so the dialog is made its parent and frees it.
    style->setParent(this);
    edPassword->setStyle(style);
    edPassword->setEchoMode(QLineEdit::Password);
    auto* inPanel = new QVBoxLayout(panel);
    inPanel->setContentsMargins(8, 6, 8, 8);
    inPanel->setSpacing(4);
    inPanel->addWidget(prompt);
    inPanel->addWidget(edPassword);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // Enter keeps meaning OK even while the focus is on this button; an auto-default button would
    // take Enter over when focused.
    btCancel->setAutoDefault(false);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    const QSize hint = sizeHint();
    // 246 x 108 is the least size; a larger font or longer text widens the hint and the dialog
    // follows it. The size is settled before the window is centred.
    setFixedSize(std::max(246, hint.width()), std::max(108, hint.height()));
    edPassword->setFocus();
    CentreWindow(this, centreOn);
}

QString TPasswordForm::Password() const { return edPassword->text(); }

std::optional<QString> TPasswordForm::Ask(QWidget* mainWindow)
{
    const std::unique_ptr<TPasswordForm> form(new TPasswordForm(mainWindow));
    // Leaving the dialog other than by acceptance gives nullopt, which the caller can tell from an
    // empty text.
    if (platform::modalRunner().runModal(form.get()) != QDialog::Accepted)
        return std::nullopt;
    return form->Password();
}
