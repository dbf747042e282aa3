#pragma once

#include "qo_widgets/helpers/router/t_router.h"

#include <QString>

class QWidget;

// The program's one router, made on first use: the sign-in page, and one shell route that
// wraps every other page in the page layout. Signed-out users are sent to "/login", a
// signed-in user from "/login" to their landing page (landingRoute). Throws std::invalid_argument
// ("TLayout: ...") when the navigation tree is malformed.
TRouter &router();

// Checks the menu tree as the layout will resolve it; throws like router().
void checkNavigationTree();

// The redirect rule alone: where a location leads for the current sign-in state.
std::optional<QString> redirectFor(const TRouterState &state);

// The shell's builder: the page layout with the menu, the profile picture, the profile
// button and the logout action of the signed-in user.
QWidget *getLayout(const TRouterState &state);

// Signs out through the sign-in service; not awaited.
void logout(QWidget *context);
