/*
 * Keeps one unfinished send on disk as two JSON objects, a batch and its progress, tied together
 * by a random id written into both. Saving progress is refused until starting or reading a batch
 * has put that id in memory, and finishing clears it. Writes report failure as text. Reads throw
 * inside the file, but the public readers turn that into an empty answer, so the damaged-path
 * check is what tells an unreadable journal from a missing one.
 */
#include "features/processing/presentation/services/send_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

// Answers an empty string on success, else the reason. The text goes to a temporary file that
// replaces the target only at commit, so a failure before that leaves the earlier journal as it
// was.
QString writeJson(const QString &path, const Json &value)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    const std::string text = value.dump();
    const auto size = static_cast<qint64>(text.size());
    // A buffered write answers its full size before anything reached the disk: the
    // flush and the device's error decide.
    if (file.write(text.data(), size) != size || !file.flush() || file.error() != QFileDevice::NoError) {
        // The reason is read before cancelling, because cancelWriting sets an error text of its
        // own.
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write %1: %2").arg(path, why);
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    // Compares bytes on disk with the bytes of the dumped text, which catches a short file even
    // after commit reported success.
    if (QFileInfo(path).size() != size)
        return QStringLiteral("cannot write %1: the file is short").arg(path);
    return {};
}

// Nothing when the file is missing; throws when it is there but unreadable.
std::optional<Json> readJson(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("unreadable");
    const QByteArray bytes = file.readAll();
    // With exceptions switched off, a syntax error gives a discarded value. Valid JSON that is not
    // an object, such as [], counts as damaged too, so callers can look up keys straight away.
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        throw std::runtime_error("damaged");
    return value;
}

// A missing key and a value that is not a string both give an empty text, never an exception.
QString text(const Json &value, const char *key)
{
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

SendJournal::SendJournal(QString kind, QString owner, QString folder) : m_folder(std::move(folder))
{
    // The owner's ids stay out of the file name; a digest keeps them apart.
    const QByteArray key = QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    // The same kind and owner always give the same stem, which is how a later run finds the
    // journal again.
    m_stem = kind + QLatin1Char('-') + QString::fromLatin1(key);
}

QString SendJournal::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/send_journal");
}

QByteArray SendJournal::digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray SendJournal::digestOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is hashed as it is read, not loaded whole. The result has the same hex form as
    // digestOf, so the two can be compared directly.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QString SendJournal::batchPath() const
{
    return m_folder + QLatin1Char('/') + m_stem + QStringLiteral(".batch.json");
}

QString SendJournal::progressPath() const
{
    return m_folder + QLatin1Char('/') + m_stem + QStringLiteral(".progress.json");
}

// The batch is checked first, and progress only when a batch exists.
QString SendJournal::damagedPath() const
{
    bool hasBatch = false;
    try {
        hasBatch = readJson(batchPath()).has_value();
    } catch (const std::exception &) {
        return batchPath();
    }
    if (!hasBatch)
        return {};
    try {
        readJson(progressPath());
    } catch (const std::exception &) {
        return progressPath();
    }
    return {};
}

int SendJournal::removeLeftovers(const QString &folder, int days, const QDateTime &now)
{
    const QString batchEnd = QStringLiteral(".batch.json");
    const QString progressEnd = QStringLiteral(".progress.json");
    const QDateTime oldest = now.addDays(-days);
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = info.fileName();
        bool leftover = false;
        if (name.endsWith(progressEnd)) {
            // For "times-ab.progress.json" the stem is "times-ab", and the file is a leftover only
            // if "times-ab.batch.json" is absent.
            const QString stem = name.chopped(progressEnd.size());
            leftover = !dir.exists(stem + batchEnd);
        } else {
            // A replace writes beside its file under the file's name and a suffix.
            leftover = !name.endsWith(batchEnd)
                       && (name.contains(batchEnd + QLatin1Char('.'))
                           || name.contains(progressEnd + QLatin1Char('.')));
        }
        // The age test is strict: with 7 days, a file last changed exactly 7 days before now
        // stays. A file that cannot be removed is not counted.
        if (leftover && info.lastModified().toUTC() < oldest && QFile::remove(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

std::optional<SendJournal::Batch> SendJournal::batch() const
{
    std::optional<Json> value;
    try {
        value = readJson(batchPath());
    } catch (const std::exception &) {
        // An unreadable batch gives the same answer as none, so callers must ask damaged() to tell
        // them apart.
        return std::nullopt;
    }
    if (!value)
        return std::nullopt;
    Batch batch;
    batch.filePath = text(*value, "filePath");
    batch.digest = text(*value, "digest").toLatin1();
    // A missing size falls back to 250, and zero or less becomes 1.
    batch.pieceSize = std::max(1, value->value("pieceSize", 250));
    batch.startedAt = text(*value, "startedAt");
    const auto records = value->find("records");
    if (records != value->end() && records->is_array()) {
        batch.records.reserve(static_cast<qsizetype>(records->size()));
        for (const Json &record : *records) {
            const auto create = record.find("create");
            batch.records.append(Record{text(record, "id"), text(record, "fingerprint"),
                                        create != record.end() ? *create : Json()});
        }
    }
    // Remembering the id, even from a const read, lets progress() and save() carry on with a batch
    // begun by an earlier run.
    m_batchId = text(*value, "id");
    return batch;
}

SendJournal::Progress SendJournal::progress() const
{
    // Called only for its side effect of loading the batch's id.
    if (!m_batchId)
        batch();
    std::optional<Json> value;
    try {
        value = readJson(progressPath());
    } catch (const std::exception &) {
        // Unreadable progress is treated like absent progress and gives the defaults below.
        value.reset();
    }
    // Progress of another batch (the program stopped between writing the two files)
    // says nothing of this one.
    if (!value || !m_batchId || text(*value, "batch") != *m_batchId)
        return {};
    Progress progress;
    progress.fileCommitted = value->value("fileCommitted", false);
    progress.createdPieces = value->value("createdPieces", 0);
    progress.createUnknown = value->value("createUnknown", false);
    progress.markedPieces = value->value("markedPieces", 0);
    progress.markUnknown = value->value("markUnknown", false);
    return progress;
}

// Writes the batch under a fresh id, then zeroed progress over whatever an earlier batch left. A
// stop between the two leaves old progress with another id, which progress() ignores.
QString SendJournal::begin(const Batch &batch)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Json records = Json::array();
    for (const Record &record : batch.records) {
        Json entry = {{"id", record.id.toStdString()}, {"fingerprint", record.fingerprint.toStdString()}};
        if (!record.create.is_null())
            entry["create"] = record.create;
        records.push_back(std::move(entry));
    }
    const Json value = {{"id", id.toStdString()},
                        {"filePath", batch.filePath.toStdString()},
                        {"digest", batch.digest.toStdString()},
                        {"pieceSize", batch.pieceSize},
                        {"startedAt", batch.startedAt.toStdString()},
                        {"records", std::move(records)}};
    if (QString error = writeJson(batchPath(), value); !error.isEmpty())
        return error;
    m_batchId = id;
    return save(Progress{});
}

// Replaces the whole progress file, so the caller passes every field and not just the one that
// changed.
QString SendJournal::save(const Progress &progress)
{
    if (!m_batchId)
        return QStringLiteral("no batch is recorded");
    const Json value = {{"batch", m_batchId->toStdString()},       {"fileCommitted", progress.fileCommitted},
                        {"createdPieces", progress.createdPieces}, {"createUnknown", progress.createUnknown},
                        {"markedPieces", progress.markedPieces},   {"markUnknown", progress.markUnknown}};
    return writeJson(progressPath(), value);
}

QString SendJournal::finish()
{
    // The batch first: progress left without its batch belongs to no batch and is
    // ignored, while a batch left without progress would be taken up again.
    for (const QString &path : {batchPath(), progressPath()}) {
        // A file already gone counts as removed, so a call that failed halfway can be repeated.
        // The id is kept until both are gone.
        if (QFile::exists(path) && !QFile::remove(path))
            return QStringLiteral("cannot remove %1").arg(path);
    }
    m_batchId.reset();
    return {};
}

// Ranges are half open: 600 items by 250 give (0, 250), (250, 500) and (500, 600), and no items
// give no ranges. Progress counts pieces, so resuming needs the same size, which the batch stores.
QList<std::pair<int, int>> SendJournal::pieces(int count, int size)
{
    QList<std::pair<int, int>> out;
    size = std::max(1, size);
    for (int start = 0; start < count; start += size)
        out.append({start, std::min(count, start + size)});
    return out;
}

// Answers positions in batch.records, not the records: if only the first and third create
// something, the result is 0 and 2.
QList<int> SendJournal::creatingRecords(const Batch &batch)
{
    QList<int> out;
    for (int i = 0; i < batch.records.size(); ++i) {
        if (!batch.records[i].create.is_null())
            out.append(i);
    }
    return out;
}
