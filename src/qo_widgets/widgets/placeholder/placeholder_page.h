#pragma once

#include <QWidget>

class QLabel;

// The page of a menu entry that has a route but no page of its own: its title, centred.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }

private:
    void applyTheme();

    QString m_title;
    QLabel *m_label;
};
