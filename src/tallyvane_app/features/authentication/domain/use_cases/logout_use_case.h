#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

class PreferenceStore;

// Signing out forgets everything stored for the user: the whole preference store and
// the server endpoint setting.
class LogoutUseCase
{
public:
    explicit LogoutUseCase(std::shared_ptr<PreferenceStore> preferences);

    QCoro::Task<> execute();

private:
    std::shared_ptr<PreferenceStore> m_preferences;
};
