#pragma once

#include "features/company/presentation/view_models/company_view_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AuthenticationLocalDataSource;
class CompanyController;
class QScrollArea;

// The "Company" page: the signed-in user's own company, with an update form.
class CompanyScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyScreen(QWidget *parent = nullptr);
    ~CompanyScreen() override;

    // Fetches the company again and shows what comes back.
    void reload();
    // The company shown, none while loading or when none came.
    const std::optional<CompanyViewModel> &company() const { return m_company; }
    bool isLoading() const { return m_loading; }
    // Side by side from 800 wide, stacked below.
    bool isWide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> fetch(QString id);
    QCoro::Task<> update(CompanyViewModel company);
    // Draws the current state again: after a fetch, a change of arrangement or of theme.
    void render();
    void setContent(QWidget *content);
    void showMissingId();
    void showCompany(const CompanyViewModel &company);
    void showError(const std::optional<QString> &error);
    QWidget *profileCard(const CompanyViewModel &company);
    QWidget *detailsCard(const CompanyViewModel &company);

    std::shared_ptr<AuthenticationLocalDataSource> m_local;
    std::shared_ptr<CompanyController> m_controller;
    QScrollArea *m_scroll = nullptr;
    std::optional<CompanyViewModel> m_company;
    std::optional<QString> m_error; // an exception that escaped the controller
    bool m_missingId = false;
    bool m_loading = false;
    bool m_wide = false;
    bool m_laidOut = false;
    int m_generation = 0; // a reply for an older fetch is dropped
};
