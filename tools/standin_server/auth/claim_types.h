#pragma once

// Token claim names the client looks up: the standard .NET identity claim-type URIs.
namespace ClaimTypes {

inline constexpr char role[] = "http://schemas.microsoft.com/ws/2008/06/identity/claims/role";
inline constexpr char nameIdentifier[] = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/nameidentifier";
inline constexpr char name[] = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/name";
inline constexpr char companyId[] = "CompanyId";
inline constexpr char expiry[] = "exp";
// Changes with the password, so a token ends when the password it was issued under does.
inline constexpr char securityStamp[] = "AspNet.Identity.SecurityStamp";

} // namespace ClaimTypes
