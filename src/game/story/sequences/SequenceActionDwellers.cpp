/*
 * Lets a sequence move, voice, animate, pause and hide the characters of the running scene. The
 * actions for one character check their names, resolve them to live entities and then send a
 * request as a game event or start an animation; a name that is empty or not found is reported on
 * the console and the action ends there. The actions for the whole shelter walk a copy of the
 * dweller list. Everything happens when an action begins, and skipping changes nothing, so a
 * skipped cutscene still gives its orders and leaves the same flags behind.
 */
#include "game/story/sequences/SequenceActionDwellers.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/story/sequences/SequenceActionScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

namespace SequenceActionDwellersParts
{
// Above every speech a character would start on its own.
constexpr i32 kCutsceneSpeechPriority = 100000;
// The last "Move Mode" value.
constexpr u32 kLastMoveMode = 2;

// Null stands both for no running scene and for no dweller of that name, so callers report the two
// cases with the same message.
DravonGameEntity* DwellerNamed(const NameString& characterName)
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetDwellerByName(characterName) : nullptr;
}

// An empty name gives null without a search. The lookup goes through the entity manager, so it is
// not limited to dwellers.
Entity* EntityNamed(const NameString& name)
{
    return name.IsEmpty() ? nullptr : GetEntityManager().FindEntityByName(name.c_str());
}

// Calls `visit` on each live dweller of the running scene. The list is
// copied first: raising events on a dweller may run script that changes the
// scene's list.
template <class Visit> void ForEachDweller(Visit visit)
{
    // Holds weak pointers, not raw ones: a dweller destroyed by an earlier visit then reads as
    // null in the loop below and is passed over. With no running scene the list stays empty and
    // nothing is visited.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    if (const DravonScene* scene = GetRunningDravonScene())
        scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& pointer : dwellers)
    {
        if (DravonGameEntity* dweller = pointer.Get())
            visit(*dweller);
    }
}

// Shared by both speaking actions, so that their lines get the same priority. The text travels as
// a key and is not translated here.
void Speak(DravonGameEntity& speaker, const NameString& textKey, float minSeconds, float maxSeconds)
{
    DravonSpeechRequest request;
    request.Texts.Add(textKey);
    request.Priority = kCutsceneSpeechPriority;
    // The speaker is named as the target of its own speech as well as being the receiver of the
    // event.
    request.Target = &speaker;
    request.MinVisibleTime = minSeconds;
    request.MaxVisibleTime = maxSeconds;
    // The request lives on this stack frame and is passed by address, so it is valid only until
    // this function returns.
    speaker.SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}
} // namespace SequenceActionDwellersParts

using namespace SequenceActionDwellersParts;

void SequenceActionDwellerGoto::RegisterRTTI(RTTIClassBuilder<SequenceActionDwellerGoto>& builder)
{
    // The position in the list is the stored value: 0 is "Walk", 1 "Run", 2 "Slow Walk", and the
    // null ends it. A mode added here must also raise kLastMoveMode, or OnBegin would turn it into
    // a walk. Static, so that the array outlives this call.
    static const char* const kMoveModeNames[] = {"Walk", "Run", "Slow Walk", nullptr};
    builder.Add("DwellerName", &SequenceActionDwellerGoto::m_dwellerName);
    builder.Add("TargetEntityName", &SequenceActionDwellerGoto::m_targetEntityName);
    builder.Add("Move Mode", &SequenceActionDwellerGoto::m_moveMode, kPropertyEnumerated, nullptr,
                kMoveModeNames);
}

void SequenceActionDwellerGoto::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Both names are checked before any lookup, so an action left unfilled gets its own message
    // and not a "not found" one.
    if (m_dwellerName.IsEmpty() || m_targetEntityName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[SequenceActionDwellerGoto] DwellerName and TargetEntityName are necessary");
        return;
    }
    // The target is resolved before the dweller; when both are missing, only the target is
    // reported.
    Entity* target = EntityNamed(m_targetEntityName);
    if (target == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[SequenceActionDwellerGoto] Target entity %s not found",
                                       m_targetEntityName.c_str());
        return;
    }
    DravonGameEntity* dweller = DwellerNamed(m_dwellerName);
    if (dweller == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[SequenceActionDwellerGoto] Target dweller %s not found",
                                       m_dwellerName.c_str());
        return;
    }
    DravonMoveRequest request;
    // The target's transform is read once, as the action begins. The action has no update step
    // here, so it does not send a new destination if the target moves later.
    request.DestinationTransform = target->GetGlobalLocationMatrix();
    // A mode past the list (a damaged file) walks.
    request.GoToMode = static_cast<i32>(m_moveMode <= kLastMoveMode ? m_moveMode : 0);
    // This only gives the order to go; nothing here waits for the dweller to arrive.
    dweller->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
}

void SequenceActionDwellerSpeak::RegisterRTTI(RTTIClassBuilder<SequenceActionDwellerSpeak>& builder)
{
    builder.Add("Dweller name", &SequenceActionDwellerSpeak::m_dwellerName);
    builder.Add("Localized text", &SequenceActionDwellerSpeak::m_localizedText);
    builder.Add("Min visible time", &SequenceActionDwellerSpeak::m_minVisibleTime);
}

void SequenceActionDwellerSpeak::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    if (m_dwellerName.IsEmpty() || m_localizedText.IsEmpty())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[SequenceActionDwellerSpeak] DwellerName and LocalizedText are necessary");
        return;
    }
    DravonGameEntity* dweller = DwellerNamed(m_dwellerName);
    if (dweller == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[SequenceActionDwellerSpeak] Target dweller %s not found",
                                       m_dwellerName.c_str());
        return;
    }
    // This action has no property for a longest time, so it passes 0 as the maximum; the entity
    // version below passes its own value.
    Speak(*dweller, m_localizedText, m_minVisibleTime, 0.0f);
}

void SequenceActionEntitySpeak::RegisterRTTI(RTTIClassBuilder<SequenceActionEntitySpeak>& builder)
{
    builder.Add("Entity name", &SequenceActionEntitySpeak::m_entityName);
    builder.Add("Localized text", &SequenceActionEntitySpeak::m_localizedText);
    builder.Add("Min visible time", &SequenceActionEntitySpeak::m_minVisibleTime);
    builder.Add("Max visible time", &SequenceActionEntitySpeak::m_maxVisibleTime);
}

void SequenceActionEntitySpeak::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    if (m_entityName.IsEmpty() || m_localizedText.IsEmpty())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[SequenceActionEntitySpeak] EntityName and LocalizedText are necessary");
        return;
    }
    Entity* entity = EntityNamed(m_entityName);
    if (entity == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[SequenceActionEntitySpeak] Target entity %s not found", m_entityName.c_str());
        return;
    }
    // The name may belong to an entity of another kind, which cannot take the speech event. The
    // conversion gives null for those, and they get a message of their own, apart from "not
    // found".
    DravonGameEntity* speaker = DravonGameEntity::From(entity);
    if (speaker == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[SequenceActionEntitySpeak] Target entity %s must be a game entity",
                                       m_entityName.c_str());
        return;
    }
    Speak(*speaker, m_localizedText, m_minVisibleTime, m_maxVisibleTime);
}

void SequenceActionPauseOrResumeDwellersAI::RegisterRTTI(
    RTTIClassBuilder<SequenceActionPauseOrResumeDwellersAI>& builder)
{
    builder.Add("Pause", &SequenceActionPauseOrResumeDwellersAI::m_pause);
}

void SequenceActionPauseOrResumeDwellersAI::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Pausing also sends the shut-up event, so that a dweller's running speech does not go on over
    // the cutscene. Resuming sends no counterpart. Nothing undoes a pause by itself in this
    // action: a sequence that pauses needs another action with "Pause" off.
    ForEachDweller(
        [this](DravonGameEntity& dweller)
        {
            if (m_pause)
            {
                dweller.PauseAI();
                dweller.SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
            }
            else
            {
                dweller.ResumeAI();
            }
        });
}

void SequenceActionShowOrHideDwellers::RegisterRTTI(
    RTTIClassBuilder<SequenceActionShowOrHideDwellers>& builder)
{
    builder.Add("Show", &SequenceActionShowOrHideDwellers::m_show);
}

void SequenceActionShowOrHideDwellers::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Sets or clears the hidden flag on the dwellers in the scene at this moment. One who joins
    // later is not touched, and hidden dwellers stay so until something clears the flag.
    ForEachDweller(
        [this](DravonGameEntity& dweller)
        {
            if (m_show)
                dweller.ClearFlag(ENTITYFLAG_HIDDEN, true);
            else
                dweller.RaiseFlag(ENTITYFLAG_HIDDEN, true);
        });
}

void SequenceActionStartDwellerAnimation::RegisterRTTI(
    RTTIClassBuilder<SequenceActionStartDwellerAnimation>& builder)
{
    builder.Add("Dweller name", &SequenceActionStartDwellerAnimation::m_dwellerName);
    builder.Add("Animation name", &SequenceActionStartDwellerAnimation::m_animationName);
}

void SequenceActionStartDwellerAnimation::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    if (m_dwellerName.IsEmpty() || m_animationName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[SequenceActionStartDwellerAnimation] DwellerName and AnimationName are necessary");
        return;
    }
    DravonGameEntity* dweller = DwellerNamed(m_dwellerName);
    if (dweller == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[SequenceActionStartDwellerAnimation] Target dweller %s not found",
                                       m_dwellerName.c_str());
        return;
    }
    // The animation is played on the dweller's collidable child, the mesh entity, and not on the
    // dweller entity itself. A dweller without one is left alone with no message.
    MeshEntity* body = dweller->GetCollidableChild();
    if (body == nullptr)
        return;
    // A failed start only prints a warning and the sequence carries on. The warning names the body
    // entity, which may differ from the dweller name set in the action.
    if (!StartSequenceMeshAnimation(*body, m_animationName))
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "[SequenceActionStartDwellerAnimation] There was a problem with "
                                         "starting animation '%s' on entity '%s'.",
                                         m_animationName.c_str(), body->GetName().c_str());
}
