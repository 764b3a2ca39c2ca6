#ifndef LORE_RECOVERYSTORE_H
#define LORE_RECOVERYSTORE_H

#include "recoveredwork.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Lore {

// The folder of recovery files, one per running program: `<id>.recovery`
// beside `<id>.lock`, a lock the program holds for as long as it runs. A
// copy whose lock nobody holds (its program ended without removing it: a
// crash, a power cut, a kill) is an orphan that a later program may take.
// Two programs running at once never take each other's copy.
//
// What it knows is fixed once it is made, so keep() and discard() may run on
// a thread of their own (one at a time) while the rest run on another.
class RecoveryStore
{
public:
    // A copy left behind, locked for this program while it is looked at.
    struct Orphan
    {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };

    // The store in `folder` (made when missing) for this program; its lock
    // is taken at once. Where the folder cannot be made or locked, the
    // store keeps nothing and finds nothing.
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();

    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    bool isUsable() const { return lock != nullptr; }
    QString copyPath() const { return ownCopy; }

    // Writes this program's copy, whole or not at all, as it is made: the
    // file's bytes are never held in memory beside the work.
    bool keep(const RecoveredWork &work);
    // Removes this program's copy, if there is one.
    void discard();

    // The copies of programs that no longer run, newest first.
    std::vector<Orphan> orphans() const;
    // What an orphan holds; none when it is damaged.
    static std::optional<RecoveredWork> read(const Orphan &orphan);
    // Removes an orphan and its lock.
    static void remove(Orphan &orphan);
    // Renames a damaged orphan out of the way (keeping it for a closer
    // look) and lets go of its lock; the new path, or an empty string when
    // it could not be moved and was removed instead.
    static QString moveAside(Orphan &orphan);

    static QString copySuffix() { return QStringLiteral(".recovery"); }

private:
    QString folder;
    QString ownCopy;
    std::unique_ptr<QLockFile> lock;
};

} // namespace Lore

#endif // LORE_RECOVERYSTORE_H
