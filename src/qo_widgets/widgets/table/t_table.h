#pragma once

#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/key_value_section/t_key_value.h"
#include "qo_widgets/widgets/list/t_list.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/table/t_table_header.h"
#include "qo_widgets/widgets/table/t_table_mobile_card.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"
#include "qo_widgets/widgets/table/t_table_row_header.h"
#include "qo_widgets/widgets/table/t_table_text_shapes.h"
#include "qo_widgets/widgets/table/t_table_view_mode.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <type_traits>

template<typename T, typename K>
struct TTableOptions
{
    using Item = TListItem<T, K>;
    // Receives every built row card or mobile card; what it returns is shown.
    std::function<QWidget *(const Item &row, int index, QWidget *built, QWidget *parent)> rowWrapper;
    std::function<std::optional<QColor>(const Item &row, int index)> rowColor;
    // Return on the keyboard's current row.
    std::function<void(const Item &row)> onActivate;
};

// The rows of a list controller as a table (column titles over one card per row,
// cells aligned across rows) or, when the columns do not fit the width or cards are
// asked for, as one key-value card per row. Up and Down move the current row,
// Return activates it.
template<typename T, typename K>
class TTable : public QWidget
{
public:
    using Item = TListItem<T, K>;
    using Header = TTableHeader<T, K>;
    using Controller = TListController<T, K>;
    using Options = TTableOptions<T, K>;

    TTable(QList<Header> headers, TTableTheme theme, Controller *controller, Options options = {},
           QWidget *parent = nullptr)
        : QWidget(parent),
          m_headers(std::move(headers)),
          m_theme(std::move(theme)),
          m_controller(controller),
          m_options(std::move(options))
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Table"));
        if (m_controller)
            QObject::connect(m_controller, &TListControllerBase::stateChanged, this, [this] { onStateChanged(); });
    }

    void setTheme(TTableTheme theme)
    {
        m_theme = std::move(theme);
        rebuild();
    }
    // Another look of the same shape (the other mode's colours): the header and the rows
    // shown take it in place, rows built later are built with it.
    void restyle(TTableTheme theme)
    {
        m_theme = std::move(theme);
        if (!m_list)
            return;
        m_effective = m_theme.effective();
        if (m_rowHeader)
            m_rowHeader->setTheme(m_effective.headerTheme);
        const auto &items = m_controller->state().displayItems;
        forEachCard([this, &items](auto *card) {
            if (card->index() < 0 || card->index() >= items.size())
                return;
            const Item &row = items.at(card->index());
            if constexpr (std::is_same_v<decltype(card), TTableRowCard *>)
                card->setTheme(m_effective.rowCardTheme, row.isSelected(), colorOf(row, card->index()));
            else
                card->setTheme(m_effective.mobileCardTheme, row.isSelected(), colorOf(row, card->index()));
        });
    }
    const TTableTheme &theme() const { return m_theme; }
    const QList<Header> &headers() const { return m_headers; }
    Controller *controller() const { return m_controller; }

    double requiredWidth() const
    {
        return TTableTheme::calculateTotalRequiredWidth(m_headers, selectable(), false);
    }
    bool isCardView() const { return m_cards; }
    TList<T, K> *list() const { return m_list; }
    TTableRowHeader *rowHeader() const { return m_rowHeader; }
    int currentRow() const { return m_current; }

    void setCurrentRow(int index)
    {
        const int n = rowCount();
        index = n == 0 ? -1 : std::clamp(index, 0, n - 1);
        m_current = index;
        markCurrent();
        ensureCurrentVisible();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (!m_list && !isVisible())
            return; // the first build waits for the show, and the size the layout gives then
        const bool cards = decideCards();
        if (!m_list || cards != m_cards)
            rebuild();
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_list)
            return;
        // Shown before the parent's layout gave it its size (made in a resize of the
        // parent): size it now, or the first build is for the wrong width.
        if (QWidget *parent = parentWidget(); parent && parent->layout())
            parent->layout()->activate();
        if (!m_list)
            rebuild();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        if (m_current < 0 && rowCount() > 0)
            setCurrentRow(0);
        else
            markCurrent();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        markCurrent();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Down: setCurrentRow(m_current + 1); return;
        case Qt::Key_Up: setCurrentRow(std::max(0, m_current - 1)); return;
        case Qt::Key_Home: setCurrentRow(0); return;
        case Qt::Key_End: setCurrentRow(rowCount() - 1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_current >= 0 && m_current < rowCount() && m_options.onActivate) {
                const Item row = m_controller->state().displayItems.at(m_current);
                m_options.onActivate(row);
            }
            return;
        default: QWidget::keyPressEvent(event);
        }
    }

private:
    bool selectable() const { return m_controller && m_controller->selectionMode() != TSelectionMode::none; }
    int rowCount() const { return m_controller ? int(m_controller->state().displayItems.size()) : 0; }

    bool decideCards() const
    {
        return TTableViewMode::showsCards(m_theme.forceCardStyle.value_or(false),
                                          m_theme.listTheme.grid.has_value(), double(width()), requiredWidth());
    }

    // The shared widths: a flexible column's title and its widest shown text, on one line.
    QList<TTableColumnWidth> columnWidths(const TTableTheme &wTheme) const
    {
        QList<TTableColumnWidth> widths = TTableTheme::calculateColumnWidths(m_headers, selectable(), false);
        // Where columns are tight their widths give way before a title is cut.
        const QFontMetrics titles(ViewContextX::font(this, wTheme.headerTheme.textStyle));
        const QFont textFont = ViewContextX::font(this, wTheme.rowCardTheme.textStyle);
        const qsizetype first = widths.size() - m_headers.size();
        const auto &items = m_controller->state().displayItems;
        constexpr int pad = 2 * TTableCellsLayout::cellPadding + 1;
        for (qsizetype i = 0; i < m_headers.size(); ++i) {
            TTableColumnWidth &w = widths[first + i];
            const Header &h = m_headers[i];
            if (w.fixed)
                continue;
            w.least = titles.horizontalAdvance(h.title) + pad;
            if (h.builder)
                continue;
            int widest = 0;
            for (qsizetype r = 0; r < items.size() && r < 200; ++r)
                for (const QString &line : h.getValue(items[r].data()).split(QLatin1Char('\n')))
                    widest = std::max(widest, m_shapes.advance(line, textFont));
            w.content = widest + pad;
        }
        return widths;
    }

    // The rows and fonts the widths were measured for: a change of state that kept them (a
    // load started, a page count) measures no text again.
    QPair<QFont, QFont> widthFonts(const TTableTheme &wTheme) const
    {
        return {ViewContextX::font(this, wTheme.headerTheme.textStyle),
                ViewContextX::font(this, wTheme.rowCardTheme.textStyle)};
    }

    bool widthsMeasuredFor(const QList<Item> &items, const QPair<QFont, QFont> &fonts) const
    {
        if (fonts != m_widthsFonts)
            return false;
        const qsizetype n = std::min<qsizetype>(items.size(), 200);
        if (n != std::min<qsizetype>(m_widthsRows.size(), 200))
            return false;
        for (qsizetype r = 0; r < n; ++r)
            if (items[r].sharedData() != m_widthsRows[r].sharedData())
                return false;
        return true;
    }

    // New rows may need other widths: the header and the rows shown take them.
    void updateWidths()
    {
        if (!m_list || m_cards)
            return;
        const TTableTheme wTheme = m_theme.effective();
        const QPair<QFont, QFont> fonts = widthFonts(wTheme);
        if (widthsMeasuredFor(m_controller->state().displayItems, fonts))
            return;
        m_widthsRows = m_controller->state().displayItems;
        m_widthsFonts = fonts;
        const QList<TTableColumnWidth> widths = columnWidths(wTheme);
        if (widths == m_widths)
            return;
        m_widths = widths;
        if (m_rowHeader)
            m_rowHeader->cells()->setWidths(widths);
        for (QObject *row : m_list->view()->viewport()->children()) {
            if (auto *card = qobject_cast<TTableRowCard *>(row)) {
                card->cells()->setWidths(widths);
                continue;
            }
            for (QObject *inner : row->children())
                if (auto *card = qobject_cast<TTableRowCard *>(inner))
                    card->cells()->setWidths(widths);
        }
        // Measured again: a text may now take fewer lines, or more.
        QCoreApplication::postEvent(m_list->view()->viewport(), new QEvent(QEvent::LayoutRequest));
    }

    void onStateChanged()
    {
        updateWidths();
        if (m_rowHeader && m_controller)
            m_rowHeader->setTristate(m_controller->selectionTristate());
        if (m_current >= rowCount())
            m_current = rowCount() - 1;
        QPointer<QWidget> self(this);
        QTimer::singleShot(0, this, [this, self] {
            if (self)
                markCurrent();
        });
    }

    TTableCellsLayout::Cell cellOf(const Header &h) const
    {
        return {.minWidth = h.minWidth,
                .maxWidth = h.maxWidth,
                .alignment = h.alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter)};
    }

    void rebuild()
    {
        if (!m_controller)
            return;
        const bool wereCards = m_cards;
        m_cards = decideCards();
        m_rowHeader = nullptr;
        TList<T, K> *previous = std::exchange(m_list, nullptr);
        // The same rows in the same form: the new list stands where the old one stood.
        std::optional<TListView::Carried> carried;
        if (previous && wereCards == m_cards)
            carried = previous->view()->carry();
        if (previous) {
            // A press in the old header (the view switch, a tab) may still be running.
            previous->hide();
            previous->setParent(nullptr);
            previous->deleteLater();
        }
        m_effective = m_theme.effective();
        const TTableTheme &wTheme = m_effective;
        TListTheme listTheme = wTheme.listTheme;
        listTheme.headerSticky = wTheme.headerSticky.value_or(false);
        listTheme.footerSticky = wTheme.footerSticky.value_or(false);
        listTheme.infiniteScroll = wTheme.infiniteScroll.value_or(false);
        m_widths = columnWidths(wTheme);
        m_widthsRows = m_controller->state().displayItems;
        m_widthsFonts = widthFonts(wTheme);
        const QList<TTableColumnWidth> widths = m_widths;
        typename TList<T, K>::Options listOptions;
        if (!m_cards) {
            auto ownHeader = listTheme.headerBuilder;
            listTheme.headerBuilder = [this, ownHeader, widths](QWidget *parent) -> QWidget * {
                auto *column = new QWidget(parent);
                auto *box = new QVBoxLayout(column);
                box->setContentsMargins(0, 0, 0, 0);
                box->setSpacing(0);
                if (ownHeader)
                    if (QWidget *own = ownHeader(column))
                        box->addWidget(own);
                QList<TTableRowHeader::Column> columns;
                for (const Header &h : m_headers)
                    columns.append({h.title, cellOf(h), h.getTextAlign()});
                Controller *controller = m_controller;
                m_rowHeader = new TTableRowHeader({.columns = columns,
                                                   .widths = widths,
                                                   .theme = m_effective.headerTheme,
                                                   .selectable = selectable(),
                                                   .tristate = controller->selectionTristate(),
                                                   .onToggleAll = [controller] { controller->toggleSelectAll(); }},
                                                  column);
                box->addWidget(m_rowHeader);
                return column;
            };
            listOptions.itemBuilder = [this](const Item &row, int index, QWidget *parent) {
                return wrap(row, index, buildRowCard(row, index, m_widths, m_effective, parent), parent);
            };
        } else {
            // Each card's pairs are measured on their own.
            listOptions.itemBuilder = [this](const Item &row, int index, QWidget *parent) {
                return wrap(row, index, buildMobileCard(row, index, m_effective, parent), parent);
            };
        }
        listOptions.itemUpdater = [this](QWidget *widget, const Item &row, int index) {
            return updateCard(widget, row, index);
        };
        m_list = new TList<T, K>(m_controller, listTheme, listOptions, this);
        if (previous)
            m_list->continueEntranceOf(*previous);
        if (carried)
            m_list->view()->continueFrom(std::move(*carried));
        m_list->view()->setFocusPolicy(Qt::NoFocus);
        m_layout->addWidget(m_list);
        m_list->show();
    }

    QWidget *wrap(const Item &row, int index, QWidget *built, QWidget *parent) const
    {
        return m_options.rowWrapper ? m_options.rowWrapper(row, index, built, parent) : built;
    }

    std::optional<QColor> colorOf(const Item &row, int index) const
    {
        return m_options.rowColor ? m_options.rowColor(row, index) : std::nullopt;
    }

    std::function<void()> selectCallback(const Item &row) const
    {
        QPointer<Controller> controller = m_controller;
        const K key = row.key();
        return [controller, key] {
            if (controller)
                controller->toggleSelectionByKey(key);
        };
    }

    // What a built card shows of its row, to tell whether new data of the row can be shown
    // in place: every column's text, the controls the builders made, the selection.
    struct ShownRow
    {
        QPointer<QWidget> card; // null once the card is gone
        QStringList texts;
        QList<QPointer<QWidget>> controls; // by column; null for a text column
        bool selected = false;
    };

    QStringList textsOf(const T &data) const
    {
        QStringList texts;
        texts.reserve(m_headers.size());
        for (const Header &h : m_headers)
            texts.append(h.getValue(data));
        return texts;
    }

    void remember(QWidget *card, ShownRow shown) const
    {
        // The cards scrolled out and dropped leave their entries behind: cleared now and then.
        if (m_shown.size() >= 256)
            m_shown.removeIf([](const auto &entry) { return entry.value().card.isNull(); });
        shown.card = card;
        m_shown.insert(card, std::move(shown));
    }

    // New data of a built row: shown in place when only the builders' controls and the
    // row's colour change (a Send tick), else false and the row is built anew.
    bool updateCard(QWidget *widget, const Item &row, int index)
    {
        if (m_options.rowWrapper)
            return false;
        const auto shown = m_shown.constFind(widget);
        if (shown == m_shown.constEnd() || shown->card != widget || shown->selected != row.isSelected())
            return false;
        auto *rowCard = qobject_cast<TTableRowCard *>(widget);
        auto *mobileCard = qobject_cast<TTableMobileCard *>(widget);
        TCard *card = rowCard ? static_cast<TCard *>(rowCard) : mobileCard;
        if (!card || (rowCard ? rowCard->index() : mobileCard->index()) != index)
            return false;
        if (textsOf(row.data()) != shown->texts)
            return false;
        for (qsizetype i = 0; i < m_headers.size(); ++i) {
            const Header &h = m_headers[i];
            if (!h.builder)
                continue;
            QWidget *control = shown->controls.value(i);
            if (!control || !h.updater || !h.updater(control, row, index))
                return false;
        }
        TCardConfig look = card->config();
        look.color = colorOf(row, index)
                         .value_or(rowCard ? m_effective.rowCardTheme.colorFor(row.isSelected())
                                           : m_effective.mobileCardTheme.colorFor(row.isSelected()));
        card->setConfig(look);
        return true;
    }

    QWidget *buildRowCard(const Item &row, int index, const QList<TTableColumnWidth> &widths, const TTableTheme &t,
                          QWidget *parent) const
    {
        QList<TTableRowCard::Cell> cells;
        ShownRow shown{.selected = row.isSelected()};
        for (const Header &h : m_headers) {
            const QString text = h.getValue(row.data());
            shown.texts.append(text);
            if (h.builder) {
                cells.append({.widget = h.builder(row, index, parent), .cell = cellOf(h)});
                shown.controls.append(cells.last().widget);
            } else {
                cells.append({.cell = cellOf(h), .text = text, .textAlign = h.getTextAlign()});
                shown.controls.append(nullptr);
            }
        }
        auto *card = new TTableRowCard({.index = index,
                                        .cells = cells,
                                        .widths = widths,
                                        .theme = t.rowCardTheme,
                                        .selectable = selectable(),
                                        .selected = row.isSelected(),
                                        .onSelect = selectCallback(row),
                                        .color = colorOf(row, index),
                                        .shapes = &m_shapes},
                                       parent);
        card->setCurrent(index == m_current && hasFocus());
        remember(card, std::move(shown));
        return card;
    }

    QWidget *buildMobileCard(const Item &row, int index, const TTableTheme &t, QWidget *parent) const
    {
        QList<TKeyValue> pairs;
        ShownRow shown{.selected = row.isSelected()};
        for (const Header &h : m_headers) {
            const QString text = h.getValue(row.data());
            TKeyValue pair{.label = h.title, .value = text, .width = h.minWidth, .minWidth = h.minWidth};
            if (h.builder)
                pair.widget = h.builder(row, index, parent);
            shown.texts.append(text);
            shown.controls.append(pair.widget);
            pairs.append(pair);
        }
        auto *card = new TTableMobileCard({.index = index,
                                           .pairs = pairs,
                                           .theme = t.mobileCardTheme,
                                           .selectable = selectable(),
                                           .selected = row.isSelected(),
                                           .onSelect = selectCallback(row),
                                           .color = colorOf(row, index),
                                           // Built straight into the list, which places it at its width.
                                           .width = parent ? std::optional<int>(parent->width()) : std::nullopt},
                                          parent);
        card->setCurrent(index == m_current && hasFocus());
        remember(card, std::move(shown));
        return card;
    }

    void markCurrent()
    {
        if (!m_list)
            return;
        const bool focused = hasFocus();
        // Rows are built unmarked: without focus there is nothing to clear unless a row was marked.
        if (!focused && !m_marked)
            return;
        m_marked = focused && m_current >= 0;
        forEachCard([this, focused](auto *card) { card->setCurrent(focused && card->index() == m_current); });
    }

    // Visits the built row and mobile cards. Only the rows in view and what wraps them: a
    // search of the whole tree visits every control of every cell, after every change of
    // the list.
    template<typename F>
    void forEachCard(F &&visit) const
    {
        const auto one = [&visit](QObject *object) {
            if (auto *card = qobject_cast<TTableRowCard *>(object)) {
                visit(card);
                return true;
            }
            if (auto *card = qobject_cast<TTableMobileCard *>(object)) {
                visit(card);
                return true;
            }
            return false;
        };
        for (QObject *row : m_list->view()->viewport()->children()) {
            if (one(row))
                continue;
            for (QObject *inner : row->children())
                one(inner);
        }
    }

    void ensureCurrentVisible()
    {
        if (!m_list || m_current < 0)
            return;
        TListView *view = m_list->view();
        const QRect r = view->rowRect(m_current);
        QScrollBar *bar = view->verticalScrollBar();
        const int h = view->viewport()->height();
        if (r.top() < bar->value())
            bar->setValue(r.top());
        else if (r.bottom() > bar->value() + h)
            bar->setValue(r.bottom() - h + 1);
        markCurrent();
    }

    QList<Header> m_headers;
    TTableTheme m_theme;
    TTableTheme m_effective; // the theme the shown list draws with
    QPointer<Controller> m_controller;
    Options m_options;
    QVBoxLayout *m_layout = nullptr;
    TList<T, K> *m_list = nullptr;
    TTableRowHeader *m_rowHeader = nullptr;
    QList<TTableColumnWidth> m_widths;
    QList<Item> m_widthsRows; // the rows and fonts m_widths were measured for
    QPair<QFont, QFont> m_widthsFonts;
    mutable TTableTextShapes m_shapes; // of the rows' texts
    mutable QHash<const QWidget *, ShownRow> m_shown; // by built card
    bool m_cards = false;
    bool m_marked = false; // a row may show the current-row outline
    int m_current = -1;
};
