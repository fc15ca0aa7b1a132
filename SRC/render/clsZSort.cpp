// clsZSort.cpp -- depth sort of the particles' drawing order.
#include "render/clsZSort.h"

Preference_cls* ZSort_cls::mspCPreferenceLink = nullptr;
