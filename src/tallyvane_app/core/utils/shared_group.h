#pragma once

#include <memory>

// Fields that a record keeps together (its person, its work centre), held once and
// shared by the copies of the record: a list prepared from its records copies each
// row more than once. Read-only; a change assigns a new group.
template<typename Group>
class SharedGroup
{
public:
    SharedGroup() = default;
    SharedGroup(Group group) : m_group(std::make_shared<const Group>(std::move(group))) {}

    const Group &operator*() const { return m_group ? *m_group : blank(); }
    const Group *operator->() const { return &**this; }

    friend bool operator==(const SharedGroup &a, const SharedGroup &b)
    {
        return a.m_group == b.m_group || *a == *b;
    }

private:
    static const Group &blank()
    {
        static const Group none{};
        return none;
    }
    std::shared_ptr<const Group> m_group;
};
