/*
 * Checks how a signal's cached keys and values are extended with shifted copies of its samples
 * until they cover a view. The yardstick is the signal's own extendLeft and extendRight, applied
 * one period at a time; whatever way PeriodicCopies takes, the vectors must come out the same. It
 * may build the copies in buffers it kept, share those of a partner signal, or take copies that
 * preparePeriodicCopies made earlier and offer handed over. Because equal contents say nothing
 * about which way was taken, many checks compare data addresses instead, relying on Qt's implicit
 * sharing.
 */
#include "periodiccopies.h"
#include "sampledsignal.h"

#include <QtTest>

#include <cmath>

using Lore::PeriodicCopies;
using Lore::PreparedPeriodicCopies;
using Lore::Signal;

namespace {

// A view from x to y.
QCPRange rangeOf(QPointF bounds)
{
    // The views travel as QPointF because test columns accept that type without registration. x is
    // the lower bound and y the upper.
    return QCPRange(bounds.x(), bounds.y());
}

// `signal` grown to `left` and `right` periodic copies by the signal's own
// Signal::extendLeft/extendRight, one period at a time.
Signal extended(Signal signal, int left, int right)
{
    // Works on its own copy of the signal and only ever grows it: a side that already has enough
    // periods is left as it is.
    while (signal.leftPeriods < left)
        signal.extendLeft();
    while (signal.rightPeriods < right)
        signal.extendRight();
    return signal;
}

QVector<double> unevenKeys()
{
    // The first spacing is 0.25, so one period is (2.2 - 0.1) + 0.25 = 2.35. Shifting these keys
    // by it rounds in binary, which whole-number keys would not show.
    return {0.1, 0.35, 0.7, 1.3, 1.9, 2.2};
}

QVector<double> someValues(int count)
{
    QVector<double> values;
    // The sine plus a slope gives no two equal values among the eight samples used in most tests,
    // so a block shifted by a sample cannot pass for the right one.
    for (int i = 0; i < count; ++i)
        values.append(std::sin(1.7 * i) + 0.1 * i);
    return values;
}

// Checks that `signal` holds its samples' own periodic copies.
void compareWithOwnExtension(const Signal &signal, const QVector<double> &xs,
                             const QVector<double> &ys)
{
    // Starts from the raw samples and takes only the period counts from the signal, so the counts
    // are checked against the vectors too. A failing QCOMPARE returns from this helper alone; the
    // calling test is marked failed but runs on.
    const Signal expected = extended(Signal(xs, ys), signal.leftPeriods, signal.rightPeriods);
    QCOMPARE(signal.keys, expected.keys);
    QCOMPARE(signal.values, expected.values);
}

} // namespace

class TestPeriodicCopies : public QObject
{
    Q_OBJECT

private slots:
    void blocksGrowToCoverTheView_data();
    void blocksGrowToCoverTheView();
    void growsLikeTheSignalItself_data();
    void growsLikeTheSignalItself();
    void spareBuffersAreWrittenOverOnceLetGo();
    void partnerCopiesAreShared_data();
    void partnerCopiesAreShared();
    void preparedCopies_data();
    void preparedCopies();
    void preparedKeysShareThePartners();
    void offeredCopiesTakenOnlyWhenTheyMatch_data();
    void offeredCopiesTakenOnlyWhenTheyMatch();
    void offeredCopiesTakenOnce();
    void letGoOfLeavesTheSignalsVectorsUnshared_data();
    void letGoOfLeavesTheSignalsVectorsUnshared();
};

void TestPeriodicCopies::blocksGrowToCoverTheView_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QPointF>("view");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");

    // Samples at 0, 1, 2 with values 5, 6, 7: a period of 3.
    const QVector<double> three{0, 1, 2};
    // The last key must reach 5.5. One copy ends at 5, which is too short, so a second one up to 8
    // is added.
    QTest::newRow("to the right") << three << QPointF(0.0, 5.5) << true
                                  << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                  << QVector<double>{5, 6, 7, 5, 6, 7, 5, 6, 7};
    // The right end, 2.0, is already reached by the last sample, so only the left side grows.
    // Whole periods are added: the view starts at -2.5, the copy at -3.
    QTest::newRow("to the left") << three << QPointF(-2.5, 2.0) << true
                                 << QVector<double>{-3, -2, -1, 0, 1, 2}
                                 << QVector<double>{5, 6, 7, 5, 6, 7};
    QTest::newRow("both ways") << three << QPointF(-0.5, 2.5) << true
                               << QVector<double>{-3, -2, -1, 0, 1, 2, 3, 4, 5}
                               << QVector<double>{5, 6, 7, 5, 6, 7, 5, 6, 7};
    // Bounds that fall exactly on the first and last key count as covered, so nothing is added and
    // the result is false.
    QTest::newRow("already covered") << three << QPointF(0.0, 2.0) << false
                                     << QVector<double>{0, 1, 2} << QVector<double>{5, 6, 7};
    // x given as 2, 0, 1: spacing -2, so one period (2 - 0) + spacing is 0.
    QTest::newRow("no period") << QVector<double>{2, 0, 1} << QPointF(-5.0, 7.0) << false
                               << QVector<double>{0, 1, 2} << QVector<double>{6, 7, 5};
}

void TestPeriodicCopies::blocksGrowToCoverTheView()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QPointF, view);
    QFETCH(bool, changes);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);

    // The values belong to the x as given. For 2, 0, 1 the signal sorts by key, which turns 5, 6,
    // 7 into 6, 7, 5.
    Signal signal(xs, {5, 6, 7});
    PeriodicCopies copies;
    // The result tells whether the signal's vectors were changed. The null last argument means
    // there is no partner to share with.
    QCOMPARE(copies.extendToCover(signal, rangeOf(view), nullptr), changes);
    QCOMPARE(signal.keys, keys);
    QCOMPARE(signal.values, values);
    // Each block has three samples, and the extra 1 is the base block between the copies.
    QCOMPARE(signal.leftPeriods + signal.rightPeriods + 1, keys.size() / 3);
}

void TestPeriodicCopies::growsLikeTheSignalItself_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QList<QPointF>>("views");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    const QVector<double> eight{0, 1, 2, 3, 4, 5, 6, 7};
    // The period is 8. The first view needs one copy on either side (keys -8 to 15), 16.0 then
    // asks for a second on the right, and -9.0 for a second on the left.
    QTest::newRow("one period at a time")
        << eight << QList<QPointF>{{-0.7, 7.7}, {-0.7, 16.0}, {-9.0, 16.0}} << 2 << 2;
    // Two copies on the left start at -16 and two on the right end at 23, both short of the view,
    // so three are needed on either side.
    QTest::newRow("several periods at once") << eight << QList<QPointF>{{-21.0, 28.0}} << 3 << 3;
    QTest::newRow("several more after some")
        << eight << QList<QPointF>{{-0.7, 7.7}, {-21.0, 28.0}} << 3 << 3;
    // Keys whose shifted copies round: each copy must be the one the signal
    // itself adds, bit for bit.
    QTest::newRow("uneven keys, several at once")
        << unevenKeys() << QList<QPointF>{{-6.0, 8.3}} << 3 << 3;
    // With a period of 2.35 the left edge moves from 0.1 to -2.25, -4.6 and -6.95, and the right
    // edge from 2.2 to 4.55 and 6.9. Each view lies just beyond an edge reached before it.
    QTest::newRow("uneven keys, one at a time")
        << unevenKeys() << QList<QPointF>{{0.0, 2.3}, {-2.3, 4.5}, {-4.7, 4.5}, {-4.7, 6.8}}
        << 3 << 2;
}

// Copies added in one pass, into the buffers of the last extension, are
// Signal::extendLeft/extendRight's, whatever was added before.
void TestPeriodicCopies::growsLikeTheSignalItself()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QList<QPointF>, views);
    QFETCH(int, left);
    QFETCH(int, right);

    const QVector<double> ys = someValues(xs.size());
    Signal signal(xs, ys);
    PeriodicCopies copies;
    // The same PeriodicCopies and signal go through all views, so later steps extend vectors that
    // already hold copies. Every view in the table must need at least one more, or the check for a
    // change fails.
    for (const QPointF view : views) {
        QVERIFY(copies.extendToCover(signal, rangeOf(view), nullptr));
        compareWithOwnExtension(signal, xs, ys);
        QVERIFY(signal.keys.first() <= view.x() && signal.keys.last() >= view.y());
    }
    QCOMPARE(signal.leftPeriods, left);
    QCOMPARE(signal.rightPeriods, right);
}

void TestPeriodicCopies::spareBuffersAreWrittenOverOnceLetGo()
{
    const QVector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
    const QVector<double> ys = someValues(xs.size());
    const QCPRange view(-0.7, 7.7);
    Signal signal(xs, ys);
    PeriodicCopies copies;
    QVERIFY(copies.extendToCover(signal, view, nullptr));
    // constData only reads. A non-const data() would detach the shared vector and change the very
    // address being watched.
    const double *keyBuffer = signal.keys.constData();
    const double *valueBuffer = signal.values.constData();

    // A new signal (as after an edit) lets go of the copies: the next
    // extension writes over them.
    signal.rebuildVectors();
    QVERIFY(copies.extendToCover(signal, view, nullptr));
    // The same address shows that the buffers outlived the signal's use of them and were filled
    // again without a new allocation.
    QCOMPARE(signal.keys.constData(), keyBuffer);
    QCOMPARE(signal.values.constData(), valueBuffer);
    compareWithOwnExtension(signal, xs, ys);

    // Copies another signal still holds stay as they are.
    const Signal kept = signal;
    // The signal lets go once more, but kept still refers to the same buffers. Writing over them
    // would change kept behind its back, so the next extension has to go elsewhere.
    signal.rebuildVectors();
    QVERIFY(copies.extendToCover(signal, view, nullptr));
    QVERIFY(signal.keys.constData() != keyBuffer);
    QVERIFY(signal.values.constData() != valueBuffer);
    // kept neither moved nor changed: its address is the old one, and its contents are checked
    // next.
    QCOMPARE(kept.keys.constData(), keyBuffer);
    compareWithOwnExtension(kept, xs, ys);
    compareWithOwnExtension(signal, xs, ys);
}

void TestPeriodicCopies::partnerCopiesAreShared_data()
{
    QTest::addColumn<QString>("partnerSamples");
    QTest::addColumn<QPointF>("partnerView");
    QTest::addColumn<bool>("sharesKeys");
    QTest::addColumn<bool>("sharesValues");

    const QPointF view(-0.7, 7.7);
    QTest::newRow("the very samples") << "same" << view << true << true;
    // Keys and values are shared independently: one key vector in common is enough for the keys,
    // while the values are built separately.
    QTest::newRow("values of its own at the same keys") << "same keys" << view << true << false;
    // Equal numbers are not enough. Sharing depends on the samples using the same storage, not on
    // comparing them element by element.
    QTest::newRow("equal keys of its own") << "equal keys" << view << false << false;
    // The partner has one copy on the left and two on the right, the signal one on either side.
    // With different period counts not even the keys can be shared.
    QTest::newRow("other periods") << "same" << QPointF(-0.7, 16.0) << false << false;
}

// Magnitude and phase share their keys, the filtered graph right after a load
// shows the loaded signal: a partner's copies over the same periods are
// shared rather than built again, and are the same copies.
void TestPeriodicCopies::partnerCopiesAreShared()
{
    QFETCH(QString, partnerSamples);
    QFETCH(QPointF, partnerView);
    QFETCH(bool, sharesKeys);
    QFETCH(bool, sharesValues);

    const QVector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
    const QVector<double> ys = someValues(xs.size());
    // The second half of sixteen values, so the partner's values differ from ys although there are
    // just as many.
    const QVector<double> otherValues = someValues(2 * xs.size()).mid(xs.size());
    Signal signal(xs, ys);
    // Copying a signal shares its vectors until one side writes. The "same" rows keep the partner
    // in this state.
    Signal partner = signal;
    if (partnerSamples == QLatin1String("same keys")) {
        // Passing on the signal's own key vector keeps the key storage common. rebuildVectors must
        // follow, since the cached vectors would otherwise still show the old values.
        partner.samples.assignSorted(signal.samples.keyVector(), otherValues);
        partner.rebuildVectors();
    } else if (partnerSamples == QLatin1String("equal keys")) {
        // Building the vector from iterators forces new storage; passing xs itself would only
        // share it again.
        partner = Signal(QVector<double>(xs.cbegin(), xs.cend()), ys);
    }
    PeriodicCopies partnerCopies;
    // The partner has to be extended first, because only copies it already has can be shared.
    QVERIFY(partnerCopies.extendToCover(partner, rangeOf(partnerView), nullptr));

    PeriodicCopies copies;
    QVERIFY(copies.extendToCover(signal, QCPRange(-0.7, 7.7), &partner));
    QCOMPARE(signal.keys.constData() == partner.keys.constData(), sharesKeys);
    QCOMPARE(signal.values.constData() == partner.values.constData(), sharesValues);
    compareWithOwnExtension(signal, xs, ys);
}

void TestPeriodicCopies::preparedCopies_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QPointF>("view");
    QTest::addColumn<int>("left");  // -1: nothing prepared
    QTest::addColumn<int>("right");

    const QVector<double> eight{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("default view") << eight << QPointF(-0.7, 7.7) << 1 << 1;
    QTest::newRow("to the left only") << unevenKeys() << QPointF(-1.1, 1.4) << 1 << 0;
    // The widest view that still gets prepared copies: three periods on either side of eight
    // samples.
    QTest::newRow("widest view") << eight << QPointF(-21.0, 28.0) << 3 << 3;
    QTest::newRow("no copies needed") << eight << QPointF(0.0, 7.0) << -1 << -1;
    // Three copies on the left would start at -24 and cover -21.5 as well, so the limit applies to
    // the view itself and not to the number of copies. Beyond it nothing is prepared.
    QTest::newRow("beyond the limits") << eight << QPointF(-21.5, 7.0) << -1 << -1;
    QTest::newRow("no period") << QVector<double>{2, 0, 1} << QPointF(-0.2, 2.2) << -1 << -1;
}

// Copies prepared ahead are the very copies an extension builds.
void TestPeriodicCopies::preparedCopies()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QPointF, view);
    QFETCH(int, left);
    QFETCH(int, right);

    const QVector<double> ys = someValues(xs.size());
    const Signal signal(xs, ys);
    // The signal is const and stays as it is; the copies come back in a separate object. The empty
    // last argument means there are no prepared copies of a partner to share keys with.
    const PreparedPeriodicCopies prepared =
        Lore::preparePeriodicCopies(signal, rangeOf(view), PreparedPeriodicCopies());
    // -1 marks rows where nothing may be prepared. The checks after this block assume filled
    // copies.
    if (left < 0) {
        QVERIFY(prepared.isEmpty());
        QVERIFY(prepared.values.isEmpty());
        return;
    }
    QCOMPARE(prepared.leftPeriods, left);
    QCOMPARE(prepared.rightPeriods, right);
    const Signal expected = extended(signal, left, right);
    QCOMPARE(prepared.keys, expected.keys);
    QCOMPARE(prepared.values, expected.values);
    // The result keeps hold of the vectors it was made from. Comparing storage later tells whether
    // a signal still has those samples, without looking at the numbers.
    QVERIFY(Lore::sameStorage(prepared.baseKeys, signal.keys));
    QVERIFY(Lore::sameStorage(prepared.sampleValues, signal.samples.valueVector()));

    // A signal that already has copies is extended from those.
    const Signal alreadyExtended = extended(signal, 1, 0);
    // Prepared copies start from a bare base block, so a signal that already has one on the left
    // gets an empty result.
    QVERIFY(Lore::preparePeriodicCopies(alreadyExtended, rangeOf(view), prepared).isEmpty());
}

void TestPeriodicCopies::preparedKeysShareThePartners()
{
    const QVector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
    const Signal magnitude(xs, someValues(xs.size()));
    Signal phase = magnitude;
    // The phase takes over the magnitude's key vector but has values of its own, the second eight
    // of sixteen.
    phase.samples.assignSorted(magnitude.samples.keyVector(), someValues(16).mid(8));
    phase.rebuildVectors();
    const QCPRange view(-0.7, 7.7);

    const PreparedPeriodicCopies forMagnitude =
        Lore::preparePeriodicCopies(magnitude, view, PreparedPeriodicCopies());
    // The magnitude's copies have to be prepared first, as they are passed in here as the source
    // of the keys.
    const PreparedPeriodicCopies forPhase =
        Lore::preparePeriodicCopies(phase, view, forMagnitude);
    QCOMPARE(forPhase.keys.constData(), forMagnitude.keys.constData());
    QCOMPARE(forPhase.values, extended(phase, 1, 1).values);

    // Keys of other storage are built anew, equal as they are.
    const Signal equal(QVector<double>(xs.cbegin(), xs.cend()), someValues(8));
    const PreparedPeriodicCopies forEqual = Lore::preparePeriodicCopies(equal, view, forMagnitude);
    // The addresses must differ although the numbers match: the keys are reused only if the base
    // keys share storage.
    QVERIFY(forEqual.keys.constData() != forMagnitude.keys.constData());
    QCOMPARE(forEqual.keys, forMagnitude.keys);
}

void TestPeriodicCopies::offeredCopiesTakenOnlyWhenTheyMatch_data()
{
    QTest::addColumn<QString>("preparedFrom");
    QTest::addColumn<QPointF>("preparedView");
    QTest::addColumn<bool>("taken");

    // With a period of 2.35 this view needs one copy on either side, giving keys from -2.25 to
    // 4.55.
    const QPointF view(-0.7, 2.9);
    QTest::newRow("the shown signal, its view") << "shown" << view << true;
    // Reaching 7.7 takes three copies on the right instead of one, so the offer does not fit the
    // view shown and is turned down.
    QTest::newRow("the shown signal, another view") << "shown" << QPointF(-0.7, 7.7) << false;
    QTest::newRow("equal samples of their own") << "equal" << view << false;
    QTest::newRow("the shown signal before an edit") << "before edit" << view << false;
    // The samples match, but the cached value vector has storage of its own. That alone is enough
    // to refuse the offer.
    QTest::newRow("the same samples, cached values of their own") << "own values" << view << false;
}

void TestPeriodicCopies::offeredCopiesTakenOnlyWhenTheyMatch()
{
    QFETCH(QString, preparedFrom);
    QFETCH(QPointF, preparedView);
    QFETCH(bool, taken);
    const QPointF view(-0.7, 2.9);

    const QVector<double> xs = unevenKeys();
    const QVector<double> ys = someValues(xs.size());
    Signal signal(xs, ys);
    const Signal equal(QVector<double>(xs.cbegin(), xs.cend()),
                       QVector<double>(ys.cbegin(), ys.cend()));
    // Shares the signal's storage until the edit below, which detaches the signal and leaves this
    // one with the old samples.
    const Signal beforeEdit = signal;
    if (preparedFrom == QLatin1String("before edit")) {
        signal.setValueAt(2, 5.0);
        signal.rebuildVectors();
    }
    Signal ownValues = signal;
    // Replaces only the cached values with an equal vector in new storage; keys and samples stay
    // shared with the signal.
    ownValues.values = QVector<double>(signal.values.cbegin(), signal.values.cend());
    const Signal &source = preparedFrom == QLatin1String("equal")         ? equal
                           : preparedFrom == QLatin1String("before edit") ? beforeEdit
                           : preparedFrom == QLatin1String("own values")  ? ownValues
                                                                          : signal;
    const PreparedPeriodicCopies prepared =
        Lore::preparePeriodicCopies(source, rangeOf(preparedView), PreparedPeriodicCopies());
    // Makes sure there is something to refuse. With an empty offer the rows expecting a refusal
    // would pass without testing anything.
    QVERIFY(!prepared.isEmpty());

    PeriodicCopies copies;
    copies.offer(prepared);
    // Succeeds in every row: if the offer does not match, the copies are built as usual.
    QVERIFY(copies.extendToCover(signal, rangeOf(view), nullptr));
    QCOMPARE(signal.keys.constData() == prepared.keys.constData(), taken);
    QCOMPARE(signal.values.constData() == prepared.values.constData(), taken);
    // Compares with the signal's current samples and not with ys, which no longer holds the right
    // value at index 2 after the edit.
    compareWithOwnExtension(signal, xs, signal.samples.valueVector());
}

// Copies taken end the offer: the same signal rebuilt and extended again
// gets copies of its own, as it does after an empty offer.
void TestPeriodicCopies::offeredCopiesTakenOnce()
{
    const QVector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
    const QCPRange view(-0.7, 7.7);
    const Signal base(xs, someValues(xs.size()));
    const PreparedPeriodicCopies prepared =
        Lore::preparePeriodicCopies(base, view, PreparedPeriodicCopies());
    PeriodicCopies copies;
    copies.offer(prepared);
    Signal signal = base;
    QVERIFY(copies.extendToCover(signal, view, nullptr));
    QVERIFY(Lore::sameStorage(signal.values, prepared.values));

    // base still has the storage the copies were prepared from, so this signal would match too.
    // Only the end of the offer keeps the prepared vectors from being handed out twice.
    Signal again = base;
    QVERIFY(copies.extendToCover(again, view, nullptr));
    // Different storage, equal contents: the copies were built afresh and came out the same.
    QVERIFY(!Lore::sameStorage(again.values, prepared.values));
    QCOMPARE(again.values, prepared.values);

    // An empty offer withdraws the last one.
    PeriodicCopies withdrawn;
    withdrawn.offer(prepared);
    withdrawn.offer(PreparedPeriodicCopies());
    Signal unoffered = base;
    QVERIFY(withdrawn.extendToCover(unoffered, view, nullptr));
    QVERIFY(!Lore::sameStorage(unoffered.values, prepared.values));
}

void TestPeriodicCopies::letGoOfLeavesTheSignalsVectorsUnshared_data()
{
    QTest::addColumn<bool>("offered");
    // The two rows cover both ways in which the signal and the PeriodicCopies can come to hold the
    // same vectors.
    QTest::newRow("extended here") << false;
    QTest::newRow("offered copies taken") << true;
}

// After letGoOf, nothing the copies keep shares the signal's cached vectors,
// so a write into them copies nothing; later extensions still add the
// signal's own copies.
void TestPeriodicCopies::letGoOfLeavesTheSignalsVectorsUnshared()
{
    QFETCH(bool, offered);
    const QVector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
    const QVector<double> ys = someValues(xs.size());
    Signal signal(xs, ys);
    PeriodicCopies copies;
    // The prepared object is a temporary and gone after this statement. From here on only copies
    // can be holding the offered vectors.
    if (offered)
        copies.offer(Lore::preparePeriodicCopies(signal, QCPRange(-0.7, 7.7),
                                                 PreparedPeriodicCopies()));
    QVERIFY(copies.extendToCover(signal, QCPRange(-0.7, 7.7), nullptr));
    // Makes sure the vectors are shared at this point; otherwise the checks after letGoOf would
    // prove nothing.
    QVERIFY(!signal.values.isDetached());

    copies.letGoOf(signal);
    // isDetached is true only for a vector with a single owner, so this would also catch a
    // reference left behind in the finished offer.
    QVERIFY(signal.keys.isDetached());
    QVERIFY(signal.values.isDetached());

    // The keys run from -8 to 15, so this view needs a second copy on either side. Extending must
    // still work after the buffers were let go.
    QVERIFY(copies.extendToCover(signal, QCPRange(-8.7, 15.7), nullptr));
    compareWithOwnExtension(signal, xs, ys);
}

QTEST_MAIN(TestPeriodicCopies)
#include "tst_periodiccopies.moc"
