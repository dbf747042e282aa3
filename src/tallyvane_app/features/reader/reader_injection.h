#pragma once

class ServiceLocator;

// The reader data source, repository, use cases and controller.
void iniReaderModuleInjection(ServiceLocator &sl);
