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
#include <string>
#include <vector>

class QComboBox;
class QLabel;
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
    // The controls the table names beside its items (the failure page's
    // label, the entries' edits, the lists captured), each from what the
    // pages made; throws std::logic_error for a name no item made.
    void resolve();
    template <class T>
    T* made(const char* name, const char* role) const;
    // The page's texts and edits filled from the values; its first edit.
    TEdit* fill(int page);
    int indexOf(const QString& name) const;
    // The page's lists into the dialog's values.
    void capture(int page);
    // The typed reference in the page's entry is one the wizard may send.
    bool accepted(int page);
    void keep(const wizard::Page& page);
    void forward();
    // Runs a page's steps: their failure, with the set-up they may have
    // left in the instrument (closing gives it back), or empty.
    QString runStep(const dlg::Steps& steps);
    void guarded(const std::function<void()>& handler);

    wizard::Table table_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closeAllowed_ = true;
    // What each page's items made, in their order: the control and its
    // caption's or unit's label (none where the item has no such).
    struct Made {
        QWidget* control = nullptr;
        QLabel* caption = nullptr;
    };
    std::vector<std::vector<Made>> made_;
    // By page: the entry's edit and the captured lists, in their order.
    std::vector<TEdit*> entries_;
    std::vector<std::vector<QComboBox*>> captured_;
    QLabel* errorLabel_ = nullptr;
    // Each edit's text as its page last showed it: its nominal value.
    std::map<const TEdit*, QString> shownTexts_;
};
