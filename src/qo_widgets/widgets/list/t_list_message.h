#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The list's empty message ("No data available" / "No items found") and error
// message ("An error occurred" and the details), centred. The empty message drops
// its icon and title at 250 wide or less.
class TListMessage : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { empty, error };

    static TListMessage *buildEmptyState(QWidget *parent = nullptr);
    static TListMessage *buildErrorState(const QString &details, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // True when the icon and the title are shown.
    bool isFull() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TListMessage(Kind kind, const QString &title, const QString &text, QWidget *parent);
    void applyWidth(int width);
    void applyLook();

    Kind m_kind;
    QWidget *m_icon;
    QLabel *m_title;
    QLabel *m_text;
};
