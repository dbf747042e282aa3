#pragma once

class ServiceLocator;

// Registers the securities: data source, repository, use cases and controller.
void iniSecurityModuleInjection(ServiceLocator &sl);
