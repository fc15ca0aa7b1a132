// clsZSort.h -- depth sort of the particles' drawing order.
//
// Stand-in: the drawing-order entry and the class-level link to the
// preferences. The full sorter replaces this unit.
#pragma once

class Preference_cls;

// One entry of a drawing order: a particle, stick or copy index, its sort
// key (ascending order) and its weight (1 until a weighting lowers it).
class ArrayAndIndex_cls {
public:
    bool operator<(const ArrayAndIndex_cls& other) const { return mKey < other.mKey; }

    int mIndex = 0;
    float mKey = 0.0f;
    float mWeight = 1.0f;
};

class ZSort_cls {
public:
    // The preferences (depth-sort precision), set once by the central
    // controller; null before.
    static Preference_cls* mspCPreferenceLink;
};
