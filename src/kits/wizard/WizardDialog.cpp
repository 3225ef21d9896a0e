// The wizard engine: the pages laid out from the table in a stacked widget,
// the forward and cancel buttons, the close guard, and the steps of each
// page run on the dialogs' step language.

#include "kits/wizard/WizardDialog.h"

#include "core/dialogs/CalibrationTable.h"
#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace wizard;

namespace {

constexpr int kIconSize = 32;

QLabel* headline(const Item& item, QWidget* page, QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    if (item.icon != Icon::None) {
        const QStyle::StandardPixmap which =
            item.icon == Icon::Success ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical;
        auto* icon = new QLabel(page);
        icon->setPixmap(page->style()->standardIcon(which).pixmap(kIconSize, kIconSize));
        row->addWidget(icon);
    }
    auto* text = new QLabel(item.text, page);
    text->setStyleSheet(QStringLiteral("font-weight: bold"));
    row->addWidget(text, 1);
    column->addLayout(row);
    return text;
}

} // namespace

// build() reads table_ throughout, so it runs only once the table has been moved in.
TWizardDialog::TWizardDialog(const dialogs::Context& context, Table table)
    : TStepDialog(context), table_(std::move(table))
{
    build();
}

// Adds one Made for each item, in the table's order and also for items that record no control, so
// made_[p][i] describes table_.pages[p].items[i]. made() and fill() walk both by the same indexes;
// an item skipped here would shift all that follow it.
QWidget* TWizardDialog::buildPage(const Page& page)
{
    auto* sheet = new QWidget(pages_);
    sheet->setObjectName(QString::fromLatin1(page.name));
    sheet->setAccessibleName(page.title);
    auto* column = new QVBoxLayout(sheet);
    std::vector<Made>& made = made_.emplace_back();
    // The text line an edit follows says what to type in it: a screen
    // reader names the edit by it.
    QLabel* said = nullptr;
    for (const Item& item : page.items) {
        Made& m = made.emplace_back();
        switch (item.kind) {
        case ItemKind::HeadLine:
            headline(item, sheet, column);
            break;
        case ItemKind::TextLine: {
            auto* label = new QLabel(item.text, sheet);
            // Only a named text line is recorded. A nameless one keeps its text from the table, as
            // fill() finds no control for it.
            if (item.name) {
                label->setObjectName(QString::fromLatin1(item.name));
                m.control = label;
            }
            column->addWidget(label);
            // Stays in force for the edits below, across lists too, until another text line
            // replaces it.
            said = label;
            break;
        }
        case ItemKind::ListLine: {
            auto* row = new QHBoxLayout;
            auto* caption = new QLabel(item.text, sheet);
            if (item.captionName) {
                caption->setObjectName(QString::fromLatin1(item.captionName));
                m.caption = caption;
            }
            auto* list = new TComboBox(sheet);
            list->setObjectName(QString::fromLatin1(item.name));
            list->addItems(item.items);
            list->setCurrentIndex(0);
            m.control = list;
            caption->setBuddy(list);
            row->addWidget(caption);
            row->addWidget(list, 1);
            column->addLayout(row);
            // Qt emits activated only for a choice by the user, so selecting the first item above
            // runs no handler. The handler is copied into the lambda and its exceptions end in
            // guarded().
            if (item.chosen)
                connect(list, &QComboBox::activated, this,
                        [this, chosen = item.chosen](int index) { guarded([&] { chosen(*this, index); }); });
            break;
        }
        case ItemKind::EditLine: {
            auto* row = new QHBoxLayout;
            auto* edit = new TEdit(sheet);
            edit->setObjectName(QString::fromLatin1(item.name));
            edit->SetMaxLength(item.maxLength);
            m.control = edit;
            if (said)
                said->setBuddy(edit);
            auto* unit = new QLabel(item.text, sheet);
            if (item.captionName) {
                unit->setObjectName(QString::fromLatin1(item.captionName));
                m.caption = unit;
            }
            row->addWidget(edit, 1);
            row->addWidget(unit);
            row->addStretch(1);
            column->addLayout(row);
            break;
        }
        }
    }
    column->addStretch(1);
    return sheet;
}

// Looks through the pages in order for an item whose name or caption name matches and whose widget
// is of type T; a match of another type is passed over. It throws when nothing fits, and as
// resolve() calls it during construction, a wrong name in the table shows when the wizard is
// built, not halfway through a run.
template <class T>
T* TWizardDialog::made(const char* name, const char* role) const
{
    for (std::size_t p = 0; p < made_.size(); ++p)
        for (std::size_t i = 0; i < made_[p].size(); ++i) {
            const Item& item = table_.pages[p].items[i];
            QWidget* control = item.name && qstrcmp(item.name, name) == 0                 ? made_[p][i].control
                               : item.captionName && qstrcmp(item.captionName, name) == 0 ? made_[p][i].caption
                                                                                          : nullptr;
            if (auto* found = qobject_cast<T*>(control))
                return found;
        }
    throw std::logic_error(std::string("the wizard's ") + role + " is no item of its pages: " + (name ? name : ""));
}

void TWizardDialog::resolve()
{
    errorLabel_ = made<QLabel>(table_.errorLabel, "error label");
    for (const Page& page : table_.pages) {
        // Each page adds one element to entries_ and one to captured_, null or an empty list where
        // it has none, so both can be indexed by page number.
        entries_.push_back(page.entry ? made<TEdit>(page.entry->edit, "entry") : nullptr);
        std::vector<QComboBox*>& lists = captured_.emplace_back();
        for (const Capture& c : page.captures)
            lists.push_back(made<QComboBox>(c.list, "captured list"));
    }
}

void TWizardDialog::build()
{
    setWindowTitle(table_.caption);
    auto* column = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pcWizard"));
    for (const Page& page : table_.pages)
        pages_->addWidget(buildPage(page));
    // Needs all pages built, since the table may name a control on any of them.
    resolve();
    column->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    forward_ = new QPushButton(QStringLiteral("Далее >"), this);
    forward_->setObjectName(QStringLiteral("btForward"));
    forward_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("btCancel"));
    // Without auto-default, Enter still presses the forward button while this one has the focus.
    cancel_->setAutoDefault(false);
    buttons->addWidget(forward_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    connect(forward_, &QPushButton::clicked, this, [this] { guarded([this] { btForwardClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { guarded([this] { btCancelClick(); }); });
    BindControls(table_.controls, dlg::ControlsOf(table_.closing));
    // Comes last because ShowPage sets the text and state of both buttons and, through fill(), the
    // controls made above.
    ShowPage(0);
}

// Wraps the handlers run from Qt signals, since an exception must not escape into the event loop.
// What the handler had left to do is skipped and nothing is undone: if btForwardClick throws after
// clearing closeAllowed_, it stays cleared, and closing from any page but the first still leads
// through the failure page.
void TWizardDialog::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
}

// Gives -1 for an unknown name. ShowPage ignores that index, so the wizard then stays on its
// current page.
int TWizardDialog::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < table_.pages.size(); ++i)
        if (name == QLatin1String(table_.pages[i].name))
            return int(i);
    return -1;
}

int TWizardDialog::PageIndex() const { return pages_->currentIndex(); }

void TWizardDialog::Opened() { FormShow(); }

// A wizard just opened may be closed at once; the first page that runs steps takes this back.
void TWizardDialog::FormShow() { closeAllowed_ = true; }

// Refreshes the page's texts each time it is shown and returns its first edit, which ShowPage then
// focuses, or null if it has none.
TEdit* TWizardDialog::fill(int page)
{
    TEdit* first = nullptr;
    const std::vector<Item>& items = table_.pages[std::size_t(page)].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Made& m = made_[std::size_t(page)][i];
        if (auto* label = qobject_cast<QLabel*>(m.control); label && item.fill)
            label->setText(item.fill(*this));
        if (m.caption && item.unitFill)
            m.caption->setText(item.unitFill(*this));
        auto* edit = qobject_cast<TEdit*>(m.control);
        if (!edit)
            continue;
        if (item.fill)
            edit->setText(item.fill(*this));
        // Clears the red of an earlier refusal, so the page comes up unmarked.
        edit->SetRefused(false);
        // accepted() measures what the user typed against this text, so it is recorded after the
        // fill, for edits without a fill as well.
        shownTexts_[edit] = edit->text();
        if (!first)
            first = edit;
    }
    return first;
}

void TWizardDialog::ShowPage(int index)
{
    if (index < 0 || index >= int(table_.pages.size()))
        return;
    // The texts are filled in before the page becomes current, so the user does not see those of
    // an earlier visit.
    TEdit* focus = fill(index);
    pages_->setCurrentIndex(index);
    const int success = indexOf(QString::fromLatin1(table_.successPage));
    const int failure = indexOf(QString::fromLatin1(table_.failurePage));
    if (index == success) {
        forward_->setText(QStringLiteral("Готово"));
        closeAllowed_ = true;
    } else if (index == failure) {
        forward_->setText(QStringLiteral("Закрыть"));
        closeAllowed_ = true;
    } else {
        // closeAllowed_ is left as it is here: once steps have run, the pages between them and an
        // end page stay guarded.
        forward_->setText(QStringLiteral("Далее >"));
    }
    // Depends on the table's page order: with the success page at index 5, cancelling is possible
    // on pages 0 to 4 and off from 5 on. The failure page has to stand after the success page for
    // the button to be off there too.
    cancel_->setEnabled(index < success);
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        focus->selectAll();
    } else if (index > 0) {
        // On the first page without an edit the focus is left where Qt puts it.
        forward_->setFocus(Qt::OtherFocusReason);
    }
}

void TWizardDialog::ShowError(const QString& message)
{
    // The label is set before ShowPage, which runs the failure page's fills. The error label's
    // item must therefore have no fill of its own, or it would overwrite the message.
    errorLabel_->setText(QStringLiteral("Ошибка: ") + message);
    ShowPage(indexOf(QString::fromLatin1(table_.failurePage)));
}

// The wizard carries out no verb itself, so each one is answered with this error text.
QString TWizardDialog::Perform(dlg::Verb) { return QStringLiteral("Внутренняя ошибка: действие не поддерживается"); }

void TWizardDialog::btCancelClick()
{
    // Nothing lies behind the first page, so it closes straight away as rejected. On later pages
    // cancelling shows the failure page, which allows closing, so a second request ends the
    // dialog.
    if (PageIndex() == 0) {
        closeAllowed_ = true;
        done(QDialog::Rejected);
        return;
    }
    ShowError(Cancelled());
}

// Qt brings Escape and the window's close button here as well, so they meet the same guard as the
// cancel button.
void TWizardDialog::reject()
{
    // A run half done is ended on the failure page first, so the operator
    // sees that the module was not calibrated; the next request closes.
    if (!closeAllowed_) {
        guarded([this] { btCancelClick(); });
        return;
    }
    QDialog::reject();
}

void TWizardDialog::btForwardClick()
{
    const int index = PageIndex();
    const QString name = QString::fromLatin1(table_.pages[std::size_t(index)].name);
    // Both end pages close with Accepted, so the dialog's result does not tell success from
    // failure.
    if (name == QLatin1String(table_.successPage) || name == QLatin1String(table_.failurePage)) {
        done(QDialog::Accepted);
        return;
    }
    const Page& page = table_.pages[std::size_t(index)];
    // Runs before the page's steps and next are asked for, so these can use the choices just made.
    // If the entry is refused afterwards, the next click simply captures again.
    capture(index);
    if (page.entry && !accepted(index))
        return;
    // A page without steps only moves on and leaves closeAllowed_ alone. Without a next function
    // the following page in the table is taken.
    if (!page.steps) {
        ShowPage(page.next ? indexOf(page.next(*this)) : index + 1);
        return;
    }
    const Steps steps = page.steps(*this);
    // Only the table's own steps may name a control, as the dialog checks
    // those names when it is built; a step made now reads its control
    // through a handle the table declares, never quietly an empty text.
    // Refused before the page's reads, so that such a page sends nothing.
    if (const std::vector<dlg::NamedControl> named = dlg::ControlsOf(steps); !named.empty())
        throw std::logic_error(std::string("a step of page ") + page.name
                               + " reaches a control by its name, not through a handle: " + named.front().name);
    platform::BusyCursorGuard busy;
    // Cleared before the first step, so a close request from here on goes through the failure
    // page. Only ShowPage on an end page, or cancelling on the first page, sets it again.
    closeAllowed_ = false;
    // Has to precede the steps: the settings are to be given back as they were before the steps
    // changed them.
    keep(page);
    if (const QString failure = runStep(steps); !failure.isEmpty()) {
        ShowError(failure);
        return;
    }
    // Asked only now, so the choice of page can depend on what the steps stored.
    const int next = page.next ? indexOf(page.next(*this)) : index + 1;
    ShowPage(next);
}

// Returns an empty text on success. On failure it takes the keys of the writes asked for during
// the run, checks which of those settings are not back as found, and adds them to the message, one
// per line below the failure itself.
QString TWizardDialog::runStep(const Steps& steps)
{
    // Stands before dlg::Run so that it covers the writes of the whole run.
    const TAskedWrites asked(Node());
    QString failure = dlg::Run(*this, steps);
    if (failure.isEmpty())
        return failure;
    // The step changes what it works through and closing gives it back: a
    // step that failed partway may leave it so, should the line be gone.
    QStringList keys;
    for (const AskedWrite& write : asked.Writes())
        keys << write.key;
    const QStringList left = Saved().LeftAsFound(keys);
    if (left.isEmpty())
        return failure;
    QStringList lines{failure, QStringLiteral("В приборе могут остаться значения настройки:")};
    lines << left;
    return lines.join(QLatin1Char('\n'));
}

// Stores each captured list's index plus its offset: with offset 1 the third item, index 2, is
// stored as 3. captured_ was filled in the table's order, so i means the same list in both.
void TWizardDialog::capture(int page)
{
    const std::vector<Capture>& captures = table_.pages[std::size_t(page)].captures;
    for (std::size_t i = 0; i < captures.size(); ++i)
        values().set(captures[i].value, captured_[std::size_t(page)][i]->currentIndex() + captures[i].offset);
}

// The text must first pass as a single-precision number without an exponent. Then one range
// applies: the fixed one for a cold junction, otherwise a band around the value the page showed,
// otherwise the entry's span. With neither a usable shown value nor a span, any such number is
// accepted.
bool TWizardDialog::accepted(int page)
{
    const Entry& entry = *table_.pages[std::size_t(page)].entry;
    TEdit* edit = entries_[std::size_t(page)];
    const QString text = edit->text();
    bool good = !CheckSingleRange(text) && !numtext::hasExponent(text);
    if (good && entry.coldJunction) {
        good = calib::kColdJunctionRange.contains(text);
    } else if (good) {
        // A reference far from the one the page proposed would adjust the
        // input wrong and still pass.
        double nominal = 0;
        // A shown value of 0 would give a band of no width, so it falls through to the span.
        if (numtext::tryDouble(shownTexts_[edit], nominal) && nominal != 0) {
            // The absolute value keeps the lower bound below the upper one for negative values:
            // were the share 0.1, a shown -50 would give -55 to -45.
            const double share = std::abs(nominal) * calib::kNominalShare;
            good = calib::Range{float(nominal - share), float(nominal + share)}.contains(text);
        } else if (const std::optional<calib::Range> span = entry.span ? entry.span(*this) : std::nullopt) {
            good = span->contains(text);
        }
    }
    if (good)
        return true;
    // The typed text is left in place for correction, and the false result makes btForwardClick
    // stop before any step is made.
    edit->setFocus(Qt::OtherFocusReason);
    platform::messages().show(nullptr, windowTitle(), entry.prompt, platform::MsgIcon::Warning, platform::mbOk);
    return false;
}

void TWizardDialog::keep(const Page& page)
{
    if (!page.keeps)
        return;
    for (const QString& key : page.keeps(*this))
        KeepSetting(key);
}

// Every way of closing: the module is disarmed, then what the steps changed
// to do their work is given back; what it still refuses is named in one box.
void TWizardDialog::Closing()
{
    // Declared outside guarded() so that the report below still runs after an exception, with
    // whatever had been gathered by then.
    Unrestored left;
    guarded([&] {
        platform::BusyCursorGuard busy;
        // Emptied first, so that what is read back after the run comes from this closing alone.
        values().set(dlg::kNotGivenBack, Unrestored());
        // Failures are set to be ignored so that one refused step does not keep the remaining
        // closing steps from running.
        GivingBack([&] { dlg::Run(*this, dlg::WithFailure(table_.closing, dlg::OnFailure::Ignore)); }, true);
        left = values().get(dlg::kNotGivenBack);
        left << GiveBackSaved();
    });
    ReportUnrestored(left, RemainsIn(QStringLiteral("значения настройки")));
}
