// Helpers shared by the parameter tests: a fixture that restores the
// class-wide parameter state and the undo list, parameters built from key
// lists, and a text picture of a parameter for exact before/after checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "anim/clsKeyFrame.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"

namespace ParamTest {

inline void ResetStatics() {
    Parameters_cls::msCurrentDoubleIndex = 0.0;
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls::msbUndoCommandMake = true;
    Parameters_cls::mspCMainLink = nullptr;
    Parameters_cls::mspCTimeCtrlLink = nullptr;
    Parameters_cls::mspCPDataSeqCtrlLink = nullptr;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        UndoTest::ResetUndoList();
    }
    void TearDown() override {
        UndoTest::ResetUndoList();
        ResetStatics();
    }
};

// A time-dependent parameter "G X" / "X" holding the keys, with slopes of
// automatic keys computed.
inline Parameters_cls MakeParam(std::initializer_list<KeyFrame_cls> keys, bool timeDepend = true,
                                int period = 0, long long mask = 0x1006) {
    Parameters_cls p("G X", "X", mask, timeDepend);
    p.mVCKeyFrame.assign(keys.begin(), keys.end());
    p.SetPeriod(period);
    p.AdjustAutoControl();
    return p;
}

// Everything a key edit can change, with full precision.
inline std::string State(const Parameters_cls& p, bool withSelection = true) {
    std::string s = "td=" + std::to_string(p.IsTimeDependent()) +
                    " per=" + std::to_string(p.GetPeriod()) + " id=" + p.mStrID.utf8_string() +
                    " label=" + p.mStrLabel.utf8_string() + ";";
    char buf[160];
    for (const KeyFrame_cls& k : p.mVCKeyFrame) {
        std::snprintf(buf, sizeof buf, " [%.17g %u %.17g %.17g %.17g%s]", k.mPosition, k.mType,
                      k.mValue, k.mD1, k.mD2, withSelection && k.mbSelected ? " S" : "");
        s += buf;
    }
    return s;
}

// Positions of the keys.
inline std::vector<double> Positions(const Parameters_cls& p) {
    std::vector<double> v;
    for (const KeyFrame_cls& k : p.mVCKeyFrame) v.push_back(k.mPosition);
    return v;
}

}  // namespace ParamTest
