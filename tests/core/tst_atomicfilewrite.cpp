#include "atomicfilewrite.h"

#include "childprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Lore::FileWriteResult;
using Lore::writeFileAtomically;

Q_DECLARE_METATYPE(FileWriteResult)

namespace {

const QByteArray earlier = "# earlier content\n0 1\n1 2\n";

// What `lstat` sees at `path`: the kind of node, without following a link.
mode_t nodeType(const QString &path)
{
    struct stat info;
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

ino_t inodeOf(const QString &path)
{
    struct stat info;
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class TestAtomicFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesNewFile();
    void replacesExistingFileWhole();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failedWriteKeepsEarlierFile_data();
    void failedWriteKeepsEarlierFile();
    void unwritableFolderWritesInPlace();
    void missingFolderOrPath();

private:
    QString pathOf(const QString &name) const { return m_dir->filePath(name); }
    QString writeEarlier(const QString &name) const;
    QByteArray readFile(const QString &path) const;
    QString hardLink(const QString &path) const;
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System
                                             | QDir::Hidden);
    }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestAtomicFileWrite::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TestAtomicFileWrite::writeEarlier(const QString &name) const
{
    QFile file(pathOf(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(earlier) != earlier.size())
        return {};
    return file.fileName();
}

QByteArray TestAtomicFileWrite::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A second name, link.txt, for the file at `path`.
QString TestAtomicFileWrite::hardLink(const QString &path) const
{
    const QString link = pathOf(QStringLiteral("link.txt"));
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) != 0)
        return {};
    return link;
}

void TestAtomicFileWrite::writesNewFile()
{
    const QString path = pathOf(QStringLiteral("new.txt"));
    QCOMPARE(writeFileAtomically(path, QByteArray("a\nb\n")), FileWriteResult::Written);
    QCOMPARE(readFile(path), QByteArray("a\nb\n"));
    QCOMPARE(entries(), QStringList{QStringLiteral("new.txt")});
}

// The new content arrives under a new inode that is renamed over the old
// name: a hard link made before keeps the earlier content, the permissions
// stay.
void TestAtomicFileWrite::replacesExistingFileWhole()
{
    const QString path = writeEarlier(QStringLiteral("signal.txt"));
    QVERIFY(!path.isEmpty());
    const QString link = hardLink(path);
    QVERIFY(!link.isEmpty());
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ReadGroup));
    const ino_t before = inodeOf(path);

    const QByteArray content(10000, 'y');
    QCOMPARE(writeFileAtomically(path, content), FileWriteResult::Written);
    QCOMPARE(readFile(path), content);
    QVERIFY(inodeOf(path) != before);
    QCOMPARE(readFile(link), earlier);
    QCOMPARE(QFile::permissions(path) & 0x0fff,
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    QCOMPARE(entries(), (QStringList{QStringLiteral("link.txt"), QStringLiteral("signal.txt")}));
}

void TestAtomicFileWrite::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("character device") << QStringLiteral("device");
    QTest::newRow("link to a FIFO") << QStringLiteral("link");
}

// Each kind of node is made inside the test folder (the device as a copy of
// /dev/null's numbers), so that a write that went through would only ever
// replace a node of the test's own.
void TestAtomicFileWrite::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    const QString target = pathOf(QStringLiteral("target"));
    const QByteArray name = QFile::encodeName(target);
    mode_t expected = 0;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
        expected = S_IFDIR;
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
        expected = S_IFIFO;
    } else if (kind == QLatin1String("device")) {
        if (mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("Device nodes can only be made as root");
        expected = S_IFCHR;
    } else {
        QCOMPARE(mkfifo(QFile::encodeName(pathOf(QStringLiteral("fifo"))).constData(), 0600), 0);
        QVERIFY(QFile::link(pathOf(QStringLiteral("fifo")), target));
        expected = S_IFLNK;
    }
    const QStringList before = entries();

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(writeFileAtomically(target, QByteArray("0 1\n")), FileWriteResult::NotRegularFile);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(nodeType(target), expected);
    QCOMPARE(entries(), before);
}

void TestAtomicFileWrite::failedWriteKeepsEarlierFile_data()
{
    QTest::addColumn<bool>("diskFull");
    // Many small writes: the failure shows only when the buffer is flushed.
    QTest::newRow("disk full") << true;
    QTest::newRow("abandoned by the writer") << false;
}

// A full disk as the process sees it: a file-size limit in a child process.
void TestAtomicFileWrite::failedWriteKeepsEarlierFile()
{
    QFETCH(bool, diskFull);
    const QString path = writeEarlier(QStringLiteral("signal.txt"));
    QVERIFY(!path.isEmpty());

    const int result = LoreTest::runInChild([&] {
        if (diskFull && !LoreTest::limitFileSize(4096))
            return LoreTest::childSetupFailed;
        const auto write = [diskFull](QIODevice &device) {
            if (!diskFull) {
                device.write("0 1\n1 2");
                return false;
            }
            for (int line = 0; line < 1000; ++line)
                device.write("487 243.5\n");
            return true;
        };
        return static_cast<int>(writeFileAtomically(path, write));
    });
    QCOMPARE(result, static_cast<int>(FileWriteResult::WriteFailed));
    QCOMPARE(readFile(path), earlier);
    QCOMPARE(entries(), QStringList{QStringLiteral("signal.txt")});
}

// Where the folder refuses a temporary file but the target is writable, the
// target itself is written: same inode (hard links see the new content), same
// owner. As root, the writer is an unprivileged user in a child process,
// since a folder's permissions do not hold root back.
void TestAtomicFileWrite::unwritableFolderWritesInPlace()
{
    const QString path = writeEarlier(QStringLiteral("signal.txt"));
    QVERIFY(!path.isEmpty());
    const QString link = hardLink(path);
    QVERIFY(!link.isEmpty());
    const ino_t before = inodeOf(path);

    const bool asRoot = geteuid() == 0;
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (asRoot) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody)
            QSKIP("No unprivileged user 'nobody' to write as");
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        QCOMPARE(chown(QFile::encodeName(path).constData(), uid, gid), 0);
    }
    // Readable and searchable for all, writable for nobody but its owner (root).
    const QFileDevice::Permissions readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnlyFolder));

    const QByteArray content(5000, 'z');
    const int result = LoreTest::runInChild([&] {
        if (asRoot && !LoreTest::becomeUser(uid, gid))
            return LoreTest::childSetupFailed;
        return static_cast<int>(writeFileAtomically(path, content));
    });
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnlyFolder | QFileDevice::WriteOwner));

    QCOMPARE(result, static_cast<int>(FileWriteResult::Written));
    QCOMPARE(readFile(path), content);
    QCOMPARE(inodeOf(path), before);
    QCOMPARE(readFile(link), content);
    QCOMPARE(QFileInfo(path).ownerId(), uid);
    QCOMPARE(entries(), (QStringList{QStringLiteral("link.txt"), QStringLiteral("signal.txt")}));
}

void TestAtomicFileWrite::missingFolderOrPath()
{
    QCOMPARE(writeFileAtomically(pathOf(QStringLiteral("missing/signal.txt")), QByteArray("0 1\n")),
             FileWriteResult::OpenFailed);
    QCOMPARE(writeFileAtomically(QString(), QByteArray("0 1\n")), FileWriteResult::NoPath);
    QCOMPARE(entries(), QStringList());
}

QTEST_GUILESS_MAIN(TestAtomicFileWrite)
#include "tst_atomicfilewrite.moc"
