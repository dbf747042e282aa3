/*
 * Walks the bytes of a connection through a small state machine that finds where each request
 * ends. Heads, chunk-size lines and trailer lines gather in m_line, which is cleared before the
 * next use, while body and chunk bytes are only counted down in m_remaining. takeHead() chooses
 * between no body, a counted body and chunks, and takeChunkSizeLine() chooses between more data
 * and the trailer. All state survives between calls to feed(), so a request may be split at any
 * byte.
 */
#include "core/request_framer.h"

#include <QList>

namespace {

// Limits the lines between chunks, which the head limit does not cover.
constexpr qsizetype maxChunkLineBytes = 1024;

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isDigits(QByteArrayView text)
{
    // Fifteen digits always fit a qint64, so the later conversion cannot overflow.
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

RequestFramer::RequestFramer(qsizetype maxBodyBytes, qsizetype maxHeadBytes)
    : m_maxBody(maxBodyBytes), m_maxHead(maxHeadBytes)
{
}

RequestFramer::Verdict RequestFramer::feed(QByteArrayView bytes, qsizetype *requestEnd)
{
    if (requestEnd)
        *requestEnd = -1;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The end is noticed one turn late, before the next request's first byte is taken. If a
        // 40-byte request is followed by another, this reports 40 and leaves the rest to the
        // caller.
        if (requestEnd && m_ended) {
            m_ended = false;
            *requestEnd = i;
            return Verdict::Pass;
        }
        switch (m_state) {
        case State::Head: {
            const char c = bytes[i++];
            // Blank lines between requests are skipped, as the server skips them.
            if (m_line.isEmpty() && (c == '\r' || c == '\n' || c == ' ' || c == '\t'))
                break;
            m_line.append(c);
            if (m_line.size() > m_maxHead)
                return Verdict::HeadTooLarge;
            // The head ends at an empty line, whether lines end in CRLF or a bare LF.
            if (c == '\n' && (m_line.endsWith("\n\r\n") || m_line.endsWith("\n\n"))) {
                const Verdict verdict = takeHead();
                if (verdict != Verdict::Pass)
                    return verdict;
            }
            break;
        }
        case State::Body: {
            // Takes what is at hand up to the body's end, so bytes of a following request stay for
            // the Head state.
            const qint64 taken = qMin<qint64>(m_remaining, bytes.size() - i);
            i += taken;
            m_remaining -= taken;
            if (m_remaining == 0) {
                m_state = State::Head;
                m_ended = true;
            }
            break;
        }
        case State::ChunkSize:
        case State::Trailer: {
            const char c = bytes[i++];
            m_line.append(c);
            if (m_line.size() > maxChunkLineBytes)
                return Verdict::Malformed;
            if (c != '\n')
                break;
            if (m_state == State::Trailer) {
                // The server reads no trailer fields: the last chunk ends the body.
                if (m_line != "\r\n" && m_line != "\n")
                    return Verdict::Malformed;
                m_line.clear();
                m_state = State::Head;
                m_ended = true;
                break;
            }
            const Verdict verdict = takeChunkSizeLine();
            if (verdict != Verdict::Pass)
                return verdict;
            break;
        }
        case State::ChunkData: {
            const qint64 taken = qMin<qint64>(m_remaining, bytes.size() - i);
            i += taken;
            m_remaining -= taken;
            if (m_remaining == 0)
                m_state = State::ChunkEnd;
            break;
        }
        case State::ChunkEnd: {
            const char c = bytes[i++];
            m_line.append(c);
            if (c == '\n') {
                // Only a line break may follow chunk data; anything else means the announced size
                // and the data disagree.
                if (m_line != "\r\n" && m_line != "\n")
                    return Verdict::Malformed;
                m_line.clear();
                m_state = State::ChunkSize;
            } else if (c != '\r' || m_line.size() > 1) {
                return Verdict::Malformed;
            }
            break;
        }
        }
    }
    // Covers a request that ends on the very last byte, where the loop stops before its own check.
    if (requestEnd && m_ended) {
        m_ended = false;
        *requestEnd = i;
    } else if (!requestEnd) {
        // Without requestEnd nobody asks for the end, so the flag is dropped rather than reported
        // by a later call.
        m_ended = false;
    }
    return Verdict::Pass;
}

RequestFramer::Verdict RequestFramer::takeHead()
{
    QList<QByteArray> lines = m_line.split('\n');
    m_line.clear();
    lines.removeFirst(); // the request line
    QByteArray contentLength;
    int lengthFields = 0;
    bool chunked = false;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Verdict::Malformed;
        const QByteArray name = line.left(colon).toLower();
        for (char c : name) {
            if (!isTokenChar(c))
                return Verdict::Malformed; // also folded lines and blanks before the colon
        }
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            ++lengthFields;
            contentLength = value;
        } else if (name == "transfer-encoding") {
            // Only plain chunked coding can be followed here, so other codings and lists of
            // codings are refused.
            if (value.toLower() != "chunked")
                return Verdict::Malformed;
            chunked = true;
        }
    }
    if (chunked) {
        // A length beside chunked coding would give two answers to where the body ends.
        if (lengthFields > 0)
            return Verdict::Malformed;
        m_chunkedTotal = 0;
        m_state = State::ChunkSize;
        return Verdict::Pass;
    }
    // Repeated length fields are refused even when they agree.
    if (lengthFields > 1 || (lengthFields == 1 && !isDigits(contentLength)))
        return Verdict::Malformed;
    const qint64 length = lengthFields == 1 ? contentLength.toLongLong() : 0;
    if (length > m_maxBody)
        return Verdict::BodyTooLarge;
    m_remaining = length;
    m_state = length > 0 ? State::Body : State::Head;
    // A request without a body ends with its head.
    m_ended = length == 0;
    return Verdict::Pass;
}

RequestFramer::Verdict RequestFramer::takeChunkSizeLine()
{
    QByteArray line = m_line.trimmed();
    m_line.clear();
    const qsizetype extension = line.indexOf(';');
    if (extension >= 0)
        line = line.left(extension).trimmed();
    bool ok = false;
    // Eight hex digits reach at most 4294967295, well inside qint64. "1a;x=y" has lost its
    // extension by now and gives 26.
    const qint64 size = line.size() <= 8 ? line.toLongLong(&ok, 16) : -1;
    if (!ok || size < 0)
        return Verdict::Malformed;
    // The announced size counts at once, so a chunk that would pass the limit is refused before
    // its data is taken.
    m_chunkedTotal += size;
    if (m_chunkedTotal > m_maxBody)
        return Verdict::BodyTooLarge;
    if (size == 0) {
        m_state = State::Trailer;
    } else {
        m_remaining = size;
        m_state = State::ChunkData;
    }
    return Verdict::Pass;
}
