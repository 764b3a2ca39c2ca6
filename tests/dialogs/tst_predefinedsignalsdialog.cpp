/*
 * Clicks through the gallery of prepared signals as a user would and checks which picture a button
 * displays, which path the dialog emits and how it closes. The first slot paints one single-colour
 * PNG per picture name into a temporary folder; later tests recognise a picture by comparing the
 * middle pixel of the button's icon with the colour computed from its name. Widgets are found by
 * object names built from the signal name, so those names are part of the contract. Tests that
 * need the modal loop queue their clicks with whenModal before they call exec().
 */
#include "predefinedsignalsdialog.h"

#include "languagefixture.h"
#include "modalguard.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Lore::PredefinedSignalsDialog;

namespace {

// These names are the prefixes of the widgets' object names. Their order matters as well:
// opensWithSixteenEverywhere pairs them by index with its list of pictures.
const QStringList signalNames = {"sinus", "cosinus", "gaussian", "impulse",
                                 "step",  "ramp",    "constant", "sinc"};

// Every picture the gallery may show, each painted in its own colour so the
// test can tell which one a button displays.
const QStringList pictureNames = {
    "sinus",         "sinus_16",        "sinus_32",        "cosinus",   "cosinus_16",
    "cosinus_32",    "gaussian",        "gaussian_16",     "gaussian_32", "impulse",
    "impulse_7_16",  "impulse_15_32",   "step",            "step_16",   "step_32",
    "ramp",          "ramp_16",         "ramp_32",         "constant",  "constant_1_16",
    "constant_1_32", "sinc",            "sinc_16",         "sinc_32",
};

// Spreads the hues over the circle by position in pictureNames. With 24 names, "sinus_16" at index
// 1 gets hue 1 * 359 / 24 = 14 and "sinc_32" at index 23 gets 344, so neighbours lie about 15
// degrees apart. A name outside the list has index -1 and gets no valid hue, so a new picture has
// to be listed first.
QRgb pictureColour(const QString &pictureName)
{
    const int index = pictureNames.indexOf(pictureName);
    return QColor::fromHsv(index * 359 / pictureNames.size(), 255, 255).rgb();
}

// Clicks a radio button on its indicator, where a user aims.
void clickRadio(QRadioButton *radio)
{
    // The style computes the indicator from the option's rectangle and state, so the option has to
    // be filled from the radio before the style is asked.
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect indicator =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    // The rectangle is in the radio's own coordinates, which is what mouseClick expects.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// Acts on the dialog once its modal loop runs.
template<typename Action>
void whenModal(Action action)
{
    // Must be called before exec(), which blocks: the zero timer fires on the first pass of the
    // event loop that exec() starts. If the active modal widget is not this dialog, the action is
    // skipped and the dialog stays open, which is why callers also arrange closeIfStillOpenLater.
    QTimer::singleShot(0, [action] {
        if (auto *dialog = qobject_cast<PredefinedSignalsDialog *>(QApplication::activeModalWidget()))
            action(dialog);
    });
}

} // namespace

// Qt Test runs initTestCase first and the other slots in the order declared here. A slot ending in
// _data is not a test of its own; it fills the rows for the slot of the same name.
class TestPredefinedSignalsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutIsFixed_data();
    void layoutIsFixed();
    void opensWithSixteenEverywhere();
    void choiceSwapsThePicture();
    void pictureEmitsPathAndAccepts_data();
    void pictureEmitsPathAndAccepts();
    void choiceInOneGroupLeavesOthers();
    void folderIsConcatenatedAsWritten_data();
    void folderIsConcatenatedAsWritten();
    void signalArrivesWhileDialogIsOpen();
    void cancelAndEscapeEmitNothing_data();
    void cancelAndEscapeEmitNothing();
    void missingPicturesGiveEmptyIcons();
    void defaultTexts();
    void localizedTexts_data();
    void localizedTexts();

private:
    // Gives 0 when the button has no picture to show.
    QRgb shownColour(const PredefinedSignalsDialog &dialog, const QString &signal) const;
    QPushButton *pictureButton(const PredefinedSignalsDialog &dialog, const QString &signal) const;
    QRadioButton *radio(const PredefinedSignalsDialog &dialog, const QString &signal,
                        const QString &count) const;

    // Filled once by initTestCase and only read afterwards, so the tests do not influence one
    // another through it. The folder is deleted together with the test object.
    QTemporaryDir m_folder;
};

void TestPredefinedSignalsDialog::initTestCase()
{
    // A failure in initTestCase keeps the other tests from running, so they can rely on the
    // pictures being there.
    QVERIFY(m_folder.isValid());
    for (const QString &name : pictureNames) {
        QImage picture(40, 30, QImage::Format_RGB32);
        // Filling by number writes the raw pixel value. In Format_RGB32 that is the QRgb itself,
        // so the colour arrives unchanged.
        picture.fill(pictureColour(name));
        // PNG keeps colours exactly. A lossy format would break the comparisons with
        // pictureColour.
        QVERIFY(picture.save(m_folder.path() + '/' + name + ".png"));
    }
}

QPushButton *TestPredefinedSignalsDialog::pictureButton(const PredefinedSignalsDialog &dialog,
                                                        const QString &signal) const
{
    // Null if the dialog has no such button. The tests look up "sinusButton", "cosinusButton" and
    // so on.
    return dialog.findChild<QPushButton *>(signal + "Button");
}

QRadioButton *TestPredefinedSignalsDialog::radio(const PredefinedSignalsDialog &dialog,
                                                 const QString &signal, const QString &count) const
{
    // The search also covers nested children, so it finds the radio inside its group box. The name
    // takes the plain count even where the picture name has another number: impulse with 16 is
    // "impulseRadio16", not "impulseRadio7_16".
    return dialog.findChild<QRadioButton *>(signal + "Radio" + count);
}

QRgb TestPredefinedSignalsDialog::shownColour(const PredefinedSignalsDialog &dialog,
                                                const QString &signal) const
{
    const QPushButton *button = pictureButton(dialog, signal);
    // The icon may return a pixmap smaller than the icon size, so the middle is taken from the
    // image really returned: 40 x 30 gives pixel (20, 15).
    const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
    // Zero is fully transparent and the gallery's colours are opaque, so a missing picture cannot
    // match one of them.
    if (shown.isNull())
        return 0;
    return shown.pixel(shown.width() / 2, shown.height() / 2);
}

void TestPredefinedSignalsDialog::layoutIsFixed_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QPoint>("picturePosition");
    QTest::addColumn<QPoint>("choicePosition");

    // Two rows of four. Columns lie 210 apart, a 200 wide picture plus a gap of 10, and rows lie
    // 200 apart. The choice starts 160 below its picture, 150 of height plus 10, so ramp in the
    // second column of the second row has its picture at (220, 210) and its choice at (220, 370).
    QTest::newRow("sinus") << "sinus" << QPoint(10, 10) << QPoint(10, 170);
    QTest::newRow("cosinus") << "cosinus" << QPoint(220, 10) << QPoint(220, 170);
    QTest::newRow("gaussian") << "gaussian" << QPoint(430, 10) << QPoint(430, 170);
    QTest::newRow("impulse") << "impulse" << QPoint(640, 10) << QPoint(640, 170);
    QTest::newRow("step") << "step" << QPoint(10, 210) << QPoint(10, 370);
    QTest::newRow("ramp") << "ramp" << QPoint(220, 210) << QPoint(220, 370);
    QTest::newRow("constant") << "constant" << QPoint(430, 210) << QPoint(430, 370);
    QTest::newRow("sinc") << "sinc" << QPoint(640, 210) << QPoint(640, 370);
}

void TestPredefinedSignalsDialog::layoutIsFixed()
{
    QFETCH(QString, signal);
    QFETCH(QPoint, picturePosition);
    QFETCH(QPoint, choicePosition);

    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    // It opens at its design size and may shrink to half of it.
    QCOMPARE(dialog.size(), QSize(850, 440));
    QCOMPARE(dialog.minimumSize(), QSize(425, 220));
    QVERIFY(dialog.isModal());

    // The dialog is not shown here, so these are the geometries it has straight after
    // construction.
    const QPushButton *button = pictureButton(dialog, signal);
    QVERIFY(button);
    QCOMPARE(button->geometry(), QRect(picturePosition, QSize(200, 150)));
    QCOMPARE(button->iconSize(), QSize(200, 150));

    const auto *group = dialog.findChild<QGroupBox *>(signal + "GroupBox");
    QVERIFY(group);
    QCOMPARE(group->geometry(), QRect(choicePosition, QSize(200, 20)));
    QVERIFY(group->title().isEmpty());
    // Radios exclude one another among siblings, so the pair needs its own group box as parent.
    // Otherwise a choice for one signal would clear that of another. It also makes the next two
    // positions relative to the box: x = 40 is x = 50 in the dialog for sinus.
    QCOMPARE(radio(dialog, signal, "16")->parentWidget(), group);
    QCOMPARE(radio(dialog, signal, "16")->geometry(), QRect(40, 0, 50, 20));
    QCOMPARE(radio(dialog, signal, "32")->geometry(), QRect(110, 0, 50, 20));

    const auto *cancel = dialog.findChild<QPushButton *>("cancelButton");
    // The button ends at 840 and 430, which leaves 10 pixels to the right and bottom edges of the
    // 850 x 440 dialog.
    QCOMPARE(cancel->geometry(), QRect(740, 400, 100, 30));
}

void TestPredefinedSignalsDialog::opensWithSixteenEverywhere()
{
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    // Same order as signalNames. The list is written out because impulse and constant carry an
    // extra number that cannot be built from the signal and "16".
    const QStringList sixteenPictures = {"sinus_16", "cosinus_16",   "gaussian_16",   "impulse_7_16",
                                         "step_16",  "ramp_16",      "constant_1_16", "sinc_16"};
    for (int i = 0; i < signalNames.size(); ++i) {
        const QString &signal = signalNames.at(i);
        // The signal name goes into the failure message, as the loop would otherwise not tell
        // which signal failed.
        QVERIFY2(radio(dialog, signal, "16")->isChecked(), qPrintable(signal));
        QVERIFY2(!radio(dialog, signal, "32")->isChecked(), qPrintable(signal));
        QCOMPARE(radio(dialog, signal, "16")->text(), QString("16"));
        QCOMPARE(radio(dialog, signal, "32")->text(), QString("32"));
        QCOMPARE(shownColour(dialog, signal), pictureColour(sixteenPictures.at(i)));
    }
}

void TestPredefinedSignalsDialog::choiceSwapsThePicture()
{
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);

    // Impulse is the telling case: its names differ in both numbers, impulse_7_16 against
    // impulse_15_32, so exchanging only the count would not find the picture.
    clickRadio(radio(dialog, "impulse", "32"));
    QVERIFY(radio(dialog, "impulse", "32")->isChecked());
    QVERIFY(!radio(dialog, "impulse", "16")->isChecked());
    QCOMPARE(shownColour(dialog, "impulse"), pictureColour("impulse_15_32"));
    QCOMPARE(pictureButton(dialog, "impulse")->size(), QSize(200, 150));

    // Going back shows that the picture follows the choice in both directions and not only on the
    // first change.
    clickRadio(radio(dialog, "impulse", "16"));
    QCOMPARE(shownColour(dialog, "impulse"), pictureColour("impulse_7_16"));
}

void TestPredefinedSignalsDialog::pictureEmitsPathAndAccepts_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("fileName");

    // The file has the same stem as the picture on the button. The rows for impulse and constant
    // cover the stems with an extra number.
    QTest::newRow("sinus 16") << "sinus" << "16" << "/sinus_16.lore";
    QTest::newRow("cosinus 32") << "cosinus" << "32" << "/cosinus_32.lore";
    QTest::newRow("gaussian 32") << "gaussian" << "32" << "/gaussian_32.lore";
    QTest::newRow("impulse 16") << "impulse" << "16" << "/impulse_7_16.lore";
    QTest::newRow("impulse 32") << "impulse" << "32" << "/impulse_15_32.lore";
    QTest::newRow("step 32") << "step" << "32" << "/step_32.lore";
    QTest::newRow("ramp 16") << "ramp" << "16" << "/ramp_16.lore";
    QTest::newRow("constant 16") << "constant" << "16" << "/constant_1_16.lore";
    QTest::newRow("constant 32") << "constant" << "32" << "/constant_1_32.lore";
    QTest::newRow("sinc 32") << "sinc" << "32" << "/sinc_32.lore";
}

void TestPredefinedSignalsDialog::pictureEmitsPathAndAccepts()
{
    QFETCH(QString, signal);
    QFETCH(QString, count);
    QFETCH(QString, fileName);

    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    // A spy records only what is emitted after its creation, so it has to exist before the first
    // click.
    QSignalSpy chosen(&dialog, &PredefinedSignalsDialog::signalChosen);
    // Rows with 16 click no radio and thereby check that the opening choice is used for the path
    // as well.
    if (count == "32")
        clickRadio(radio(dialog, signal, "32"));
    // Changing the count must only swap the picture; the path is sent when the picture is clicked.
    QVERIFY(chosen.isEmpty());

    QTest::mouseClick(pictureButton(dialog, signal), Qt::LeftButton);

    // Checked before first(), which needs a non-empty list. A failed comparison leaves the test at
    // once.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), m_folder.path() + fileName);
    // A dialog that was never closed reports Rejected, so this proves that the click accepted it
    // even though exec() is not used.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPredefinedSignalsDialog::choiceInOneGroupLeavesOthers()
{
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    QSignalSpy chosen(&dialog, &PredefinedSignalsDialog::signalChosen);

    clickRadio(radio(dialog, "sinus", "32"));
    QVERIFY(radio(dialog, "cosinus", "16")->isChecked());
    QCOMPARE(shownColour(dialog, "cosinus"), pictureColour("cosinus_16"));
    // The path must use the count of the clicked picture's own group, not the one chosen last in
    // the dialog.
    QTest::mouseClick(pictureButton(dialog, "cosinus"), Qt::LeftButton);

    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), m_folder.path() + "/cosinus_16.lore");
}

void TestPredefinedSignalsDialog::folderIsConcatenatedAsWritten_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    // The dialog joins the folder, "/" and the file name as plain text. A trailing separator
    // therefore gives a double slash, and an empty folder gives a path that starts at the root.
    QTest::newRow("trailing separator") << "/data/signals/" << "/data/signals//ramp_16.lore";
    QTest::newRow("empty folder") << "" << "/ramp_16.lore";
    QTest::newRow("relative folder") << "signals" << "signals/ramp_16.lore";
    QTest::newRow("spaces kept") << "/my data/ signals" << "/my data/ signals/ramp_16.lore";
}

void TestPredefinedSignalsDialog::folderIsConcatenatedAsWritten()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);

    // Only the emitted text is compared, so the folders in the rows need not exist.
    PredefinedSignalsDialog dialog(nullptr, folder, nullptr);
    QSignalSpy chosen(&dialog, &PredefinedSignalsDialog::signalChosen);
    QTest::mouseClick(pictureButton(dialog, "ramp"), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), expected);
}

// The main window loads the file inside the emission; the dialog must still be
// open then, and close as accepted right after.
void TestPredefinedSignalsDialog::signalArrivesWhileDialogIsOpen()
{
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    QStringList received;
    bool openDuringEmission = false;
    // Sender and receiver live in the same thread, so the lambda runs inside the emission. Had the
    // dialog closed before emitting, isVisible() would be false here.
    connect(&dialog, &PredefinedSignalsDialog::signalChosen, this,
            [&](const QString &path) {
                received << path;
                openDuringEmission = dialog.isVisible();
            });
    whenModal([this](PredefinedSignalsDialog *shown) {
        clickRadio(radio(*shown, "gaussian", "32"));
        QTest::mouseClick(pictureButton(*shown, "gaussian"), Qt::LeftButton);
    });

    // Like whenModal, this has to be arranged before exec(), which does not return while the
    // dialog is open.
    closeIfStillOpenLater(dialog);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Comparing the whole list also rules out a second emission.
    QCOMPARE(received, QStringList{m_folder.path() + "/gaussian_32.lore"});
    QVERIFY(openDuringEmission);
    QVERIFY(!dialog.isVisible());
}

void TestPredefinedSignalsDialog::cancelAndEscapeEmitNothing_data()
{
    QTest::addColumn<bool>("useEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

void TestPredefinedSignalsDialog::cancelAndEscapeEmitNothing()
{
    QFETCH(bool, useEscape);

    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    QSignalSpy chosen(&dialog, &PredefinedSignalsDialog::signalChosen);
    whenModal([this, useEscape](PredefinedSignalsDialog *shown) {
        // A changed choice is pending when the dialog is dismissed, and it must not be reported
        // either.
        clickRadio(radio(*shown, "step", "32"));
        if (useEscape)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            QTest::mouseClick(shown->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    });

    closeIfStillOpenLater(dialog);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(chosen.isEmpty());
}

void TestPredefinedSignalsDialog::missingPicturesGiveEmptyIcons()
{
    // The subfolder is never created, so no picture can be loaded from it.
    PredefinedSignalsDialog dialog(nullptr, m_folder.path() + "/nowhere", nullptr);
    for (const QString &signal : signalNames)
        QVERIFY2(pictureButton(dialog, signal)->icon().isNull(), qPrintable(signal));

    // The click still has to work without a picture. The folder holds no .lore file either, so the
    // path is emitted without regard to whether the file exists.
    QSignalSpy chosen(&dialog, &PredefinedSignalsDialog::signalChosen);
    QTest::mouseClick(pictureButton(dialog, "sinc"), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), m_folder.path() + "/nowhere/sinc_16.lore");
}

void TestPredefinedSignalsDialog::defaultTexts()
{
    // The last argument is the node with translated texts; null selects the built-in English ones.
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Choose one of the prepared functions..."));
    QCOMPARE(dialog.findChild<QPushButton *>("cancelButton")->text(), QString("Cancel"));
}

void TestPredefinedSignalsDialog::localizedTexts_data()
{
    QTest::addColumn<QString>("windowXml");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancelText");

    // This row also offers a text for sinusRadio16, which the test expects to be ignored: the
    // counts stay digits in any language.
    QTest::newRow("translated")
        << "<window name=\"PredefinedSignalsDialog\"><title>Vyberte signál</title>"
           "<UIElement name=\"cancelButton\"><text>Zrušit</text></UIElement>"
           "<UIElement name=\"sinusRadio16\"><text>šestnáct</text></UIElement></window>"
        << QString::fromUtf8("Vyberte signál") << QString::fromUtf8("Zrušit");
    QTest::newRow("empty title")
        << "<window name=\"PredefinedSignalsDialog\"><title></title>"
           "<UIElement name=\"cancelButton\"><text>Zrušit</text></UIElement></window>"
        << "Choose one of the prepared functions..." << QString::fromUtf8("Zrušit");
    // The element is present but has no text, which must count the same as a missing element.
    QTest::newRow("no cancel text")
        << "<window name=\"PredefinedSignalsDialog\"><title>Signaux</title>"
           "<UIElement name=\"cancelButton\"/></window>"
        << "Signaux" << "Cancel";
    QTest::newRow("empty window") << "<window name=\"PredefinedSignalsDialog\"/>"
                                  << "Choose one of the prepared functions..." << "Cancel";
}

void TestPredefinedSignalsDialog::localizedTexts()
{
    QFETCH(QString, windowXml);
    QFETCH(QString, title);
    QFETCH(QString, cancelText);

    const LanguageFixture language(windowXml);
    QVERIFY(language.isLoaded());
    const auto node = language.window("PredefinedSignalsDialog");
    QVERIFY(node);

    // The dialog gets a plain pointer to the node. The node is declared earlier and so outlives
    // the dialog.
    PredefinedSignalsDialog dialog(nullptr, m_folder.path(), node.get());
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QPushButton *>("cancelButton")->text(), cancelText);
    QCOMPARE(radio(dialog, "sinus", "16")->text(), QString("16"));
    QCOMPARE(radio(dialog, "sinus", "32")->text(), QString("32"));
}

QTEST_MAIN(TestPredefinedSignalsDialog)
#include "tst_predefinedsignalsdialog.moc"
