#include "record_feature_probe.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/auth_injection.h"
#include "features/classification/classification_injection.h"
#include "features/classification/presentation/controllers/classification_controller.h"
#include "support/test_fixtures.h"

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace {
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The calls every controller on the road has in common.
template<class Controller>
void bindCommon(RecordFeatureProbe &probe, std::function<QString(const typename Controller::ViewModel &)> caption,
                std::function<QString(const typename Controller::ViewModel &)> id)
{
    probe.load = [caption, id](ServiceLocator &sl, bool archived, TLoadOptions options) {
        auto controller = sl.get<Controller>();
        auto task = archived ? controller->loadMoreArchived(options, {}) : controller->loadMore(options, {});
        const auto result = await(std::move(task));
        RecordFeatureProbe::Loaded loaded{int(result.items.size()), result.totalItems, {}, {}};
        if (!result.items.isEmpty()) {
            loaded.firstRow = caption(result.items.first());
            loaded.firstId = id(result.items.first());
        }
        return loaded;
    };
    probe.act = [](ServiceLocator &sl, const QString &action, const QString &rowId) {
        auto controller = sl.get<Controller>();
        if (action == QLatin1String("archive"))
            return await(controller->archive(rowId, {}));
        if (action == QLatin1String("unarchive"))
            return await(controller->unarchive(rowId, {}));
        return await(controller->remove(rowId, {}));
    };
}

template<class ViewModel>
std::optional<QString> captionOf(const std::optional<ViewModel> &row,
                                 const std::function<QString(const ViewModel &)> &caption)
{
    if (!row)
        return std::nullopt;
    return caption(*row);
}

RecordFeatureProbe classification()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("classification");
    p.base = QStringLiteral("/api/Classifications");
    p.archiveSegment = QStringLiteral("archive");
    p.unarchiveSegment = QStringLiteral("unarchive");
    p.plural = QStringLiteral("Classifications");
    p.singular = QStringLiteral("Classification");
    p.noun = QStringLiteral("Classification");
    p.record = Json{{"classificationId", "R-1"}, {"code", "A2"}, {"description", "Welding"}};
    p.recordCaption = QStringLiteral("A2 Welding");
    p.badRecord = Json{{"classificationId", "R-2"}, {"description", "no code"}};

    std::function<QString(const ClassificationViewModel &)> caption = [](const ClassificationViewModel &row) {
        return row.code + QLatin1Char(' ') + row.description.value_or(QStringLiteral("<none>"));
    };
    bindCommon<ClassificationController>(p, caption, [](const ClassificationViewModel &row) { return row.id; });
    p.create = [caption](ServiceLocator &sl) {
        return captionOf(await(sl.get<ClassificationController>()->create({QStringLiteral("A3"), QString()}, {})),
                         caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        ClassificationViewModel row{id, QStringLiteral("A1"), QStringLiteral("Old")};
        return captionOf(
            await(sl.get<ClassificationController>()->update(row, {QStringLiteral("A2"), QStringLiteral("  ")}, {})),
            caption);
    };
    p.createBody = QStringLiteral(R"({"code":"A3","description":null})");
    p.updateBody = QStringLiteral(R"({"code":"A2","description":"  "})");
    p.createToast = QStringLiteral("Classification A3 created successfully");
    p.updateToast = QStringLiteral("Classification A1 Updated successfully");
    return p;
}
} // namespace

QList<RecordFeatureProbe> recordFeatureProbes()
{
    static const QList<RecordFeatureProbe> probes{classification()};
    return probes;
}

const RecordFeatureProbe &recordFeatureProbe(const QString &name)
{
    static const QList<RecordFeatureProbe> probes = recordFeatureProbes();
    for (const RecordFeatureProbe &probe : probes) {
        if (probe.name == name)
            return probe;
    }
    throw std::logic_error("no record feature probe named " + name.toStdString());
}

void registerRecordModules(ServiceLocator &sl, std::shared_ptr<PreferenceStore> store, const QUrl &origin)
{
    ApiClientOptions options;
    options.endpoint = origin;
    sl.registerLazySingleton<ApiClient>([store, options](ServiceLocator &) {
        return std::make_shared<ApiClient>(store, options);
    });
    sl.registerSingleton<PreferenceStore>(store);
    authenticationModule(sl);
    iniClassificationModuleInjection(sl);
}
