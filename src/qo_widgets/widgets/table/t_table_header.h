#pragma once

#include "qo_widgets/widgets/button/t_button_group.h"
#include "qo_widgets/widgets/list/t_list_item.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace TTableHeaderX {
// Left for a null or left-hand alignment, right for a right-hand one, else centre.
Qt::Alignment textAlign(std::optional<Qt::Alignment> alignment);
// The row's buttons as an icon group aligned to the end, each with its tooltip as
// its accessible name.
QWidget *actionButtons(const QList<TButtonGroupItem> &items, QWidget *parent);
} // namespace TTableHeaderX

// One column of a table: its title, the value a row shows and exports, an optional
// cell control, its width bounds and the placement of its content.
template<typename T, typename K>
struct TTableHeader
{
    using Item = TListItem<T, K>;
    using Builder = std::function<QWidget *(const Item &row, int index, QWidget *parent)>;
    // Brings a control the builder made up to date for new data of its row, in place and at
    // the same size; false when the row must be built anew.
    using Updater = std::function<bool(QWidget *cell, const Item &row, int index)>;

    QString title;
    std::function<QVariant(const T &)> value;
    Builder builder;
    Updater updater;
    std::optional<double> minWidth;
    std::optional<double> maxWidth;
    std::optional<Qt::Alignment> alignment;

    // The value's text; empty without a getter or for a null value.
    QString getValue(const T &data) const
    {
        if (!value)
            return QString();
        const QVariant v = value(data);
        return v.isNull() ? QString() : v.toString();
    }

    Qt::Alignment getTextAlign() const { return TTableHeaderX::textAlign(alignment); }

    // The record table's "Actions" column: centred, its maximum clamped to 75..150.
    static TTableHeader actions(std::function<QList<TButtonGroupItem>(const Item &row)> buttons,
                                std::optional<double> minWidth = std::nullopt,
                                std::optional<double> maxWidth = std::nullopt)
    {
        TTableHeader h;
        h.title = QStringLiteral("Actions");
        h.alignment = Qt::AlignCenter;
        h.minWidth = minWidth;
        if (maxWidth)
            h.maxWidth = std::clamp(*maxWidth, 75.0, 150.0);
        h.builder = [buttons = std::move(buttons)](const Item &row, int, QWidget *parent) {
            return TTableHeaderX::actionButtons(buttons(row), parent);
        };
        return h;
    }
};
