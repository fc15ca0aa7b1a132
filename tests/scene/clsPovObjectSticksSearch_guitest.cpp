// The stick list's worker threads: the pair search against a test of every
// pair (thresholds, types, drawing order, few candidates, bad candidates),
// its reuse, the POV-Ray unions (shifted second ends, both macro forms,
// zero-length and invalid lists), and the messages about bad stick files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/MsgBox.h"
#include "data/clsPeriodicBoundary.h"
#include "scene/StickTestSupport.h"
#include "scene/clsPovObjectSticks.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

using StickTest::DrawingOrder;
using StickTest::Particle;
using StickTest::Stick;
using StickTest::Sticks;

namespace {

// The fields follow the order of CalcFromData's arguments, and the tests fill them by position, so
// they cannot be reordered alone. Type 0 joins pairs closer than a, type 1 also fades out between
// a and b, type 2 takes only the range between them; connection 1 admits only pairs of specA with
// specB.
struct Criteria {
    int type = 0;
    float a = 1.0f, b = 2.0f;
    int connection = 0, specA = 0, specB = 1;
};

// Every pair of candidates in the order of the four workers' two slices.
std::vector<Stick> EveryPair(const SnapData_cls& snap, const std::vector<int>& order, const Criteria& c) {
    std::vector<Stick> out;
    const long long n = static_cast<long long>(order.size());
    // Squaring drops the sign, so -0.8 acts as 0.8. The arithmetic stays in float because the
    // factors are compared exactly; in double, a pair close to a threshold could fall on the other
    // side.
    const float a2 = c.a * c.a, b2 = c.b * c.b;
    for (int k = 0; k < 4; ++k) {
        const long long ranges[2][2] = {{k * n / 8, (k + 1) * n / 8}, {(7 - k) * n / 8, (8 - k) * n / 8}};
        for (const auto& range : ranges)
            for (long long i = range[0]; i < range[1]; ++i)
                for (long long j = i + 1; j < n; ++j) {
                    const int p = order[i], q = order[j];
                    // An entry past the last particle must be skipped before its type or position
                    // is read.
                    if (p >= snap.mPNum || q >= snap.mPNum) continue;
                    const unsigned char tp = snap.mpType[p], tq = snap.mpType[q];
                    if (c.connection == 1 && !((tp == c.specA && tq == c.specB) || (tp == c.specB && tq == c.specA)))
                        continue;
                    const float* x = &snap.mpXYZ[3 * p];
                    const float* y = &snap.mpXYZ[3 * q];
                    const float ex = x[0] - y[0], ey = x[1] - y[1], ez = x[2] - y[2];
                    const float d2 = ex * ex + ey * ey + ez * ez;
                    float f = -1.0f;
                    if (c.type == 0 && d2 < a2) f = 1.0f;
                    // Equal thresholds give no stick at all, not even for close pairs, and keep
                    // the division from meeting zero. For a = 1, b = 2 and a distance of 1.5 the
                    // factor is (2 - 1.5) / (2 - 1) = 0.5.
                    if (c.type == 1 && c.a != c.b) {
                        if (d2 < a2) f = 1.0f;
                        else if (a2 < d2 && d2 < b2) f = (c.b - std::sqrt(d2)) / (c.b - c.a);
                    }
                    if (c.type == 2 && a2 < d2 && d2 < b2) f = 1.0f;
                    if (f >= 0.0f) out.emplace_back(p, q, 0, f);
                }
    }
    return out;
}

// A new list each time, so no earlier result can be reused. The candidates are not passed in: they
// come from the DrawingOrder that the calling test keeps alive.
std::vector<Stick> Search(SnapData_cls* snap, const Criteria& c, int frame = 0) {
    PovObjectSticks_cls list;
    list.CalcFromData(snap, frame, c.type, c.a, c.b, c.connection, c.specA, c.specB);
    return Sticks(list);
}

TEST(StickSearch, FindsThePairsOfATestOfEveryPairInItsOrder) {
    // Two thousand particles, a few of each type, in a box where each has
    // some neighbours; a shuffled drawing order that leaves some out and
    // names one particle past the end; a particle at NaN and one far away.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-6.0f, 6.0f);
    std::vector<Particle> particles(2000);
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i] = {where(rng), where(rng), where(rng), static_cast<unsigned char>(i % 3)};
    // Particles 1990 to 1999 are left out, and 2000 is the first index past the end. The generator
    // has a fixed seed, so a failure can be repeated.
    std::vector<int> order = DrawingOrder::Identity(1990);
    std::shuffle(order.begin(), order.end(), rng);
    order.push_back(2000);
    DrawingOrder drawn(order);
    // The cells numbered in a box, and hashed once a far particle makes the
    // box too large.
    auto inBox = StickTest::MakeSnap(particles);
    particles[5] = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    particles[6] = {1e30f, 0, 0};
    auto withOutlier = StickTest::MakeSnap(particles);
    for (auto* snap : {inBox.get(), withOutlier.get()}) {
        StickCellGrid_cls grid;
        grid.Build(GLDrawBillboard_cls::mspIndexAndZ, static_cast<int>(order.size()),
                   reinterpret_cast<const float (*)[3]>(snap->mpXYZ), snap->mpType, snap->mPNum, 1.0f);
        // Makes sure that the two snapshots really lead to the two ways of numbering cells;
        // otherwise the comparison below could test one of them twice.
        EXPECT_EQ(grid.mbDense, snap == inBox.get());
    }
    // At a = 50 all pairs in the box match, as its diagonal is only about 20.8. The square of
    // 1e-30 is 0 in float, and no distance is below that; comparisons with NaN are false, so these
    // two cases find nothing. With a = 1.2 and b = 0.6 there is no range left to fade in.
    const Criteria cases[] = {
        {0, 1.0f, 2.0f},  {0, -0.8f, 0.0f},        {1, 1.0f, 2.0f}, {1, 1.2f, 0.6f},
        {2, 0.5f, 1.3f},  {0, 1.0f, 2.0f, 1, 0, 1}, {2, 0.5f, 1.5f, 1, 2, 2},
        {0, 50.0f, 1.0f},  // one cell for all
        {0, 1e-30f, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto* snap : {inBox.get(), withOutlier.get()})
        for (const Criteria& c : cases) {
            SCOPED_TRACE(testing::Message() << (snap == inBox.get() ? "in the box: " : "with outliers: ")
                                            << c.type << " " << c.a << " " << c.b << " " << c.connection);
            const std::vector<Stick> expected = EveryPair(*snap, order, c);
            EXPECT_EQ(Search(snap, c), expected);
            if (c.a == 1.0f && c.type == 0) EXPECT_GT(expected.size(), 500u) << "a fixture with many pairs";
        }
}

TEST(StickSearch, ThresholdsAreStrictAndTypesPair) {
    // Two particles at the distance: the factor of their stick, -1 none.
    struct Case {
        Criteria c;
        float distance;
        float factor;
    };
    // A distance equal to a or b belongs to neither side: at exactly 1 and 2 there is no stick for
    // type 1, although there is one just inside. 1, 1.5 and 2 are exact in float, so these cases
    // do not depend on rounding.
    const Case cases[] = {
        {{0, 1, 2}, 0.999f, 1.0f}, {{0, 1, 2}, 1.0f, -1},   {{0, -1, 2}, 0.5f, 1.0f},
        {{1, 1, 2}, 0.5f, 1.0f},   {{1, 1, 2}, 1.0f, -1},   {{1, 1, 2}, 1.5f, 0.5f},
        {{1, 1, 2}, 2.0f, -1},     {{1, 1, 1}, 0.5f, -1},   {{2, 1, 2}, 0.5f, -1},
        {{2, 1, 2}, 1.0f, -1},     {{2, 1, 2}, 1.5f, 1.0f}, {{2, 1, 2}, 2.0f, -1},
    };
    DrawingOrder drawn(DrawingOrder::Identity(2));
    for (const Case& c : cases) {
        auto snap = StickTest::MakeSnap({{0, 0, 0}, {0, c.distance, 0}});
        const std::vector<Stick> expected =
            c.factor < 0 ? std::vector<Stick>{} : std::vector<Stick>{{0, 1, 0, c.factor}};
        EXPECT_EQ(Search(snap.get(), c.c), expected) << c.c.type << " " << c.c.a << " " << c.c.b << " at " << c.distance;
    }

    // Types (0, 1, 0, 1, 2, 2) close together: connect between 0 and 1 joins
    // the mixed pairs only, between 2 and 2 only the two type-2 particles.
    std::vector<Particle> p;
    const unsigned char types[6] = {0, 1, 0, 1, 2, 2};
    // The six lie within 0.05 of each other, far below the threshold of 1, so the types alone
    // decide.
    for (int i = 0; i < 6; ++i) p.push_back({0.01f * i, 0, 0, types[i]});
    auto snap = StickTest::MakeSnap(p);
    drawn.Set(DrawingOrder::Identity(6));
    // In the stick from 1 to 2 the particle of type 1 comes first: the drawing order sets the
    // ends, not which type was given as specA.
    EXPECT_EQ(Search(snap.get(), {0, 1, 2, 1, 0, 1}),
              (std::vector<Stick>{{0, 1, 0, 1.0f}, {0, 3, 0, 1.0f}, {1, 2, 0, 1.0f}, {2, 3, 0, 1.0f}}));
    EXPECT_EQ(Search(snap.get(), {0, 1, 2, 1, 2, 2}), (std::vector<Stick>{{4, 5, 0, 1.0f}}));
}

TEST(StickSearch, FewCandidatesAndTheEarlierCandidateFirst) {
    auto snap = StickTest::MakeSnap({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}});
    {
        DrawingOrder drawn(std::vector<int>{2});
        EXPECT_TRUE(Search(snap.get(), {}).empty()) << "one candidate";
    }
    {
        // With three entries the slices hold 0 or 1 entry each. Entry 2 falls to worker 0, but no
        // later partner is left for it, so the output begins with worker 2.
        DrawingOrder drawn(std::vector<int>{2, 0, 1});  // drawing order, not index order
        EXPECT_EQ(Search(snap.get(), {}),
                  (std::vector<Stick>{{2, 0, 0, 1.0f}, {2, 1, 0, 1.0f}, {0, 1, 0, 1.0f}}))
            << "worker 2 holds entries 0 and 1; A is the earlier entry";
    }
    DrawingOrder none(std::vector<int>{});
    EXPECT_TRUE(Search(snap.get(), {}).empty()) << "no candidates";
}

TEST(StickSearch, SearchesAgainOnlyForANewTimeOrCriteria) {
    auto snap = StickTest::MakeSnap({{0, 0, 0}, {0.5f, 0, 0}}, 1.5);
    DrawingOrder drawn(DrawingOrder::Identity(2));
    PovObjectSticks_cls list;
    list.CalcFromData(snap.get(), 3, 0, 1, 2, 0, 0, 1);
    ASSERT_EQ(list.GetStickCount(), 1);
    // A marker planted by the test: it survives if the list is left alone and turns to -1 when a
    // search replaces the list.
    list.mValidCount = 2;
    snap->mpXYZ[3] = 5.0f;  // moved, but the same time
    list.CalcFromData(snap.get(), 4, 0, 1, 2, 0, 0, 1);
    EXPECT_EQ(list.GetStickCount(), 1) << "the frame number alone searches not again";
    EXPECT_EQ(list.mValidCount, 2);
    // Type 0 does not use b, yet its change is enough to search. The count falls to 0 because the
    // moved particle, now 5 away, is seen only at this point.
    list.CalcFromData(snap.get(), 4, 0, 1, 3, 0, 0, 1);
    EXPECT_EQ(list.GetStickCount(), 0) << "a changed threshold B searches again";
    EXPECT_EQ(list.mValidCount, -1);
    snap->mpXYZ[3] = 0.5f;
    snap->mTime = 2.0;
    list.CalcFromData(snap.get(), 4, 0, 1, 3, 0, 0, 1);
    EXPECT_EQ(list.GetStickCount(), 1) << "a new time searches again";
    // The criteria differ as well, but without a snapshot the old list must stay instead of being
    // emptied.
    list.CalcFromData(nullptr, 4, 0, 1, 9, 0, 0, 1);
    EXPECT_EQ(list.GetStickCount(), 1) << "no snapshot, no search";
}

// ---------------------------------------------------------------- POV-Ray text

wxString PovText(PovObjectSticks_cls& list, SnapData_cls* snap, const wxString& prefix = wxString()) {
    wxString out;
    list.GetStrPovSticksRef(out, snap, prefix);
    return out;
}

wxString Union(int code, const wxString& body, const wxString& prefix = wxString()) {
    return "#declare " + prefix + wxString::Format("STICKS%d=\nunion{\n", code) + body + "};\n";
}

// Unions without sticks are written too, so a scene can name any of the eight without asking which
// ones have content.
wxString EmptyUnions(const wxString& prefix = wxString()) {
    wxString out;
    for (int c = 0; c < 8; ++c) out += Union(c, "", prefix);
    return out;
}

TEST(StickPovText, EightUnionsWithTheSecondEndsInTheirImages) {
    auto snap = StickTest::MakeSnap({{0, 0, 0}, {1, 0, 0}, {0.0001f, 0, 0}, {-2, 3.5f, 0.25f},
                                     {std::numeric_limits<float>::quiet_NaN(), 0, 0}});
    PeriodicBoundary_cls box(nullptr, "wxART_PERIODIC");
    PovObjectSticks_cls list;
    list.SetPPeriodicBoundary(&box);
    list.IsConstantFactor();
    EXPECT_EQ(PovText(list, snap.get()), EmptyUnions()) << "a valid empty list";

    // The third number is the image code and selects the union. Stick 1 3 5 has its second end
    // moved from (-2, 3.5, 0.25) to (8, 3.5, 10.25), by 10 in x and z. Particle 2 is 0.0001 away
    // from particle 0, so both ends would be written as 0.000, a cylinder without length that must
    // be left out.
    list.ReadListFromText("0 1\n0 2\n1 3 5\n0 4\n");  // 0 4: an end that is no number
    list.mValidCount = -1;
    list.IsConstantFactor();
    const wxString constant = PovText(list, snap.get(), "Stick1_");
    wxString expected;
    for (int c = 0; c < 8; ++c) {
        wxString body;
        if (c == 0) body = "Stick1_CY(<0.000, 0.000, 0.000>,<1.000, 0.000, 0.000>)\n";  // 0 2: no length, 0 4: NaN
        if (c == 5) body = "Stick1_CY(<1.000, 0.000, 0.000>,<8.000, 3.500, 10.250>)\n";
        expected += Union(c, body, "Stick1_");
    }
    EXPECT_EQ(constant, expected);

    list.ReadListFromText("0 1\n2 3 0 0.5\n");
    // The text above checked the former list. Going back to -1, the value a search leaves, has the
    // indices of the new list checked, and IsConstantFactor then has to run again because the
    // factors differ now.
    list.mValidCount = -1;
    list.IsConstantFactor();
    const wxString factors = PovText(list, snap.get());
    // A line without a factor counts as 1. As 1 and 0.5 differ, each stick is written with its
    // factor as a third argument, while a list with one common factor uses the form with two.
    EXPECT_TRUE(factors.StartsWith(Union(0, "CY(<0.000, 0.000, 0.000>,<1.000, 0.000, 0.000>,1.000)\n"
                                            "CY(<0.000, 0.000, 0.000>,<-2.000, 3.500, 0.250>,0.500)\n")))
        << factors;
}

TEST(StickPovText, AnInvalidListWritesTheCommentAndEmptyUnions) {
    auto snap = StickTest::MakeSnap({{0, 0, 0}, {1, 0, 0}});
    PovObjectSticks_cls list;
    list.ReadListFromText("0 2\n");  // index 2 of 2 particles
    EXPECT_EQ(PovText(list, snap.get()), "// PNumValidity Fails\n" + EmptyUnions());
    EXPECT_FALSE(list.mbValid);
    // Even without a snapshot the unions are written, and the prefix goes to their names but not
    // into the comment.
    EXPECT_EQ(PovText(list, nullptr, "S_"), "// PNumValidity Fails\n" + EmptyUnions("S_"));
    EXPECT_EQ(list.mValidCount, 0);
}

TEST(StickPovText, ManySticksKeepTheirOrderAcrossTheWorkers) {
    std::vector<Particle> p;
    for (int i = 0; i < 1001; ++i) p.push_back({static_cast<float>(i), 0, 0});
    auto snap = StickTest::MakeSnap(p);
    std::string text;
    wxString body;
    // Sticks 0-1, 1-2 and so on have distinct coordinates, so pieces of text joined in the wrong
    // order, or a stick lost or doubled where two workers' shares meet, change the result.
    for (int i = 0; i < 1000; ++i) {
        text += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
        body += wxString::Format("CY(<%d.000, 0.000, 0.000>,<%d.000, 0.000, 0.000>)\n", i, i + 1);
    }
    PovObjectSticks_cls list;
    list.ReadListFromText(text);
    list.IsConstantFactor();
    const wxString out = PovText(list, snap.get());
    EXPECT_TRUE(out.StartsWith(Union(0, body))) << out.Left(400);
}

// ---------------------------------------------------------------- messages

TEST(StickFileMessages, ABadFileIsReportedOnce) {
    TestSupport::TempDir dir;
    std::vector<MsgBoxRequest_cls> boxes;
    ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r);
        return wxID_OK;
    });
    StickTest::WriteBytes(dir.File("bad.bond"), StickTest::BondBytes(3, {{1, 2}}));
    StickTest::WriteBytes(dir.File("words.txt"), "no sticks here\n");
    struct Case {
        const char* file;
        bool reported;
    };
    const Case cases[] = {{"bad.bond", true}, {"words.txt", true}, {"missing.txt", true}};
    for (const Case& c : cases) {
        boxes.clear();
        PovObjectSticks_cls list;
        // Three calls with rising frame numbers stand for three paints of the same scene; the list
        // has to remember that it has already reported this path.
        for (int paint = 0; paint < 3; ++paint) list.ReadListFromFile(dir.WxFile(c.file), paint);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !boxes.empty(); })) << c.file;
        // PumpUntil stops at the first box, so events run a little longer to let a second one
        // appear before the count is tested.
        TestSupport::PumpEvents(50);
        ASSERT_EQ(boxes.size(), 1u) << c.file;
        EXPECT_TRUE(boxes[0].mStrMessage.Contains(dir.WxFile(c.file))) << boxes[0].mStrMessage;
        EXPECT_EQ(boxes[0].mStrCaption, "Warning");
    }
    boxes.clear();
    PovObjectSticks_cls list;
    list.ReadListFromFile("NONE", 0);  // a new filter's placeholder
    TestSupport::PumpEvents(100);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
