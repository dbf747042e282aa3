#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// Opens the signed-in user's profile popup over the context's window; a user that cannot
// be loaded shows "Failed to load user details" and no popup.
QCoro::Task<> showUserDetails(QWidget *context);
