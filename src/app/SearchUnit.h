#pragma once
// The small modal window in which the bus search runs: the address being
// polled, the instruments found, and the button that stops it.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TprPort;

// Where the search puts what it finds: the port's entry in the device tree.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    virtual void AddDevice(int typeCode, int address) = 0;
};

class TSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TSearchForm(QWidget* centreOn = nullptr);

    void SetLooking(int address);
    void SetFound(int n);
    void SetMaxAddress(int m);
    void IncFound() { SetFound(found_ + 1); }
    int Looking() const { return looking_; }
    int Found() const { return found_; }
    int MaxAddress() const { return maxAddress_; }

    TprPort* Port = nullptr;
    SearchTarget* Target = nullptr;

    void btStopClick();
    // Polls every address of the port's line; runs once, when the window
    // first shows.
    void SearchAllDevices();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool identify(int address, bool second, int& code);

    QProgressBar* MainGauge;
    QLabel* lbLooking;
    QLabel* lbFounded;
    QPushButton* btStop;
    int looking_ = 0;
    int found_ = 0;
    int maxAddress_ = 0;
    bool started_ = false;
};

inline constexpr int kSearchPauseMs = 30;
inline constexpr int kExtendedCodePauseMs = 100;
inline constexpr int kExtendedCode = 200;
