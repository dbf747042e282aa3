#pragma once

class ServiceLocator;

// Registers the processing-stock feature: data source, repository, use cases and
// controller, each a lazy singleton.
void iniWorkOrderTempStocksModuleInjection(ServiceLocator &sl);
