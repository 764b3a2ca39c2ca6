/*
 * Tests the main window's tool bar: which commands it holds, their icons, the space it takes, when
 * its buttons are enabled, and its tips in the shipped languages. init() copies the language files
 * into a temporary folder and opens a window for each test, so no test sees the language or signal
 * another one chose. The list of command names below ties the tests together: buttons, tips and
 * translated texts are looked up by these names and compared in this order.
 */
#include "filedialoganswer.h"
#include "localization.h"
#include "localizationnode.h"
#include "mainwindow.h"
#include "windowsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Lore;

namespace {

// The commands of the tool bar, in its order.
const QStringList toolBarCommands{"actionOpen",         "actionSave",      "actionUndo",
                                  "actionRedo",         "actionPlayOriginal", "actionStopSound",
                                  "actionExportPicture"};

// Same order as the command names above: the tests pair the two lists by index, so a new command
// needs its entry at the same position in both.
const QStringList englishTips{"Open a signal file",       "Save the filtered signal",
                              "Undo the last change",     "Redo the change just undone",
                              "Play the original signal", "Stop the sound",
                              "Export a picture of all views"};

// Pixels of `image` that are not fully transparent.
int opaquePixels(const QImage &image)
{
    // Counts nothing for a null image, whose width and height are 0, so an icon that gives no
    // picture fails the caller's test.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// The height of an empty tool bar in a window like ours: the strip the
// window's fixed layout was made with.
int emptyToolBarHeight()
{
    // A plain window with the same fixed size and the same kinds of bars, whose tool bar has no
    // actions. It is measured rather than written down as a number because the height depends on
    // the style and font in use.
    QMainWindow reference;
    reference.setFixedSize(1000, 660);
    auto *menuBar = new QMenuBar(&reference);
    menuBar->addMenu(QStringLiteral("File"));
    reference.setMenuBar(menuBar);
    reference.setCentralWidget(new QWidget(&reference));
    reference.setStatusBar(new QStatusBar(&reference));
    auto *bar = new QToolBar(&reference);
    // As on the real tool bar, so that both are laid out without a handle to drag.
    bar->setMovable(false);
    reference.addToolBar(Qt::TopToolBarArea, bar);
    reference.show();
    // The layout settles while events are handled; the height is read after that.
    QCoreApplication::processEvents();
    return bar->height();
}

} // namespace

class TestWindowToolBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void holdsTheMenusCommands();
    void everyButtonShowsAnIcon();
    void fitsTheStripOfTheFixedLayout();
    void buttonsFollowTheMenusEnableRules();
    void tipsSpeakTheChosenLanguage_data();
    void tipsSpeakTheChosenLanguage();

private:
    QToolBar *toolBar() const { return window->findChild<QToolBar *>("mainToolBar"); }
    QAction *action(const QString &name) const;
    QStringList toolTips() const;
    void chooseLanguage(const QString &name);

    QObject dialogAnswers;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestWindowToolBar::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // The five shipped languages, in the window's own language folder.
    const QString languages = folder->filePath("translation");
    // Runs before the copying and before the window is built. QFile::copy() neither creates
    // folders nor overwrites files, so the language folder must exist by then and hold no file of
    // the same name.
    writeFreshWindowSettings(languages);
    const QDir shipped(QStringLiteral(LORE_TRANSLATION_DIR));
    for (const QString &file : shipped.entryList({"*.xml"}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(file), languages + "/" + file));
    // Built after the copies, so the language files are in place when the window starts.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowToolBar::cleanup()
{
    // The result is kept and checked at the very end: a failing QVERIFY2 returns at once and would
    // skip the removal of window, settings and folder.
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a file dialog answer was left unused");
}

QAction *TestWindowToolBar::action(const QString &name) const
{
    auto *found = window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

QStringList TestWindowToolBar::toolTips() const
{
    // Read from the actions, in the order of the command names, so the list can be compared
    // directly with the expected tips.
    QStringList tips;
    for (const QString &name : toolBarCommands)
        tips << action(name)->toolTip();
    return tips;
}

void TestWindowToolBar::chooseLanguage(const QString &name)
{
    // Finds the entry by its visible text, which must match exactly, and triggers it as a choice
    // in the menu would. Reaching the end of the loop means that no entry matched, and fails the
    // test.
    auto *menu = window->findChild<QMenu *>("menuLanguage");
    for (QAction *entry : menu->actions()) {
        if (entry->text() == name) {
            entry->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no Language menu entry " + name));
}

// The very actions of the menus, so a button does what its menu entry does.
void TestWindowToolBar::holdsTheMenusCommands()
{
    QStringList onBar;
    for (QAction *entry : toolBar()->actions()) {
        if (entry->isSeparator())
            continue;
        onBar << entry->objectName();
        bool inAMenu = false;
        // The search includes submenus. contains() compares pointers, so a separate action with
        // the same name or text would not count.
        for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
            inAMenu = inAMenu || menu->actions().contains(entry);
        QVERIFY2(inAMenu, qPrintable(entry->objectName()));
    }
    // Comparing the lists catches a missing command, an extra one and a changed order alike.
    QCOMPARE(onBar, toolBarCommands);
    QVERIFY(!toolBar()->isMovable());
    QCOMPARE(window->toolBarArea(toolBar()), Qt::TopToolBarArea);
}

// No icon theme is installed for the tests: each button draws its fallback.
void TestWindowToolBar::everyButtonShowsAnIcon()
{
    for (const QString &name : toolBarCommands) {
        QAction *command = action(name);
        QVERIFY2(!command->icon().isNull(), qPrintable(name));
        const QImage drawn = command->icon().pixmap(toolBar()->iconSize()).toImage();
        const int opaque = opaquePixels(drawn);
        // More than an eighth of the area must be drawn, so a stray dot does not pass for an icon.
        // For 24x24 pixels that is more than 576 / 8 = 72.
        QVERIFY2(opaque > drawn.width() * drawn.height() / 8,
                 qPrintable(QString("%1: %2 pixels drawn").arg(name).arg(opaque)));
        auto *button = qobject_cast<QToolButton *>(toolBar()->widgetForAction(command));
        // A button for which the bar has no room is hidden, so visibility is tested along with
        // existence.
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
}

// The window keeps its fixed size, and the buttons fit in the strip an
// empty tool bar took, so the graphs below stay where they were.
void TestWindowToolBar::fitsTheStripOfTheFixedLayout()
{
    QCOMPARE(window->size(), QSize(1000, 660));
    const int strip = emptyToolBarHeight();
    QCOMPARE(toolBar()->height(), strip);
    for (const QString &name : toolBarCommands) {
        const QWidget *button = toolBar()->widgetForAction(action(name));
        QVERIFY2(toolBar()->rect().contains(button->geometry()),
                 qPrintable(QString("%1 at %2,%3 %4x%5 in a bar %6 high")
                                .arg(name).arg(button->x()).arg(button->y())
                                .arg(button->width()).arg(button->height()).arg(strip)));
    }
    // The graphs' area has to start directly below menu bar and strip. A taller tool bar would
    // push it down.
    QCOMPARE(window->centralWidget()->y(), window->menuBar()->height() + strip);
}

// A click on a button reaches the command, and a disabled command leaves
// its button disabled.
void TestWindowToolBar::buttonsFollowTheMenusEnableRules()
{
    auto button = [this](const char *name) { return toolBar()->widgetForAction(action(name)); };
    // With no signal loaded, opening a file is the one command of the bar that can be used.
    QVERIFY(button("actionOpen")->isEnabled());
    for (const char *name : {"actionSave", "actionUndo", "actionRedo", "actionPlayOriginal",
                             "actionStopSound", "actionExportPicture"})
        QVERIFY2(!button(name)->isEnabled(), name);

    const QString path = folder->filePath("signal.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0 1\n1 0\n2 -1\n3 0\n");
    file.close();
    // The answer is prepared before the click, since the click opens the file dialog and the test
    // could not act while it waits for a choice.
    answerFileDialog(&dialogAnswers, path);
    QTest::mouseClick(button("actionOpen"), Qt::LeftButton);
    QTRY_VERIFY(button("actionSave")->isEnabled());
    QVERIFY(button("actionExportPicture")->isEnabled());
    QVERIFY(button("actionPlayOriginal")->isEnabled());
    // Loading a signal enables saving but is not itself a change that can be undone.
    QVERIFY(!button("actionUndo")->isEnabled());
}

void TestWindowToolBar::tipsSpeakTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The names are decoded as UTF-8 and must equal the Language menu's texts, accents included,
    // because chooseLanguage() looks for an exact match.
    for (const char *name : {"English", "Deutsch", "Fran\u00e7ais", "Espa\u00f1ol", "\u010ce\u0161tina"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// Each button's tip is the chosen language's text from the "mainToolBar"
// group, and no language leaves a tip in English.
void TestWindowToolBar::tipsSpeakTheChosenLanguage()
{
    QFETCH(QString, language);
    // A fresh window starts in English, whichever language the row goes on to choose.
    QCOMPARE(toolTips(), englishTips);
    chooseLanguage(language);

    // A second store, read straight from the shipped folder, provides the expected texts
    // independently of the window. The folder has to be loaded before a language can be selected,
    // and the current language is asked for after that.
    Localization store;
    QVERIFY(store.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
    QVERIFY(store.selectLanguage(language));
    const auto bar = store.currentLanguage()->findWindow("MainWindow")->findUIElement("mainToolBar");
    QVERIFY(bar);
    QStringList expected;
    for (const QString &name : toolBarCommands)
        expected << bar->elementText(name);
    QCOMPARE(toolTips(), expected);
    for (int i = 0; i < englishTips.size(); ++i) {
        // Needed besides the comparison above: a text missing from the language file could leave
        // both sides empty and equal. The English row skips the next check, as its tips are the
        // English ones.
        QVERIFY2(!expected.at(i).isEmpty(), qPrintable(toolBarCommands.at(i)));
        if (language != QLatin1String("English"))
            QVERIFY2(expected.at(i) != englishTips.at(i), qPrintable(expected.at(i)));
    }
}

// The tests show widgets and click on them, so main() has to create a QApplication, as this macro
// does.
QTEST_MAIN(TestWindowToolBar)
#include "tst_windowtoolbar.moc"
