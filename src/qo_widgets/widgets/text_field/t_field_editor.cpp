/*
 * Joins a line edit to a text controller, passing user edits through formatters on the way. Edits
 * and caret moves go to the controller, and its changes come back through syncFromController;
 * m_syncing stops either direction from answering the other. m_last holds the value both sides
 * last agreed on, which formatters receive as the old one. After each text sync the controller's
 * style runs are applied again, and while not being edited an overlong text is painted elided.
 */
#include "qo_widgets/widgets/text_field/t_field_editor.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

TFieldEditor::TFieldEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(this, &QLineEdit::textEdited, this, &TFieldEditor::handleEdit);
    // setText and setCursorPosition also emit this signal, so moves made during a sync are
    // ignored; otherwise a half-finished state would reach the controller.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_syncing || !m_controller)
            return;
        m_syncing = true;
        m_last = TTextEditingValue::collapsed(text(), position);
        m_controller->setValue(m_last);
        m_syncing = false;
    });
}

void TFieldEditor::setController(TTextEditingController *controller)
{
    if (controller == m_controller)
        return;
    // A replaced controller must no longer write into this editor.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &TTextEditingController::changed, this,
                               &TFieldEditor::syncFromController);
    syncFromController();
}

void TFieldEditor::setFormatters(std::vector<std::shared_ptr<TTextInputFormatter>> formatters)
{
    m_formatters = std::move(formatters);
}

void TFieldEditor::setBaseStyle(const TTextStyle &style)
{
    // The runs are derived from the base style, so they have to be built anew.
    m_baseStyle = style;
    applyRuns();
}

void TFieldEditor::mousePressEvent(QMouseEvent *event)
{
    // The base class places the caret first, so that onTap can still move it.
    QLineEdit::mousePressEvent(event);
    if (onTap && event->button() == Qt::LeftButton)
        onTap();
}

QString TFieldEditor::paintedText() const
{
    const QString shown = displayText();
    // The isEditing callback, when set, takes the place of the focus check.
    const bool editing = isEditing ? isEditing() : hasFocus();
    if (editing || shown.isEmpty() || echoMode() != QLineEdit::Normal)
        return shown;
    return fontMetrics().elidedText(shown, Qt::ElideRight, textLineRect().width());
}

// Where the line edit draws its line of text (its contents, its text margins and the
// 2 px it keeps on either side), vertically centred.
QRect TFieldEditor::textLineRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const int lineHeight = fontMetrics().height();
    // With contents 100 wide and 30 high and a line of 17, the text starts 2 in and (30 - 17 + 1)
    // / 2 = 7 down, 96 wide.
    return QRect(contents.x() + 2, contents.y() + (contents.height() - lineHeight + 1) / 2, contents.width() - 4,
                 lineHeight);
}

void TFieldEditor::paintEvent(QPaintEvent *event)
{
    const QString shown = paintedText();
    // Unshortened text takes the normal painting, caret and selection included; only an elided one
    // is drawn by hand.
    if (shown == displayText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textLineRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void TFieldEditor::handleEdit(const QString &newText)
{
    TTextEditingValue proposed = TTextEditingValue::collapsed(newText, cursorPosition());
    TTextEditingValue result = proposed;
    // Each formatter sees the same old value and the result of the one before it, so their order
    // matters.
    for (const auto &formatter : m_formatters)
        result = formatter->formatEditUpdate(m_last, result);
    // Compared before m_last is overwritten. If the formatters turn "12x" back into "12", nothing
    // has changed and onChanged stays silent.
    const bool textChanged = result.text != m_last.text;
    m_syncing = true;
    // Setting the text moves the caret to the end and clears the undo history, so it is done only
    // when a formatter changed something, and the caret is placed afterwards.
    if (result.text != newText)
        setText(result.text);
    setCursorPosition(result.selectionBase);
    m_last = result;
    if (m_controller)
        m_controller->setValue(result);
    m_syncing = false;
    applyRuns();
    // Called last, with m_syncing lifted, so that a callback which changes the controller still
    // updates the editor.
    if (textChanged && onChanged)
        onChanged(result.text);
}

void TFieldEditor::syncFromController()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const TTextEditingValue value = m_controller ? m_controller->value() : TTextEditingValue();
    if (text() != value.text)
        setText(value.text);
    setCursorPosition(value.selectionBase);
    // Read back from the line edit, which limits the caret to the text, so m_last matches what is
    // really shown.
    m_last = TTextEditingValue::collapsed(text(), cursorPosition());
    m_syncing = false;
    applyRuns();
}

void TFieldEditor::applyRuns()
{
    if (!m_controller)
        return;
    const QList<TTextSpanRun> runs = m_controller->buildTextSpan(m_baseStyle);
    // Formats of a line edit are given relative to the caret, through an input method event.
    QList<QInputMethodEvent::Attribute> attributes;
    for (const TTextSpanRun &run : runs) {
        QTextCharFormat format;
        format.setForeground(run.style.color);
        format.setFontWeight(run.style.weight);
        // A run starting at 6 with the caret at 10 is sent as -4.
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, run.start - cursorPosition(),
                                                       run.length, format));
    }
    // When the runs have just disappeared, one event without attributes is still sent to remove
    // the old formats; after that, empty results send nothing.
    if (runs.isEmpty() && !m_hadRuns)
        return;
    m_hadRuns = !runs.isEmpty();
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(this, &event);
}
