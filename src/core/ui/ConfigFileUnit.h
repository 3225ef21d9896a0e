#pragma once
// Saving an instrument's configuration into a file and loading it back: one
// part for every settings page that offers it. A page opts in by naming its
// success notice and the timer that polls the instrument; the timer stands
// still while a file is saved or loaded, so no tick comes between the
// exchanges.

#include <QPointer>
#include <QString>
#include <QStringList>

class QTimer;
class QWidget;
class TprModel;
struct ConfigDocument;

// The notices a page shows after a successful load, by what the file
// cannot carry.
namespace confignotice {
extern const QString kInterface;    // the interface tab
extern const QString kTimeAndTable; // the clock and the data table
extern const QString kPlain;
extern const QString kPrograms;     // the interface tab and the step programs
} // namespace confignotice

class TConfigFiles {
public:
    TConfigFiles(QWidget& page, TprModel& model, QString successNotice, QTimer* timer);

    void SaveConfigFile(const QStringList& idNames, const QStringList& paramNames);
    void LoadConfigFile();

private:
    // Reads every key into an entry of the kind (ConfigEntry::Kind).
    bool readEntries(ConfigDocument& doc, const QStringList& keys, int kind);
    bool acceptable(const ConfigDocument& doc);
    bool checkPass(const ConfigDocument& doc);
    bool writePass(const ConfigDocument& doc);
    void stopTimer();
    void startTimer();

    QWidget& page_;
    TprModel& model_;
    QString notice_;
    QPointer<QTimer> timer_;
};
