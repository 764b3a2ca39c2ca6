#ifndef LORE_TONEPLAYER_H
#define LORE_TONEPLAYER_H

#include <QObject>

class QThread;

namespace Lore {

class ToneOutput;
class ToneShape;
struct SoundClip;

// Plays on the desktop's default audio output a tone until stopped, or a
// clip of sound once to its end; a new tone shape given while a tone plays
// is heard at once, a new clip given while a clip plays starts from its
// start. Without an audio output, or when the output refuses to start,
// play() says so and nothing plays; it never waits for a device. The output
// is fed from a thread of its own, so a window busy drawing never leaves it
// without sound.
class TonePlayer : public QObject
{
    Q_OBJECT

public:
    enum class Output { DefaultDevice, None };
    enum class Result { Playing, NoDevice, DeviceFailed };

    // `output` None plays on no device, as on a machine without sound.
    explicit TonePlayer(Output output = Output::DefaultDevice, QObject *parent = nullptr);
    ~TonePlayer() override;

    // The 16-bit mono frame rate the output takes for a tone.
    static int sampleRate();

    Result play(const ToneShape &shape);
    Result play(const SoundClip &clip);
    // While a tone plays: crossfades to `shape`.
    void setShape(const ToneShape &shape);
    // Fades out and then releases the device.
    void stop();
    // Until stopped, or until a clip has been played to its end.
    bool isPlaying() const { return playing; }

signals:
    void playingChanged(bool playing);

private:
    template <typename Sound>
    Result start(const Sound &sound);
    void followRelease();

    Output outputChoice;
    QThread *thread;
    ToneOutput *output;
    bool playing = false;
};

} // namespace Lore

#endif // LORE_TONEPLAYER_H
