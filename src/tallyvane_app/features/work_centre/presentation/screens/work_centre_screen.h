#pragma once

#include "features/work_centre/presentation/forms/work_centre_form.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class TSwitch;
class WorkCentreController;

// The home page, "WorkCentre": work centres, active and archived, each with a switch
// that makes it the default. A switch shows the row's flag again when its request
// fails, and takes no second tap while its request runs; a new default turns the
// old one's switch off.
class WorkCentreScreen : public TCrudScreen<WorkCentreViewModel, WorkCentreForm>
{
    Q_OBJECT
public:
    explicit WorkCentreScreen(QWidget *parent = nullptr);
    // Defined with the page: inline, it would make the record table again wherever a page is destroyed.
    ~WorkCentreScreen() override;

    const std::shared_ptr<WorkCentreController> &controller() const { return m_controller; }

private:
    QWidget *defaultSwitch(const WorkCentreViewModel &row, QWidget *parent);
    static QCoro::Task<> switchDefault(QPointer<WorkCentreScreen> self, WorkCentreViewModel row, bool flag,
                                       QPointer<TSwitch> toggle);
    // Shows every other shown row's default switch off.
    void clearOtherDefaults(const QString &id);

    std::shared_ptr<WorkCentreController> m_controller;
};
