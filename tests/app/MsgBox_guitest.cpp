// Message boxes: argument order, answers, text decoding, formatting limits,
// the thread rules and the fatal forms. Boxes are answered by the answerer
// seam, or, for the real dialog path, by the toolkit's modal-dialog testing
// hook; none is ever shown.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/thread.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MsgBox.h"
#include "support/TestSupport.h"

namespace {

// Keeps a copy of one request together with the thread the answerer ran on, so a test can check
// both what a box said and where it was asked.
struct Seen {
    MsgBoxRequest_cls request;
    bool onGuiThread = false;
};

// Records every box and gives the configured answer.
class MsgBoxTest : public ::testing::Test {
protected:
    // The lambda reads mAnswer through this at the moment a box is asked, so a test may change the
    // answer between two calls without installing a new answerer.
    MsgBoxTest()
        : mAnswerer([this](const MsgBoxRequest_cls& r) {
              mSeen.push_back({r, wxIsMainThread()});
              return mAnswer;
          }) {}

    void SetUp() override { mpFrame = new wxFrame(nullptr, wxID_ANY, "parent"); }
    // Destroy() on a top-level window only queues the deletion. Pumping events afterwards lets the
    // frame go before the next test creates its own.
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }

    // A failed EXPECT does not leave the function, so the empty static request keeps the returned
    // reference valid when no box was recorded. Otherwise the reference points into mSeen and is
    // good only until the vector is cleared or grows.
    const MsgBoxRequest_cls& Only() {
        EXPECT_EQ(mSeen.size(), 1u);
        static const MsgBoxRequest_cls none;
        return mSeen.empty() ? none : mSeen.front().request;
    }

    int mAnswer = wxID_OK;
    std::vector<Seen> mSeen;
    wxFrame* mpFrame = nullptr;
    // Must stay the last member: it is then constructed after mAnswer and mSeen, which its
    // callback uses, and destroyed before them.
    ScopedMsgBoxAnswerer_cls mAnswerer;
};

// hasParent is false for the printf-like forms, which are called without the window and must
// record a null parent. question selects the Yes/No style instead of OK.
struct FormCase {
    const char* name;
    std::function<void(wxWindow*)> call;
    bool hasParent;
    bool question;
};

// The order of the arguments depends on the form: the wxString forms of MsgBox and MsgBoxError
// take the message first, the others take the caption first. Both texts are distinct and fixed, so
// a swapped pair in any form fails the same two comparisons.
TEST_F(MsgBoxTest, EveryFormShowsCaptionAndMessageInItsOrder) {
    const std::vector<FormCase> cases = {
        {"MsgBox(wxString)",
         [](wxWindow* p) { MsgBox(p, wxString("the message"), wxString("the caption")); }, true,
         false},
        {"MsgBox(std::string)",
         [](wxWindow* p) { MsgBox(p, std::string("the caption"), std::string("the message")); },
         true, false},
        {"MsgBoxError",
         [](wxWindow* p) { MsgBoxError(p, wxString("the message"), wxString("the caption")); }, true,
         false},
        {"MsgBoxYesno(wchar_t)",
         [](wxWindow* p) { MsgBoxYesno(p, L"the caption", L"the message"); }, true, true},
        {"MsgBoxYesno(std::string)",
         [](wxWindow* p) {
             MsgBoxYesno(p, std::string("the caption"), std::string("the message"));
         },
         true, true},
        {"MsgBoxf(std::string)",
         [](wxWindow* p) { MsgBoxf(p, std::string("the caption"), "the %s", "message"); }, false,
         false},
        {"MsgBoxf(wxString)",
         [](wxWindow* p) { MsgBoxf(p, wxString("the caption"), "the %s", "message"); }, false,
         false},
        {"MsgBoxf(const char*)",
         [](wxWindow* p) { MsgBoxf(p, "the caption", "the %s", "message"); }, false, false},
        {"MsgBoxfYesno",
         [](wxWindow* p) { MsgBoxfYesno(p, std::string("the caption"), "the %s", "message"); },
         false, true},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        mSeen.clear();
        c.call(mpFrame);
        // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
        ASSERT_EQ(mSeen.size(), 1u);
        const MsgBoxRequest_cls& r = mSeen.front().request;
        EXPECT_EQ(r.mStrCaption, "the caption");
        EXPECT_EQ(r.mStrMessage, "the message");
        EXPECT_EQ(r.mpParent, c.hasParent ? mpFrame : nullptr);
        if (c.question) {
            // wxYES_NO is two bits. Comparing the masked value requires both of them and also
            // rejects a stray wxOK, which a plain bit test would let through.
            EXPECT_EQ(r.mStyle & (wxOK | wxYES_NO), wxYES_NO);
            EXPECT_TRUE(r.mStyle & wxICON_QUESTION);
        } else {
            EXPECT_EQ(r.mStyle & (wxOK | wxYES_NO), wxOK);
        }
        // Only the error form has the error icon.
        EXPECT_EQ((r.mStyle & wxICON_ERROR) != 0, c.name == std::string("MsgBoxError"));
    }
}

// Runs each of the three questions against four answers, twelve calls in all. Cancel and even OK
// must count as No, so that a box closed in some other way never confirms an action.
TEST_F(MsgBoxTest, QuestionsAreTrueOnlyForYes) {
    const std::vector<std::function<bool()>> questions = {
        [this] { return MsgBoxYesno(mpFrame, L"Query", L"Really Quit ?"); },
        [this] { return MsgBoxYesno(mpFrame, std::string("Query"), std::string("Sure?")); },
        [] { return MsgBoxfYesno(nullptr, std::string("Query"), "Delete %d files?", 3); },
    };
    const std::vector<std::pair<int, bool>> answers = {
        {wxID_YES, true}, {wxID_NO, false}, {wxID_CANCEL, false}, {wxID_OK, false}};
    for (std::size_t q = 0; q < questions.size(); ++q) {
        for (const auto& [answer, expected] : answers) {
            SCOPED_TRACE("question " + std::to_string(q) + ", answer " + std::to_string(answer));
            mAnswer = answer;
            EXPECT_EQ(questions[q](), expected);
        }
    }
}

// Null caption and message pointers must arrive as empty strings, and the box is still asked with
// its parent.
TEST_F(MsgBoxTest, NullWideTextsAreEmpty) {
    MsgBoxYesno(mpFrame, nullptr, nullptr);
    const MsgBoxRequest_cls& r = Only();
    EXPECT_TRUE(r.mStrCaption.empty());
    EXPECT_TRUE(r.mStrMessage.empty());
    EXPECT_EQ(r.mpParent, mpFrame);
}

TEST_F(MsgBoxTest, QuitQuestionTakesTranslatedToolkitStrings) {
    // The toolkit strings of the translation catalog convert to wide text.
    mAnswer = wxID_YES;
    EXPECT_TRUE(MsgBoxYesno(mpFrame, _("Query"), _("Really Quit ?")));
    // Expects the English source text, which _() returns as long as no loaded catalog translates
    // it.
    EXPECT_EQ(Only().mStrMessage, "Really Quit ?");
}

TEST_F(MsgBoxTest, NarrowTextsAreDecodedAsUtf8) {
    struct Case {
        std::string narrow;
        wxString shown;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC", wxString(L"Gr\u00F6\u00DFe \u20AC")},
        {"bad \xFF byte", "bad ? byte"},                        // not UTF-8 at all
        {"cut \xE2\x82", "cut ??"},                              // sequence cut short
        {"mixed \xC3\xA4 \xC0\xAF", wxString(L"mixed \u00E4 ??")},  // overlong form
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        mSeen.clear();
        // The bytes go through three paths: caption and message of the plain form, then the
        // message of the formatted form, which passes them through %s before decoding. Hence two
        // recorded boxes per case.
        MsgBox(mpFrame, std::string("caption ") + c.narrow, c.narrow);
        MsgBoxf(nullptr, std::string("caption"), "%s", c.narrow.c_str());
        ASSERT_EQ(mSeen.size(), 2u);
        EXPECT_EQ(mSeen[0].request.mStrCaption, wxString("caption ") + c.shown);
        EXPECT_EQ(mSeen[0].request.mStrMessage, c.shown);
        EXPECT_EQ(mSeen[1].request.mStrMessage, c.shown);
    }
}

TEST_F(MsgBoxTest, FormatsByPrintfRules) {
    MsgBoxf(nullptr, "Info", "%d of %u, %.2f, %5s|%-3c|, %x, 100%%", -3, 7u, 1.5, "ab", 'z', 255);
    // %5s pads "ab" with three spaces on the left, which follow the space after the comma; %-3c
    // pads z with two on the right.
    EXPECT_EQ(Only().mStrMessage, "-3 of 7, 1.50,    ab|z  |, ff, 100%");
}

// The limit counts UTF-8 bytes, while shownLength counts characters. With max - 2 letters a, a
// two-byte character ends exactly at max bytes and is kept, giving max - 1 characters. The
// three-byte euro sign in the same place would need max + 1 bytes, so it is dropped and max - 2
// remain.
TEST_F(MsgBoxTest, LongFormattedTextIsCutAtACharacterBoundary) {
    const std::size_t max = MSGBOX_FORMAT_MAX;
    struct Case {
        const char* name;
        std::string argument;
        std::size_t shownLength;
    };
    const std::vector<Case> cases = {
        {"exactly the limit", std::string(max, 'a'), max},
        {"one byte over", std::string(max + 1, 'a'), max},
        {"far over", std::string(10 * max, 'a'), max},
        // A two-byte character whose second byte would fall beyond the limit
        // is dropped whole.
        {"split two-byte character", std::string(max - 1, 'a') + "\xC3\xA4" "b", max - 1},
        {"two-byte character ending at the limit", std::string(max - 2, 'a') + "\xC3\xA4" "b",
         max - 1},
        {"split euro sign", std::string(max - 2, 'a') + "\xE2\x82\xAC", max - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSeen.clear();
        MsgBoxf(nullptr, "Info", "%s", c.argument.c_str());
        ASSERT_EQ(mSeen.size(), 1u);
        const wxString& shown = mSeen.front().request.mStrMessage;
        EXPECT_EQ(shown.length(), c.shownLength);
        // A character cut in half would be decoded to '?', and no argument contains one, so
        // finding none proves the cut fell between characters.
        EXPECT_EQ(shown.Find('?'), wxNOT_FOUND);
        EXPECT_LE(shown.utf8_string().size(), max);
    }
}

TEST_F(MsgBoxTest, OkBoxFromAWorkerThreadIsShownLaterOnTheGuiThread) {
    std::thread worker([] { MsgBox(nullptr, std::string("Worker"), std::string("done")); });
    // Joining before any event is pumped also shows that the worker does not wait for the box: if
    // it did, this join would never return, as the GUI thread is blocked here.
    worker.join();
    EXPECT_TRUE(mSeen.empty());  // handed over, not shown on the worker
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mSeen.empty(); }));
    ASSERT_EQ(mSeen.size(), 1u);
    EXPECT_TRUE(mSeen.front().onGuiThread);
    EXPECT_EQ(mSeen.front().request.mStrCaption, "Worker");
    EXPECT_EQ(mSeen.front().request.mStrMessage, "done");
    EXPECT_EQ(mSeen.front().request.mpParent, nullptr);
}

TEST_F(MsgBoxTest, QuestionFromAWorkerThreadIsNotAskedAndAnswersNo) {
    // With Yes configured and answer starting as true, a false result can only come from the
    // thread rule, not from the answerer or an untouched variable.
    mAnswer = wxID_YES;
    bool answer = true;
    ::testing::internal::CaptureStderr();
    std::thread worker([&] { answer = MsgBoxYesno(nullptr, L"Query", L"Overwrite?"); });
    worker.join();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answer);
    EXPECT_NE(err.find("Query: Overwrite?"), std::string::npos) << err;
    // Gives a box that was merely postponed the chance to appear before mSeen is checked; unlike
    // an OK box, the question must not be handed over.
    TestSupport::PumpEvents(30);
    EXPECT_TRUE(mSeen.empty());
}

// The real path: a wxMessageDialog, answered by the toolkit's testing hook.
class ExpectMessageDialog : public wxExpectModal<wxMessageDialog> {
public:
    ExpectMessageDialog(int id, MsgBoxRequest_cls* seen)
        : wxExpectModal<wxMessageDialog>(id), mpSeen(seen) {}

protected:
    // The hook is const, so the dialog's data goes out through the pointer; the target must
    // outlive the wxTEST_DIALOG call. The base class then supplies the id given to the constructor
    // as the dialog's result.
    int OnInvoked(wxMessageDialog* dialog) const override {
        *mpSeen = MsgBoxRequest_cls{dialog->GetParent(), dialog->GetCaption(),
                                    dialog->GetMessage(), dialog->GetMessageDialogStyle()};
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    MsgBoxRequest_cls* mpSeen;
};

TEST(MsgBoxDialog, WithoutAnAnswererARealMessageDialogIsShown) {
    // An answerer left over from another test would take the box before a dialog is created, and
    // the testing hook would see nothing.
    ASSERT_FALSE(MsgBoxAnswerer_cls::IsSet());
    // The toolkit gives a modal dialog only a parent that is on screen.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
    frame->Show();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    MsgBoxRequest_cls seen;
    bool yes = false;
    wxTEST_DIALOG(yes = MsgBoxYesno(frame, L"Query", L"Really Quit ?"),
                  ExpectMessageDialog(wxID_YES, &seen));
    EXPECT_TRUE(yes);
    EXPECT_EQ(seen.mpParent, frame);
    EXPECT_EQ(seen.mStrCaption, "Query");
    EXPECT_EQ(seen.mStrMessage, "Really Quit ?");
    EXPECT_TRUE(seen.mStyle & wxYES_NO);
    EXPECT_TRUE(seen.mStyle & wxICON_QUESTION);

    wxTEST_DIALOG(MsgBox(frame, wxString("Max file sequence number is 8000"), wxString("Warning")),
                  ExpectMessageDialog(wxID_OK, &seen));
    EXPECT_EQ(seen.mStrCaption, "Warning");
    EXPECT_EQ(seen.mStrMessage, "Max file sequence number is 8000");
    EXPECT_TRUE(seen.mStyle & wxOK);
    frame->Destroy();
    TestSupport::PumpEvents(10);
}

// Each answerer logs its name and gives a different answer, so the results and the log both show
// which one was asked: inner gives No while it lives, then outer gives Yes again.
TEST(MsgBoxAnswerer, ScopedAnswererRestoresThePreviousOne) {
    ASSERT_FALSE(MsgBoxAnswerer_cls::IsSet());
    std::vector<std::string> log;
    {
        ScopedMsgBoxAnswerer_cls outer([&](const MsgBoxRequest_cls&) {
            log.push_back("outer");
            return wxID_YES;
        });
        {
            ScopedMsgBoxAnswerer_cls inner([&](const MsgBoxRequest_cls&) {
                log.push_back("inner");
                return wxID_NO;
            });
            EXPECT_FALSE(MsgBoxYesno(nullptr, L"a", L"b"));
        }
        EXPECT_TRUE(MsgBoxYesno(nullptr, L"a", L"b"));
    }
    EXPECT_FALSE(MsgBoxAnswerer_cls::IsSet());
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

// The fatal forms. Each death test runs in a fresh copy of the test program.
class MsgBoxExitDeathTest : public ::testing::Test {
protected:
    // The style has to be set before EXPECT_EXIT runs. GoogleTest restores its flags after each
    // test, so the setting does not leak into others.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // An answerer that reports the box on stderr, where the parent checks it.
    static int ReportBox(const MsgBoxRequest_cls& r) {
        std::fprintf(stderr, "box <%s|%s>\n", r.mStrCaption.utf8_string().c_str(),
                     r.mStrMessage.utf8_string().c_str());
        return wxID_OK;
    }
};

TEST_F(MsgBoxExitDeathTest, ShowsTheBoxThenEndsWithFailureStatus) {
    EXPECT_EXIT(
        {
            MsgBoxAnswerer_cls::Set(&MsgBoxExitDeathTest::ReportBox);
            MsgBoxExit(nullptr, "Error!", "Can't create thread");
        },
        ::testing::ExitedWithCode(MSGBOX_EXIT_STATUS), "box <Error!\\|Can't create thread>");
}

TEST_F(MsgBoxExitDeathTest, FormattedFormShowsTheTextThenEnds) {
    EXPECT_EXIT(
        {
            MsgBoxAnswerer_cls::Set(&MsgBoxExitDeathTest::ReportBox);
            MsgBoxfExit(nullptr, "Error!", "reader %d of %d failed", 2, 4);
        },
        ::testing::ExitedWithCode(MSGBOX_EXIT_STATUS), "box <Error!\\|reader 2 of 4 failed>");
}

// The exit status tells the outcomes apart: 3 means a box was asked on the worker, 4 that the
// fatal call returned, and MSGBOX_EXIT_STATUS that the worker itself ended the process. The text
// must then be on stderr as "caption: message", without the answerer's help.
TEST_F(MsgBoxExitDeathTest, OffTheGuiThreadPrintsAndEndsWithoutABox) {
    EXPECT_EXIT(
        {
            // Asking on a worker would end with another status.
            MsgBoxAnswerer_cls::Set([](const MsgBoxRequest_cls&) -> int { std::_Exit(3); });
            std::thread worker([] { MsgBoxExit(nullptr, "Error!", "Can't create thread"); });
            worker.join();
            std::_Exit(4);  // not reached: the worker ends the process
        },
        ::testing::ExitedWithCode(MSGBOX_EXIT_STATUS), "Error!: Can't create thread");
}

}  // namespace
