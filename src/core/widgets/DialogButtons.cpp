#include "core/widgets/DialogButtons.h"

#include "core/platform/Platform.h"
#include "core/widgets/PageControls.h"

OkCancelRow OkCancelButtons(QDialog* dialog, const char* okName, const char* cancelName)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::fromLatin1(okName));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::fromLatin1(cancelName));
    // A click on OK has already moved the focus, so the entry it left has
    // had its say: a refused text is still there, in red.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] {
        if (EntriesTaken(dialog))
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return {buttons, ok, cancel};
}

namespace {

bool takes(QWidget* entry)
{
    if (auto* box = qobject_cast<TSpinBox*>(entry))
        return box->Take();
    if (auto* edit = qobject_cast<TEdit*>(entry))
        return edit->Take();
    if (auto* time = qobject_cast<TTimeEdit*>(entry))
        return time->Take();
    return true;
}

} // namespace

bool EntriesTaken(QWidget* window)
{
    QWidget* refused = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // An entry on a tab not shown, or one that is disabled, is not what
        // OK takes.
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        if (!takes(w) && !refused)
            refused = w;
    }
    if (!refused)
        return true;
    platform::beep();
    refused->setFocus(Qt::OtherFocusReason);
    return false;
}
