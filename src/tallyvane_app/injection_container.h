#pragma once

#include "core/utils/service_locator.h"

#include <qcoro/qcorotask.h>

// The run's one service locator; every lookup of the program reaches this instance.
ServiceLocator &sl();

// Registers the preference store, the API client and every feature module, once per
// run, before the first lookup. Registers only: nothing is constructed here.
QCoro::Task<> initializeDependencies();
