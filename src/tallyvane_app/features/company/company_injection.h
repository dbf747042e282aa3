#pragma once

class ServiceLocator;

// The company data source, repository and use cases, and the company controller as a
// factory.
void initCompanyModuleInjection(ServiceLocator &sl);
