/*
 * Builds the sign-in page and runs the sign-in. Return or the button leads to handleLogin, which
 * validates both fields, locks the page, awaits the login service and reports an authenticated
 * state through the callback. Colours and fonts are set in applyTheme, which runs once at
 * construction and again on theme changes. The card has no layout around it: placeCard sets its
 * geometry, and has to run after whatever changes the page's size, the fonts or the visible error
 * messages.
 */
#include "features/authentication/presentation/screens/login_page.h"

#include "core/enums/auth_state.h"
#include "features/authentication/data/models/login_request_model.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/authentication/presentation/services/validators.h"
#include "features/authentication/presentation/widgets/busy_ring.h"
#include "features/authentication/presentation/widgets/login_card.h"
#include "injection_container.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// Draws an icon-font glyph centred on a transparent pixmap and returns it as an icon.
QIcon glyphIcon(const QString &name, const QColor &color)
{
    QPixmap pixmap(QSize(40, 40));
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is changed and copied into the icon.
        QPainter painter(&pixmap);
        painter.setFont(TFonts::iconFont(40));
        painter.setPen(color);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, TIcons::glyph(name));
    }
    // Set after painting, so the drawing above works in plain pixels: 40 pixels at ratio 2 show as
    // 20 logical units.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The page re-applies its look on every theme or breakpoint change, and several arrive
// before the first frame; an unchanged sheet is not parsed and polished again.
void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// The platform draws the box from the window's colours, which leave it all but invisible
// on the dark card: the box is drawn in the scheme's onSurfaceVariant, filled and ticked in the
// primary colour once checked. The label, focus frame and keys stay the platform's.
class CheckBoxStyle : public QProxyStyle
{
public:
    // Only stores the colours. The caller must update the check box to see them.
    void setColors(const QColor &outline, const QColor &fill, const QColor &tick)
    {
        m_outline = outline;
        m_fill = fill;
        m_tick = tick;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Width and height are overridden together, which keeps the box square; the tick below
        // scales by the width alone.
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return 18;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A partly checked box counts as on too: it is filled like a checked one and differs only
        // in its mark.
        const bool on = option->state & (State_On | State_NoChange);
        // The 2-wide pen is centred on the outline, so one unit of inset on each side keeps the
        // stroke inside the given rectangle.
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(on ? m_fill : m_outline, 2));
        painter->setBrush(on ? QBrush(m_fill) : Qt::NoBrush);
        painter->drawRoundedRect(box, 3, 3);
        if (on) {
            painter->setPen(QPen(m_tick, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF o = box.topLeft();
            const double w = box.width();
            // The marks are fractions of the box width. An 18 by 18 rectangle leaves a box 16
            // wide, so the tick runs from (3.52, 8.32) down to (6.72, 11.52) and up to (12.48,
            // 4.8), counted from the box's corner. The partly checked dash runs level from 4 to 12
            // at height 8.
            if (option->state & State_On)
                painter->drawPolyline(QPolygonF{o + QPointF(w * 0.22, w * 0.52), o + QPointF(w * 0.42, w * 0.72),
                                                o + QPointF(w * 0.78, w * 0.30)});
            else
                painter->drawLine(o + QPointF(w * 0.25, w * 0.5), o + QPointF(w * 0.75, w * 0.5));
        }
        painter->restore();
    }

private:
    QColor m_outline;
    QColor m_fill;
    QColor m_tick;
};

// Makes a hidden message line. Plain text keeps markup in a message from being interpreted, and
// word wrap lets a long one grow downwards, which makes the card's height depend on its width.
QLabel *errorLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->hide();
    return label;
}
} // namespace

LoginPage::LoginPage(std::function<void()> onAuthStateChanged, QWidget *parent)
    : QWidget(parent),
      m_onAuthStateChanged(std::move(onAuthStateChanged)),
      m_loginService(sl().get<LoginService>())
{
    setObjectName(QStringLiteral("loginPage"));
    m_card = new LoginCard(this);
    auto *column = new QVBoxLayout(m_card);
    // The card widget is larger than its visible body by the shadow margin, so the content starts
    // 24 units inside the body.
    const int inset = LoginCard::shadowMargin + 24;
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(6);

    m_title = new QLabel(QStringLiteral("Tallyvane"), m_card);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(18);

    m_usernameLabel = new QLabel(QStringLiteral("User Name"), m_card);
    m_username = new QLineEdit(m_card);
    m_username->setObjectName(QStringLiteral("usernameField"));
    m_username->setPlaceholderText(QStringLiteral("User Name"));
    m_username->setAccessibleName(QStringLiteral("User Name"));
    m_usernameLabel->setBuddy(m_username);
    m_usernameError = errorLabel(m_card);
    column->addWidget(m_usernameLabel);
    column->addWidget(m_username);
    column->addWidget(m_usernameError);
    column->addSpacing(10);

    m_passwordLabel = new QLabel(QStringLiteral("Password"), m_card);
    m_password = new QLineEdit(m_card);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setAccessibleName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordLabel->setBuddy(m_password);
    m_eye = m_password->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("passwordToggle"));
    m_passwordError = errorLabel(m_card);
    column->addWidget(m_passwordLabel);
    column->addWidget(m_password);
    column->addWidget(m_passwordError);
    column->addSpacing(10);

    m_rememberMe = new QCheckBox(QStringLiteral("Remember Me"), m_card);
    m_rememberMe->setObjectName(QStringLiteral("rememberMe"));
    m_rememberMeStyle = new CheckBoxStyle;
    // QWidget::setStyle does not take ownership, so the check box is made the style's parent and
    // deletes it.
    m_rememberMeStyle->setParent(m_rememberMe);
    m_rememberMe->setStyle(m_rememberMeStyle);
    column->addWidget(m_rememberMe);
    column->addSpacing(14);

    m_login = new QPushButton(QStringLiteral("Log in"), m_card);
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_login->setCursor(Qt::PointingHandCursor);
    m_login->setMinimumHeight(44);
    // Return presses a focused "Log in" as Space does, outside a dialog too.
    m_login->setAutoDefault(true);
    // The layout sits inside the button, which centres the ring where the label was.
    auto *ringRow = new QHBoxLayout(m_login);
    ringRow->setContentsMargins(0, 0, 0, 0);
    m_ring = new BusyRing(m_login);
    m_ring->hide();
    ringRow->addWidget(m_ring, 0, Qt::AlignCenter);
    column->addWidget(m_login);

    connect(m_username, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { handleLogin(); });
    connect(m_login, &QPushButton::clicked, this, [this] { handleLogin(); });
    connect(m_eye, &QAction::triggered, this, [this] { setPasswordHidden(!m_passwordHidden); });

    new TThemeWatcher(this, [this] { applyTheme(); });
    // The first look is applied here, without waiting for a change.
    applyTheme();
}

// Checks both fields before deciding, so both messages can show at once, and a field that now
// passes loses its old message. Returns true only when neither has one.
bool LoginPage::validate()
{
    const auto show = [](QLabel *label, const std::optional<QString> &message) {
        label->setText(message.value_or(QString()));
        label->setVisible(message.has_value());
    };
    const auto user = Validators::validateUsername(m_username->text());
    const auto password = Validators::validatePassword(m_password->text());
    show(m_usernameError, user);
    show(m_passwordError, password);
    // Messages that appear or vanish change the card's height.
    placeCard();
    return !user && !password;
}

// Runs one sign-in from the fields to the resulting state. The signal handlers drop the returned
// task; the coroutine goes on by itself after its first suspension.
QCoro::Task<> LoginPage::handleLogin()
{
    // Return in the password field while a sign-in runs must not start another.
    if (m_busy || !validate())
        co_return;
    setBusy(true);
    // The page can be deleted while the service is awaited. The guarded pointer turns null then,
    // and no member may be touched after that.
    QPointer<LoginPage> self(this);
    LoginRequestModel request{m_username->text(), m_password->text(), m_rememberMe->isChecked()};
    const AuthState state = co_await m_loginService->login(std::move(request), ViewContext(this));
    // A successful sign-in replaces this page.
    if (!self)
        co_return;
    // Any other state leaves the callback alone, and the page becomes usable again below.
    if (state == AuthState::authenticated && m_onAuthStateChanged)
        m_onAuthStateChanged();
    setBusy(false);
}

// Switches the button between its label and the ring, and sets m_busy, the flag handleLogin tests.
// The signal goes out last, when the page already shows the new state.
void LoginPage::setBusy(bool busy)
{
    m_busy = busy;
    m_login->setEnabled(!busy);
    m_login->setText(busy ? QString() : QStringLiteral("Log in"));
    m_ring->setVisible(busy);
    emit busyChanged(busy);
}

// Changes how the password is shown, then reapplies the theme, which also picks the matching eye
// icon and tooltip.
void LoginPage::setPasswordHidden(bool hidden)
{
    m_passwordHidden = hidden;
    m_password->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    applyTheme();
}

// Brings fonts, style sheets and colours in line with the current scheme. It can be repeated at
// will: unchanged sheets and an unchanged eye icon are skipped.
void LoginPage::applyTheme()
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    m_title->setFont(ViewContextX::font(this, 32, QFont::Bold));
    const QFont body = ViewContextX::font(this, 14, QFont::Normal);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_usernameLabel, m_username, m_passwordLabel,
                                                            m_password, m_rememberMe, m_login})
        widget->setFont(body);
    m_usernameError->setFont(ViewContextX::font(this, 12, QFont::Normal));
    m_passwordError->setFont(ViewContextX::font(this, 12, QFont::Normal));

    const QString field = QStringLiteral(
                              "QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 10px 12px;"
                              " background: transparent; color: %2; }"
                              "QLineEdit:focus { border: 2px solid %3; }")
                              .arg(scheme.outline.name(), scheme.onSurface.name(), scheme.primary.color().name());
    setStyleSheetIfChanged(m_username, field);
    setStyleSheetIfChanged(m_password, field);
    const QString error = QStringLiteral("color: %1;").arg(scheme.error.color().name());
    setStyleSheetIfChanged(m_usernameError, error);
    setStyleSheetIfChanged(m_passwordError, error);
    // The disabled button keeps the primary background, so the ring, drawn in onPrimary, stands
    // out during a sign-in. The hover shade divides the colour's brightness by 1.1, so 220 becomes
    // 200.
    setStyleSheetIfChanged(
        m_login, QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                " padding: 10px; font-weight: 600; }"
                                "QPushButton:hover { background: %3; }"
                                "QPushButton:disabled { background: %1; }"
                                // The platform's dotted frame is lost on the primary colour.
                                "QPushButton:focus { border: 2px solid %4; outline: none; }")
                     .arg(scheme.primary.color().name(), scheme.onPrimary.name(),
                          scheme.primary.color().darker(110).name(), scheme.onSurface.name()));
    m_ring->setColor(scheme.onPrimary);
    // The cast holds because the constructor puts a CheckBoxStyle there. It must stay so if the
    // style is ever replaced.
    static_cast<CheckBoxStyle *>(m_rememberMeStyle)
        ->setColors(scheme.onSurfaceVariant, scheme.primary.color(), scheme.onPrimary);
    m_rememberMe->update();
    const QString eye = m_passwordHidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
    const QColor eyeColor = scheme.onSurfaceVariant;
    // The icon is drawn anew only when its glyph or its colour differs from the last one.
    if (eye != m_eyeGlyph || eyeColor != m_eyeColor) {
        m_eyeGlyph = eye;
        m_eyeColor = eyeColor;
        m_eye->setIcon(glyphIcon(eye, eyeColor));
    }
    m_eye->setToolTip(m_passwordHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
    // New fonts can change the height the card needs.
    placeCard();
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void LoginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page opens ready for typing the user name, also when a sign-out brings it back.
    // Set once it is in its window: focus given before the page was placed there is lost.
    if (!m_focusPlaced) {
        // Done on the first show only, so a later show leaves the focus where the user had it.
        m_focusPlaced = true;
        m_username->setFocus(Qt::OtherFocusReason);
    }
}

// Centres the card and gives it the height its content needs at the chosen width.
void LoginPage::placeCard()
{
    const int available = width();
    // Above 600 the body is fixed at 400; up to 600 it takes nine tenths. A page 601 wide gives
    // 400, one 600 wide gives 540, and one 320 wide gives 288.
    const int cardWidth = available > 600 ? 400 : int(available * 0.9);
    const int outer = cardWidth + 2 * LoginCard::shadowMargin;
    // A layout whose height does not depend on its width answers -1, and the size hint is used
    // instead.
    const int height = m_card->layout()->heightForWidth(outer) > 0 ? m_card->layout()->heightForWidth(outer)
                                                                   : m_card->sizeHint().height();
    // On a page shorter than the card the top stays at 0, so the overflow is cut off at the bottom
    // and the title stays in view.
    m_card->setGeometry((available - outer) / 2, std::max(0, (this->height() - height) / 2), outer, height);
}
