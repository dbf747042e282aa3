/*
 * Shows one company, whose id comes from the local data source, as a profile card and a details
 * card, and lets the user edit it. reload() clears the state and starts fetch(), a coroutine that
 * stores what comes back; render() turns that state into one of four views, and setContent() puts
 * the view into the scroll area. Nothing is drawn before the first resize event, which also starts
 * the first fetch. A generation counter ties a reply to the fetch that asked for it, and QPointers
 * let code that runs later notice that the screen has gone.
 */
#include "features/company/presentation/screens/company_screen.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/company/presentation/controllers/company_controller.h"
#include "features/company/presentation/forms/company_form.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/progress_indicator/t_progress_indicator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

namespace {
// Lowest width for the side-by-side arrangement: 800 is wide, 799 is stacked.
constexpr int wideFrom = 800;
constexpr int gap = 16;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // names come from the service
    return label;
}

// Changes a copy of the label's own palette, so its other colours are kept.
void paint(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A value cut with an ellipsis when the row is too narrow for it.
class ElidedLabel : public QLabel
{
public:
    // The whole text is kept in m_full because the text on display may be a shortened one. The
    // label stays empty until its first resize.
    ElidedLabel(QString text, QWidget *parent) : QLabel(parent), m_full(std::move(text))
    {
        setTextFormat(Qt::PlainText);
        setToolTip(m_full);
        setMinimumWidth(0);
        // Ignored lets the layout make the label narrower than its text; otherwise the text would
        // hold the row open and would not be cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cuts from m_full rather than from the current text, so a label that grows again gets its
        // lost characters back.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// The object name uses the caption without its colon, so "Name" gives "info:Name". Both cards have
// such a row, so look it up within a card, not in the whole screen.
QWidget *infoRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(0);
    QLabel *caption = plainLabel(label + QLatin1Char(':'), row);
    // One fixed width lines up the values of the rows below each other.
    caption->setFixedWidth(120);
    caption->setFont(ViewContextX::font(row, 14, QFont::DemiBold));
    auto *text = new ElidedLabel(value, row);
    text->setObjectName(QStringLiteral("info:") + label);
    text->setFont(ViewContextX::font(row, 14, QFont::Normal));
    line->addWidget(caption);
    line->addWidget(text, 1);
    return row;
}

TCard *card(QWidget *child, QWidget *parent)
{
    return new TCard({.margin = QMarginsF(), .padding = QMarginsF(20, 20, 20, 20)}, child, parent);
}

// Equal stretches above and below hold the content at mid-height. This relies on the scroll area
// stretching the box to the height of the viewport.
QWidget *centred(QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}
} // namespace

CompanyScreen::CompanyScreen(QWidget *parent)
    : QWidget(parent),
      m_local(sl().get<AuthenticationLocalDataSource>()),
      m_controller(sl().get<CompanyController>())
{
    setObjectName(QStringLiteral("companyScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    // The content follows the viewport's size, which the centred views and the elided rows depend
    // on.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
    // Colours are read while the widgets are being built, so a change of theme means building the
    // content again.
    new TThemeWatcher(this, [this] { render(); });
}

CompanyScreen::~CompanyScreen() = default;

void CompanyScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the limit counts: going from 1000 to 900 changes nothing here, while 900 to
    // 700 turns wide off and reloads.
    const bool wide = event->size().width() >= wideFrom;
    // The first layout and every change of arrangement fetch the company again.
    if (m_laidOut && wide == m_wide)
        return;
    // Both flags are set before reload(), because it renders straight away: render() does nothing
    // until m_laidOut is true, and showCompany() reads m_wide.
    m_laidOut = true;
    m_wide = wide;
    reload();
}

void CompanyScreen::reload()
{
    const std::optional<QString> id = m_local->companyId();
    // Raised even when no id is found, so the reply of a fetch still under way is dropped in that
    // case too.
    ++m_generation;
    m_company.reset();
    m_error.reset();
    m_missingId = !id;
    if (!id) {
        m_loading = false;
        render();
        return;
    }
    // An empty id counts as present: the service answers for it.
    fetch(*id);
}

// A QCoro task starts at once and runs on after its handle is dropped, so reload() calls this
// without waiting. The id is taken by value because reload()'s own copy is gone by the time the
// task resumes.
QCoro::Task<> CompanyScreen::fetch(QString id)
{
    QPointer<CompanyScreen> self(this);
    // The number this fetch belongs to, held in the coroutine while m_generation may move on.
    const int generation = m_generation;
    m_loading = true;
    render();
    std::optional<CompanyViewModel> company;
    std::optional<QString> error;
    // No caller awaits this task, so an exception is turned into text for the error view instead
    // of being passed on.
    try {
        auto getting = m_controller->get(std::move(id), ViewContext(this));
        company = co_await getting;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // The order matters: m_generation can't be read once the screen is gone. If this fetch is
    // number 3 and m_generation is now 4, a later reload() owns the state, m_loading included, and
    // nothing here may touch it.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    // Both can be empty, when the controller gives no company without throwing; render() then
    // shows the error view with "No data found".
    m_company = company;
    m_error = error;
    render();
}

void CompanyScreen::render()
{
    // The arrangement isn't known before the first resize, and that resize renders anyway.
    if (!m_laidOut)
        return;
    if (m_missingId)
        showMissingId();
    else if (m_loading)
        setContent(centred(new TProgressIndicator(36), this));
    else if (m_company)
        showCompany(*m_company);
    else
        showError(m_error);
}

void CompanyScreen::setContent(QWidget *content)
{
    // The scroll area takes ownership of the new content and deletes the old, so don't keep
    // pointers to widgets of an earlier view. The fill is turned off only afterwards because
    // setWidget() turns it on.
    m_scroll->setWidget(content); // the previous content goes
    // The scroll area fills what it is given with the window colour, darker than the
    // page in the dark theme: the page shows through instead.
    content->setAutoFillBackground(false);
}

void CompanyScreen::showMissingId()
{
    QLabel *label = plainLabel(QStringLiteral("Company ID not available"), this);
    label->setObjectName(QStringLiteral("companyIdMissing"));
    paint(label, ViewContextX::colorScheme(this).onSurface);
    setContent(centred(label, this));
}

void CompanyScreen::showCompany(const CompanyViewModel &company)
{
    auto *content = new QWidget(this);
    // The casts give both branches one common type, which the conditional operator needs.
    QBoxLayout *cards = m_wide ? static_cast<QBoxLayout *>(new QHBoxLayout(content))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(content));
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(gap);
    QWidget *profile = profileCard(company);
    QWidget *details = detailsCard(company);
    // Side by side the profile takes a third and the details two thirds.
    cards->addWidget(profile, m_wide ? 1 : 0, Qt::AlignTop);
    cards->addWidget(details, m_wide ? 2 : 0, Qt::AlignTop);
    // Stacked cards have no stretch of their own; this spacer takes the spare height and keeps
    // them together at the top.
    if (!m_wide)
        cards->addStretch(1);
    setContent(content);
}

QWidget *CompanyScreen::profileCard(const CompanyViewModel &company)
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // An icon of 40 with 20 of padding on either side is 80 across, so a radius of 40 rounds it
    // into a circle.
    auto *avatar = new TIcon({.icon = QStringLiteral("business"),
                              .size = 40,
                              .padding = QMarginsF(20, 20, 20, 20),
                              .color = scheme.onPrimaryContainer,
                              .backgroundColor = scheme.primaryContainer,
                              .borderRadius = 40},
                             body);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    QLabel *name = plainLabel(company.name, body);
    name->setObjectName(QStringLiteral("profileName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    name->setFont(ViewContextX::font(body, 20, QFont::Bold));
    paint(name, scheme.onSurface);
    column->addWidget(name);
    QLabel *code = plainLabel(company.code, body);
    code->setAlignment(Qt::AlignCenter);
    code->setFont(ViewContextX::font(body, 14, QFont::Medium));
    paint(code, scheme.primary.color());
    column->addWidget(code);
    column->addSpacing(8);
    column->addWidget(infoRow(QStringLiteral("Name"), company.name, body));
    // An unset description leaves the row out, while one that is set but empty still gets its row.
    if (company.description)
        column->addWidget(infoRow(QStringLiteral("Description"), *company.description, body));
    TCard *out = card(body, this);
    out->setObjectName(QStringLiteral("profileCard"));
    return out;
}

QWidget *CompanyScreen::detailsCard(const CompanyViewModel &company)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel *title = plainLabel(QStringLiteral("Company Details"), body);
    title->setFont(ViewContextX::font(body, 18, QFont::Bold));
    paint(title, ViewContextX::colorScheme(this).onSurface);
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(infoRow(QStringLiteral("Name"), company.name, body));
    column->addWidget(infoRow(QStringLiteral("Code"), company.code, body));
    if (company.description)
        column->addWidget(infoRow(QStringLiteral("Description"), *company.description, body));
    column->addSpacing(12);
    QPointer<CompanyScreen> self(this);
    // The action holds its own copy of the company, so the form opens with what this card shows,
    // whatever m_company has become by then.
    auto *updateButton = new TButton({.type = TButtonType::outline,
                                      .icon = QStringLiteral("edit"),
                                      .text = QStringLiteral("Update"),
                                      .onTap =
                                          [self, company] {
                                              if (self)
                                                  self->update(company);
                                          }},
                                     body);
    updateButton->setObjectName(QStringLiteral("updateCompany"));
    updateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(updateButton);
    TCard *out = card(body, this);
    out->setObjectName(QStringLiteral("detailsCard"));
    return out;
}

void CompanyScreen::showError(const std::optional<QString> &error)
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("companyError"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    column->addWidget(
        new TIcon({.icon = QStringLiteral("error_outline"), .size = 56, .color = scheme.error.color()}, box), 0,
        Qt::AlignHCenter);
    QLabel *heading = plainLabel(QStringLiteral("Company Not Available"), box);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(ViewContextX::font(box, 20, QFont::Bold));
    paint(heading, scheme.onSurface);
    column->addWidget(heading);
    // With an exception its text is shown; without one the fetch ended normally but brought no
    // company.
    QLabel *text = plainLabel(error ? QStringLiteral("Error: ") + *error : QStringLiteral("No data found"), box);
    text->setObjectName(QStringLiteral("companyErrorText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    paint(text, scheme.onSurfaceVariant);
    column->addWidget(text);
    QPointer<CompanyScreen> self(this);
    auto *retry = new TButton({.type = TButtonType::tonal,
                               .text = QStringLiteral("Try Again"),
                               .onTap =
                                   [self] {
                                       if (self)
                                           self->reload();
                                   }},
                              box);
    retry->setObjectName(QStringLiteral("tryAgain"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    setContent(centred(box, this));
}

// The company is taken by value: the button that holds the caller's copy can be deleted by a
// render while the dialog is still open.
QCoro::Task<> CompanyScreen::update(CompanyViewModel company)
{
    QPointer<CompanyScreen> self(this);
    // The form lives in this coroutine's frame, so it stays alive for as long as the dialog is
    // awaited.
    CompanyForm form(true, company);
    // A shared pointer of its own keeps the controller alive for a save that outlasts the screen.
    const auto controller = m_controller;
    // Saved from the open dialog: a refused save keeps it with what was typed.
    TFormService::Submit<CompanyForm> submit = [controller, company,
                                                self](CompanyForm &shown) -> QCoro::Task<bool> {
        auto updating = controller->update(company, shown.values(), ViewContext(self.data()));
        const std::optional<CompanyViewModel> updated = co_await updating;
        // No company back from the controller counts as a refused save.
        co_return updated.has_value();
    };
    auto showing = TFormService::show(ViewContext(this), &form, std::move(submit));
    CompanyForm *saved = co_await showing;
    // Without a returned form the page stays as it is. After a save the company is fetched anew
    // rather than taken from the controller's reply.
    if (saved && self)
        self->reload();
}
