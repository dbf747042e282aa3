/*
 * Sets up one application page against a scripted back end and offers helpers to find and operate
 * what it shows. initializeApp() runs first, then a fixture registers the services and default
 * routes, and open() hands its new page to show(). The ScreenTest helpers search the live widget
 * tree, so a pointer they return lasts only as long as the page's widgets do.
 */
#include "screen_fixture.h"

#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"

#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"

#include <QLabel>
#include <QtTest>

#include <qcoro/qcorotask.h>

void ScreenFixture::initializeApp()
{
    // The leading :: reaches the application's function, which the member of the same name hides.
    // waitFor() runs an event loop until the task is done.
    QCoro::waitFor(::initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

ScreenFixture::ScreenFixture(TestBackend &backend) : m_backend(backend)
{
    AuthTestKit::registerAgainst(m_backend);
    // These routes replace any the test set earlier for the same paths, so a test that needs
    // entries in a lookup list sets its route after creating the fixture.
    const ScriptedResponse empty = ScriptedResponse::json(RecordScreenKit::page(nlohmann::ordered_json::array()));
    for (const QString &path : {workCentresPath, workOrdersPath, tradesPersonsPath, classificationsPath})
        m_backend.on("POST", path, empty);
}

// Members go in reverse order: the page first, while the toast recorder and the preferences it may
// use still exist.
ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::show(std::unique_ptr<QWidget> screen, QSize size)
{
    // A page still open is destroyed here, before the new one is shown.
    m_screen = std::move(screen);
    m_screen->resize(size);
    m_screen->show();
    // A failed check leaves only this function; open() still returns the page.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

namespace ScreenTest {

bool showsText(const QWidget &root, const QString &text)
{
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        // Visibility is judged relative to root, so this also works while root itself is hidden.
        if (label->isVisibleTo(&root) && label->text() == text)
            return true;
    }
    // Table rows paint their text cells.
    for (const TTableCellsRow *row : root.findChildren<TTableCellsRow *>()) {
        if (row->isVisibleTo(&root) && row->texts().contains(text))
            return true;
    }
    return false;
}

TButton *buttonNamed(QWidget *root, const QString &name)
{
    if (root)
        for (TButton *b : root->findChildren<TButton *>(name))
            if (b->isVisibleTo(root))
                return b;
    return nullptr;
}

// Here root must not be null, unlike in buttonNamed(). The row has to be shown, but the button
// itself is not checked for visibility.
TButton *rowAction(QWidget *root, const QString &key, const QString &name)
{
    for (TCrudRowActions *actions : root->findChildren<TCrudRowActions *>())
        if (actions->isVisibleTo(root) && actions->row() == key)
            for (TButton *b : actions->buttons())
                if (b->accessibleName() == name)
                    return b;
    return nullptr;
}

void applyFilter(ProcessingFilterRow *row, const QString &filter)
{
    QVERIFY(row);
    // Midnight local time, so the day depends on the process time zone.
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    // The cast must name the select's exact template type; otherwise it gives null and
    // chooseFirst() fails its check.
    if (filter == QLatin1String("workOrder"))
        chooseFirst(dynamic_cast<TSelect<ProcessingFilterChoice, QString, QString> *>(row->workOrderField()));
    else if (filter == QLatin1String("startDate"))
        dynamic_cast<TDatePicker *>(row->startDateField())->selectDate(day);
    else if (filter == QLatin1String("endDate"))
        dynamic_cast<TDatePicker *>(row->endDateField())->selectDate(day);
    else
        QFAIL("no such filter");
}

nlohmann::ordered_json workOrder(const std::string &number)
{
    // Only the id and number vary: "7" gives the id "id-7" and the number "7".
    return nlohmann::ordered_json{{"workOrderId", "id-" + number},
                                  {"number", number},
                                  {"numberDigit", 1},
                                  {"description", "Pump"},
                                  {"companyId", "c-1"}};
}

} // namespace ScreenTest
