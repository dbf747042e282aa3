/*
 * Shows a page-size select, a paging text and page buttons for a list controller, and sends the
 * user's choices back to it. The constructor builds the widgets once with placeholder values,
 * connects sync to the controller's stateChanged, and calls sync to fill them. The select's last
 * options and size are remembered, so that sync can tell whether they changed and the theme
 * watcher can restyle the field without changing its choice.
 */
#include "qo_widgets/widgets/data_table/t_data_table_toolbar.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/pagination/t_pagination.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Kept apart from infoText so that the theme watcher can run it again on labels that already
// exist. Only the text colour of the palette is replaced.
void styleInfoText(QLabel *label)
{
    label->setFont(ViewContextX::font(label, 14, QFont::Light));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ViewContextX::colorScheme(label).onSurface);
    label->setPalette(pal);
}

QLabel *infoText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel would otherwise guess the format and could render text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    styleInfoText(label);
    return label;
}

} // namespace

TDataTableToolbar::TDataTableToolbar(TListControllerBase *controller, int maxVisiblePages, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_maxVisiblePages(maxVisiblePages)
{
    setObjectName(QStringLiteral("data_table_toolbar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds all the content, so that sync can hide it in one step while the toolbar stays in its
    // parent's layout.
    m_body = new QWidget(this);
    outer->addWidget(m_body);

    auto *left = new QWidget(m_body);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(8);
    m_sizeText = infoText(QStringLiteral("Items per page"), left);
    leftRow->addWidget(m_sizeText);
    // No options and a size of -1 stand in until sync runs; pageSizeConfig sets a value only above
    // 0, so nothing is selected yet.
    m_pageSize = new PageSizeSelect(pageSizeConfig({}, -1), left);
    m_pageSize->setFixedWidth(80);
    leftRow->addWidget(m_pageSize);

    auto *right = new QWidget(m_body);
    auto *rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->setSpacing(8);
    m_info = infoText(QString(), right);
    m_info->setObjectName(QStringLiteral("pagination_info"));
    rightRow->addWidget(m_info);
    m_pagination = new TPagination({.maxVisiblePages = m_maxVisiblePages}, right);
    rightRow->addWidget(m_pagination);

    auto *row = new TAlignedRow({.left = {left}, .wrapperModeThreshold = 1, .right = {right}}, m_body);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(16, 10, 16, 10);
    bodyLayout->addWidget(row);

    // A null controller is allowed: nothing is connected, and sync hides the body.
    if (m_controller)
        connect(m_controller, &TListControllerBase::stateChanged, this, &TDataTableToolbar::sync);
    sync();
    // The page-size field was given the theme's field look: give it the new one.
    new TThemeWatcher(this, [this] {
        styleInfoText(m_sizeText);
        styleInfoText(m_info);
        m_pageSize->setConfig(pageSizeConfig(m_shownOptions, m_shownSize));
    });
}

TSelectConfig<int, int, int> TDataTableToolbar::pageSizeConfig(const QList<int> &options, int current) const
{
    PageSizeSelect::Config c;
    c.items = options;
    c.itemKey = [](int n) { return n; };
    c.itemText = [](int n) { return QString::number(n); };
    // Also the editor's accessible name; the field always shows a size, so never seen.
    c.hintText = QStringLiteral("Items per page");
    // The theme is held by reference, so the list and card themes are copied before they are
    // changed for this field alone.
    const auto &theme = ViewContextX::theme(this);
    c.theme = theme.textFieldTheme.copyWith(TInputSize::xs);
    TListTheme list = theme.listTheme;
    list.entryAnimationMs = 400;
    c.listTheme = list;
    TListCardTheme card = theme.listCardTheme;
    card.showSelectionIndicator = false;
    c.cardTheme = card;
    if (current > 0)
        c.value = current;
    // The callback may outlive the controller, so it holds a QPointer, which turns null when the
    // controller is destroyed. A cleared selection is ignored too.
    QPointer<TListControllerBase> controller = m_controller;
    c.onValueChanged = [controller](const std::optional<int> &size) {
        if (controller && size)
            controller->handleItemsPerPageChange(*size);
    };
    return c;
}

void TDataTableToolbar::sync()
{
    // Hiding the body is not enough to give up the space, so the maximum height drops to 0 as well
    // and is lifted again once there are entries. An empty list still updates the hidden controls
    // below; only a null controller stops here.
    const bool shown = m_controller && !m_controller->isEmpty();
    m_body->setVisible(shown);
    setMaximumHeight(shown ? QWIDGETSIZE_MAX : 0);
    if (!m_controller)
        return;
    m_info->setText(m_controller->paginationInfo());
    const QList<int> options = m_controller->computeItemsPerPageOptions();
    const int current = m_controller->computedItemsPerPage();
    // Every page turn syncs; the select is configured again only when its choices move.
    if (options != m_shownOptions || current != m_shownSize) {
        // Remembered before the select is configured, so the theme watcher rebuilds the field from
        // these same values.
        m_shownOptions = options;
        m_shownSize = current;
        m_pageSize->setConfig(pageSizeConfig(options, current));
    }
    QPointer<TListControllerBase> controller = m_controller;
    m_pagination->setConfig({.page = m_controller->paging().loadedPage,
                             .totalPages = m_controller->totalPages(),
                             .maxVisiblePages = m_maxVisiblePages,
                             .onPageChanged = [controller](int page) {
                                 if (controller)
                                     controller->handlePageChange(page);
                             }});
    // Tells the parent layout that the size may have changed with the new text and page buttons.
    updateGeometry();
}
