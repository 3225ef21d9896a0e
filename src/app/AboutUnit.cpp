/*
 * Builds and shows a fixed-size box with the program's version and two links that open project
 * files. The constructor lays out the labels and reads the version from the build's macros;
 * showing the box writes it into its label. The links are plain labels, so the box filters their
 * events: a left-button release, Enter or Space leads to LinkClick, which looks the file up on
 * disk and hands it to the opener. The opener is shared by the whole process, and with none set
 * the desktop's handler is used.
 */
#include "app/AboutUnit.h"

#include "app/ProgramArt.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/widgets/WindowPlace.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// Two steps are needed because # does not expand its argument: through TELVANE_TEXT a major
// version defined as 3 becomes "3", while TELVANE_TEXT_ alone would give the macro's name. An
// undefined macro also ends up as its name, which versionPart rejects as no number.
#define TELVANE_TEXT_(x) #x
#define TELVANE_TEXT(x) TELVANE_TEXT_(x)

namespace {

constexpr int kClientWidth = 317;
constexpr int kClientHeight = 203;
constexpr int kMargin = 8;
constexpr int kLinkGap = 8;

TAboutForm::Opener& opener()
{
    static TAboutForm::Opener o;
    return o;
}

bool openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

// A version part as the build wrote it; an empty or missing definition,
// or one that is not a 16-bit number, means no version.
std::optional<int> versionPart(const char* text)
{
    qint32 v = 0;
    // The range check keeps 65535 and turns away 65536 and -1.
    if (!numtext::tryInt32(QString::fromLatin1(text), v) || v < 0 || v > 0xFFFF)
        return std::nullopt;
    return v;
}

QFont arial(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

} // namespace

// centreOn only serves to place the box and is not its Qt parent, so whoever creates the box must
// delete it.
TAboutForm::TAboutForm(QWidget* centreOn) : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("О программе"));
    version_ = BuildVersion();

    auto* panel = new QFrame(this);
    // addLine finds the panel by this name, so it has to be set before the first label is added.
    panel->setObjectName(QStringLiteral("pMain"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon(32));
    icon->setFixedSize(32, 32);
    auto* name = addLine(QStringLiteral("lbProductName"), QStringLiteral("Telvane"), arial(16));
    auto* line = addLine(QStringLiteral("lbProductLine"), QStringLiteral("Конфигуратор устройств Zelvar"), arial(13));
    lbVerInfo = addLine(QStringLiteral("lbVerInfo"), QString(), font());
    lbVerInfo->setWordWrap(true);
    auto* maker1 = addLine(QStringLiteral("lbMakerLine1"), QStringLiteral("Разработка: проект Telvane"), font());
    lbMakerLine2 = addLine(QStringLiteral("lbMakerLine2"), QStringLiteral("Описание программы:"), font());
    auto* maker3 = addLine(QStringLiteral("lbMakerLine3"), QStringLiteral("Лицензия:"), font());
    lbReadme = addLink(QStringLiteral("lbReadme"), QStringLiteral("README.md"));
    lbLicense = addLink(QStringLiteral("lbLicense"), QStringLiteral("LICENSE"));

    auto* title = new QGridLayout;
    title->setHorizontalSpacing(8);
    title->setVerticalSpacing(2);
    title->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    title->addWidget(name, 0, 1);
    title->addWidget(line, 1, 1);
    // The links stand a fixed gap right of the longer of their two lines.
    auto* links = new QGridLayout;
    links->setHorizontalSpacing(kLinkGap);
    links->setVerticalSpacing(3);
    links->addWidget(lbMakerLine2, 0, 0);
    links->addWidget(lbReadme, 0, 1);
    links->addWidget(maker3, 1, 0);
    links->addWidget(lbLicense, 1, 1);
    // The empty third column takes the spare width, which keeps the links beside their lines.
    links->setColumnStretch(2, 1);
    auto* inPanel = new QVBoxLayout(panel);
    inPanel->setContentsMargins(8, 8, 8, 8);
    inPanel->setSpacing(3);
    inPanel->addLayout(title);
    inPanel->addSpacing(8);
    inPanel->addWidget(lbVerInfo);
    inPanel->addSpacing(8);
    inPanel->addWidget(maker1);
    inPanel->addLayout(links);
    inPanel->addStretch();

    btOK = new QPushButton(QStringLiteral("ОК"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btOK->setMinimumWidth(75);
    // The only button is also the cancel button: Esc and a click both close.
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    // The box opens on its button, so Enter still closes it at once.
    btOK->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(panel, 1);
    layout->addWidget(btOK, 0, Qt::AlignHCenter);
    // The size is fixed first, so that centring can work from the final one.
    setFixedSize(kClientWidth, kClientHeight);
    CentreWindow(this, centreOn);
}

QLabel* TAboutForm::addLine(const QString& name, const QString& text, const QFont& f)
{
    auto* label = new QLabel(text, findChild<QFrame*>(QStringLiteral("pMain")));
    label->setObjectName(name);
    label->setFont(f);
    return label;
}

QLabel* TAboutForm::addLink(const QString& name, const QString& file)
{
    // The file name is both the shown text and what LinkClick searches for, so changing the text
    // changes which file opens.
    auto* label = addLine(name, file, font());
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    // Tab reaches a link and Enter or Space opens it; the dotted frame shows
    // which link has the focus and is always there, so the text never moves.
    label->setFocusPolicy(Qt::TabFocus);
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px dotted transparent; }"
                                        " QLabel:focus { border: 1px dotted blue; }"));
    label->installEventFilter(this);
    return label;
}

void TAboutForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TAboutForm::FormShow() { lbVerInfo->setText(QStringLiteral("Версия программы: ") + VersionText(version_)); }

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lbReadme || watched == lbLicense) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            LinkClick(static_cast<QLabel*>(watched));
            // Consuming the key keeps it from reaching the dialog, where Enter would press the
            // default button and close the box.
            return true;
        }
    }
    if ((watched == lbReadme || watched == lbLicense) && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            LinkClick(static_cast<QLabel*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::LinkClick(QLabel* link)
{
    const QString path = ProjectFile(link->text());
    // Either branch yields a temporary Opener, which the const reference keeps alive to the end of
    // the function; an opener that was set is called through a copy.
    const Opener& open = opener() ? opener() : Opener(openWithDesktop);
    // A file that was not found never reaches the opener; it gives the same message as one the
    // opener could not open.
    if (path.isEmpty() || !open(QUrl::fromLocalFile(path)))
        platform::errorBox(this, QStringLiteral("Не удалось открыть файл \"%1\".").arg(link->text()));
}

// Takes effect for every box in the process; an empty Opener brings the desktop's handler back.
void TAboutForm::SetOpener(Opener o) { opener() = std::move(o); }

// Returns the first match, or an empty string if no place has the file. For a program in
// /a/b/c/bin the search tries that directory, then /a/b/c and /a/b, then the source directory if
// the build defines one, and the installed documents last.
QString TAboutForm::ProjectFile(const QString& name)
{
    QStringList dirs;
    QDir dir(QCoreApplication::applicationDirPath());
    for (int up = 0; up < 3; ++up) {
        dirs << dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
#ifdef TELVANE_SOURCE_DIR
    // A build outside the source tree still finds the project's files.
    dirs << QStringLiteral(TELVANE_SOURCE_DIR);
#endif
    dirs << QStringLiteral("/usr/share/doc/telvane");
    for (const QString& d : dirs) {
        const QFileInfo f(QDir(d).filePath(name));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

// It is all four parts or nothing: 1, 2, 3 and an unreadable fourth give no version rather than
// 1.2.3. The list's order is the order in which VersionText joins the numbers.
std::optional<VersionNumbers> TAboutForm::BuildVersion()
{
    const std::optional<int> parts[] = {
        versionPart(TELVANE_TEXT(TELVANE_VERSION_MAJOR)), versionPart(TELVANE_TEXT(TELVANE_VERSION_MINOR)),
        versionPart(TELVANE_TEXT(TELVANE_VERSION_PATCH)), versionPart(TELVANE_TEXT(TELVANE_VERSION_TWEAK))};
    VersionNumbers v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!parts[i])
            return std::nullopt;
        v[i] = *parts[i];
    }
    return v;
}

QString TAboutForm::VersionText(const std::optional<VersionNumbers>& version)
{
    if (!version)
        return QStringLiteral("[нет информации о версии]");
    QStringList parts;
    for (int n : *version)
        parts << numtext::integer(n);
    return parts.join(QLatin1Char('.'));
}

void TAboutForm::Execute(QWidget* mainWindow)
{
    auto* box = new TAboutForm(mainWindow);
    platform::modalRunner().runModal(box);
    // The box has no parent to free it, so it is deleted here once the modal run has returned.
    delete box;
}
