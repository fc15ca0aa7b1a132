// The HDF5 walk, layout check and snapshot reading on small files:
// snapshots in byte-wise group order, times and numbers from the attributes
// in walk order, the body list of the first group, each failure of the
// check, values through the index list, the PELK prediction, damaged files
// and readers on several threads at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <thread>

#include "data/DataTestSupport.h"
#include "data/HDF5TestFiles.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5GUI.h"
#include "data/clsReadHDF5Data.h"

namespace {

using DataTest::H5Group;
using DataTest::TempDir;

// Copies just the first mDimension entries of mValue, so a test compares the length and the codes
// in one step and entries past mDimension play no part.
std::vector<int> Body(const GrammerHDF5_cls& g) {
    return std::vector<int>(g.mGrammerBody.mValue, g.mGrammerBody.mValue + g.mGrammerBody.mDimension);
}

// The smallest valid file: two groups with the same datasets and row counts. The walk collects the
// objects and attributes, then CheckGrammer turns them into the grammar that the expectations
// read.
TEST(ReadHDF5DataTest, TwoSnapshotsWithXYZAndRadius) {
    TempDir dir;
    const std::string path = dir.File("a.h5");
    DataTest::WriteHDF5(path, {{"s0", 100, 0.0f, 100, {"radius"}}, {"s1", 100, 0.5f, 100, {"radius"}}});
    ReadHDF5Data_cls walker;
    ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())));
    GrammerHDF5_cls grammar;
    EXPECT_TRUE(walker.CheckGrammer(grammar)) << walker.mStrError;
    EXPECT_EQ(grammar.mGroupNumber, 2);
    EXPECT_EQ(Body(grammar), (std::vector<int>{5, 0}));  // "radius" is met before "xyz"
    EXPECT_EQ(grammar.mVTime, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(grammar.mVPNum, (std::vector<float>{100.0f, 100.0f}));
    // The second argument counts occurrences from 0: with two groups, 1 is the "xyz" of the second
    // and 2 gives null. ASSERT is needed here because the next line dereferences the result.
    ASSERT_NE(walker.GetPCDataSet("xyz", 1), nullptr);
    EXPECT_EQ(walker.GetPCDataSet("xyz", 1)->mStrType, "float(100x3)");
    EXPECT_EQ(walker.GetPCDataSet("xyz", 2), nullptr);
    EXPECT_TRUE(grammar.IsItemExistBody(5));
    EXPECT_FALSE(grammar.IsItemExistBody(11));
}

// Each case breaks one rule of the layout and expects the exact message. Where a dataset is named,
// the number before the colon is the group counted from 0, so "1:radius" is the radius of the
// second group.
TEST(ReadHDF5DataTest, EveryFailureOfTheCheck) {
    const struct {
        const char* name;
        std::vector<H5Group> groups;
        const char* error;
    } cases[] = {
        {"rows differ", {{"s0", 100, 0, 100, {"radius"}}, {"s1", 100, 1, 100, {"radius"}, 99}},
         "HDF5 Error. Particle number are not same in a group.\n1:radius"},
        {"datasets differ", {{"s0", 5, 0, 5, {"radius"}}, {"s1", 5, 1, 5, {}}},
         "HDF5 Error. Dataset are not same between groups."},
        {"no xyz", {{"s0", 5, 0, 5, {"radius"}, -1, false}}, "HDF5 Error. No xyz data in group"},
        {"no group", {}, "HDF5 Error. No group detected."},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("f.h5");
        DataTest::WriteHDF5(path, c.groups);
        ReadHDF5Data_cls walker;
        // The walk has to succeed even for a file without groups; these layout errors belong to
        // CheckGrammer alone. ASSERT keeps a failed walk from passing as a failed check.
        ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str()))) << c.name;
        GrammerHDF5_cls grammar;
        EXPECT_FALSE(walker.CheckGrammer(grammar)) << c.name;
        EXPECT_EQ(walker.mStrError, c.error) << c.name;
    }
}

// '1' sorts before '2', so "s10" precedes "s2" although its time is later: the order follows the
// names, not the times or the numbers in them. The last argument of WriteHDF5 gives the root
// attributes of its own.
TEST(ReadHDF5DataTest, GroupsComeInByteWiseNameOrderAndRootAttributesFirst) {
    TempDir dir;
    const std::string path = dir.File("o.h5");
    DataTest::WriteHDF5(path, {{"s2", 1, 2.0f, 1, {}}, {"s10", 1, 10.0f, 1, {}}}, true);
    ReadHDF5Data_cls walker;
    ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())));
    GrammerHDF5_cls grammar;
    EXPECT_TRUE(walker.CheckGrammer(grammar));
    // s10 before s2; the root's own "time" counts as the first one.
    EXPECT_EQ(grammar.mVTime, (std::vector<float>{-1.0f, 10.0f, 2.0f}));
    // One "time" of the root and one in each of the two groups. The list can thus be longer than
    // the number of snapshots, and a position in it is not by itself a group number.
    EXPECT_EQ(walker.GetAttributeCount("time"), 3);
}

TEST(ReadHDF5DataTest, FilesThatAreNoHDF5AreReported) {
    TempDir dir;
    DataTest::WriteText(dir.File("t.h5"), "not hdf5\n");
    // One name exists but holds plain text, the other was never written. Both have to fail in the
    // walk itself, with a message and without an exception reaching the test.
    for (const std::string& name : {std::string("t.h5"), std::string("missing.h5")}) {
        ReadHDF5Data_cls walker;
        EXPECT_FALSE(walker.ReadHDF5Data(dir.WxFile(name))) << name;
        EXPECT_TRUE(walker.mStrError.StartsWith("HDF5 Error.")) << walker.mStrError;
        // A new recorder for each file, so the count below covers only the two calls that follow
        // it. Two calls and one box show that the first call uses the message up.
        DataTest::Boxes boxes;
        walker.ShowErrorMessage();
        walker.ShowErrorMessage();  // shown once, then empty
        EXPECT_EQ(boxes.mVBoxes.size(), 1u);
    }
}

using namespace HDF5Test;
using P = H5::PredType;

// Walks and checks a file; the check's verdict.
bool Check(ReadHDF5Data_cls& walker, GrammerHDF5_cls& grammar, const std::string& path) {
    // The && matters: when the walk fails CheckGrammer is not run, so mStrError still holds the
    // walk's own message. Walker and grammar belong to the caller because ReadSnapshot needs both
    // afterwards.
    return walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())) && walker.CheckGrammer(grammar);
}

// x = 10 * row + 1, y = row, z = -row for rows rows.
std::vector<double> Rows3(int rows) {
    // Two rows give 1, 0, 0, 11, 1, -1. The + 1 makes x of row 0 differ from 0, so a particle read
    // from row 0 can be told from one that was cleared; the index tests below depend on this.
    std::vector<double> v;
    for (int r = 0; r < rows; ++r) v.insert(v.end(), {10.0 * r + 1, double(r), -double(r)});
    return v;
}

// The file has only "xyz" and "radius". Arrays without a dataset must come back as zeros, because
// a caller that reuses its buffers would otherwise show values of another snapshot.
TEST(ReadHDF5DataTest, SnapshotsWithoutVelocityOrValueAreClearedAndCounted) {
    TempDir dir;
    const std::string path = dir.File("a.h5");
    DataTest::WriteHDF5(path, {{"s0", 100, 0.0f, 100, {"radius"}}, {"s1", 100, 0.5f, 100, {"radius"}}});
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
    for (int k = 0; k < 2; ++k) {
        // Made anew in each round, so the second snapshot cannot pass on values that the first one
        // left behind.
        Arrays out(100);
        ASSERT_TRUE(walker.ReadSnapshot(grammar, k, out.Pointers(), 100)) << walker.mStrError;
        // Positions are stored as x, y, z per particle, so 3 * 42 is the x of particle 42.
        // WriteHDF5 stores the row number as x and as radius, hence 42 in both.
        EXPECT_EQ(out.xyz[3 * 42], 42.0f);
        EXPECT_EQ(out.r[42], 42.0f);
        EXPECT_EQ(out.v, std::vector<float>(300, 0.0f));
        EXPECT_EQ(out.v1, std::vector<float>(100, 0.0f));
        EXPECT_EQ(out.dr, std::vector<float>(100, 0.0f));
        EXPECT_EQ(out.type, std::vector<unsigned char>(100, 0));
        // Without an "ID" dataset the ids are the positions 0 to 99, not zeros like the other
        // absent values.
        EXPECT_EQ(out.ids[0], 0);
        EXPECT_EQ(out.ids[99], 99);
    }
    EXPECT_TRUE(walker.mStrError.empty());
}

// The datasets are stored as big-endian 64-bit integers, doubles, floats and ints, while the
// output arrays are float, int and unsigned char. Each must be converted and also reordered by
// "index"; reversed rows make a dataset that skips the reordering show up.
TEST(ReadHDF5DataTest, EveryDatasetThroughTheIndexListWithConversion) {
    TempDir dir;
    const std::string path = dir.File("full.h5");
    // Rows a, b, c, d; the index 3 2 1 0 gives particles d, c, b, a.
    HDF5Test::Write(path, {{"g", {Time(1.5), Number(4)},
                            {One("index", {3, 2, 1, 0}, P::STD_I64BE), Three("xyz", Rows3(4), P::NATIVE_DOUBLE),
                             Three("vxvyvz", Rows3(4)), Three("axayaz", Rows3(4)), Three("jxjyjz", Rows3(4)),
                             One("ID", {7, 8, 9, 10}, P::NATIVE_FLOAT), One("radius", {1, 2, 3, 4}),
                             One("dradius", {5, 6, 7, 8}), One("value1", {.1, .2, .3, .4}),
                             One("dvalue1", {9, 8, 7, 6}), One("type", {0, 2, 9, 300}, P::NATIVE_INT)}}});
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
    // Eleven datasets are written and the list holds ten codes, beginning with 6 for "ID", since
    // capitals sort before small letters, and ending with 0 for "xyz". The reads below still
    // expect values from all of them.
    EXPECT_EQ(Body(grammar), (std::vector<int>{6, 10, 12, 13, 9, 11, 5, 8, 1, 0}));  // byte-wise name order
    // The tests that look at a, j or dv1 pass true as the second argument; those that leave it out
    // do not touch these arrays.
    Arrays out(4, true);
    ASSERT_TRUE(walker.ReadSnapshot(grammar, 0, out.Pointers(), 4)) << walker.mStrError;
    EXPECT_TRUE(walker.HasIndexDataset());
    EXPECT_EQ(Xs(out.xyz), (std::vector<float>{31, 21, 11, 1}));
    // Particle 0 takes row 3, which is 31, 3, -3. Checking y and z as well shows that whole rows
    // move, not only the x column.
    EXPECT_EQ(out.xyz[1], 3.0f);
    EXPECT_EQ(out.xyz[2], -3.0f);
    EXPECT_EQ(Xs(out.v), (std::vector<float>{31, 21, 11, 1}));
    EXPECT_EQ(Xs(out.a), (std::vector<float>{31, 21, 11, 1}));
    EXPECT_EQ(Xs(out.j), (std::vector<float>{31, 21, 11, 1}));
    EXPECT_EQ(out.ids, (std::vector<int>{10, 9, 8, 7}));
    EXPECT_EQ(out.r, (std::vector<float>{4, 3, 2, 1}));
    EXPECT_EQ(out.dr, (std::vector<float>{8, 7, 6, 5}));
    EXPECT_EQ(out.v1, (std::vector<float>{.4f, .3f, .2f, .1f}));
    EXPECT_EQ(out.dv1, (std::vector<float>{6, 7, 8, 9}));
    // 300 and 9 are above 3.
    EXPECT_EQ(out.type, (std::vector<unsigned char>{3, 3, 2, 0}));
}

// Stored rows and "number" may differ: surplus rows are left unread. With 5 rows and a number of
// 3, the particles are rows 0, 1 and 2 and the buffers need room for 3 only.
TEST(ReadHDF5DataTest, RowsAgainstTheParticleNumber) {
    const struct {
        const char* name;
        int rows, number;                 // stored rows, "number"
        std::vector<float> x;             // expected x of the particles read
        std::vector<int> ids;
    } cases[] = {
        {"more rows than particles", 5, 3, {1, 11, 21}, {0, 1, 2}},
        {"as many rows as particles", 2, 2, {1, 11}, {7, 8}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("r.h5");
        std::vector<double> ids;
        // The two-row case stores 7 and 8, which cannot be mistaken for the default ids 0 and 1;
        // the five-row case stores 0 to 4, of which the first three are expected.
        for (int r = 0; r < c.rows; ++r) ids.push_back(c.rows == 2 ? 7 + r : r);
        HDF5Test::Write(path, {{"g", {Time(0), Number(c.number)}, {Three("xyz", Rows3(c.rows)), One("ID", ids)}}});
        ReadHDF5Data_cls walker;
        GrammerHDF5_cls grammar;
        ASSERT_TRUE(Check(walker, grammar, path)) << c.name << walker.mStrError;
        // The count comes from the grammar and sizes the buffers, so it must be known before
        // ReadSnapshot. The 1000 lies well above both cases and must not show in the result.
        const int n = ReadHDF5Data_cls::GetParticleNumber(grammar, 0, 1000);
        ASSERT_EQ(n, c.number) << c.name;
        Arrays out(n);
        ASSERT_TRUE(walker.ReadSnapshot(grammar, 0, out.Pointers(), n)) << c.name;
        EXPECT_EQ(Xs(out.xyz), c.x) << c.name;
        EXPECT_EQ(out.ids, c.ids) << c.name;
    }
}

TEST(ReadHDF5DataTest, IndexBeyondTheStoredRowsTakesRowZero) {
    TempDir dir;
    const std::string path = dir.File("i.h5");
    // Snapshot 1: 10 particles, 4 stored (the others predicted from snapshot
    // 0): the value 7 is a particle but not a row.
    std::vector<double> all;
    // Snapshot 0 stores all ten particles with the index 0 to 9. Those ten, plus the four rows of
    // snapshot 1, are what lets the check accept a "number" of 10 there.
    for (int i = 0; i < 10; ++i) all.push_back(i);
    HDF5Test::Write(path, {{"f", {Time(0), Number(10)}, {One("index", all), Three("xyz", Rows3(10))}},
                           {"g", {Time(1), Number(10)}, {One("index", {1, 7, 2, 3}), Three("xyz", Rows3(4))}}});
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
    // Room for all 10 particles although snapshot 1 stores 4 rows: the array follows "number", not
    // the rows.
    Arrays out(10);
    ASSERT_TRUE(walker.ReadSnapshot(grammar, 1, out.Pointers(), 10));
    // The index 1, 7, 2, 3 takes rows 1, 0, 2, 3, so x is 11, 1, 21, 31. The six slots past the
    // index stay 0: ReadSnapshot does not predict, that is the work of PredictAbsent.
    EXPECT_EQ(Xs(out.xyz), (std::vector<float>{11, 1, 21, 31, 0, 0, 0, 0, 0, 0}));
    // A filled mStrError next to a return value of true: callers must judge success by the return
    // value, not by whether the text is empty.
    EXPECT_EQ(walker.mStrError, "HDF5 Error. Index overflow is detected");
}

// An index value outside the particles is no reason to refuse the file: it
// is read as row 0, and the repair is noted in the error text (which the
// reader writes to standard output only).
TEST(ReadHDF5DataTest, IndexValuesOutsideTheParticlesReadRowZero) {
    // Valid values are 0 to 3. The cases take the first value past the end, one so large that
    // three times it no longer fits a 32-bit int, and one below 0. In the first, 0, 1, 4, 3
    // becomes rows 0, 1, 0, 3, so x is 1, 11, 1, 31.
    const struct {
        const char* name;
        std::vector<double> index;
        std::vector<float> x;  // rows a, b, c, d have x 1, 11, 21, 31
    } cases[] = {
        {"a value at the number", {0, 1, 4, 3}, {1, 11, 1, 31}},
        {"a value far above it", {3, 2000000000, 1, 0}, {31, 1, 11, 1}},
        {"a negative value", {0, -1, 2, 3}, {1, 1, 21, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("i.h5");
        // Stored as signed int so that -1 stays negative in the file and 2000000000 is kept
        // exactly.
        HDF5Test::Write(path, {{"g", {Time(0), Number(4)},
                                {One("index", c.index, H5::PredType::NATIVE_INT), Three("xyz", Rows3(4))}}});
        ReadHDF5Data_cls walker;
        GrammerHDF5_cls grammar;
        ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
        Arrays out(4);
        ASSERT_TRUE(walker.ReadSnapshot(grammar, 0, out.Pointers(), 4));
        EXPECT_EQ(Xs(out.xyz), c.x);
        EXPECT_EQ(walker.mStrError, "HDF5 Error. Index overflow is detected");
    }
}

TEST(ReadHDF5DataTest, FilesTheReaderCannotTakeFailTheCheck) {
    // Shared by all cases: time and number are valid throughout, so only the datasets can cause
    // the refusal.
    const std::vector<HDF5Test::Attr> attrs = {Time(0), Number(4)};
    // The sets with an empty value list are declared but not written. They still report their
    // shape or type, so that test comes before the one for data held in the file. In the last case
    // "xyz" has 5 rows too; the row counts agree and only 5 index values against 4 particles are
    // left to object to.
    const struct {
        const char* name;
        std::vector<HDF5Test::Set> sets;
        const char* error;
    } cases[] = {
        {"xyz of two columns", {{"xyz", {4, 2}, {}}},
         "HDF5 Error. Dataset shape or type is not supported.\n0:xyz"},
        {"radius of three columns", {Three("xyz", Rows3(4)), {"radius", {4, 3}, {}}},
         "HDF5 Error. Dataset shape or type is not supported.\n0:radius"},
        {"rank three", {{"xyz", {4, 3, 2}, {}}}, "HDF5 Error. Dataset shape or type is not supported.\n0:xyz"},
        {"type as text", {Three("xyz", Rows3(4)), {"type", {4}, {}, H5::PredType::C_S1}},
         "HDF5 Error. Dataset shape or type is not supported.\n0:type"},
        {"index rows above the number", {One("index", {0, 1, 2, 3, 0}), Three("xyz", Rows3(5))},
         "HDF5 Error. Index does not fit the particle number.\n0:index"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("bad.h5");
        HDF5Test::Write(path, {{"g", attrs, c.sets}});
        ReadHDF5Data_cls walker;
        GrammerHDF5_cls grammar;
        EXPECT_FALSE(Check(walker, grammar, path)) << c.name;
        EXPECT_EQ(walker.mStrError, c.error) << c.name;
    }
}

// Two paths read attributes: the walker takes those the layouts use, the inspector lists them all.
// Attributes of other types or with several values must neither be converted nor stop either path.
TEST(ReadHDF5DataTest, AttributeTypes) {
    TempDir dir;
    const std::string path = dir.File("t.h5");
    HDF5Test::Write(path, {{"g",
                            {{"time", 2.5, P::NATIVE_DOUBLE}, {"number", 4, P::NATIVE_INT64},
                             HDF5Test::Text("fixed", "abc", false), HDF5Test::Text("var", "defg", true),
                             {"f", 1.25, P::IEEE_F32BE}},
                            {Three("xyz", Rows3(4))}}});
    {
        // Arrays where one value is expected: an int "number" of three
        // values and two variable-length strings.
        H5::H5File file(path, H5F_ACC_RDWR);
        // Added to the root, which is walked first, so these two attributes come before those of
        // "g" in the lists below.
        H5::Group g = file.openGroup("/");
        const hsize_t three = 3, two = 2;
        // Three values of 4 match the rows of "xyz". Taking the first one as the particle number
        // would look plausible, so the 0 expected below is what shows that arrays are not used.
        const int numbers[3] = {4, 4, 4};
        g.createAttribute("number", P::NATIVE_INT, H5::DataSpace(1, &three)).write(P::NATIVE_INT, numbers);
        const H5::StrType text(P::C_S1, H5T_VARIABLE);
        const char* texts[2] = {"a", "b"};
        g.createAttribute("texts", text, H5::DataSpace(1, &two)).write(text, texts);
    }
    // The block above has ended, so its file handle is closed and the attributes are on disk
    // before the walker opens the path.
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
    // Only a native float "time" and a native int "number" of one value count.
    EXPECT_EQ(grammar.mVTime, (std::vector<float>{0.0f}));
    // An attribute that does not count still keeps its place, as 0: the first entry is the root's
    // array, the second the 64-bit "number" of "g". Dropping them would shift the entries of later
    // groups.
    EXPECT_EQ(grammar.mVPNum, (std::vector<float>{0.0f, 0.0f}));
    // At open only the attributes the layouts use are read; the inspector
    // reads every one, in walk order.
    std::vector<std::string> names;
    for (const AttribItem_cls* a : walker.mVpCAttrib) names.push_back(a->mStrName.utf8_string());
    // Root first, then "g" with its attributes in the order they were written, not by name;
    // "texts", "fixed", "var" and "f" are not collected.
    EXPECT_EQ(names, (std::vector<std::string>{"number", "time", "number"}));
    HDF5Inspection_cls inspection;
    ASSERT_TRUE(inspection.Inspect(wxString::FromUTF8(path.c_str())));
    const std::vector<AttribItem_cls*>& all = inspection.mVpCAttrib;
    // Two attributes of the root and five of "g".
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0]->mStrType, "int");
    EXPECT_EQ(all[1]->mStrType, "string");
    EXPECT_EQ(all[1]->mStrValue, "");
    const struct {
        const char *type, *value;
    } expected[] = {{"double", ""}, {"", ""}, {"string", "abc"}, {"string", "defg"}, {"float", "1.250000"}};
    for (size_t i = 0; i < 5; ++i) {
        // The offset of 2 skips the root's attributes, so i runs over those of "g" in the order
        // they were written.
        const AttribItem_cls& a = *all[i + 2];
        EXPECT_EQ(a.mStrOwner, "g");
        EXPECT_EQ(a.mStrType, expected[i].type) << i;
        EXPECT_EQ(a.mStrValue, expected[i].value) << i;
    }
    // The stored "number" is a 64-bit integer and counts as 0, so the snapshot has no particles
    // even though "xyz" has four rows. The 100 passed in is not used in its place.
    EXPECT_EQ(ReadHDF5Data_cls::GetParticleNumber(grammar, 0, 100), 0);
}

// Particles missing from a snapshot are carried on from the previous one over the time step d. The
// three components of a particle hold equal values, so checking y alone covers the formula. As A
// is 0, its terms do not show in the results.
TEST(ReadHDF5DataTest, PredictionOfAbsentParticles) {
    // Previous snapshot: particle p has x = p, v = 1, A = 0, J = 1; d = 0.1.
    Arrays previous(5, true), current(5, true);
    for (int p = 0; p < 5; ++p) {
        for (int c = 0; c < 3; ++c) {
            previous.xyz[3 * p + c] = static_cast<float>(p);
            previous.v[3 * p + c] = 1.0f;
            previous.a[3 * p + c] = 0.0f;
            previous.j[3 * p + c] = 1.0f;
        }
        // Radius, value and id start from different offsets, so a copy from the wrong array gives
        // a wrong number. p % 4 keeps the type between 0 and 3.
        previous.r[p] = 10.0f + p;
        previous.v1[p] = 20.0f + p;
        previous.type[p] = static_cast<unsigned char>(p % 4);
        previous.ids[p] = 100 + p;
    }
    const bool present[5] = {true, true, true, false, false};
    // source[i] is the wanted particle of the previous snapshot and is limited to 0 .. prevN - 1.
    // With prevN = 3, 9 becomes 2 and -4 becomes 0. With prevN = 0 there is nothing to take and
    // the particle is zeroed.
    const struct {
        const char* name;
        int source[5];
        int prevN;
        int from3, from4;  // expected source particles of 3 and 4; -1: zeros
    } cases[] = {
        {"by index", {0, 1, 2, 3, 4}, 5, 3, 4},
        {"beyond the previous snapshot", {0, 1, 2, 9, -4}, 3, 2, 0},
        {"no previous particle", {0, 1, 2, 3, 4}, 0, -1, -1},
    };
    for (const auto& c : cases) {
        // Each case starts from the same untouched copy; otherwise a case could pass on values
        // written by the one before.
        Arrays out = current;
        ReadHDF5Data_cls::PredictAbsent(out.Pointers(), 5, previous.Pointers(), c.prevN, present, c.source, 0.1f);
        EXPECT_EQ(out.xyz[0], Arrays::kSentinel) << c.name;  // present particles stay
        const int from[2] = {c.from3, c.from4};
        for (int q = 0; q < 2; ++q) {
            // Only particles 3 and 4 are marked absent, so q = 0, 1 stands for them.
            const int i = 3 + q, p = from[q];
            if (p < 0) {
                EXPECT_EQ(out.xyz[3 * i], 0.0f) << c.name;
                EXPECT_EQ(out.r[i], 0.0f) << c.name;
                continue;
            }
            // x + v d + J d^3 = p + 0.1 + 0.001, so J enters without a factor 1/6. The derivatives
            // follow: v is 1 + 3 * 0.01 = 1.03 and a is 6 * 0.1 = 0.6, while J itself is copied
            // unchanged.
            EXPECT_FLOAT_EQ(out.xyz[3 * i + 1], p + 0.101f) << c.name;
            EXPECT_FLOAT_EQ(out.v[3 * i + 1], 1.03f) << c.name;
            EXPECT_FLOAT_EQ(out.a[3 * i + 1], 0.6f) << c.name;
            EXPECT_EQ(out.j[3 * i + 1], 1.0f) << c.name;
            EXPECT_EQ(out.r[i], 10.0f + p) << c.name;
            EXPECT_EQ(out.v1[i], 20.0f + p) << c.name;
            EXPECT_EQ(out.type[i], p % 4) << c.name;
            EXPECT_EQ(out.ids[i], 100 + p) << c.name;
            // Unlike radius and value, their dr and dv1 partners are not carried over but set to
            // 0.
            EXPECT_EQ(out.dr[i], 0.0f) << c.name;
            EXPECT_EQ(out.dv1[i], 0.0f) << c.name;
        }
    }
}

// Four groups of 2000 rows make a file large enough for the cuts to fall in different structures.
// No cut is required to fail or to succeed; what is ruled out is a crash, or a failure without a
// message.
TEST(ReadHDF5DataTest, DamagedFilesAreReportedNotFatal) {
    TempDir dir;
    const std::string path = dir.File("d.h5");
    std::vector<HDF5Test::Group> groups;
    for (int g = 0; g < 4; ++g)
        groups.push_back({"s" + std::to_string(g), {Time(g), Number(2000)},
                          {Three("xyz", Rows3(2000)), One("radius", std::vector<double>(2000, 1.0))}});
    HDF5Test::Write(path, groups);
    // Cut the file at several places: every walk, check and read either
    // succeeds or says why.
    const auto size = std::filesystem::file_size(path);
    const std::string whole = DataTest::ReadAll(path);
    for (const double part : {0.2, 0.5, 0.8, 0.95}) {
        const std::string cut = dir.File("cut.h5");
        // The same name is overwritten in each round. This works because walker is local to the
        // loop and is gone, with whatever it holds open, before the next cut is written.
        DataTest::WriteText(cut, whole.substr(0, static_cast<size_t>(size * part)));
        ReadHDF5Data_cls walker;
        GrammerHDF5_cls grammar;
        bool ok = Check(walker, grammar, cut);
        // ok is part of the loop condition, so reading stops at the first failure and mStrError
        // still describes that one.
        for (int k = 0; ok && k < ReadHDF5Data_cls::GetReadableSnapshots(grammar, 4); ++k) {
            Arrays out(2000);
            ok = walker.ReadSnapshot(grammar, k, out.Pointers(), 2000);
        }
        if (!ok) EXPECT_TRUE(walker.mStrError.StartsWith("HDF5 Error.")) << part << walker.mStrError;
    }
}

// Each thread uses its own walker and grammar on the same file; only the path, which is read, and
// the counters are shared. That is the use this test covers, not one walker shared between
// threads.
TEST(ReadHDF5DataTest, WalkersOnSeveralThreadsAtOnce) {
    TempDir dir;
    const std::string path = dir.File("m.h5");
    std::vector<HDF5Test::Group> groups;
    for (int g = 0; g < 3; ++g)
        groups.push_back({"s" + std::to_string(g), {Time(g), Number(500)}, {Three("xyz", Rows3(500))}});
    HDF5Test::Write(path, groups);
    std::vector<int> good(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Failures are not asserted in the thread but lower its count, so 20 means that all
            // rounds were right. round % 3 changes the snapshot, and 4991 = 10 * 499 + 1 is the x
            // of the last row, which a short read would miss.
            for (int round = 0; round < 20; ++round) {
                ReadHDF5Data_cls walker;
                GrammerHDF5_cls grammar;
                if (!Check(walker, grammar, path)) continue;
                Arrays out(500);
                if (walker.ReadSnapshot(grammar, round % 3, out.Pointers(), 500) && out.xyz[3 * 499] == 4991.0f)
                    ++good[t];
            }
        });
    // All threads must be joined before good is read. Until then each one writes only its own
    // element, which needs no lock.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(good, (std::vector<int>{20, 20, 20, 20}));
}

// ---- malformed files: the walk, the counts, the storage

std::string WalkError(const std::string& path) {
    // Walk and check in one step, with the error text as result and an empty string for a valid
    // file, so a table of cases can hold both outcomes in one column.
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    return Check(walker, grammar, path) ? std::string() : walker.mStrError.utf8_string();
}

// Hard links can make the groups a cycle, and a walk that follows them blindly would not end. A
// group is therefore visited once, under the first name that reaches it.
TEST(ReadHDF5MalformedTest, LinksBackToAGroupMetBeforeArePassedOver) {
    TempDir dir;
    const std::string path = dir.File("loop.h5");
    HDF5Test::Write(path, {{"s0", {Time(0), Number(2)}, {Three("xyz", Rows3(2))}}});
    {
        // s0 holds hard links to the root and to itself, and the root a
        // second link to s0 ("t0"). Snapshot s1 shares s0's "xyz".
        H5::H5File file(path, H5F_ACC_RDWR);
        const hid_t f = file.getId();
        // The C functions report failure as a negative number instead of throwing, so each result
        // is tested; a link that was not made would leave the test without its subject.
        ASSERT_GE(H5Lcreate_hard(f, "/", f, "/s0/loop", H5P_DEFAULT, H5P_DEFAULT), 0);
        ASSERT_GE(H5Lcreate_hard(f, "/s0", f, "/s0/self", H5P_DEFAULT, H5P_DEFAULT), 0);
        ASSERT_GE(H5Lcreate_hard(f, "/s0", f, "/t0", H5P_DEFAULT, H5P_DEFAULT), 0);
        H5::Group s1 = file.createGroup("s1");
        // s1 is a group of its own and needs its own time and number; only the dataset is shared.
        HDF5Test::WriteAttr(s1, Time(1));
        HDF5Test::WriteAttr(s1, Number(2));
        ASSERT_GE(H5Lcreate_hard(f, "/s0/xyz", f, "/s1/xyz", H5P_DEFAULT, H5P_DEFAULT), 0);
    }
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    ASSERT_TRUE(Check(walker, grammar, path)) << walker.mStrError;
    std::vector<std::string> names;
    for (const DataSetAndName_cls* o : walker.mVpCDataSet) names.push_back(o->mName);
    // "loop", "self" and "t0" are missing as they lead to groups already met, "t0" because "s0"
    // sorts before it. The shared "xyz" appears twice: only groups are passed over, and dropping a
    // dataset would leave s1 without positions.
    EXPECT_EQ(names, (std::vector<std::string>{"s0", "xyz", "s1", "xyz"}));
    EXPECT_EQ(grammar.mGroupNumber, 2);
}

// Tests both sides of the limit: MAX_GROUP_DEPTH groups below the root still walk, one more does
// not. The 20000 levels must end in an error message and not in an exhausted stack.
TEST(ReadHDF5MalformedTest, GroupsNestedTooDeepAreRefused) {
    const struct {
        int depth;
        bool walks;
    } cases[] = {{ReadHDF5Data_cls::MAX_GROUP_DEPTH, true},
                 {ReadHDF5Data_cls::MAX_GROUP_DEPTH + 1, false},
                 {20000, false}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("deep.h5");
        {
            H5::H5File file(path, H5F_ACC_TRUNC);
            hid_t parent = H5Gopen2(file.getId(), "/", H5P_DEFAULT);
            // The child is created while its parent is still open, then the parent is closed. At
            // most two groups are open at a time, whatever the depth.
            for (int d = 0; d < c.depth; ++d) {
                const hid_t child = H5Gcreate2(parent, "g", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
                H5Gclose(parent);
                parent = child;
            }
            H5Gclose(parent);
        }
        ReadHDF5Data_cls walker;
        // Only the walk is tested: these files have no "xyz", so CheckGrammer would refuse even
        // the permitted depth.
        EXPECT_EQ(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())), c.walks) << c.depth;
        if (!c.walks) EXPECT_TRUE(walker.mStrError.Contains("nested deeper")) << walker.mStrError;
    }
}

// A number beyond what the datasets hold would have memory allocated for
// particles the file does not have.
TEST(ReadHDF5MalformedTest, NumbersBeyondTheRowsMakeTheFileInvalid) {
    const std::vector<double> idx3 = {0, 1, 2}, idx2 = {0, 1};
    // s0 stores 3 rows and s1 stores 2. Without an index a number may not exceed the group's own
    // rows. With one, s1 may add the 3 particles of s0: 2 + 3 = 5 is accepted and 6 is not. The
    // first group has no predecessor to add.
    const struct {
        const char* name;
        int n0, n1;
        bool index;
        const char* error;  // empty: valid
    } cases[] = {
        {"two billion", 2000000000, 2, false, "HDF5 Error. Particle number is more than the file holds.\n0:number"},
        {"rows", 3, 2, false, ""},
        {"one more", 3, 3, false, "HDF5 Error. Particle number is more than the file holds.\n1:number"},
        // With an "index", a later snapshot may predict its predecessor's particles.
        {"predicted", 3, 5, true, ""},
        {"beyond predicted", 3, 6, true, "HDF5 Error. Particle number is more than the file holds.\n1:number"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("n.h5");
        std::vector<Set> s0 = {Three("xyz", Rows3(3))}, s1 = {Three("xyz", Rows3(2))};
        // Both groups get an index or neither does, since differing datasets would fail the check
        // for another reason. The index lengths match the rows, 3 and 2.
        if (c.index) s0.insert(s0.begin(), One("index", idx3)), s1.insert(s1.begin(), One("index", idx2));
        HDF5Test::Write(path, {{"s0", {Time(0), Number(c.n0)}, s0}, {"s1", {Time(1), Number(c.n1)}, s1}});
        EXPECT_EQ(WalkError(path), c.error) << c.name;
    }
}

// Three ways to declare rows that the file does not contain. HDF5 can return fill values for
// storage never allocated, so a read might succeed with made-up particles; the check has to refuse
// such files first.
TEST(ReadHDF5MalformedTest, DatasetsWhoseDataTheFileDoesNotHoldAreRefused) {
    TempDir dir;
    const std::string unwritten = dir.File("u.h5"), external = dir.File("e.h5"), chunked = dir.File("c.h5");
    // Declared with a billion rows, never written: a few hundred bytes.
    HDF5Test::Write(unwritten, {{"s0", {Time(0), Number(1000000000)}, {{"xyz", {1000000000, 3}, {}}}}});
    {
        // Rows stored in another file named by this one.
        H5::H5File file(external, H5F_ACC_TRUNC);
        H5::Group group = file.createGroup("s0");
        HDF5Test::WriteAttr(group, Time(0));
        HDF5Test::WriteAttr(group, Number(2));
        H5::DSetCreatPropList properties;
        // 24 bytes are 2 rows of 3 floats of 4 bytes, so the external storage fits the dataset
        // exactly and its size is no reason for the refusal.
        ASSERT_GE(H5Pset_external(properties.getId(), "/dev/zero", 0, 24), 0);
        const hsize_t dims[2] = {2, 3};
        group.createDataSet("xyz", H5::PredType::NATIVE_FLOAT, H5::DataSpace(2, dims), properties);
    }
    {
        // Chunks of 10 rows, only the first written.
        H5::H5File file(chunked, H5F_ACC_TRUNC);
        H5::Group group = file.createGroup("s0");
        HDF5Test::WriteAttr(group, Time(0));
        HDF5Test::WriteAttr(group, Number(100));
        H5::DSetCreatPropList properties;
        const hsize_t chunk[2] = {10, 3}, dims[2] = {100, 3};
        properties.setChunk(2, chunk);
        H5::DataSet set = group.createDataSet("xyz", H5::PredType::NATIVE_FLOAT, H5::DataSpace(2, dims), properties);
        // 30 values are the 10 rows of 3 columns of one chunk. The other nine chunks are never
        // allocated, so the dataset is partly stored, unlike the two files above.
        const std::vector<float> rows(30, 1.0f);
        H5::DataSpace fileSpace = set.getSpace();
        const hsize_t start[2] = {0, 0};
        // The chunk size serves as the count of the selection: from 0, 0 it covers exactly the
        // first chunk, and the memory space given to write has the same shape.
        fileSpace.selectHyperslab(H5S_SELECT_SET, chunk, start);
        set.write(rows.data(), H5::PredType::NATIVE_FLOAT, H5::DataSpace(2, chunk), fileSpace);
    }
    // The blocks above have closed their files, so the contents are on disk. All three causes
    // share one message, which names group 0 and its "xyz".
    for (const std::string& path : {unwritten, external, chunked})
        EXPECT_EQ(WalkError(path), "HDF5 Error. A dataset does not hold its data in the file.\n0:xyz") << path;
}

}  // namespace
