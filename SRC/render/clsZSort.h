// clsZSort.h -- depth sort of the particles' drawing order.
//
// Stand-in: only the class-level link to the preferences. The full sorter
// replaces this unit.
#pragma once

class Preference_cls;

class ZSort_cls {
public:
    // The preferences (depth-sort precision), set once by the central
    // controller; null before.
    static Preference_cls* mspCPreferenceLink;
};
