#pragma once

class ServiceLocator;

// Registers the operator trades persons: data source, repository, use cases and controller.
void iniOperatorTradesPersonModuleInjection(ServiceLocator &sl);
