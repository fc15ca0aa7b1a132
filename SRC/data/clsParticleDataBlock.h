// clsParticleDataBlock.h -- the per-particle arrays of one snapshot.
//
// Stand-in: only the class-level link to the data loader. The full data
// block replaces this unit.
#pragma once

class DataLoader_cls;

class PDataBlock_cls {
public:
    // The data loader, set once by the central controller; null before.
    static DataLoader_cls* mspCDataLoaderLink;
};
