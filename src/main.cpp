#include "core/platform/Platform.h"
#include "devices/Families.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvane"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                            .arg(TELVANE_VERSION_MAJOR)
                                            .arg(TELVANE_VERSION_MINOR)
                                            .arg(TELVANE_VERSION_PATCH)
                                            .arg(TELVANE_VERSION_TWEAK));
    registerFamilies();

    // The main window arrives with the device tree; until then a plain window.
    QLabel window(QStringLiteral("Telvane — конфигуратор приборов"));
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(QStringLiteral("Telvane"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(640, 400);
    window.show();
    return app.exec();
}
