/*
 * Finds the folder for an export file and builds the file's full path. resolveDirectory() takes
 * the saved folder if there is one, else asks through the bound picker and saves the answer;
 * buildFilePath() then makes sure the folder exists and adds the file name for the type. The
 * picker is shared by the whole process, so setDirectoryPicker() has to run before the first pick.
 */
#include "core/utils/dat_download_location_service.h"

#include "core/utils/preference_store.h"

#include <QDir>
#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcDatLocation, "tallyvane.dat_location")

namespace {
// Built on first use, so binding a picker does not depend on the order in which static objects
// start.
DatDownloadLocationService::DirectoryPicker &pickerRef()
{
    static DatDownloadLocationService::DirectoryPicker picker;
    return picker;
}

void ensureDirectory(const QString &directory)
{
    if (QDir(directory).exists())
        return;
    if (!QDir().mkpath(directory))
        throw std::runtime_error("Cannot create folder " + directory.toStdString());
}
} // namespace

QString DatDownloadLocationService::preferenceKey(DatDownloadType type)
{
    // Saved folders are found again by these exact texts; a changed key would make the user pick
    // anew.
    return type == DatDownloadType::times ? QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION")
                                          : QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION");
}

QString DatDownloadLocationService::fileName(DatDownloadType type)
{
    return type == DatDownloadType::times ? QStringLiteral("upload.dat") : QStringLiteral("upload_stock.dat");
}

QString DatDownloadLocationService::pickerTitle(DatDownloadType type)
{
    return QStringLiteral("Select folder for ") + fileName(type);
}

QString DatDownloadLocationService::typeName(DatDownloadType type)
{
    return type == DatDownloadType::times ? QStringLiteral("DatDownloadType.times")
                                          : QStringLiteral("DatDownloadType.stock");
}

QCoro::Task<QString> DatDownloadLocationService::getSavedPath(DatDownloadType type)
{
    co_return PreferenceStore::instance()->getString(preferenceKey(type)).value_or(QString()).trimmed();
}

QCoro::Task<> DatDownloadLocationService::setSavedPath(DatDownloadType type, QString path)
{
    PreferenceStore::instance()->setString(preferenceKey(type), path.trimmed());
    co_return;
}

QCoro::Task<std::optional<QString>> DatDownloadLocationService::pickDirectory(QString title)
{
    auto &picker = pickerRef();
    if (!picker) {
        qCWarning(lcDatLocation) << "No folder picker is bound; answering as cancelled";
        co_return std::nullopt;
    }
    const std::optional<QString> chosen = co_await picker(title);
    // A blank answer counts as a cancel, so it is never saved as a folder.
    if (!chosen || chosen->trimmed().isEmpty())
        co_return std::nullopt;
    co_return chosen->trimmed();
}

QCoro::Task<std::optional<QString>> DatDownloadLocationService::resolveDirectory(DatDownloadType type)
{
    const QString saved = co_await getSavedPath(type);
    if (!saved.isEmpty()) {
        // A saved folder that has since been deleted is made again; if that fails, the exception
        // reaches the awaiting caller and no picker opens.
        ensureDirectory(saved);
        co_return saved;
    }
    const auto chosen = co_await pickDirectory(pickerTitle(type));
    if (!chosen)
        co_return std::nullopt;
    // Reached only after a real choice: a cancel leaves the preference as it was, and the next
    // call asks again.
    co_await setSavedPath(type, *chosen);
    co_return *chosen;
}

QCoro::Task<QString> DatDownloadLocationService::buildFilePath(DatDownloadType type, QString directory)
{
    ensureDirectory(directory);
    co_return QDir::toNativeSeparators(QDir(directory).filePath(fileName(type)));
}

void DatDownloadLocationService::setDirectoryPicker(DirectoryPicker picker)
{
    pickerRef() = std::move(picker);
}
