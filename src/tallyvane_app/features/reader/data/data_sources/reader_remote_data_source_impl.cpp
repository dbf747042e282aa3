/*
 * Supplies the reader paths and names to the generic record data source, which does the actual
 * work; nothing is sent from here.
 */
#include "features/reader/data/data_sources/reader_remote_data_source_impl.h"

#include "features/reader/reader_logging.h"

// Designated initialisers must keep the order in which RecordApi declares its fields, or this does
// not compile.
ReaderRemoteDataSourceImpl::ReaderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/Readers"),
                                                                 .archiveSegment = QStringLiteral("Archive"),
                                                                 .unarchiveSegment = QStringLiteral("Unarchive"),
                                                                 .plural = QStringLiteral("Readers"),
                                                                 .singular = QStringLiteral("Reader"),
                                                                 .category = lcReader})
{
}
