// The light cutscene of a conversation: taken over at the start, given back
// at completion (with the rewards) or interruption. Everything the game
// around the conversation does goes through the conversation services.
#include "game/characters/DravonNPCDialogueServices.h"
#include "game/characters/DravonNPCSpeechComponent.h"

#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDiary.h"

namespace NPCSpeechComponentPresentationParts
{
// The selected dweller keeps its selection while it talks.
const NameString& ForceSelectionTag()
{
    static const NameString tag("ForceSelection");
    return tag;
}

// The one animation tag a dialogue takes from its user (and gives back).
const NameString& SneakAnimationTag()
{
    static const NameString tag("Sneak");
    return tag;
}

// The story event of a finished conversation is a quest entry of this kind.
constexpr u32 kStoryEntryFlags = 1;
// Input mode 0 is the gamepad's: only then does the cutscene take the pad.
constexpr u32 kGamepadInputMode = 0;

void SendShutUp(DravonGameEntity* character)
{
    if (character != nullptr)
        character->SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
}

void AddTags(DravonGameEntity& character, const DynarraySafe<NameString>& tags)
{
    for (const NameString& tag : tags)
        character.AddTag(tag);
}

// Each entry's pieces through DravonItemEntity::AddItems: `Count` pieces of
// `Name`, or, with `Class` set, of one item of that class drawn for the
// entry. A character that holds no inventory, an entry that names no item
// and a count below 1 give nothing.
void GiveItems(DravonGameEntity* character, const DynarraySafe<DravonItemEntityEquipmentEntry>& entries)
{
    auto* receiver = dynamic_cast<DravonItemEntity*>(character);
    if (receiver == nullptr)
        return;
    for (const DravonItemEntityEquipmentEntry& entry : entries)
    {
        if (entry.m_count <= 0)
            continue;
        const NameString item = entry.m_class.IsEmpty()
                                    ? entry.m_name
                                    : GetDravonItemConfig().GetRandomEntryNameOfClass(entry.m_class);
        if (!item.IsEmpty())
            receiver->AddItems(item, entry.m_count);
    }
}
} // namespace NPCSpeechComponentPresentationParts

void DravonNPCSpeechComponent::StartDialogue(DravonGameEntity* user)
{
    namespace Parts = NPCSpeechComponentPresentationParts;
    DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
    const DravonNPCSpeechComponentConfig& config = *m_speechConfig;
    // A start while the cutscene is already held takes everything over
    // again, but keeps the state found by the first start: that is what the
    // end of the conversation must give back.
    const bool firstStart = !m_presentationActive;
    m_presentationActive = true;

    // 1. The user; a selected user keeps its selection.
    m_user = user;
    if (user != nullptr && user == services.GetSelectedDweller())
        user->AddTag(Parts::ForceSelectionTag());
    // 2. The pad drives no more.
    if (services.GetInputMode() == Parts::kGamepadInputMode)
        services.SetCutsceneInputFlag(true);
    // 3. The zoom.
    if (firstStart)
        m_savedCameraZoom = services.GetCameraZoom();
    if (!config.m_handsAwayFromCamera)
        services.SetCameraZoom(kDialogueZoom, false);
    // 4. Scene transitions.
    if (firstStart)
        m_sceneTransitionsWereBlocked = services.IsSceneTransitionBlocked();
    services.SetSceneTransitionBlocked(true);
    // 5. The game clock.
    if (firstStart)
        m_gameClockWasPaused = services.IsGameClockPaused();
    services.SetGameClockPaused(true);
    // 6. The cutscene flag.
    services.SetCutsceneFlag(true);
    // 7. The HUD.
    if (firstStart)
        m_hudWasHidden = !services.IsHudShown();
    services.HideHud();
    // 8. The camera over the two speakers (over the one there is).
    if (!config.m_handsAwayFromCamera)
    {
        const DravonGameEntity* owner = m_owner.Get();
        if (user != nullptr || owner != nullptr)
        {
            Vector target = user != nullptr && owner != nullptr
                                ? (user->GetGlobalPosition() + owner->GetGlobalPosition()) * 0.5f
                                : (user != nullptr ? user : owner)->GetGlobalPosition();
            target.z += kCameraHeightRaise;
            target.w = 1.0f;
            services.MoveCamera(target, kCameraMoveSeconds);
        }
        services.SetCameraDialogueLock(true);
    }
    // 9. Whatever either of them was saying stops.
    Parts::SendShutUp(user);
    Parts::SendShutUp(m_owner.Get());
    // 10. The user does not sneak through a conversation.
    if (firstStart)
        m_removedAnimationTags.Clear();
    if (user != nullptr && user->HasAnimationTag(Parts::SneakAnimationTag()))
    {
        user->RemoveAnimationTag(Parts::SneakAnimationTag());
        if (m_removedAnimationTags.Find(Parts::SneakAnimationTag()) < 0)
            m_removedAnimationTags.Add(Parts::SneakAnimationTag());
    }
    // 11. The listed characters hold still.
    SetListedCharactersPaused(true);
}

void DravonNPCSpeechComponent::CompleteDialogue()
{
    namespace Parts = NPCSpeechComponentPresentationParts;
    const DravonNPCSpeechComponentConfig& config = *m_speechConfig;
    DravonGameEntity* user = m_user.Get();
    DravonGameEntity* owner = m_owner.Get();

    // 1. The story event.
    if (!config.m_eventAfterDialogue.IsEmpty())
    {
        if (config.m_eventGroupAfterDialogue.IsEmpty())
        {
            GameConsole::PrintMessage(0, kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %.200s",
                                      config.m_eventAfterDialogue.c_str());
        }
        else
        {
            DravonGameEntity* about =
                user != nullptr ? user : GetDravonNPCDialogueServices().GetFirstDweller();
            GetDravonDiary().AddQuestEntry(about, config.m_eventGroupAfterDialogue,
                                           config.m_eventAfterDialogue, Parts::kStoryEntryFlags);
        }
    }
    // 2. and 3. Tags and items.
    if (user != nullptr)
        Parts::AddTags(*user, config.m_userAddTagAfterDialogue);
    if (owner != nullptr)
    {
        Parts::AddTags(*owner, config.m_ownerAddTagAfterDialogue);
        Parts::GiveItems(owner, config.m_ownerAddItemsAfterDialogue);
        Parts::GiveItems(user, config.m_userAddItemsAfterDialogue);
    }
    // 4. to 11.
    RestorePresentation(true);
}

void DravonNPCSpeechComponent::InterruptDialogue()
{
    RestorePresentation(false);
}

void DravonNPCSpeechComponent::RestorePresentation(bool refocusCamera)
{
    namespace Parts = NPCSpeechComponentPresentationParts;
    // Nothing was taken (no start, or the state was given back already):
    // giving back now would undo what someone else set, and blend the zoom
    // to a value never saved.
    if (!m_presentationActive)
        return;
    m_presentationActive = false;
    DravonNPCSpeechComponentConfig& config = *m_speechConfig;
    DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
    DravonGameEntity* user = m_user.Get();
    const bool gamepad = services.GetInputMode() == Parts::kGamepadInputMode;

    // The pad and the selection: an interrupted conversation gives them back
    // first, a completed one after the game clock.
    auto giveBackControls = [&]()
    {
        if (gamepad)
            services.SetCutsceneInputFlag(false);
        if (user != nullptr)
            user->RemoveTag(Parts::ForceSelectionTag());
    };
    if (!refocusCamera)
        giveBackControls();
    if (!config.m_handsAwayFromCamera)
        services.SetCameraDialogueLock(false);
    if (!m_sceneTransitionsWereBlocked)
        services.SetSceneTransitionBlocked(false);
    if (!m_gameClockWasPaused)
        services.SetGameClockPaused(false);
    if (refocusCamera)
        giveBackControls();
    if (!config.m_handsAwayFromCamera)
    {
        if (refocusCamera)
            services.RefocusCamera();
        services.SetCameraZoom(m_savedCameraZoom, false);
    }
    services.SetCutsceneFlag(false);
    if (!m_hudWasHidden)
        services.ShowHud();
    if (user != nullptr)
    {
        for (const NameString& tag : m_removedAnimationTags)
            user->AddAnimationTag(tag);
    }
    m_removedAnimationTags.Clear();
    SetListedCharactersPaused(false);
}

void DravonNPCSpeechComponent::SetListedCharactersPaused(bool paused) const
{
    DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
    for (const NameString& name : m_speechConfig->m_npcToDisable)
    {
        DravonGameEntity* character = services.FindCharacterByName(name);
        if (character == nullptr)
        {
            // The name is data: bounded in the log.
            GameConsole::PrintMessage(
                0, kChannelGeneral,
                "[WARNING][DravonNPCSpeechComponent] Cant find npc with name(personality component) %.200s",
                name.c_str());
            continue;
        }
        if (paused)
            character->PauseAI();
        else
            character->ResumeAI();
    }
}
