#pragma once

#include <QString>

// The company page of the signed-in user: "/companies" for a super-user, "/company" for
// every other role.
QString companyRoute();
