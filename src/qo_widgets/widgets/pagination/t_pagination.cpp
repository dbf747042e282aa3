/*
 * Shows the page its owner holds and passes page choices back to that owner. A tap runs choose,
 * which only calls onPageChanged; the selection moves when the owner answers with setConfig, and
 * that replaces the whole row if the pages differ. Since a row can be replaced while one of its
 * buttons is still handling a key or a tap, the old row is deleted later and the keyboard focus is
 * carried over to the new one.
 */
#include "qo_widgets/widgets/pagination/t_pagination.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/pagination/t_pagination_button.h"
#include "qo_widgets/widgets/pagination/t_pagination_pages.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TPagination::TPagination(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void TPagination::setConfig(Config config)
{
    // Every change of the list's state comes here: the same pages keep their buttons.
    const bool same = m_row && config.page == m_config.page && config.totalPages == m_config.totalPages
                      && config.maxVisiblePages == m_config.maxVisiblePages;
    m_config = std::move(config);
    // A new callback takes effect even when the row stays, because the buttons go through choose,
    // which reads it from m_config.
    if (!same)
        rebuild();
}

void TPagination::choose(int page)
{
    // The current page and pages out of range are not reported. m_config.page stays as it is here.
    if (page == m_config.page || page < 1 || page > m_config.totalPages)
        return;
    if (m_config.onPageChanged)
        m_config.onPageChanged(page);
}

void TPagination::rebuild()
{
    // A key press on a button rebuilds the row: the keyboard moves on to its new twin.
    std::optional<std::pair<TPaginationButton::Arrow, int>> focused;
    if (m_row)
        if (auto *button = qobject_cast<TPaginationButton *>(QApplication::focusWidget());
            button && m_row->isAncestorOf(button))
            focused = std::make_pair(button->arrowKind(), button->page());
    if (m_row) {
        // Hidden at once, because the old row exists until the event loop deletes it.
        m_row->hide();
        m_row->deleteLater(); // a button of the old row may be handling its tap
    }
    const int current = m_config.page;
    const int total = m_config.totalPages;
    using Arrow = TPaginationButton::Arrow;
    QList<QWidget *> entries;
    // The page and total captured here cannot go stale, as setConfig rebuilds the row when either
    // changes.
    entries << TPaginationButton::arrow(Arrow::first, current > 1, [this] { choose(1); })
            << TPaginationButton::arrow(Arrow::previous, current > 1, [this, current] { choose(current - 1); });
    // For 20 pages, current page 10 and at most 7 entries this yields 1, gap, 9, 10, 11, gap, 20.
    for (int page : TPaginationPages::visible(total, current, m_config.maxVisiblePages)) {
        if (page == TPaginationPages::gap) {
            auto *gap = new QLabel(QStringLiteral("..."));
            gap->setContentsMargins(8, 0, 8, 0);
            gap->setFont(ViewContextX::font(gap, 13.6, QFont::Normal));
            entries << gap;
            continue;
        }
        entries << TPaginationButton::number(page, page == current, [this, page] { choose(page); });
    }
    entries << TPaginationButton::arrow(Arrow::next, current < total, [this, current] { choose(current + 1); })
            << TPaginationButton::arrow(Arrow::last, current < total, [this, total] { choose(total); });
    m_row = new TAlignedRow({.left = entries, .wrapperModeThreshold = 0, .spacing = 4}, this);
    layout()->addWidget(m_row);
    if (focused) {
        // The same enabled button wins and ends the search; until it turns up, the selected page
        // is held as a fallback. Pressing next on page 9 of 10 leaves next disabled, so the focus
        // lands on page 10.
        TPaginationButton *twin = nullptr;
        for (TPaginationButton *button : buttons()) {
            const bool same = button->arrowKind() == focused->first
                              && (focused->first != TPaginationButton::Arrow::none
                                  || button->page() == focused->second);
            // An arrow that went disabled (the last page reached) hands over to the current page.
            if ((same && button->isEnabled()) || (!twin && button->isSelected()))
                twin = button;
            if (same && button->isEnabled())
                break;
        }
        // A child added to a visible widget starts hidden, and a hidden button could not take the
        // focus right away.
        m_row->show();
        if (twin)
            twin->setFocus(Qt::TabFocusReason);
    }
}

QList<TPaginationButton *> TPagination::buttons() const
{
    return m_row ? m_row->findChildren<TPaginationButton *>() : QList<TPaginationButton *>{};
}

// Arrows are left out, and children of other types are skipped: three pages give "1", "2", "3".
QStringList TPagination::entryTexts() const
{
    QStringList texts;
    for (QObject *child : m_row->children()) {
        if (auto *button = qobject_cast<TPaginationButton *>(child)) {
            if (button->arrowKind() == TPaginationButton::Arrow::none)
                texts << QString::number(button->page());
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            texts << label->text();
        }
    }
    return texts;
}

int TPagination::selectedPage() const
{
    for (TPaginationButton *button : buttons()) {
        if (button->isSelected())
            return button->page();
    }
    // No button is selected when the owner's page lies outside the range, such as page 5 of 3.
    return 0;
}
