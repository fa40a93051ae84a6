#include "app/globals/KivGlobals.h"

void KivGlobals::startEngines() {}

void KivGlobals::stopEngines() {}
