#pragma once

class ServiceLocator;

// Registers the reader readings: data source, repository, use cases and controller.
void iniReaderReadingModuleInjection(ServiceLocator &sl);
