#pragma once

class ServiceLocator;

// The work-centre data source, repository, use cases and controller.
void iniWorkCentreModuleInjection(ServiceLocator &sl);
