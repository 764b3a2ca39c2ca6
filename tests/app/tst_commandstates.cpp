/*
 * Tests which groups of commands CommandStates::at switches on, off or leaves alone at a given
 * moment, without opening a window. The data-driven test compares one answer at a time, written as
 * text. The remaining tests feed a sequence of moments into Window, which carries the state of the
 * groups from one moment to the next. The facts are not carried along: each step passes its
 * complete set anew, so a fact left out of a step counts as false there.
 */
#include "commandstates.h"

#include <QtTest>

using namespace Lore;
using Moment = CommandStates::Moment;
using Group = CommandStates::Group;

// Qt Test keeps the columns of a data table by meta-type, so both types have to be declared before
// addColumn and QFETCH use them. The macro specialises a Qt template and must stand outside any
// namespace, hence the qualified names.
Q_DECLARE_METATYPE(Lore::CommandStates::Moment)
Q_DECLARE_METATYPE(Lore::CommandStates::Facts)

namespace {

// The facts named by words: "editing", "loaded", "samples", "spectrum" and
// "phase page" (the magnitude page is in front unless it is named).
CommandStates::Facts facts(const QString &words = QString())
{
    // The words are found as substrings, so their order is free, and a misspelt one is silently
    // ignored. "editing phase page" gives editing true, magnitudePage false and the rest false.
    CommandStates::Facts facts;
    facts.editing = words.contains("editing");
    facts.signalLoaded = words.contains("loaded");
    facts.hasSamples = words.contains("samples");
    facts.hasSpectrum = words.contains("spectrum");
    facts.magnitudePage = !words.contains("phase page");
    return facts;
}

// "on", "off" or "-" (as it was) for each group, in the order of Group.
QString describe(const CommandStates::Switches &switches)
{
    QStringList words;
    // The outer test asks whether a switch is given at all, the inner one reads it: an optional
    // holding false becomes "off", an empty one "-".
    for (const std::optional<bool> &on : switches)
        words << (on ? (*on ? "on" : "off") : "-");
    return words.join(' ');
}

// The groups as a window holds them, switched moment by moment.
struct Window
{
    // All groups are off until the first moment, so a test enters Started first to get the state a
    // window begins with.
    std::array<bool, CommandStates::groupCount> on{};

    Window &enter(Moment moment, const CommandStates::Facts &facts)
    {
        const CommandStates::Switches switches = CommandStates::at(moment, facts);
        // An empty switch keeps the earlier value. Filters that are on stay on at PageShown with
        // "samples" alone, which answers "-" for them.
        for (int group = 0; group < CommandStates::groupCount; ++group)
            on[group] = switches[group].value_or(on[group]);
        // Returning the window lets moments be chained; they take effect from left to right.
        return *this;
    }

    bool operator[](Group group) const { return on[static_cast<int>(group)]; }
};

} // namespace

class TestCommandStates : public QObject
{
    Q_OBJECT

private slots:
    void switchesAtEachMoment_data();
    void switchesAtEachMoment();
    void filtersOfASignalShownBehindThePhasePage();
    void filtersInEditModeFollowThePage();
    void editModeLeftWithNothingDrawn();
    void loadEndingInEditModeKeepsFileCommandsOff();
    void revertOnTheWorker();
};

void TestCommandStates::switchesAtEachMoment_data()
{
    // QFETCH finds the columns by these names and types, and each row below must stream its values
    // in this order.
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<CommandStates::Facts>("facts");
    QTest::addColumn<QString>("expected");

    // Columns: file commands, signal commands, revert, filters, spectrum
    // graphs enabled, signal graphs active, edit panel, undo and redo.
    QTest::newRow("started") << Moment::Started << facts()
                             << "on off off off on off off off";
    QTest::newRow("signal shown") << Moment::SignalShown << facts("loaded samples spectrum")
                                  << "- on on on - on - -";
    QTest::newRow("signal shown behind the phase page")
        << Moment::SignalShown << facts("loaded samples spectrum phase page")
        << "- on on on - on - -";
    QTest::newRow("editing started") << Moment::EditingStarted << facts("editing")
                                     << "off off off off off - on -";
    QTest::newRow("editing left with a signal")
        << Moment::EditingLeft << facts("loaded samples spectrum") << "on on on on on on off -";
    // Behind the phase page the filters are left as they were, whereas with the magnitude page in
    // front they are switched on.
    QTest::newRow("editing left with a signal behind the phase page")
        << Moment::EditingLeft << facts("loaded samples spectrum phase page")
        << "on on on - on on off -";
    QTest::newRow("editing left without samples")
        << Moment::EditingLeft << facts() << "on off off - on off off -";
    QTest::newRow("load started") << Moment::LoadStarted << facts("loaded samples spectrum")
                                  << "off - - off - - - -";
    // Unlike a load, an analysis also takes Revert away until it has finished.
    QTest::newRow("analysis started") << Moment::AnalysisStarted << facts("loaded samples spectrum")
                                      << "off - off off - - - -";
    QTest::newRow("load finished") << Moment::LoadFinished << facts("loaded samples spectrum")
                                   << "on - - on - - - -";
    // Without a spectrum the filters get no switch, so the "off" from the start of the load
    // remains.
    QTest::newRow("load finished, no spectrum") << Moment::LoadFinished << facts()
                                                << "on - - - - - - -";
    QTest::newRow("load finished behind the phase page")
        << Moment::LoadFinished << facts("loaded samples spectrum phase page")
        << "on - - off - - - -";
    QTest::newRow("load finished in edit mode")
        << Moment::LoadFinished << facts("editing samples spectrum") << "off - - on - - - -";
    QTest::newRow("analysis finished") << Moment::AnalysisFinished
                                       << facts("loaded samples spectrum") << "on - on on - - - -";
    // The end of an analysis does not bring Revert back while editing is on.
    QTest::newRow("analysis finished in edit mode")
        << Moment::AnalysisFinished << facts("editing samples spectrum phase page")
        << "off - off off - - - -";
    QTest::newRow("magnitude page of a spectrum") << Moment::PageShown << facts("samples spectrum")
                                                  << "- - - on - - - -";
    QTest::newRow("magnitude page without a spectrum")
        << Moment::PageShown << facts("samples") << "- - - - - - - -";
    QTest::newRow("phase page") << Moment::PageShown << facts("samples spectrum phase page")
                                << "- - - off - - - -";
}

void TestCommandStates::switchesAtEachMoment()
{
    QFETCH(Moment, moment);
    QFETCH(CommandStates::Facts, facts);
    QFETCH(QString, expected);
    // Comparing the joined words makes a failure print all eight groups at once, expected beside
    // actual.
    QCOMPARE(describe(CommandStates::at(moment, facts)), expected);
}

// Loading turns the filters on whichever page is in front; from the next
// change of page on they follow it.
void TestCommandStates::filtersOfASignalShownBehindThePhasePage()
{
    Window window;
    window.enter(Moment::Started, facts()).enter(Moment::PageShown, facts("phase page"));
    window.enter(Moment::SignalShown, facts("loaded samples spectrum phase page"));
    QVERIFY(window[Group::Filters]);
    window.enter(Moment::PageShown, facts("loaded samples spectrum phase page"));
    QVERIFY(!window[Group::Filters]);
    window.enter(Moment::PageShown, facts("loaded samples spectrum"));
    QVERIFY(window[Group::Filters]);
}

// Filters act on the drawing's spectrum once the page brings them back.
void TestCommandStates::filtersInEditModeFollowThePage()
{
    Window window;
    window.enter(Moment::Started, facts()).enter(Moment::EditingStarted, facts("editing"));
    QVERIFY(!window[Group::Filters]);
    // The phase page switches the filters off; coming back without a spectrum gives no switch, so
    // they stay off.
    window.enter(Moment::PageShown, facts("editing phase page"))
        .enter(Moment::PageShown, facts("editing"));
    QVERIFY(!window[Group::Filters]); // nothing drawn yet
    window.enter(Moment::PageShown, facts("editing samples spectrum phase page"))
        .enter(Moment::PageShown, facts("editing samples spectrum"));
    QVERIFY(window[Group::Filters]);
    // A change of page touches the filters alone, so these two groups still stand as
    // EditingStarted set them.
    QVERIFY(!window[Group::FileCommands]);
    QVERIFY(window[Group::EditPanel]);
}

void TestCommandStates::editModeLeftWithNothingDrawn()
{
    Window window;
    window.enter(Moment::Started, facts()).enter(Moment::EditingStarted, facts("editing"));
    window.enter(Moment::EditingLeft, facts());
    // EditingStarted had switched both groups off, so it is leaving edit mode that brings them
    // back, even with no samples.
    for (Group group : {Group::FileCommands, Group::SpectrumGraphs})
        QVERIFY(window[group]);
    for (Group group : {Group::SignalCommands, Group::Revert, Group::Filters, Group::SignalGraphs,
                        Group::EditPanel})
        QVERIFY(!window[group]);
}

// A signal opened in edit mode while a long file loads: the load's end leaves
// the file commands to edit mode, and leaving it brings them back.
void TestCommandStates::loadEndingInEditModeKeepsFileCommandsOff()
{
    Window window;
    window.enter(Moment::Started, facts()).enter(Moment::SignalShown, facts("loaded samples spectrum"));
    window.enter(Moment::LoadStarted, facts("loaded samples spectrum"));
    QVERIFY(!window[Group::FileCommands]);
    QVERIFY(window[Group::SignalCommands]);
    // The facts at the end of the load decide, not those at its start: editing is on by then, so
    // LoadFinished answers "off" for the file commands.
    window.enter(Moment::EditingStarted, facts("editing samples spectrum"))
        .enter(Moment::LoadFinished, facts("editing samples spectrum"));
    QVERIFY(!window[Group::FileCommands]);
    window.enter(Moment::EditingLeft, facts("loaded samples spectrum"));
    QVERIFY(window[Group::FileCommands]);
    QVERIFY(window[Group::Filters]);
}

// Revert goes off and comes back together with the file commands and filters, while the other
// signal commands stay on throughout.
void TestCommandStates::revertOnTheWorker()
{
    Window window;
    window.enter(Moment::Started, facts()).enter(Moment::SignalShown, facts("loaded samples spectrum"));
    window.enter(Moment::AnalysisStarted, facts("loaded samples spectrum"));
    for (Group group : {Group::FileCommands, Group::Revert, Group::Filters})
        QVERIFY(!window[group]);
    QVERIFY(window[Group::SignalCommands]);
    window.enter(Moment::AnalysisFinished, facts("loaded samples spectrum"));
    for (Group group : {Group::FileCommands, Group::Revert, Group::Filters})
        QVERIFY(window[group]);
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it;
// without that the meta-object code would be missing at link time.
QTEST_MAIN(TestCommandStates)
#include "tst_commandstates.moc"
