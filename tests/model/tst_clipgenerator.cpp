#include "clipgenerator.h"
#include "wavewriter.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Lore;

namespace {

constexpr int rate = 8000;     // frames per second of the clips
constexpr int fadeFrames = 80; // 0.01 s at that rate

// `count` frames of a sine at `frequency` Hz, peaking at `peak` (16-bit units).
SoundClip sineClip(int count, double frequency, int peak)
{
    SoundClip clip;
    clip.sampleRate = rate;
    for (int i = 0; i < count; ++i)
        clip.samples.append(qint16(std::lround(peak * std::sin(2.0 * M_PI * frequency * i / rate))));
    return clip;
}

// Everything the generator renders, `chunk` frames at a time, up to `limit`.
QVector<qint16> renderAll(ClipGenerator &generator, int chunk, int limit = 100000)
{
    QVector<qint16> all;
    QVector<qint16> out(chunk);
    while (all.size() < limit) {
        const int written = generator.render(out.data(), chunk);
        if (written == 0)
            break;
        all += out.mid(0, written);
    }
    return all;
}

int largestStep(const QVector<qint16> &frames)
{
    int step = 0;
    for (int i = 1; i < frames.size(); ++i)
        step = std::max(step, std::abs(frames[i] - frames[i - 1]));
    return step;
}

} // namespace

class TestClipGenerator : public QObject
{
    Q_OBJECT

private slots:
    void playsTheClipOnceAsItIs_data();
    void playsTheClipOnceAsItIs();
    void stopFadesOut();
    void restartPlaysTheNewClipFromItsStart();
    void waveFileRefusedWithTheReason();
};

void TestClipGenerator::playsTheClipOnceAsItIs_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("frame by frame") << 1;
    QTest::newRow("odd chunks") << 777;
    QTest::newRow("more than the clip") << 10000;
}

// Every sample as it is, from the first (no fade in) to the last; then the
// clip is over.
void TestClipGenerator::playsTheClipOnceAsItIs()
{
    QFETCH(int, chunk);
    const SoundClip clip = sineClip(4000, 440.0, 30000);
    ClipGenerator generator(0.01);
    QVERIFY(!generator.isPlaying());
    generator.start(clip);
    QVERIFY(generator.isPlaying());
    QCOMPARE(generator.sampleRate(), rate);
    const QVector<qint16> played = renderAll(generator, chunk);
    QCOMPARE(played, clip.samples);
    QCOMPARE(generator.framesRendered(), qint64(clip.samples.size()));
    QVERIFY(generator.isFinished());
    QVERIFY(!generator.isPlaying());
}

// Stop fades the clip out over the fade time, without a step larger than
// the clip's own, and then nothing more is rendered.
void TestClipGenerator::stopFadesOut()
{
    const SoundClip clip = sineClip(4000, 440.0, 30000);
    ClipGenerator generator(0.01);
    generator.start(clip);
    QVector<qint16> before(1000);
    QCOMPARE(generator.render(before.data(), before.size()), 1000);
    QCOMPARE(before, clip.samples.mid(0, 1000));
    generator.stop();
    QVERIFY(!generator.isPlaying());
    const QVector<qint16> fade = renderAll(generator, 64);
    QCOMPARE(fade.size(), fadeFrames);
    QCOMPARE(fade.last(), qint16(0));
    QVERIFY(std::abs(fade[fadeFrames / 2]) <= std::abs(clip.samples[1000 + fadeFrames / 2]) / 2 + 1);
    QVERIFY(largestStep(before + fade) <= largestStep(clip.samples) + 1);
    QVERIFY(generator.isFinished());
}

// A new clip given while one plays starts from its first frame: once the
// crossfade is over, every frame is the new clip's, counted from its start,
// and the change makes no step larger than those of the clips themselves.
void TestClipGenerator::restartPlaysTheNewClipFromItsStart()
{
    const SoundClip first = sineClip(4000, 440.0, 30000);
    const SoundClip second = sineClip(3000, 300.0, 20000);
    ClipGenerator generator(0.01);
    generator.start(first);
    QVector<qint16> before(2345);
    generator.render(before.data(), before.size());
    generator.restart(second);
    QVERIFY(generator.isPlaying());
    const QVector<qint16> after = renderAll(generator, 500);
    QCOMPARE(after.size(), second.samples.size());
    QCOMPARE(after.mid(fadeFrames), second.samples.mid(fadeFrames));
    const int clipStep = std::max(largestStep(first.samples), largestStep(second.samples));
    QVERIFY2(largestStep(before + after) <= clipStep + 1,
             qPrintable(QStringLiteral("%1 against %2").arg(largestStep(before + after)).arg(clipStep)));
}

// A rate libsndfile cannot write gives no file, and libsndfile's reason.
void TestClipGenerator::waveFileRefusedWithTheReason()
{
    QString error;
    QVERIFY(waveFile({0.0, 0.5}, 0, WaveEncoding::Pcm16, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(!waveFile({0.0, 0.5}, rate, WaveEncoding::Pcm16).isEmpty());
}

QTEST_GUILESS_MAIN(TestClipGenerator)
#include "tst_clipgenerator.moc"
