/*
 * Puts short text into the bytes themselves and longer text in as a buffer pointer plus length.
 * Both constructors zero the bytes, then go through setInline() or adoptShared(); toString() and
 * releaseShared() add and drop references on the shared buffer.
 */
#include "core/utils/compact_text_storage.h"

#include <limits>
#include <utility>

namespace {
using Typed = QTypedArrayData<char16_t>;
} // namespace

CompactTextStorage::CompactTextStorage(const QString &text)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    if (text.isNull())
        return;
    if (text.size() <= inlineCapacity) {
        setInline(QStringView(text));
        return;
    }
    // Shared only when the buffer starts at the text: the size is all that is kept.
    const QString::DataPointer &data = text.data_ptr();
    if (data.d && data.ptr == dataStartOf(data.d) && text.size() <= std::numeric_limits<quint32>::max()) {
        QString shared = text;
        adoptShared(std::move(shared.data_ptr()));
    } else {
        // Text over outside memory, as from QString::fromRawData(), has no header to count
        // references on, so it gets a buffer of its own.
        QString copy(text.constData(), text.size());
        adoptShared(std::move(copy.data_ptr()));
    }
}

CompactTextStorage::CompactTextStorage(QStringView text)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    if (text.isNull())
        return;
    if (text.size() <= inlineCapacity) {
        setInline(text);
        return;
    }
    QString copy = text.toString();
    adoptShared(std::move(copy.data_ptr()));
}

QString CompactTextStorage::toString() const
{
    if (QArrayData *d = sharedData()) {
        // The DataPointer takes over a reference without adding one, so the returned QString's
        // share is counted first.
        d->ref();
        return QString(QString::DataPointer(static_cast<Typed *>(d), dataStartOf(d), size()));
    }
    if (kind() == Null)
        return QString();
    return view().toString();
}

void CompactTextStorage::releaseShared() noexcept
{
    QArrayData *d = sharedData();
    if (!d->deref())
        Typed::deallocate(d);
}

void CompactTextStorage::adoptShared(QString::DataPointer &&data)
{
    // The reference moves from the QString into these bytes.
    QArrayData *d = data.d;
    const auto size = static_cast<quint32>(data.size);
    // Emptied so that the QString's destructor does not drop the reference now held here.
    data.d = nullptr;
    data.ptr = nullptr;
    data.size = 0;
    std::memcpy(m_bytes, &d, sizeof d);
    std::memcpy(m_bytes + sizeof d, &size, sizeof size);
    m_bytes[byteCount - 1] = Shared;
}

void CompactTextStorage::setInline(QStringView text)
{
    std::memcpy(m_bytes, text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    // "ABC" fills bytes 0 to 5 and makes this byte 1 + 3 = 4; seven units end at byte 13, clear of
    // it.
    m_bytes[byteCount - 1] = static_cast<unsigned char>(InlineBase + text.size());
}
