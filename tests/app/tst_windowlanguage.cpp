#include "aboutdialog.h"
#include "dialoganswer.h"
#include "dialogtexts.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "filterdialog.h"
#include "helpdialog.h"
#include "mainwindow.h"
#include "predefinedsignalsdialog.h"
#include "recorddialog.h"
#include "signalpipeline.h"
#include "windowsettings.h"
#include "workergate.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

using namespace Lore;

namespace {

const QString translationFolder = QStringLiteral(LORE_TRANSLATION_DIR);

// A text the user met, and where.
struct Sighting
{
    QString text;
    QString where;
};
using Sightings = QVector<Sighting>;

void addText(Sightings &seen, const QString &text, const QString &where)
{
    if (!text.trimmed().isEmpty())
        seen.append({text, where});
}

// A label's text as the user reads it, without the markup of a link.
QString readableText(const QLabel *label)
{
    const bool rich =
        label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// A widget's object name, or its class where it has none.
QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The title of `widget` and the texts of every label, button and text view in it.
void addWidgetTexts(Sightings &seen, const QWidget *widget, const QString &where)
{
    addText(seen, widget->windowTitle(), where + QStringLiteral(": window title"));
    for (const QLabel *label : widget->findChildren<QLabel *>())
        addText(seen, readableText(label), where + QStringLiteral(": label ") + nameOf(label));
    for (const QAbstractButton *button : widget->findChildren<QAbstractButton *>())
        addText(seen, button->text(), where + QStringLiteral(": button ") + nameOf(button));
    for (const QTextBrowser *view : widget->findChildren<QTextBrowser *>()) {
        for (const QString &line : view->toPlainText().split(QLatin1Char('\n')))
            addText(seen, line, where + QStringLiteral(": text of ") + nameOf(view));
    }
}

void addMessageBox(Sightings &seen, const QMessageBox *box, const QString &where)
{
    addText(seen, box->windowTitle(), where + QStringLiteral(": title"));
    addText(seen, box->text(), where + QStringLiteral(": text"));
}

QStringList placesOf(const Sightings &seen)
{
    QStringList places;
    for (const Sighting &sighting : seen)
        places << sighting.where;
    return places;
}

// Every "title" and "text" of a language file.
QStringList textsOfLanguageFile(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QStringList texts;
    for (const QString &tag : {QStringLiteral("title"), QStringLiteral("text")}) {
        const QDomNodeList elements = document.elementsByTagName(tag);
        for (int i = 0; i < elements.size(); ++i)
            texts << elements.item(i).toElement().text();
    }
    return texts;
}

// Texts that read the same in English and in German: names, numbers,
// formulas (the phase caption "arg F(ω) [rad]" among them) and the word
// "Phase". The about box's author link and notice are
// set once and never translated, like the product name.
bool sameInBothLanguages(const QString &text)
{
    static const QSet<QString> words{QStringLiteral("OK"),
                                     QStringLiteral("Wavelore"),
                                     QStringLiteral("Phase"),
                                     QStringLiteral("Spectrelle"),
                                     QString::fromUtf8(DialogTexts::authorLinkCaption),
                                     QString::fromUtf8(DialogTexts::notice)};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // Units are the same everywhere: "f [Hz]", "N = 8 · 8000 Hz · 0.001 s".
    static const QRegularExpression unit(QStringLiteral("\\bHz\\b"));
    static const QRegularExpression formulaOrVersion(
        QStringLiteral("^(G\\(ω\\) = |VERSION |arg F\\(ω\\) \\[rad\\]$)"));
    return words.contains(text.trimmed()) || !word.match(QString(text).remove(unit)).hasMatch()
           || formulaOrVersion.match(text).hasMatch();
}

// A text as it is compared: without the access-key marker and the dots a
// dialog's title ends in.
QString comparable(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    for (const QString &dots : {QStringLiteral("..."), QStringLiteral("…")}) {
        if (text.endsWith(dots))
            text.chop(dots.size());
    }
    return text.trimmed();
}

// The English texts the program knows, whole, and the phrases of three words
// or more between their "%1" markers and line breaks, which may stand inside a
// longer text.
struct EnglishTexts
{
    QSet<QString> whole;
    QSet<QString> phrases;

    void add(const QString &text)
    {
        if (sameInBothLanguages(text))
            return;
        whole.insert(comparable(text));
        static const QRegularExpression breaks(QStringLiteral("%\\d|\\n"));
        for (const QString &piece : text.split(breaks)) {
            const QString phrase = piece.trimmed();
            if (phrase.count(QLatin1Char(' ')) >= 2 && !sameInBothLanguages(phrase))
                phrases.insert(phrase);
        }
    }

    // The English text `text` is or holds, or an empty string.
    QString foundIn(const QString &text) const
    {
        if (sameInBothLanguages(text))
            return QString();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : QStringList(text) + lines) {
            if (whole.contains(comparable(line)))
                return line;
        }
        for (const QString &phrase : phrases) {
            if (text.contains(phrase))
                return phrase;
        }
        return QString();
    }
};

} // namespace

// The window in German as a user walks it: menus, pages, labels, graph menus,
// every dialog, file dialog, question and warning a command opens, and the
// status bar. Each text is compared with the English texts the program knows:
// those of english.xml and those the same walk meets without a language.
class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void germanWindowShowsNoEnglishText();

private:
    void makeWindow();
    QAction *action(const char *name) const;
    void chooseLanguage(const QString &name);
    QString writeFile(const QString &name, const QByteArray &content);
    void openFile(const QString &path);
    void walk(Sightings &seen);
    void walkWindow(Sightings &seen);
    void walkDialogs(Sightings &seen);
    void walkFileDialogs(Sightings &seen);
    void walkReplaceQuestion(Sightings &seen);
    void walkWarnings(Sightings &seen);
    void walkSoundMessage(Sightings &seen);
    void walkProgressDialog(Sightings &seen);
    template<typename Dialog>
    void walkDialog(Sightings &seen, QAction *command, const QString &where);
    void walkWarning(Sightings &seen, QAction *command, const QString &path, const QString &where);

    QObject dialogAnswers; // parent of the pending dialog answers
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestWindowLanguage::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(translationFolder);
}

void TestWindowLanguage::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a dialog answer was left unused");
}

void TestWindowLanguage::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

QAction *TestWindowLanguage::action(const char *name) const
{
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Chooses a language the way the user does: its entry in the Language menu.
void TestWindowLanguage::chooseLanguage(const QString &name)
{
    for (QAction *entry : window->findChild<QMenu *>(QStringLiteral("menuLanguage"))->actions()) {
        if (entry->text() == name) {
            entry->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no Language menu entry ") + name));
}

QString TestWindowLanguage::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void TestWindowLanguage::openFile(const QString &path)
{
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
}

// The same steps in whatever language the window shows.
void TestWindowLanguage::walk(Sightings &seen)
{
    openFile(writeFile(QStringLiteral("signal.txt"),
                       "0 1\n1 0.5\n2 -1\n3 0\n4 1\n5 2\n6 0\n7 1\n"));
    QVERIFY2(action("actionSave")->isEnabled(), "the signal did not load");
    // The same values recorded at 8 kHz, as a sound file would bring them:
    // Export sound is on for them.
    const QVector<double> values{1, 0.5, -1, 0, 1, 2, 0, 1};
    QVector<double> seconds;
    for (int n = 0; n < values.size(); ++n)
        seconds.append(n / 8000.0);
    window->findChild<SignalPipeline *>()->setOriginal(Signal(seconds, values), 8000.0);
    QVERIFY(action("actionExportSound")->isEnabled());
    walkWindow(seen);
    walkDialogs(seen);
    walkFileDialogs(seen);
    walkReplaceQuestion(seen);
    walkWarnings(seen);
    walkSoundMessage(seen);
    walkProgressDialog(seen);
}

void TestWindowLanguage::walkWindow(Sightings &seen)
{
    addText(seen, window->windowTitle(), QStringLiteral("main window: title"));
    for (const QAction *entry : window->menuBar()->actions()) {
        const QMenu *menu = entry->menu();
        const QString where = QStringLiteral("menu ") + menu->objectName();
        addText(seen, menu->title(), where + QStringLiteral(": title"));
        // The Language menu's entries are the languages' own names.
        if (menu->objectName() == QLatin1String("menuLanguage"))
            continue;
        for (const QAction *item : menu->actions())
            addText(seen, item->text(), where + QStringLiteral(": ") + item->objectName());
    }
    const auto *pages = window->findChild<QTabWidget *>(QStringLiteral("magPhaseTabWidget"));
    for (int page = 0; page < pages->count(); ++page)
        addText(seen, pages->tabText(page), QStringLiteral("spectrum page %1").arg(page));
    addWidgetTexts(seen, window.get(), QStringLiteral("main window"));
    for (const DisplaySignalWidget *graph : window->findChildren<DisplaySignalWidget *>()) {
        for (const QAction *item : graph->findChildren<QAction *>()) {
            addText(seen, item->text(),
                    QStringLiteral("context menu of ") + graph->objectName() + QStringLiteral(": ")
                        + item->objectName());
        }
    }
}

// Opens the dialog `command` opens, takes its texts and closes it.
template<typename Dialog>
void TestWindowLanguage::walkDialog(Sightings &seen, QAction *command, const QString &where)
{
    bool shown = false;
    answerDialog<Dialog>(&dialogAnswers, [&seen, &shown, where](Dialog *dialog) {
        shown = true;
        addWidgetTexts(seen, dialog, where);
    });
    command->trigger();
    QVERIFY2(shown, qPrintable(where + QStringLiteral(" did not open")));
}

void TestWindowLanguage::walkDialogs(Sightings &seen)
{
    for (const char *filter : {"actionFilterIdealLowPass", "actionFilterIdealHighPass",
                               "actionFilterBandPass", "actionFilterGaussianLowPass",
                               "actionFilterGaussianHighPass", "actionFilterButterworthLowPass",
                               "actionFilterButterworthHighPass"}) {
        walkDialog<FilterDialog>(seen, action(filter),
                                 QStringLiteral("filter dialog of ") + QLatin1String(filter));
    }
    walkDialog<PredefinedSignalsDialog>(seen, action("actionOpenPredefined"),
                                        QStringLiteral("predefined signals dialog"));
    walkDialog<HelpDialog>(seen, action("actionViewHelp"), QStringLiteral("help dialog"));
    walkDialog<AboutDialog>(seen, action("actionAbout"), QStringLiteral("about dialog"));
    walkDialog<RecordDialog>(seen, action("actionRecord"), QStringLiteral("record dialog"));
}

// The title and the file types of each open, save and export dialog.
void TestWindowLanguage::walkFileDialogs(Sightings &seen)
{
    const auto *original =
        window->findChild<DisplaySignalWidget *>(QStringLiteral("originalGraph"));
    const QList<QAction *> commands{
        action("actionOpen"),          action("actionSave"),
        action("actionExportPicture"), action("actionExportSpectrum"),
        action("actionExportSound"),
        original->findChild<QAction *>(QStringLiteral("actionSavePicture"))};
    for (QAction *command : commands) {
        const QString where = QStringLiteral("file dialog of ") + command->objectName();
        bool shown = false;
        answerDialog<QFileDialog>(&dialogAnswers, [&seen, &shown, where](QFileDialog *dialog) {
            shown = true;
            addText(seen, dialog->windowTitle(), where + QStringLiteral(": title"));
            for (const QString &type : dialog->nameFilters())
                addText(seen, type, where + QStringLiteral(": file type"));
        });
        command->trigger();
        QVERIFY2(shown, qPrintable(where + QStringLiteral(" did not open")));
    }
}

// A name typed without its suffix names a file that exists: the window asks
// before it replaces it.
void TestWindowLanguage::walkReplaceQuestion(Sightings &seen)
{
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("pictures")));
    writeFile(QStringLiteral("pictures/plain.png"), "old");
    bool asked = false;
    answerDialog<QMessageBox>(&dialogAnswers, [&seen, &asked](QMessageBox *box) {
        asked = true;
        addMessageBox(seen, box, QStringLiteral("replace question"));
        box->button(QMessageBox::No)->click();
    });
    answerFileDialog(&dialogAnswers, folder->filePath(QStringLiteral("pictures/plain")));
    action("actionExportPicture")->trigger();
    QVERIFY2(asked, "no replace question");
}

// Runs `command`, answers its file dialog with `path` and takes the texts of
// the warning it shows then.
void TestWindowLanguage::walkWarning(Sightings &seen, QAction *command, const QString &path,
                                     const QString &where)
{
    answerFileDialog(&dialogAnswers, path);
    command->trigger();
    QMessageBox *box = nullptr;
    QVERIFY2(QTest::qWaitFor([&] {
                 box = window->findChild<QMessageBox *>();
                 return box && box->isVisible();
             }),
             qPrintable(where + QStringLiteral(": no warning")));
    addMessageBox(seen, box, where);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestWindowLanguage::walkWarnings(Sightings &seen)
{
    const QString missing = folder->filePath(QStringLiteral("missing/"));
    walkWarning(seen, action("actionExportPicture"), folder->filePath(QStringLiteral("a.jpg")),
                QStringLiteral("picture format warning"));
    walkWarning(seen, action("actionExportPicture"), missing + QStringLiteral("a.png"),
                QStringLiteral("picture export warning"));
    walkWarning(seen, action("actionExportSpectrum"), missing + QStringLiteral("a.csv"),
                QStringLiteral("spectrum export warning"));
    walkWarning(seen, action("actionExportSound"), missing + QStringLiteral("a.wav"),
                QStringLiteral("sound export warning"));
    walkWarning(seen, action("actionSave"), missing + QStringLiteral("a.lore"),
                QStringLiteral("save warning"));
    walkWarning(seen, action("actionOpen"),
                writeFile(QStringLiteral("bad.txt"), "0 1\n1 one\n"),
                QStringLiteral("open warning"));
    walkWarning(seen, action("actionOpen"),
                writeFile(QStringLiteral("doubtful.txt"), "0 1\n1 2 three\n1 3\n2 0\n5 1\n"),
                QStringLiteral("open notices warning"));
}

// Without an audio device the status bar tells why nothing plays; with one,
// the tone plays and is stopped again.
void TestWindowLanguage::walkSoundMessage(Sightings &seen)
{
    action("actionPlayOriginal")->trigger();
    addText(seen, window->statusBar()->currentMessage(), QStringLiteral("status bar after Play"));
    action("actionStopSound")->trigger();
}

// A long file is read on the worker behind a progress dialog: the worker is
// held until the dialog has been read, and the load cancelled.
void TestWindowLanguage::walkProgressDialog(Sightings &seen)
{
    QByteArray longSignal;
    while (longSignal.size() < SignalFileLoader::backgroundBytes)
        longSignal += QByteArray::number(longSignal.size()) + " 0.125\n";
    WorkerGate gate;
    openFile(writeFile(QStringLiteral("long.txt"), longSignal));
    QTRY_VERIFY(gate.isHeld());
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    addWidgetTexts(seen, progress, QStringLiteral("progress dialog"));
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    gate.open();
    QTRY_VERIFY(!window->findChild<QProgressDialog *>());
}

void TestWindowLanguage::germanWindowShowsNoEnglishText()
{
    EnglishTexts english;
    for (const QString &text : textsOfLanguageFile(translationFolder + "/english.xml"))
        english.add(text);
    QVERIFY2(english.whole.contains(QStringLiteral("Open predefined signal")),
             "english.xml was not read");
    Sightings englishWalk;
    makeWindow();
    walk(englishWalk);
    for (const Sighting &sighting : englishWalk)
        english.add(sighting.text);
    window.reset();

    Sightings germanWalk;
    makeWindow();
    chooseLanguage(QStringLiteral("Deutsch"));
    walk(germanWalk);
    QStringList left;
    for (const Sighting &sighting : germanWalk) {
        const QString found = english.foundIn(sighting.text);
        if (found == sighting.text)
            left << QStringLiteral("\"%1\" at %2").arg(found, sighting.where);
        else if (!found.isEmpty())
            left << QStringLiteral("\"%1\" at %2, in \"%3\"")
                        .arg(found, sighting.where, sighting.text);
    }
    // Each on a line of its own: a failure message is cut short.
    for (const QString &finding : left)
        qWarning("English text %s", qPrintable(finding));
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("%1 English texts left in the German window, the first: ")
                            .arg(left.size())
                        + left.value(0)));
    // The German walk met a text wherever the English one did.
    QCOMPARE(placesOf(germanWalk), placesOf(englishWalk));
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
