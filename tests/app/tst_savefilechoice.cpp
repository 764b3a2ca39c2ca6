/*
 * Checks which file and type SaveFileChoice::ask returns, how it sets up its dialog and when it
 * asks before a file is replaced. The call comes back only once its modal dialogs are closed, so
 * each test first arms its answers and only then calls ask. Those answers are timers that fire
 * while the dialogs run their own event loop, and they write what they saw into the test's local
 * variables. The tests share one temporary folder, one parent window and one owner of the timers.
 */
#include "filedialoganswer.h"
#include "languagefixture.h"
#include "savefilechoice.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using Lore::SaveFileChoice;

namespace {

// The order counts: where a test row chooses no type, the first filter is expected, and with it
// the suffix .png.
const QStringList pictureFilters{"PNG image (*.png)", "SVG drawing (*.svg)"};

// How the next file dialog looked while it was open.
struct DialogLook
{
    QString title;
    QStringList filters;
    QString defaultSuffix;
    bool saves = false;
};

// Looks every 5 ms for the dialog, which does not exist yet when this is called. It only reads the
// dialog and leaves it open, so another answer has to close it. `look` must live until the dialog
// has been seen.
void recordNextDialog(QObject *owner, DialogLook *look)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *look = {dialog->windowTitle(), dialog->nameFilters(), dialog->defaultSuffix(),
                 dialog->acceptMode() == QFileDialog::AcceptSave};
        timer->stop();
    });
    timer->start(5);
}

// Answers the next message box with `button`; the text it showed goes to
// `shown`, its title to `title` where given.
void answerMessageBox(QObject *owner, QMessageBox::StandardButton button, QString *shown,
                      QString *title = nullptr)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [timer, button, shown, title] {
        // While a file dialog is the active modal widget the cast gives null and the polling goes
        // on. So this can be armed before the file dialog opens and still catch the question that
        // comes later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *shown = box->text();
        if (title)
            *title = box->windowTitle();
        // Stopped before the click, since the click closes the box and a timer still running would
        // answer a later box too.
        timer->stop();
        box->button(button)->click();
    });
    timer->start(5);
}

} // namespace

class TestSaveFileChoice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogAsksToSave();
    void choiceNamesFileAndType_data();
    void choiceNamesFileAndType();
    void cancelChoosesNothing();
    void existingFileReplacedOnlyWhenTheUserAgrees_data();
    void existingFileReplacedOnlyWhenTheUserAgrees();
    void replaceQuestionSpeaksTheLanguage_data();
    void replaceQuestionSpeaksTheLanguage();

private:
    QObject answers;
    // The tests that create files do so in subfolders. Names directly in this folder therefore
    // stay free, and choosing them meets no existing file.
    QTemporaryDir folder;
    QMainWindow window;
};

void TestSaveFileChoice::init()
{
    QVERIFY(folder.isValid());
}

// Runs after every test and every data row. An answer still waiting here means that the dialog it
// was meant for never took it.
void TestSaveFileChoice::cleanup()
{
    QVERIFY2(!discardFileDialogAnswers(answers), "a file dialog answer was left unused");
}

void TestSaveFileChoice::dialogAsksToSave()
{
    DialogLook look;
    recordNextDialog(&answers, &look);
    answerFileDialog(&answers, folder.filePath("a.png"));
    SaveFileChoice::ask(&window, "Export picture", pictureFilters, "lore");
    // The dialog's title is the caption with three dots added.
    QCOMPARE(look.title, QStringLiteral("Export picture..."));
    QCOMPARE(look.filters, pictureFilters);
    QCOMPARE(look.defaultSuffix, QStringLiteral("lore"));
    QVERIFY(look.saves);
}

void TestSaveFileChoice::choiceNamesFileAndType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("defaultSuffix");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("name with its suffix") << "a.png" << "" << "" << "a.png";
    QTest::newRow("second type chosen") << "b.svg" << "SVG drawing (*.svg)" << "" << "b.svg";
    QTest::newRow("no suffix, the chosen type's added") << "c" << "" << "" << "c.png";
    QTest::newRow("no suffix, the second type's added") << "c" << "SVG drawing (*.svg)" << ""
                                                        << "c.svg";
    // A default suffix wins over the chosen type: "d" becomes "d.lore" although the PNG filter is
    // selected.
    QTest::newRow("no suffix, the default added") << "d" << "" << "lore" << "d.lore";
    QTest::newRow("own suffix kept") << "e.txt" << "" << "lore" << "e.txt";
}

void TestSaveFileChoice::choiceNamesFileAndType()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, defaultSuffix);
    QFETCH(QString, chosen);

    answerFileDialog(&answers, folder.filePath(typed), filter);
    const SaveFileChoice choice =
        SaveFileChoice::ask(&window, "Save", pictureFilters, defaultSuffix);
    QCOMPARE(choice.path, folder.filePath(chosen));
    QCOMPARE(choice.filter, filter.isEmpty() ? pictureFilters.first() : filter);
    QVERIFY(!choice.isEmpty());
}

void TestSaveFileChoice::cancelChoosesNothing()
{
    answerFileDialog(&answers, QString());
    const SaveFileChoice choice = SaveFileChoice::ask(&window, "Save", pictureFilters);
    QVERIFY(choice.isEmpty());
    // Cancelling leaves no type either, although the dialog offered two.
    QVERIFY(choice.filter.isEmpty());
}

void TestSaveFileChoice::existingFileReplacedOnlyWhenTheUserAgrees_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("agree");
    QTest::newRow("replace") << "pictures" << true;
    QTest::newRow("keep") << "pictures" << false;
    // Qt 5's dialog adds no suffix when a folder name has a dot; the choice does.
    QTest::newRow("replace, folder with a dot") << "my.pictures" << true;
    QTest::newRow("keep, folder with a dot") << "my.pictures" << false;
}

// "plain" typed with the PNG type chosen is "plain.png": when that file
// exists, the user is asked about it, whether Qt or the choice adds the
// suffix.
void TestSaveFileChoice::existingFileReplacedOnlyWhenTheUserAgrees()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, agree);
    QVERIFY(QDir(folder.path()).mkpath(subfolder));
    const QString existing = folder.filePath(subfolder + "/plain.png");
    // An empty file is enough, as only its existence matters. Rows with the same subfolder find it
    // already there and open it again.
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString question;
    answerMessageBox(&answers, agree ? QMessageBox::Yes : QMessageBox::No, &question);
    answerFileDialog(&answers, folder.filePath(subfolder + "/plain"));
    const SaveFileChoice choice = SaveFileChoice::ask(&window, "Export picture", pictureFilters);
    // Without a question the text stays empty and this fails, so a file taken over silently is
    // noticed even where the path is right.
    QVERIFY2(question.contains("plain.png"), qPrintable(question));
    QCOMPARE(choice.path, agree ? existing : QString());
}

void TestSaveFileChoice::replaceQuestionSpeaksTheLanguage_data()
{
    // The same rows, so the translated question is checked for both ways of adding the suffix and
    // for both answers.
    existingFileReplacedOnlyWhenTheUserAgrees_data();
}

// The question takes its words from the language's file dialog texts, its
// title from the caption, wherever the dialog or the choice adds the suffix.
void TestSaveFileChoice::replaceQuestionSpeaksTheLanguage()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, agree);
    const LanguageFixture language(R"(<window name="MainWindow"><UIElement name="fileDialogs">
        <UIElement name="replaceQuestion"><text>%1 ersetzen?</text></UIElement>
        </UIElement></window>)");
    QVERIFY(language.isLoaded());
    const auto window = language.window("MainWindow");
    const auto fileDialogs = window->findUIElement("fileDialogs");
    QVERIFY(fileDialogs);
    QVERIFY(QDir(folder.path()).mkpath(subfolder));
    const QString existing = folder.filePath(subfolder + "/plain.png");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString question;
    QString title;
    answerMessageBox(&answers, agree ? QMessageBox::Yes : QMessageBox::No, &question, &title);
    answerFileDialog(&answers, folder.filePath(subfolder + "/plain"));
    // The local `window` holds language texts and hides the member, hence `this->window` as
    // parent. `fileDialogs` is handed over as a plain pointer and stays owned here during the
    // call.
    const SaveFileChoice choice = SaveFileChoice::ask(&this->window, "Bild exportieren",
                                                      pictureFilters, QString(), fileDialogs.get());
    // %1 stands for the whole path with the platform's separators, including the suffix that was
    // not typed: "plain" is asked about as "plain.png".
    QCOMPARE(question, QDir::toNativeSeparators(existing) + " ersetzen?");
    QCOMPARE(title, QStringLiteral("Bild exportieren"));
    QCOMPARE(choice.path, agree ? existing : QString());
}

// Dialogs and message boxes are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestSaveFileChoice)
#include "tst_savefilechoice.moc"
