#ifndef LORE_CHECKSUMWRITER_H
#define LORE_CHECKSUMWRITER_H

#include <QCryptographicHash>
#include <QIODevice>

namespace Lore {

// A write-only device that passes every byte on to `target` as it comes and
// keeps a checksum of them, so that a long file and its checksum are written
// without holding the file in memory.
class ChecksumWriter : public QIODevice
{
public:
    ChecksumWriter(QIODevice *target, QCryptographicHash::Algorithm algorithm);

    // The checksum of the bytes written so far.
    QByteArray checksum() const { return hash.result(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QIODevice *target;
    QCryptographicHash hash;
};

} // namespace Lore

#endif // LORE_CHECKSUMWRITER_H
