/*
 * Runs the Havro conversion on files in a temporary folder and checks the output bytes, the
 * messages shown, the gauge positions and what is left on disk. Most tests call DecodeHavroFile
 * directly with two paths; the others go through DecodeHavroArchive or the menu action, where
 * queued answers stand in for the open and save dialogs. A watcher on application events records
 * the gauge, and a test clock replaces real time where repainting is counted. Services are
 * installed afresh inside loops, so each case reads its own messages from index 0.
 */
#include "app/AppFixture.h"
#include "core/registers/ChosenValues.h"
#include "logger/HavroDecode.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using logger::DecodeHavroArchive;
using logger::DecodeHavroFile;
using logger::kHavroBlockSize;

namespace {

const QString kDecodeError = QStringLiteral("Ошибка раскодирования архива!");

// The file is closed, and so flushed, when f goes out of scope, so a caller can read or convert
// the returned path at once. WriteOnly truncates whatever stood there before.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A file that can't be opened reads as empty, the same as a file of 0 bytes. Where that difference
// matters, a test has to check existence as well.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected output: each byte plus the archive offset, wrapping modulo 256. It works on its own
// copy, so the caller's bytes stay as they were for later comparison.
QByteArray shifted(QByteArray bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(static_cast<unsigned char>(c) + chosen::kHavroArchiveOffset);
    return bytes;
}

QByteArray pattern(int size)
{
    // i * 7 alone would repeat every 256 bytes; adding i / 251 makes the repeats differ, so bytes
    // moved from one place to another show up. Byte 0 is 0, while byte 256 is 1792 + 1, which
    // wraps to 1. The first byte of the second block, 65535, comes out as 254.
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(i * 7 + i / 251);
    return b;
}

// Every position the progress gauge takes once its window is up: one per
// block converted.
class GaugeWatch : public QObject {
public:
    // The filter sits on the application because the progress window doesn't exist yet: the
    // conversion creates it later. The watch must therefore be built before the conversion starts.
    GaugeWatch() { qApp->installEventFilter(this); }
    ~GaugeWatch() override { qApp->removeEventFilter(this); }
    QList<int> positions;
    // Runs inside the gauge's own signal, that is, in the middle of the conversion, after the
    // position has been recorded.
    std::function<void()> onPosition;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The gauge is hooked when its window is shown, so values set earlier aren't recorded.
        // valueChanged fires only when the value differs, so a block that left the percentage as
        // it was would add no entry.
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("ProgressForm"))
            connect(watched->findChild<QProgressBar*>(QStringLiteral("MainGauge")), &QProgressBar::valueChanged, this,
                    [this](int position) {
                        positions << position;
                        if (onPosition)
                            onPosition();
                    });
        // False lets the event go on to its receiver; the watch only looks.
        return false;
    }
};

// Hidden windows are in the top-level list too, so a null result means that the window is gone,
// not merely closed.
QWidget* progressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ProgressForm"))
            return w;
    return nullptr;
}

} // namespace

class HavroArchive : public test::Test {
protected:
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes) { return writeFile(dir.filePath(name), bytes); }
    static QByteArray read(const QString& path) { return readFile(path); }
    QStringList files() const
    {
        // QDir::System adds FIFOs and links whose target is missing, which a plain listing leaves
        // out. The result is sorted by name, so expected lists must be in that order.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(HavroArchive, ConvertsEveryByteThroughTheMenuDialogsBlockByBlock)
{
    // Blocks of 65535 bytes: the gauge moves once per block.
    const struct {
        int size;
        // Percentages are rounded down. For 200000 bytes the running totals 65535, 131070, 196605
        // and 200000 give 32, 65, 98 and 100; for 65536 bytes the first block gives 99 and the
        // single byte left gives 100. An empty file has no block and moves nothing.
        QList<int> positions;
    } cases[] = {{0, {}}, {1, {100}}, {65535, {100}}, {65536, {99, 100}}, {200000, {32, 65, 98, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        test::installFreshServices();
        const QByteArray original = pattern(c.size);
        const QString source = write(QStringLiteral("A.DAT"), original);
        const QString destination = dir.filePath(QStringLiteral("out.csv"));
        // Answers are used in the order the dialogs open: the archive first, then the place to
        // save.
        test::files().answers = {source, destination};
        GaugeWatch gauge;
        DecodeHavroArchive(nullptr);
        EXPECT_EQ(read(destination), shifted(original));
        // Needed for the empty case, where a missing output would also compare equal to the
        // expected bytes.
        EXPECT_TRUE(QFileInfo::exists(destination));
        EXPECT_EQ(gauge.positions, c.positions);
        EXPECT_TRUE(test::messages().shown.isEmpty());
        EXPECT_EQ(read(source), original);
        EXPECT_EQ(progressWindow(), nullptr);
    }
    // Exactly two captions after five cases: the list holds the last case alone, since each one
    // began with fresh services.
    EXPECT_EQ(test::files().captions, (QStringList{"Открыть архив Havro", "Сохранить архив Havro"}));
    EXPECT_EQ(QFileInfo(test::files().offered[1]).fileName(), QStringLiteral("A.DAT_Decoded.csv"));
}

TEST_F(HavroArchive, TheWindowRepaintsOnATimerNotAfterEveryBlock)
{
    // Ten blocks; the clock moves on by the case's step with each block, and
    // every pass of the window through its messages is counted.
    const QString source = write(QStringLiteral("T.DAT"), pattern(10 * kHavroBlockSize));
    const struct {
        int msPerBlock;
        // The counts fit one pass at the first block and another once 50 ms have gone by. At 20 ms
        // a block that is every third block, so blocks 1, 4, 7 and 10 give 4 passes; at 50 ms each
        // block is due; with the clock standing still only the first pass happens.
        int passes;
    } cases[] = {{0, 1}, {20, 4}, {50, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msPerBlock);
        GaugeWatch gauge;
        gauge.onPosition = [&] { test::clock().advance(c.msPerBlock); };
        int passes = 0;
        bool converting = true;
        // Posts itself again each time it runs. A call posted while posted calls are being
        // delivered waits for the next pass, so this counts passes and not calls.
        std::function<void()> count = [&] {
            if (!converting)
                return;
            ++passes;
            QMetaObject::invokeMethod(qApp, count, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(qApp, count, Qt::QueuedConnection);
        ASSERT_TRUE(DecodeHavroFile(nullptr, source, dir.filePath(QStringLiteral("t.csv"))));
        converting = false;
        // One call is still queued and refers to locals of this loop body. It has to be delivered
        // here, with converting already false so that it doesn't post another, before those locals
        // go away.
        QCoreApplication::processEvents();
        EXPECT_EQ(gauge.positions.size(), 10);
        EXPECT_EQ(passes, c.passes);
    }
}

// The conversion doesn't recognise its own output: a second run adds the offset again.
TEST_F(HavroArchive, ConvertingTwiceShiftsTwice)
{
    const QString source = write(QStringLiteral("B.DAT"), pattern(300));
    const QString once = dir.filePath(QStringLiteral("once.csv"));
    const QString twice = dir.filePath(QStringLiteral("twice.csv"));
    ASSERT_TRUE(DecodeHavroFile(nullptr, source, once));
    ASSERT_TRUE(DecodeHavroFile(nullptr, once, twice));
    EXPECT_EQ(read(twice), shifted(shifted(pattern(300))));
}

TEST_F(HavroArchive, CancellingLeavesNoFile)
{
    const QString source = write(QStringLiteral("C.DAT"), pattern(10));
    // A null name is a cancelled dialog. The first run gives up at the open dialog, the second at
    // the save dialog after a source has been picked.
    test::files().answers = {QString()};
    DecodeHavroArchive(nullptr);
    test::files().answers = {source, QString()};
    DecodeHavroArchive(nullptr);
    EXPECT_EQ(files(), QStringList{QStringLiteral("C.DAT")});
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(HavroArchive, TheArchiveItselfIsNeverTheDestination)
{
    const QByteArray original = pattern(1000);
    const QString source = write(QStringLiteral("D.DAT"), original);
    const QString sameByAnotherName = dir.path() + QStringLiteral("/./sub/../D.DAT");
    // The folder has to exist, or the system could not resolve the "sub/.." part of the name
    // above.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    QFile::link(source, dir.filePath(QStringLiteral("link.DAT")));
    const QString hardLink = dir.filePath(QStringLiteral("hard.DAT"));
    // QFile::link makes a symbolic link, so the hard link needs the system call. Its path has
    // nothing in common with the source's once resolved; only the identity of the file shows that
    // they are the same.
    ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(hardLink).constData()), 0);
    for (const QString& destination : {source, sameByAnotherName, dir.filePath(QStringLiteral("link.DAT")), hardLink}) {
        SCOPED_TRACE(destination.toStdString());
        test::installFreshServices();
        test::files().answers = {source, destination};
        DecodeHavroArchive(nullptr);
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].text, kDecodeError);
        EXPECT_EQ(read(source), original);
        // Both names are read because a new file put in place of one of them would leave the other
        // with the old content.
        EXPECT_EQ(read(hardLink), original);
    }
}

TEST_F(HavroArchive, AnUnwritableDestinationLeavesNothingBehind)
{
    const QString source = write(QStringLiteral("E.DAT"), pattern(10));
    const QString destination = dir.filePath(QStringLiteral("missing/folder/out.csv"));
    EXPECT_FALSE(DecodeHavroFile(nullptr, source, destination));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(QStringLiteral("Ошибка ввода-вывода: ")));
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(HavroArchive, OnlyARegularFileIsReadAndNothingWaitsForAFifo)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does here, so
    // a conversion that tried would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile::link(fifo, dir.filePath(QStringLiteral("to-fifo")));
    const QString destination = dir.filePath(QStringLiteral("out.csv"));
    for (const QString& source :
         {fifo, dir.filePath(QStringLiteral("to-fifo")), QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(source.toStdString());
        test::installFreshServices();
        EXPECT_FALSE(DecodeHavroFile(nullptr, source, destination));
        ASSERT_EQ(test::messages().shown.size(), 1);
        // The message names the path as it was given, so for a link it shows the link and not its
        // target.
        EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Можно выбрать только обычный файл:\r\n") + source);
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
}

TEST_F(HavroArchive, AFileThatYieldsMoreThanItsSizeIsRefusedWithoutDividingByZero)
{
    // Files under /proc report 0 bytes and yield text.
    const QString source = QStringLiteral("/proc/self/status");
    // The case depends on this: a percentage of a size of 0 would divide by zero as soon as the
    // first bytes arrive.
    ASSERT_EQ(QFileInfo(source).size(), 0);
    const QString destination = dir.filePath(QStringLiteral("out.csv"));
    EXPECT_FALSE(DecodeHavroFile(nullptr, source, destination));
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[0].text, kDecodeError);
    EXPECT_EQ(test::messages().shown[1].text, QStringLiteral("Размер файла изменился во время чтения:\r\n") + source);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(HavroArchive, OnlyARegularFileIsWrittenOver)
{
    const QString source = write(QStringLiteral("F.DAT"), pattern(100));
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("to-null")));
    QFile::link(fifo, dir.filePath(QStringLiteral("to-fifo")));
    // Taken after all the odd entries exist, so the later comparison shows anything added or
    // removed by the refused conversions.
    const QStringList before = files();
    for (const char* name : {"folder", "fifo", "to-null", "to-fifo"}) {
        SCOPED_TRACE(name);
        test::installFreshServices();
        const QString destination = dir.filePath(QString::fromLatin1(name));
        EXPECT_FALSE(DecodeHavroFile(nullptr, source, destination));
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].text,
                  QStringLiteral("Можно выбрать только обычный файл:\r\n") + destination);
    }
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("fifo"))).exists());
    // The list of names alone would not notice a regular file put in place of the link.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("to-null"))).symLinkTarget(), QStringLiteral("/dev/null"));

    // A link to a regular file is followed: the file it names gets the output.
    const QString target = write(QStringLiteral("target.csv"), "old");
    QFile::link(target, dir.filePath(QStringLiteral("to-target")));
    EXPECT_TRUE(DecodeHavroFile(nullptr, source, dir.filePath(QStringLiteral("to-target"))));
    EXPECT_EQ(read(target), shifted(pattern(100)));
    // The output has to land in the target without replacing the link itself.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("to-target"))).isSymLink());
}

// A file-size limit stands in for a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // EFBIG, which the conversion can report. This is set before the limit is lowered and
        // undone after it is raised again.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes; the hard one stays, so the destructor may raise the soft
        // limit back without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(HavroArchive, AWriteThatFailsSaysWhyAndLeavesTheEarlierOutput)
{
    const QString destination = dir.filePath(QStringLiteral("out.csv"));
    const QString small = write(QStringLiteral("small.DAT"), pattern(100));
    ASSERT_TRUE(DecodeHavroFile(nullptr, small, destination));
    const QString large = write(QStringLiteral("large.DAT"), pattern(200000));
    {
        // 200000 bytes take four blocks. The first, 65535, fits under the limit, and the second
        // would reach 131070, so the failure comes partway through. The limit covers the whole
        // process, so the scope ends before the results are checked.
        const FileSizeLimit limit(100000);
        EXPECT_FALSE(DecodeHavroFile(nullptr, large, destination));
    }
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[0].text, kDecodeError);
    EXPECT_EQ(test::messages().shown[1].text,
              QStringLiteral("Ошибка ввода-вывода: %1\r\n%2").arg(destination, qt_error_string(EFBIG)));
    EXPECT_EQ(read(destination), shifted(pattern(100)));
    // No partial or temporary output may remain beside the three files.
    EXPECT_EQ(files(), (QStringList{"large.DAT", "out.csv", "small.DAT"}));
}

class HavroInTheWindow : public AppTest {
protected:
    // A click as the window system delivers it, so a modal window can refuse it.
    void clickThroughTheWindow(QTreeWidgetItem* item)
    {
        // The item's rectangle is in viewport coordinates, while the native window expects its
        // own. Sending the click straight to the widget would bypass the modal check.
        const QPoint at = tree()->viewport()->mapTo(main.get(), tree()->visualItemRect(item).center());
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, at);
    }
};

TEST_F(HavroInTheWindow, TheProgressRepaintsAndNothingElseTakesInput)
{
    start({QStringLiteral("ttyS1")});
    QTemporaryDir dir;
    const QByteArray original = pattern(200000);
    const QString source = writeFile(dir.filePath(QStringLiteral("G.DAT")), original);
    const QString destination = dir.filePath(QStringLiteral("out.csv"));
    test::files().answers = {source, destination};
    auto* decode = main->findChild<QAction*>(QStringLiteral("miHavroDecode"));

    // Runs when the conversion first lets the window process its messages.
    bool ranMeanwhile = false;
    // Queued before the action is triggered, so it waits until the conversion processes messages.
    // A failed ASSERT inside leaves only this lambda, not the test.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            ranMeanwhile = true;
            ASSERT_NE(progressWindow(), nullptr);
            EXPECT_TRUE(progressWindow()->isVisible());
            test::snapshot(progressWindow(), QStringLiteral("havro-converting"));
            clickThroughTheWindow(port(0));
            decode->trigger();
        },
        Qt::QueuedConnection);
    decode->trigger();

    // Without this, a conversion that processed no messages would pass with the checks above never
    // run.
    EXPECT_TRUE(ranMeanwhile);
    EXPECT_EQ(tree()->currentItem(), root());
    EXPECT_FALSE(line.isOpen());
    // One open and one save dialog: the second trigger, made during the conversion, opened none.
    EXPECT_EQ(test::files().captions.size(), 2);
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_EQ(readFile(destination), shifted(original));

    // Once it is done, the same click selects the port.
    clickThroughTheWindow(port(0));
    // This also shows that the click is aimed well, so the earlier one was refused and did not
    // simply miss.
    EXPECT_EQ(tree()->currentItem(), port(0));
    EXPECT_TRUE(line.isOpen());
}
