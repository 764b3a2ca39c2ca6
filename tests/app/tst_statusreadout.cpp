/*
 * Compares the texts shown for spectrum components, samples, signals, sounds and file troubles
 * with exact expected strings. Most tests are driven by tables: a row gives the arguments or the
 * fields of a status, the test function hands them to the function in namespace Lore and compares
 * the returned text. The tests share no state, so they can run singly or in another order. Saving
 * failures and translations also need the real file system: a temporary folder with a named pipe,
 * and the folder of language files. The last test gathers the warning texts again, built in, in
 * English and in German, and compares the three lists index by index.
 */
#include "localization.h"
#include "sampledsignal.h"
#include "signalfile.h"
#include "soundfilereader.h"
#include "statusreadout.h"
#include "warningtexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include <sys/stat.h>

using namespace Lore;

// Lets a FrequencyScale travel through QVariant as a column of test data. The macro has to stand
// outside any namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(Lore::FrequencyScale)

class TestStatusReadout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table and its namesake then
    // runs once per row. Renaming one of a pair without the other breaks the link.
    void spectrumReadout_data();
    void spectrumReadout();
    void physicalFrequencyReadout_data();
    void physicalFrequencyReadout();
    void signalReadout_data();
    void signalReadout();
    void signalSummary_data();
    void signalSummary();
    void soundSummary_data();
    void soundSummary();
    void sampleValueAt();
    void openFailureText_data();
    void openFailureText();
    void openNoticesText_data();
    void openNoticesText();
    void soundFailureText_data();
    void soundFailureText();
    void soundShortenedText();
    void saveFailureText();
    void warningsFollowTheLanguage();
};

// Magnitude and phase are turned into real and imaginary part with three decimals. The expected
// column leaves out the prefix common to the rows, which the test function puts in front.
void TestStatusReadout::spectrumReadout_data()
{
    // The nearest double to pi, not pi itself: its sine is about 1.2e-16, so the first row's
    // imaginary part is a tiny 2.4e-16 that has to read as +0.000.
    const double pi = std::acos(-1.0);
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("phase");
    // Plain literals streamed into a row become QString in Qt Test, so they match this column's
    // type.
    QTest::addColumn<QString>("expected");
    QTest::newRow("x 3, magnitude 2, phase pi") << 3.0 << 2.0 << pi << "(3, -2.000+0.000i)";
    QTest::newRow("x -3, magnitude 1, phase -pi/2") << -3.0 << 1.0 << -pi / 2 << "(-3, 0.000-1.000i)";
    QTest::newRow("phase 0") << 0.0 << 1.5 << 0.0 << "(0, 1.500+0.000i)";
    // The sine of -0.0 is -0.0, which ordinary number formatting would write as -0.000; the sign
    // expected is a plus.
    QTest::newRow("phase -0") << 0.0 << 1.5 << -0.0 << "(0, 1.500+0.000i)";
    // The imaginary part is -1e-17: below zero, yet zero at three decimals, so its minus sign must
    // go too.
    QTest::newRow("tiny negative imaginary part") << 1.0 << 1e-17 << -pi / 2 << "(1, 0.000+0.000i)";
    QTest::newRow("tiny negative real part") << 1.0 << 1e-17 << pi << "(1, 0.000+0.000i)";
    // cos(-2.5) is about -0.801 and sin(-2.5) about -0.598, so the parts are -0.00032 and
    // -0.00024. Both round to zero and lose their sign.
    QTest::newRow("parts that round to zero from below") << 2.0 << 0.0004 << -2.5
        << "(2, 0.000+0.000i)";
    // Twice the magnitude of the row before: -0.00064 rounds to -0.001 and keeps its minus, while
    // -0.00048 rounds to zero and loses it. The sign thus follows the rounded value, not the exact
    // one.
    QTest::newRow("real part rounds away from zero, imaginary to zero") << 2.0 << 0.0008 << -2.5
        << "(2, -0.001+0.000i)";
    // A whole x is written without decimals, any other with six.
    QTest::newRow("x not whole") << 2.5 << 1.0 << 0.0 << "(2.500000, 1.000+0.000i)";
}

void TestStatusReadout::spectrumReadout()
{
    // QFETCH finds a column by the variable's name, and the type must be the very one given to
    // addColumn.
    QFETCH(double, x);
    QFETCH(double, magnitude);
    QFETCH(double, phase);
    QFETCH(QString, expected);
    // The qualification is needed: inside this class the plain name means the test slot, which
    // hides the function in Lore. The same holds for the other tests named after what they test.
    QCOMPARE(Lore::spectrumReadout(x, magnitude, phase),
             QStringLiteral("(\u03c9, F(\u03c9)) = ") + expected);
}

// Each row gives two texts for one position: the start of the full readout, up to where the
// component's value begins, and the short header with the frequency alone.
void TestStatusReadout::physicalFrequencyReadout_data()
{
    QTest::addColumn<Lore::FrequencyScale>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("header");
    using Lore::FrequencyScale;
    // One index step is the sampling rate over the sample count, 1000 / 64 = 15.625 Hz, so index 8
    // lies at 125 Hz and index -1 at -15.625 Hz.
    const FrequencyScale milliseconds64 = FrequencyScale::hertz(64, 1000.0);
    QTest::newRow("index 3") << FrequencyScale() << 3.0 << "(\u03c9, F(\u03c9)) = (3, "
                             << "\u03c9 = 3";
    QTest::newRow("64 samples at 1 kHz, index 8") << milliseconds64 << 8.0
                                                  << "(f, F(f)) = (125 Hz, " << "f = 125 Hz";
    QTest::newRow("64 samples at 1 kHz, index -1") << milliseconds64 << -1.0
                                                   << "(f, F(f)) = (-15.625 Hz, "
                                                   << "f = -15.625 Hz";
    // A negative zero index must not read as -0 Hz.
    QTest::newRow("64 samples at 1 kHz, index -0") << milliseconds64 << -0.0
                                                   << "(f, F(f)) = (0 Hz, " << "f = 0 Hz";
    // 44100 / 1024 is 43.06640625, which is shown with six significant digits.
    QTest::newRow("1024 samples at 44.1 kHz, index 1")
        << FrequencyScale::hertz(1024, 44100.0) << 1.0 << "(f, F(f)) = (43.0664 Hz, "
        << "f = 43.0664 Hz";
    // Where x is not time the frequency has no unit: a step is 1 / (16 * 0.5) = 0.125, so index 3
    // gives 0.375 and index -4 gives -0.5.
    QTest::newRow("16 samples 0.5 apart, index 3") << FrequencyScale::perUnitOfX(16, 0.5) << 3.0
                                                   << "(f, F(f)) = (0.375, " << "f = 0.375";
    QTest::newRow("16 samples 0.5 apart, index -4") << FrequencyScale::perUnitOfX(16, 0.5) << -4.0
                                                    << "(f, F(f)) = (-0.5, " << "f = -0.5";
}

// The component's value reads as before whatever the unit of its frequency.
void TestStatusReadout::physicalFrequencyReadout()
{
    QFETCH(Lore::FrequencyScale, scale);
    QFETCH(double, x);
    QFETCH(QString, readout);
    QFETCH(QString, header);
    const double pi = std::acos(-1.0);
    // Magnitude 2 at phase pi is the component of the first row of spectrumReadout_data, so its
    // value must read the same here after either label.
    QCOMPARE(Lore::spectrumReadout(x, 2.0, pi, scale), readout + "-2.000+0.000i)");
    QCOMPARE(Lore::frequencyText(x, scale), header);
}

// integerX drops the decimals of x only if x is whole: 3 becomes "3", but 0.25 stays "0.250000".
// The y value has six decimals either way.
void TestStatusReadout::signalReadout_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("integerX");
    QTest::addColumn<QString>("expected");
    QTest::newRow("original, whole x") << 3.0 << 0.5 << false << "(3.000000; 0.500000)";
    QTest::newRow("filtered, whole x") << 3.0 << 0.5 << true << "(3; 0.500000)";
    QTest::newRow("original, x not whole") << 0.25 << -1.0 << false << "(0.250000; -1.000000)";
    QTest::newRow("filtered, x not whole") << 0.25 << -1.0 << true << "(0.250000; -1.000000)";
    QTest::newRow("filtered, negative whole x") << -4.0 << 2.0 << true << "(-4; 2.000000)";
    // Written as a whole number, -0.0 must lose its sign.
    QTest::newRow("filtered, x -0") << -0.0 << 2.0 << true << "(0; 2.000000)";
}

void TestStatusReadout::signalReadout()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, integerX);
    QFETCH(QString, expected);
    QCOMPARE(Lore::signalReadout(x, y, integerX), expected);
}

void TestStatusReadout::signalSummary_data()
{
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole step") << 16 << 1.0 << QString::fromUtf8("N = 16 \u00b7 \u0394x = 1");
    QTest::newRow("half step") << 4 << 0.5 << QString::fromUtf8("N = 4 \u00b7 \u0394x = 0.5");
    // The step is written with the fewest digits that read back as the same double: 0.1 stays
    // short, while 1.0 / 3.0 in the next row takes sixteen digits.
    QTest::newRow("shortest exact form") << 3 << 0.1 << QString::fromUtf8("N = 3 \u00b7 \u0394x = 0.1");
    QTest::newRow("all digits needed") << 2 << 1.0 / 3.0
                                       << QString::fromUtf8("N = 2 \u00b7 \u0394x = 0.3333333333333333");
    // The sign of the step is kept, not turned into a distance.
    QTest::newRow("negative step of an unsorted file")
        << 5 << -2.0 << QString::fromUtf8("N = 5 \u00b7 \u0394x = -2");
    QTest::newRow("empty drawing") << 0 << 1.0 << QString::fromUtf8("N = 0 \u00b7 \u0394x = 1");
}

void TestStatusReadout::signalSummary()
{
    QFETCH(int, sampleCount);
    QFETCH(double, spacing);
    QFETCH(QString, expected);
    QCOMPARE(Lore::signalSummary(sampleCount, spacing), expected);
}

// The duration is the sample count over the rate, with three decimals: 10000000 / 96000 =
// 104.1666... is rounded up to 104.167.
void TestStatusReadout::soundSummary_data()
{
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a quarter second") << 2000 << 8000.0 << QString::fromUtf8("N = 2000 \u00b7 8000 Hz \u00b7 0.250 s");
    QTest::newRow("three minutes of CD sound")
        << 7938000 << 44100.0 << QString::fromUtf8("N = 7938000 \u00b7 44100 Hz \u00b7 180.000 s");
    QTest::newRow("rounded to milliseconds")
        << 10000000 << 96000.0 << QString::fromUtf8("N = 10000000 \u00b7 96000 Hz \u00b7 104.167 s");
    // The rate keeps its fraction, and a single sample, lasting about 0.000045 s, reads as 0.000
    // s.
    QTest::newRow("a rate with a fraction")
        << 1 << 22050.5 << QString::fromUtf8("N = 1 \u00b7 22050.5 Hz \u00b7 0.000 s");
}

void TestStatusReadout::soundSummary()
{
    QFETCH(int, sampleCount);
    QFETCH(double, rate);
    // QTEST fetches the expected column by its name, so it needs no QFETCH of its own.
    QTEST(Lore::soundSummary(sampleCount, rate), "expected");
}

void TestStatusReadout::sampleValueAt()
{
    // The samples are given out of order on purpose of the index: it counts by rising x, so index
    // 0 is x = 1 with value 10 and index 2 is x = 3 with value 30.
    const Signal signal({3, 1, 2}, {30, 10, 20});
    QCOMPARE(Lore::sampleValueAt(signal, 0), 10.0);
    QCOMPARE(Lore::sampleValueAt(signal, 2), 30.0);
    // Valid indices end at 2; the count itself and -1 yield 0.0 instead of reading outside the
    // samples.
    QCOMPARE(Lore::sampleValueAt(signal, 3), 0.0);
    QCOMPARE(Lore::sampleValueAt(signal, -1), 0.0);
}

void TestStatusReadout::openFailureText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");

    // Stores the error as an int, which needs no metatype declaration; the test function casts it
    // back.
    const auto row = [](const char *name, SignalFileError error, int line, const char *text) {
        QTest::newRow(name) << static_cast<int>(error) << line << QString::fromUtf8(text);
    };
    row("bad line", SignalFileError::BadLine, 7,
        "\"/data/a%2.txt\" is not a signal file: line 7 could not be read. Each line: x and y, "
        "separated by blanks; decimal point.");
    row("out of range", SignalFileError::OutOfRange, 3,
        "\"/data/a%2.txt\" is not a signal file: a value on line 3 is out of range.");
    // Only the two errors above name a line; from here on the 0 is a filler that must not show in
    // the text.
    row("cannot open", SignalFileError::CannotOpen, 0, "\"/data/a%2.txt\" could not be opened.");
    row("folder", SignalFileError::Folder, 0, "\"/data/a%2.txt\" is a folder, not a signal file.");
    row("not a regular file", SignalFileError::NotRegularFile, 0,
        "\"/data/a%2.txt\" is not a regular file but a device or a pipe; only regular files "
        "are opened.");
    row("too large", SignalFileError::TooLarge, 0,
        "\"/data/a%2.txt\" is larger than 512 MiB, the largest signal file that is opened.");
}

// A "%2" in the file name stays as it is.
void TestStatusReadout::openFailureText()
{
    QFETCH(int, error);
    QFETCH(int, line);
    SignalFileStatus status;
    status.error = static_cast<SignalFileError>(error);
    status.line = line;
    // With chained QString::arg calls, the line number would also replace the "%2" inside the name
    // just inserted, turning a%2.txt into a7.txt. The path need not exist, as the status alone
    // decides the text.
    QTEST(Lore::openFailureText(QStringLiteral("/data/a%2.txt"), status), "expected");
}

// A line number of 0 means that the notice does not apply.
void TestStatusReadout::openNoticesText_data()
{
    QTest::addColumn<int>("trailingTextLine");
    QTest::addColumn<int>("repeatedXLine");
    QTest::addColumn<int>("unevenSpacingLine");
    QTest::addColumn<QString>("expected");

    const QString opened = QStringLiteral("\"/data/a%2.txt\" was opened, but it may not hold what was meant:");
    const QString trailing = QStringLiteral("Line 2 has text after its two numbers, which was left out "
                                            "(numbers take a decimal point).");
    const QString repeated = QStringLiteral("Line 5 gives an x that an earlier line gave too; the "
                                            "later value was kept.");
    const QString uneven = QStringLiteral("The x values are not evenly spaced (line 9); the spectrum "
                                          "takes them as evenly spaced.");
    // With nothing to report the text is empty, without even the opening sentence.
    QTest::newRow("none") << 0 << 0 << 0 << QString();
    QTest::newRow("text after the numbers") << 2 << 0 << 0 << opened + '\n' + trailing;
    QTest::newRow("repeated x") << 0 << 5 << 0 << opened + '\n' + repeated;
    QTest::newRow("uneven spacing") << 0 << 0 << 9 << opened + '\n' + uneven;
    // The notices keep this order, one per line. Three different line numbers would reveal a
    // number put into the wrong notice.
    QTest::newRow("all three") << 2 << 5 << 9
                               << QStringList{opened, trailing, repeated, uneven}.join('\n');
}

void TestStatusReadout::openNoticesText()
{
    SignalFileStatus status;
    QFETCH(int, trailingTextLine);
    QFETCH(int, repeatedXLine);
    QFETCH(int, unevenSpacingLine);
    status.trailingTextLine = trailingTextLine;
    status.repeatedXLine = repeatedXLine;
    status.unevenSpacingLine = unevenSpacingLine;
    QTEST(Lore::openNoticesText(QStringLiteral("/data/a%2.txt"), status), "expected");
}

void TestStatusReadout::soundFailureText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("libsndfile's reason") << int(SoundFileError::Unreadable)
        << "\"/data/a%2.wav\" could not be read as sound: File contains data in an unknown format.";
    QTest::newRow("no frames") << int(SoundFileError::NoFrames)
                               << "\"/data/a%2.wav\" holds no sound: it has no samples.";
    QTest::newRow("ends early") << int(SoundFileError::EndsEarly)
        << "\"/data/a%2.wav\" ends after 8192 of the 20000 samples it announces: it is cut short "
           "or damaged.";
    QTest::newRow("not finite") << int(SoundFileError::BadValue)
        << "\"/data/a%2.wav\" holds samples that are not finite numbers.";
}

// A "%2" in the file name stays as it is.
void TestStatusReadout::soundFailureText()
{
    QFETCH(int, error);
    SoundFileStatus status;
    status.error = static_cast<SoundFileError>(error);
    // The fields are filled for every row, whatever its error; the expected texts show which of
    // them each error uses.
    status.reason = QStringLiteral("File contains data in an unknown format.");
    status.fileFrames = 20000;
    status.framesRead = 8192;
    QTEST(Lore::soundFailureText(QStringLiteral("/data/a%2.wav"), status), "expected");
}

void TestStatusReadout::soundShortenedText()
{
    SoundFileStatus status;
    status.fileFrames = 12345678;
    status.framesRead = 10000000;
    // Unlike the failure texts, this one quotes the file name without its folder.
    QCOMPARE(Lore::soundShortenedText(QStringLiteral("/data/long %2.wav"), status),
             QStringLiteral("Only the first 10000000 of the 12345678 samples of \"long %2.wav\" were "
                            "opened, the most a signal may hold."));
}

void TestStatusReadout::saveFailureText()
{
    // The reason is found by looking at the path itself, so the test needs a real folder, a real
    // pipe and a path whose parent was never created.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath("missing/out.txt");
    QCOMPARE(Lore::saveFailureText(missing),
             "The filtered signal could not be saved to \"" + missing
                 + "\". The folder does not exist.");
    QVERIFY(Lore::saveFailureText(folder.path()).endsWith("It is a folder."));
    const QString fifo = folder.filePath("pipe");
    // Nothing opens the other end of this pipe, so a blocking open of it would hang the test; the
    // reason has to be found without one.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(Lore::saveFailureText(fifo).endsWith("It is not a regular file but a device or a pipe."));
}

// The shipped English file says exactly what the built-in texts say, and
// another language's file replaces every one of them.
void TestStatusReadout::warningsFollowTheLanguage()
{
    Localization store;
    QVERIFY(store.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
    // Yields the node holding a language's warnings, or null if the language, the window or the
    // element is not found.
    const auto warningsOf = [&store](const QString &language) {
        std::unique_ptr<LocalizationNode> warnings;
        if (store.selectLanguage(language)) {
            const auto window = store.currentLanguage()->findWindow(QStringLiteral("MainWindow"));
            if (window)
                warnings = window->findUIElement(QStringLiteral("warnings"));
        }
        return warnings;
    };
    // This node is still used after the next line has switched the store to Deutsch, so it must
    // keep its English texts.
    const std::unique_ptr<LocalizationNode> english = warningsOf(QStringLiteral("English"));
    const std::unique_ptr<LocalizationNode> german = warningsOf(QStringLiteral("Deutsch"));
    // A failed QVERIFY leaves the test, so the raw pointers passed on below are never null.
    QVERIFY(english);
    QVERIFY(german);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fifo = folder.filePath("pipe");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The three lists grow in step: one index means the same warning in each. The titles take 0
    // and 1.
    QStringList texts{Lore::openWarningTitle(), Lore::saveWarningTitle()};
    QStringList englishTexts{Lore::openWarningTitle(english.get()),
                             Lore::saveWarningTitle(english.get())};
    QStringList germanTexts{Lore::openWarningTitle(german.get()),
                            Lore::saveWarningTitle(german.get())};
    // A missing folder, a folder and a pipe give the three reasons for a failed save, at indices 2
    // to 4.
    for (const QString &path : {folder.filePath("missing/out.txt"), folder.path(), fifo}) {
        texts << Lore::saveFailureText(path);
        englishTexts << Lore::saveFailureText(path, english.get());
        germanTexts << Lore::saveFailureText(path, german.get());
    }
    // Indices 5 to 10, in the order listed here; the check of index 10 below relies on it.
    for (SignalFileError error :
         {SignalFileError::CannotOpen, SignalFileError::Folder, SignalFileError::NotRegularFile,
          SignalFileError::TooLarge, SignalFileError::BadLine, SignalFileError::OutOfRange}) {
        SignalFileStatus status;
        status.error = error;
        status.line = 4;
        texts << Lore::openFailureText(QStringLiteral("/data/a.txt"), status);
        englishTexts << Lore::openFailureText(QStringLiteral("/data/a.txt"), status, english.get());
        germanTexts << Lore::openFailureText(QStringLiteral("/data/a.txt"), status, german.get());
    }
    for (SoundFileError error : {SoundFileError::Unreadable, SoundFileError::NoFrames,
                                 SoundFileError::EndsEarly, SoundFileError::BadValue}) {
        SoundFileStatus status;
        status.error = error;
        status.reason = QStringLiteral("Format not recognised.");
        texts << Lore::soundFailureText(QStringLiteral("/data/a.wav"), status);
        englishTexts << Lore::soundFailureText(QStringLiteral("/data/a.wav"), status, english.get());
        germanTexts << Lore::soundFailureText(QStringLiteral("/data/a.wav"), status, german.get());
    }
    SoundFileStatus shortened;
    shortened.fileFrames = 3000;
    shortened.framesRead = 1000;
    texts << Lore::soundShortenedText(QStringLiteral("/data/a.wav"), shortened);
    englishTexts << Lore::soundShortenedText(QStringLiteral("/data/a.wav"), shortened, english.get());
    germanTexts << Lore::soundShortenedText(QStringLiteral("/data/a.wav"), shortened, german.get());
    SignalFileStatus noticed;
    noticed.trailingTextLine = 2;
    noticed.repeatedXLine = 3;
    noticed.unevenSpacingLine = 4;
    texts << Lore::openNoticesText(QStringLiteral("/data/a.txt"), noticed);
    englishTexts << Lore::openNoticesText(QStringLiteral("/data/a.txt"), noticed, english.get());
    germanTexts << Lore::openNoticesText(QStringLiteral("/data/a.txt"), noticed, german.get());
    QCOMPARE(englishTexts, texts);
    // A percent sign left over would be a placeholder that was never filled in. This works only
    // with paths that hold none themselves, unlike a%2.txt in the tests above.
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(germanTexts[i] != texts[i] && !germanTexts[i].contains(QLatin1Char('%')),
                 qPrintable(germanTexts[i]));
    // Two titles, three save failures and five open failures come before it, so index 10 is
    // OutOfRange. A text added ahead of it shifts this index.
    QCOMPARE(germanTexts[10], QStringLiteral("\u201E/data/a.txt\u201C ist keine Signaldatei: Ein Wert "
                                            "in Zeile 4 liegt au\u00DFerhalb des zul\u00E4ssigen "
                                            "Bereichs."));
}

// This main creates no application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TestStatusReadout)
#include "tst_statusreadout.moc"
