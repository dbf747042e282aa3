#include "injection_container.h"
