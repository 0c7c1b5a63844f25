#include "core/state/providers.h"
#include "core/storage/storage_providers.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace lumora;

namespace {

QCoro::Task<> sleepFor(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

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
        const Provider<int> provider("p", Lifetime::KeepAlive, [&](Ref&) { return ++builds; });
        ProviderContainer container;
        QCOMPARE(builds, 0);
        QCOMPARE(container.read(provider), 1);
        QCOMPARE(container.read(provider), 1);
        QCOMPARE(builds, 1);
    }

    void keepAliveSurvivesButAutoDisposeGoesWithItsLastWatcher() {
        int disposed = 0;
        const Provider<int> kept("kept", Lifetime::KeepAlive, [&](Ref& ref) {
            ref.onDispose([&] { ++disposed; });
            return 1;
        });
        const Provider<int> dropped("dropped", Lifetime::AutoDispose, [&](Ref& ref) {
            ref.onDispose([&] { disposed += 10; });
            return 2;
        });
        ProviderContainer container;
        {
            auto a = container.watch(kept, [] {});
            auto b = container.watch(dropped, [] {});
            auto c = container.watch(dropped, [] {});
            b.reset();
            QCoreApplication::processEvents();
            QVERIFY2(container.exists(dropped), "one watcher left: still alive");
        }
        // Disposal waits for the event loop, so a watcher re-subscribing in the same turn keeps it.
        QVERIFY(container.exists(dropped));
        QTRY_VERIFY(!container.exists(dropped));
        QVERIFY(container.exists(kept));
        QCOMPARE(disposed, 10);
    }

    void familyGivesOneProviderPerArgument() {
        int builds = 0;
        const Family<int, Provider<QString>> family("square", Lifetime::KeepAlive,
                                                    [&](Ref&, const int& n) {
                                                        ++builds;
                                                        return QString::number(n * n);
                                                    });
        ProviderContainer container;
        QCOMPARE(&family(3), &family(3));
        QVERIFY(&family(3) != &family(4));
        QCOMPARE(container.read(family(3)), QStringLiteral("9"));
        QCOMPARE(container.read(family(4)), QStringLiteral("16"));
        QCOMPARE(container.read(family(3)), QStringLiteral("9"));
        QCOMPARE(builds, 2);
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
        auto listening = container.listen(doubled, [&](int v) { heard << v; });
        QCOMPARE(container.read(doubled), 2);
        source.set(container, 5);
        // A read right after the change already sees the new value ...
        QCOMPARE(container.read(doubled), 10);
        source.set(container, 7);
        // ... and a watched value recomputes on its own on the next turn of the event loop.
        QTRY_COMPARE(heard, (QList<int>{10, 14}));
        QCOMPARE(builds, 3);
    }

    void readDoesNotSubscribe() {
        const StateProvider<int> source("source", Lifetime::KeepAlive, [](Ref&) { return 1; });
        int builds = 0;
        const Provider<int> reader("reader", Lifetime::KeepAlive, [&](Ref& ref) {
            ++builds;
            return ref.read(source);
        });
        ProviderContainer container;
        QCOMPARE(container.read(reader), 1);
        source.set(container, 2);
        QTest::qWait(10);
        QCOMPARE(container.read(reader), 1);
        QCOMPARE(builds, 1);
    }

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
        QTRY_COMPARE(call, 2);
        const AsyncValue<int> refreshing = container.read(stats);
        QVERIFY(refreshing.isRefreshing());
        QCOMPARE(refreshing.value(), 100);
        QTRY_VERIFY(!container.read(stats).isLoading());
        QCOMPARE(container.read(stats).value(), 200);

        // An error replaces the old data once it arrives.
        container.invalidate(stats);
        QTRY_VERIFY(container.read(stats).hasError());
        QCOMPARE(container.read(stats).errorText(), QStringLiteral("panne"));
        QVERIFY(!container.read(stats).hasValue());
    }

    void aResultOfAnOlderComputationIsDropped() {
        int call = 0;
        const FutureProvider<int> slowThenFast("slowThenFast", Lifetime::KeepAlive,
                                               [&](Ref&) -> QCoro::Task<int> {
                                                   const int mine = ++call;
                                                   co_await sleepFor(mine == 1 ? 80 : 5);
                                                   co_return mine;
                                               });
        ProviderContainer container;
        QList<int> values;
        auto sub = container.listen(slowThenFast, [&](const AsyncValue<int>& v) {
            if (v.hasValue() && !v.isLoading())
                values << v.value();
        });
        container.read(slowThenFast);
        container.invalidate(slowThenFast);
        QTRY_COMPARE(values, QList<int>{2});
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
        QCOMPARE(container.read(counter), holder);
    }

    void prefsStorageNeedsTheRootOverride() {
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
        QCOMPARE(root.read(prefsStorageProvider), prefs);
    }
};

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
