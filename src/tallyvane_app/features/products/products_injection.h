#pragma once

class ServiceLocator;

// The product data source, repository, use cases and controller.
void initProductModuleInjection(ServiceLocator &sl);
