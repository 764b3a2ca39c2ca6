/*
 * Builds small folder trees and checks that the locations derived from them name the right data
 * folder, settings file and stored paths. The helpers lay out either a portable copy or an
 * install, and a test then compares the answers of an AppLocations object on that tree with paths
 * worked out by hand. Each test makes a QTemporaryDir of its own, so no test depends on the files
 * of another or on their order. The check of a read-only folder may start this same program again
 * as another user, handing over the prepared tree through an environment variable.
 */
#include "applocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Lore;

namespace {

// Set in the copy of this test that runs as an unprivileged user: the
// folder prepared for it by the privileged run.
const char preparedTreeVariable[] = "LORE_TEST_PREPARED_TREE";

// Creates missing parents too and succeeds on a folder that already exists, so two layouts can be
// laid over the same bin folder. QVERIFY2 returns from this helper alone: a failure is recorded
// for the running test, but the caller goes on.
void makeFolder(const QString &path)
{
    QVERIFY2(QDir().mkpath(path), qPrintable(path));
}

// The parent folder must exist already, as opening a file does not create it. Earlier content is
// replaced, and the file is flushed and closed when `file` goes out of scope, so a following
// readFile sees all of it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// A missing or unreadable file reads as empty, just like a file without content. A check that
// something is not in a file therefore needs another one showing that the file could be read.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A portable copy: program, language files and signals in one folder.
void makePortableTree(const QString &program)
{
    makeFolder(program + "/translation");
    // No Wavelore.ico is written here; movedCopyKeepsItsData relies on its absence.
    makeFolder(program + "/resources/signals");
    writeFile(program + "/wavelore", "program");
    writeFile(program + "/translation/english.xml", "<x/>");
}

// An install under `prefix`: the program in bin/, its data in share/wavelore.
void makeInstalledTree(const QString &prefix)
{
    makeFolder(prefix + "/bin");
    writeFile(prefix + "/bin/wavelore", "program");
    makeFolder(prefix + "/share/wavelore/translation");
    makeFolder(prefix + "/share/wavelore/resources/signals");
}

// The locations of a program installed in `tree`/prefix, with its user's
// settings folder `tree`/user.
AppLocations installedLocations(const QTemporaryDir &tree)
{
    makeInstalledTree(tree.filePath("prefix"));
    // The user's folder is only named, not created, so that tests can tell whether seeding made
    // it. `tree` belongs to the caller and has to outlive the use of the result, since its
    // destructor deletes the folders.
    return AppLocations(tree.filePath("prefix/bin"), tree.filePath("user"), "../share/wavelore");
}

// Asks for the effective user, as that is the one file permissions are checked against.
bool runsAsRoot()
{
    return geteuid() == 0;
}

} // namespace

// Qt Test runs the private slots as tests; one ending in _data is called first to fill the table
// for the slot of the same name without the suffix, which then runs once per row.
class TestAppLocations : public QObject
{
    Q_OBJECT

private slots:
    void dataAndSettingsFolders_data();
    void dataAndSettingsFolders();
    void installedDataIsFoundFromTheProgram();
    void storedForm_data();
    void storedForm();
    void storedFormReadsBack();
    void locate_data();
    void locate();
    void movedCopyKeepsItsData();
    void userSettingsAreSeededOnce();
    void nothingToSeedFrom();
    void readOnlyPortableCopy();

private:
    // Not a slot, so Qt Test does not run it by itself; readOnlyPortableCopy calls it with a tree
    // already made read-only.
    void checkReadOnlyPortableCopy(const QString &tree, const QString &userConfig);
};

// Which folder holds the data and where the settings go, by what lies
// beside the program.
void TestAppLocations::dataAndSettingsFolders_data()
{
    // Values in a row follow the order and types of these columns, and QFETCH finds them by these
    // names.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("dataFolder");  // relative to the tree
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("besideProgram");

    QTest::newRow("portable copy") << "portable" << "prefix/bin" << true << true;
    // Either folder alone is enough to make the copy portable; the next row shows the same for the
    // other one.
    QTest::newRow("languages only beside") << "translation" << "prefix/bin" << true << true;
    QTest::newRow("resources only beside") << "resources" << "prefix/bin" << true << true;
    QTest::newRow("installed") << "installed" << "prefix/share/wavelore" << false << false;
    // With data in both places, the data beside the program wins.
    QTest::newRow("portable beside an install")
        << "both" << "prefix/bin" << true << true;
    // With no data anywhere the program's folder still serves as data folder, but the copy does
    // not count as portable and its settings go to the user's folder.
    QTest::newRow("lone program") << "lone" << "prefix/bin" << false << false;
}

void TestAppLocations::dataAndSettingsFolders()
{
    QFETCH(QString, layout);
    QFETCH(QString, dataFolder);
    QFETCH(bool, portable);
    QFETCH(bool, besideProgram);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QString prefix = tree.filePath("prefix");
    const QString bin = prefix + "/bin";
    makeFolder(bin);
    if (layout == "portable")
        makePortableTree(bin);
    // These two layouts are named after the one folder they create, so the name goes straight into
    // the path.
    if (layout == "translation" || layout == "resources")
        makeFolder(bin + '/' + layout);
    if (layout == "installed")
        makeInstalledTree(prefix);
    if (layout == "both") {
        makeInstalledTree(prefix);
        makePortableTree(bin);
    }

    const QString user = tree.filePath("user");
    // The last argument is relative to the program's folder: from prefix/bin it leads to
    // prefix/share/wavelore.
    const AppLocations locations(bin, user, "../share/wavelore");
    QCOMPARE(locations.programFolder(), bin);
    QCOMPARE(locations.dataFolder(), tree.filePath(dataFolder));
    QCOMPARE(locations.isPortable(), portable);
    QCOMPARE(locations.keepsSettingsBesideProgram(), besideProgram);
    QCOMPARE(locations.settingsFile(), (besideProgram ? bin : user) + "/config.ini");
    // The "resources" and "lone" layouts have no translation folder, so this also holds for a path
    // that does not exist.
    QCOMPARE(locations.dataPath("translation"), tree.filePath(dataFolder) + "/translation");
}

// The build's own relative path, as the install rules compute it, leads from
// an installed program to its data.
void TestAppLocations::installedDataIsFoundFromTheProgram()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QString relative = AppLocations::defaultInstalledDataFromProgram();
    QVERIFY2(QDir::isRelativePath(relative), qPrintable(relative));
    const QString bin = tree.filePath("usr/bin");
    makeFolder(bin);
    const QString data = QDir::cleanPath(bin + '/' + relative);
    // Has to come before the folder is made, or a path climbing too far would create folders
    // outside the temporary tree. From usr/bin, two steps up still end in the tree; a third would
    // leave it.
    QVERIFY2(data.startsWith(tree.path() + '/'), qPrintable(data));
    makeFolder(data + "/translation");

    // No relative path is passed, so the data has to be found through the default one.
    const AppLocations locations(bin, tree.filePath("user"));
    QCOMPARE(locations.dataFolder(), data);
    QVERIFY(!locations.keepsSettingsBesideProgram());
}

void TestAppLocations::storedForm_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("path"); // "@" stands for the tree
    QTest::addColumn<QString>("stored");

    QTest::newRow("in the program folder") << false << "@/prefix/bin/translation" << "translation";
    QTest::newRow("deeper") << false << "@/prefix/bin/resources/Wavelore.ico"
                            << "resources/Wavelore.ico";
    QTest::newRow("the program folder itself") << false << "@/prefix/bin" << ".";
    // The folder x does not exist, so the ".." has to be resolved in the text of the path, not on
    // disk; the trailing slash goes too.
    QTest::newRow("unclean path") << false << "@/prefix/bin/x/../translation/" << "translation";
    QTest::newRow("outside") << false << "@/elsewhere/languages" << "@/elsewhere/languages";
    // Guards against comparing bare text: "prefix/bin2" begins with "prefix/bin" but is not inside
    // it.
    QTest::newRow("same prefix, other folder")
        << false << "@/prefix/bin2/translation" << "@/prefix/bin2/translation";
    QTest::newRow("installed data") << true << "@/prefix/share/wavelore/translation"
                                    << "../share/wavelore/translation";
    // "../share/other" would reach this folder too, but only paths within the program's or the
    // data folder are stored as relative ones.
    QTest::newRow("beside installed data")
        << true << "@/prefix/share/other" << "@/prefix/share/other";
    QTest::newRow("already relative") << false << "translation" << "translation";
    QTest::newRow("empty") << false << "" << "";
}

void TestAppLocations::storedForm()
{
    QFETCH(bool, installed);
    QFETCH(QString, path);
    QFETCH(QString, stored);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    if (installed)
        makeInstalledTree(tree.filePath("prefix"));
    else
        makePortableTree(tree.filePath("prefix/bin"));
    const AppLocations locations(tree.filePath("prefix/bin"), tree.filePath("user"),
                                 "../share/wavelore");
    path.replace('@', tree.path());
    stored.replace('@', tree.path());
    QCOMPARE(locations.storedForm(path), stored);
}

// What is stored reads back as the same place, wherever it lies.
void TestAppLocations::storedFormReadsBack()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const AppLocations locations = installedLocations(tree);
    // Two paths in the installed data, one beside the program and one outside both, so relative
    // and absolute stored forms are covered. None but the first exists, so reading back cannot
    // depend on the file being there.
    for (const QString &path :
         {locations.dataPath("translation"), locations.dataPath("resources/Wavelore.ico"),
          tree.filePath("prefix/bin/config.ini"), tree.filePath("elsewhere/signals")}) {
        QCOMPARE(locations.resolve(locations.storedForm(path)), path);
    }
    // An unset path stays unset rather than turning into the program's folder.
    QCOMPARE(locations.resolve(QString()), QString());
}

void TestAppLocations::locate_data()
{
    QTest::addColumn<QString>("stored"); // "@" stands for the tree
    QTest::addColumn<QString>("path");
    // `fellBack` tells that the default was used in place of the stored path, `replaceStored` that
    // the setting itself should be overwritten with it.
    QTest::addColumn<bool>("fellBack");
    QTest::addColumn<bool>("replaceStored");

    QTest::newRow("own, relative") << "translation" << "@/app/translation" << false << false;
    QTest::newRow("own, absolute") << "@/app/translation" << "@/app/translation" << false
                                   << false;
    QTest::newRow("user's folder") << "@/mine" << "@/mine" << false << false;
    // Blank is a valid choice, not a missing folder, so the default does not step in.
    QTest::newRow("left blank") << "" << "" << false << false;
    QTest::newRow("where the copy used to be")
        << "@/old/place/translation" << "@/app/translation" << true << true;
    QTest::newRow("relative, gone") << "gone/translation" << "@/app/translation" << true << true;
    // Falls back but keeps the setting, unlike the two rows above. The path lies outside the tree
    // and must not exist on the machine running the test.
    QTest::newRow("user's folder, gone") << "/media/stick/languages" << "@/app/translation"
                                         << true << false;
}

void TestAppLocations::locate()
{
    QFETCH(QString, stored);
    QFETCH(QString, path);
    QFETCH(bool, fellBack);
    QFETCH(bool, replaceStored);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    makePortableTree(tree.filePath("app"));
    makeFolder(tree.filePath("mine"));
    const AppLocations locations(tree.filePath("app"), tree.filePath("user"));
    stored.replace('@', tree.path());
    path.replace('@', tree.path());

    const AppLocations::Location location = locations.locate(stored, "translation");
    QCOMPARE(location.path, path);
    QCOMPARE(location.fellBack, fellBack);
    QCOMPARE(location.replaceStored, replaceStored);
}

// A portable copy moved elsewhere finds its data by the stored relative
// paths; the program's own default that is missing is no stale setting:
// nothing to tell, nothing to replace.
void TestAppLocations::movedCopyKeepsItsData()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    makePortableTree(tree.filePath("first"));
    const AppLocations before(tree.filePath("first"), tree.filePath("user"));
    const QString stored = before.storedForm(before.dataPath("translation"));
    const QString icon = before.storedForm(before.dataPath("resources/Wavelore.ico"));

    // After the move nothing is left at the old place, so a path found below can only come from
    // the new one.
    QVERIFY(QDir().rename(tree.filePath("first"), tree.filePath("moved")));
    const AppLocations after(tree.filePath("moved"), tree.filePath("user"));
    const AppLocations::Location languages = after.locate(stored, "translation");
    QCOMPARE(languages.path, tree.filePath("moved/translation"));
    QVERIFY(!languages.fellBack);
    // The icon file is not there at all: the default is used without a word.
    const AppLocations::Location missingIcon = after.locate(icon, "resources/Wavelore.ico");
    QCOMPARE(missingIcon.path, tree.filePath("moved/resources/Wavelore.ico"));
    QVERIFY(!missingIcon.fellBack);
    QVERIFY(!QFileInfo::exists(tree.filePath("first")));
}

void TestAppLocations::userSettingsAreSeededOnce()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const AppLocations locations = installedLocations(tree);
    const QString beside = tree.filePath("prefix/bin/config.ini");
    writeFile(beside, "selectedLanguage=Deutsch\n");
    // A read-only original still gives the user a file of their own.
    QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString user = tree.filePath("user");

    QVERIFY(locations.seedUserSettings());
    QCOMPARE(locations.settingsFile(), user + "/config.ini");
    QCOMPARE(readFile(locations.settingsFile()), QByteArray("selectedLanguage=Deutsch\n"));
    // QFile::copy hands the original's permissions on to the copy, so write permission has to be
    // added for the user to save anything.
    QVERIFY(QFileInfo(locations.settingsFile()).permissions() & QFile::WriteOwner);

    // The content now differs from the original, so a second seeding that overwrote the file would
    // show.
    writeFile(locations.settingsFile(), "selectedLanguage=Français\n");
    QVERIFY(!locations.seedUserSettings());
    QCOMPARE(readFile(locations.settingsFile()), QByteArray("selectedLanguage=Français\n"));
    QCOMPARE(readFile(beside), QByteArray("selectedLanguage=Deutsch\n"));
}

void TestAppLocations::nothingToSeedFrom()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const AppLocations installed = installedLocations(tree);
    // An install without a config.ini beside the program: nothing is copied, and the user's folder
    // is not created either.
    QVERIFY(!installed.seedUserSettings());
    QVERIFY(!QFileInfo::exists(tree.filePath("user")));

    // A portable copy that keeps its settings beside itself seeds nothing.
    makePortableTree(tree.filePath("portable"));
    writeFile(tree.filePath("portable/config.ini"), "selectedLanguage=Deutsch\n");
    const AppLocations portable(tree.filePath("portable"), tree.filePath("user"));
    QVERIFY(!portable.seedUserSettings());
    QVERIFY(!QFileInfo::exists(tree.filePath("user")));
}

// A portable copy in a folder its user may not write to (a lab machine, a
// shared folder): the settings go to the user's folder, seeded from the
// copy's own, and nothing is written beside the program. Root may write
// anywhere, so as root the check runs in a copy of this test as the user
// nobody.
void TestAppLocations::readOnlyPortableCopy()
{
    // Set only in the unprivileged copy, which runs the check on the tree it was given and leaves
    // the building and the final comparison to its parent.
    const QByteArray prepared = qgetenv(preparedTreeVariable);
    if (!prepared.isEmpty()) {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        checkReadOnlyPortableCopy(QString::fromLocal8Bit(prepared), home.filePath("wavelore"));
        return;
    }

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    makePortableTree(tree.filePath("app"));
    writeFile(tree.filePath("app/config.ini"), "selectedLanguage=Deutsch\n");
    // On a folder the Exe flags grant entry; without them the files inside could not be reached
    // even for reading.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // QTemporaryDir gives access to its owner alone, so this also lets the user nobody in. The
    // tree must be complete by now, as no entries can be added to these two folders afterwards.
    QVERIFY(QFile::setPermissions(tree.path(), readOnly));
    QVERIFY(QFile::setPermissions(tree.filePath("app"), readOnly));
    QVERIFY(QFile::setPermissions(tree.filePath("app/config.ini"),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    if (!runsAsRoot()) {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        checkReadOnlyPortableCopy(tree.path(), home.filePath("wavelore"));
    } else {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv: no way to see a read-only folder");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(preparedTreeVariable, tree.path());
        environment.insert("HOME", "/nonexistent");
        child.setProcessEnvironment(environment);
        // Messages of setpriv itself arrive on standard error and are searched for below, so both
        // channels are read as one.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Clearing the groups drops root's supplementary ones, which could still grant access. The
        // last argument limits the new run to this one test function.
        child.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                              QCoreApplication::applicationFilePath(), "readOnlyPortableCopy"});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // Without "FAIL!" in the output no test failed: the program could not even be started,
        // which says nothing about the locations. A failing check that happens to mention the same
        // words is still reported.
        if (child.exitCode() != 0 && output.contains("Permission denied")
            && !output.contains("FAIL!"))
            QSKIP("the user nobody cannot run this test program from where it was built");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        // A skipped test also exits with 0, so the exit code alone does not prove that the check
        // ran.
        QVERIFY2(output.contains("PASS   : TestAppLocations::readOnlyPortableCopy"),
                 output.constData());
    }
    // entryList sorts by name, hence the alphabetical order here. Comparing the whole list catches
    // any extra file left beside the program.
    QCOMPARE(QDir(tree.filePath("app")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"config.ini", "resources", "translation", "wavelore"}));
    QCOMPARE(readFile(tree.filePath("app/config.ini")), QByteArray("selectedLanguage=Deutsch\n"));
    // Deleting entries needs write permission on the folder holding them, so the owner gets it
    // back before the destructor of `tree` removes everything.
    QFile::setPermissions(tree.filePath("app"), readOnly | QFile::WriteOwner);
    QFile::setPermissions(tree.path(), readOnly | QFile::WriteOwner);
}

void TestAppLocations::checkReadOnlyPortableCopy(const QString &tree, const QString &userConfig)
{
    const QString app = tree + "/app";
    // Without this, a run in a folder that is writable after all would fail further down with a
    // misleading message.
    QVERIFY2(!QFileInfo(app).isWritable(), "the program folder is writable");
    const AppLocations locations(app, userConfig);
    // Being portable and keeping settings beside the program are separate answers: here the data
    // is still taken from the copy while the settings move away.
    QVERIFY(locations.isPortable());
    QCOMPARE(locations.dataFolder(), app);
    QVERIFY(!locations.keepsSettingsBesideProgram());
    QCOMPARE(locations.settingsFile(), userConfig + "/config.ini");
    QVERIFY(locations.seedUserSettings());

    QSettings settings(locations.settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("selectedLanguage").toString(), QStringLiteral("Deutsch"));
    settings.setValue("selectedLanguage", "Čeština");
    // setValue alone may leave the change in memory; sync writes it out, so that the status and
    // the file content read next reflect it.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    // Shows that the file can be read and is not empty, without which the next check would pass
    // for a missing file as well.
    QVERIFY(readFile(locations.settingsFile()).contains("selectedLanguage"));
    QVERIFY(!readFile(locations.settingsFile()).contains("Deutsch"));
}

// Needs no display, but still creates the QCoreApplication that applicationFilePath depends on.
QTEST_GUILESS_MAIN(TestAppLocations)
#include "tst_applocations.moc"
