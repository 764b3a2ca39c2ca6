#include "recoveredwork.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include <cmath>

namespace Lore {

namespace {

const quint32 fileMagic = 0x574c5257; // "WLRW"
const quint32 fileVersion = 1;
const QCryptographicHash::Algorithm checksumAlgorithm = QCryptographicHash::Sha256;
const int checksumBytes = 32;
const int bytesPerSample = 2 * int(sizeof(double));

void prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void writeSignal(QDataStream &stream, const Signal &signal)
{
    stream << qint64(signal.samples.size()) << signal.spacing << signal.minValue
           << signal.maxValue;
    for (double key : signal.samples.keyVector())
        stream << key;
    for (double value : signal.samples.valueVector())
        stream << value;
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

QByteArray recoveryFileContent(const RecoveredWork &work)
{
    QByteArray content;
    {
        QDataStream stream(&content, QIODevice::WriteOnly);
        prepare(stream);
        stream << fileMagic << fileVersion << work.keptAt.toMSecsSinceEpoch() << work.sourcePath;
        writeSignal(stream, work.document.original);
        writeSignal(stream, work.document.magnitude);
        writeSignal(stream, work.document.phase);
    }
    return content + QCryptographicHash::hash(content, checksumAlgorithm);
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
        const std::optional<Signal> read = readSignal(stream, body.size());
        if (!read)
            return std::nullopt;
        *signal = *read;
    }
    if (!stream.atEnd())
        return std::nullopt;
    return work;
}

} // namespace Lore
