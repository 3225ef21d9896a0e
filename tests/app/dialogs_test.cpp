/*
 * Checks the splash, about, password and progress windows by driving the real widgets with
 * simulated clicks and keys and reading back their texts, geometry and results. A modal dialog
 * blocks its caller, so a test first installs a script as the platform's modal runner; the script
 * then acts inside the dialog's own event loop and the blocking call returns with the outcome.
 * Windows that are merely shown are driven directly from the test body. The runner and the link
 * opener are process-wide settings, which the fixture resets after each test, while message boxes
 * are recorded and read through test::messages().
 */
#include "app/AboutUnit.h"
#include "app/PasswordUnit.h"
#include "app/SplashUnit.h"
#include "logger/ProgressUnit.h"
#include "support/TestEnv.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a modal dialog for real and lets the test act in it as the user
// would; a dialog the script leaves open is closed with -1.
class ScriptedModal : public platform::ModalRunner {
public:
    explicit ScriptedModal(std::function<void(QDialog*)> script) : script_(std::move(script)) {}
    // The script is queued before exec(), because exec() does not return until the dialog is
    // closed; the zero timer then fires inside that nested event loop. Using the dialog as the
    // timer's context drops the call if the dialog is destroyed first.
    int runModal(QDialog* dialog) override
    {
        ++runs;
        QTimer::singleShot(0, dialog, [this, dialog] {
            script_(dialog);
            // A script that clicked OK has already hidden the dialog, so its result stands.
            // Otherwise done(-1) ends exec(), which keeps a test from hanging, and -1 differs from
            // both Accepted (1) and Rejected (0).
            if (dialog->isVisible())
                dialog->done(-1);
        });
        return dialog->exec();
    }
    // Counts the dialogs run through this runner, so a test can tell that its script was really
    // reached.
    int runs = 0;

private:
    std::function<void(QDialog*)> script_;
};

class Dialogs : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        // A fixed place and size give the centring checks a known reference.
        mainWindow.setGeometry(120, 80, 800, 600);
        mainWindow.show();
    }
    void TearDown() override
    {
        // Both settings are static and would outlive the test. The opener lambdas capture locals
        // of the test body by reference, so one left installed would point at dead variables.
        platform::setModalRunner(nullptr);
        TAboutForm::SetOpener(nullptr);
    }

    // Ownership goes to the platform, so the returned reference is good only while this runner
    // stays installed. Calling script() again within a test replaces the previous script.
    ScriptedModal& script(std::function<void(QDialog*)> s)
    {
        auto runner = std::make_unique<ScriptedModal>(std::move(s));
        ScriptedModal& ref = *runner;
        platform::setModalRunner(std::move(runner));
        return ref;
    }

    // A missing child is recorded as a failure under its name, but the null pointer is still
    // returned and the test goes on.
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Centred on the main window, give or take the window frames.
    void expectCentred(const QWidget* w) const
    {
        // The distance is |dx| + |dy|: an offset of 25 and 15 gives 40 and passes, 30 and 15 gives
        // 45 and fails.
        const QPoint d = w->frameGeometry().center() - mainWindow.frameGeometry().center();
        EXPECT_LE(d.manhattanLength(), 40) << d.x() << "," << d.y();
    }

    QWidget mainWindow;
};

// Builds the expected text straight from the build's macros, apart from the form's own formatting,
// so the two can be compared.
QString versionFromBuild()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(TELVANE_VERSION_MAJOR)
        .arg(TELVANE_VERSION_MINOR)
        .arg(TELVANE_VERSION_PATCH)
        .arg(TELVANE_VERSION_TWEAK);
}

} // namespace

TEST_F(Dialogs, SplashIsAPictureWithItsLowerLeftCornerCutOff)
{
    // A QPointer turns null when its object is deleted, which the last check of this test relies
    // on.
    QPointer<TSplashForm> splash = TSplashForm::ShowSplash();
    ASSERT_TRUE(splash);
    EXPECT_EQ(TSplashForm::Find(), splash.data());
    EXPECT_STREQ(splash->metaObject()->className(), "TSplashForm");
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("SplashForm"));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->size(), QSize(298, 223));
    // The picture is two pixels wider and higher than the 298 by 223 window, so its right and
    // bottom edges are clipped.
    auto* image = child<QLabel>(splash, "SplashImage");
    EXPECT_EQ(image->geometry(), QRect(0, 0, 300, 225));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((splash->geometry().center() - screen.center()).manhattanLength(), 2);

    const QRegion mask = splash->mask();
    EXPECT_EQ(mask, splash->Region());
    // Pixels run from 0 to 297 and from 0 to 222, so (297, 222) is the last corner. The pairs lie
    // close to the slanted cut: at y = 200, x = 20 is inside and x = 5 is outside.
    for (QPoint in : {QPoint(0, 0), QPoint(297, 0), QPoint(297, 222), QPoint(30, 222), QPoint(0, 160), QPoint(20, 200),
                      QPoint(150, 110)})
        EXPECT_TRUE(mask.contains(in)) << in.x() << "," << in.y();
    for (QPoint out : {QPoint(0, 222), QPoint(5, 200), QPoint(15, 215), QPoint(1, 170)})
        EXPECT_FALSE(mask.contains(out)) << out.x() << "," << out.y();
    test::snapshot(splash, QStringLiteral("splash"));

    TSplashForm::CloseSplash();
    EXPECT_EQ(TSplashForm::Find(), nullptr);
    TSplashForm::CloseSplash(); // already gone: nothing happens
    // Deferred deletion waits for an event loop and none is running here, so the pending deletions
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash); // closing released it
}

TEST_F(Dialogs, AboutBoxShowsNameVersionAndLinksAndClosesWithOk)
{
    // The checks sit inside the script and would pass unnoticed if it never ran; this list proves
    // that it reached its end.
    QStringList seen;
    ScriptedModal& runner = script([&](QDialog* box) {
        EXPECT_STREQ(box->metaObject()->className(), "TAboutForm");
        EXPECT_EQ(box->windowTitle(), QStringLiteral("О программе"));
        EXPECT_EQ(box->size(), QSize(317, 203));
        // The box has no parent although Execute is given the main window, so its centring has to
        // be checked by position.
        EXPECT_EQ(box->parent(), nullptr);
        expectCentred(box);
        auto* name = child<QLabel>(box, "lbProductName");
        EXPECT_EQ(name->text(), QStringLiteral("Telvane"));
        EXPECT_EQ(name->font().pixelSize(), 16);
        EXPECT_TRUE(name->font().bold());
        auto* line = child<QLabel>(box, "lbProductLine");
        EXPECT_EQ(line->text(), QStringLiteral("Конфигуратор устройств Zelvar"));
        EXPECT_EQ(line->font().pixelSize(), 13);
        EXPECT_EQ(child<QLabel>(box, "lbVerInfo")->text(), QStringLiteral("Версия программы: ") + versionFromBuild());

        auto* maker = child<QLabel>(box, "lbMakerLine2");
        auto* readme = child<QLabel>(box, "lbReadme");
        auto* licence = child<QLabel>(box, "lbLicense");
        // QRect::right() is x + width - 1, hence the + 1 before the gap of 8. A label at x = 10
        // with width 50 has right() = 59, and the links would start at 68.
        EXPECT_EQ(readme->x(), maker->geometry().right() + 1 + 8);
        EXPECT_EQ(licence->x(), readme->x());
        for (QLabel* link : {readme, licence}) {
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        }
        // Nothing may stick out of the box or of its panel.
        for (QWidget* w : box->findChildren<QWidget*>()) {
            // Children may be nested in a panel, so their position is first mapped into the box's
            // coordinates.
            const QRect r(w->mapTo(box, QPoint(0, 0)), w->size());
            EXPECT_TRUE(box->rect().contains(r)) << w->objectName().toStdString();
        }
        const QStringList unfit = test::unfitTexts(box);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        test::snapshot(box, QStringLiteral("about"));

        auto* ok = child<QPushButton>(box, "btOK");
        EXPECT_EQ(ok->text(), QStringLiteral("ОК"));
        EXPECT_TRUE(ok->isDefault());
        seen << QStringLiteral("shown");
        // The click closes the box, so it comes after every check that needs it visible.
        input::click(ok);
    });
    TAboutForm::Execute(&mainWindow);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("shown")});
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(Dialogs, AboutBoxClosesWithEsc)
{
    int result = 0;
    script([&](QDialog* box) { input::key(box, Qt::Key_Escape); });
    auto* box = new TAboutForm(&mainWindow);
    // The box is run through the runner directly to get at its result code. It is created here, so
    // the test also deletes it.
    result = platform::modalRunner().runModal(box);
    EXPECT_EQ(result, QDialog::Rejected); // closed by the key, not left open
    delete box;
}

TEST_F(Dialogs, VersionTextHasFourNumbersOrSaysThereIsNone)
{
    EXPECT_EQ(TAboutForm::VersionText(VersionNumbers{1, 2, 3, 4}), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(TAboutForm::VersionText(VersionNumbers{65535, 0, 10, 1200}), QStringLiteral("65535.0.10.1200"));
    EXPECT_EQ(TAboutForm::VersionText(std::nullopt), QStringLiteral("[нет информации о версии]"));
    ASSERT_TRUE(TAboutForm::BuildVersion().has_value());
    EXPECT_EQ(TAboutForm::VersionText(TAboutForm::BuildVersion()), versionFromBuild());

    TAboutForm box(&mainWindow);
    box.SetVersion(std::nullopt);
    box.show();
    QCoreApplication::processEvents();
    auto* info = child<QLabel>(&box, "lbVerInfo");
    EXPECT_EQ(info->text(), QStringLiteral("Версия программы: [нет информации о версии]"));
    EXPECT_TRUE(test::unfitTexts(info).isEmpty()); // wrapped, not cut
    test::snapshot(&box, QStringLiteral("about-no-version"));
}

TEST_F(Dialogs, LinksOpenTheProjectsOwnFiles)
{
    QList<QUrl> opened;
    // The opener captures this flag by reference, so changing it later alters the outcome of the
    // following clicks.
    bool succeed = true;
    TAboutForm::SetOpener([&](const QUrl& url) {
        opened << url;
        return succeed;
    });
    TAboutForm box(&mainWindow);
    box.show();
    auto* readme = child<QLabel>(&box, "lbReadme");

    input::click(readme);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("README.md"));
    EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isFile());
    EXPECT_TRUE(test::messages().shown.isEmpty());

    succeed = false; // the desktop could not open it
    input::click(readme);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Не удалось открыть файл \"README.md\"."));
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);

    // The licence opens where it lies, or says that it cannot; it never
    // reaches past the local files.
    succeed = true;
    // Both records still hold the README clicks and must be emptied before the licence's outcome
    // can be judged.
    opened.clear();
    test::messages().shown.clear();
    input::click(child<QLabel>(&box, "lbLicense"));
    if (opened.isEmpty()) {
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Не удалось открыть файл \"LICENSE\"."));
    } else {
        EXPECT_TRUE(opened[0].isLocalFile());
        EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isFile());
    }
}

// Without a mouse the links are still there: Tab walks README, the licence
// and OK in turn, Enter or Space opens the link it stands on and leaves the
// box open, and Enter on OK closes it.
TEST_F(Dialogs, TheKeyboardReachesAndOpensBothLinks)
{
    QStringList opened;
    TAboutForm::SetOpener([&](const QUrl& url) {
        EXPECT_TRUE(url.isLocalFile());
        opened << QFileInfo(url.toLocalFile()).fileName();
        return true;
    });
    TAboutForm box(&mainWindow);
    box.show();
    // Keyboard focus needs an active window, and the events must be processed before the focus is
    // read.
    QApplication::setActiveWindow(&box);
    box.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.focusWidget(), child<QPushButton>(&box, "btOK"));

    QStringList walk;
    // Focus starts on OK, so the first Tab wraps round to README and the third returns to OK. The
    // focus widget is read afresh each time because every Tab moves it.
    for (int i = 0; i < 3; ++i) {
        input::key(box.focusWidget(), Qt::Key_Tab);
        walk << box.focusWidget()->objectName();
    }
    EXPECT_EQ(walk, (QStringList{"lbReadme", "lbLicense", "btOK"}));

    input::key(box.focusWidget(), Qt::Key_Tab);
    test::snapshot(&box, QStringLiteral("about-link-focused"));
    // OK is the default button, so this also shows that Return on a link does not reach it and
    // close the box.
    input::key(box.focusWidget(), Qt::Key_Return);
    input::key(box.focusWidget(), Qt::Key_Space);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened, (QStringList{"README.md", "README.md"}));
    // Moves on to the licence. README has been opened twice, so one more opening or one message
    // box makes the total of three.
    input::key(box.focusWidget(), Qt::Key_Tab);
    input::key(box.focusWidget(), Qt::Key_Enter);
    // The licence opens where it lies, or the box says it cannot.
    EXPECT_EQ(opened.size() + test::messages().shown.size(), 3);
    EXPECT_TRUE(box.isVisible());
    // Zero is also the value of Rejected, so the visibility check is what shows that the box is
    // still open.
    EXPECT_EQ(box.result(), 0);

    input::key(box.focusWidget(), Qt::Key_Tab);
    input::key(box.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(Dialogs, AccessCodeDialogMasksAndReturnsTheTypedText)
{
    script([&](QDialog* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Введите пароль"));
        EXPECT_EQ(form->parent(), nullptr);
        EXPECT_GE(form->width(), 246);
        EXPECT_GE(form->height(), 108);
        expectCentred(form);
        auto* edit = child<QLineEdit>(form, "edPassword");
        EXPECT_EQ(form->focusWidget(), edit);
        EXPECT_EQ(child<QLabel>(form, "lbPassword")->text(), QStringLiteral("Доступ к защищенной настройке:"));
        EXPECT_EQ(child<QPushButton>(form, "btOK")->text(), QStringLiteral("OK"));
        EXPECT_EQ(child<QPushButton>(form, "btCancel")->text(), QStringLiteral("Отмена"));

        input::type(edit, QStringLiteral("4711ab"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->displayText(), QStringLiteral("******"));
        test::snapshot(form, QStringLiteral("password"));
        input::click(child<QPushButton>(form, "btOK"));
    });
    EXPECT_EQ(TPasswordForm::Ask(&mainWindow), std::optional<QString>(QStringLiteral("4711ab")));
}

// Confirming gives the text and cancelling gives no value, by button or by Esc. OK on an empty
// field still counts as confirmed and gives an empty string, so callers can tell it from a cancel.
TEST_F(Dialogs, AccessCodeDialogConfirmsWithEnterAndCancelsWithoutText)
{
    script([](QDialog* form) {
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edPassword"));
        input::type(edit, QStringLiteral("12"));
        input::key(edit, Qt::Key_Return);
    });
    EXPECT_EQ(TPasswordForm::Ask(&mainWindow), std::optional<QString>(QStringLiteral("12")));

    script([](QDialog* form) { input::click(form->findChild<QPushButton*>(QStringLiteral("btCancel"))); });
    EXPECT_EQ(TPasswordForm::Ask(&mainWindow), std::nullopt);

    script([](QDialog* form) { input::key(form, Qt::Key_Escape); });
    EXPECT_EQ(TPasswordForm::Ask(&mainWindow), std::nullopt);

    script([](QDialog* form) { input::click(form->findChild<QPushButton*>(QStringLiteral("btOK"))); });
    EXPECT_EQ(TPasswordForm::Ask(&mainWindow), std::optional<QString>(QString()));
}

TEST_F(Dialogs, ProgressWindowKeepsItsGaugeWithinRange)
{
    TProgressForm progress(&mainWindow);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Идет раскодирование архива Havro..."));
    const Qt::WindowFlags flags = progress.windowFlags();
    // Window types share bits, so the type is masked out and compared whole; testing for the Tool
    // bits alone would also accept a plain dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress.width(), 315);
    expectCentred(&progress);

    auto* gauge = child<QProgressBar>(&progress, "MainGauge");
    EXPECT_EQ(gauge->minimum(), 1);
    EXPECT_EQ(gauge->maximum(), 100);
    EXPECT_EQ(gauge->value(), 1);
    progress.show();

    // Values outside 1 to 100 are clamped to the nearer end: 0 becomes 1 and 150 becomes 100. The
    // closing 37 shows that the gauge can go back down after reaching the top.
    const struct {
        int set;
        int shown;
    } cases[] = {{50, 50}, {100, 100}, {0, 1}, {150, 100}, {37, 37}};
    for (const auto& c : cases) {
        progress.SetPosition(c.set);
        EXPECT_EQ(progress.Position(), c.shown) << c.set;
    }
    EXPECT_EQ(gauge->value(), 37);
    // It goes only when the operation that shows it releases it.
    EXPECT_FALSE(progress.close());
    EXPECT_TRUE(progress.isVisible());
    test::snapshot(&progress, QStringLiteral("progress"));
}
