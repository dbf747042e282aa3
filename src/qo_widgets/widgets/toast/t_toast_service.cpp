/*
 * Turns a message into a card at the top of a window. The calls with a fixed kind and the free one
 * all end in present(), which tells the observer, takes the window from the context, gets that
 * window's area for the narrow or wide placement and adds a new card to it. Colors come from the
 * theme of the context's target.
 */
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcToast, "qo.toast")

void TToastService::success(const ViewContext &context, const QString &message,
                            const std::optional<QString> &title)
{
    present(context, {TToastKind::success, message, title}, ViewContextX::theme(context.target()).success,
            QStringLiteral("check_circle_outline_rounded"));
}

void TToastService::error(const ViewContext &context, const QString &message, const std::optional<QString> &title)
{
    present(context, {TToastKind::error, message, title}, ViewContextX::theme(context.target()).danger,
            QStringLiteral("error_outline_rounded"));
}

void TToastService::warning(const ViewContext &context, const QString &message,
                            const std::optional<QString> &title)
{
    present(context, {TToastKind::warning, message, title}, ViewContextX::theme(context.target()).warning,
            QStringLiteral("warning_amber_rounded"));
}

void TToastService::show(const ViewContext &context, const QString &message, const TSwatch &palette,
                         const QString &icon, const std::optional<QString> &title)
{
    const auto &theme = ViewContextX::theme(context.target());
    // The kind is worked out for the observer's record only; the card gets the palette and icon as
    // given. A palette equal to neither danger nor warning is recorded as success, whatever its
    // color.
    const TToastKind kind = palette == theme.danger    ? TToastKind::error
                            : palette == theme.warning ? TToastKind::warning
                                                       : TToastKind::success;
    present(context, {kind, message, title}, palette, icon);
}

QList<TToastCard *> TToastService::shownToasts(QWidget *window)
{
    QList<TToastCard *> out;
    if (!window)
        return out;
    // Areas are looked for among the window's direct children only, so one nested deeper is not
    // counted.
    for (auto *area : window->findChildren<TToastArea *>(QString(), Qt::FindDirectChildrenOnly))
        out += area->toasts();
    return out;
}

void TToastService::present(const ViewContext &context, const TToastRecord &record, const TSwatch &palette,
                            const QString &icon)
{
    // The observer comes before the window check, so it also hears of a toast that is then dropped
    // for want of a window.
    TToastObserver::notify(context, record);
    QWidget *window = context.target();
    if (!window) {
        // No screen and no main window: nothing to show it on.
        qCInfo(lcToast).noquote() << "Toast without a window:" << record.title.value_or(QString())
                                  << record.message;
        return;
    }
    const bool mobile = ViewContextX::isMobile(window);
    TToastArea *area = TToastArea::of(window,
                                      mobile ? TToastArea::Placement::topCenter : TToastArea::Placement::topRight);
    // The area is the card's parent, so Qt deletes the card with it at the latest.
    area->addToast(new TToastCard({record.message, record.title, palette, icon}, mobile, area));
}
