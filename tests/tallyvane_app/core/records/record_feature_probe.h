#pragma once

#include "core/utils/json.h"
#include "qo_widgets/base/t_load_options.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class PreferenceStore;
class ServiceLocator;

// One record feature as the shared road's tests drive it: its service address, its
// messages and type-erased calls into its registered controller.
struct RecordFeatureProbe
{
    QString name;
    QString base; // "/api/Classifications"
    QString archiveSegment;
    QString unarchiveSegment;
    QString plural; // of the fetch messages
    QString singular; // of the other messages
    QtMsgType logType = QtWarningMsg; // console line or logger
    QString noun; // of the row-action toasts

    Json record; // a stored record the feature reads, id "R-1"
    QString recordCaption; // how the read row shows in a line: compared with rowCaption()
    Json badRecord; // a record that fails to read

    // Calls on the controller registered in the locator.
    struct Loaded
    {
        int items = 0;
        int total = 0;
        QString firstRow; // caption of the first row
        QString firstId;
    };
    std::function<Loaded(ServiceLocator &, bool archived, TLoadOptions)> load;
    // "archive", "unarchive", "delete"
    std::function<bool(ServiceLocator &, const QString &action, const QString &id)> act;
    // The row caption of what came back, none for none.
    std::function<std::optional<QString>(ServiceLocator &)> create;
    std::function<std::optional<QString>(ServiceLocator &, const QString &id)> update;

    QString createBody; // exact JSON text of create's request
    QString updateBody;
    QString createToast; // success toast text
    QString updateToast;
};

// Every feature on the shared road, by name.
QList<RecordFeatureProbe> recordFeatureProbes();
const RecordFeatureProbe &recordFeatureProbe(const QString &name);
// Registers the preference store and every record module; the API client comes from
// the test's BackendFixture.
void registerRecordModules(ServiceLocator &sl, std::shared_ptr<PreferenceStore> store);
