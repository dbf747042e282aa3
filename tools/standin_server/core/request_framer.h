#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Follows the request stream of one connection before the HTTP server reads it, request by
// request, so a body over the limit is refused from its head (Content-Length) or, for a
// chunked body, as soon as it passes the limit: nothing past the limit is ever buffered.
// Heads it cannot frame without doubt are refused too, so the server never reads a
// request differently from the way it was checked here.
class RequestFramer
{
public:
    enum class Verdict { Pass, BodyTooLarge, HeadTooLarge, Malformed };

    RequestFramer(qsizetype maxBodyBytes, qsizetype maxHeadBytes);

    // Takes the next bytes of the stream; once it answers other than Pass, the connection
    // is to be refused and nothing more is fed. With requestEnd given, it stops just after the
    // first request that ends in these bytes and sets it to the bytes taken; -1 when none ended.
    Verdict feed(QByteArrayView bytes, qsizetype *requestEnd = nullptr);

    // Whether a request has begun and not yet ended (blank lines between requests aside).
    bool inRequest() const { return m_state != State::Head || !m_line.isEmpty(); }
    // Whether the head of a request has begun and not yet ended.
    bool inHead() const { return m_state == State::Head && !m_line.isEmpty(); }

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    Verdict takeHead();
    Verdict takeChunkSizeLine();

    qsizetype m_maxBody;
    qsizetype m_maxHead;
    State m_state = State::Head;
    QByteArray m_line; // the head, or the chunk-size or trailer line, so far
    qint64 m_remaining = 0; // bytes left of the body or of the current chunk
    qint64 m_chunkedTotal = 0;
    bool m_ended = false; // a request ended at the last byte taken
};
