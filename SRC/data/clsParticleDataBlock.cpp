// clsParticleDataBlock.cpp -- the per-particle arrays of one snapshot.
#include "data/clsParticleDataBlock.h"

DataLoader_cls* PDataBlock_cls::mspCDataLoaderLink = nullptr;
