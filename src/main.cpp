/*
 * Starts the program: the application object first, then the widget services, the input gate and
 * the instrument families, then the main window over a serial line. The event loop's result
 * becomes the exit code.
 */
#include "app/Application.h"
#include "app/InputGate.h"
#include "app/MainUnit.h"
#include "app/ProgramArt.h"
#include "app/QtTranslations.h"
#include "app/SplashUnit.h"
#include "app/WidgetServices.h"
#include "core/link/QtSerialLine.h"
#include "core/registers/AccessCode.h"
#include "core/registers/Globals.h"
#include "devices/Families.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    InstallQtTranslations(app);
    InitAppPath();
    TSplashForm::ShowSplash();
    QApplication::setApplicationName(QStringLiteral("Telvane"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                            .arg(TELVANE_VERSION_MAJOR)
                                            .arg(TELVANE_VERSION_MINOR)
                                            .arg(TELVANE_VERSION_PATCH)
                                            .arg(TELVANE_VERSION_TWEAK));
    QApplication::setWindowIcon(QIcon(ProgramIcon(32)));
    InstallWidgetServices();
    InstallInputGate(app);
    registerFamilies();
    // Said without the value: the code is never shown.
    if (AccessCodeSettingRefused())
        std::fprintf(stderr, "telvane: %s is not six decimal digits and is ignored; the default code is in force\n",
                     kAccessCodeVariable);

    // Declared before the window that is given it, so it is destroyed after the window.
    QtSerialLine line;
    // mid(1) leaves out the program's own name, so the window gets just the user's arguments.
    TMainForm window(line, QApplication::arguments().mid(1));
    window.show();
    return app.exec();
}
