#pragma once

class ServiceLocator;

// The sign-in classes and the signed-in user's profile road. Registers only.
void authenticationModule(ServiceLocator &locator);
