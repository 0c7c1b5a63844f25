/*
 * Pins down the rules by which a ProviderContainer builds, shares, refreshes and drops the values
 * its providers describe. Most tests have the same shape: recipes count their own runs, a
 * subscription held in a local variable keeps a value in use, and resetting that variable or
 * leaving its block ends the use. Timing is part of what is checked. A read answers at once with a
 * current value, while the rebuild of a watched value and the disposal of an unused one wait for
 * the event loop, which is why the tests turn it by hand or poll with QTRY macros. Later tests
 * cover asynchronous recipes, the end of a session and the override of a provider.
 */
#include "core/state/providers.h"
#include "core/state/view_model.h"
#include "core/storage/storage_providers.h"

#include <QCoroTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace lumora;

namespace {

// Suspends the calling coroutine for about ms milliseconds without blocking the event loop. The
// timer is a local of the coroutine, so it lives in its frame and survives the suspension.
QCoro::Task<> sleepFor(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// The smallest useful state holder: it starts at 0 and makes setState callable from a test.
// Neither method compares old and new values, so assigning the present value goes through setState
// too.
struct Counter : StateHolder<int> {
    Counter()
        : StateHolder<int>(0) {}
    void increment() { setState(state() + 1); }
    void assign(int value) { setState(value); }
};

} // namespace

class TestProviderContainer : public QObject {
    Q_OBJECT

private slots:
    void createdLazilyAndOnce() {
        int builds = 0;
        // The recipe returns its own run number, so the value read tells which build produced it:
        // a second build would give 2.
        const Provider<int> provider("p", Lifetime::KeepAlive, [&](Ref&) { return ++builds; });
        ProviderContainer container;
        QCOMPARE(builds, 0);
        QCOMPARE(container.read(provider), 1);
        QCOMPARE(container.read(provider), 1);
        QCOMPARE(builds, 1);
    }

    void keepAliveSurvivesButAutoDisposeGoesWithItsLastWatcher() {
        const Provider<int> kept("kept", Lifetime::KeepAlive, [](Ref&) { return 1; });
        const Provider<int> dropped("dropped", Lifetime::AutoDispose, [](Ref&) { return 2; });
        ProviderContainer container;
        {
            auto a = container.watch(kept, [] {});
            auto b = container.watch(dropped, [] {});
            auto c = container.watch(dropped, [] {});
            b.reset();
            // Gives a disposal wrongly scheduled by b.reset() the chance to run. Without this turn
            // the next check would pass whatever the container had planned.
            QCoreApplication::processEvents();
            QVERIFY2(container.exists(dropped), "one watcher left: still alive");
        }
        // Disposal waits for the event loop, so a watcher re-subscribing in the same turn keeps it.
        QVERIFY(container.exists(dropped));
        // Polls while turning the event loop, since disposal has only been scheduled at this
        // point.
        QTRY_VERIFY(!container.exists(dropped));
        // Checked after dropped has gone, so a clean-up has demonstrably run and has spared this
        // one.
        QVERIFY(container.exists(kept));
    }

    void familyGivesOneProviderPerArgument() {
        int builds = 0;
        const Family<int, Provider<QString>> family("square", Lifetime::KeepAlive,
                                                    [&](Ref&, const int& n) {
                                                        ++builds;
                                                        return QString::number(n * n);
                                                    });
        ProviderContainer container;
        // Equal arguments give the same provider object, not just an equal one. This is what lets
        // the second read of family(3) below find the value of the first: three reads, two builds.
        QCOMPARE(&family(3), &family(3));
        QVERIFY(&family(3) != &family(4));
        QCOMPARE(container.read(family(3)), QStringLiteral("9"));
        QCOMPARE(container.read(family(4)), QStringLiteral("16"));
        QCOMPARE(container.read(family(3)), QStringLiteral("9"));
        QCOMPARE(builds, 2);
    }

    // A family keyed by free text (a search) must not keep every argument ever typed.
    void anAutoDisposingFamilyForgetsMembersNoScopeHolds() {
        const Family<QString, Provider<qsizetype>> lengths(
            "lengths", Lifetime::AutoDispose,
            [](Ref&, const QString& text) { return text.size(); });
        ProviderContainer container;
        {
            // Holds one member, "gob", for the whole block, while the members of the loop below
            // are each held for one iteration only.
            auto kept = container.watch(lengths(QStringLiteral("gob")), [] {});
            for (const QString& typed : {QStringLiteral("g"), QStringLiteral("go"),
                                         QStringLiteral("gobl"), QStringLiteral("goblin")}) {
                auto watch = container.watch(lengths(typed), [] {});
                QCOMPARE(container.read(lengths(typed)), typed.size());
            }
            // Two turns, so that clean-up queued during the first one can run in the second.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // Five members were made (gob, g, go, gobl, goblin) and only the watched one remains.
            QCOMPARE(lengths.memberCount(), std::size_t(1));
            QVERIFY2(container.exists(lengths(QStringLiteral("gob"))), "still watched");
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(lengths.memberCount(), std::size_t(0));

        // A member taken again in the same turn as its last watch ended survives.
        auto first = container.watch(lengths(QStringLiteral("elf")), [] {});
        // Between this reset and the next watch the member has no holder, but the event loop has
        // not turned, so the pending clean-up has not run yet.
        first.reset();
        auto again = container.watch(lengths(QStringLiteral("elf")), [] {});
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(lengths.memberCount(), std::size_t(1));
        QCOMPARE(container.read(lengths(QStringLiteral("elf"))), qsizetype(3));
    }

    // A member forgotten while its computation is still running keeps what that computation
    // holds references to (its recipe and argument) until it ends.
    void aForgottenMemberOutlivesItsRunningComputation() {
        // Used as a probe: each living copy of the recipe holds one more reference, so use_count
        // shows whether a recipe is still around.
        const auto token = std::make_shared<int>(0);
        const Family<QString, FutureProvider<qsizetype>> search(
            "search", Lifetime::AutoDispose,
            [token](Ref&, const QString& text) -> QCoro::Task<qsizetype> {
                // The captures of a coroutine lambda live in the lambda object, not in the
                // coroutine frame, and text is only a reference. After this pause the next line
                // uses both, so the recipe and the argument must outlive the suspension.
                co_await sleepFor(40);
                co_return text.size() + *token;
            });
        ProviderContainer container;
        const long held = token.use_count(); // this test and the family's recipe
        {
            // Watching starts the computation. The block then ends at once, leaving the member
            // without a holder while the 40 ms pause is still running.
            auto watch = container.watch(search(QStringLiteral("gob")), [] {});
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(search.memberCount(), std::size_t(0));
        QVERIFY2(token.use_count() > held, "the running computation still holds its recipe");
        // Once the computation ends its hold is released and the count returns to the starting
        // figure, so nothing leaks.
        QTRY_COMPARE(token.use_count(), held);
    }

    // A view-model's watches end with it: the auto-disposing provider only it watched is dropped.
    void aViewModelTakesItsWatchesWithIt() {
        const Provider<int> screenData("screenData", Lifetime::AutoDispose,
                                       [](Ref&) { return 42; });
        // Stands for a screen: it reads the value once, then watches it. The subscription is not
        // stored here, so its life is in the hands of the ViewModel base.
        struct Screen : ViewModel {
            Screen(ProviderContainer* scope, const Provider<int>& data)
                : ViewModel(scope) {
                value = read(data);
                watch(data, [] {});
            }
            int value = 0;
        };
        ProviderContainer container;
        auto screen = std::make_unique<Screen>(&container, screenData);
        QCOMPARE(screen->value, 42);
        // Lets any pending disposal run, to show that the watch and not mere timing keeps the
        // value alive.
        QCoreApplication::processEvents();
        QVERIFY(container.exists(screenData));
        screen.reset();
        QCoreApplication::processEvents();
        QVERIFY(!container.exists(screenData));
    }

    // Watchers of a computed value rebuild when it changes, not each time it is recomputed.
    void aRecomputedEqualValueNotifiesNobody() {
        const StateProvider<int> source("source", Lifetime::KeepAlive, [](Ref&) { return 1; });
        const Provider<bool> positive("positive", Lifetime::KeepAlive,
                                      [&](Ref& ref) { return ref.watch(source) > 0; });
        ProviderContainer container;
        QList<bool> heard;
        auto listening = container.listen(positive, [&](bool v) { heard << v; });
        QVERIFY(container.read(positive));
        // The value goes 1, 2, 3, and "greater than 0" is true each time, so the watched result
        // never changes.
        source.set(container, 2);
        source.set(container, 3);
        // Time for the scheduled recomputation to happen, otherwise the empty list would prove
        // nothing.
        QTest::qWait(10);
        QVERIFY(heard.isEmpty());
        // Now the result does flip. Hearing exactly one false also shows that the listener was
        // connected all along.
        source.set(container, -1);
        QTRY_COMPARE(heard, QList<bool>{false});
    }

    // A watch after the recipe's first await cannot be undone on the next build: it is reported
    // (a debug build aborts; this build logs and only reads).
    void aWatchAfterTheBuildStepIsReported() {
#ifdef QT_NO_DEBUG
        const StateProvider<int> source("source", Lifetime::KeepAlive, [](Ref&) { return 1; });
        int builds = 0;
        const FutureProvider<int> late("late", Lifetime::KeepAlive,
                                       [&](Ref& ref) -> QCoro::Task<int> {
                                           ++builds;
                                           co_await sleepFor(1);
                                           // By now the recipe has already been suspended once, so
                                           // this watch comes too late to be registered. It still
                                           // returns the current value, 1, which gives the 10
                                           // checked below.
                                           co_return ref.watch(source) * 10;
                                       });
        ProviderContainer container;
        // Announced before the watch that triggers it. A pattern is used, so the log line may
        // carry more text around these words.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("late watched source after its build step"));
        auto listening = container.watch(late, []{});
        QTRY_VERIFY(container.read(late).hasValue());
        QCOMPARE(container.read(late).value(), 10);
        source.set(container, 2);
        // Far longer than the 1 ms pause of the recipe, so a rebuild would have shown in the
        // counter.
        QTest::qWait(20);
        QCOMPARE(builds, 1);
#else
        QSKIP("a debug build aborts on this, by design");
#endif
    }

    void watchingRebuildsTheWatcherAndListenGetsEachValue() {
        const StateProvider<int> source("source", Lifetime::KeepAlive, [](Ref&) { return 1; });
        int builds = 0;
        const Provider<int> doubled("doubled", Lifetime::KeepAlive, [&](Ref& ref) {
            ++builds;
            return ref.watch(source) * 2;
        });
        ProviderContainer container;
        QList<int> heard;
        // The listener hears changes only: the first value, 2, is not in the expected list.
        auto listening = container.listen(doubled, [&](int v) { heard << v; });
        QCOMPARE(container.read(doubled), 2);
        source.set(container, 5);
        // A read right after the change already sees the new value ...
        QCOMPARE(container.read(doubled), 10);
        source.set(container, 7);
        // ... and a watched value recomputes on its own on the next turn of the event loop.
        QTRY_COMPARE(heard, (QList<int>{10, 14}));
        // One build for each of the values 2, 10 and 14. Reading 10 and reporting it to the
        // listener share a single build.
        QCOMPARE(builds, 3);
    }

    void readDoesNotSubscribe() {
        const StateProvider<int> source("source", Lifetime::KeepAlive, [](Ref&) { return 1; });
        int builds = 0;
        const Provider<int> reader("reader", Lifetime::KeepAlive, [&](Ref& ref) {
            ++builds;
            // ref.read takes the value without recording a dependency. The reader therefore keeps
            // its 1 after the source becomes 2, where ref.watch would have led to a rebuild.
            return ref.read(source);
        });
        ProviderContainer container;
        QCOMPARE(container.read(reader), 1);
        source.set(container, 2);
        QTest::qWait(10);
        QCOMPARE(container.read(reader), 1);
        QCOMPARE(builds, 1);
    }

    // The opposite of a computed value: each set counts, even when the text is the same. The count
    // is checked without turning the event loop, so the listener is called within set itself.
    void settableProviderNotifiesOnEverySetEvenWhenEqual() {
        const StateProvider<QString> filter("filter", Lifetime::KeepAlive,
                                            [](Ref&) { return QStringLiteral("a"); });
        ProviderContainer container;
        int changes = 0;
        auto sub = container.listen(filter, [&](const QString&) { ++changes; });
        filter.set(container, QStringLiteral("a"));
        filter.set(container, QStringLiteral("a"));
        QCOMPARE(changes, 2);
        QCOMPARE(container.read(filter), QStringLiteral("a"));
    }

    void invalidateKeepsThePreviousValueWhileRecomputing() {
        int call = 0;
        const FutureProvider<int> stats("stats", Lifetime::KeepAlive,
                                        [&](Ref&) -> QCoro::Task<int> {
                                            // Copied before the pause because call is shared by
                                            // all runs and may have moved on when this one
                                            // resumes. Run 1 gives 100, run 2 gives 200 and run 3
                                            // fails.
                                            const int mine = ++call;
                                            co_await sleepFor(20);
                                            if (mine == 3)
                                                throw TextError("panne");
                                            co_return mine * 100;
                                        });
        ProviderContainer container;
        auto watching = container.watch(stats, [] {});
        QVERIFY(container.read(stats).isLoading());
        QVERIFY(!container.read(stats).hasValue());
        QTRY_VERIFY(container.read(stats).hasValue());
        QCOMPARE(container.read(stats).value(), 100);

        container.invalidate(stats);
        // Waits for the second run to begin. It then pauses for 20 ms, which is the window in
        // which the next lines look at the value.
        QTRY_COMPARE(call, 2);
        // A copy, so the three checks below see one moment even if the computation ends in
        // between. Loading and having a value are not exclusive: the old 100 stays readable during
        // the refresh.
        const AsyncValue<int> refreshing = container.read(stats);
        QVERIFY(refreshing.isLoading() && refreshing.hasValue());
        QCOMPARE(refreshing.value(), 100);
        QTRY_VERIFY(!container.read(stats).isLoading());
        QCOMPARE(container.read(stats).value(), 200);

        // An error replaces the old data once it arrives.
        container.invalidate(stats);
        // Unlike loading, a failure does not keep the last good value: the 200 is gone once the
        // error is there.
        QTRY_VERIFY(container.read(stats).hasError());
        QCOMPARE(container.read(stats).errorText(), QStringLiteral("panne"));
        QVERIFY(!container.read(stats).hasValue());
    }

    void aResultOfAnOlderComputationIsDropped() {
        int call = 0;
        const FutureProvider<int> slowThenFast("slowThenFast", Lifetime::KeepAlive,
                                               [&](Ref&) -> QCoro::Task<int> {
                                                   const int mine = ++call;
                                                   // The first run takes 80 ms and the second 5 ms, so
                                                   // the older result arrives after the newer one.
                                                   co_await sleepFor(mine == 1 ? 80 : 5);
                                                   co_return mine;
                                               });
        ProviderContainer container;
        QList<int> values;
        // Skips the loading states, including any that carry a previous value, and keeps finished
        // results only.
        auto sub = container.listen(slowThenFast, [&](const AsyncValue<int>& v) {
            if (v.hasValue() && !v.isLoading())
                values << v.value();
        });
        container.read(slowThenFast);
        container.invalidate(slowThenFast);
        QTRY_COMPARE(values, QList<int>{2});
        // Outlasts the 80 ms of the first run. If its result were not dropped, a 1 would now
        // follow the 2.
        QTest::qWait(120);
        QCOMPARE(values, QList<int>{2});
    }

    void stateHolderChangesReachWatchers() {
        const NotifierProvider<Counter> counter("counter", Lifetime::KeepAlive,
                                                [](Ref&) { return std::make_unique<Counter>(); });
        ProviderContainer container;
        int rebuilds = 0;
        auto sub = container.watch(counter, [&] { ++rebuilds; });
        Counter* holder = container.read(counter);
        holder->increment();
        holder->assign(1); // same value: still a change
        QCOMPARE(rebuilds, 2);
        QCOMPARE(container.read(counter)->state(), 1);
        // A change of state keeps the same holder object, so a pointer obtained earlier stays
        // usable while the provider exists.
        QCOMPARE(container.read(counter), holder);
    }

    // The end of a session drops every session value and what was computed from one, keeps the
    // app's own values, and leaves a value still watched by a going screen working for it.
    void endingTheSessionDropsItsValuesAndWhatWasComputedFromThem() {
        int clientBuilds = 0;
        int counterBuilds = 0;
        const Provider<int> client("client", Lifetime::KeepAlive,
                                   [&](Ref&) { return ++clientBuilds; });
        const NotifierProvider<Counter> account("account", Scope::Session, Lifetime::KeepAlive,
                                                [&](Ref& ref) {
                                                    // Reads and does not watch. The client is used by a
                                                    // session value but belongs to the app, so it must
                                                    // survive the session: clientBuilds is still 1 at
                                                    // the end.
                                                    ref.read(client);
                                                    ++counterBuilds;
                                                    return std::make_unique<Counter>();
                                                });
        // An app-scoped value that watches the session's is the session's too.
        const Provider<int> doubled("doubled", Lifetime::KeepAlive,
                                    [&](Ref& ref) { return ref.watch(account)->state() * 2; });
        // The scope is given to the family, and its members take it on: perGoal(7) goes with the
        // session.
        const Family<int, Provider<int>> perGoal("perGoal", Scope::Session, Lifetime::KeepAlive,
                                                 [](Ref&, const int& id) { return id; });
        ProviderContainer container;
        Counter* first = container.read(account);
        first->assign(21);
        QCOMPARE(container.read(doubled), 42);
        QCOMPARE(container.read(perGoal(7)), 7);

        // A screen of the ending session still watches the account.
        int seenByScreen = 0;
        // This subscription is what keeps the old account alive after the session ends, even
        // though the container no longer lists it.
        auto screen = container.watch(account, [&] { ++seenByScreen; });

        container.endSession();
        QVERIFY(!container.exists(account));
        QVERIFY(!container.exists(doubled));
        QVERIFY(!container.exists(perGoal(7)));
        QVERIFY(container.exists(client));
        first->increment(); // still alive for the screen that holds it
        // Only the increment was reported. Ending the session did not call the watcher by itself.
        QCOMPARE(seenByScreen, 1);

        Counter* second = container.read(account);
        // Comparing addresses is sound here because the screen still holds the first holder, so
        // its memory cannot have been reused.
        QVERIFY(second != first);
        QCOMPARE(second->state(), 0);
        // Built again from the new account, 0 * 2, and not the 42 of the ended session.
        QCOMPARE(container.read(doubled), 0);
        QCOMPARE(counterBuilds, 2);
        QCOMPARE(clientBuilds, 1);

        // Does not own the holder and becomes null when it is destroyed, which makes the moment of
        // release visible.
        QPointer<Counter> going(first);
        screen.reset();
        QTRY_VERIFY(going.isNull());
        // The late release of the old holder must not disturb the one that took its place.
        QCOMPARE(container.read(account), second);
    }

    void prefsStorageNeedsTheRootOverride() {
        // Without an override the provider has only its own recipe, which throws
        // NotImplementedError.
        ProviderContainer bare;
        try {
            bare.read(prefsStorageProvider);
            QFAIL("reading without the override must fail");
        } catch (const NotImplementedError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("surcharge")), qPrintable(e.text()));
        }

        auto prefs = std::make_shared<PrefsStorage>(
            std::make_unique<QSettings>(QStringLiteral("/nonexistent/never-written.ini"),
                                        QSettings::IniFormat),
            QVariantMap{});
        ProviderContainer root;
        root.overrideWith(prefsStorageProvider, prefs);
        // Compares shared pointers, so the container must return the same object and not a copy.
        QCOMPARE(root.read(prefsStorageProvider), prefs);
    }
};

// The tests need timers and queued events but no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
