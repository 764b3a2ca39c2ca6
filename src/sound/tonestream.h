#ifndef LORE_TONESTREAM_H
#define LORE_TONESTREAM_H

#include "tonegenerator.h"

#include <QIODevice>

namespace Lore {

// The running tone as a read-only stream of 16-bit mono frames in the
// machine's byte order, which an
// audio output pulls from as it needs them. Ends (reads 0 bytes, then
// atEnd()) once a stopped tone has faded out. Opened unbuffered, it renders
// no frame before the output asks for it.
class ToneStream : public QIODevice
{
    Q_OBJECT

public:
    explicit ToneStream(QObject *parent = nullptr);

    ToneGenerator &generator() { return tone; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    ToneGenerator tone;
};

} // namespace Lore

#endif // LORE_TONESTREAM_H
