// clsParameters.h -- one animated scalar and its undo commands
// (Parts 3.101, 3.102 and 3.103).
//
// A Parameters_cls is an ordered list of key frames on the normalised scene
// time axis (0 = first frame, 1 = last). Its value at a time t comes from the
// two keys around t, joined by the rule that the left key's type names
// (linear, cubic Hermite with automatic, semi-automatic or manual slopes, or
// step). "timeDepend=" 0 makes the first key's value hold at every time;
// "periodic=" P > 0 makes interpolation take the shorter way around the
// period (a period of 0 or less means not periodic).
//
// Conventions: a time argument -1 means msCurrentDoubleIndex, a resolution
// argument -1 means msResolution; a key lies "at t" when its position is in
// [t - res/2, t + res/2).
//
// Every edit is recorded on GCUndoList as a pair of ComParam*_cls commands
// holding absolute data (a do-command and an undo-command). Commands address
// keys by index or position, never by pointer, and find their parameter again
// by its ID through Main_cls::GetPCParamFromID (falling back to the pointer
// they were made for).
//
// Threads: GUI thread, except the evaluation that does not write the cached
// value (CalcValue), which worker threads may call while the GUI thread
// waits for them and edits nothing.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "anim/clsKeyFrame.h"
#include "app/clsUndoManager.h"

#include <istream>

class Main_cls;
class TimeCtrl_cls;
class PDataSeqCtrl_cls;
class ParamGroup_cls;
class ParamTL_cls;
class wxMouseEvent;

// What a reader of outside text (a pasted block) checks: the most keys one
// component may carry, and whether the block turned out malformed (a
// missing or wrong header, dimension or key count, a key line whose numbers
// do not all read, a position or value that is not finite, lines missing).
// The reader goes on filling what it reads into; the caller throws that
// away when the block is malformed.
struct BlockCheck_str {
    long long mMaxKeys = 100000;
    bool mbMalformed = false;
};

class Parameters_cls {
public:
    // ID (group name, a blank and the item id), label (the item id), the
    // refresh bits of every edit command, and the "timeDepend=" default.
    // Starts with one default key (LINEAR, position 0, value 0).
    explicit Parameters_cls(wxString id = wxString(), wxString label = "Untitled",
                            long long updateBit = 0, bool timeDepend = false);
    // Copies everything (owner and row links included); the copy's settings
    // list refers to the copy's own items.
    Parameters_cls(const Parameters_cls& other);
    Parameters_cls& operator=(const Parameters_cls& other);
    ~Parameters_cls();

    // Clears the settings list and registers "timeDepend=" and "periodic="
    // again, each with its current value text as default.
    void DefineConfList();
    // Makes this parameter equal to the source: ID, label, mask, both items,
    // current value and the whole key list. Owner, row and counter stay.
    void CopyFromP(const Parameters_cls* source);

    // ---- evaluation --------------------------------------------
    // The value at t; also stores it as the current value.
    double GetInterpolatedValue(double t = -1, double res = -1, bool wrap = false);
    // The same value without storing it (safe on worker threads while the
    // GUI thread edits nothing).
    double CalcValue(double t, double res, bool wrap) const;
    // Segment i (keys i and i+1) at the fraction x; each stores the result as
    // the current value.
    double CalcInterpolateLinear(double x, int i);
    double CalcInterpolateHermite(double x, int i);
    double CalcInterpolateStep(double x, int i);
    // D1 of key i, times D2 when the key is "HERMITE (SEMIAUTO)".
    double GetHermiteVelocity(int i) const;
    // The image of b (b plus a whole multiple of the period) nearest to a;
    // b itself when the period is not positive.
    static double GetValue1Periodic(double a, double b, double period);
    // Whether the current value differs from the curve's value at t; the
    // current value is left alone.
    bool IsValueChanged(double t);

    // ---- slopes and order ---------------------------------------------------
    // Recomputes D1 of every key of type 1 or 2 (centred slope; forward for
    // the first key, backward for the last). Keys at equal positions get 0.
    void AdjustAutoControl();
    // Slope from key i to key j; 0 when i = j, either is -1, or both keys lie
    // at the same position.
    double CalcVelocity(int i, int j) const;
    // Stable ascending sort by position (adjacent-exchange passes).
    void SortKey();

    // ---- resolution ---------------------------------------------------------
    static void SetFrameNumber(int frames, int interp);
    // frames == unsigned(-1): msFrameNumber. 0 gives 0. Otherwise the nearest
    // multiple of 1/frames, a half step rounding up.
    static double Quantize(double x, unsigned frames = static_cast<unsigned>(-1));

    // ---- queries ------------------------------------------------------------
    int GetKeyNumber() const { return static_cast<int>(mVCKeyFrame.size()); }
    int GetSelectedKeyNum() const;
    int GetSelectedKeyIndex() const;
    double GetKeyFrameDoubleIndex(int i) const;  // -1 past the end
    double GetKeyFrameValue(int i) const;        // -9999 past the end
    double GetKeyFrameValueD1(int i) const;      // -9999 past the end
    double GetKeyFrameValueD2(int i) const;      // -9999 past the end
    bool IsKeyFrame(double t, double res = -1) const;
    double GetNextKeyPosDoubleIndex(double t, double res = -1) const;
    double GetPrevKeyPosDoubleIndex(double t, double res = -1) const;
    int GetKeyFrameIndexFromDouble(double t, double res = -1, bool nearest = false) const;
    int GetKeyFrameIndexToInsert(double t, double res = -1) const;
    int GetAdjacentKey(double t, int direction) const;
    unsigned GetInterpTypeFromDouble(double t) const;
    // Fills a key that would sit on the current curve at t (updates the
    // current value).
    void SetKeyToValueAt(KeyFrame_cls& key, double t);
    // Marks the frames that hold keys and asks the data-sequence controller
    // to keep their snapshots.
    void CheckSnippingTag(std::vector<bool>* tags) const;
    // The owning group repaints its rows; nothing without an owner.
    void GroupRefresh();
    static TimeCtrl_cls* GetPCTimeCtrl() { return mspCTimeCtrlLink; }
    static PDataSeqCtrl_cls* GetPCPDataSeqCtrl() { return mspCPDataSeqCtrlLink; }

    // ---- key editing with undo ---------------------------------
    void SetKey(const KeyFrame_cls& key, double res = -1);
    void InsertKey(double t, double value, double D1, double D2, double res);
    void InsertKeyQueue(double t = -1);
    void SetChangedValueKey(double t, double D1, double D2, double res);
    bool DeleteKey(double t, double res = -1);
    bool DeleteSelectedKey();
    void DeleteKeyQueue(double t);
    int MoveKey(int index, double dt, unsigned frames = static_cast<unsigned>(-1));
    // The index of the last key whose position differs from t by less than
    // res / 2 (strictly), -1 when none.
    int CheckOverWrite(double t, double res = -1) const;
    bool MoveSelectedKeyByXY(double dt, double dy, double res, double tmin, double tmax,
                             double ymin, double ymax);
    bool MoveSelectedKeyByXYQueue(double dt, double dy, double res, double tmin, double tmax,
                                  double ymin, double ymax);
    void RemapKeys(double ratio);
    void SetKeyType(int index, int type);
    // Gives every selected key the type as one undo pair; records nothing
    // when no selected key is of another type (the pair would change nothing).
    void SetKeyTypeMulti(unsigned type);
    // Whether SetKeyTypeMulti(type) would change a key.
    bool ChangesKeyTypeMulti(unsigned type) const;
    void SetTimeDependent(bool flag);
    void InitSet(double value);
    void Flip();
    void CopyParameterFromP(const Parameters_cls* source);

    // Direct counterparts of the commands: change this parameter without
    // recording or counting.
    void ExecCommandSetKey(const KeyFrame_cls& key);
    void ExecCommandSetKey(double position, double value, unsigned type, double D1, double D2);
    void ExecCommandDeleteKey(int index);
    void ExecCommandOvwtKey(int index, const KeyFrame_cls& key);
    void ExecCommandMoveKey(double from, double to, double res);
    // D1 (when given) is written into the key before the slopes are recomputed.
    void ExecCommandSetKeyType(int index, unsigned type, const double* D1 = nullptr);
    void ExecCommandSetKeyTypeMulti(const std::vector<int>& indices,
                                    const std::vector<unsigned>& types,
                                    const std::vector<double>* D1s = nullptr);
    void ExecCommandInitSet(double value, double position);
    void ExecCommandTimeDependent(bool flag);

    // ---- selection and dragging ---------------------------------------------
    void DeselectAll();
    void SelectKeyFrame(double t, double w, bool add, bool exclusive);
    bool SelectKeyFrameRegion(double t0, double t1, double y0, double y1, bool mark);
    bool SelectSelectedKeyByXY(double t, double wt, double y, double wy) const;
    bool SelectKeyByXY(double t, double wt, double y, double wy, bool first);
    int OnWhichKeyFrame(double t, double w) const;

    // "Queue" forms: handed to the owning group when it is linked.
    void SelectKeyFrameQueue(double t, double w, bool add, bool exclusive);
    bool SelectKeyFrameRegionQueue(double t0, double t1, double y0, double y1, bool mark);
    void ProcStartDraggingQueue(double t, bool ctrl, bool alt);
    void ProcDraggingQueue(wxMouseEvent& event);
    void SetRegionOriginQueue(double t);
    void TurnOffDraggingQueue();

    // ---- clipboard ----------------------------------------------------------
    // "Parameter_" + label, "itemnum " + the selected-key count, then the key
    // line of every selected key; empty without a selected key.
    wxString GetKeyClipboardText() const;
    // Places GetKeyClipboardText() on the clipboard (nothing when it is
    // empty or the clipboard cannot be opened).
    void CopyKeyFrameToClipBoard();
    void PasteKeyFrameFromClipBoard() {}

    // ---- text block and POV-Ray --------------------------------
    wxString Serialize() const;
    // When the line contains "Parameter_" + label, reads the component's
    // lines that follow from the stream; returns whether it did. With a
    // check, the lines are outside text: faults are noted there, and a key
    // count beyond its limit reads no key lines.
    bool ReadStrLine(std::wistream& stream, const wxString& line, BlockCheck_str* check = nullptr);
    // POV-Ray text declaring the variable (made a valid identifier).
    wxString GetStrExpression(wxString name) const;
    // Every character outside ASCII letters, digits and "_" becomes "_"; a
    // leading digit gets a "_" before it; valid names stay as given.
    static wxString MakePovIdentifier(const wxString& name);

    // ---- accessors ----------------------------------------------------------
    bool IsTimeDependent() const { return mCTimeDepend.mValue; }
    int GetPeriod() const { return mCPeriodic.mValue; }
    void SetPeriod(int period) { mCPeriodic.mValue = period; }
    bool IsPeriodic() const { return mCPeriodic.mValue > 0; }
    double GetCurrentValue() const { return mCurrentValue; }
    void SetCurrentValue(double value) { mCurrentValue = value; }
    const wxString& GetID() const { return mStrID; }
    const wxString& GetLabel() const { return mStrLabel; }
    int GetChangeCounter() const { return mChangeCounter; }
    bool IsLinkedToGroup() const;  // owner set and linked

    // ---- data (declared order) --------------------------------
    std::vector<KeyFrame_cls> mVCKeyFrame;
    ConfItemList_cls mCConfItemList;
    ConfItemBOOL_cls mCTimeDepend;  // "timeDepend="
    ConfItemINT_cls mCPeriodic;     // "periodic="
    ParamGroup_cls* mpCParent;      // owning group; null for snapshots
    ParamTL_cls* mpCParamTL;        // timeline row; null until linked
    wxString mStrID;
    wxString mStrLabel;
    long long mUpdateBit;
    int mChangeCounter;
    double mCurrentValue;

    // ---- class-wide state ---------------------------------------------------
    static double msCurrentDoubleIndex;  // current scene time (time model)
    static double msResolution;          // 1 / (frames x interpolation steps)
    static int msFrameNumber;
    static int msAnimInterp;
    static bool msbUndoCommandMake;
    static Main_cls* mspCMainLink;
    static TimeCtrl_cls* mspCTimeCtrlLink;
    static PDataSeqCtrl_cls* mspCPDataSeqCtrlLink;

private:
    // Evaluation of segment i without storing (x the fraction).
    double ValueLinear(double x, int i) const;
    double ValueHermite(double x, int i) const;
    double ValueStep(double x, int i) const;
    // Index of the first key in [t - h, t + h), -1 when none.
    int FirstKeyInWindow(double t, double h) const;
    // The periodic image of b nearest a for this parameter's period.
    double PeriodicImage(double a, double b) const {
        return GetValue1Periodic(a, b, static_cast<double>(mCPeriodic.mValue));
    }
    static double ResolveTime(double t) { return t == -1 ? msCurrentDoubleIndex : t; }
    static double ResolveRes(double res) { return res == -1 ? msResolution : res; }
};

// Turns the parameters' undo commands off for a scope (values set while an
// object is built or rebuilt from a copy record no steps of their own).
class ParamCommandsOff_cls {
public:
    ParamCommandsOff_cls() : mbOld(Parameters_cls::msbUndoCommandMake) {
        Parameters_cls::msbUndoCommandMake = false;
    }
    ~ParamCommandsOff_cls() { Parameters_cls::msbUndoCommandMake = mbOld; }
    ParamCommandsOff_cls(const ParamCommandsOff_cls&) = delete;
    ParamCommandsOff_cls& operator=(const ParamCommandsOff_cls&) = delete;

private:
    bool mbOld;
};

// ---------------------------------------------------------------------------
// Parameter undo commands. Each holds its parameter's pointer,
// ID (in mStrSecond) and update mask; Execute finds the parameter by ID
// (falling back to the pointer), applies its absolute data, raises its
// update bits and adds 1 to the parameter's change counter. The bool of
// Execute is ignored: every change is a pair of commands.
// ---------------------------------------------------------------------------
class ComParamBase_cls : public CommandItem_cls {
public:
    explicit ComParamBase_cls(Parameters_cls* target);
    // The parameter the command acts on now.
    Parameters_cls* FindTarget() const;

protected:
    // Raises the update bits and counts the edit.
    void Finish(Parameters_cls* param);
    Parameters_cls* mpCTarget;
};

class ComParamSetKey_cls : public ComParamBase_cls {
public:
    ComParamSetKey_cls(Parameters_cls* target, double position, double value, double D1,
                       double D2, unsigned type);
    void Execute(bool bUndo) override;
    double mPosition, mValue, mD1, mD2;
    unsigned mKeyType;
};

class ComParamSetKeyC_cls : public ComParamBase_cls {
public:
    ComParamSetKeyC_cls(Parameters_cls* target, const KeyFrame_cls& key);
    void Execute(bool bUndo) override;
    KeyFrame_cls mCKey;
};

class ComParamDelKey_cls : public ComParamBase_cls {
public:
    ComParamDelKey_cls(Parameters_cls* target, int index);
    void Execute(bool bUndo) override;
    int mIndex;
};

class ComParamOvwtKeyC_cls : public ComParamBase_cls {
public:
    ComParamOvwtKeyC_cls(Parameters_cls* target, int index, const KeyFrame_cls& key);
    void Execute(bool bUndo) override;
    int mIndex;
    KeyFrame_cls mCKey;
};

class ComParamMoveKey_cls : public ComParamBase_cls {
public:
    ComParamMoveKey_cls(Parameters_cls* target, double from, double to, double res);
    void Execute(bool bUndo) override;
    double mFrom, mTo, mRes;
};

// The undo-commands of a type change also hold the keys' old slopes: a key
// that was automatic keeps the slope it was given while it was, so the type
// alone would not bring the curve back (the right key of a Hermite segment
// lends its slope whatever its type).
class ComParamSetKeyType_cls : public ComParamBase_cls {
public:
    ComParamSetKeyType_cls(Parameters_cls* target, int index, unsigned type);
    // The same, restoring the key's slope D1 before the slopes are recomputed.
    ComParamSetKeyType_cls(Parameters_cls* target, int index, unsigned type, double D1);
    void Execute(bool bUndo) override;
    int mIndex;
    unsigned mKeyType;
    bool mbRestoreD1;
    double mD1;
};

class ComParamSetKeyTypeMulti_cls : public ComParamBase_cls {
public:
    ComParamSetKeyTypeMulti_cls(Parameters_cls* target, std::vector<int> indices,
                                std::vector<unsigned> types);
    // The same, restoring each key's slope D1 (one per index).
    ComParamSetKeyTypeMulti_cls(Parameters_cls* target, std::vector<int> indices,
                                std::vector<unsigned> types, std::vector<double> D1s);
    void Execute(bool bUndo) override;
    int GetCount() const { return static_cast<int>(mVIndex.size()); }
    std::vector<int> mVIndex;
    std::vector<unsigned> mVType;
    std::vector<double> mVD1;  // empty: slopes are not restored
};

class ComParamClearKey_cls : public ComParamBase_cls {
public:
    ComParamClearKey_cls(Parameters_cls* target, double value, double position);
    void Execute(bool bUndo) override;
    double mValue, mPosition;
};

class ComParamSetTimeDependent_cls : public ComParamBase_cls {
public:
    // Also sets the row panel's time icon to the flag at once.
    ComParamSetTimeDependent_cls(Parameters_cls* target, bool flag);
    void Execute(bool bUndo) override;
    bool mbFlag;
};

class ComParamMemento_cls : public ComParamBase_cls {
public:
    // Snapshot of the source (of the target when the source is null).
    ComParamMemento_cls(Parameters_cls* target, const Parameters_cls* source = nullptr);
    ~ComParamMemento_cls() override;
    void Execute(bool bUndo) override;
    Parameters_cls* mpCSnapshot;  // owned
};
