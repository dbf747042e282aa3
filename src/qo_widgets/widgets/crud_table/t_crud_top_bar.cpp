#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/button/t_button_group.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TSwatch neutralSwatch(const QWidget *w)
{
    const TColorScheme &s = ViewContextX::colorScheme(w);
    return TSwatch(s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
}

QWidget *group(const QList<QWidget *> &widgets, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget *w : widgets) {
        w->setParent(box);
        row->addWidget(w);
    }
    return box;
}

} // namespace

TCrudTopBar::TCrudTopBar(Config config, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("crud_top_bar"));
    QList<QWidget *> left;
    if (config.canCreate) {
        m_add = new TButton({.type = TButtonType::tonal,
                             .icon = QStringLiteral("add"),
                             .text = config.addButtonText,
                             .onTap = config.onCreate},
                            this);
        m_add->setAccessibleName(config.addButtonText);
        left.append(m_add);
    }
    for (const auto &build : config.topBarWidgets)
        if (QWidget *w = build ? build(this) : nullptr)
            left.append(w);

    const TSwatch neutral = neutralSwatch(this);
    const QList<std::pair<QString, QString>> modes{
        {QStringLiteral("view_list_rounded"), QStringLiteral("Table View")},
        {QStringLiteral("view_agenda_rounded"), QStringLiteral("Card View")},
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Grid View")}};
    QList<TButtonGroupItem> items;
    for (const auto &[icon, tip] : modes)
        items.append({.icon = icon, .tooltip = tip});
    auto onMode = config.onViewModeChanged;
    m_viewSwitch = new TButtonGroup({.type = TButtonGroupType::text,
                                     .size = TButtonSize::md(),
                                     .color = neutral,
                                     .items = items,
                                     .cycle = true,
                                     .selectedIndex = config.viewMode,
                                     .onChanged =
                                         [onMode](int mode) {
                                             if (onMode)
                                                 onMode(mode);
                                         }},
                                    this);
    if (!m_viewSwitch->buttons().isEmpty())
        m_viewSwitch->buttons().first()->setAccessibleName(modes.value(config.viewMode).second);

    // Both export choices stand as buttons of their own, reachable by Tab.
    const auto exportButton = [&](const QString &icon, const QString &tip, std::function<void()> run) {
        auto *b = new TButton({.type = TButtonType::text,
                               .size = TButtonSize::md(),
                               .icon = icon,
                               .color = neutral,
                               .tooltip = tip,
                               .onTap = std::move(run)},
                              this);
        b->setAccessibleName(tip);
        return b;
    };
    m_pdf = exportButton(QStringLiteral("picture_as_pdf_rounded"), QStringLiteral("Export as PDF"),
                         config.onExportPdf);
    m_csv = exportButton(QStringLiteral("table_chart_rounded"), QStringLiteral("Export as CSV"),
                         config.onExportCsv);

    QList<QWidget *> right{m_viewSwitch, m_pdf, m_csv};
    if (config.showTabs) {
        m_tabs = new TTabs({.tabs = config.tabs, .value = config.currentTab, .onChanged = config.onTabChanged},
                           this);
        right.append(m_tabs);
    }
    m_search = new QLineEdit(this);
    m_search->setFixedWidth(275);
    m_search->setPlaceholderText(config.searchPlaceholder);
    m_search->setAccessibleName(config.searchPlaceholder);
    m_search->setClearButtonEnabled(true);
    m_search->setText(config.searchText);
    auto onSearch = config.onSearchChanged;
    connect(m_search, &QLineEdit::textEdited, this, [onSearch](const QString &text) {
        if (onSearch)
            onSearch(text);
    });

    // The search field stands apart, so that on a narrow page it takes a row of its own
    // instead of squeezing the tabs out of sight.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 20);
    outer->addWidget(new TAlignedRow({.left = {group(left, this)},
                                      .wrapperModeThreshold = 2,
                                      .moveAllToSecondRow = true,
                                      .right = {group(right, this), m_search},
                                      .wrapperExpanded = true},
                                     this));
}
