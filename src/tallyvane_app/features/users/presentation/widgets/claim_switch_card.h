#pragma once

#include "qo_widgets/widgets/card/t_card.h"

#include <functional>

class TSwitch;

// A card with a one-line text, cut with an ellipsis, and a switch at its far end. A text
// that does not fit beside the switch goes above it, broken over the lines the card
// holds (a narrow window). The switch shows the value it is given: a tap is only
// reported, as a request for the other value.
class ClaimSwitchCard : public TCard
{
    Q_OBJECT
public:
    ClaimSwitchCard(QString text, bool on, std::function<void(bool requested)> onRequest,
                    QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    bool isOn() const { return m_on; }
    TSwitch *switchControl() const { return m_switch; }
    void setOn(bool on);
    // Whether the text stands above the switch, and the lines it is shown in.
    bool isStacked() const { return m_stacked; }
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont textFont() const;
    QRectF textArea() const;
    void placeSwitch();

    QString m_text;
    bool m_stacked = false;
    class QHBoxLayout *m_box = nullptr;
    bool m_on;
    std::function<void(bool)> m_onRequest;
    TSwitch *m_switch = nullptr;
};
