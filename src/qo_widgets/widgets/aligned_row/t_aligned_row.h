#pragma once

#include "qo_widgets/widgets/aligned_row/t_aligned_row_engine.h"

#include <QList>
#include <QWidget>

class TAlignedRowLayout;

// A left group and a right group of controls on one line when they fit, on
// wrapped rows when they do not, or as centred (or stretched) rows once they
// would need more rows than the threshold.
class TAlignedRow : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QList<QWidget *> left;
        int wrapperModeThreshold = 0;
        bool moveAllToSecondRow = false;
        QList<QWidget *> right;
        qreal spacing = 8;
        bool wrapperExpanded = false;
    };

    explicit TAlignedRow(Config config, QWidget *parent = nullptr);

    // Replaces the settings; the children stay.
    void setSettings(int wrapperModeThreshold, bool moveAllToSecondRow, qreal spacing, bool wrapperExpanded);
    TAlignedRowLayout *rowLayout() const { return m_layout; }

private:
    TAlignedRowLayout *m_layout;
};
