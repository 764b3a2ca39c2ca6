/*
 * Checks reading sound files into a `Signal`, by path through `readSoundFile` or from bytes in
 * memory through `readFromMemory`. Most tests write a known tone with `writeTone`, read it back
 * and compare each sample with `expectedSample`. Others damage, truncate or cancel the input, then
 * look at the status and, in most of them, at whether the caller's signal kept its old samples.
 * Files live in a temporary folder that `init` replaces before each test row. Table functions run
 * before `init`, so they cannot count on that folder.
 */
#include "sampledsignal.h"
#include "soundfilereader.h"
#include "soundfilewriter.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Lore;

// Lets `SoundFileError` travel through a test table as a column type. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(Lore::SoundFileError)
using LoreTest::expectedSample;
using LoreTest::writeTone;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a test fed by
// it sees a failed read and not a crash.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The status of reading `content` from memory into `signal`.
SoundFileStatus readFromMemory(const QByteArray &content, Signal &signal,
                               int channel = SoundFileReader::mixOfChannels,
                               qint64 limit = maxSignalSamples,
                               const SignalFileProgress &progress = {})
{
    // Declared before the reader so that it is destroyed after it: the reader holds a pointer to
    // this buffer.
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    SoundFileReader reader(&buffer);
    // When opening fails, `read` is not called, and the status from `open` is what the test gets.
    if (!reader.open())
        return reader.status();
    return reader.read(channel, signal, limit, progress);
}

// The largest difference between the signal's values and the tone's.
double largestError(const Signal &signal, int channel, int channels, int rate)
{
    // An empty signal gives 0, which passes any tolerance, so the tests also check how many
    // samples or frames arrived before they rely on this.
    double largest = 0.0;
    const QVector<double> &values = signal.samples.valueVector();
    for (int n = 0; n < values.size(); ++n)
        largest = std::max(largest, std::abs(values[n] - expectedSample(channel, channels, n, rate)));
    return largest;
}

// A signal that a failed read must leave alone.
Signal earlierSignal()
{
    // Tests compare against a fresh copy of this, so both clearing the samples and replacing them
    // part way would show.
    return Signal({0.0, 1.0, 2.0}, {3.0, -2.0, 7.0});
}

} // namespace

// Qt Test calls each private slot as a test, and one named with `_data` fills the table for the
// slot of the same name. `init` runs before every row, so rows do not see each other's files.
class TestSoundFileReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsTheToneWithinTheFormatsPrecision_data();
    void readsTheToneWithinTheFormatsPrecision();
    void readsTheChannelChosen_data();
    void readsTheChannelChosen();
    void readsOnlyUpToTheLimit_data();
    void readsOnlyUpToTheLimit();
    void readsNothingPastTheLimit();
    void refusesWhatLibsndfileCannotRead_data();
    void refusesWhatLibsndfileCannotRead();
    void refusesSamplesThatAreNotFinite_data();
    void refusesSamplesThatAreNotFinite();
    void cancelLeavesTheSignalAlone();
    void mp3OfAnotherEncoderReadsWhole();

private:
    // Writes the tone into the current row's folder and returns its full path. Needs `init` to
    // have run, since it uses `folder` unchecked.
    QString tonePath(const QString &name, int format, int rate, int channels, qint64 frames);

    // Empty until the first `init`. Replacing the pointer destroys the earlier folder object,
    // which removes its directory and files.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestSoundFileReader::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

QString TestSoundFileReader::tonePath(const QString &name, int format, int rate, int channels,
                                      qint64 frames)
{
    const QString path = folder->filePath(name);
    // QVERIFY returns without a value and so cannot be used in a function that returns a string.
    // Aborting the run keeps a test from going on with a file that was not written.
    if (!writeTone(path, format, rate, channels, frames))
        qFatal("libsndfile cannot write %s", qPrintable(name));
    return path;
}

void TestSoundFileReader::readsTheToneWithinTheFormatsPrecision_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    // The largest error allowed for any sample. For integer formats it is two steps: 16-bit
    // samples have a step of 2^-15 on a scale of -1 to 1, so the row allows 2^-14.
    QTest::addColumn<double>("tolerance");
    // Integer formats: a few steps of their resolution; lossy ones: what
    // their coder keeps of a tone.
    const double lossy = 0.1;
    QTest::newRow("WAV 8-bit 8 kHz mono")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 8000 << 1 << std::ldexp(1.0, -6);
    QTest::newRow("WAV 16-bit 44.1 kHz stereo")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2 << std::ldexp(1.0, -14);
    QTest::newRow("WAV 24-bit 48 kHz 6 channels")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 6 << std::ldexp(1.0, -22);
    QTest::newRow("WAV 32-bit 96 kHz stereo")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 96000 << 2 << std::ldexp(1.0, -30);
    QTest::newRow("WAV float 44.1 kHz mono")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 44100 << 1 << std::ldexp(1.0, -24);
    // Doubles are stored without being rounded to a coarser step, so only the last few bits of
    // arithmetic may differ.
    QTest::newRow("WAV double 96 kHz 6 channels")
        << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_DOUBLE) << 96000 << 6 << 1e-15;
    QTest::newRow("AIFF 8-bit 8 kHz stereo")
        << "a.aiff" << (SF_FORMAT_AIFF | SF_FORMAT_PCM_S8) << 8000 << 2 << std::ldexp(1.0, -6);
    QTest::newRow("AIFF 16-bit 48 kHz 6 channels")
        << "a.aiff" << (SF_FORMAT_AIFF | SF_FORMAT_PCM_16) << 48000 << 6 << std::ldexp(1.0, -14);
    QTest::newRow("AIFF float 96 kHz mono")
        << "a.aiff" << (SF_FORMAT_AIFF | SF_FORMAT_FLOAT) << 96000 << 1 << std::ldexp(1.0, -24);
    QTest::newRow("FLAC 8-bit 8 kHz 6 channels")
        << "a.flac" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_S8) << 8000 << 6 << std::ldexp(1.0, -6);
    QTest::newRow("FLAC 16-bit 44.1 kHz stereo")
        << "a.flac" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << 2 << std::ldexp(1.0, -14);
    QTest::newRow("FLAC 24-bit 96 kHz mono")
        << "a.flac" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 96000 << 1 << std::ldexp(1.0, -22);
    QTest::newRow("Ogg Vorbis 44.1 kHz stereo")
        << "a.ogg" << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << 2 << lossy;
    // Six channels take the sixth as the low-frequency one, which Vorbis
    // cuts above a few hundred hertz.
    QTest::newRow("Ogg Vorbis 48 kHz mono")
        << "a.ogg" << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 48000 << 1 << lossy;
    QTest::newRow("Opus 48 kHz stereo")
        << "a.opus" << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << 48000 << 2 << lossy;
    QTest::newRow("Opus 8 kHz mono")
        << "a.opus" << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << 8000 << 1 << lossy;
    QTest::newRow("MP3 44.1 kHz stereo")
        << "a.mp3" << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 44100 << 2 << lossy;
    QTest::newRow("MP3 48 kHz mono")
        << "a.mp3" << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 48000 << 1 << lossy;
    QTest::newRow("MP3 8 kHz mono")
        << "a.mp3" << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 8000 << 1 << lossy;
}

// A quarter of a second of the tone, mixed and as its last channel: x in
// seconds, n / rate exactly, and the values of the tone.
void TestSoundFileReader::readsTheToneWithinTheFormatsPrecision()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, tolerance);
    // A quarter second gives 2000 frames at 8000 Hz and 11025 at 44100 Hz. All rates in the table
    // divide by four without remainder, so the length is exact.
    const int frames = rate / 4;
    const QString path = tonePath(name, format, rate, channels, frames);
    // For a mono file the last channel is channel 0, so the mix and the single channel must both
    // give the same tone.
    for (int channel : {int(SoundFileReader::mixOfChannels), channels - 1}) {
        Signal signal;
        double readRate = 0;
        // The signal and the rate start afresh for each channel, so a value left from the pass
        // before cannot satisfy the checks.
        const SoundFileStatus status = readSoundFile(path, channel, signal, readRate);
        QVERIFY2(status.ok(), qPrintable(status.reason));
        QCOMPARE(readRate, double(rate));
        // With no limit given, the frames the file holds and the frames read must agree. The lossy
        // formats are held to this too, so no coder padding may appear in the count.
        QCOMPARE(status.fileFrames, qint64(frames));
        QCOMPARE(status.framesRead, qint64(frames));
        QCOMPARE(signal.samples.size(), frames);
        // Keys start at 0, so the last one is one step short of the duration: 2000 frames at 8000
        // Hz end at 1999 / 8000 = 0.249875 s, not 0.25 s.
        QCOMPARE(signal.samples.lastKey(), (frames - 1) / double(rate));
        QCOMPARE(signal.spacing, 1.0 / rate);
        QCOMPARE(signal.keys.size(), frames);
        const double error = largestError(signal, channel, channels, rate);
        QVERIFY2(error <= tolerance, qPrintable(QStringLiteral("channel %1: error %2 > %3")
                                                    .arg(channel).arg(error).arg(tolerance)));
    }
}

void TestSoundFileReader::readsTheChannelChosen_data()
{
    // Channels count from 0, so "channel 6 of 6" asks for index 5. The mix is asked for with the
    // reader's own constant in place of an index.
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("channel");
    QTest::newRow("mono") << 1 << 0;
    QTest::newRow("mono, mixed") << 1 << int(SoundFileReader::mixOfChannels);
    QTest::newRow("left") << 2 << 0;
    QTest::newRow("right") << 2 << 1;
    QTest::newRow("stereo mix") << 2 << int(SoundFileReader::mixOfChannels);
    QTest::newRow("channel 3 of 6") << 6 << 2;
    QTest::newRow("channel 6 of 6") << 6 << 5;
    QTest::newRow("mix of 6") << 6 << int(SoundFileReader::mixOfChannels);
}

// Read from memory, in doubles, so every channel comes back as written.
void TestSoundFileReader::readsTheChannelChosen()
{
    QFETCH(int, channels);
    QFETCH(int, channel);
    const QString path =
        tonePath("a.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 8000, channels, 2000);
    Signal signal;
    const SoundFileStatus status = readFromMemory(contentOf(path), signal, channel);
    QVERIFY2(status.ok(), qPrintable(status.reason));
    QCOMPARE(signal.samples.size(), 2000);
    QVERIFY(largestError(signal, channel, channels, 8000) <= 1e-15);
    // The expected maximum comes from the samples just read, not from the tone, so this checks
    // that `maxValue` agrees with the data beside it.
    const double expectedMax = *std::max_element(signal.samples.valueVector().cbegin(),
                                                 signal.samples.valueVector().cend());
    QCOMPARE(signal.maxValue, expectedMax);
}

void TestSoundFileReader::readsOnlyUpToTheLimit_data()
{
    // The file has 20000 frames. The rows at 19999 and 20000 stand on either side of the point
    // where a read stops counting as shortened.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("framesRead");
    QTest::newRow("below the length") << qint64(1000) << qint64(1000);
    QTest::newRow("one frame short") << qint64(19999) << qint64(19999);
    QTest::newRow("the length") << qint64(20000) << qint64(20000);
    QTest::newRow("beyond the length") << qint64(30000) << qint64(20000);
}

void TestSoundFileReader::readsOnlyUpToTheLimit()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, framesRead);
    const QString path = tonePath("a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 2, 20000);
    Signal signal;
    // Starts at 0 so that a progress function that is never called fails the comparison below.
    qint64 total = 0;
    const SoundFileStatus status =
        readFromMemory(contentOf(path), signal, 1, limit, [&total](qint64, qint64 of) {
            // The second progress argument is the number of frames this read will deliver, not the
            // file's length: with a limit of 1000 it must be 1000, while a limit of 30000 gives
            // 20000.
            total = of;
            return true;
        });
    QVERIFY2(status.ok(), qPrintable(status.reason));
    // The full length is reported even when the limit cuts the read short, which is how
    // `isShortened` can tell the two apart.
    QCOMPARE(status.fileFrames, qint64(20000));
    QCOMPARE(status.framesRead, framesRead);
    QCOMPARE(status.isShortened(), framesRead < 20000);
    QCOMPARE(qint64(signal.samples.size()), framesRead);
    QCOMPARE(total, framesRead);
    QVERIFY(largestError(signal, 1, 2, 8000) <= std::ldexp(1.0, -14));
}

// The second half of a FLAC file is damaged: read up to a limit well before
// it, the sound reads as if whole; read on, it is refused.
void TestSoundFileReader::readsNothingPastTheLimit()
{
    const QString path = tonePath("a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 40000);
    QByteArray content = contentOf(path);
    // XOR with a nonzero value changes every byte it touches, and a step of 7 spreads the damage
    // over the whole second half. The header at the start stays intact.
    for (int i = content.size() / 2; i < content.size(); i += 7)
        content[i] = char(content[i] ^ 0x5a);
    Signal signal;
    // 4000 of 40000 frames is the first tenth of the sound, far from the damage that begins at the
    // middle of the bytes.
    const SoundFileStatus first = readFromMemory(content, signal, 0, 4000);
    QVERIFY2(first.ok(), qPrintable(first.reason));
    QCOMPARE(first.framesRead, qint64(4000));
    QVERIFY(first.isShortened());
    QVERIFY(largestError(signal, 0, 1, 8000) <= std::ldexp(1.0, -14));
    QVERIFY(readFromMemory(content, signal, 0, 40000).error == SoundFileError::EndsEarly);
}

void TestSoundFileReader::refusesWhatLibsndfileCannotRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SoundFileError>("error");
    // Qt Test runs this function before `init`, so `folder` may be null or belong to an earlier
    // test. The process id keeps test programs running at the same time from sharing the file.
    const QString path = QDir::temp().filePath(
        QStringLiteral("tst_soundfilereader-%1.wav").arg(QCoreApplication::applicationPid()));
    QVERIFY(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1000));
    const QByteArray wav = contentOf(path);
    // The same path is written three times. Each content is copied into memory before the next
    // write, so the file can be removed before any row runs.
    QVERIFY(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 0));
    const QByteArray noFrames = contentOf(path);
    QVERIFY(writeTone(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 20000));
    const QByteArray flac = contentOf(path);
    QFile::remove(path);

    QByteArray unknownEncoding = wav;
    // The tag is stored low byte first, hence 0x34 before 0x12. It sits at offset 20, after 12
    // bytes of RIFF header and 8 bytes of chunk header.
    unknownEncoding[20] = '\x34'; // the format tag of the fmt chunk: 0x1234
    unknownEncoding[21] = '\x12';
    QByteArray damagedFlac = flac;
    for (int i = damagedFlac.size() / 2; i < damagedFlac.size(); i += 7)
        damagedFlac[i] = char(damagedFlac[i] ^ 0x5a);

    QTest::newRow("empty") << QByteArray() << SoundFileError::Unreadable;
    QTest::newRow("not sound at all") << QByteArray("0 1\n1 0.5\n2 -1\n") << SoundFileError::Unreadable;
    // The 16 bytes of format data start at offset 20 and end at 36, so 30 bytes stop in the middle
    // of them.
    QTest::newRow("header cut short") << wav.left(30) << SoundFileError::Unreadable;
    QTest::newRow("unknown encoding") << unknownEncoding << SoundFileError::Unreadable;
    // The header survives and still announces 20000 frames, so the file opens and the failure
    // comes only while reading. That is why the error differs from the rows above.
    QTest::newRow("FLAC cut short") << flac.left(flac.size() / 2) << SoundFileError::EndsEarly;
    QTest::newRow("damaged FLAC frames") << damagedFlac << SoundFileError::EndsEarly;
    QTest::newRow("no frames") << noFrames << SoundFileError::NoFrames;
}

void TestSoundFileReader::refusesWhatLibsndfileCannotRead()
{
    QFETCH(QByteArray, content);
    QFETCH(SoundFileError, error);
    Signal signal = earlierSignal();
    const SoundFileStatus status = readFromMemory(content, signal);
    // The message carries the number and the reason, since a bare comparison of the enum would not
    // show which error came back.
    QVERIFY2(status.error == error, qPrintable(QStringLiteral("error %1 (%2)")
                                                   .arg(int(status.error))
                                                   .arg(status.reason)));
    // Only `Unreadable` comes with a reason text. For the other errors in the table it must be
    // empty.
    QCOMPARE(status.reason.isEmpty(), error != SoundFileError::Unreadable);
    // A refused file must not also count as shortened, even where it ended early, because
    // shortening means a successful read stopped by the limit.
    QVERIFY(!status.isShortened());
    QCOMPARE(signal.samples, earlierSignal().samples);
}

void TestSoundFileReader::refusesSamplesThatAreNotFinite_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
}

void TestSoundFileReader::refusesSamplesThatAreNotFinite()
{
    QFETCH(float, value);
    const QString path = folder->filePath("a.wav");
    // The bad value stands between two finite ones, so the reader has to look at each sample, not
    // just the first or last.
    QVERIFY(LoreTest::writeFloatSamples(path, 8000, {0.5f, value, -0.5f}));
    Signal signal = earlierSignal();
    double rate = 0;
    QVERIFY(readSoundFile(path, 0, signal, rate).error == SoundFileError::BadValue);
    QCOMPARE(signal.samples, earlierSignal().samples);
    // Overwrites the same file. The refusal is for values that are not finite, so a sample far
    // outside -1 to 1 must still be accepted.
    QVERIFY(LoreTest::writeFloatSamples(path, 8000, {0.5f, 1e30f, -0.5f}));
    QVERIFY2(readSoundFile(path, 0, signal, rate).ok(), "large but finite values are read");
    // Compared with the float widened to double, because 1e30 has no exact float form and the
    // literal 1e30 would be a slightly different number.
    QCOMPARE(signal.maxValue, double(1e30f));
}

void TestSoundFileReader::cancelLeavesTheSignalAlone()
{
    // Long enough for progress to be reported at least once between the middle and the end, which
    // the bounds on `stoppedAt` require.
    const QString path = tonePath("a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 200000);
    Signal signal = earlierSignal();
    qint64 stoppedAt = -1;
    const SoundFileStatus status = readFromMemory(
        contentOf(path), signal, 0, maxSignalSamples, [&stoppedAt](qint64 done, qint64) {
            // Returning true lets the read go on and false cancels it. By then at least half the
            // frames are done, so there is partial data that must not reach the signal.
            if (done < 100000)
                return true;
            stoppedAt = done;
            return false;
        });
    QVERIFY(status.error == SoundFileError::Cancelled);
    // `stoppedAt` would still be -1 if the progress function had never refused.
    QVERIFY2(stoppedAt >= 100000 && stoppedAt < 200000, qPrintable(QString::number(stoppedAt)));
    QCOMPARE(signal.samples, earlierSignal().samples);
}

// LAME (through sox) writes an MP3 whose header announces more frames than
// its frames decode to; the decoded frames are the sound, not a damaged file.
void TestSoundFileReader::mp3OfAnotherEncoderReadsWhole()
{
    const QString path = folder->filePath("lame.mp3");
    QProcess sox;
    // Generates two seconds of a mono 1000 Hz sine at half volume, with `-n` standing for no input
    // file.
    sox.start("sox", {"-n", "-r", "44100", "-c", "1", path, "synth", "2", "sine", "1000", "vol",
                      "0.5"});
    // A missing sox also ends here, since waiting on a process that never started returns false.
    // The test then fails and is not skipped.
    QVERIFY2(sox.waitForFinished(60000) && sox.exitCode() == 0, "sox cannot write MP3");
    Signal signal;
    double rate = 0;
    const SoundFileStatus status = readSoundFile(path, 0, signal, rate);
    QVERIFY(status.ok());
    QVERIFY(!status.isShortened());
    QCOMPARE(rate, 44100.0);
    // Two seconds, give or take the encoder's padding.
    QVERIFY2(std::abs(signal.samples.size() - 88200) < 2 * 1152,
             qPrintable(QString::number(signal.samples.size())));
    // Half volume puts the peak near 0.5, and a tenth either way leaves room for what lossy coding
    // changes.
    QVERIFY(signal.maxValue > 0.45 && signal.maxValue < 0.55);
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSoundFileReader)
#include "tst_soundfilereader.moc"
