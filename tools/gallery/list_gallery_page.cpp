/*
 * Shows one kind of record in three lists: a paged one with a bar, a grid of cards and an endless
 * one fed by a loader. The constructor first makes a controller for each list, which holds or
 * loads the rows, and then the list widgets that refer to it by plain pointer. Since the
 * controllers belong to Parts and not to the widget tree, the destructor has to delete the widgets
 * before them.
 */
#include "list_gallery_page.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_section.h"
#include "qo_widgets/widgets/list/t_list.h"
#include "qo_widgets/widgets/pagination/t_pagination.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Sample
{
    int id = 0;
    QString code;
    QString name;
};

using Controller = TListController<Sample, int>;
using List = TList<Sample, int>;

// Ids run from 1 to count, so they are unique within a list and can serve as its key. Row 7
// becomes WC-007 with the name "Welding bay 7", as 7 % 5 = 2 picks the third name. A count of 0
// gives an empty list.
QList<Sample> samples(int count)
{
    static const char *names[] = {"Assembly", "Paint shop", "Welding bay", "Inspection", "Dispatch"};
    QList<Sample> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("WC-%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("%1 %2").arg(QLatin1String(names[i % 5])).arg(i)});
    return rows;
}

QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ViewContextX::font(parent, 16, QFont::Medium));
    return label;
}

} // namespace

// Owns the controllers. Being defined here, it keeps the list templates out of the header.
struct ListGalleryPage::Parts
{
    std::unique_ptr<Controller> paged;
    std::unique_ptr<Controller> cards;
    std::unique_ptr<Controller> endless;
};

ListGalleryPage::ListGalleryPage(QWidget *parent) : QWidget(parent), m_parts(new Parts)
{
    const auto key = [](const Sample &s) { return s.id; };
    const auto text = [](const Sample &s) { return s.code + QLatin1Char(' ') + s.name; };
    // The empty loader goes with rows that are handed over at once. At 8 rows a page, 95 rows make
    // 12 pages, the last with 7 rows.
    m_parts->paged = std::make_unique<Controller>(
        key, Controller::Loader{},
        TListControllerOptions<Sample>{.items = samples(95),
                                       .itemsPerPage = 8,
                                       .selectionMode = TSelectionMode::single,
                                       .itemToString = text});
    // As many rows as fit on a page, so at this page size the grid needs no paging bar.
    m_parts->cards = std::make_unique<Controller>(
        key, Controller::Loader{},
        TListControllerOptions<Sample>{.items = samples(12), .itemsPerPage = 12, .itemToString = text});
    // A server-side list: a short wait stands for the network.
    const QList<Sample> all = samples(60);
    m_parts->endless = std::make_unique<Controller>(
        key,
        [all](TLoadOptions options) -> QCoro::Task<TLoadResult<Sample>> {
            // The timer is a local of the coroutine and so lives on through the wait, while the
            // event loop keeps running and the window stays responsive.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(400);
            co_await timer;
            TLoadResult<Sample> page;
            // Pages count from 1: page 3 at 10 rows starts at index 20 and gives the ids 21 to 30.
            // Page 7 starts at 60, past the last row, and gives an empty list. The cast makes the
            // multiplication run in the wider type.
            page.items = all.mid(qsizetype(options.page - 1) * options.itemsPerPage, options.itemsPerPage);
            // The size of the whole list, not of this page, so that the controller can tell that
            // more rows remain.
            page.totalItems = int(all.size());
            co_return page;
        },
        TListControllerOptions<Sample>{.itemsPerPage = 10, .itemToString = text});

    const TListTheme theme = ViewContextX::theme(this).listTheme;
    // Asks the parent, as this widget has not been laid out yet and does not have its final width.
    const bool mobile = ViewContextX::isMobile(parent);
    // On a phone the three lists stand one above the other at 420 each, 1260 in all.
    setMinimumHeight(mobile ? 3 * 420 : 520); // lists take their page size from their height
    // Side by side on wide windows, one under the other on a phone (no sideways scrolling).
    auto *layout = new QBoxLayout(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setSpacing(24);
    const TColorScheme &scheme = ViewContextX::colorScheme(parent);
    // A list sits on a framed panel, visible against a page of the same colour.
    auto panel = [&scheme](QWidget *list) {
        TCard::Config c;
        c.margin = QMarginsF();
        c.padding = QMarginsF(1, 1, 1, 1);
        c.borderColor = scheme.outlineVariant;
        return new TCard(c, list);
    };

    // Paged list with its bar.
    auto *pagedColumn = new QVBoxLayout();
    pagedColumn->addWidget(title(QStringLiteral("Paged list"), this));
    Controller *paged = m_parts->paged.get();
    auto *list = new List(
        paged, theme,
        {.itemTitle = text,
         .onTap = [paged](const TListItem<Sample, int> &row) { paged->selectItemKey(row.key()); }},
        this);
    list->setMinimumHeight(330);
    pagedColumn->addWidget(panel(list), 1);
    auto *info = new QLabel(this);
    auto *bar = new TPagination({}, this);
    // Data runs in a circle: a click on the bar goes to the controller, its change of state calls
    // this again, and the bar is given a fresh config. The bar keeps no page number that could
    // drift from the controller's.
    const auto syncBar = [paged, bar, info] {
        // The bar marks the page whose rows are shown.
        bar->setConfig({.page = paged->paging().loadedPage,
                        .totalPages = paged->totalPages(),
                        .onPageChanged = [paged](int page) { paged->handlePageChange(page); }});
        info->setText(paged->paginationInfo());
    };
    // With the bar as context, the connection ends when the bar is deleted.
    connect(paged, &TListControllerBase::stateChanged, bar, syncBar);
    // Fills the bar and the text now, as the bar starts with an empty config and would otherwise
    // wait for the next change of state.
    syncBar();
    pagedColumn->addWidget(info);
    pagedColumn->addWidget(bar);
    // The columns have stretch factors 2, 3 and 2, so the grid gets the largest share of the
    // width, or of the height when they are stacked.
    layout->addLayout(pagedColumn, 2);

    // Cards in a grid, each a key-value section.
    auto *cardColumn = new QVBoxLayout();
    cardColumn->addWidget(title(QStringLiteral("Cards"), this));
    // A copy, so that the other two lists keep the plain layout.
    TListTheme gridTheme = theme;
    gridTheme.grid = TGridMode::aligned;
    gridTheme.gridDelegate = [](const QWidget *) {
        return TGridDelegate{.maxCrossAxisExtent = 350, .mainAxisSpacing = 8, .crossAxisSpacing = 8};
    };
    auto *cards = new List(
        m_parts->cards.get(), gridTheme,
        {.itemBuilder = [](const TListItem<Sample, int> &row, int, QWidget *parent) -> QWidget * {
            // Looked up from the parent and not captured, since cards can be built after the
            // constructor's own reference to the scheme is gone.
            const TColorScheme &scheme = ViewContextX::colorScheme(parent);
            TCard::Config c;
            c.margin = QMarginsF();
            c.padding = QMarginsF(4, 4, 4, 4);
            c.color = scheme.surfaceContainerLow;
            c.borderColor = scheme.outlineVariant;
            auto *section = new TKeyValueSection(
                {{.label = QStringLiteral("Code"), .value = row.data().code},
                 {.label = QStringLiteral("Name"), .value = row.data().name},
                 {.label = QStringLiteral("Id"), .value = QString::number(row.data().id)}},
                parent);
            return new TCard(c, section, parent);
        }},
        this);
    cardColumn->addWidget(panel(cards), 1);
    layout->addLayout(cardColumn, 3);

    // A server list that loads more at the end.
    auto *endlessColumn = new QVBoxLayout();
    endlessColumn->addWidget(title(QStringLiteral("Endless list"), this));
    endlessColumn->addWidget(
        panel(new List(m_parts->endless.get(), theme.copyWith(true), {.itemTitle = text}, this)), 1);
    layout->addLayout(endlessColumn, 2);
}

// Left to itself, QWidget would delete the children after this body, when the controllers are
// already gone. Taking direct children only matters too: deeper widgets are deleted with their
// parents and must not be deleted twice.
ListGalleryPage::~ListGalleryPage()
{
    // The lists go first (children), their controllers after.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete m_parts;
}
