#pragma once

#include "core/pagination/paginated_result.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <exception>

// The check that a page reply reads as a list page of its records does (the record's
// fromJson for each item): what it fails with, and malformed text malformed. A test's
// table has the columns "reply" and "failure" ("" for none, "<malformed>" for text that
// is no JSON); its rows are the page's own (pageRows) and its record's.
namespace PageReading {

// What one road made of a reply: "<malformed>", the failure's text, or "" and the page.
template<class Model>
struct Reading
{
    QString failure;
    PaginatedResult<Model> page;
};

template<class Model>
Reading<Model> viaTree(const QByteArray &text)
{
    const Json tree = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (tree.is_discarded())
        return {QStringLiteral("<malformed>"), {}};
    try {
        if (!tree.is_object())
            throw JsonError("expected a JSON object");
        return {QString(), PaginatedResult<Model>::fromJson(tree, &Model::fromJson)};
    } catch (const std::exception &error) {
        return {QString::fromUtf8(error.what()), {}};
    }
}

inline QByteArray text(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// A page around items given as text, with its counters.
inline QByteArray pageText(const QByteArray &items)
{
    return R"({"items":)" + items
           + R"(,"pageNumber":2,"totalPages":3,"totalCount":250,"hasPreviousPage":true,"hasNextPage":true})";
}

// The columns, and the rows about the page around the records, whatever they are:
// good is one record's text that reads.
inline void pageRows(const QByteArray &good)
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");

    QTest::newRow("empty page") << QByteArray(R"({"items":[],"pageNumber":1,"totalPages":0,"totalCount":0,)"
                                              R"("hasPreviousPage":false,"hasNextPage":false})")
                                << "";
    QTest::newRow("no hasNextPage") << R"({"items":[)" + good
                                           + R"(],"pageNumber":1,"totalPages":1,"totalCount":1,)"
                                             R"("hasPreviousPage":false})"
                                    << "\"hasNextPage\": expected a boolean";
    for (const char *count : {"null", "1.5", R"({"n":1})"}) {
        QTest::addRow("totalCount %s", count)
            << R"({"items":[],"pageNumber":1,"totalPages":1,"totalCount":)" + QByteArray(count)
                   + R"(,"hasPreviousPage":false,"hasNextPage":false})"
            << "\"totalCount\": expected an integer";
    }
    QTest::newRow("items an object") << pageText(good) << "\"items\": expected an array";
    QTest::newRow("items null") << pageText("null") << "\"items\": expected a value";
    QTest::newRow("no items") << QByteArray(R"({"pageNumber":1,"totalPages":1,"totalCount":0,)"
                                            R"("hasPreviousPage":false,"hasNextPage":false})")
                              << "\"items\": expected a value";
    QTest::newRow("an item not an object") << pageText("[" + good + ",3]") << "\"items\": expected objects";
    QTest::newRow("repeated items: the last counts")
        << R"({"items":[3],"items":[)" + good
               + R"(],"pageNumber":1,"totalPages":1,"totalCount":1,"hasPreviousPage":false,"hasNextPage":false})"
        << "";
    QTest::newRow("an array") << QByteArray("[1,{\"items\":[]}]") << "expected a JSON object";
    QTest::newRow("a text") << QByteArray("\"page\"") << "expected a JSON object";
    QTest::newRow("null") << QByteArray("null") << "expected a JSON object";
    QTest::newRow("cut short") << R"({"items":[)" + good.chopped(1) << "<malformed>";
    QTest::newRow("text after the page") << pageText("[]") + " x"
                                         << "<malformed>";
    QTest::newRow("malformed after an unusable value")
        << QByteArray(R"({"items":[3],"pageNumber":tru})") << "<malformed>";
}

// Reads the row's reply and checks its failure; a page that reads keeps its counters.
template<class Model>
void readsAsExpected()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);

    const Reading<Model> read = viaTree<Model>(reply);
    QCOMPARE(read.failure, failure);
    if (failure.isEmpty()) {
        const Json tree = Json::parse(reply.constBegin(), reply.constEnd());
        QCOMPARE(read.page.items.size(), qsizetype(tree["items"].size()));
        QCOMPARE(read.page.totalCount, tree["totalCount"].get<int>());
        QCOMPARE(read.page.hasNextPage, tree["hasNextPage"].get<bool>());
    }
}

} // namespace PageReading
