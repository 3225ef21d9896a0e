#include "core/ui/DevicePage.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/ui/Lightchk.h"
#include "core/ui/MainUnit.h"
#include "core/ui/WrapLabel.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace page;

namespace {

constexpr int kControlWidth = 190;
constexpr int kButtonWidth = 110;
constexpr int kButtonPadding = 16;

// Runs a handler of the page; nothing escapes into Qt.
void reportException(const std::exception& e)
{
    platform::errorBox(nullptr, QString::fromUtf8(e.what()));
}

} // namespace

// ---------------------------------------------------------------- declaration

namespace page {

TabSheet::TabSheet(TDevicePage& page, QWidget* sheet)
    : page_(page), sheet_(sheet)
{
    sheet_->setFocusPolicy(Qt::ClickFocus);
    column_ = new QVBoxLayout(sheet_);
    auto* body = new QWidget(sheet_);
    grid_ = new QGridLayout(body);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setColumnMinimumWidth(1, kControlWidth);
    column_->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    column_->addStretch(1);
}

void TabSheet::addRow(const QString& label, QWidget* control)
{
    // A long caption takes a second line on a narrow page.
    auto* l = new TWrapLabel(label, sheet_);
    l->setBuddy(control);
    grid_->addWidget(l, row_, 0);
    grid_->addWidget(control, row_++, 1);
    control->setMinimumWidth(kControlWidth);
}

void TabSheet::addWide(QWidget* control) { grid_->addWidget(control, row_++, 0, 1, 2); }

TEdit* TabSheet::newEdit(const char* name)
{
    auto* e = new TEdit(sheet_);
    e->setObjectName(QString::fromLatin1(name));
    e->setText(rsNoData);
    return e;
}

ReadBuilder TabSheet::read(const QString& key)
{
    ReadStep step;
    step.keys = QStringList{key.toUpper()};
    steps_.push_back(std::move(step));
    return ReadBuilder(*this, steps_.back());
}

ReadBuilder TabSheet::read(const QStringList& keys, std::function<QString(const QStringList&)> combine)
{
    ReadStep step;
    for (const QString& k : keys)
        step.keys << k.toUpper();
    step.combine = std::move(combine);
    steps_.push_back(std::move(step));
    return ReadBuilder(*this, steps_.back());
}

QPushButton* TabSheet::button(const char* name, const QString& caption, const QString& hint,
                              std::function<void(TDevicePage&)> action)
{
    if (!buttons_) {
        buttons_ = new QWidget(sheet_);
        auto* row = new QHBoxLayout(buttons_);
        row->setContentsMargins(0, 8, 0, 0);
        row->addStretch(1);
        addWide(buttons_);
    }
    auto* b = new QPushButton(caption, buttons_);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Room on both sides of the caption, so a wide or two-line one does not touch the frame.
    b->setMinimumWidth(std::max(kButtonWidth, b->sizeHint().width() + kButtonPadding));
    auto* row = static_cast<QHBoxLayout*>(buttons_->layout());
    row->insertWidget(row->count() - 1, b);
    TDevicePage* p = &page_;
    QObject::connect(b, &QPushButton::clicked, p, [p, b, action] {
        try {
            action(*p);
        } catch (const std::exception& e) {
            reportException(e);
        }
        Q_UNUSED(b);
    });
    return b;
}

void TabSheet::hint(const QString& text)
{
    auto* l = new QLabel(text, sheet_);
    l->setObjectName(QStringLiteral("lbHint"));
    l->setWordWrap(true);
    // Outside the grid, where the layout gives it the height its lines need.
    column_->insertWidget(column_->count() - 1, l);
}

ReadBuilder& ReadBuilder::display(const char* name, const QString& label, Format format)
{
    TEdit* e = tab_.newEdit(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    tab_.addRow(label, e);
    step_.bindings.push_back(std::make_unique<DisplayBinding>(e, std::move(format), false));
    return *this;
}

ReadBuilder& ReadBuilder::input(const char* name, const QString& label, Range range, Format format)
{
    return input(name, label, RangeSource([range] { return std::optional<Range>(range); }), std::move(format));
}

ReadBuilder& ReadBuilder::input(const char* name, const QString& label, RangeSource range, Format format)
{
    TEdit* e = tab_.newEdit(name);
    tab_.addRow(label, e);
    step_.bindings.push_back(std::make_unique<DisplayBinding>(e, std::move(format), true));
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    range_ = range;
    e->onEnter = [p, e, key, range] { p->inputEnter(e, key, range, {}); };
    e->onEscape = [e] { TDevicePage::FocusParent(e); };
    return *this;
}

ReadBuilder& ReadBuilder::text(const char* name, const QString& label)
{
    input(name, label, RangeSource{});
    TDevicePage* p = &tab_.page();
    auto* e = static_cast<TEdit*>(last().control());
    const QString key = step_.key();
    e->onEnter = [p, e, key] { p->inputEnter(e, key, {}, {}); };
    return *this;
}

ReadBuilder& ReadBuilder::address(const char* name, const QString& label)
{
    input(name, label, IntRange(1, 247));
    TDevicePage* p = &tab_.page();
    auto* e = static_cast<TEdit*>(last().control());
    const QString key = step_.key();
    e->onEnter = [p, e, key] { p->addressEnter(e, key); };
    e->setMaxLength(3);
    return *this;
}

TComboBox* TabSheet::newCombo(const char* name, const QString& label, const QStringList& items)
{
    auto* box = new TComboBox(sheet_);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(-1);
    addRow(label, box);
    // Closing the list hands the focus back, so the polling shows the box again.
    QObject::connect(box, &TComboBox::closedUp, &page_, [box] { TDevicePage::FocusParent(box); });
    return box;
}

ReadBuilder& ReadBuilder::choice(const char* name, const QString& label, const QStringList& items, IndexMap map)
{
    TComboBox* box = tab_.newCombo(name, label, items);
    auto binding = std::make_unique<ChoiceBinding>(box, std::move(map), false);
    ChoiceBinding* b = binding.get();
    step_.bindings.push_back(std::move(binding));
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    QObject::connect(box, &QComboBox::activated, p, [p, b, key] { p->choiceChosen(b, key, {}); });
    return *this;
}

ReadBuilder& ReadBuilder::bitField(const char* name, const QString& label, const QStringList& items, BitField field)
{
    TComboBox* box = tab_.newCombo(name, label, items);
    auto binding = std::make_unique<BitFieldBinding>(box, field);
    BitFieldBinding* b = binding.get();
    step_.bindings.push_back(std::move(binding));
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    QObject::connect(box, &QComboBox::activated, p, [p, b, key] { p->bitFieldChosen(b, key); });
    return *this;
}

ReadBuilder& ReadBuilder::functionBit(const char* name, const QString& text, int bit)
{
    auto* box = new TCheckBox(text, tab_.sheet());
    box->setObjectName(QString::fromLatin1(name));
    box->SetGrayed();
    tab_.addWide(box);
    auto binding = std::make_unique<FunctionBitBinding>(box, bit);
    FunctionBitBinding* b = binding.get();
    step_.bindings.push_back(std::move(binding));
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    QObject::connect(box, &QCheckBox::clicked, p, [p, b, key] { p->functionClicked(b, key); });
    return *this;
}

ReadBuilder& ReadBuilder::indicator(const char* name, const QString& text, std::function<bool(qint64)> lit)
{
    auto* row = new QWidget(tab_.sheet());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* light = new TLightCheck(row);
    light->setObjectName(QString::fromLatin1(name));
    light->SetState(TLightCheck::cbGrayed);
    auto* caption = new QLabel(text, row);
    layout->addWidget(light);
    layout->addWidget(caption, 1);
    tab_.addWide(row);
    step_.bindings.push_back(std::make_unique<IndicatorBinding>(light, std::move(lit)));
    return *this;
}

ReadBuilder& ReadBuilder::status(StatusRule rule)
{
    step_.status = std::move(rule);
    return *this;
}

ReadBuilder& ReadBuilder::gated()
{
    step_.gated = true;
    return *this;
}

ReadBuilder& ReadBuilder::gated(StatusRule own)
{
    step_.gated = true;
    step_.gate = std::move(own);
    return *this;
}

ReadBuilder& ReadBuilder::extraPause(int ms)
{
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    auto* box = static_cast<TComboBox*>(last().control());
    auto* b = static_cast<ChoiceBinding*>(&last());
    QObject::disconnect(box, &QComboBox::activated, p, nullptr);
    QObject::connect(box, &QComboBox::activated, p, [p, b, key, ms] { p->choiceChosen(b, key, {}, ms); });
    return *this;
}

ReadBuilder& ReadBuilder::disabled()
{
    last().control()->setEnabled(false);
    return *this;
}

ReadBuilder& ReadBuilder::maxLength(int n)
{
    if (auto* e = qobject_cast<QLineEdit*>(last().control()))
        e->setMaxLength(n);
    return *this;
}

ReadBuilder& ReadBuilder::onlyWhenDiffers()
{
    static_cast<ChoiceBinding&>(last()).setOnlyWhenDiffers(true);
    return *this;
}

ReadBuilder& ReadBuilder::onChanged(std::function<void(int)> hook)
{
    static_cast<ChoiceBinding&>(last()).onChanged = std::move(hook);
    return *this;
}

ReadBuilder& ReadBuilder::writeWith(WriteAction action)
{
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    QWidget* control = last().control();
    if (auto* e = qobject_cast<TEdit*>(control)) {
        e->onEnter = [p, e, key, range = range_, action] { p->inputEnter(e, key, range, action); };
    } else if (auto* box = qobject_cast<TComboBox*>(control)) {
        auto* b = static_cast<ChoiceBinding*>(&last());
        QObject::disconnect(box, &QComboBox::activated, p, nullptr);
        QObject::connect(box, &QComboBox::activated, p, [p, b, key, action] { p->choiceChosen(b, key, action); });
    }
    return *this;
}

ReadBuilder& ReadBuilder::writeParts(int decimals)
{
    const QStringList keys = step_.keys;
    return writeWith([keys, decimals](TDevicePage& p, const QString& text) {
        const auto [whole, fraction] = SplitParts(text, decimals);
        const bool wholeWritten = p.Write(keys.value(0), whole);
        const bool fractionWritten = p.Write(keys.value(1), fraction);
        return wholeWritten && fractionWritten;
    });
}

RangeSource RangeByChoice(TDevicePage& page, const char* choiceName, std::vector<Range> ranges)
{
    QPointer<TDevicePage> p(&page);
    const QString name = QString::fromLatin1(choiceName);
    return [p, name, ranges = std::move(ranges)]() -> std::optional<Range> {
        const auto* box = p ? p->findChild<QComboBox*>(name) : nullptr;
        const int index = box ? box->currentIndex() : -1;
        if (index < 0 || index >= int(ranges.size()))
            return std::nullopt;
        return ranges[std::size_t(index)];
    };
}

ReadBuilder& ReadBuilder::onClick(std::function<void(TDevicePage&)> action)
{
    TDevicePage* p = &tab_.page();
    auto* box = static_cast<QCheckBox*>(last().control());
    QObject::disconnect(box, &QCheckBox::clicked, p, nullptr);
    QObject::connect(box, &QCheckBox::clicked, p, [p, action] {
        try {
            action(*p);
        } catch (const std::exception& e) {
            reportException(e);
        }
    });
    return *this;
}

} // namespace page

// ---------------------------------------------------------------- the cycle

TDevicePage::TDevicePage(TprNode& node, QWidget* host, int intervalMs)
    : TprForm(node, host), intervalMs_(intervalMs)
{
    MainTimer = new QTimer(this);
    MainTimer->setObjectName(QStringLiteral("MainTimer"));
    MainTimer->setSingleShot(true);
    MainTimer->setInterval(intervalMs_);
    connect(MainTimer, &QTimer::timeout, this, [this] { MainTimerTimer(); });

    pcMain = new QTabWidget(Client());
    pcMain->setObjectName(QStringLiteral("pcMain"));
    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pcMain);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
}

TDevicePage::~TDevicePage() { MainTimer->stop(); }

TprModel& TDevicePage::Model() const { return static_cast<TprModel&>(Node()); }

TprDevReg* TDevicePage::Reg(const QString& key) const
{
    auto* model = qobject_cast<TprModel*>(&Node());
    return model ? model->Reg(key) : nullptr;
}

TabSheet& TDevicePage::AddTab(const QString& caption)
{
    auto* sheet = new QWidget(pcMain);
    sheet->setObjectName(QStringLiteral("tsTab%1").arg(tabs_.size()));
    pcMain->addTab(sheet, caption);
    tabs_.push_back(std::make_unique<TabSheet>(*this, sheet));
    return *tabs_.back();
}

bool TDevicePage::ProtectedMode()
{
    const TMainForm* main = MainForm();
    return main && main->ProtectedMode;
}

void TDevicePage::FormShow()
{
    TprForm::FormShow();
    QString caption = Node().Caption();
    if (!Node().Description().isEmpty())
        caption += QStringLiteral(" - ") + Node().Description();
    if (auto* model = qobject_cast<TprModel*>(&Node()))
        caption += QStringLiteral(" /адрес: ") + QString::number(model->Address);
    SetCaptionLabel(caption);
    pcMain->setCurrentIndex(0);
    EnableHiddenTab(ProtectedMode());
    guarded([this] { PrepareShow(); });
    MainTimerTimer();
}

void TDevicePage::showEvent(QShowEvent* event)
{
    const bool first = !shownOnce_;
    shownOnce_ = true;
    TprForm::showEvent(event);
    // Shown again (the window was minimised and restored): polling resumes.
    if (!first && !MainTimer->isActive())
        startTimer();
}

void TDevicePage::hideEvent(QHideEvent* event)
{
    // A released page never polls again, even before it is gone.
    MainTimer->stop();
    TprForm::hideEvent(event);
}

void TDevicePage::startTimer()
{
    if (isVisible() && !dialogOpen_)
        MainTimer->start();
}

void TDevicePage::MainTimerTimer()
{
    MainTimer->stop();
    try {
        RefreshTab(pcMain->currentIndex());
        EnableHiddenTab(ProtectedMode());
    } catch (const std::exception& e) {
        startTimer();
        reportException(e);
        return;
    }
    startTimer();
}

void TDevicePage::RefreshTab(int index)
{
    if (index < 0 || index >= int(tabs_.size()))
        return;
    TickState tick;
    for (ReadStep& step : tabs_[std::size_t(index)]->steps())
        refreshStep(step, tick);
}

namespace {

// The text of the first rule bit set in the word, if any.
const std::pair<int, QString>* firstSetBit(const StatusRule& rule, qint64 word)
{
    for (const auto& entry : rule.bits)
        if ((word >> entry.first) & 1)
            return &entry;
    return nullptr;
}

} // namespace

bool TDevicePage::readStep(ReadStep& step, QString& value)
{
    QStringList texts;
    for (const QString& key : step.keys) {
        TprDevReg* reg = Reg(key);
        if (!reg || !Model().ReadReg(reg))
            return false;
        texts << reg->Value;
    }
    value = step.combine ? step.combine(texts) : texts.front();
    return true;
}

void TDevicePage::refreshStep(ReadStep& step, TickState& tick)
{
    if (step.gated) {
        const StatusRule* rule = step.gate ? &*step.gate : tick.rule;
        if (const auto* hit = rule ? firstSetBit(*rule, tick.word) : nullptr) {
            for (auto& b : step.bindings)
                b->showStatus(hit->second, rule->colour);
            return;
        }
    }
    QString value;
    bool ok = false;
    try {
        ok = readStep(step, value);
    } catch (const EConvertError&) {
        // The registers were read but do not make a value together.
        for (auto& b : step.bindings)
            b->error();
        return;
    }
    if (step.status) {
        tick.rule = &*step.status;
        // A failed read counts as a word without any bit set.
        if (!ok || !numtext::tryInt64(value, tick.word))
            tick.word = 0;
    }
    if (!ok) {
        for (auto& b : step.bindings)
            b->fail();
        return;
    }
    for (auto& b : step.bindings) {
        try {
            b->show(value);
        } catch (const EConvertError&) {
            b->error();
        }
    }
}

void TDevicePage::EnableHiddenTab(bool) {}

void TDevicePage::pcMainChange()
{
    if (pcMain->isVisible())
        pcMain->setFocus();
}

bool TDevicePage::Write(const QString& key, const QString& text)
{
    TprDevReg* reg = Reg(key);
    return reg && Model().WriteReg(reg, text);
}

QString TDevicePage::Cached(const QString& key) const
{
    const TprDevReg* reg = Reg(key);
    return reg ? reg->Value : QString();
}

void TDevicePage::FocusParent(QWidget* control)
{
    if (!control || !control->parentWidget())
        return;
    // The page hands on only a focus it holds: a list closed or disabled
    // while the page is built or the user is in the tree takes nothing.
    const QWidget* focus = control->window()->focusWidget();
    const QWidget* page = control->parentWidget();
    while (page && !qobject_cast<const TprForm*>(page))
        page = page->parentWidget();
    if (!focus || !page || !page->isAncestorOf(focus))
        return;
    control->parentWidget()->setFocus();
}

void TDevicePage::Refuse(TEdit* edit)
{
    edit->SetRefused(true);
    platform::beep();
    edit->setFocus();
}

void TDevicePage::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportException(e);
    }
}

void TDevicePage::inputEnter(TEdit* edit, const QString& key, const RangeSource& range,
                             const WriteAction& action)
{
    const QString text = edit->text();
    try {
        if (range) {
            const std::optional<Range> r = range();
            if (!r) {
                // Nothing to test against: the entry is quietly not written.
                FocusParent(edit);
                return;
            }
            CheckRange(*r, text);
        }
        platform::BusyCursorGuard busy;
        if (action)
            action(*this, text);
        else
            Write(key, text);
    } catch (const std::exception&) {
        // Not a number, out of range, or refused by the register's type.
        Refuse(edit);
        return;
    }
    FocusParent(edit);
}

void TDevicePage::addressEnter(TEdit* edit, const QString& key)
{
    const QString text = edit->text();
    bool written = false;
    try {
        CheckRange(IntRange(1, 247), text);
        platform::BusyCursorGuard busy;
        written = Write(key, text);
    } catch (const std::exception&) {
        Refuse(edit);
        return;
    }
    if (written) {
        // Later requests go to the new address; the tree keeps its caption.
        const auto address = static_cast<quint32>(numtext::toInt32(text));
        Model().SetAddress(address);
        SetCaptionLabel(Node().Caption() + QStringLiteral(" - ") + Node().Description() + QStringLiteral(" (адрес: ")
                        + QString::number(address) + QStringLiteral(")"));
    }
    FocusParent(edit);
}

void TDevicePage::choiceChosen(ChoiceBinding* binding, const QString& key, const WriteAction& action,
                                int extraPauseMs)
{
    auto* box = static_cast<QComboBox*>(binding->control());
    const int index = box->currentIndex();
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(binding->map().toValue(index));
        if (action)
            action(*this, text);
        else
            Write(key, text);
        if (extraPauseMs > 0)
            platform::sleepMs(extraPauseMs);
    });
    FocusParent(box);
    if (binding->onChanged)
        guarded([&] { binding->onChanged(index); });
}

void TDevicePage::bitFieldChosen(BitFieldBinding* binding, const QString& key)
{
    const QString cached = Cached(key);
    if (cached.isEmpty())
        return;
    auto* box = static_cast<QComboBox*>(binding->control());
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(binding->compose(numtext::toInt64(cached), box->currentIndex()));
        if (Write(key, text))
            Reg(key)->Value = text;
    });
    FocusParent(box);
}

void TDevicePage::functionClicked(FunctionBitBinding* binding, const QString& key)
{
    const QString cached = Cached(key);
    if (cached.isEmpty())
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(numtext::toInt64(cached) ^ (qint64(1) << binding->bit()));
        if (Write(key, text))
            Reg(key)->Value = text;
    });
    FocusParent(binding->control());
}

void TDevicePage::RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after)
{
    MainTimer->stop();
    dialogOpen_ = true;
    QDialog* dialog = nullptr;
    QString failure;
    try {
        dialog = make();
        if (dialog)
            platform::modalRunner().runModal(dialog);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (dialog)
        dialog->deleteLater();
    dialogOpen_ = false;
    guarded([&] {
        if (after)
            after();
    });
    startTimer();
    if (!failure.isEmpty())
        platform::errorBox(nullptr, failure);
}
