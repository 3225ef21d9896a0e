#pragma once
// The serial ports the program offers: those the system knows, plus the
// paths listed in TELVANE_EXTRA_PORTS (colon-separated, e.g. a simulator's
// pseudo-terminal). Tests replace the enumerator so they never touch the
// machine's real ports.

#include <QStringList>
#include <memory>

class PortEnumerator {
public:
    virtual ~PortEnumerator() = default;
    // May throw when the system cannot be asked.
    virtual QStringList ports() = 0;
};

class SystemPortEnumerator : public PortEnumerator {
public:
    QStringList ports() override;
};

// A fixed list, for tests and demonstrations.
class FixedPortEnumerator : public PortEnumerator {
public:
    explicit FixedPortEnumerator(QStringList names) : names_(std::move(names)) {}
    QStringList ports() override { return names_; }

private:
    QStringList names_;
};

PortEnumerator& portEnumerator();
void setPortEnumerator(std::unique_ptr<PortEnumerator> e);

// Sorted as text without regard to case, duplicates and trailing NULs removed.
QStringList NormalisePortNames(QStringList names);
