#ifndef LORE_TONESTREAM_H
#define LORE_TONESTREAM_H

#include <QIODevice>

namespace Lore {

class FrameSource;

// The sound playing (a tone or a clip) as a read-only stream of 16-bit mono
// frames in the machine's byte order, which an audio output pulls from as it
// needs them. Ends (reads 0 bytes, then atEnd()) once its source has
// finished: a stopped sound has faded out, or a clip has come to its end.
// Opened unbuffered, it renders no frame before the output asks for it.
class ToneStream : public QIODevice
{
    Q_OBJECT

public:
    explicit ToneStream(QObject *parent = nullptr);

    // What the stream reads from (not owned); none reads as finished.
    void setSource(FrameSource *frames) { source = frames; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool sourceFinished() const;

    FrameSource *source = nullptr;
};

} // namespace Lore

#endif // LORE_TONESTREAM_H
