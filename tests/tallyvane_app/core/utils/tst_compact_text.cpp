/*
 * Checks the in-place and shared text types against plain QString and std::optional<QString>:
 * round trips, buffer sharing, null versus empty, mixed comparisons, and the text pool used from
 * several threads. Qt Test runs the slots one after another, and a slot with a _data partner once
 * per row. The pool is reached through static calls, so the tests compare its entries with one
 * another and do not assume that it starts empty.
 */
#include "core/utils/compact_text.h"
#include "core/utils/interned_text.h"

#include <QtTest>

#include <optional>
#include <thread>

// The in-place and shared texts the processing rows are made of: every text comes back
// exactly, copies outlive their source, and null and empty are told apart only where
// an optional text was.
class TestCompactText : public QObject
{
    Q_OBJECT
private slots:
    void givesTheTextBack_data();
    void givesTheTextBack();
    void longTextIsSharedAndOutlivesItsSource();
    void partOfALargerTextIsCopied();
    void nullAndEmpty();
    void comparesWithTheTypesItStandsFor();
    void internedTextsShareOneEntryAcrossThreads();
    void internedTextsReadBackOnAnotherThread();
};

void TestCompactText::givesTheTextBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString("");
    QTest::newRow("one") << QString("7");
    QTest::newRow("seven, the most in place") << QString("ABCDEFG");
    QTest::newRow("eight, shared") << QString("ABCDEFGH");
    QTest::newRow("uuid") << QString("0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e6f");
    // A character outside the BMP takes two UTF-16 units, so this row has four units for three
    // characters; size() is compared in units.
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80x\xC3\xA9");
    // The NUL comes first, so a text measured up to its terminator would come back with size 0
    // instead of 3.
    QTest::newRow("embedded NUL") << QString(QChar(0)) + QStringLiteral("ab");
}

void TestCompactText::givesTheTextBack()
{
    QFETCH(QString, text);
    const CompactText compact(text);
    QCOMPARE(compact.toString(), text);
    QCOMPARE(compact.view(), QStringView(text));
    QCOMPARE(compact.size(), text.size());
    // Holds for the "empty" row too, since QString("") is empty but not null.
    QVERIFY(!compact.isNull());
    const NullableCompactText nullable(text);
    QCOMPARE(*nullable, text);
    const InternedText interned(text);
    QCOMPARE(interned.text(), text);
    // Copies and moves keep it.
    CompactText copy = compact;
    CompactText moved = std::move(copy);
    QCOMPARE(moved.toString(), text);
    // Assigning to the moved-from object must make it whole again; nothing reads it in between.
    copy = moved;
    QCOMPARE(copy.toString(), text);
}

void TestCompactText::longTextIsSharedAndOutlivesItsSource()
{
    // toUpper() gives the source a heap buffer of its own. A literal's static data would stay
    // readable after the reset and could hide a missing reference.
    std::optional<QString> source = QStringLiteral("a work order number of some length").toUpper();
    const QChar *buffer = source->constData();
    CompactText compact(*source);
    // The text is read from the source's buffer, not a copy, both ways.
    QCOMPARE(compact.view().data(), buffer);
    QCOMPARE(compact.toString().constData(), buffer);
    // Drops the source's hold on the buffer. compact keeps it alive until it is reassigned below,
    // and then copy alone does.
    source.reset();
    CompactText copy = compact;
    compact = CompactText(QStringLiteral("short"));
    QCOMPARE(copy.toString(), QStringLiteral("A WORK ORDER NUMBER OF SOME LENGTH"));
    // Changing the QString handed out leaves the stored text as it was.
    QString out = copy.toString();
    // The non-const operator[] detaches a shared QString before writing, so this holds only if the
    // stored text counts as a holder of the buffer.
    out[0] = QLatin1Char('x');
    QCOMPARE(copy.view(), QStringView(u"A WORK ORDER NUMBER OF SOME LENGTH"));
}

void TestCompactText::partOfALargerTextIsCopied()
{
    const QString whole = QStringLiteral("   0123456789ABCDEF   ");
    const QString middle = whole.trimmed(); // may share whole's buffer from an offset
    const CompactText compact(middle);
    QCOMPARE(compact.toString(), QStringLiteral("0123456789ABCDEF"));
    // A view owns no buffer that could be shared, so the ten units from offset 3 have to be
    // copied.
    const CompactText fromView(QStringView(whole).mid(3, 10));
    QCOMPARE(fromView.toString(), QStringLiteral("0123456789"));
}

void TestCompactText::nullAndEmpty()
{
    QVERIFY(CompactText().isNull());
    QVERIFY(CompactText(QString()).isNull());
    QVERIFY(!CompactText(QString("")).isNull());
    QVERIFY(CompactText(QString("")).isEmpty());
    // As QString: a null text equals an empty one.
    QVERIFY(CompactText() == CompactText(QString("")));
    QVERIFY(InternedText() == InternedText(QString("")));
    QVERIFY(CompactText().toString().isNull());
    QVERIFY(!CompactText(QString("")).toString().isNull());
    // As std::optional<QString>: they differ.
    QVERIFY(!(NullableCompactText() == NullableCompactText(QString(""))));
    QVERIFY(!(NullableInternedText() == NullableInternedText(QString(""))));
    QVERIFY(!NullableCompactText());
    QVERIFY(NullableCompactText(QString("")));
    QCOMPARE(NullableInternedText(std::nullopt).value_or(QStringLiteral("none")), QStringLiteral("none"));
    // Handed on as an optional text, a null one stays missing.
    QVERIFY(!std::optional<QString>(NullableCompactText()).has_value());
    // The parameter type forces the implicit conversion to std::optional<QString>. Going through a
    // plain QString would give an optional that has a value, a null text.
    const auto passOn = [](const std::optional<QString> &text) { return text.has_value(); };
    QVERIFY(!passOn(NullableInternedText()));
    QVERIFY(passOn(NullableInternedText(QString(""))));
    QVERIFY_THROWS_EXCEPTION(std::bad_optional_access, NullableCompactText().value());
}

void TestCompactText::comparesWithTheTypesItStandsFor()
{
    const NullableCompactText code(QStringLiteral("ASM"));
    QVERIFY(code == QStringLiteral("ASM"));
    QVERIFY(QStringLiteral("ASM") == code);
    QVERIFY(code == "ASM");
    QVERIFY(code == std::optional<QString>("ASM"));
    QVERIFY(code != std::optional<QString>());
    QVERIFY(NullableCompactText() == std::optional<QString>());
    // A missing text differs from an empty one here, while the plain CompactText on the next line
    // equals it.
    QVERIFY(NullableCompactText() != QString(""));
    QVERIFY(CompactText() == QString(""));
    QVERIFY(CompactText() == std::optional<QString>()); // a plain text has no "missing"
    QCOMPARE(code->toLower(), QStringLiteral("asm"));
    const NullableInternedText name(QStringLiteral("Ann Lee"));
    QVERIFY(name == std::optional<QString>("Ann Lee"));
    QVERIFY(name != NullableInternedText(QStringLiteral("Ann Le")));
    // Ten units are past the in-place limit, so a hash taken from the buffer's address and not
    // from its text could differ here.
    QCOMPARE(qHash(CompactText(QStringLiteral("ABCDEFGHIJ"))), qHash(CompactText(QStringLiteral("ABCDEFGHIJ"))));
}

void TestCompactText::internedTextsShareOneEntryAcrossThreads()
{
    // Each thread interns the same texts in its own order; all get the same entries.
    constexpr int texts = 200;
    // Each thread appends to its own list only, so no lock is needed; the main thread reads the
    // lists after the joins.
    QList<const QString *> seen[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &seen] {
            // Thread t walks the texts in steps of t + 1 and wraps at 200: thread 2 goes 0, 3, 6
            // up to 198, then (67 * 3) % 200 = 1. Steps of 2 and 4 come back to texts already
            // seen, so repeats within one thread are covered too.
            for (int i = 0; i < texts; ++i)
                seen[t].append(TextPool::intern(QStringLiteral("person %1").arg((i * (t + 1)) % texts)));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < texts; ++i) {
            const int value = (i * (t + 1)) % texts;
            // Compares addresses: interning the text once more, now on the main thread, must give
            // the very pointer the worker got.
            QCOMPARE(seen[t][i], TextPool::intern(QStringLiteral("person %1").arg(value)));
            QCOMPARE(*seen[t][i], QStringLiteral("person %1").arg(value));
        }
    }
    // A null text gets no entry at all, while an empty one does, which keeps the two apart.
    QVERIFY(TextPool::intern(QString()) == nullptr);
    QVERIFY(TextPool::intern(QString("")) != nullptr);
}

void TestCompactText::internedTextsReadBackOnAnotherThread()
{
    // More texts than one block of the pool's index holds.
    constexpr int texts = 40'000;
    std::vector<NullableInternedText> made;
    std::thread maker([&made] {
        for (int i = 0; i < texts; ++i)
            made.emplace_back(QStringLiteral("reader %1").arg(i));
    });
    // The join puts the maker's writes before the reads below, so made needs no lock.
    maker.join();
    for (int i = 0; i < texts; ++i) {
        const QString text = QStringLiteral("reader %1").arg(i);
        QCOMPARE(made[i].value(), text);
        // text is built anew on this thread, so equal pointers mean the pool found the maker's
        // entry by its content.
        QCOMPARE(made[i].pooled(), TextPool::intern(text));
        QVERIFY(made[i] == NullableInternedText(text));
    }
    // An == that answered true for everything would pass the loop above; this catches it.
    QVERIFY(made[0] != made[1]);
}

QTEST_GUILESS_MAIN(TestCompactText)
#include "tst_compact_text.moc"
