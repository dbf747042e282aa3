#pragma once

#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/key_value_section/t_key_value.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QVBoxLayout;
class TKeyValueSection;

// One row of the card view: the row's columns as label/value pairs on a card, with
// a selection box first when the list selects (as in the table view).
class TTableMobileCard : public TCard
{
    Q_OBJECT

public:
    struct Config
    {
        int index = 0;
        QList<TKeyValue> pairs;
        TTableMobileCardTheme theme;
        bool selectable = false;
        bool selected = false;
        std::function<void()> onSelect;
        std::optional<QColor> color;
        // The width it will be placed at, when known: its pairs take that width's form at once.
        std::optional<int> width;
    };

    explicit TTableMobileCard(Config config, QWidget *parent = nullptr);

    int index() const { return m_index; }
    TKeyValueSection *section() const { return m_section; }
    QCheckBox *selectBox() const { return m_box; }
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    // Another look for the same row (a theme switch), taken in place.
    void setTheme(const TTableMobileCardTheme &theme, bool selected, std::optional<QColor> color);

private:
    int m_index = 0;
    QVBoxLayout *m_column = nullptr;
    TKeyValueSection *m_section = nullptr;
    QCheckBox *m_box = nullptr;
    bool m_current = false;
};
