#include "qo_widgets/widgets/list/t_list_view.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_reading_order.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/list/t_list_message.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

TListView::TListView(TListRows *rows, QWidget *parent) : QAbstractScrollArea(parent), m_rows(rows)
{
    setFrameShape(QFrame::NoFrame);
    // It only scrolls, and follows the keyboard among its rows: no Tab stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(40);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= verticalScrollBar()->maximum())
            emit reachedEnd();
    });
    // Rows built before the list reached its window, or before a breakpoint, carry the old
    // text scale: build them again, measured anew. A new theme alone keeps them: each row
    // takes its colours in place.
    m_textScale = ViewContextX::textScale(this);
    new TThemeWatcher(this, [this] {
        const double scale = ViewContextX::textScale(this);
        if (scale == m_textScale)
            return;
        m_textScale = scale;
        const QList<QString> keys = m_built.keys();
        std::optional<KeyboardSpot> keyboard;
        for (const QString &key : keys) {
            if (!keyboard)
                keyboard = takeKeyboard(key);
            dropRow(key);
        }
        m_heightCache.clear();
        m_measuredWidth = -1;
        relayout();
        if (keyboard)
            giveKeyboard(*keyboard);
    });
    // Only the rows in view exist: the keyboard's row is kept built and shown.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_carried)
            m_carried->keyboard.reset(); // the user moved it meanwhile
        // A press keeps its row still under the pointer until it is released.
        if (now && !m_dropping && viewport()->isAncestorOf(now) && QApplication::mouseButtons() == Qt::NoButton)
            revealFocus(now);
    });
}

TListView::~TListView() = default;

void TListView::setParts(QWidget *header, QWidget *beforeItems, QWidget *infiniteFooter, QWidget *footer)
{
    m_header = header;
    m_before = beforeItems;
    m_infinite = infiniteFooter;
    m_footer = footer;
    const QList<QPair<QWidget *, const char *>> parts{{header, "list_header"},
                                                      {beforeItems, "list_before_items"},
                                                      {infiniteFooter, "list_infinite_scroll_footer"},
                                                      {footer, "list_footer"}};
    for (const auto &[part, name] : parts) {
        if (!part)
            continue;
        part->setParent(viewport());
        part->setObjectName(QString::fromLatin1(name));
        part->show();
    }
    relayout();
}

void TListView::setGrid(std::optional<TGridMode> mode, std::function<TGridDelegate()> delegate)
{
    m_gridMode = mode;
    m_gridDelegate = std::move(delegate);
    m_heightCache.clear();
    m_measuredWidth = -1;
    relayout();
}

void TListView::setContent(Content content, const QString &errorDetails)
{
    if (content == m_content && errorDetails == m_errorDetails)
        return;
    m_content = content;
    m_errorDetails = errorDetails;
    if (m_message) {
        m_message->hide();
        m_message->deleteLater();
        m_message = nullptr;
    }
    if (content == Content::empty)
        m_message = TListMessage::buildEmptyState(viewport());
    else if (content == Content::error)
        m_message = TListMessage::buildErrorState(errorDetails, viewport());
    if (m_message)
        m_message->show();
    syncRows();
}

QWidget *TListView::rowWidget(const QString &key) const
{
    const auto it = m_built.constFind(key);
    return it == m_built.constEnd() ? nullptr : it->widget;
}

QRect TListView::rowRect(int index) const
{
    return index >= 0 && size_t(index) < m_rects.size() ? m_rects[size_t(index)] : QRect();
}

bool TListView::isAtEnd() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

int TListView::estimate() const
{
    if (m_heightCache.isEmpty())
        return 40;
    qint64 sum = 0;
    for (int h : m_heightCache)
        sum += h;
    return int(sum / m_heightCache.size());
}

void TListView::dropRow(const QString &key)
{
    const auto it = m_built.find(key);
    if (it == m_built.end())
        return;
    // The row may be the one whose tap caused this change: delete it later.
    // Hiding hands its keyboard on; that move is no reason to scroll.
    const QScopedValueRollback dropping(m_dropping, true);
    it->widget->hide();
    it->widget->deleteLater();
    m_built.erase(it);
}

void TListView::syncRows()
{
    const int count = m_content == Content::rows ? m_rows->rowCount() : 0;
    m_keys.clear();
    m_keys.reserve(count);
    QHash<QString, int> indexOf;
    indexOf.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString key = m_rows->rowKey(i);
        m_keys.append(key);
        indexOf.insert(key, i);
    }
    const QList<QString> builtKeys = m_built.keys();
    std::optional<KeyboardSpot> keyboard;
    for (const QString &key : builtKeys) {
        const auto at = indexOf.constFind(key);
        Built &row = m_built[key];
        if (at != indexOf.constEnd() && m_rows->rowStamp(*at) != row.stamp && m_rows->updateRow(row.widget, *at)) {
            // New data of the same row (a tick), shown by the control in place.
            row.stamp = m_rows->rowStamp(*at);
            row.index = *at;
        } else if (at == indexOf.constEnd() || m_rows->rowStamp(*at) != row.stamp) {
            if (at != indexOf.constEnd() && !keyboard)
                keyboard = takeKeyboard(key);
            dropRow(key);
            m_heightCache.remove(key);
        } else {
            row.index = *at;
        }
    }
    const int guess = estimate();
    m_heights.assign(size_t(count), guess);
    for (int i = 0; i < count; ++i)
        m_heights[size_t(i)] = m_heightCache.value(m_keys[i], guess);
    relayout();
    if (keyboard)
        giveKeyboard(*keyboard);
}

namespace {
// The row's controls of the spot's class and name, in the row's own order.
QList<QWidget *> controlsLike(const QWidget *row, const TListView::KeyboardSpot &spot)
{
    QList<QWidget *> like;
    for (QWidget *w : row->findChildren<QWidget *>())
        if (w->metaObject()->className() == spot.className && w->objectName() == spot.name)
            like.append(w);
    return like;
}
} // namespace

std::optional<TListView::KeyboardSpot> TListView::takeKeyboard(const QString &key)
{
    QWidget *focus = QApplication::focusWidget();
    const auto it = m_built.constFind(key);
    if (!focus || it == m_built.constEnd() || !it->widget->isAncestorOf(focus))
        return std::nullopt;
    KeyboardSpot spot{.key = key, .className = focus->metaObject()->className(), .name = focus->objectName()};
    spot.ordinal = int(controlsLike(it->widget, spot).indexOf(focus));
    const QList<QWidget *> stops = TReadingOrder::sorted(TReadingOrder::tabStops(it->widget));
    spot.stop = int(std::max<qsizetype>(0, stops.indexOf(focus)));
    // Hidden with the row, it would go on to the page's next stop as if by Tab.
    focus->clearFocus();
    return spot;
}

void TListView::giveKeyboard(const KeyboardSpot &spot)
{
    auto it = m_built.constFind(spot.key);
    if (it == m_built.constEnd()) {
        const qsizetype index = m_keys.indexOf(spot.key);
        if (index < 0)
            return;
        reveal(m_rects[size_t(index)]);
        it = m_built.constFind(spot.key);
        if (it == m_built.constEnd())
            return;
    }
    QWidget *target = controlsLike(it->widget, spot).value(spot.ordinal);
    if (!target || !target->isVisibleTo(it->widget) || target->focusPolicy() == Qt::NoFocus) {
        const QList<QWidget *> stops = TReadingOrder::sorted(TReadingOrder::tabStops(it->widget));
        target = stops.value(std::min<qsizetype>(spot.stop, stops.size() - 1));
    }
    // Back where it was: no reason to scroll.
    const QScopedValueRollback still(m_dropping, true);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

int TListView::measure(QWidget *widget, int width) const
{
    const int h = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::max({h, widget->minimumSizeHint().height(), 1});
}

bool TListView::remeasureBuilt(int width)
{
    for (const Built &row : std::as_const(m_built))
        if (row.widget->width() != width)
            row.widget->resize(width, row.widget->height());
    // What the rows asked to lay out again as they were built, shown or widened (a form
    // that follows the width, columns shared between rows) is laid out now: measured as
    // they will stand, they stand still once placed, not a turn later under the pointer.
    for (const Built &row : std::as_const(m_built)) {
        QCoreApplication::sendPostedEvents(row.widget, QEvent::LayoutRequest);
        for (QWidget *inner : row.widget->findChildren<QWidget *>())
            QCoreApplication::sendPostedEvents(inner, QEvent::LayoutRequest);
    }
    bool moved = false;
    for (auto it = m_built.begin(); it != m_built.end(); ++it) {
        const int h = measure(it->widget, width);
        m_heightCache.insert(it.key(), h);
        if (h != m_heights[size_t(it->index)]) {
            m_heights[size_t(it->index)] = h;
            moved = true;
        }
    }
    return moved;
}

int TListView::cellWidth() const
{
    const int w = viewport()->width();
    if (!m_gridMode)
        return w;
    return int(std::floor(m_gridDelegate().cellWidth(w)));
}

void TListView::relayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    bool barPlaced = false;
    for (int pass = 0; pass < 4; ++pass) {
        const int w = viewport()->width();
        const int cw = cellWidth();
        if (cw != m_measuredWidth) {
            m_measuredWidth = cw;
            m_heightCache.clear();
            if (m_carried && cw == m_carried->width) {
                m_heightCache = m_carried->heights;
                if (m_carried->keys == m_keys)
                    m_heights = m_carried->placed;
                else
                    for (qsizetype i = 0; i < m_keys.size(); ++i)
                        m_heights[size_t(i)] = m_heightCache.value(m_keys[i], m_heights[size_t(i)]);
            }
            remeasureBuilt(cw);
        }
        int y = 0;
        const auto partRect = [&](QWidget *part) {
            if (!part)
                return QRect();
            const QRect r(0, y, w, measure(part, w));
            y += r.height();
            return r;
        };
        m_headerRect = partRect(m_header);
        m_beforeRect = partRect(m_before);
        const int contentTop = y;
        m_rects.assign(m_heights.size(), QRect());
        if (m_message) {
            y += measure(m_message, w);
        } else if (!m_gridMode) {
            for (size_t i = 0; i < m_heights.size(); ++i) {
                m_rects[i] = QRect(0, y, w, m_heights[i]);
                y += m_heights[i];
            }
        } else {
            const TGridDelegate delegate = m_gridDelegate();
            const int columns = delegate.columnCount(w);
            const double gapX = delegate.crossAxisSpacing;
            const int gapY = int(delegate.mainAxisSpacing);
            const auto xOf = [&](int column) { return int(std::floor(column * (cw + gapX))); };
            if (*m_gridMode == TGridMode::aligned) {
                for (size_t start = 0; start < m_heights.size(); start += size_t(columns)) {
                    const size_t end = std::min(m_heights.size(), start + size_t(columns));
                    int rowHeight = 0;
                    for (size_t i = start; i < end; ++i)
                        rowHeight = std::max(rowHeight, m_heights[i]);
                    if (start > 0)
                        y += gapY;
                    for (size_t i = start; i < end; ++i)
                        m_rects[i] = QRect(xOf(int(i - start)), y, cw, rowHeight);
                    y += rowHeight;
                }
            } else {
                std::vector<int> tops(size_t(columns), y);
                for (size_t i = 0; i < m_heights.size(); ++i) {
                    const auto shortest = std::min_element(tops.begin(), tops.end());
                    const int column = int(shortest - tops.begin());
                    m_rects[i] = QRect(xOf(column), *shortest, cw, m_heights[i]);
                    *shortest += m_heights[i] + gapY;
                }
                if (!m_heights.empty())
                    y = *std::max_element(tops.begin(), tops.end()) - gapY;
            }
        }
        m_contentRect = QRect(0, contentTop, w, y - contentTop);
        m_infiniteRect = partRect(m_infinite);
        m_footerRect = partRect(m_footer);
        m_contentHeight = y;
        // Always scrollable content: the range may be 0, never negative.
        verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
        // The area shows or hides its scroll bar only a turn after the range changed, and the
        // rows shown meanwhile would then narrow or widen under the pointer (a press on a
        // row's button released beside it, or a bar come up where the button was). Setting
        // the policy lays the bar and the viewport out at once; the rows are measured anew
        // for the width they keep.
        const bool needsBar = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                              && verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
        if (!barPlaced && pass < 3 && isVisible() && needsBar != verticalScrollBar()->isVisibleTo(this)) {
            barPlaced = true;
            setVerticalScrollBarPolicy(verticalScrollBarPolicy());
            if (viewport()->width() != w)
                continue;
        }
        if (!placeRows())
            break;
    }
    m_inLayout = false;
    // Shown: a control of a list not yet shown takes no keyboard.
    if (m_carried && m_measuredWidth == m_carried->width && isVisible())
        arriveCarried();
}

TListView::Carried TListView::carry()
{
    Carried carried{.heights = m_heightCache,
                    .keys = m_keys,
                    .placed = m_heights,
                    .width = m_measuredWidth,
                    .offset = verticalScrollBar()->value()};
    QWidget *focus = QApplication::focusWidget();
    if (focus && viewport()->isAncestorOf(focus))
        if (const Built *row = builtRow(partOf(focus)))
            carried.keyboard = takeKeyboard(m_keys.value(row->index));
    return carried;
}

void TListView::continueFrom(Carried carried)
{
    m_carried = std::move(carried);
    m_heightCache = m_carried->heights;
    syncRows();
}

void TListView::arriveCarried()
{
    const Carried carried = *std::exchange(m_carried, std::nullopt);
    verticalScrollBar()->setValue(std::min(carried.offset, verticalScrollBar()->maximum()));
    // A turn later: the new rows settle what they share (the cards' columns) first, and a
    // control given the keyboard before that may be replaced.
    if (carried.keyboard && m_keys.contains(carried.keyboard->key))
        QTimer::singleShot(0, this, [this, spot = *carried.keyboard] {
            if (!QApplication::focusWidget())
                giveKeyboard(spot);
        });
}

void TListView::placePart(QWidget *part, const QRect &rect, int offset)
{
    if (part)
        part->setGeometry(rect.translated(0, -offset));
}

void TListView::applyFrame(QWidget *widget, int index, QRect rect, int offset)
{
    TListAnimationFrame frame;
    if (m_animation && m_animationValue < 1)
        frame = m_animation(m_animationValue, index);
    widget->setGeometry(rect.translated(int(std::round(frame.offsetX)), -offset));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (frame.opacity < 1) {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(frame.opacity);
    } else if (effect) {
        // The effect's picture of the row goes with it.
        widget->setGraphicsEffect(nullptr);
    }
}

// Builds the rows in view and drops the others; true when a new measurement
// moved the layout, so it has to run again.
bool TListView::placeRows()
{
    const int offset = verticalScrollBar()->value();
    placePart(m_header, m_headerRect, offset);
    placePart(m_before, m_beforeRect, offset);
    placePart(m_infinite, m_infiniteRect, offset);
    placePart(m_footer, m_footerRect, offset);
    if (m_message)
        m_message->setGeometry(m_contentRect.translated(0, -offset));

    const int top = offset;
    const int bottom = offset + viewport()->height();
    int first = 0;
    int last = int(m_rects.size());
    if (!m_gridMode) {
        const auto begin = std::lower_bound(m_rects.begin(), m_rects.end(), top,
                                            [](const QRect &r, int y) { return r.bottom() < y; });
        first = int(begin - m_rects.begin());
        const auto end = std::lower_bound(begin, m_rects.end(), bottom,
                                          [](const QRect &r, int y) { return r.top() < y; });
        last = int(end - m_rects.begin());
    }
    QSet<QString> wanted;
    // The row with the keyboard stays, scrolled out or not: dropped, it would take the
    // keyboard with it.
    if (QWidget *focus = QApplication::focusWidget(); focus && viewport()->isAncestorOf(focus))
        if (const Built *row = builtRow(partOf(focus)))
            wanted.insert(m_keys.value(row->index));
    bool moved = false;
    bool built = false;
    const int cw = m_measuredWidth;
    // Nothing measured at this width yet: the rows stand at a guess, and as many rows as
    // fit at the guess would be built, most of them to be dropped once measured. The
    // first is built alone and gives the others their estimate.
    const bool guessing = m_heightCache.isEmpty();
    for (int i = first; i < last && !(guessing && built); ++i) {
        const QRect &r = m_rects[size_t(i)];
        if (r.bottom() < top || r.top() >= bottom)
            continue;
        const QString &key = m_keys[i];
        wanted.insert(key);
        auto it = m_built.find(key);
        if (it == m_built.end()) {
            QWidget *widget = m_rows->buildRow(i, viewport());
            widget->setObjectName(QStringLiteral("list_item_") + key);
            it = m_built.insert(key, {widget, m_rows->rowStamp(i), i});
            // Shown at its size: shown at a new widget's default size, its layout would
            // first lay the row out (wrapping every text) for a width it never has. And in
            // its place: shown at the top first, it would take the hover of a pointer resting
            // there down with it.
            applyFrame(widget, i, QRect(r.topLeft(), QSize(cw, measure(widget, cw))), offset);
            widget->show();
            built = true;
        }
    }
    if (built) {
        // Rows built together may share measures (the columns of a list's cards) that
        // grew as each was laid out: the earlier ones lay out again now, not a turn later.
        m_rows->rowsBuilt();
        moved = remeasureBuilt(cw) || moved;
        if (guessing && !m_heightCache.isEmpty()) {
            const int guess = estimate();
            for (size_t i = 0; i < m_heights.size(); ++i)
                if (!m_heightCache.contains(m_keys[qsizetype(i)]))
                    m_heights[i] = guess;
            moved = true;
        }
    }
    const QList<QString> builtKeys = m_built.keys();
    for (const QString &key : builtKeys) {
        if (!wanted.contains(key))
            dropRow(key);
    }
    for (const Built &built : std::as_const(m_built))
        applyFrame(built.widget, built.index, m_rects[size_t(built.index)], offset);
    return moved;
}

QWidget *TListView::partOf(const QWidget *widget) const
{
    QWidget *part = const_cast<QWidget *>(widget);
    while (part && part->parentWidget() != viewport())
        part = part->parentWidget();
    return part;
}

const TListView::Built *TListView::builtRow(const QWidget *part) const
{
    for (const Built &row : m_built)
        if (row.widget == part)
            return &row;
    return nullptr;
}

void TListView::reveal(const QRect &rect)
{
    QScrollBar *bar = verticalScrollBar();
    const int h = viewport()->height();
    if (rect.top() < bar->value() || rect.height() > h)
        bar->setValue(rect.top());
    else if (rect.bottom() >= bar->value() + h)
        bar->setValue(rect.bottom() - h + 1);
}

void TListView::revealFocus(QWidget *focus)
{
    QWidget *part = partOf(focus);
    if (!part)
        return;
    const int offset = verticalScrollBar()->value();
    QRect rect(focus->mapTo(viewport(), QPoint(0, 0)), focus->size());
    rect.translate(0, offset);
    // The whole row when it fits: its texts tell what its button acts on.
    if (const Built *row = builtRow(part); row && m_rects[size_t(row->index)].height() <= viewport()->height())
        rect = m_rects[size_t(row->index)];
    reveal(rect);
}

void TListView::revealNeighbour(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *part = focus && viewport()->isAncestorOf(focus) ? partOf(focus) : nullptr;
    if (!part || m_rects.empty() || m_message)
        return;
    if (part != focus) {
        const QList<QWidget *> stops = TReadingOrder::sorted(TReadingOrder::tabStops(part));
        if (stops.isEmpty() || (next ? stops.last() : stops.first()) != focus)
            return;
    }
    int target = -1;
    const int last = int(m_rects.size()) - 1;
    if (const Built *row = builtRow(part))
        target = row->index + (next ? 1 : -1);
    else if (part == m_header || part == m_before)
        target = next ? 0 : -1;
    else if (part == m_infinite || part == m_footer)
        target = next ? -1 : last;
    if (target < 0 || target > last || m_built.contains(m_keys.value(target)))
        return;
    reveal(m_rects[size_t(target)]);
}

bool TListView::focusNextPrevChild(bool next)
{
    revealNeighbour(next);
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TListView::setAnimation(TListAnimationBuilder builder, double value)
{
    m_animation = std::move(builder);
    m_animationValue = value;
    const int offset = verticalScrollBar()->value();
    for (const Built &built : std::as_const(m_built))
        applyFrame(built.widget, built.index, m_rects[size_t(built.index)], offset);
}

void TListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void TListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Rows built while the list was hidden (a new face's list) are laid out only now, as
    // they are shown: their form may follow the width they got.
    if (m_measuredWidth > 0 && !m_built.isEmpty() && !m_inLayout) {
        remeasureBuilt(m_measuredWidth);
        relayout();
    } else if (m_carried && m_measuredWidth == m_carried->width && !m_inLayout) {
        arriveCarried();
    }
}

void TListView::scrollContentsBy(int, int)
{
    if (!m_inLayout)
        relayout();
}

bool TListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // A built row changed its size (its content was laid out again after it was
        // first measured, or it changed its form): measure the built rows again.
        for (auto it = m_built.begin(); m_measuredWidth > 0 && it != m_built.end(); ++it) {
            const int h = measure(it->widget, m_measuredWidth);
            m_heightCache.insert(it.key(), h);
            m_heights[size_t(it->index)] = h;
        }
        relayout();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
