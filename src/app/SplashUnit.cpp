/*
 * Builds the start-up window, puts it on screen at once and later closes it without a stored
 * pointer. The constructor fixes the size, picture and mask; ShowSplash creates and paints the
 * window, and CloseSplash relies on Find to search the application's top-level widgets.
 */
#include "app/SplashUnit.h"

#include "app/ProgramArt.h"
#include "core/widgets/WindowPlace.h"

#include <QApplication>
#include <QLabel>
#include <QPolygon>

namespace {

constexpr char kCaption[] = "SplashForm";
// Must equal the class name in the Qt meta-object: Find tests it before its static_cast and
// returns null if they differ.
constexpr char kClassName[] = "TSplashForm";

} // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QString::fromLatin1(kCaption));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(298, 223);

    SplashImage = new QLabel(this);
    SplashImage->setObjectName(QStringLiteral("SplashImage"));
    SplashImage->setPixmap(SplashPicture());
    SplashImage->setGeometry(0, 0, 300, 225);

    // The last two points make the slanted edge: it runs from 28 pixels along the bottom up to y =
    // 164 on the left.
    const QPolygon outline({{0, 0}, {300, 0}, {300, 225}, {28, 225}, {0, 164}});
    region_ = QRegion(outline, Qt::OddEvenFill);
    setMask(region_);
}

TSplashForm* TSplashForm::ShowSplash()
{
    auto* splash = new TSplashForm;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    CentreWindow(splash, nullptr);
    splash->show();
    // The program does its slow start-up work before the event loop runs,
    // so the picture has to reach the screen now.
    splash->repaint();
    // User input stays queued here, so no click or key is handled halfway through start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

TSplashForm* TSplashForm::Find()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), kClassName) == 0
            && w->windowTitle() == QLatin1String(kCaption))
            return static_cast<TSplashForm*>(w);
    }
    return nullptr;
}

void TSplashForm::CloseSplash()
{
    if (TSplashForm* splash = Find())
        splash->close();
}
