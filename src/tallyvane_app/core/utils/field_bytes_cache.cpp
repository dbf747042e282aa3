/*
 * Adds new entries to the cache: insert runs the rule once for a key, stores the resulting bytes
 * in m_fields and has place enter the key in the slot table that find probes.
 */
#include "core/utils/field_bytes_cache.h"

const FieldBytesCache::Field &FieldBytesCache::insert(quint64 key, QStringView text)
{
    // At most a quarter full: a probe past the first slot is a mispredicted branch.
    if (4 * (m_fields.size() + 1) > m_slots.size()) {
        // The 17th field takes 64 slots to 128. Slots are placed afresh because their position
        // depends on m_mask; field numbers stay.
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.field != 0)
                place(slot.key, slot.field);
        }
    }
    QByteArray bytes;
    m_rule(bytes, text);
    Field &field = m_fields.emplace_back();
    field.blank = text.trimmed().isEmpty();
    field.fits = bytes.size() <= capacity;
    field.size = field.fits ? quint8(bytes.size()) : 0;
    if (field.fits)
        std::memcpy(field.bytes.data(), bytes.constData(), std::size_t(bytes.size()));
    place(key, quint32(m_fields.size()));
    return field;
}

void FieldBytesCache::place(quint64 key, quint32 field)
{
    // Doesn't look for an equal key, so callers must know it's new.
    std::size_t i = indexOf(key);
    while (m_slots[i].field != 0)
        i = (i + 1) & m_mask;
    m_slots[i] = Slot{key, field};
}
