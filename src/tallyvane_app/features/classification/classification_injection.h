#pragma once

class ServiceLocator;

// The activity-type data source, repository, use cases and controller.
void iniClassificationModuleInjection(ServiceLocator &sl);
