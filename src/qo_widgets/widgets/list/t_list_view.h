#pragma once

#include "qo_widgets/configs/values/t_grid_delegate.h"
#include "qo_widgets/configs/values/t_list_animation.h"
#include "qo_widgets/widgets/list/t_list_rows.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class TListMessage;

// The scroll area of a list: header, the block before the rows, the rows (as a
// list or a grid) or the empty or error message, the infinite-scroll footer and
// the footer. Only the rows in view have controls; the others are measured
// estimates until they scroll in.
class TListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Content { rows, empty, error };
    // Where the keyboard was in a row that is built anew: the same control of the new row.
    struct KeyboardSpot
    {
        QString key;
        QByteArray className;
        QString name;
        int ordinal = 0; // among the row's controls of that class and name
        int stop = 0; // among the row's Tab stops, when the control is gone
    };
    // What a view of the same rows built in this one's place goes on from.
    struct Carried
    {
        QHash<QString, int> heights;
        // Every row's height as placed, estimates included: the same offset shows the same rows.
        QList<QString> keys;
        std::vector<int> placed;
        int width = -1; // the heights were measured at
        int offset = 0;
        std::optional<KeyboardSpot> keyboard;
    };

    TListView(TListRows *rows, QWidget *parent = nullptr);
    ~TListView() override;

    void setParts(QWidget *header, QWidget *beforeItems, QWidget *infiniteFooter, QWidget *footer);
    void setGrid(std::optional<TGridMode> mode, std::function<TGridDelegate()> delegate);
    void setContent(Content content, const QString &errorDetails = QString());
    Content content() const { return m_content; }
    TListMessage *message() const { return m_message; }

    // The rows changed: keeps the controls of unchanged rows, drops the rest.
    void syncRows();
    // Takes the keyboard from its row, if any, without handing it on: this view is replaced.
    Carried carry();
    // Stands where the view replaced stood, once laid out at the same width.
    void continueFrom(Carried carried);
    void setAnimation(TListAnimationBuilder builder, double value);
    // The entrance value the rows are placed at, 1 once they stand where they stay.
    double animationValue() const { return m_animation ? m_animationValue : 1; }

    int builtRowCount() const { return int(m_built.size()); }
    QWidget *rowWidget(const QString &key) const;
    QRect rowRect(int index) const; // in content coordinates
    int contentHeight() const { return m_contentHeight; }
    bool isAtEnd() const;

signals:
    void reachedEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Built
    {
        QWidget *widget;
        TListRows::Stamp stamp;
        int index;
    };

    void relayout();
    bool placeRows();
    void placePart(QWidget *part, const QRect &rect, int offset);
    int measure(QWidget *widget, int width) const;
    // The built rows laid out at `width` and measured there; true when a height changed.
    bool remeasureBuilt(int width);
    int cellWidth() const;
    int estimate() const;
    void dropRow(const QString &key);
    // Takes the keyboard from the row about to be built anew, without handing it on.
    std::optional<KeyboardSpot> takeKeyboard(const QString &key);
    void giveKeyboard(const KeyboardSpot &spot);
    // After a layout at the carried width: the offset and the keyboard carried.
    void arriveCarried();
    void applyFrame(QWidget *widget, int index, QRect rect, int offset);
    // The part of the viewport (a row or the header, the footer...) that holds widget.
    QWidget *partOf(const QWidget *widget) const;
    const Built *builtRow(const QWidget *part) const;
    // Scrolls the least that shows rect (in content coordinates), its top when it is taller.
    void reveal(const QRect &rect);
    void revealFocus(QWidget *focus);
    // Tab leaving the focused part at its end: the row it goes on to is built first.
    void revealNeighbour(bool next);

    TListRows *m_rows;
    QPointer<QWidget> m_header, m_before, m_infinite, m_footer;
    bool m_dropping = false;
    std::optional<Carried> m_carried;
    TListMessage *m_message = nullptr;
    Content m_content = Content::rows;
    QString m_errorDetails;
    std::optional<TGridMode> m_gridMode;
    std::function<TGridDelegate()> m_gridDelegate;

    QList<QString> m_keys;
    std::vector<int> m_heights;
    std::vector<QRect> m_rects;
    QHash<QString, int> m_heightCache;
    QHash<QString, Built> m_built;
    QRect m_headerRect, m_beforeRect, m_contentRect, m_infiniteRect, m_footerRect;
    int m_contentHeight = 0;
    int m_measuredWidth = -1;
    double m_textScale = 1; // of the rows built
    bool m_inLayout = false;

    TListAnimationBuilder m_animation;
    double m_animationValue = 1;
};
