#include "checksumwriter.h"

namespace Lore {

ChecksumWriter::ChecksumWriter(QIODevice *target, QCryptographicHash::Algorithm algorithm)
    : target(target)
    , hash(algorithm)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ChecksumWriter::readData(char *, qint64)
{
    return -1;
}

// Only the bytes the target took count, so a failed write fails here too.
qint64 ChecksumWriter::writeData(const char *data, qint64 size)
{
    const qint64 written = target->write(data, size);
    // Read in place: fromRawData copies nothing.
    if (written > 0)
        hash.addData(QByteArray::fromRawData(data, int(written)));
    return written;
}

} // namespace Lore
