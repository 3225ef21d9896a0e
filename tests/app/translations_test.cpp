/*
 * Installs Qt's own translations into the running application, then builds a button box, a message
 * box and a file dialog and looks for Russian text in them. The widgets are created after the
 * installation, so they take their texts from it. The translators hang on the shared application
 * object and are taken off at the end.
 */
#include "app/QtTranslations.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString buttonText(QDialogButtonBox& box, QDialogButtonBox::StandardButton which)
{
    QPushButton* b = box.button(which);
    // The ampersand marks the keyboard shortcut and is dropped before comparing. A button the box
    // lacks gives an empty string, so the comparison fails without a null access.
    return b ? b->text().remove(QLatin1Char('&')) : QString();
}

} // namespace

// The install script brings Qt's translations, so their absence is a fault
// here, not a reason to skip.
TEST(QtTranslations, StandardDialogsSpeakRussianAfterStartUp)
{
    ASSERT_TRUE(InstallQtTranslations(*qApp)) << "Qt's Russian catalogues are missing from "
                                              << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                         | QDialogButtonBox::No);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Yes), QStringLiteral("Да"));
    EXPECT_EQ(buttonText(box, QDialogButtonBox::No), QStringLiteral("Нет"));

    QMessageBox message(QMessageBox::Question, QStringLiteral("Telvane"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(message.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));

    QFileDialog files;
    // Qt's own widget dialog holds the label looked up next; a native one would not fill it in.
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
    test::snapshot(&files, QStringLiteral("file-dialog"));
    // The prompt before a file is overwritten.
    const char* const overwrite = "%1 already exists.\nDo you want to replace it?";
    // tr returns its source text when no translation is found, so a difference proves there is
    // one.
    EXPECT_NE(QFileDialog::tr(overwrite), QString::fromLatin1(overwrite));

    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
