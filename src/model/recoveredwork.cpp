/*
 * Turns a RecoveredWork into one little-endian run of bytes and back: magic, version, time in
 * milliseconds, source path, the original, magnitude and phase signals, and last a SHA-256
 * checksum of all that precedes it. Writing goes through a ChecksumWriter, so the hash grows as
 * the bytes leave. Reading compares the checksum first and then parses the fields in the same
 * order, so a change of layout on one side needs the same change on the other.
 */
#include "recoveredwork.h"

#include "checksumwriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

// Streamed little-endian, so the first bytes of the file read W, R, L, W.
const quint32 fileMagic = 0x574c5257; // "WLRW"
const quint32 fileVersion = 1;
const QCryptographicHash::Algorithm checksumAlgorithm = QCryptographicHash::Sha256;
const int checksumBytes = 32;
// One key and one value for each sample.
const int bytesPerSample = 2 * int(sizeof(double));

// Writer and reader both pass through here; a setting that differed between them would make the
// fields unreadable.
void prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

// The doubles as the stream would write them one by one (their 64 bits,
// little-endian), a block at a time: a long signal is not copied whole.
bool writeDoubles(QIODevice &device, const QVector<double> &numbers)
{
    const qsizetype blockSize = 65536;
    const qsizetype size = numbers.size();
    QByteArray block(int(sizeof(double) * std::min(blockSize, size)), Qt::Uninitialized);
    for (qsizetype first = 0; first < size; first += blockSize) {
        const qsizetype count = std::min(blockSize, size - first);
        qToLittleEndian<quint64>(numbers.constData() + first, count, block.data());
        const qint64 bytes = qint64(sizeof(double)) * count;
        if (device.write(block.constData(), bytes) != bytes)
            return false;
    }
    return true;
}

bool writeSignal(QDataStream &stream, const Signal &signal)
{
    stream << qint64(signal.samples.size()) << signal.spacing << signal.minValue
           << signal.maxValue;
    // The samples bypass the stream and go straight to its device. QDataStream holds back no
    // written bytes, so they still land after the fields above.
    return stream.status() == QDataStream::Ok
        && writeDoubles(*stream.device(), signal.samples.keyVector())
        && writeDoubles(*stream.device(), signal.samples.valueVector());
}

QVector<double> readDoubles(QDataStream &stream, qint64 count)
{
    QVector<double> numbers(static_cast<int>(count));
    for (double &number : numbers)
        stream >> number;
    return numbers;
}

// A signal whose keys are finite and strictly ascending, as every signal
// of the program is; none otherwise.
std::optional<Signal> readSignal(QDataStream &stream, qint64 bytesLeft)
{
    qint64 count = 0;
    Signal signal;
    stream >> count >> signal.spacing >> signal.minValue >> signal.maxValue;
    // Checked before readDoubles() allocates: a limit of 1600 bytes allows at most 100 samples.
    // Dividing the limit avoids the overflow that multiplying a huge count could cause.
    if (stream.status() != QDataStream::Ok || count < 0 || count > bytesLeft / bytesPerSample)
        return std::nullopt;
    const QVector<double> keys = readDoubles(stream, count);
    const QVector<double> values = readDoubles(stream, count);
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    for (int i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i]) || (i > 0 && !(keys[i - 1] < keys[i])))
            return std::nullopt;
    }
    signal.samples.assignSorted(keys, values);
    signal.rebuildVectors();
    return signal;
}

} // namespace

bool writeRecoveryFile(QIODevice &device, const RecoveredWork &work)
{
    ChecksumWriter body(&device, checksumAlgorithm);
    QDataStream stream(&body);
    prepare(stream);
    stream << fileMagic << fileVersion << work.keptAt.toMSecsSinceEpoch() << work.sourcePath;
    const bool written = stream.status() == QDataStream::Ok
        && writeSignal(stream, work.document.original)
        && writeSignal(stream, work.document.magnitude)
        && writeSignal(stream, work.document.phase);
    // Taken before the checksum itself is written, which goes to `device` directly and so is not
    // hashed.
    const QByteArray checksum = body.checksum();
    return written && device.write(checksum) == checksum.size();
}

QByteArray recoveryFileContent(const RecoveredWork &work)
{
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    writeRecoveryFile(buffer, work);
    return content;
}

std::optional<RecoveredWork> readRecoveryFileContent(const QByteArray &content)
{
    if (content.size() < checksumBytes)
        return std::nullopt;
    const QByteArray body = content.left(content.size() - checksumBytes);
    if (QCryptographicHash::hash(body, checksumAlgorithm) != content.right(checksumBytes))
        return std::nullopt;

    QDataStream stream(body);
    prepare(stream);
    quint32 magic = 0;
    quint32 version = 0;
    qint64 keptAt = 0;
    RecoveredWork work;
    stream >> magic >> version >> keptAt >> work.sourcePath;
    if (stream.status() != QDataStream::Ok || magic != fileMagic || version != fileVersion)
        return std::nullopt;
    work.keptAt = QDateTime::fromMSecsSinceEpoch(keptAt, Qt::UTC);
    for (Signal *signal :
         {&work.document.original, &work.document.magnitude, &work.document.phase}) {
        // The size of the whole body only caps the sample count, as part of it is already
        // consumed; a shortfall shows in the stream status.
        const std::optional<Signal> read = readSignal(stream, body.size());
        if (!read)
            return std::nullopt;
        *signal = *read;
    }
    // Bytes left over after the third signal make the content invalid, even when the checksum
    // matches.
    if (!stream.atEnd())
        return std::nullopt;
    return work;
}

} // namespace Lore
