#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "sequences/SequenceAction.h"

class Sequence;
class SequenceSystem;

// An ordered list of actions that play strictly one after another: an action
// begins only once every earlier one has finished and its start time has
// passed. Owns its actions. The group fields are editor data. Main thread.
class SequenceTrack : public RTTIReflected<SequenceTrack, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceTrack";
    static void RegisterRTTI(RTTIClassBuilder<SequenceTrack>& builder);

    SequenceTrack() = default;
    ~SequenceTrack() override = default;
    SequenceTrack(const SequenceTrack&) = delete;
    SequenceTrack& operator=(const SequenceTrack&) = delete;

    // Advances the track to sequence time `t`: finishes the current action
    // when it is done, then begins the next ones whose start time has passed
    // (strictly) and ticks them in the same update. Answers whether the track
    // still has work; it answers true once more after its last action
    // finished.
    bool Update(float t, Sequence* sequence, bool skipping, SequenceSystem& system);

    i32 GetActionCount() const { return m_actions.Size(); }
    SequenceAction* GetAction(i32 index) const { return m_actions[index]; }
    // The action at the current index, or null when the index lies outside.
    SequenceAction* GetCurrentAction() const;
    // Takes ownership.
    bool AppendAction(SequenceAction* action);
    // Hands over the actions from `first` on, in order, leaving them out of
    // this track.
    void MoveActionsFrom(i32 first, SequenceTrack& destination);
    // Removes the action without deleting it.
    void DetachAction(i32 index) { m_actions.RemoveAt(index); }
    // Leaves out actions that a stored form marked as empty.
    void RemoveEmptyActions() { m_actions.RemoveAll(nullptr); }

    i32 GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(i32 index) { m_currentIndex = index; }
    const NameString& GetGroupName() const { return m_groupName; }

private:
    DynarrayOfPointers<SequenceAction> m_actions;
    i32 m_currentIndex = -1;
    NameString m_groupName;
    bool m_inGroup = false;
    bool m_groupLabel = false;
};
