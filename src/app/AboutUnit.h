#pragma once
// The about box: program name, version, the project's lines and two links
// to the project's own files.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QUrl;

// Major, minor, release, build.
using VersionNumbers = std::array<int, 4>;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* centreOn = nullptr);

    // Creates the box for one showing, shows it modally and frees it.
    static void Execute(QWidget* mainWindow);

    // The version the program was built with, if the build gave one.
    static std::optional<VersionNumbers> BuildVersion();
    // "1.2.3.4", or "[нет информации о версии]" when there is none.
    static QString VersionText(const std::optional<VersionNumbers>& version);
    // The version shown; the build's unless set before the box shows.
    void SetVersion(const std::optional<VersionNumbers>& version) { version_ = version; }

    // What opens a link; returns false when the file could not be opened.
    // Null restores the desktop's own handler.
    using Opener = std::function<bool(const QUrl&)>;
    static void SetOpener(Opener opener);
    // Where a file of the project lies: beside the program, in a folder
    // above it (a build inside the source tree) or among the installed
    // documents. Empty when it is nowhere.
    static QString ProjectFile(const QString& name);

    void LinkClick(QLabel* link);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLine(const QString& name, const QString& text, const QFont& font);
    QLabel* addLink(const QString& name, const QString& file);
    void FormShow();

    QLabel* lbVerInfo;
    QLabel* lbMakerLine2;
    QLabel* lbReadme;
    QLabel* lbLicense;
    QPushButton* btOK;
    std::optional<VersionNumbers> version_;
};
