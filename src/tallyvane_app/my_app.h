#pragma once

#include <QMainWindow>

class TRouterView;

// The root view: the window with the router's pages, the light and dark themes, the theme
// mode the user chose (changes fade over 200 ms), the one locale, and the size and
// position the window had last time.
class MyApp : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int themeChangeMs = 200;

    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    TRouterView *routerView() const { return m_view; }

    // The window's place is kept outside the preference store: signing out keeps it.
    static QString geometryKey();
    static QString maximizedKey();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fadeOutOldTheme();
    void restorePlace();
    void saveGeometryNow();

    TRouterView *m_view;
    bool m_painted = false;
};
