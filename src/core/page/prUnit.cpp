/*
 * Gives a node's page its frame: a caption bar with two help buttons above an empty client area,
 * the whole kept at the size of its host. Help runs two ways: one button opens the page's own
 * context, the other starts What's This mode, in which an application-wide event filter turns the
 * next click on a control into a help request. Saving and loading configuration files is passed to
 * a helper that exists only after UseConfigFiles; until then both end in an error box.
 */
#include "core/page/prUnit.h"

#include "core/nodes/prModel.h"
#include "core/page/AppHelp.h"
#include "core/page/ConfigFileUnit.h"
#include "core/platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kCaptionHeight = 18;

// The nearest help context of a control or of one of its parents.
int helpContextOf(QObject* o)
{
    // A context of 0 counts as none, so the search goes on to the parent; a control with 0 inside
    // a group with 12 gives 12.
    for (; o; o = o->parent()) {
        const QVariant v = o->property("HelpContext");
        if (v.isValid() && v.toInt() != 0)
            return v.toInt();
    }
    return 0;
}

} // namespace

TprForm::TprForm(TprNode& node, QWidget* host) : QWidget(host), node_(node)
{
    setObjectName(QStringLiteral("TprForm"));
    setAutoFillBackground(true);

    QWidget* bar = buildCaptionBar();
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("pClient"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(client_, 1);

    // A page fills its host and follows its size.
    if (host) {
        // The filter hears only of later resizes, so the present size is taken here.
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
}

// The caption bar: the node's text, wrapped when the page is narrow, and
// the two help buttons at its right end.
QWidget* TprForm::buildCaptionBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pCaption"));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    bar->setPalette(pal);

    lbCaption_ = new QLabel(bar);
    lbCaption_->setObjectName(QStringLiteral("lbCaption"));
    lbCaption_->setMinimumHeight(kCaptionHeight);
    lbCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbCaption_->setWordWrap(true);

    btHelp_ = new QPushButton(QStringLiteral("Справка"), bar);
    btHelp_->setObjectName(QStringLiteral("btHelp"));
    btHelp_->setToolTip(QStringLiteral("Контекстная справка"));
    // At least 60 pixels wide, more where the font needs it: a text of 58 gives 66, one of 40
    // stays at 60.
    btHelp_->setFixedSize(std::max(60, btHelp_->fontMetrics().horizontalAdvance(btHelp_->text()) + 8), kCaptionHeight);
    btHelp_->setFocusPolicy(Qt::NoFocus);
    connect(btHelp_, &QPushButton::clicked, this, [this] { btHelpClick(); });

    btWhatsThis_ = new QPushButton(QStringLiteral("?"), bar);
    btWhatsThis_->setObjectName(QStringLiteral("btWhatsThis"));
    btWhatsThis_->setToolTip(QStringLiteral("Что это такое?"));
    btWhatsThis_->setFixedSize(kCaptionHeight, kCaptionHeight);
    btWhatsThis_->setFocusPolicy(Qt::NoFocus);
    QFont bold = btWhatsThis_->font();
    bold.setBold(true);
    btWhatsThis_->setFont(bold);
    connect(btWhatsThis_, &QPushButton::clicked, this, [this] { btWhatsThisClick(); });

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(lbCaption_, 1);
    row->addWidget(btHelp_, 0, Qt::AlignTop);
    row->addWidget(btWhatsThis_, 0, Qt::AlignTop);
    return bar;
}

// A page destroyed in the middle of the mode ends it, so the application is not left waiting for a
// click that no page answers.
TprForm::~TprForm() { leaveWhatsThis(); }

QString TprForm::CaptionText(const TprNode& node)
{
    QString text = QStringLiteral(" ") + node.Caption();
    if (!node.Description().isEmpty())
        text += QStringLiteral(" - ") + node.Description();
    return text;
}

QString TprForm::CaptionLabel() const { return lbCaption_->text(); }
void TprForm::SetCaptionLabel(const QString& text) { lbCaption_->setText(text); }

void TprForm::DetachHelpButtons()
{
    // Drops only the connections whose receiver is this page, the two made in buildCaptionBar;
    // those made to other objects stay.
    btHelp_->disconnect(this);
    btWhatsThis_->disconnect(this);
}

void TprForm::FormShow() { lbCaption_->setText(CaptionText(node_)); }

void TprForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The caption is filled on the first show only, so a text put there later by SetCaptionLabel
    // survives hiding and showing the page again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TprForm::btHelpClick() { platform::help().showContext(this, HelpContext()); }

void TprForm::btWhatsThisClick()
{
    // The next click on a control asks for help on that control; the filter
    // lives only as long as the mode and the page.
    if (!whatsThis_) {
        whatsThis_ = true;
        qApp->installEventFilter(this);
    }
    QWhatsThis::enterWhatsThisMode();
}

void TprForm::leaveWhatsThis()
{
    if (!whatsThis_)
        return;
    // Flag and filter go before the mode is left: the LeaveWhatsThisMode event which that sends
    // then finds nothing more to do here.
    whatsThis_ = false;
    qApp->removeEventFilter(this);
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();
}

bool TprForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // Not consumed, so the host still handles its own resize.
        return false;
    }
    if (!whatsThis_)
        return false;
    switch (event->type()) {
    case QEvent::QueryWhatsThis:
        // Answered for every object while the mode lasts, so that a control without a What's This
        // text of its own can be clicked for help too.
        return true;
    case QEvent::WhatsThis: {
        // The context is looked up from the clicked object upwards; where that gives 0, the page's
        // own is used. The mode is ended before the help is asked for.
        const int context = helpContextOf(watched);
        leaveWhatsThis();
        RequestAppHelp(HelpCommand::ContextPopup, context ? context : HelpContext());
        return true;
    }
    case QEvent::LeaveWhatsThisMode:
        leaveWhatsThis();
        return false;
    default:
        return false;
    }
}

void TprForm::UseConfigFiles(const QString& successNotice, QTimer* timer)
{
    auto* model = qobject_cast<TprModel*>(&node_);
    if (!model)
        throw std::logic_error("configuration files need a model's node");
    // The helper keeps references to the page and its model and calls back into the page for each
    // refusal, so it belongs to the page.
    configFiles_ = std::make_unique<TConfigFiles>(
        *this, *model, successNotice, timer,
        [this](const QString& key, const QString& value) { return StoredValueRefusal(key, value); });
}

std::optional<QString> TprForm::StoredValueRefusal(const QString&, const QString&) const { return std::nullopt; }

void TprForm::SaveConfigFile(const QStringList& idNames, const QStringList& paramNames)
{
    if (configFiles_) {
        configFiles_->SaveConfigFile(idNames, paramNames);
        return;
    }
    platform::errorBox(nullptr, QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n"
                                               "Метод не поддерживается данным устройством"));
}

void TprForm::LoadConfigFile()
{
    if (configFiles_) {
        configFiles_->LoadConfigFile();
        return;
    }
    platform::errorBox(nullptr, QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                               "Метод не поддерживается данным устройством!"));
}

QWidget* MakeBasePage(TprNode& node, QWidget* host)
{
    // The host owns the page as its Qt parent. A child made in a host already visible stays hidden
    // until it is shown.
    auto* page = new TprForm(node, host);
    page->show();
    return page;
}
