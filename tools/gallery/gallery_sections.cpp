/*
 * Builds the sections of the gallery page, one function per section, each returning a finished
 * card. A function creates a local Section, fills its rows or its column with sample controls and
 * returns the card; the Section itself is then dropped while the widgets stay in the card. Colours
 * put into a config are read from the parent's theme at that moment, so they are fixed when the
 * section is built. Most handlers do nothing, while those in feedback open real toasts, dialogs
 * and alerts.
 */
#include "gallery_sections.h"

#include "gallery_section.h"
#include "list_gallery_page.h"
#include "table_gallery_page.h"

#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/button/t_button_group.h"
#include "qo_widgets/widgets/button/t_wrap_layout.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/image/t_image.h"
#include "qo_widgets/widgets/image/t_image_shimmer.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Makes a label that stays on one line, with the font resolved through the widget it will sit in.
QLabel *text(const QString &s, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    return plainTextLabel(s, ViewContextX::font(parent, size, weight), color, parent, {.wordWrap = false});
}

using Section = GallerySection;

// One palette: its shades as a strip.
class SwatchStrip : public QWidget
{
public:
    // Name and swatch are taken by value and moved in, so the strip does not depend on the theme
    // object they came from.
    SwatchStrip(QString name, TSwatch swatch, QWidget *parent)
        : QWidget(parent), m_name(std::move(name)), m_s(std::move(swatch))
    {
        // The height is made up of 24 for the text line and its gap, 36 for the shades and 4 left
        // over below.
        setFixedSize(220, 64);
    }

protected:
    // Draws the palette name on the left and the hex value of its base colour on the right of one
    // text line, then the shades from first to last beneath.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Looked up on each paint, so the text colours follow a theme change at the next repaint;
        // the shades stay those given at construction.
        const TColorScheme &s = ViewContextX::colorScheme(this);
        p.setFont(ViewContextX::font(this, 12, QFont::Medium));
        p.setPen(s.onSurface);
        p.drawText(QRectF(0, 0, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, m_name);
        p.setPen(s.onSurfaceVariant);
        p.setFont(ViewContextX::font(this, 11, QFont::Light));
        p.drawText(QRectF(0, 0, width(), 18), Qt::AlignRight | Qt::AlignVCenter, m_s.color().name().toUpper());
        // With a width of 220 each of the 11 shades gets 20 pixels.
        const double w = width() / 11.0;
        QPainterPath clip;
        // Rounds the outer corners of the whole strip and leaves the inner edges straight. The
        // clip must come after the text, which lies above y = 24 and would otherwise be cut away.
        clip.addRoundedRect(QRectF(0, 24, width(), 36), 6, 6);
        p.setClipPath(clip);
        // Each block is one pixel wider than its share, so antialiasing leaves no gap between
        // neighbours: the second runs from 20 to 41 and the third starts at 40. The last would
        // reach 221 and is cut by the clip. kShades must hold at least 11 entries.
        for (int i = 0; i < 11; ++i)
            p.fillRect(QRectF(i * w, 24, w + 1, 36), m_s.shade(TSwatch::kShades[i]));
    }

private:
    QString m_name;
    TSwatch m_s;
};

// Gives the common starting point for the samples: an enabled button that does nothing. Callers
// change single fields of the returned copy before building the widget.
TButtonConfig button(const QString &label, TButtonType type, const TSwatch &color, const QString &icon = QString())
{
    TButtonConfig c;
    c.text = label;
    c.type = type;
    c.color = color;
    c.icon = icon;
    // An empty handler instead of none, because a button with nothing to call is how the disabled
    // sample below is made.
    c.onTap = [] {};
    return c;
}
} // namespace

namespace GallerySections {

QWidget *palettes(QWidget *parent)
{
    Section s(QStringLiteral("Palettes"), QStringLiteral("The seven toolkit palettes, shades 50 to 950."), parent);
    QWidget *row = s.row();
    const auto &t = ViewContextX::theme(parent);
    // The subtitle states the number of palettes and the range of shades in words, so it has to be
    // changed along with this list.
    const std::pair<const char *, TSwatch> all[] = {
        {"Primary", t.primary}, {"Secondary", t.secondary}, {"Success", t.success}, {"Warning", t.warning},
        {"Info", t.info},       {"Danger", t.danger},       {"Surface", t.surface}};
    for (const auto &[name, swatch] : all)
        row->layout()->addWidget(new SwatchStrip(QString::fromLatin1(name), swatch, row));
    return s.card;
}

// Shows the button variants, colours, sizes and states in rows, then one full-width button below
// them. Buttons in a state that needs other handlers start from the same helper and have onTap
// taken out again.
QWidget *buttons(QWidget *parent)
{
    Section s(QStringLiteral("Buttons"),
              QStringLiteral("Eight colour variants, four sizes, icons, toggles, loading and disabled states."),
              parent);
    const auto &t = ViewContextX::theme(parent);
    // The icon-only type is left out here since it has no label; it appears in the last row with a
    // tooltip.
    const std::pair<const char *, TButtonType> types[] = {{"Solid", TButtonType::solid},
                                                          {"Tonal", TButtonType::tonal},
                                                          {"Outline", TButtonType::outline},
                                                          {"Soft outline", TButtonType::softOutline},
                                                          {"Filled outline", TButtonType::filledOutline},
                                                          {"Text", TButtonType::text},
                                                          {"Soft text", TButtonType::softText},
                                                          {"Filled text", TButtonType::filledText}};
    QWidget *variants = s.row(QStringLiteral("VARIANTS"));
    for (const auto &[name, type] : types)
        variants->layout()->addWidget(new TButton(button(QString::fromLatin1(name), type, t.primary), variants));

    QWidget *colours = s.row(QStringLiteral("COLOURS"));
    colours->layout()->addWidget(new TButton(
        button(QStringLiteral("Save"), TButtonType::solid, t.success, QStringLiteral("check")), colours));
    colours->layout()->addWidget(new TButton(
        button(QStringLiteral("Send"), TButtonType::solid, t.primary, QStringLiteral("send")), colours));
    colours->layout()->addWidget(new TButton(
        button(QStringLiteral("Update Totals"), TButtonType::tonal, t.info, QStringLiteral("update")), colours));
    colours->layout()->addWidget(new TButton(
        button(QStringLiteral("Archive"), TButtonType::tonal, t.warning, QStringLiteral("archive_rounded")),
        colours));
    colours->layout()->addWidget(new TButton(button(QStringLiteral("Delete"), TButtonType::softOutline, t.danger,
                                                    QStringLiteral("delete_forever_rounded")),
                                             colours));
    colours->layout()->addWidget(
        new TButton(button(QStringLiteral("Cancel"), TButtonType::softText, t.surface), colours));

    QWidget *sizes = s.row(QStringLiteral("SIZES AND STATES"));
    const std::pair<const char *, TButtonSize> presets[] = {{"Extra small", TButtonSize::xs()},
                                                            {"Small", TButtonSize::sm()},
                                                            {"Medium", TButtonSize::md()},
                                                            {"Large", TButtonSize::lg()}};
    // Type, colour and icon stay the same, so only the size differs between these four.
    for (const auto &[name, size] : presets) {
        TButtonConfig c = button(QString::fromLatin1(name), TButtonType::tonal, t.primary, QStringLiteral("add"));
        c.size = size;
        sizes->layout()->addWidget(new TButton(c, sizes));
    }
    TButtonConfig loading = button(QStringLiteral("Send"), TButtonType::solid, t.primary, QStringLiteral("send"));
    // The button is to show its loading state after a press. The press goes to onPressed, so the
    // onTap set by the helper is removed.
    loading.loadOnPress = true;
    loading.onTap = {};
    // The handler ignores its options, so nothing here reports the work as finished.
    loading.onPressed = [](const TButtonPressOptions &) {};
    auto *loadingButton = new TButton(loading, sizes);
    sizes->layout()->addWidget(loadingButton);
    // Presses the button from code to bring up the loading state. The call is queued, so it runs
    // once control is back in the event loop, when the page has been put together, and it is
    // dropped if the button is destroyed first.
    QMetaObject::invokeMethod(loadingButton, &QAbstractButton::click, Qt::QueuedConnection);
    TButtonConfig disabled = button(QStringLiteral("Disabled"), TButtonType::solid, t.primary);
    // With onTap removed and no other handler set, the button has nothing to call and shows as
    // disabled.
    disabled.onTap = {};
    sizes->layout()->addWidget(new TButton(disabled, sizes));
    TButtonConfig toggle = button(QStringLiteral("Toggle"), TButtonType::softOutline, t.primary,
                                  QStringLiteral("wb_sunny"));
    // Unlike the disabled sample, this one still has a handler, onChanged, so removing onTap does
    // not disable it.
    toggle.onTap = {};
    toggle.activeIcon = QStringLiteral("nights_stay");
    // Starts in the active state, which is the one activeIcon belongs to.
    toggle.active = true;
    toggle.onChanged = [](bool) {};
    sizes->layout()->addWidget(new TButton(toggle, sizes));
    // An icon button has no text, so the tooltip is what names its action.
    TButtonConfig tip = button(QString(), TButtonType::icon, t.primary, QStringLiteral("download_rounded"));
    tip.tooltip = QStringLiteral("Export");
    tip.size = TButtonSize::md();
    sizes->layout()->addWidget(new TButton(tip, sizes));

    TButtonConfig wide = button(QStringLiteral("Full width"), TButtonType::outline, t.primary);
    // Copies the large preset and replaces just the third value; nullopt keeps the first two as
    // they are.
    wide.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, TButtonSize::infinity);
    // Goes straight into the column, because a wrapping row would not stretch it across the card.
    // No parent is passed, as adding it to the layout sets one.
    s.column->addWidget(new TButton(wide));
    return s.card;
}

// Puts four groups in one row: two selectors with a marked item, a switch that steps through its
// items, and a box of separate actions.
QWidget *buttonGroups(QWidget *parent)
{
    Section s(QStringLiteral("Button groups"),
              QStringLiteral("Selectors, a cycling view switch and boxed text groups."), parent);
    const auto &t = ViewContextX::theme(parent);
    QWidget *row = s.row();
    // Shared by the first three groups. These items have neither a colour nor a handler of their
    // own, so both are left to the group.
    const QList<TButtonGroupItem> views{
        {QStringLiteral("view_list_rounded"), QStringLiteral("Table"), std::nullopt, {}},
        {QStringLiteral("view_agenda_rounded"), QStringLiteral("Cards"), std::nullopt, {}},
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Grid"), std::nullopt, {}}};
    TButtonGroupConfig select;
    select.type = TButtonGroupType::tonal;
    select.color = t.primary;
    select.items = views;
    select.selectedIndex = 0;
    select.onChanged = [](int) {};
    row->layout()->addWidget(new TButtonGroup(select, row));

    // Starts as a copy, so items, colour and onChanged carry over; the different index shows
    // another item as selected.
    TButtonGroupConfig outline = select;
    outline.type = TButtonGroupType::softOutline;
    outline.selectedIndex = 1;
    row->layout()->addWidget(new TButtonGroup(outline, row));

    // Starts from a fresh config, so the selection and the onChanged of the groups above do not
    // carry over.
    TButtonGroupConfig cycle;
    cycle.type = TButtonGroupType::text;
    cycle.size = TButtonSize::md();
    // A single scheme colour is given here, where the other groups use a whole swatch.
    cycle.color = ViewContextX::colorScheme(parent).onSurfaceVariant;
    cycle.items = views;
    cycle.cycle = true;
    row->layout()->addWidget(new TButtonGroup(cycle, row));

    // Here the items act instead of being selected, so each has its own press handler and the
    // group has no onChanged. Edit takes the group's info colour, while Archive and Delete
    // override it with warning and danger.
    TButtonGroupConfig boxed;
    boxed.type = TButtonGroupType::boxed;
    boxed.color = t.info;
    boxed.items = {
        {QStringLiteral("edit"), QStringLiteral("Edit"), std::nullopt, [](const TButtonPressOptions &) {}},
        {QStringLiteral("archive_rounded"), QStringLiteral("Archive"), t.warning,
         [](const TButtonPressOptions &) {}},
        {QStringLiteral("delete_forever_rounded"), QStringLiteral("Delete"), t.danger,
         [](const TButtonPressOptions &) {}}};
    row->layout()->addWidget(new TButtonGroup(boxed, row));
    return s.card;
}

// Shows icons by name, then the icons with behaviour of their own, and below them cards with
// different elevation and one with its own colours.
QWidget *iconsAndCards(QWidget *parent)
{
    Section s(QStringLiteral("Icons and cards"),
              QStringLiteral("Material icons by name, the close icon, toggle rotation, and framed cards."),
              parent);
    const auto &t = ViewContextX::theme(parent);
    QWidget *icons = s.row(QStringLiteral("ICONS"));
    for (const char *name : {"home_repair_service", "schedule", "alarm", "inventory_2_outlined", "category",
                             "production_quantity_limits", "barcode_reader", "person", "key", "engineering"}) {
        // A new config for each name, so no setting passes from one icon to the next.
        TIcon::Config c;
        c.icon = QString::fromLatin1(name);
        c.size = 22;
        c.padding = QMarginsF(7, 7, 7, 7);
        c.backgroundColor = ViewContextX::colorScheme(parent).surfaceContainer;
        icons->layout()->addWidget(new TIcon(c, icons));
    }
    icons->layout()->addWidget(TIcon::close([] {}, 20, std::nullopt, icons));
    TIcon::Config chevron;
    chevron.icon = QStringLiteral("expand_more");
    chevron.size = 22;
    chevron.padding = QMarginsF(7, 7, 7, 7);
    chevron.rotation = std::make_pair(0.0, 0.5);
    // The tap handler needs a pointer to the icon it belongs to, so the icon is first made without
    // one and receives the complete config afterwards.
    auto *rot = new TIcon(chevron, icons);
    chevron.onTap = [rot] {
        // Works on a copy of the current config, so icon, rotation and the handler itself are kept
        // and only toggled changes. Each tap flips it, and the icon goes to the other value of the
        // rotation pair.
        auto c = rot->config();
        c.toggled = !c.toggled;
        rot->setConfig(c);
    };
    // Without this second call the icon would keep the config it was made with, which has no
    // handler.
    rot->setConfig(chevron);
    icons->layout()->addWidget(rot);
    TIcon::Config info;
    info.icon = QStringLiteral("info");
    info.size = 22;
    info.padding = QMarginsF(7, 7, 7, 7);
    // Sets a theme type for the hover state alone; the other colours stay at their defaults.
    info.hoverType = TThemeType::info;
    icons->layout()->addWidget(new TIcon(info, icons));

    QWidget *cards = s.row(QStringLiteral("CARDS"));
    const std::pair<const char *, double> elevations[] = {{"Elevation 0", 0}, {"Elevation 8", 8}};
    // Each pass builds its own body and card, so the two differ in caption and elevation and in
    // nothing else.
    for (const auto &[name, elevation] : elevations) {
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(
            text(QString::fromLatin1(name), 14, QFont::Normal, ViewContextX::colorScheme(parent).onSurface, body));
        v->addWidget(text(QStringLiteral("Corners 8, a faint outline."), 12, QFont::Light,
                          ViewContextX::colorScheme(parent).onSurfaceVariant, body));
        TCard::Config c;
        c.elevation = elevation;
        c.padding = QMarginsF(16, 12, 16, 12);
        c.margin = QMarginsF(4, 4, 12, 14);
        auto *card = new TCard(c, body, cards);
        // The same width for each card, whatever the length of its text, so they line up in the
        // wrapping row.
        card->setFixedWidth(230);
        cards->layout()->addWidget(card);
    }
    TCard::Config tinted;
    tinted.elevation = 0;
    // Takes a shade from the end of the palette that suits the mode: 800 with a 700 border on
    // dark, 50 with a 200 border on light. The texts below go the other way, 200 on dark and 600
    // or 500 on light, to stay readable. The choice is made once, at build time.
    tinted.color = t.primary.shade(ViewContextX::isDarkMode(parent) ? 800 : 50);
    tinted.borderColor = t.primary.shade(ViewContextX::isDarkMode(parent) ? 700 : 200);
    tinted.padding = QMarginsF(16, 12, 16, 12);
    tinted.margin = QMarginsF(4, 4, 12, 14);
    auto *tintBody = new QWidget;
    auto *tv = new QVBoxLayout(tintBody);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->addWidget(text(QStringLiteral("Tinted"), 14, QFont::Normal,
                       t.primary.shade(ViewContextX::isDarkMode(parent) ? 200 : 600), tintBody));
    tv->addWidget(text(QStringLiteral("Colour and border given."), 12, QFont::Light,
                       t.primary.shade(ViewContextX::isDarkMode(parent) ? 200 : 500), tintBody));
    auto *tintCard = new TCard(tinted, tintBody, cards);
    tintCard->setFixedWidth(230);
    cards->layout()->addWidget(tintCard);
    return s.card;
}

// Places an avatar, a picture without a source, a copy of the loading state and a larger avatar
// side by side.
QWidget *images(QWidget *parent)
{
    Section s(QStringLiteral("Images"),
              QStringLiteral("The profile avatar, the fallback picture and the loading shimmer."), parent);
    QWidget *row = s.row();
    row->layout()->addWidget(new TImage(TImage::profile(QStringLiteral("Ada Lovelace")), row));
    // No picture is named in this config, so the fallback asset is what gets shown.
    TImage::Config none;
    none.size = 45;
    none.fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png");
    none.shape = TImageShape::roundedRect(4);
    none.fit = TBoxFit::cover;
    none.backgroundColor = ViewContextX::colorScheme(parent).surfaceContainerHighest;
    none.caption = QStringLiteral("No picture");
    row->layout()->addWidget(new TImage(none, row));
    // What an image shows while its download runs.
    auto *loading = new QWidget(row);
    auto *lh = new QHBoxLayout(loading);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->setSpacing(7);
    auto *shimmerBox = new TCard(
        {.margin = QMarginsF(), .borderRadius = 4.0, .padding = QMarginsF(1.5, 1.5, 1.5, 1.5)},
        new TImageShimmer(40, 40), loading);
    // Matches the 45 of the fallback picture, so the two stand at the same size in the row.
    shimmerBox->setFixedSize(45, 45);
    lh->addWidget(shimmerBox, 0, Qt::AlignTop);
    lh->addWidget(
        text(QStringLiteral("Loading"), 15, QFont::Normal, ViewContextX::colorScheme(parent).onSurface, loading),
        0, Qt::AlignTop);
    row->layout()->addWidget(loading);
    // The preset brings its own size, so the larger one has to be set after the call.
    TImage::Config big = TImage::profile(QString());
    big.size = 72;
    row->layout()->addWidget(new TImage(big, row));
    return s.card;
}

QWidget *recordTable(QWidget *parent)
{
    Section s(QStringLiteral("Record table"),
              QStringLiteral("Active and Archive tabs, search, row buttons, view switch and exports; as cards "
                             "when the columns do not fit."),
              parent);
    // The object name lets the card be found in the widget tree, for example with findChild.
    s.card->setObjectName(QStringLiteral("gallery_record_table"));
    // Made without a parent; adding it to the column hands it to the card's body, which then owns
    // it.
    s.column->addWidget(new TableGalleryPage);
    return s.card;
}

QWidget *lists(QWidget *parent)
{
    Section s(
        QStringLiteral("Lists"),
        QStringLiteral("A paged list with its bar, cards in a grid, and a list that loads more as it scrolls."),
        parent);
    // Made inside the page, so its rows measure the window they are shown in.
    s.column->addWidget(new ListGalleryPage(parent));
    s.card->setObjectName(QStringLiteral("gallery_lists"));
    return s.card;
}

// Offers a button for each kind of toast, a dialog with a body and a footer, and the two
// confirmation alerts. Nothing opens until a button is tapped, long after this function has
// returned.
QWidget *feedback(QWidget *parent)
{
    Section s(
        QStringLiteral("Toasts and dialogs"),
        QStringLiteral(
            "Toasts close after 3 s and pause under the pointer; dialogs close on Escape unless persistent."),
        parent);
    const auto &t = ViewContextX::theme(parent);
    QWidget *row = s.row();
    // The handlers capture this context by value for that reason; a reference to the local would
    // be dead by then.
    const ViewContext ctx(parent);
    // Takes the config by value, so c can be filled again for the next button without changing one
    // already made.
    auto add = [row](TButtonConfig c) { row->layout()->addWidget(new TButton(c, row)); };
    TButtonConfig c = button(QStringLiteral("Success toast"), TButtonType::tonal, t.success,
                             QStringLiteral("check_circle_outline_rounded"));
    c.onTap = [ctx] {
        TToastService::success(ctx, QStringLiteral("The work centre was saved."), QStringLiteral("Success"));
    };
    add(c);
    // Assigning a fresh config also replaces the previous onTap, so a handler cannot carry over
    // from the toast before.
    c = button(QStringLiteral("Warning toast"), TButtonType::tonal, t.warning,
               QStringLiteral("warning_amber_rounded"));
    // Passes no title, unlike the success and error toasts, to show that form as well.
    c.onTap = [ctx] { TToastService::warning(ctx, QStringLiteral("No folder chosen for upload.dat yet.")); };
    add(c);
    c = button(QStringLiteral("Error toast"), TButtonType::tonal, t.danger,
               QStringLiteral("error_outline_rounded"));
    c.onTap = [ctx] { TToastService::error(ctx, QStringLiteral("Connection refused."), QStringLiteral("Error")); };
    add(c);
    c = button(QStringLiteral("Dialog"), TButtonType::outline, t.primary, QStringLiteral("description"));
    c.onTap = [ctx] {
        // The bool is the type of the dialog's result. The first function builds the body and the
        // second the footer, each called with the context that can close this dialog.
        TModalService::show<bool>(
            ctx,
            [](const TModalContext<bool> &m) {
                auto *body = new QWidget;
                auto *v = new QVBoxLayout(body);
                v->setContentsMargins(25, 10, 25, 10);
                auto *l = new QLabel(QStringLiteral("Dialogs take 500 of width, stay inside the window less 15, "
                                                    "and scroll their body once they reach the window's height."),
                                     body);
                // Wrapping lets the long sentence grow downwards within the dialog's width instead
                // of asking for one wide line.
                l->setWordWrap(true);
                v->addWidget(l);
                // The body has nothing that closes the dialog, so the context goes unused here;
                // the footer is the part that needs it.
                Q_UNUSED(m)
                return body;
            },
            {.showCloseButton = true, .title = QStringLiteral("Confirm send")},
            [](const TModalContext<bool> &m) {
                auto *footer = new QWidget;
                auto *h = new QHBoxLayout(footer);
                h->setContentsMargins(20, 8, 20, 16);
                // The stretch takes up the free space first and pushes both buttons to the right
                // edge.
                h->addStretch(1);
                TButtonConfig cancel;
                cancel.text = QStringLiteral("Cancel");
                cancel.type = TButtonType::softText;
                cancel.color = TPalettes::surface();
                // The context is captured by value because the tap comes after this builder has
                // returned. Cancel closes with false and Send with true.
                cancel.onTap = [m] { m.close(false); };
                h->addWidget(new TButton(cancel, footer));
                // Type and colour are not set, so this button shows the defaults of TButtonConfig.
                TButtonConfig send;
                send.text = QStringLiteral("Send");
                send.icon = QStringLiteral("send");
                send.onTap = [m] { m.close(true); };
                h->addWidget(new TButton(send, footer));
                return footer;
            });
    };
    add(c);
    c = button(QStringLiteral("Delete alert"), TButtonType::softOutline, t.danger,
               QStringLiteral("delete_forever_rounded"));
    // The confirm handler is empty, so agreeing to the alert deletes nothing; the restore alert
    // below works the same way.
    c.onTap = [ctx] { TAlertService::confirmDelete(ctx, [] {}); };
    add(c);
    c = button(QStringLiteral("Restore alert"), TButtonType::softOutline, t.info,
               QStringLiteral("unarchive_rounded"));
    c.onTap = [ctx] { TAlertService::confirmRestore(ctx, [] {}); };
    add(c);
    return s.card;
}

} // namespace GallerySections
