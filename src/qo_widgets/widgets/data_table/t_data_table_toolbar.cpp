#include "qo_widgets/widgets/data_table/t_data_table_toolbar.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/pagination/t_pagination.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *infoText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ViewContextX::font(parent, 14, QFont::Light));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ViewContextX::colorScheme(parent).onSurface);
    label->setPalette(pal);
    return label;
}

} // namespace

TDataTableToolbar::TDataTableToolbar(TListControllerBase *controller, int maxVisiblePages, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_maxVisiblePages(maxVisiblePages)
{
    setObjectName(QStringLiteral("data_table_toolbar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    outer->addWidget(m_body);

    auto *left = new QWidget(m_body);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(8);
    leftRow->addWidget(infoText(QStringLiteral("Items per page"), left));
    m_pageSize = new QComboBox(left);
    m_pageSize->setFixedWidth(80);
    m_pageSize->setAccessibleName(QStringLiteral("Items per page"));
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

    connect(m_pageSize, &QComboBox::activated, this, [this](int index) {
        const QVariant size = m_pageSize->itemData(index);
        if (m_controller && size.isValid())
            m_controller->handleItemsPerPageChange(size.toInt());
    });
    if (m_controller)
        connect(m_controller, &TListControllerBase::stateChanged, this, &TDataTableToolbar::sync);
    sync();
}

void TDataTableToolbar::sync()
{
    const bool shown = m_controller && !m_controller->isEmpty();
    m_body->setVisible(shown);
    setMaximumHeight(shown ? QWIDGETSIZE_MAX : 0);
    if (!m_controller)
        return;
    m_info->setText(m_controller->paginationInfo());
    const QList<int> options = m_controller->computeItemsPerPageOptions();
    const int current = m_controller->computedItemsPerPage();
    {
        const QSignalBlocker block(m_pageSize);
        m_pageSize->clear();
        for (int n : options)
            m_pageSize->addItem(QString::number(n), n);
        m_pageSize->setCurrentIndex(int(options.indexOf(current)));
    }
    QPointer<TListControllerBase> controller = m_controller;
    m_pagination->setConfig({.page = m_controller->paging().loadedPage,
                             .totalPages = m_controller->totalPages(),
                             .maxVisiblePages = m_maxVisiblePages,
                             .onPageChanged = [controller](int page) {
                                 if (controller)
                                     controller->handlePageChange(page);
                             }});
    updateGeometry();
}
