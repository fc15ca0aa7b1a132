// The data box filter: its settings and anchor group, the placement about
// the anchor (against the plain formula R(S p - A) + A + T), the live drag
// values, the POV-Ray transform of both unions, template copies and the
// project section.
#include <gtest/gtest.h>

#include <sstream>

#include "CONFITEM/clsConfItemList.h"
#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/MyVector.h"
#include "filter/WorldFilterTestSupport.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "view/clsMoveItem.h"

namespace {

// Puts one data box into a list without a pane and compares two ways to place a point: Placed
// reads the frame the filter computed, Expected works out the formula on its own. Agreement for
// several points shows that rotation, scale and anchor are combined in the right order.
class DataBoxFilter : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        // The live drag values are static members, so they outlast a test and would shift the next
        // one's placement.
        ClearDrag();
        mpBox = static_cast<FilterDataBox_cls*>(
            mList.AddFilter(FILTER_DATABOX, -1, nullptr, nullptr, nullptr, nullptr));
        mpData = mpBox->GetPCDataBoxData();
        mpData->SetInitValueScale(1, 1, 1);  // as the add command keys it
    }
    void TearDown() override {
        ClearDrag();
        ParamTest::Fixture::TearDown();
    }
    static void ClearDrag() {
        for (int i = 0; i < 3; ++i) {
            MoveItem_cls::msSelectedItemPos[i] = 0;
            MoveItem_cls::msSelectedItemDRot[i] = 0;
        }
    }
    void Place(const std::vector<double>& T, const std::vector<double>& R,
               const std::vector<double>& S, const std::vector<double>& A) {
        WorldFilterTest::PlaceBox(mpData, T, R, S, A);
    }
    // Where the current placement puts the data point p (the view's
    // GLSetMatrix: position + the frame's axes times S p).
    std::vector<double> Placed(std::vector<double> p) const {
        // The frame holds rotation and position only, so the scale has to be applied to the point
        // before its coordinates are laid along the axes.
        const Direction_cls& d = mpData->mCPosDir.mCDirection;
        double side[3];
        // Up crossed with front gives the second axis; x runs along front, y along this side
        // vector and z along up.
        MyVector::GetCrossedVector(d.mAUp, d.mAFront, side);
        std::vector<double> out(mpData->mCPosDir.mCPosition.mAPos, mpData->mCPosDir.mCPosition.mAPos + 3);
        for (int i = 0; i < 3; ++i) p[i] *= mpData->mScale[i];
        for (int i = 0; i < 3; ++i) out[i] += p[0] * d.mAFront[i] + p[1] * side[i] + p[2] * d.mAUp[i];
        return out;
    }
    // R(S p - A) + A + T with R = Rz Ry Rx (about x, then y, then z).
    static std::vector<double> Expected(std::vector<double> p, const std::vector<double>& T,
                                        const std::vector<double>& R, const std::vector<double>& S,
                                        const std::vector<double>& A) {
        // The anchor is subtracted after scaling, so it is given in scaled coordinates, not in
        // those of the raw data.
        for (int i = 0; i < 3; ++i) p[i] = S[i] * p[i] - A[i];
        // The axes are taken in the order 0, 1, 2. Rotations do not commute, so another order
        // would fail for the case with three angles.
        for (int axis = 0; axis < 3; ++axis) MyVector::Rotate(p.data(), R[axis], axis);
        for (int i = 0; i < 3; ++i) p[i] += A[i] + T[i];
        return p;
    }
    static void ExpectNear(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << what << " [" << i << "]";
    }
    // Mode 0 asks for the transform of the particles, mode 1 for that of the objects.
    wxString PovText(int mode, double t = -1) {
        wxString out;
        mpData->GetStrPovModelView(out, t, mode);
        return out;
    }

    // Owns the box, so the two pointers below are valid as long as the list keeps it.
    FilterCtrl_cls mList{nullptr, 2};
    FilterDataBox_cls* mpBox = nullptr;
    FilterDataBoxData_cls* mpData = nullptr;
};

TEST_F(DataBoxFilter, SettingsAndTheAnchorGroupNamedAfterTheFilter) {
    EXPECT_EQ(mpData->GetName(), "DataBox00");
    EXPECT_EQ(mpData->mCDataBoxInfluence.mValue, 1u);
    // The anchor comes last among the children. The project section writes the groups in this
    // order, as a later test checks.
    const std::vector<ParamGroup_cls*> children = {mpData->mpCTrans, mpData->mpCRot, mpData->mpCScale,
                                                   mpData->mpCAnchor};
    EXPECT_EQ(mpData->mpCRoot->mVpCChildren, children);
    EXPECT_EQ(mpData->mpCAnchor->GetName(), "Filter Anchor");
    EXPECT_EQ(mpData->mpCAnchor->GetPCParam(0)->mStrID, "DataBox00 Anchor x");
    EXPECT_EQ(mpData->mpCAnchor->GetPCParam(2)->mUpdateBit, 0x1006);
    // The same parameter object has to come back, which shows that the list's search also reaches
    // the group that only this filter adds.
    EXPECT_EQ(mList.GetPCParamFromID("DataBox00 Anchor y"), mpData->mpCAnchor->GetPCParam(1));
    EXPECT_EQ(mList.GetPCDataBox(), mpData);
}

TEST_F(DataBoxFilter, TheDataTurnsAndScalesAboutItsAnchor) {
    struct Case { std::vector<double> T, R, S, A; };
    // Without rotation the formula shrinks to S p - A + A + T, so the anchor cancels. The last
    // case turns about three axes with uneven scales and would expose a wrong order of steps.
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {5, -4, 2}},      // no rotation: the anchor does nothing
        {{0.5, 0, -1}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}},
        {{0, 0, 0}, {30, 0, 0}, {2, 1, 0.5}, {0.5, 0.5, 0.5}},
        {{-1, 1, 0.25}, {20, -35, 50}, {0.5, 2, 1.5}, {0.3, -0.2, 0.7}},
    };
    const std::vector<std::vector<double>> points = {{0, 0, 0}, {1, 0, 0}, {0.2, -0.7, 1.3}};
    for (const Case& c : cases) {
        Place(c.T, c.R, c.S, c.A);
        for (const auto& p : points) ExpectNear(Placed(p), Expected(p, c.T, c.R, c.S, c.A), "point");
    }
    // The two cases worth spelling out.
    Place({1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {5, -4, 2});
    ExpectNear(std::vector<double>(mpData->mCPosDir.mCPosition.mAPos, mpData->mCPosDir.mCPosition.mAPos + 3),
               {1, 2, 3}, "unrotated box at its translation");
    // Worked through: S p - A is (1,0,0) - (1,0,0) = 0, which no rotation moves. Adding A and T
    // gives (1 + 0.5, 0, -1), so the anchor point stays put whatever the angle.
    Place({0.5, 0, -1}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0});
    ExpectNear(Placed({1, 0, 0}), {1.5, 0, -1}, "the anchor stays at T + A");
}

TEST_F(DataBoxFilter, WhileDraggedThePlacementFollowsTheLiveValues) {
    Place({1, 0, 0}, {0, 0, 10}, {1, 1, 1}, {0, 1, 0});
    mpData->mbSelected = true;
    mpData->mbDragging = true;
    // The live position replaces the key's, so x goes from 1 to -2. The live rotation is a
    // difference and is added to the key: 10 + 80 = 90 degrees.
    MoveItem_cls::msSelectedItemPos[0] = -2;
    MoveItem_cls::msSelectedItemPos[2] = 4;
    MoveItem_cls::msSelectedItemDRot[2] = 80;
    // The placement is computed in this call, so changing the flags or live values has no effect
    // on it until then.
    mpData->UpdateCurrentObj(-1);
    const std::vector<double> p = {2, 1, 0};
    ExpectNear(Placed(p), Expected(p, {-2, 0, 4}, {0, 0, 90}, {1, 1, 1}, {0, 1, 0}), "dragged");
    // The live values are still set. The box returning to its keys shows that they count only
    // while it is dragged.
    mpData->mbDragging = false;
    mpData->UpdateCurrentObj(-1);
    ExpectNear(Placed(p), Expected(p, {1, 0, 0}, {0, 0, 10}, {1, 1, 1}, {0, 1, 0}), "keys again");
}

TEST_F(DataBoxFilter, PovRayTransformOfTheParticlesAndTheObjects) {
    EXPECT_EQ(PovText(0), "") << "identity";
    // The temporary vector lives until the end of the full expression, so its data pointer is
    // valid during the call.
    mpData->mpCAnchor->SetKeyFrame(std::vector<double>{1, 2, 3}.data(), true, -1);
    EXPECT_EQ(PovText(0), "") << "an anchor without rotation moves nothing";

    Place({0.5, 0, -1}, {0, 0, 90}, {2, 1, 1}, {1, 0, 0});
    // POV-Ray applies transforms in the order they are written: scale, shift the anchor to the
    // origin, turn, shift back, then translate. This is the formula R(S p - A) + A + T read from
    // the inside out.
    const wxString expected =
        "\tscale<2.0000,1.0000,1.0000>\n"
        "\ttranslate -<1.0000,0.0000,0.0000>\n"
        "\trotate<0.0000,0.0000,90.0000>\n"
        "\ttranslate +<1.0000,0.0000,0.0000>\n"
        "\ttranslate<0.5000,0.0000,-1.0000>\n";
    EXPECT_EQ(PovText(0), expected);
    EXPECT_EQ(PovText(1), expected) << "influence All moves the objects too";
    // 0 limits the box to the particles, while the default of 1 includes the objects. The particle
    // text must not depend on it.
    mpData->mCDataBoxInfluence.mValue = 0;
    EXPECT_EQ(PovText(1), "") << "Particle Only leaves the objects";
    EXPECT_EQ(PovText(0), expected);
}

TEST_F(DataBoxFilter, TemplatesAndProjectsCarryTheAnchorAndInfluence) {
    // Anchor, influence and valid flag all get values other than their defaults, so a copy that
    // dropped one would be noticed.
    Place({0, 1, 0}, {0, 0, 45}, {1, 1, 1}, {0.5, 0.25, 0});
    mpData->mCDataBoxInfluence.mValue = 0;
    mpData->mCFilterValid.mValue = false;
    EXPECT_EQ(mList.GetPCDataBox(), nullptr) << "a disabled box has no effect";

    // The box's own data serves as the template, so its name is in use in the list and the copy
    // needs a suffix.
    FilterDataBox_cls* copy = static_cast<FilterDataBox_cls*>(
        mList.AddFilter(FILTER_DATABOX, -1, mpData, nullptr, nullptr, nullptr));
    FilterDataBoxData_cls* data = copy->GetPCDataBoxData();
    EXPECT_EQ(data->GetName(), "DataBox00_2") << "the template's name is taken";
    EXPECT_EQ(data->mpCAnchor->GetPCParam(0)->mStrID, "DataBox00_2 Anchor x") << "its own identifiers";
    EXPECT_EQ(data->GetAnchor(0), (std::vector<double>{0.5, 0.25, 0}));
    EXPECT_EQ(data->mCDataBoxInfluence.mValue, 0u);
    // The first box stays disabled, so the query has to pass over it and return this one.
    data->mCFilterValid.mValue = true;
    EXPECT_EQ(mList.GetPCDataBox(), data) << "the next enabled box takes the place";

    const wxString text = mList.Serialize();
    // The influence is this type's own setting and comes after the common ones, right before the
    // marker that ends the settings.
    EXPECT_NE(text.Find("FilterGUIOpen=1\nDataBoxInfluence=0\n-ConstParamEnd\n"), wxNOT_FOUND) << text;
    // Find returns the first occurrence, so both offsets belong to the first box in the text.
    const int scale = text.Find("-ParamGroup=Filter Scale");
    const int anchor = text.Find("-ParamGroup=Filter Anchor");
    EXPECT_NE(scale, wxNOT_FOUND);
    EXPECT_GT(anchor, scale) << "the anchor block follows the placement groups";

    // The second list needs the same index 2, because the section markers contain it.
    FilterCtrl_cls other(nullptr, 2);
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    while (ConfReadLine(stream, line)) other.ReadStrLine(stream, line);
    // Stops here if a box is missing, since the next line takes the second one.
    ASSERT_EQ(other.GetFilterCount(), 2);
    auto* read = static_cast<FilterDataBox_cls*>(other.GetIterN(1))->GetPCDataBoxData();
    EXPECT_EQ(read->GetAnchor(0), (std::vector<double>{0.5, 0.25, 0}));
    EXPECT_EQ(read->mpCAnchor->GetPCParam(1)->mStrID, "DataBox00_2 Anchor y");
    // Both boxes are brought to the same time first, since the transform text is built from the
    // current placement.
    read->UpdateCurrentObj(-1);
    data->UpdateCurrentObj(-1);
    wxString a, b;
    read->GetStrPovModelView(a, 0, 0);
    data->GetStrPovModelView(b, 0, 0);
    EXPECT_EQ(a, b);
    // Identical text also covers the first box, which the checks above do not look at.
    EXPECT_EQ(other.Serialize(), text);
}

}  // namespace
