/*
 * Switches a tree node's page on and off through the stored factory; the configuration commands
 * here only report that they are unsupported.
 */
#include "core/nodes/prNode.h"

#include "core/platform/Platform.h"

TprNode::TprNode(QObject* owner) : QObject(owner) {}

TprNode::~TprNode()
{
    // The page lives in the host window, not among the node's children.
    delete form_.data();
}

void TprNode::SetActive(bool v)
{
    if (v == active_)
        return;
    // Set before the factory runs, so a nested call with the same value returns at once.
    active_ = v;
    if (v) {
        if (formClass_)
            form_ = formClass_(*this, host_);
    } else if (form_) {
        QWidget* page = form_;
        // Cleared before hide(), so code that runs on hiding already sees Form() as null.
        form_ = nullptr;
        page->hide();
        page->deleteLater();
    }
}

void TprNode::SaveConfig()
{
    platform::errorBox(nullptr, QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                               "Сохранение конфигурации не поддерживается данным прибором."));
}

void TprNode::LoadConfig()
{
    platform::errorBox(nullptr, QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                               "Загрузка конфигурации не поддерживается данным прибором."));
}
