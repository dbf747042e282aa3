#pragma once

#include "record_screen_kit.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>

// One page of the application against a scripted back end: a private preference store,
// the run's services pointed at the back end, the lookup lists of the filter and form
// selects answering empty pages unless a test routes them, the toasts recorded, and the
// page shown at a chosen size.
class ScreenFixture
{
public:
    static inline const QString workCentresPath = QStringLiteral("/api/WorkCentres/pagination");
    static inline const QString workOrdersPath = QStringLiteral("/api/WorkOrders/pagination");
    static inline const QString tradesPersonsPath = QStringLiteral("/api/TradesPersons/pagination");
    static inline const QString classificationsPath = QStringLiteral("/api/Classifications/pagination");

    // Once per test program, before the first fixture.
    static void initializeApp();

    explicit ScreenFixture(TestBackend &backend);
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    template<class Screen>
    Screen &open(QSize size = QSize(1280, 800))
    {
        auto screen = std::make_unique<Screen>();
        Screen &shown = *screen;
        show(std::move(screen), size);
        return shown;
    }
    // Leaves the page, as the menu does when another page is chosen.
    void close() { m_screen.reset(); }

    TestBackend &backend() { return m_backend; }
    ToastRecorder &toasts() { return m_toasts; }
    QString prefsDir() const { return m_prefs.dir(); }

private:
    void show(std::unique_ptr<QWidget> screen, QSize size);

    TestBackend &m_backend;
    TestPreferences m_prefs;
    ToastRecorder m_toasts;
    std::unique_ptr<QWidget> m_screen;
};

class ProcessingFilterRow;
class TButton;

// What a user finds on a page, beside RecordScreenKit's dialog steps.
namespace ScreenTest {
// Whether root shows a label with exactly this text.
bool showsText(const QWidget &root, const QString &text);
// The shown button with this object name under root.
TButton *buttonNamed(QWidget *root, const QString &name);
// The row action `name` of the shown table row whose key is `key`.
TButton *rowAction(QWidget *root, const QString &key, const QString &name);
// Sets one filter of a processing page as its user would: "workOrder" picks the
// first work order of the select's list, "startDate" and "endDate" pick 5 March 2024.
void applyFilter(ProcessingFilterRow *row, const QString &filter);
// A work order as the lookup list of the filter row serves it.
nlohmann::ordered_json workOrder(const std::string &number);

// Picks the first item of a select once its list has loaded, as a tap on it does.
template<class Select>
void chooseFirst(Select *select)
{
    QVERIFY(select);
    QTRY_VERIFY(!select->listController()->state().displayItems.isEmpty());
    select->selectItem(select->listController()->state().displayItems.first());
}
} // namespace ScreenTest
