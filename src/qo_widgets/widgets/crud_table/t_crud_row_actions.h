#pragma once

#include "qo_widgets/widgets/button/t_button_group.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TCrudPermissionCache;

// The buttons of one row: built from the row's current permission answers, and built
// again when an answer for this row arrives.
class TCrudRowActions : public QWidget
{
    Q_OBJECT

public:
    TCrudRowActions(TCrudPermissionCache *cache, QString row, std::function<QList<TButtonGroupItem>()> items,
                    QWidget *parent = nullptr);

    QWidget *group() const { return m_group; }
    const QString &row() const { return m_row; }
    QList<TButton *> buttons() const;
    // The buttons of new data of the same row.
    void setItems(std::function<QList<TButtonGroupItem>()> items);

private:
    void rebuild();

    QPointer<TCrudPermissionCache> m_cache;
    QString m_row;
    std::function<QList<TButtonGroupItem>()> m_items;
    QWidget *m_group = nullptr;
};
