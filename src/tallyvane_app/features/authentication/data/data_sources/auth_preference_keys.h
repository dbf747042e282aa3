#pragma once

#include <QString>

// Preference keys of the stored sign-in. "token", "refresh_token" and "user_data" hold
// text protected with DataProtector; the rest is plain.
namespace AuthPreferenceKeys {
inline const QString token = QStringLiteral("token");
inline const QString refreshToken = QStringLiteral("refresh_token");
inline const QString refreshTokenExpiry = QStringLiteral("refresh_token_expiry");
inline const QString tokenExpiry = QStringLiteral("token_expiry");
inline const QString userRole = QStringLiteral("user_role");
inline const QString userName = QStringLiteral("user_name");
inline const QString userId = QStringLiteral("user_id");
inline const QString companyId = QStringLiteral("company_id");
inline const QString userData = QStringLiteral("user_data");
inline const QString userPermissions = QStringLiteral("user_permissions");
inline const QString isAuthenticated = QStringLiteral("isAuthenticated");
} // namespace AuthPreferenceKeys

// Claim types of the token, by their full .NET identity-model URIs.
namespace TokenClaims {
inline const char *role = "http://schemas.microsoft.com/ws/2008/06/identity/claims/role";
inline const char *nameIdentifier = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/nameidentifier";
inline const char *name = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/name";
inline const char *companyId = "CompanyId";
inline const char *expiry = "exp";
} // namespace TokenClaims
