#pragma once
// The calibration wizard as one engine over a table of the model
// (WizardTable.h): the pages of a stacked widget shown one at a time, moved
// only by the program; "Далее >" runs the step of the page shown and moves
// to the page its table names, "Отмена" ends the run on the failure page;
// the dialog closes only from the first page and the two result pages, a
// close request in between shows the failure page instead. The closing
// steps run however it closes, then what the steps changed is given back.

#include "core/dialogs/StepDialog.h"
#include "kits/wizard/WizardTable.h"

#include <map>

class QPushButton;
class TEdit;
class QStackedWidget;

class TWizardDialog : public TStepDialog {
    Q_OBJECT
public:
    TWizardDialog(const dialogs::Context& context, wizard::Table table);

    // Handlers.
    void FormShow();
    void btForwardClick();
    void btCancelClick();
    // Ignored unless 0 <= index < the count of pages.
    void ShowPage(int index);
    void ShowError(const QString& message) override;
    QString Perform(dlg::Verb verb) override;
    int PageIndex() const;
    bool CloseAllowed() const { return closeAllowed_; }

    // A close request (the close box, Esc) while a run is under way.
    void reject() override;

protected:
    void Opened() override;
    void Closing() override;
    bool GivesBack() const override { return true; }

private:
    void build();
    QWidget* buildPage(const wizard::Page& page);
    // The page's texts and edits filled from the values; its first edit.
    TEdit* fill(const wizard::Page& page);
    int indexOf(const QString& name) const;
    // The page's lists into the dialog's values.
    void capture(const wizard::Page& page);
    // The typed reference is one the wizard may send.
    bool accepted(const wizard::Entry& entry);
    void keep(const wizard::Page& page);
    void forward();
    void guarded(const std::function<void()>& handler);

    wizard::Table table_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closeAllowed_ = true;
    // Each edit's text as its page last showed it: its nominal value.
    std::map<QString, QString> shownTexts_;
};
