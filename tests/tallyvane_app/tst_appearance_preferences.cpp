/*
 * Tests how theme mode and sidebar state are read from a key-value store at start, changed by
 * toggles and written back. Most tests seed a FakeStore, run initializeApp() on it, then work
 * through the global notifiers and compare their state, their signals and the recorded writes. The
 * notifiers are shared by the whole process, so they are reset around every test, and seeding has
 * to come before initializeApp(), which is when the store is read. One test uses the real
 * preference store through its adapter instead.
 */
#include "core/utils/preference_store.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "support/test_fixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// A store whose writes can be made to fail; remembers what was written, in order.
class FakeStore : public TKeyValueStore
{
public:
    // A missing key yields a default-made optional, which is empty, so no contains() check is
    // needed here.
    std::optional<QString> getString(const QString &key) const override { return strings.value(key); }
    std::optional<bool> getBool(const QString &key) const override
    {
        // value() would return false for a missing key, so absent has to be told apart from a
        // stored false first.
        if (!bools.contains(key))
            return std::nullopt;
        return bools.value(key);
    }
    bool setString(const QString &key, const QString &value) override
    {
        // Noted before the failure check, so writes also lists attempts that were refused and left
        // the stored value as it was.
        writes << key + QLatin1Char('=') + value;
        if (failWrites)
            return false;
        strings.insert(key, value);
        return true;
    }
    bool setBool(const QString &key, bool value) override
    {
        writes << key + QLatin1Char('=') + (value ? "true" : "false");
        if (failWrites)
            return false;
        bools.insert(key, value);
        return true;
    }

    QHash<QString, std::optional<QString>> strings;
    QHash<QString, bool> bools;
    QStringList writes;
    bool failWrites = false;
};

QString name(TThemeMode mode)
{
    return AppearancePreferences::themeModeName(mode);
}
} // namespace

class TestAppearancePreferences : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void initialThemeMode_data();
    void initialThemeMode();
    void initialSidebar_data();
    void initialSidebar();
    void themeToggles_data();
    void themeToggles();
    void sidebarToggles();
    void failedWritesKeepTheNewState();
    void persistsThroughThePreferenceStore();
    void readOnceAndWriteOnce();

private:
    // Shared with the code under test, so a test can seed it beforehand and inspect it afterwards.
    std::shared_ptr<FakeStore> m_store;
};

void TestAppearancePreferences::init()
{
    // Leaves the notifiers uninitialised, as at program start; readOnceAndWriteOnce() relies on
    // this.
    AppearancePreferences::resetForTesting();
    m_store = std::make_shared<FakeStore>();
}

void TestAppearancePreferences::cleanup()
{
    AppearancePreferences::resetForTesting();
}

void TestAppearancePreferences::initialThemeMode_data()
{
    QTest::addColumn<QString>("stored"); // "-" for absent
    QTest::addColumn<QString>("mode");
    QTest::newRow("absent") << "-"
                            << "system";
    QTest::newRow("empty") << ""
                           << "system";
    // Names are matched exactly: a different case or a trailing space is not repaired but falls
    // back to system.
    QTest::newRow("Dark with a capital") << "Dark"
                                         << "system";
    QTest::newRow("light with a space") << "light "
                                        << "system";
    QTest::newRow("system") << "system"
                            << "system";
    QTest::newRow("light") << "light"
                           << "light";
    QTest::newRow("dark") << "dark"
                          << "dark";
}

void TestAppearancePreferences::initialThemeMode()
{
    QFETCH(QString, stored);
    QFETCH(QString, mode);
    // With "-" the key is not inserted at all, which keeps absent distinct from the stored empty
    // text of the next row.
    if (stored != QLatin1String("-"))
        m_store->strings.insert(QStringLiteral("qo_theme_mode"), stored);
    QCoro::waitFor(initializeApp(m_store));
    QCOMPARE(name(themeNotifierProvider().state()), mode);
    // Reading must not write anything back, even when the stored value was not usable.
    QVERIFY(m_store->writes.isEmpty());
}

void TestAppearancePreferences::initialSidebar_data()
{
    // An int, because a bool column could not express a third case for the missing key.
    QTest::addColumn<int>("stored"); // -1 absent
    QTest::addColumn<bool>("minified");
    QTest::newRow("absent counts as false") << -1 << false;
    QTest::newRow("false") << 0 << false;
    QTest::newRow("true") << 1 << true;
}

void TestAppearancePreferences::initialSidebar()
{
    QFETCH(int, stored);
    QFETCH(bool, minified);
    if (stored >= 0)
        m_store->bools.insert(QStringLiteral("qo_sidebar_minified"), stored == 1);
    QCoro::waitFor(initializeApp(m_store));
    QCOMPARE(sidebarNotifierProvider().state(), minified);
}

void TestAppearancePreferences::themeToggles_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<QStringList>("states"); // after each of three toggles
    // System mode shows the desktop's brightness; the first press gives the other one.
    QTest::newRow("from system, light desktop") << "-" << false << QStringList{"dark", "light", "dark"};
    QTest::newRow("from system, dark desktop") << "-" << true << QStringList{"light", "dark", "light"};
    // In this row and the next the desktop is the opposite of the stored mode. If its brightness
    // were consulted, the first toggle from dark on a light desktop would give dark again instead
    // of light.
    QTest::newRow("from dark") << "dark" << false << QStringList{"light", "dark", "light"};
    QTest::newRow("from light") << "light" << true << QStringList{"dark", "light", "dark"};
}

void TestAppearancePreferences::themeToggles()
{
    QFETCH(QString, start);
    QFETCH(bool, systemDark);
    QFETCH(QStringList, states);
    // Fixes the desktop brightness so that the result does not depend on the machine running the
    // test.
    TThemeHost::instance().setSystemDarkForTesting(systemDark);
    if (start != QLatin1String("-"))
        m_store->strings.insert(QStringLiteral("qo_theme_mode"), start);
    QCoro::waitFor(initializeApp(m_store));
    ThemeNotifier &notifier = themeNotifierProvider();
    QSignalSpy spy(&notifier, &ThemeNotifier::stateChanged);
    QStringList seen;
    QStringList written;
    for (int i = 0; i < states.size(); ++i) {
        notifier.toggleTheme();
        seen << name(notifier.state());
        // Built from the expected states, not from the notifier, so that the writes are checked
        // independently of what it reports.
        written << QStringLiteral("qo_theme_mode=") + states.at(i);
    }
    // Undone before the comparisons, because a failing QCOMPARE returns from the function at once
    // and would leave the override in place.
    TThemeHost::instance().setSystemDarkForTesting(std::nullopt);
    QCOMPARE(seen, states);
    // One signal for each toggle, with none extra and none missing.
    QCOMPARE(spy.count(), states.size());
    QCOMPARE(m_store->writes, written);
}

void TestAppearancePreferences::sidebarToggles()
{
    m_store->bools.insert(QStringLiteral("qo_sidebar_minified"), true);
    QCoro::waitFor(initializeApp(m_store));
    SidebarNotifier &notifier = sidebarNotifierProvider();
    QSignalSpy spy(&notifier, &SidebarNotifier::stateChanged);
    notifier.toggleSidebar();
    QCOMPARE(notifier.state(), false);
    notifier.toggleSidebar();
    QCOMPARE(notifier.state(), true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_store->writes, (QStringList{"qo_sidebar_minified=false", "qo_sidebar_minified=true"}));
    QCOMPARE(m_store->bools.value(QStringLiteral("qo_sidebar_minified")), true);
}

void TestAppearancePreferences::failedWritesKeepTheNewState()
{
    m_store->strings.insert(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));
    QCoro::waitFor(initializeApp(m_store));
    // Set only after the start, so that just the toggles meet the failure.
    m_store->failWrites = true;
    themeNotifierProvider().toggleTheme();
    sidebarNotifierProvider().toggleSidebar();
    QCOMPARE(themeNotifierProvider().state(), TThemeMode::light);
    // The sidebar was never stored, so it started as false and one toggle makes it true, although
    // the store refused the value.
    QCOMPARE(sidebarNotifierProvider().state(), true);
    // One attempt for each toggle; a refused write is not tried again.
    QCOMPARE(m_store->writes.size(), 2);
}

void TestAppearancePreferences::persistsThroughThePreferenceStore()
{
    // Has to exist before the adapter is used: the adapter is given no store, yet must find the
    // value seeded here.
    TestPreferences prefs;
    prefs.store()->setString(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
    themeNotifierProvider().toggleTheme();
    sidebarNotifierProvider().toggleSidebar();
    prefs.store()->reload();
    // Light can only result if the adapter delivered the seeded dark; from a missing value the
    // outcome would depend on the desktop.
    QCOMPARE(prefs.store()->getString(QStringLiteral("qo_theme_mode")), QStringLiteral("light"));
    QCOMPARE(prefs.store()->getBool(QStringLiteral("qo_sidebar_minified")), std::optional<bool>(true));

    // A cleared store (sign-out) is not re-read: the running program keeps its theme.
    prefs.store()->clear();
    QCOMPARE(themeNotifierProvider().state(), TThemeMode::light);
}

void TestAppearancePreferences::readOnceAndWriteOnce()
{
    // Until initializeApp() has run, both accessors throw instead of handing out a default state.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, themeNotifierProvider());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, sidebarNotifierProvider());
    QCoro::waitFor(initializeApp(m_store));
    // Later changes of the store are not seen by the running program.
    m_store->strings.insert(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));
    QCOMPARE(themeNotifierProvider().state(), TThemeMode::system);
    // Compares addresses: the accessor must return the one shared notifier, not a copy.
    QCOMPARE(&themeNotifierProvider(), &ThemeNotifier::instance());
}

QTEST_MAIN(TestAppearancePreferences)
#include "tst_appearance_preferences.moc"
