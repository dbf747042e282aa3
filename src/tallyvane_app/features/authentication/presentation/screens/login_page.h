#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class BusyRing;
class LoginService;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProxyStyle;
class QPushButton;

// The sign-in page: a centred card with the user name, the password, "Remember Me" and
// "Log in". Messages about the outcome come from the sign-in service and the API client.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(std::function<void()> onAuthStateChanged = {}, QWidget *parent = nullptr);

    QLineEdit *usernameField() const { return m_username; }
    QLineEdit *passwordField() const { return m_password; }
    QAction *passwordToggle() const { return m_eye; }
    QCheckBox *rememberMeBox() const { return m_rememberMe; }
    QPushButton *loginButton() const { return m_login; }
    QLabel *usernameError() const { return m_usernameError; }
    QLabel *passwordError() const { return m_passwordError; }
    QWidget *card() const { return m_card; }

    bool isBusy() const { return m_busy; }
    bool isPasswordHidden() const { return m_passwordHidden; }

    // Validates, then signs in; a second call while one runs does nothing.
    QCoro::Task<> handleLogin();

signals:
    void busyChanged(bool busy);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool validate();
    void setBusy(bool busy);
    void setPasswordHidden(bool hidden);
    void applyTheme();
    void placeCard();

    std::function<void()> m_onAuthStateChanged;
    std::shared_ptr<LoginService> m_loginService;
    QWidget *m_card;
    QLabel *m_title;
    QLabel *m_usernameLabel;
    QLineEdit *m_username;
    QLabel *m_usernameError;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QAction *m_eye;
    QString m_eyeGlyph; // the icon m_eye shows, drawn in m_eyeColor
    QColor m_eyeColor;
    QLabel *m_passwordError;
    QCheckBox *m_rememberMe;
    QProxyStyle *m_rememberMeStyle; // draws its box in the scheme's colours
    QPushButton *m_login;
    BusyRing *m_ring;
    bool m_busy = false;
    bool m_passwordHidden = true;
    bool m_focusPlaced = false;
};
