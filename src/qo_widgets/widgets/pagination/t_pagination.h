#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class TAlignedRow;
class TPaginationButton;

// The row of page buttons under a paged list: first, previous, the page numbers
// with gaps, next and last. It marks the page its owner holds: a chosen page is
// only reported, and shows as selected once the owner has taken it up.
class TPagination : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        int page = 1;
        int totalPages = 1;
        int maxVisiblePages = 7;
        std::function<void(int)> onPageChanged;
    };

    explicit TPagination(Config config, QWidget *parent = nullptr);
    void setConfig(Config config);
    const Config &config() const { return m_config; }

    QList<TPaginationButton *> buttons() const;
    // The texts of the page entries in order ("..." for a gap).
    QStringList entryTexts() const;
    int selectedPage() const;

private:
    void rebuild();
    void choose(int page);

    Config m_config;
    TAlignedRow *m_row = nullptr;
};
