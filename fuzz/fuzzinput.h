#ifndef LORE_FUZZ_FUZZINPUT_H
#define LORE_FUZZ_FUZZINPUT_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace LoreFuzz {

// A folder of the process's own for the files a run reads and writes;
// removed when the process ends normally.
inline const QTemporaryDir &scratchFolder()
{
    static const QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder\n");
        std::abort();
    }
    return folder;
}

inline QString scratchPath(const char *name)
{
    return scratchFolder().filePath(QString::fromLatin1(name));
}

// Writes one fuzz input to `path`, byte for byte, replacing what was there.
inline void writeInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path));
        std::abort();
    }
}

// Ends the run with the broken invariant named, so libFuzzer keeps the input.
inline void require(bool condition, const char *invariant)
{
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

} // namespace LoreFuzz

#endif // LORE_FUZZ_FUZZINPUT_H
