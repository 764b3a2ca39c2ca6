#include "filedialoganswer.h"
#include "savefilechoice.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using Lore::SaveFileChoice;

namespace {

const QStringList pictureFilters{"PNG image (*.png)", "SVG drawing (*.svg)"};

// How the next file dialog looked while it was open.
struct DialogLook
{
    QString title;
    QStringList filters;
    QString defaultSuffix;
    bool saves = false;
};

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

private:
    QObject answers;
    QTemporaryDir folder;
    QMainWindow window;
};

void TestSaveFileChoice::init()
{
    QVERIFY(folder.isValid());
}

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
    QTest::newRow("no suffix, none to add") << "c" << "" << "" << "c";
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
    QVERIFY(choice.filter.isEmpty());
}

QTEST_MAIN(TestSaveFileChoice)
#include "tst_savefilechoice.moc"
