#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>

// Writes a file's bytes through a pointer into room made ahead, instead of one
// QByteArray append per field: Qt's appends each check and may move the buffer, and a
// fill through append(n, c) is an insert. The bytes are the array's once finish() ran.
class ByteCursor
{
public:
    explicit ByteCursor(QByteArray &out) : m_out(out), m_size(out.size()) {}

    // Where the next byte goes, with room for count bytes from there.
    char *room(qsizetype count)
    {
        // The room reserved at first, then as QByteArray grows: not line by line. The
        // array's data() is taken once per growth, not per line: it checks for sharing.
        if (m_limit < m_size + count) {
            if (m_out.size() < m_size + count)
                m_out.resize(std::max(m_size + count, m_out.capacity()));
            m_data = m_out.data();
            m_limit = m_out.size();
        }
        return m_data + m_size;
    }
    // What was written up to end, a pointer into the last room made.
    void commit(const char *end) { m_size = end - m_data; }
    void put(QByteArrayView bytes)
    {
        std::memcpy(room(bytes.size()), bytes.data(), std::size_t(bytes.size()));
        m_size += bytes.size();
    }
    // The array may be read, copied or shared from here on: the next room asks it again.
    void finish()
    {
        m_out.resize(m_size);
        m_data = nullptr;
        m_limit = 0;
    }
    // The bytes were handed on: the next ones start the array again, in the same room.
    void restart() { m_size = 0; }

    // count copies of fill (at most fillBlock); the room must hold fillBlock bytes.
    static constexpr qsizetype fillBlock = 32;
    static char *fill(char *out, char with, qsizetype count)
    {
        if (count <= 0)
            return out;
        char block[fillBlock];
        std::memset(block, with, sizeof block);
        std::memcpy(out, block, sizeof block);
        return out + count;
    }

private:
    QByteArray &m_out;
    qsizetype m_size; // written; the array may be longer, the room for what follows
    char *m_data = nullptr; // the array's bytes while m_limit is not 0
    qsizetype m_limit = 0; // the array's size when m_data was taken
};
