#pragma once

#include <QString>

// The sign-in state the router's redirect reads. failed counts as not signed in.
enum class AuthState { initial, authenticated, failed };

namespace AuthStateX {

// The console form, "AuthState.authenticated".
inline QString name(AuthState state)
{
    switch (state) {
    case AuthState::authenticated: return QStringLiteral("AuthState.authenticated");
    case AuthState::failed: return QStringLiteral("AuthState.failed");
    case AuthState::initial: break;
    }
    return QStringLiteral("AuthState.initial");
}

} // namespace AuthStateX
