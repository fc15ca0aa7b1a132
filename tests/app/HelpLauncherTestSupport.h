// Help launcher tests: a help document in a fresh temporary folder (its name
// full of characters a shell would act on), a stand-in for the desktop's
// open command, recorded message boxes, and a launcher that reports how its
// viewer ended.
#pragma once

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/MsgBox.h"
#include "app/clsHelpLauncher.h"

namespace HelpTest {

// Reports the exit status of its viewer. The launcher and the test share the
// status: a viewer that ends only after a failed test has returned (a wait
// ran out) writes into memory that is still there.
class RecordingLauncher : public HelpLauncher_cls {
public:
    RecordingLauncher(FrameMain_cls* frame, const wxString& path, std::shared_ptr<int> status)
        : HelpLauncher_cls(frame, path), mpStatus(std::move(status)) {}
    void OnTerminate(int pid, int status) override {
        *mpStatus = status;
        HelpLauncher_cls::OnTerminate(pid, status);
    }

private:
    std::shared_ptr<int> mpStatus;
};

// Keeps the launcher's deletion visible to the test.
using WeakLauncher = wxWeakRef<HelpLauncher_cls>;

class HelpFixture {
public:
    HelpFixture()
        : mAnswerer([this](const MsgBoxRequest_cls& r) {
              mBoxes.push_back(r);
              return wxID_OK;
          }) {
        char pattern[] = "/tmp/kestrune-help-XXXXXX";
        if (mkdtemp(pattern) != nullptr) mStrDir = pattern;
        mStrDocument = mStrDir + "/help doc $(touch pwned);'x'.chm";
        wxFFile(mStrDocument, "w").Write("chm");
        mStrArgsFile = mStrDir + "/args.txt";
        mPreviousFinder = HelpLauncher_cls::SetOpenCommandFinder(
            [this](const wxString& extension, const wxString& fileName) {
                mVStrExtensionsAsked.push_back(extension);
                return mFnCommand ? mFnCommand(fileName) : wxString();
            });
        // No viewer installed on this machine is ever found by chance.
        mVStrDefaultViewers = HelpLauncher_cls::SetKnownViewers({});
    }

    ~HelpFixture() {
        HelpLauncher_cls::SetOpenCommandFinder(mPreviousFinder);
        HelpLauncher_cls::SetKnownViewers(mVStrDefaultViewers);
        if (!mStrDir.empty()) wxFileName::Rmdir(mStrDir, wxPATH_RMDIR_RECURSIVE);
    }

    // A viewer that writes the argument it got into the arguments file, then
    // runs until it is signalled.
    wxString WaitingViewer(const wxString& fileName) const {
        return "/bin/sh -c 'printf %s \"$0\" > " + mStrArgsFile + "; exec sleep 60' " + fileName;
    }

    wxString ArgumentSeen() const {
        wxString text;
        if (!wxFileExists(mStrArgsFile)) return text;
        wxFFile file(mStrArgsFile, "r");
        if (file.IsOpened()) file.ReadAll(&text);
        return text;
    }

    wxString mStrDir;
    wxString mStrDocument;
    wxString mStrArgsFile;
    // Command given for the file name; none: the desktop knows no program.
    std::function<wxString(const wxString&)> mFnCommand;
    std::vector<wxString> mVStrExtensionsAsked;
    std::vector<MsgBoxRequest_cls> mBoxes;
    // The known viewers the program looks for; the fixture sets none.
    std::vector<wxString> mVStrDefaultViewers;

private:
    ScopedMsgBoxAnswerer_cls mAnswerer;
    HelpLauncher_cls::OpenCommandFinder mPreviousFinder;
};

}  // namespace HelpTest
