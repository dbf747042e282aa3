/*
 * Checks the string and list helpers of StringX and ListX against fixed inputs. The two string
 * checks are table driven: Qt Test calls the slot ending in _data first, then runs the slot of the
 * same name once per row, and QFETCH reads the row's columns by name. The list checks build small
 * lists inline and compare results, exception types and exact message texts. No state is shared
 * between the slots, so they can be reordered or run alone.
 */
#include "qo_widgets/extensions/list_x.h"
#include "qo_widgets/extensions/string_x.h"

#include <QtTest>

#include <vector>

class TestStringListX : public QObject
{
    Q_OBJECT
private slots:
    void isNullOrBlank_data();
    void isNullOrBlank();
    void containsInMiddle_data();
    void containsInMiddle();
    void copiesLeaveTheOriginal();
    void outOfRangeMessages();
    void reorder();
    void equality();
};

void TestStringListX::isNullOrBlank_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("absent") << std::optional<QString>() << true;
    QTest::newRow("empty") << std::optional<QString>(QString()) << true;
    // The text has length four but holds only whitespace, so a check for emptiness alone would
    // fail this row.
    QTest::newRow("blanks") << std::optional<QString>(QStringLiteral(" \t\n ")) << true;
    QTest::newRow("letter between blanks") << std::optional<QString>(QStringLiteral("  a ")) << false;
}

void TestStringListX::isNullOrBlank()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(bool, blank);
    QCOMPARE(StringX::isNullOrBlank(text), blank);
}

void TestStringListX::containsInMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inMiddle");
    QTest::newRow("starts with slash") << "/users" << false;
    QTest::newRow("ends with slash") << "users/" << false;
    QTest::newRow("no slash") << "users" << false;
    QTest::newRow("slash inside") << "users/edit" << true;
    // The first slash is at index 1 of 4, neither the first nor the last character, so the second
    // one beside it does not matter.
    QTest::newRow("double slash inside") << "a//b" << true;
    QTest::newRow("only a slash") << "/" << false;
    // Only the first occurrence counts.
    QTest::newRow("first at start") << "/a/b" << false;
}

void TestStringListX::containsInMiddle()
{
    QFETCH(QString, text);
    QFETCH(bool, inMiddle);
    QCOMPARE(StringX::containsInMiddle(text, QStringLiteral("/")), inMiddle);
}

void TestStringListX::copiesLeaveTheOriginal()
{
    const QList<int> list{1, 2, 3};
    QCOMPARE(ListX::copyWithItem(list, 4), (QList<int>{1, 2, 3, 4}));
    // The third argument puts the new item in front instead of at the end.
    QCOMPARE(ListX::copyWithItem(list, 0, true), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(ListX::copyWithRemovedAt(list, 1), (QList<int>{1, 3}));
    QCOMPARE(ListX::copyWithReplacedAt(list, 2, 9), (QList<int>{1, 2, 9}));
    QCOMPARE(list, (QList<int>{1, 2, 3}));
}

void TestStringListX::outOfRangeMessages()
{
    try {
        // Index 3 equals the length, the smallest index that is too large for three items.
        ListX::copyWithRemovedAt(QList<int>{1, 2, 3}, 3);
        QFAIL("no error");
    } catch (const std::out_of_range &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Index out of range"));
    }
    try {
        ListX::copyWithReplacedAt(QList<int>{1, 2}, -1, 0);
        QFAIL("no error");
    } catch (const std::range_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Index -1 out of bounds for list of length 2"));
    }
}

void TestStringListX::reorder()
{
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The second index is the item's place in the finished list: "a" ends at index 2. Counting it
    // before the removal would give b, a, c.
    QCOMPARE(ListX::reorder(abc, 0, 2),
             (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    QCOMPARE(ListX::reorder(abc, 2, 0),
             (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(abc.first(), QStringLiteral("a"));
}

void TestStringListX::equality()
{
    const QList<int> a{1, 2};
    const QList<int> b{1, 2};
    QVERIFY(ListX::listEquals(&a, &a));
    QVERIFY(ListX::listEquals(&a, &b));
    // The item type is spelled out because it cannot be deduced from nullptr.
    QVERIFY(!ListX::listEquals<int>(&a, nullptr));
    QVERIFY(ListX::equalsEach(a, std::vector<int>{1, 2}));
    QVERIFY(!ListX::equalsEach(a, std::vector<int>{1, 2, 3}));
    // The longer sequence comes first here, so a comparison that walks only the second one would
    // wrongly accept the shared prefix 1, 2.
    QVERIFY(!ListX::equalsEach(std::vector<int>{1, 2, 3}, a));
    QVERIFY(!ListX::equalsEach(a, std::vector<int>{1, 3}));
}

QTEST_MAIN(TestStringListX)
#include "tst_string_list_x.moc"
