/*
 * Turns the stored settings of a quest offer into a running quest. Registration ties the fields to
 * their stored keys by class version, and loading hands the component id to a counter shared by
 * the class. When a component is asked for, four conversation configurations are built once from
 * the quest's own lists and kept here, so a later quest from the same configuration plays the same
 * copies. The lists are split at that point: tags and items of a given answer travel with its
 * dialogue, while the general tag lists stay here for the end of the run.
 */
#include "game/characters/DravonNPCSpeechQuestConfig.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonNPCSpeechQuestConfig> s_npcSpeechQuestConfigRegistration;

DravonNPCSpeechQuestConfig::DravonNPCSpeechQuestConfig()
{
    // Both event names start as "default" while their groups start empty. Data that keeps the
    // intro name without setting a group gets an error message instead of a diary entry when the
    // window opens.
    m_eventOnIntroDialogue.Set("default");
    m_eventAfterYesAnswer.Set("default");
}

DravonNPCSpeechQuestConfig::~DravonNPCSpeechQuestConfig() = default;

void DravonNPCSpeechQuestConfig::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechQuestConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonNPCSpeechQuestConfig::RegisterKeys(RTTIClassBuilder<DravonNPCSpeechQuestConfig>& builder,
                                              u32 classVersion)
{
    // The stored keys keep their spellings, spaces and brackets.
    using C = DravonNPCSpeechQuestConfig;
    // The version blocks are interleaved with the unconditional keys because the order of the
    // calls is the stored order; gathering them by version would change the layout. Version 1
    // yields 14 keys, version 2 yields 29 and version 3 yields 31.
    if (classVersion >= 3)
    {
        builder.Add("Name", &C::m_name).SinceVersion(3);
        builder.Add("HandsAwayFromCamera", &C::m_handsAwayFromCamera).SinceVersion(3);
    }
    builder.Add("Data", &C::m_data);
    builder.Add("OnIntroDialogue", &C::m_onIntroDialogue);
    builder.Add("OnNextVisiIntroDialogue", &C::m_onNextVisitIntroDialogue);
    builder.Add("OnYesDialogue", &C::m_onYesDialogue);
    builder.Add("OnPostponeDialogue", &C::m_onPostponeDialogue);
    builder.Add("Event group on intro dialogue", &C::m_eventGroupOnIntroDialogue);
    builder.Add("Event on intro dialogue", &C::m_eventOnIntroDialogue);
    builder.Add("Event group after yes answer", &C::m_eventGroupAfterYesAnswer);
    builder.Add("Event after yes answer", &C::m_eventAfterYesAnswer);
    builder.Add("[Owner] ReqTagOwner", &C::m_reqTagOwner);
    builder.Add("[User] ReqTagUser", &C::m_reqTagUser);
    if (classVersion >= 2)
    {
        builder.Add("Required Event - GroupName", &C::m_requiredEventGroupName).SinceVersion(2);
        builder.Add("Required Event - Name", &C::m_requiredEventName).SinceVersion(2);
        builder.Add("Required Event - Days from ReqEvent", &C::m_requiredEventDaysFromReqEvent)
            .SinceVersion(2);
        builder.Add("Disabled by Event - GroupName", &C::m_disabledByEventGroupName).SinceVersion(2);
        builder.Add("Disabled by Event - Name", &C::m_disabledByEventName).SinceVersion(2);
    }
    builder.Add("[Owner]Add tag after dialogue", &C::m_ownerAddTagAfterDialogue);
    builder.Add("[User]Add tag after dialogue", &C::m_userAddTagAfterDialogue);
    if (classVersion >= 2)
    {
        builder.Add("[Owner]Add tag after OnYes dialogue", &C::m_ownerAddTagAfterOnYesDialogue)
            .SinceVersion(2);
        builder.Add("[User]Add tag after OnYes dialogue", &C::m_userAddTagAfterOnYesDialogue).SinceVersion(2);
        builder.Add("[Owner]Add tag after OnPostpone dialogue", &C::m_ownerAddTagAfterOnPostponeDialogue)
            .SinceVersion(2);
        builder.Add("[User]Add tag after OnPostpone dialogue", &C::m_userAddTagAfterOnPostponeDialogue)
            .SinceVersion(2);
        builder.Add("[Owner]Add tag after OnNo dialogue", &C::m_ownerAddTagAfterOnNoDialogue).SinceVersion(2);
        builder.Add("[User]Add tag after OnNo dialogue", &C::m_userAddTagAfterOnNoDialogue).SinceVersion(2);
        builder.Add("[User] Add items after dialogue", &C::m_userAddItemsAfterDialogue).SinceVersion(2);
    }
    builder.Add("[Owner] Do not override anims", &C::m_ownerDoNotOverrideAnims);
    if (classVersion >= 2)
    {
        builder.Add("ComponentId", &C::m_componentId).SinceVersion(2);
        builder.Add("Allow decline", &C::m_allowDecline).SinceVersion(2);
        builder.Add("OnlyYes (will be overrided by Allow Decline)", &C::m_onlyYes).SinceVersion(2);
    }
}

DravonComponent* DravonNPCSpeechQuestConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // Must come before the quest is constructed, since its constructor makes the dialogues from
    // the derived configurations. Later calls find them present and change nothing.
    CreateDerivedConfigs();
    return new DravonNPCSpeechQuest(this);
}

namespace NPCSpeechQuestConfigParts
{
// `to` := a copy of `from`; a failed copy (out of memory) leaves `to` empty
// and is logged.
template <class T> void CopyList(DynarraySafe<T>& to, const DynarraySafe<T>& from, const char* what)
{
    if (!to.Assign(from))
    {
        // Emptying the list after a failure gives one defined result. Creation still goes on, so
        // the dialogue merely lacks those lines, tags or items.
        to.Free();
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR][DravonNPCSpeechQuestConfig] no memory to copy %s", what);
    }
}

// A conversation configuration at its defaults playing `lines`, the
// owner's animation rule taken from the quest, no story event.
std::unique_ptr<DravonNPCSpeechComponentConfig>
MakeDialogueConfig(const DravonNPCSpeechQuestConfig& quest, const DynarraySafe<DravonSpeechDataEntry>& lines,
                   const char* what)
{
    auto config = std::make_unique<DravonNPCSpeechComponentConfig>();
    // A quest's dialogue has no story event of its own (the quest and its
    // window log the quest's): without a group, the default event name
    // would only log an error at every completion.
    config->m_eventAfterDialogue = NameString();
    CopyList(config->m_dialogue, lines, what);
    config->m_ownerDoNotOverrideAnims = quest.m_ownerDoNotOverrideAnims;
    return config;
}
} // namespace NPCSpeechQuestConfigParts

void DravonNPCSpeechQuestConfig::CreateDerivedConfigs()
{
    using NPCSpeechQuestConfigParts::CopyList;
    using NPCSpeechQuestConfigParts::MakeDialogueConfig;
    // Each configuration is tested on its own, so one that exists is never replaced under a
    // dialogue that may already be using it.
    if (m_yesConfig == nullptr)
    {
        m_yesConfig = MakeDialogueConfig(*this, m_onYesDialogue, "OnYesDialogue");
        // The answer's list becomes the conversation's general list, so the dialogue itself hands
        // out these tags. The quest's own general lists are not copied, because LeavePresentation
        // adds them when the run ends.
        CopyList(m_yesConfig->m_ownerAddTagAfterDialogue, m_ownerAddTagAfterOnYesDialogue,
                 "[Owner]Add tag after OnYes dialogue");
        CopyList(m_yesConfig->m_userAddTagAfterDialogue, m_userAddTagAfterOnYesDialogue,
                 "[User]Add tag after OnYes dialogue");
        // Only the yes configuration receives items; the other three keep an empty list.
        CopyList(m_yesConfig->m_userAddItemsAfterDialogue, m_userAddItemsAfterDialogue,
                 "[User] Add items after dialogue");
    }
    if (m_postponeConfig == nullptr)
    {
        // This dialogue also plays after a decline (answer 3), so its tags are given then too. The
        // difference lies in LeavePresentation, which withholds the general tags for a
        // postponement but not for a decline.
        m_postponeConfig = MakeDialogueConfig(*this, m_onPostponeDialogue, "OnPostponeDialogue");
        CopyList(m_postponeConfig->m_ownerAddTagAfterDialogue, m_ownerAddTagAfterOnPostponeDialogue,
                 "[Owner]Add tag after OnPostpone dialogue");
        CopyList(m_postponeConfig->m_userAddTagAfterDialogue, m_userAddTagAfterOnPostponeDialogue,
                 "[User]Add tag after OnPostpone dialogue");
    }
    if (m_introConfig == nullptr)
        m_introConfig = MakeDialogueConfig(*this, m_onIntroDialogue, "OnIntroDialogue");
    // Built even when there are no lines. The quest's constructor decides by the lines whether a
    // next-visit dialogue exists, and the plain intro is used when it does not.
    if (m_nextVisitIntroConfig == nullptr)
        m_nextVisitIntroConfig =
            MakeDialogueConfig(*this, m_onNextVisitIntroDialogue, "OnNextVisiIntroDialogue");
}

DravonNPCComponentIdCounter& DravonNPCSpeechQuestConfig::GetIdCounter()
{
    // Constructed on the first call and shared by every configuration of this class, so ids are
    // counted apart from those of the plain conversations.
    static DravonNPCComponentIdCounter counter;
    return counter;
}

void DravonNPCSpeechQuestConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    GetIdCounter().ApplyLoaded(m_componentId);
}

u32 DravonNPCSpeechQuestConfig::Hook18()
{
    GetIdCounter().Refresh(m_componentId);
    return 0;
}

void DravonNPCSpeechQuestConfig::EnsureComponentId()
{
    GetIdCounter().Ensure(m_componentId);
}

std::string DravonNPCSpeechQuestConfig::GetToolLabel() const
{
    std::string label(kRTTIClassName);
    // A Name of "Trader" gives "DravonNPCSpeechQuestConfig [Trader]"; an empty one leaves the bare
    // class name.
    if (!m_name.IsEmpty())
    {
        label += " [";
        label += m_name.c_str();
        label += "]";
    }
    return label;
}
