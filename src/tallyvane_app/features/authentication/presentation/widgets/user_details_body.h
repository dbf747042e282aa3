#pragma once

#include "core/utils/dat_download_location_service.h"
#include "features/authentication/presentation/view_models/user_view_model.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QVBoxLayout;

// The profile popup's content: the user's details, the two export folders and the
// profile, password and company buttons. Rebuilt whenever a value changes.
class UserDetailsBody : public QWidget
{
    Q_OBJECT
public:
    struct State
    {
        UserViewModel user;
        QString companyRoute;
        QString timesFolder;
        QString stockFolder;
    };

    UserDetailsBody(State state, std::function<void()> closePopup, QWidget *parent = nullptr);

    const State &state() const { return m_state; }

    QCoro::Task<> browse(DatDownloadType type, QString label);
    QCoro::Task<> editProfile();
    QCoro::Task<> changePassword();
    void openCompany();

private:
    void rebuild();
    QWidget *detailRow(const QString &label, const std::optional<QString> &value);
    QWidget *folderField(const QString &label, DatDownloadType type, const QString &folder);

    State m_state;
    std::function<void()> m_closePopup;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout;
};
