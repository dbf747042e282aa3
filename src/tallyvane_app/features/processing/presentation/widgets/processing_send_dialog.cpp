/*
 * Shows a batch in a modal table, lets the user move the export folder, runs the batch's send
 * coroutine and answers whether it succeeded. show() reads the saved folder first, then hands the
 * modal service one builder for the body and one for the footer. Both builders, and the coroutines
 * browse() and runSend() started from their buttons, work on one DialogState held by shared_ptr,
 * so it lives as long as any of them needs it. While send runs, setBusy() disables the other
 * controls and holds the modal; afterwards the dialog closes with the result.
 */
#include "features/processing/presentation/widgets/processing_send_dialog.h"

#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
// In line with the dialog header's title, which sits closer to the edge on a phone.
int insetFor(const QWidget *context)
{
    return ViewContextX::isMobile(context) ? 10 : 25;
}

// What the body and the footer share while the dialog is open.
struct DialogState
{
    ProcessingSendDialog::Batch batch;
    // The folder shown; Browse moves it.
    TValueNotifier<std::optional<QString>> location;
    // QPointers, because these widgets belong to the dialog and may be destroyed while a coroutine
    // still holds this state. They then read as null and setBusy passes over them.
    QPointer<TButton> browse;
    QPointer<TButton> cancel;
    QPointer<TButton> send;
    QPointer<QWidget> closeControl;
    QPointer<TModal> modal;
    // True from the start of runSend until its flow has ended. Cancel and a second send test it
    // and do nothing while it is set.
    bool running = false;
};

// Keeps a cell's text off its neighbours by the toolkit's cell insets.
class InsetDelegate : public QStyledItemDelegate
{
public:
    InsetDelegate(int inset, QObject *parent) : QStyledItemDelegate(parent), m_inset(inset) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Widens the hint by the inset on both sides to match what paint() takes away. Without it
        // the columns would be measured too narrow and their text cut short.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * m_inset, 0);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A copy, since the option is const. The base class then draws the cell inside the
        // narrowed rectangle.
        QStyleOptionViewItem inset = option;
        inset.rect.adjust(m_inset, 0, -m_inset, 0);
        QStyledItemDelegate::paint(painter, inset, index);
    }

private:
    int m_inset;
};

// The rows in the toolkit's table look: headings over their cells, aligned alike, no
// grid, rows on the surface; the columns share the room left over by their contents.
class SendTable : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    void fitContents()
    {
        // The measured widths are saved before spread() stretches the sections, so every later
        // resize starts from the contents and not from widths that were already stretched.
        resizeColumnsToContents();
        m_contentWidths.clear();
        for (int c = 0; c < columnCount(); ++c)
            m_contentWidths.append(horizontalHeader()->sectionSize(c));
        spread();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTableWidget::resizeEvent(event);
        spread();
    }

private:
    void spread()
    {
        int total = 0;
        for (int w : std::as_const(m_contentWidths))
            total += w;
        // Nothing has been measured yet when a resize comes before fitContents(). The check also
        // protects the division by total below.
        if (total <= 0)
            return;
        const int room = viewport()->width();
        // Not below zero: when the contents are wider than the viewport, the columns keep their
        // measured widths and the table scrolls sideways.
        const int extra = std::max(0, room - total);
        int given = 0;
        for (int c = 0; c < m_contentWidths.size(); ++c) {
            const bool last = c + 1 == m_contentWidths.size();
            // Shares out the spare width in proportion to the contents, rounded down, and lets the
            // last column take the remainder so that the sum is exact. Widths 100, 50 and 50 with
            // 101 to spare get 50, 25 and 101 - 75 = 26. The product is taken in 64 bits so that
            // it cannot overflow an int.
            const int share = last ? extra - given : int(qint64(extra) * m_contentWidths[c] / total);
            given += share;
            horizontalHeader()->resizeSection(c, m_contentWidths[c] + share);
        }
    }

    QList<int> m_contentWidths;
};

// Space across around each cell, beside the row's own.
constexpr int cellInset = 5;

// The heading band and the cells in the scheme's colours.
void colourTable(QTableWidget *table, const QWidget *context)
{
    const TWidgetThemeExtension &theme = ViewContextX::theme(context);
    const TTableRowHeaderTheme head = theme.tableTheme.headerTheme.dense();
    const TTableRowCardTheme row = theme.tableTheme.rowCardTheme.dense();
    const TColorScheme &scheme = ViewContextX::colorScheme(context);
    // A colour the theme leaves unset is an invalid QColor; here and below each such colour falls
    // back to one from the scheme.
    const QColor shade = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest
                                                                  : scheme.surface;
    const QColor headColor = head.textStyle.color.isValid() ? head.textStyle.color : scheme.onSurface;
    // Setting a style sheet replaces the one before, so this can run again on a theme switch. The
    // left padding adds cellInset to the heading's own, as the delegate in buildTable does for the
    // cells.
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                       " padding: %3px %4px; }")
            .arg(shade.name(), headColor.name())
            .arg(int(head.padding.top()))
            .arg(int(head.padding.left()) + cellInset));
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, row.color.isValid() ? row.color : scheme.surface);
    palette.setColor(QPalette::Text, row.textStyle.color.isValid() ? row.textStyle.color : scheme.onSurface);
    table->setPalette(palette);
}

QTableWidget *buildTable(const ProcessingSendDialog::Batch &batch, const QWidget *context, QWidget *parent)
{
    auto *table = new SendTable(int(batch.rows.size()), int(batch.headings.size()), parent);
    table->setObjectName(QStringLiteral("sendTable"));
    table->setHorizontalHeaderLabels(batch.headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // Tab moves on to the folder and the buttons instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setWordWrap(false);
    // Always shown, so the viewport width that spread() shares out does not shift once the rows
    // overflow.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const TWidgetThemeExtension &theme = ViewContextX::theme(context);
    // The processing pages' dense table: 6 across and 4 down around the row, 5 across
    // around each cell.
    const TTableRowHeaderTheme head = theme.tableTheme.headerTheme.dense();
    const TTableRowCardTheme row = theme.tableTheme.rowCardTheme.dense();
    // Sizes are the toolkit's logical pixels, as everywhere else in the program.
    const QFont cellFont = TFonts::font(12, QFont::Normal);
    const QFont headFont = TFonts::font(head.textStyle.size, QFont::DemiBold);
    QHeaderView *header = table->horizontalHeader();
    header->setFont(headFont);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // The first colouring reads the theme through the caller's context. The watcher below passes
    // the table itself, so it does not depend on that context staying alive.
    colourTable(table, context);
    // The dialog may stay open across a theme switch.
    new TThemeWatcher(table, [table] { colourTable(table, table); });
    for (int r = 0; r < batch.rows.size(); ++r) {
        // Both bounds matter: a row shorter than the headings leaves its remaining cells without
        // an item, and cells beyond the headings are dropped.
        for (int c = 0; c < batch.rows[r].size() && c < batch.headings.size(); ++c) {
            auto *item = new QTableWidgetItem(batch.rows[r][c]);
            item->setFont(cellFont);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it.
            table->setItem(r, c, item);
        }
    }
    // The cells' text starts where its heading does.
    table->setItemDelegate(new InsetDelegate(int(row.padding.left()) + cellInset, table));
    // Has to come after the items, fonts and delegate, since all of them enter the measured
    // widths.
    table->fitContents();
    const QFontMetrics cellMetrics(cellFont);
    // The row height must be set before length() is read below, because the height of the whole
    // table is computed from it.
    table->verticalHeader()->setDefaultSectionSize(cellMetrics.height()
                                                   + int(row.padding.top() + row.padding.bottom())
                                                   + int(row.margin.top() + row.margin.bottom()));
    // As tall as its rows up to the limit: a few rows leave no empty box, many scroll.
    const int rowsHeight = table->verticalHeader()->length();
    // Room for the horizontal scroll bar is counted even when none is needed, so that one
    // appearing does not take space from the last row.
    const int height = header->sizeHint().height() + rowsHeight + 2 * table->frameWidth()
                       + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // A computed height of 300 stays 300, while 900 becomes 420 and the rows scroll.
    table->setFixedHeight(std::min(height, ProcessingSendDialog::tableMaxHeight));
    return table;
}

// The parameters are taken by value so that the coroutine's frame keeps the state and context
// across its awaits; the button that starts it does not wait.
QCoro::Task<> browse(std::shared_ptr<DialogState> state, ViewContext context)
{
    const DatDownloadType type = state->batch.type;
    const std::optional<QString> path = co_await DatDownloadLocationService::pickDirectory(
        DatDownloadLocationService::pickerTitle(type));
    // Without a chosen folder, both the saved path and the one shown stay as they are.
    if (!path)
        co_return;
    // The path is stored first and shown after, so the field does not move to the new folder while
    // saving is still under way.
    co_await DatDownloadLocationService::setSavedPath(type, *path);
    state->location.setValue(*path);
    // The context may be gone after the awaits. The folder is kept all the same and only the toast
    // is skipped.
    if (context.isMounted())
        TToastService::success(context, QStringLiteral("Download location saved successfully."));
}

void setBusy(DialogState &state, bool busy)
{
    state.running = busy;
    // Send is not in this list: its button has a loading state of its own, and runSend turns a
    // second start away through running.
    for (QWidget *w :
         {static_cast<QWidget *>(state.cancel), static_cast<QWidget *>(state.browse), state.closeControl.data()}) {
        if (w)
            w->setEnabled(!busy);
    }
    // Disabled controls do not stop Escape or a press outside the dialog; the hold does.
    if (state.modal)
        state.modal->setHeld(busy);
}

QCoro::Task<> runSend(std::shared_ptr<DialogState> state, TModalContext<bool> modal,
                      std::function<void()> stopLoading)
{
    // The flag is tested here and set by setBusy with no suspension in between, so a second press
    // cannot slip past and send the batch twice.
    if (state->running)
        co_return;
    setBusy(*state, true);
    bool ok = false;
    try {
        // An empty send function throws std::bad_function_call, which the catch below turns into
        // false like any other exception.
        ok = co_await state->batch.send();
    } catch (...) {
        ok = false; // the flow reports its own failures; nothing may keep the dialog stuck
    }
    setBusy(*state, false);
    if (stopLoading)
        stopLoading();
    // The dialog closes after a failure too, with false as its answer.
    modal.close(ok);
}
} // namespace

QCoro::Task<bool> ProcessingSendDialog::show(ViewContext context, Batch batch)
{
    auto state = std::make_shared<DialogState>();
    state->batch = std::move(batch);
    // Read now, not when the screen was made: the profile may have changed it meanwhile.
    auto saved = DatDownloadLocationService::getSavedPath(state->batch.type);
    // Awaited before the modal is built, so the field shows the stored folder from the start.
    state->location.setValue(co_await saved);
    // Counted from state->batch, because the batch parameter has been moved from by now.
    const int count = int(state->batch.rows.size());

    TModalService::Builder<bool> body = [state, count, context](const TModalContext<bool> &modal) {
        auto *root = new QWidget;
        auto *layout = new QVBoxLayout(root);
        // The modal leaves insets to its body.
        const int inset = insetFor(modal.context());
        layout->setContentsMargins(inset, 8, inset, 0);
        layout->setSpacing(0);
        auto *question = new QLabel(QStringLiteral("Are you sure you want to send %1 record(s)?").arg(count),
                                    root);
        question->setObjectName(QStringLiteral("sendQuestion"));
        layout->addWidget(question);
        layout->addSpacing(16);
        layout->addWidget(buildTable(state->batch, modal.context(), root));
        layout->addSpacing(20);

        TTextField::Config fieldConfig;
        fieldConfig.label = QStringLiteral("Download Location");
        fieldConfig.labelPosition = TLabelPosition::aboveField;
        fieldConfig.hintText = QStringLiteral("Select a folder");
        fieldConfig.readOnly = true;
        // A bare pointer into the shared state, so the state must outlive the field. When browse()
        // sets the value, the field follows without being rebuilt.
        fieldConfig.notifier = &state->location;
        fieldConfig.postWidget = [state, context](QWidget *parent) -> QWidget * {
            TButton::Config browseConfig;
            browseConfig.type = TButtonType::icon;
            browseConfig.icon = QStringLiteral("folder_open");
            browseConfig.tooltip = QStringLiteral("Browse");
            // Passes on the context given to show() and not the modal's, so the toast does not
            // depend on the dialog still being open.
            browseConfig.onTap = [state, context] { browse(state, context); };
            auto *button = new TButton(browseConfig, parent);
            button->setObjectName(QStringLiteral("browseButton"));
            state->browse = button;
            return button;
        };
        auto *field = new TTextField(fieldConfig, root);
        field->setObjectName(QStringLiteral("downloadLocation"));
        layout->addWidget(field);
        layout->addSpacing(8);

        // Expects the body's context to be a direct child of the TModal. If it is not,
        // closeControl and modal stay null and setBusy skips them.
        if (auto *box = modal.context())
            if (auto *dialog = qobject_cast<TModal *>(box->parentWidget())) {
                state->closeControl = dialog->closeControl();
                state->modal = dialog;
            }
        return root;
    };

    TModalService::Builder<bool> footer = [state](const TModalContext<bool> &modal) {
        auto *root = new QWidget;
        auto *layout = new QHBoxLayout(root);
        const int inset = insetFor(modal.context());
        layout->setContentsMargins(inset, 8, inset, 20);
        layout->setSpacing(8);
        layout->addStretch(1);
        TButton::Config cancelConfig;
        cancelConfig.type = TButtonType::softText;
        cancelConfig.text = QStringLiteral("Cancel");
        cancelConfig.onTap = [state, modal] {
            if (!state->running)
                modal.close(false);
        };
        auto *cancel = new TButton(cancelConfig, root);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        TButton::Config sendConfig;
        sendConfig.type = TButtonType::solid;
        sendConfig.icon = QStringLiteral("send");
        sendConfig.text = QStringLiteral("Send");
        // The button starts loading as it is pressed and is released by the stopLoading callback
        // that runSend calls once the flow has ended.
        sendConfig.loadOnPress = true;
        sendConfig.loadingText = QStringLiteral("Sending...");
        // The task is not awaited here. runSend holds its own copies of the state, the modal
        // context and the callback, so it can go on after this lambda returns.
        sendConfig.onPressed = [state, modal](const TButtonPressOptions &options) {
            runSend(state, modal, options.stopLoading);
        };
        auto *send = new TButton(sendConfig, root);
        send->setObjectName(QStringLiteral("sendButton"));
        layout->addWidget(cancel);
        layout->addWidget(send);
        state->cancel = cancel;
        state->send = send;
        return root;
    };

    TModalOptions options;
    options.title = QStringLiteral("Confirm send");
    options.width = 960;
    // Escape and a press outside close it like Cancel, except while the flow runs.
    options.persistent = false;
    const std::optional<bool> result = co_await TModalService::show<bool>(context, body, options, footer);
    // A dialog closed without an answer gives nullopt, which counts as not sent.
    co_return result.value_or(false);
}
