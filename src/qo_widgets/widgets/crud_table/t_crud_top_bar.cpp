/*
 * Builds the strip of controls over a record table from one Config and reports each use back
 * through that Config's callbacks. The constructor does most of the work: it gathers the widgets
 * in a left and a right list, hands both to one aligned row, and sets a watcher that recolours the
 * view and export buttons on a theme change. The event filter gives the export button a keyboard
 * way into its menu. focusSpot and takeFocus work as a pair across two bars: the spot read from
 * the old one is handed to its successor.
 */
#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/button/t_button_group.h"
#include "qo_widgets/widgets/dropdown/t_dropdown.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// Falls back to onSurface when the scheme sets no valid onSurfaceVariant. The constructor and the
// theme watcher both take their ink from here, so a switch of theme follows the same choice as the
// first build.
TSwatch neutralSwatch(const QWidget *w)
{
    const TColorScheme &s = ViewContextX::colorScheme(w);
    return TSwatch(s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
}

} // namespace

TCrudTopBar::TCrudTopBar(Config config, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("crud_top_bar"));
    // The page's first controls (add, tabs, search) stay seen and in reach while toasts show.
    TToastArea::keepClearOfControls(this);
    QList<QWidget *> left;
    // Without canCreate m_add stays null, and so does m_tabs without showTabs, so callers of
    // addButton() and tabs() must check for null.
    if (config.canCreate) {
        m_add = new TButton({.type = TButtonType::tonal,
                             .icon = QStringLiteral("add"),
                             .text = config.addButtonText,
                             .onTap = config.onCreate},
                            this);
        m_add->setAccessibleName(config.addButtonText);
        left.append(m_add);
    }
    // An empty builder, or one that returns null, is skipped and leaves no gap. The others follow
    // the add button in the order given.
    for (const auto &build : config.topBarWidgets)
        if (QWidget *w = build ? build(this) : nullptr)
            left.append(w);

    const TSwatch neutral = neutralSwatch(this);
    // The position in this list is the view mode itself: 0 table, 1 card, 2 grid. viewMode selects
    // by it and onViewModeChanged reports it, so a new order here would change what callers'
    // numbers mean.
    const QList<std::pair<QString, QString>> modes{
        {QStringLiteral("view_list_rounded"), QStringLiteral("Table View")},
        {QStringLiteral("view_agenda_rounded"), QStringLiteral("Card View")},
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Grid View")}};
    QList<TButtonGroupItem> items;
    for (const auto &[icon, tip] : modes)
        items.append({.icon = icon, .tooltip = tip});
    // The lambda keeps its own copy of the callback, since config ends with the constructor. An
    // empty callback is checked for at the call, as calling an empty std::function throws.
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
    // The button shows only an icon, so the current mode is named for screen readers: viewMode 1
    // gives "Card View". value() yields an empty name for a mode outside the list, where an index
    // would read past its end.
    if (!m_viewSwitch->buttons().isEmpty())
        m_viewSwitch->buttons().first()->setAccessibleName(modes.value(config.viewMode).second);

    m_exportButton = new TButton({.type = TButtonType::text,
                                  .size = TButtonSize::md(),
                                  .icon = QStringLiteral("download_rounded"),
                                  .color = neutral,
                                  .tooltip = QStringLiteral("Export"),
                                  // A button without a press is disabled, and so out of the Tab order.
                                  .onTap = [] {}},
                                 this);
    m_exportButton->setAccessibleName(QStringLiteral("Export"));
    // Lets eventFilter see the button's key presses before the button does.
    m_exportButton->installEventFilter(this);
    m_export = new TDropdown({{.icon = QStringLiteral("picture_as_pdf_rounded"),
                               .text = QStringLiteral("Export as PDF"),
                               .onTap = config.onExportPdf},
                              {.icon = QStringLiteral("table_chart_rounded"),
                               .text = QStringLiteral("Export as CSV"),
                               .onTap = config.onExportCsv}},
                             m_exportButton, TDropdownTriggerMode::hover, this);

    // The row gets the dropdown, not the export button, which was handed to the dropdown as its
    // trigger.
    QList<QWidget *> right{m_viewSwitch, m_export};
    if (config.showTabs) {
        m_tabs = new TTabs({.tabs = config.tabs, .value = config.currentTab, .onChanged = config.onTabChanged},
                           this);
        right.append(m_tabs);
    }
    TTextField::Config search;
    search.hintText = config.searchPlaceholder;
    // An empty search text becomes no value at all; onValueChanged below does the reverse and
    // reports no value as an empty string, so onSearchChanged only ever deals in plain strings.
    search.value = config.searchText.isEmpty() ? std::nullopt : std::optional(config.searchText);
    search.size = TInputSize::sm;
    search.labelPosition = TLabelPosition::aboveField;
    search.decorationType = TInputDecorationType::filled;
    search.postWidget = [](QWidget *parent) -> QWidget * {
        auto *icon = new TIcon({.icon = QStringLiteral("search_rounded"),
                                .size = 18,
                                .color = ViewContextX::colorScheme(parent).onSurface},
                               parent);
        // The icon's colour is fixed when it is built, so it needs a watcher of its own. Changing
        // a copy of the current config keeps the glyph and the size.
        new TThemeWatcher(icon, [icon] {
            TIcon::Config c = icon->config();
            c.color = ViewContextX::colorScheme(icon).onSurface;
            icon->setConfig(c);
        });
        return icon;
    };
    auto onSearch = config.onSearchChanged;
    search.onValueChanged = [onSearch](const std::optional<QString> &text) {
        if (onSearch)
            onSearch(text.value_or(QString()));
    };
    m_search = new TTextField(search, this);
    m_search->setFixedWidth(275);
    right.append(m_search);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 20);
    outer->addWidget(new TAlignedRow({.left = left,
                                      .wrapperModeThreshold = 2,
                                      .moveAllToSecondRow = true,
                                      .right = right,
                                      .wrapperExpanded = true},
                                     this));
    // The view and export buttons were given the scheme's neutral ink: give them the new one.
    new TThemeWatcher(this, [this] {
        // Both configs are read back and only their colour is replaced, which keeps the items,
        // icons and callbacks set in the constructor.
        const TSwatch ink = neutralSwatch(this);
        TButtonGroup::Config views = m_viewSwitch->config();
        views.color = ink;
        m_viewSwitch->setConfig(views);
        TButton::Config exportConfig = m_exportButton->config();
        exportConfig.color = ink;
        m_exportButton->setConfig(exportConfig);
    });
}

bool TCrudTopBar::eventFilter(QObject *watched, QEvent *event)
{
    // The menu's entries take the focus, so Return on them runs the export.
    if (watched == m_exportButton && event->type() == QEvent::KeyPress) {
        // The menu is shown first and then its entry 0 takes the focus. Returning true ends the
        // key press here, so the button does not act on it as well. Other keys, Down among them,
        // are passed on.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_export->showMenu();
            m_export->menu()->focusEntry(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TCrudTopBar::FocusSpot TCrudTopBar::focusSpot() const
{
    // The window's own focus widget is asked for, not the application's, because it is still known
    // while the window is inactive. Focus outside this bar gives Kind::none.
    QWidget *focus = window()->focusWidget();
    if (!focus || !isAncestorOf(focus))
        return {};
    // A tab is recorded by its value, not its position: with tabs valued 10 and 20, focus on the
    // second gives {tab, 20}, which still finds it if the tabs are reordered.
    if (m_tabs)
        for (const TTab &tab : m_tabs->config().tabs)
            if (m_tabs->tabWidget(tab.value) == focus)
                return {FocusSpot::Kind::tab, tab.value};
    // View buttons are recorded by index, and focus on a child of a button counts as the button.
    const QList<TButton *> views = m_viewSwitch->buttons();
    for (qsizetype i = 0; i < views.size(); ++i)
        if (views[i] == focus || views[i]->isAncestorOf(focus))
            return {FocusSpot::Kind::viewSwitch, int(i)};
    // Focus on another control, such as the search field, is not recorded, and takeFocus then does
    // nothing.
    return {};
}

void TCrudTopBar::takeFocus(const FocusSpot &spot)
{
    // Stays null when the spot is Kind::none, when this bar has no tabs, or when the index is past
    // the last view button, since value() returns null there. The focus is then left where it is.
    QWidget *to = nullptr;
    if (spot.kind == FocusSpot::Kind::tab && m_tabs)
        to = m_tabs->tabWidget(spot.value);
    else if (spot.kind == FocusSpot::Kind::viewSwitch)
        to = m_viewSwitch->buttons().value(spot.value);
    if (to)
        to->setFocus(Qt::TabFocusReason);
}
