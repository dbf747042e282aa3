#pragma once

#include "core/pagination/paginated_result.h"
#include "core/utils/json.h"

#include <QByteArray>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Reads a page reply straight from its text into records, with no tree of the whole
// reply: the reply's records are read field by field as the parser meets them. What it
// accepts, what it makes and what it fails with are those of a parse followed by
// PaginatedResult::fromJson with the record's own fromJson. `Reader` is the record's
// field reader (indexOf, set, finish), as WorkOrderTempTimeModel::Reader.
template<class T, class Reader>
class PageReader
{
public:
    // False when the text is not well-formed JSON.
    bool parse(const QByteArray &bytes)
    {
        return Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &m_handler);
    }

    // The page read; throws what the reading found wrong, in the order fromJson tells it.
    PaginatedResult<T> take()
    {
        Handler &h = m_handler;
        if (!h.topIsObject)
            throw JsonError("expected a JSON object");
        if (h.items == Items::absent)
            throw JsonError("\"items\": expected a value");
        if (h.items == Items::notArray)
            throw JsonError("\"items\": expected an array");
        if (h.itemsError)
            std::rethrow_exception(h.itemsError);
        PaginatedResult<T> page;
        page.items = std::move(h.records);
        page.pageNumber = static_cast<int>(required(h.counts[0], "pageNumber"));
        page.totalPages = static_cast<int>(required(h.counts[1], "totalPages"));
        page.totalCount = static_cast<int>(required(h.counts[2], "totalCount"));
        page.hasPreviousPage = required(h.flags[0], "hasPreviousPage");
        page.hasNextPage = required(h.flags[1], "hasNextPage");
        return page;
    }

private:
    enum class Items { absent, notArray, array };
    enum class TopKey { items, pageNumber, totalPages, totalCount, hasPreviousPage, hasNextPage, other };

    // A nested value of a record field, built as a tree of its own (rare).
    struct Tree
    {
        Json root;
        std::vector<Json *> open;
        Json *slot = nullptr; // where an object's next value goes

        Json *add(Json value)
        {
            if (open.empty()) {
                root = std::move(value);
                return &root;
            }
            Json &parent = *open.back();
            if (parent.is_array()) {
                parent.push_back(std::move(value));
                return &parent.back();
            }
            *slot = std::move(value);
            return slot;
        }
        void start(Json container) { open.push_back(add(std::move(container))); }
        // True when the outermost value closed.
        bool end()
        {
            open.pop_back();
            return open.empty();
        }
        void key(const std::string &name) { slot = &(*open.back())[name]; }
    };

    // Throws JsonError in fromJson's words for a missing or mistyped counter.
    template<class V>
    static V required(const std::optional<std::optional<V>> &value, const char *key)
    {
        if (!value || !*value)
            throw JsonError(std::string("\"") + key + "\": expected "
                            + (std::is_same_v<V, bool> ? "a boolean" : "an integer"));
        return **value;
    }

    // The parser's events. Every one returns true: a value the page cannot use is kept
    // as an error and the text read to its end, since a malformed text is told first.
    struct Handler
    {
        using string_t = std::string;
        int depth = 0; // open containers
        int skipping = 0; // open containers of a value nobody reads
        bool topIsObject = false;
        TopKey topKey = TopKey::other;
        bool inItems = false;
        bool inRecord = false;
        int field = -1;
        std::optional<Tree> tree;

        Items items = Items::absent;
        QList<T> records;
        std::exception_ptr itemsError;
        // Outer: the key was seen; inner: it held a value of the right type.
        std::optional<std::optional<qint64>> counts[3];
        std::optional<std::optional<bool>> flags[2];
        Reader reader;

        // A scalar met where a value goes.
        bool scalar(const JsonX::FieldValue &value)
        {
            if (tree) {
                tree->add(value.toJson());
                return true;
            }
            if (skipping > 0)
                return true;
            if (depth == 0)
                return true; // not an object: topIsObject stays false
            if (inRecord && depth == 3) {
                if (field >= 0)
                    reader.set(field, value);
                return true;
            }
            if (inItems && depth == 2) {
                failItems(JsonError("\"items\": expected objects"));
                return true;
            }
            if (depth == 1)
                topValue(value);
            return true;
        }

        void topValue(const JsonX::FieldValue &value)
        {
            switch (topKey) {
            case TopKey::items: items = value.isNull() ? Items::absent : Items::notArray; break;
            case TopKey::pageNumber:
            case TopKey::totalPages:
            case TopKey::totalCount: {
                auto &slot = counts[int(topKey) - int(TopKey::pageNumber)];
                try {
                    slot = value.optInt("");
                } catch (const JsonError &) {
                    slot = std::optional<qint64>();
                }
                break;
            }
            case TopKey::hasPreviousPage:
            case TopKey::hasNextPage: {
                auto &slot = flags[int(topKey) - int(TopKey::hasPreviousPage)];
                try {
                    slot = value.optBool("");
                } catch (const JsonError &) {
                    slot = std::optional<bool>();
                }
                break;
            }
            case TopKey::other: break;
            }
        }

        void failItems(const std::exception &error)
        {
            if (!itemsError)
                itemsError = std::make_exception_ptr(JsonError(error.what()));
        }

        // A container opening where a value goes.
        bool start(bool object)
        {
            if (tree) {
                tree->start(object ? Json::object() : Json::array());
                return true;
            }
            if (skipping > 0) {
                ++skipping;
                return true;
            }
            if (depth == 0) {
                topIsObject = object;
                if (object)
                    ++depth;
                else
                    skipping = 1;
                return true;
            }
            if (inRecord && depth == 3) {
                if (field < 0) {
                    skipping = 1;
                    return true;
                }
                tree.emplace();
                tree->start(object ? Json::object() : Json::array());
                return true;
            }
            if (inItems && depth == 2) {
                if (object && !itemsError) {
                    ++depth;
                    inRecord = true;
                    field = -1;
                    return true;
                }
                if (!object)
                    failItems(JsonError("\"items\": expected objects"));
                skipping = 1;
                return true;
            }
            if (depth == 1 && topKey == TopKey::items && !object) {
                ++depth;
                inItems = true;
                items = Items::array;
                records.clear();
                itemsError = nullptr;
                return true;
            }
            if (depth == 1)
                topValue(JsonX::FieldValue(object ? emptyObject() : emptyArray()));
            skipping = 1;
            return true;
        }

        bool finishContainer()
        {
            if (tree) {
                if (tree->end()) {
                    reader.set(field, JsonX::FieldValue(tree->root));
                    tree.reset();
                }
                return true;
            }
            if (skipping > 0) {
                --skipping;
                return true;
            }
            if (inRecord && depth == 3) {
                inRecord = false;
                --depth;
                try {
                    records.append(reader.finish());
                } catch (const std::exception &error) {
                    failItems(error);
                }
                return true;
            }
            if (inItems && depth == 2) {
                inItems = false;
                --depth;
                return true;
            }
            --depth;
            return true;
        }

        static const Json &emptyObject()
        {
            static const Json value = Json::object();
            return value;
        }
        static const Json &emptyArray()
        {
            static const Json value = Json::array();
            return value;
        }

        bool null() { return scalar(JsonX::FieldValue()); }
        bool boolean(bool value) { return scalar(JsonX::FieldValue::boolean(value)); }
        bool number_integer(std::int64_t value) { return scalar(JsonX::FieldValue::integer(value)); }
        bool number_unsigned(std::uint64_t value) { return scalar(JsonX::FieldValue::unsignedInteger(value)); }
        bool number_float(double value, const std::string &) { return scalar(JsonX::FieldValue::real(value)); }
        bool string(std::string &value) { return scalar(JsonX::FieldValue::text(value)); }
        bool binary(Json::binary_t &) { return true; }
        bool start_object(std::size_t) { return start(true); }
        bool start_array(std::size_t) { return start(false); }
        bool end_object() { return finishContainer(); }
        bool end_array() { return finishContainer(); }
        bool key(std::string &name)
        {
            if (tree) {
                tree->key(name);
                return true;
            }
            if (skipping > 0)
                return true;
            if (depth == 1)
                topKey = topKeyOf(name);
            else if (inRecord && depth == 3)
                field = reader.indexOf(name);
            return true;
        }
        bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

        static TopKey topKeyOf(std::string_view name)
        {
            if (name == "items")
                return TopKey::items;
            if (name == "pageNumber")
                return TopKey::pageNumber;
            if (name == "totalPages")
                return TopKey::totalPages;
            if (name == "totalCount")
                return TopKey::totalCount;
            if (name == "hasPreviousPage")
                return TopKey::hasPreviousPage;
            if (name == "hasNextPage")
                return TopKey::hasNextPage;
            return TopKey::other;
        }
    };

    Handler m_handler;
};
