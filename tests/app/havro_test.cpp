#include "core/registers/ChosenValues.h"
#include "core/ui/HavroDecode.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class HavroArchive : public test::Test {
protected:
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray shifted(QByteArray bytes)
    {
        for (char& c : bytes)
            c = static_cast<char>(static_cast<unsigned char>(c) + chosen::kHavroArchiveOffset);
        return bytes;
    }

    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<char>(i * 7 + i / 251);
        return b;
    }
};

TEST_F(HavroArchive, ConvertsEveryByteThroughTheMenuDialogs)
{
    for (int size : {0, 1, 65535, 65536, 200000}) {
        SCOPED_TRACE(size);
        test::installFreshServices();
        const QByteArray original = pattern(size);
        const QString source = write(QStringLiteral("A.DAT"), original);
        const QString destination = dir.filePath(QStringLiteral("out.csv"));
        test::files().answers = {source, destination};
        DecodeHavroArchive(nullptr);
        EXPECT_EQ(read(destination), shifted(original));
        EXPECT_TRUE(test::messages().shown.isEmpty());
        EXPECT_EQ(read(source), original);
    }
    EXPECT_EQ(test::files().captions, (QStringList{"Открыть архив Havro", "Сохранить архив Havro"}));
    EXPECT_EQ(QFileInfo(test::files().offered[1]).fileName(), QStringLiteral("A.DAT_Decoded.csv"));
}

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
    test::files().answers = {QString()};
    DecodeHavroArchive(nullptr);
    test::files().answers = {source, QString()};
    DecodeHavroArchive(nullptr);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("C.DAT")});
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(HavroArchive, TheArchiveItselfIsNeverTheDestination)
{
    const QByteArray original = pattern(1000);
    const QString source = write(QStringLiteral("D.DAT"), original);
    const QString sameByAnotherName = dir.path() + QStringLiteral("/./sub/../D.DAT");
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    QFile::link(source, dir.filePath(QStringLiteral("link.DAT")));
    for (const QString& destination : {source, sameByAnotherName, dir.filePath(QStringLiteral("link.DAT"))}) {
        test::installFreshServices();
        test::files().answers = {source, destination};
        DecodeHavroArchive(nullptr);
        ASSERT_EQ(test::messages().shown.size(), 1) << destination.toStdString();
        EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Ошибка раскодирования архива!"));
        EXPECT_EQ(read(source), original);
    }
}

TEST_F(HavroArchive, AnUnwritableDestinationLeavesNothingBehind)
{
    const QString source = write(QStringLiteral("E.DAT"), pattern(10));
    const QString destination = dir.filePath(QStringLiteral("missing/folder/out.csv"));
    EXPECT_FALSE(DecodeHavroFile(nullptr, source, destination));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_FALSE(QFile::exists(destination));
}
