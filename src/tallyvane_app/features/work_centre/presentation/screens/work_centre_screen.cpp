/*
 * Builds the work-centre page: columns and forms for the shared table screen, plus a switch cell
 * for each row's default flag. A tap runs switchDefault, which locks the switch, asks the
 * controller, then writes the stored record into its list and clears the flag on other rows. The
 * callbacks and the coroutine hold the page by QPointer, since it can be destroyed while a request
 * runs.
 */
#include "features/work_centre/presentation/screens/work_centre_screen.h"

#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "injection_container.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QVBoxLayout>

namespace {
// Starts from the switch's present config, so its size and callback survive the change.
void showOnSwitch(TSwitch *toggle, bool on, bool disabled)
{
    TSwitch::Config c = toggle->config();
    c.value = on;
    c.disabled = disabled;
    toggle->setConfig(c);
}
} // namespace

WorkCentreScreen::WorkCentreScreen(QWidget *parent)
    : TCrudScreen(parent), m_controller(sl().get<WorkCentreController>())
{
    using Row = WorkCentreViewModel;
    QPointer<WorkCentreScreen> self(this);
    Header isDefault;
    isDefault.title = QStringLiteral("is default");
    isDefault.alignment = Qt::AlignCenter;
    isDefault.builder = [self](const Item &item, int, QWidget *parent) -> QWidget * {
        return self ? self->defaultSwitch(item.data(), parent) : new QWidget(parent);
    };

    Shape shape;
    shape.headers = {
        column(QStringLiteral("Name"), [](const Row &r) { return r.name; }),
        column(QStringLiteral("Code"), [](const Row &r) { return r.code; }),
        column(QStringLiteral("Description"), [](const Row &r) { return r.description.value_or(QString()); }),
        isDefault};
    // The id is the row key; switchDefault and clearOtherDefaults find and compare rows by it.
    shape.key = [](const Row &r) { return r.id; };
    shape.createForm = [] { return std::make_unique<WorkCentreForm>(); };
    shape.editForm = [](const Row &r) { return std::make_unique<WorkCentreForm>(true, r); };
    build(m_controller, std::move(shape));
}

WorkCentreScreen::~WorkCentreScreen() = default;

QWidget *WorkCentreScreen::defaultSwitch(const WorkCentreViewModel &row, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    TSwitch::Config c;
    c.value = row.isDefault;
    c.size = TInputSize::sm;
    // A cell drawn again while its request runs stays locked.
    c.disabled = m_controller->isSettingDefault(row.id);
    auto *toggle = new TSwitch(c, cell);
    toggle->setObjectName(QStringLiteral("defaultSwitch"));
    toggle->setAccessibleName(QStringLiteral("is default"));
    QPointer<WorkCentreScreen> self(this);
    QPointer<TSwitch> guard(toggle);
    // The callback needs a pointer to the switch, so it is added by a second setConfig once the
    // switch exists. The row is captured by value because the reference may not outlive this call.
    c.onValueChanged = [self, row, guard](const std::optional<bool> &value) {
        if (self)
            switchDefault(self, row, value.value_or(false), guard);
    };
    toggle->setConfig(c);
    box->addWidget(toggle, 0, Qt::AlignTop | Qt::AlignHCenter);
    return cell;
}

// When B becomes the default in place of A, B's id is passed: B is skipped, A is rewritten with
// isDefault false, and rows already off are left alone. Both lists are walked, as the old default
// may be in either.
void WorkCentreScreen::clearOtherDefaults(const QString &id)
{
    for (ListController *list : {activeList(), archiveList()}) {
        if (!list)
            continue;
        for (const auto &item : list->state().displayItems) {
            if (item.key() == id || !item.data().isDefault)
                continue;
            WorkCentreViewModel cleared = item.data();
            cleared.isDefault = false;
            list->updateItemByKey(item.key(), cleared);
        }
    }
}

QCoro::Task<> WorkCentreScreen::switchDefault(QPointer<WorkCentreScreen> self, WorkCentreViewModel row, bool flag,
                                              QPointer<TSwitch> toggle)
{
    // This copy keeps the controller alive until the request ends, even when the page is gone.
    const std::shared_ptr<WorkCentreController> controller = self->m_controller;
    // Checked here as well as in the controller, whose empty result would be taken for a failure
    // below and unlock the switch.
    if (controller->isSettingDefault(row.id)) {
        if (toggle)
            showOnSwitch(toggle, row.isDefault, true);
        co_return;
    }
    if (toggle)
        showOnSwitch(toggle, flag, true);
    auto setting = controller->setDefault(row, flag, ViewContext(self.data()));
    const std::optional<WorkCentreViewModel> stored = co_await setting;
    // The page may have been destroyed during the wait; its lists must not be touched then.
    if (!self)
        co_return;
    if (stored) {
        if (ListController *list = self->listOf(row.id))
            list->updateItemByKey(row.id, *stored);
        // There is one default: the one it took over from is shown off at once.
        if (stored->isDefault)
            self->clearOtherDefaults(row.id);
    }
    // A failed request leaves the row as it was shown.
    if (toggle)
        showOnSwitch(toggle, stored ? stored->isDefault : row.isDefault, false);
}
