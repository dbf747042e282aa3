#include "core/utils/preference_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// What another reader of the file sees, bypassing the store's memory.
QVariant onDisk(const QString &path, const QString &key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

void setOnDisk(const QString &path, const QString &key, const QVariant &value)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
}
} // namespace

using StoreStep = std::function<void(PreferenceStore &)>;
Q_DECLARE_METATYPE(StoreStep)

class TestPreferenceStore : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void unchangedWriteIsSkipped_data();
    void unchangedWriteIsSkipped();
    void heldWritesReachTheFileOnRelease_data();
    void heldWritesReachTheFileOnRelease();
    void failedWriteIsNotTakenForUnchanged();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestPreferenceStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("preferences.ini"));
}

void TestPreferenceStore::unchangedWriteIsSkipped_data()
{
    QTest::addColumn<StoreStep>("write");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bool") << StoreStep([](PreferenceStore &s) { s.setBool(QStringLiteral("k"), true); })
                          << QVariant(true);
    QTest::newRow("string") << StoreStep([](PreferenceStore &s) { s.setString(QStringLiteral("k"), "a b"); })
                            << QVariant(QStringLiteral("a b"));
    QTest::newRow("int") << StoreStep([](PreferenceStore &s) { s.setInt(QStringLiteral("k"), 42); })
                         << QVariant(qint64(42));
    QTest::newRow("string list") << StoreStep([](PreferenceStore &s) {
        s.setStringList(QStringLiteral("k"), {"a", "b"});
    }) << QVariant(QStringList{"a", "b"});
}

void TestPreferenceStore::unchangedWriteIsSkipped()
{
    QFETCH(StoreStep, write);
    QFETCH(QVariant, value);
    {
        // Read back from the file, as a returning user's start does: text, not typed values.
        auto first = PreferenceStore::openFile(m_path);
        write(*first);
    }
    const auto store = PreferenceStore::openFile(m_path);
    // Someone else changes the file; the store's memory still holds the old value, so the
    // same write again changes nothing for its readers and must not touch the file.
    setOnDisk(m_path, QStringLiteral("k"), QStringLiteral("elsewhere"));
    write(*store);
    QCOMPARE(onDisk(m_path, QStringLiteral("k")).toString(), QStringLiteral("elsewhere"));

    // A changed value is written.
    store->setString(QStringLiteral("k"), QStringLiteral("changed"));
    QCOMPARE(onDisk(m_path, QStringLiteral("k")).toString(), QStringLiteral("changed"));
    write(*store);
    QCOMPARE(onDisk(m_path, QStringLiteral("k")),
             value.typeId() == QMetaType::QStringList ? value : QVariant(value.toString()));
}

void TestPreferenceStore::heldWritesReachTheFileOnRelease_data()
{
    QTest::addColumn<StoreStep>("steps");
    QTest::addColumn<QStringList>("expected"); // "key=value" on disk after the release, sorted
    QTest::newRow("new key") << StoreStep([](PreferenceStore &s) { s.setBool(QStringLiteral("new"), true); })
                             << QStringList{"kept=1", "new=true", "old=x"};
    QTest::newRow("removed key") << StoreStep([](PreferenceStore &s) { s.remove(QStringLiteral("old")); })
                                 << QStringList{"kept=1"};
    QTest::newRow("set then removed") << StoreStep([](PreferenceStore &s) {
        s.setString(QStringLiteral("new"), QStringLiteral("y"));
        s.remove(QStringLiteral("new"));
    }) << QStringList{"kept=1", "old=x"};
    QTest::newRow("cleared then set") << StoreStep([](PreferenceStore &s) {
        s.clear();
        s.setInt(QStringLiteral("new"), 7);
    }) << QStringList{"new=7"};
    QTest::newRow("changed") << StoreStep([](PreferenceStore &s) { s.setString(QStringLiteral("old"), "z"); })
                             << QStringList{"kept=1", "old=z"};
}

void TestPreferenceStore::heldWritesReachTheFileOnRelease()
{
    QFETCH(StoreStep, steps);
    QFETCH(QStringList, expected);
    const auto store = PreferenceStore::openFile(m_path);
    store->setString(QStringLiteral("old"), QStringLiteral("x"));
    store->setInt(QStringLiteral("kept"), 1);

    store->holdWrites();
    steps(*store);
    // Nothing reaches the file while held; readers of the store see the writes at once.
    QCOMPARE(onDisk(m_path, QStringLiteral("old")).toString(), QStringLiteral("x"));
    QVERIFY(!QSettings(m_path, QSettings::IniFormat).contains(QStringLiteral("new")));
    const QStringList inMemory = [&] {
        QStringList lines;
        for (const QString &key : store->keys())
            lines << key + QLatin1Char('=') + store->getString(key).value_or(QString());
        lines.sort();
        return lines;
    }();
    QCOMPARE(inMemory, expected);

    QVERIFY(store->releaseWrites());
    QSettings file(m_path, QSettings::IniFormat);
    QStringList lines;
    for (const QString &key : file.allKeys())
        lines << key + QLatin1Char('=') + file.value(key).toString();
    lines.sort();
    QCOMPARE(lines, expected);
}

void TestPreferenceStore::failedWriteIsNotTakenForUnchanged()
{
    // The file's folder is a plain file: no write can reach the disk.
    QFile blocker(m_dir->filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto store = PreferenceStore::openFile(blocker.fileName() + QStringLiteral("/preferences.ini"));

    QVERIFY(!store->setBool(QStringLiteral("isAuthenticated"), true));
    // The value is in memory but not on disk: the same write again must not report success.
    QVERIFY(!store->setBool(QStringLiteral("isAuthenticated"), true));
    QVERIFY(!store->remove(QStringLiteral("isAuthenticated")));
}

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
