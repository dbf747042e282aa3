#include "core/utils/interned_text.h"
#include "core/utils/pooled_record.h"

#include <QtTest>

#include <array>
#include <thread>
#include <vector>

namespace {
// A person as the processing rows pool one, with a text that follows from the others.
struct Person
{
    InternedText id;
    NullableInternedText name;
    NullableInternedText shown; // filled when pooled

    std::array<quint32, 2> poolKey() const { return {id.number(), name.number()}; }
    void derive() { shown = name ? name : NullableInternedText(QStringLiteral("<%1>").arg(id.text())); }
    friend bool operator==(const Person &, const Person &) = default;
};

Person person(int i, const QString &name = QStringLiteral("Ann"))
{
    return {.id = QStringLiteral("u%1").arg(i), .name = name};
}
} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

// The records a row holds by number: each reads back its own texts, whichever thread
// pooled it, however many there are.
class TestPooledRecord : public QObject
{
    Q_OBJECT
private slots:
    void pooledByAllTheirTexts_data();
    void pooledByAllTheirTexts();
    void blankAndEmpty();
    void manyRecordsReadBack();
    void oneNumberAcrossThreads();
};

void TestPooledRecord::pooledByAllTheirTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<bool>("same");
    QTest::newRow("same texts") << "u1" << std::optional<QString>("Ann") << true;
    QTest::newRow("same id, renamed") << "u1" << std::optional<QString>("Anna") << false;
    QTest::newRow("same id, name null") << "u1" << std::optional<QString>() << false;
    QTest::newRow("same id, name empty") << "u1" << std::optional<QString>("") << false;
    QTest::newRow("same name, other id") << "u2" << std::optional<QString>("Ann") << false;
}

void TestPooledRecord::pooledByAllTheirTexts()
{
    QFETCH(QString, id);
    QFETCH(std::optional<QString>, name);
    QFETCH(bool, same);
    const PooledRecord<Person> first(Person{.id = QStringLiteral("u1"), .name = QStringLiteral("Ann")});
    const PooledRecord<Person> second(Person{.id = id, .name = name});
    const PooledRecord<Person> firstAgain(Person{.id = QStringLiteral("u1"), .name = QStringLiteral("Ann")});
    QCOMPARE(second.number() == first.number(), same);
    QCOMPARE(second == first, same);
    QCOMPARE(firstAgain.number(), first.number());
    QCOMPARE(first->name, std::optional<QString>("Ann"));
    QCOMPARE(second->id, id);
    QCOMPARE(second->name, name);
    QCOMPARE(second->shown, name ? name : std::optional<QString>("<" + id + ">"));
}

void TestPooledRecord::blankAndEmpty()
{
    // Read before anything of its kind is pooled.
    const PooledRecord<Person> blank;
    QCOMPARE(blank.number(), 0u);
    QVERIFY(blank->id.isNull());
    QVERIFY(!blank->name);
    // A null and an empty id are the same text of a record: two entries, equal records.
    const PooledRecord<Person> nullId(Person{.name = QStringLiteral("Bo")});
    const PooledRecord<Person> emptyId(Person{.id = QStringLiteral(""), .name = QStringLiteral("Bo")});
    QVERIFY(nullId.number() != emptyId.number());
    QVERIFY(nullId == emptyId);
    QVERIFY(blank != nullId);
}

void TestPooledRecord::manyRecordsReadBack()
{
    // More records than one chunk of the pool holds.
    constexpr int count = 5'000;
    std::vector<PooledRecord<Person>> made;
    for (int i = 0; i < count; ++i)
        made.emplace_back(person(i, QStringLiteral("many %1").arg(i)));
    for (int i = 0; i < count; ++i) {
        QCOMPARE(made[i]->id, QStringLiteral("u%1").arg(i));
        QCOMPARE(made[i]->shown, std::optional<QString>(QStringLiteral("many %1").arg(i)));
        QCOMPARE(PooledRecord<Person>(person(i, QStringLiteral("many %1").arg(i))).number(), made[i].number());
    }
}

void TestPooledRecord::oneNumberAcrossThreads()
{
    // Each thread pools the same records in its own order, past a chunk's end; all
    // get the same numbers, and read the texts on another thread.
    constexpr int count = 3'000;
    std::vector<quint32> seen[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < count; ++i)
                seen[t].push_back(PooledRecord<Person>(person((i * (2 * t + 1)) % count, "threads")).number());
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < count; ++i) {
            const int value = (i * (2 * t + 1)) % count;
            const PooledRecord<Person> record(person(value, "threads"));
            QCOMPARE(seen[t][i], record.number());
            QCOMPARE(record->id, QStringLiteral("u%1").arg(value));
        }
    }
}

QTEST_GUILESS_MAIN(TestPooledRecord)
#include "tst_pooled_record.moc"
