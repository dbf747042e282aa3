#pragma once

class ServiceLocator;

// Binds the selects a record form shows of another feature's records: the trades
// persons' work centres and the users' companies. Once the modules are registered.
void bindRecordLookups(ServiceLocator &sl);
