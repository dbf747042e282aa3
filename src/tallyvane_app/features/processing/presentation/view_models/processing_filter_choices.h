#pragma once

#include "core/records/record_page.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// One choice of a processing filter select: the code it filters by and its text.
struct ProcessingFilterChoice
{
    QString value;
    QString text;

    friend bool operator==(const ProcessingFilterChoice &, const ProcessingFilterChoice &) = default;
};

// The filter selects' items, read page by page through a record feature's page use
// case: each record as the feature's view model, and that as a choice.
struct ProcessingFilterChoices
{
    using Loader = std::function<QCoro::Task<TLoadResult<ProcessingFilterChoice>>(TLoadOptions)>;

    // The parts that are not blank, joined by separator: "code - description",
    // "number - first last".
    static QString joined(const QStringList &parts, const QString &separator);

    template<class ViewModel, class UseCase>
    static Loader over(std::shared_ptr<UseCase> useCase, ViewContext context,
                       ProcessingFilterChoice (*toChoice)(const ViewModel &))
    {
        return [useCase, context, toChoice](TLoadOptions options) {
            return loadPage<ViewModel>(useCase, context, toChoice, options);
        };
    }

private:
    // A failed page (a throw) reaches the select's list. A plain function: its arguments
    // live in its frame, not in a lambda that may go.
    template<class ViewModel, class UseCase>
    static QCoro::Task<TLoadResult<ProcessingFilterChoice>>
    loadPage(std::shared_ptr<UseCase> useCase, ViewContext context,
             ProcessingFilterChoice (*toChoice)(const ViewModel &), TLoadOptions options)
    {
        auto task = RecordPage::load<ViewModel>(std::move(useCase), std::move(options), std::move(context));
        const TLoadResult<ViewModel> page = co_await std::move(task);
        TLoadResult<ProcessingFilterChoice> out;
        out.items.reserve(page.items.size());
        for (const ViewModel &item : page.items)
            out.items.append(toChoice(item));
        out.totalItems = page.totalItems;
        out.hasNextPage = page.hasNextPage;
        co_return out;
    }
};

// The three selects' loaders for a screen's context. The application binds them to the
// record features that serve them, so processing depends on none of those features.
struct ProcessingFilterSources
{
    using Source = std::function<ProcessingFilterChoices::Loader(ViewContext)>;

    Source workCentres;
    Source workOrders;
    Source tradesPersons;
};
