/*
 * Keeps one recovery copy per program in a shared folder and finds those whose programs have
 * ended. The constructor takes a lock beside the copy's path, and holding it is what makes the
 * store usable. orphans() hands out each copy it could lock together with that lock, which the
 * caller holds until remove() or moveAside() lets go.
 */
#include "recoverystore.h"

#include "atomicfilewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace Lore {

namespace {

const char lockSuffix[] = ".lock";
const char damagedSuffix[] = ".damaged";

// Swaps the suffix: "a.recovery" gives "a.lock". The path must end in copySuffix(), as the length
// is cut off unchecked.
QString lockPathOf(const QString &copyPath)
{
    return copyPath.left(copyPath.size() - RecoveryStore::copySuffix().size())
        + QLatin1String(lockSuffix);
}

// A lock judged by its owner only: held while that process runs, free once
// it has ended, however old the lock file is.
std::unique_ptr<QLockFile> lockOf(const QString &lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder)
    : folder(folder)
{
    if (!QDir().mkpath(folder))
        return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ownCopy = QDir(folder).filePath(id + copySuffix());
    std::unique_ptr<QLockFile> own = lockOf(lockPathOf(ownCopy));
    if (own->tryLock(0))
        lock = std::move(own);
}

// The copy is left for a later program unless discard() removed it.
RecoveryStore::~RecoveryStore() = default;

bool RecoveryStore::keep(const RecoveredWork &work)
{
    const auto writeContent = [&work](QIODevice &file) { return writeRecoveryFile(file, work); };
    return isUsable() && writeFileAtomically(ownCopy, writeContent) == FileWriteResult::Written;
}

void RecoveryStore::discard()
{
    if (isUsable())
        QFile::remove(ownCopy);
}

std::vector<RecoveryStore::Orphan> RecoveryStore::orphans() const
{
    std::vector<Orphan> found;
    if (!isUsable())
        return found;
    // Sorting by time puts the latest modified first.
    const QFileInfoList copies = QDir(folder).entryInfoList(
        {QLatin1Char('*') + copySuffix()}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(ownCopy).absoluteFilePath())
            continue;
        std::unique_ptr<QLockFile> theirs = lockOf(lockPathOf(copy.absoluteFilePath()));
        // Zero means no waiting: a copy whose lock is held elsewhere is skipped.
        if (theirs->tryLock(0))
            found.push_back({copy.absoluteFilePath(), std::move(theirs)});
    }
    return found;
}

std::optional<RecoveredWork> RecoveryStore::read(const Orphan &orphan)
{
    QFile file(orphan.path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readRecoveryFileContent(file.readAll());
}

void RecoveryStore::remove(Orphan &orphan)
{
    // The copy goes while the lock is still held, so no other program can claim it in between.
    QFile::remove(orphan.path);
    orphan.lock.reset(); // unlocking removes the lock file
}

QString RecoveryStore::moveAside(Orphan &orphan)
{
    QString aside = orphan.path + QLatin1String(damagedSuffix);
    // Finds a free name: "a.recovery.damaged", then "a.recovery.damaged2". Neither ends in the
    // copy suffix, so orphans() no longer lists the file.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = orphan.path + QLatin1String(damagedSuffix) + QString::number(n);
    const bool moved = QFile::rename(orphan.path, aside);
    if (!moved)
        QFile::remove(orphan.path);
    orphan.lock.reset();
    return moved ? aside : QString();
}

} // namespace Lore
