/*
 * Runs the story dilemmas of a campaign. The configured timelines are only templates: the one
 * named by the game setup is copied into the global state's list, and the other methods work on
 * that copy. StartDilemma opens a panel for each entry that fits the scene, and the panel's choice
 * comes back through ChooseAnswer, which logs it in the diary and may count it towards an
 * achievement. Open dilemmas are tracked as raw pointers into the copied list, so a pointer is
 * looked up in that list before it is followed. The shown flag is raised while such pointers
 * remain.
 */
#include "game/story/DravonDilemmasConfig.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>
#include <cstring>

static const RTTIRegistration<DravonDilemmasConfig> s_dilemmasConfigRegistration;

namespace
{
DravonDilemmasConfig g_dilemmasConfig;

constexpr u32 kDilemmaEntryFlags = 0;
constexpr i32 kDilemmaAnswerA = 0;
constexpr i32 kDilemmaAnswerB = 1;
// The second story counts the player's answers to three of its dilemmas:
// two truthful ones (answer A) or two lies (answer B) earn an achievement.
constexpr const char* kDilemmaStoryTwoTimeline = "ZK_Story2";
constexpr const char* kDilemmaStoryTwoGroups[] = {"ZK_Story2_BrothersInPharmacy", "ZK_Story2_FriendInBakery",
                                                  "ZK_Story2_MassacreInBrewery"};
constexpr const char* kDilemmaTruthfulSuffix = "_DillemaSelected_true";
constexpr const char* kDilemmaLiarSuffix = "_DillemaSelected_false";
constexpr i32 kDilemmaAnswersForAchievement = 2;
constexpr const char* kDilemmaTruthfulAchievement = "STORIES_THRUTHFUL";
constexpr const char* kDilemmaLiarAchievement = "STORIES_A_LIAR";
constexpr const char* kDilemmaCardName = "NAME";
constexpr const char* kDilemmaCardPortrait = "PORTRAIT";
constexpr const char* kDilemmaCardState = "STATE";

// The first dweller the scene still holds, or null.
DravonGameEntity* DilemmaFirstDweller()
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return nullptr;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        // A slot can be null although it is within the count, so the search goes on to the next
        // one.
        if (DravonGameEntity* dweller = scene->GetDweller(i))
            return dweller;
    }
    return nullptr;
}

bool DilemmaIsInRunList(const DravoDilemmEntry* dilemma)
{
    // Only addresses are compared and `dilemma` is never followed, so the question can be asked
    // about a pointer whose entry has since been freed.
    const DynarraySafe<DravoDilemmEntry>& list = GetDravonGlobalState().m_dilemmas;
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (&list[i] == dilemma)
            return true;
    }
    return false;
}

// Whether (`group`, `id`) is one of the second story's counted answers with
// the id suffix `suffix`.
bool DilemmaIsStoryTwoAnswer(const DravoDilemmAnswer& answer, const char* suffix)
{
    for (const char* group : kDilemmaStoryTwoGroups)
    {
        // The expected id is the group plus the suffix, such as
        // "ZK_Story2_FriendInBakery_DillemaSelected_true". The longest pair here makes 50
        // characters, well within the buffer.
        char id[128];
        std::snprintf(id, sizeof(id), "%s%s", group, suffix);
        if (answer.m_eventGroupName == NameString(group) && answer.m_eventName == NameString(id))
            return true;
    }
    return false;
}

// One more counted answer in the logged-in profile; the second one unlocks
// the achievement.
void DilemmaCountStoryTwoAnswer(bool truthful)
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    i32& counter = truthful ? progress.m_dillemaTruthCount : progress.m_dillemaLiarCount;
    ++counter;
    // The first answer brings the counter to 1 and does nothing more, the second brings it to 2
    // and unlocks. Later ones pass the test as well and ask for the unlock again.
    if (counter >= kDilemmaAnswersForAchievement)
        GetDravonAchievementList().Unlock(truthful ? kDilemmaTruthfulAchievement : kDilemmaLiarAchievement);
}

template <class Element>
Element* DilemmaCardChild(UIElement& card, const char* name, bool (UIElement::*isKind)() const)
{
    // The child is cast only after its own kind test agrees. A missing child and one of another
    // kind both give null, so callers need a single check.
    UIElement* child = card.FindElementByName(name);
    return child != nullptr && (child->*isKind)() ? static_cast<Element*>(child) : nullptr;
}
} // namespace

DravonDilemmasConfig& GetDravonDilemmasConfig()
{
    return g_dilemmasConfig;
}

void DravonDilemmasConfig::RegisterRTTI(RTTIClassBuilder<DravonDilemmasConfig>& builder)
{
    builder.Add("Timelines", &DravonDilemmasConfig::m_timelines);
}

void DravonDilemmasConfig::Reset()
{
    m_timelines.Free();
    ForgetShownDilemmas();
}

void DravonDilemmasConfig::ForgetShownDilemmas()
{
    m_dilemmaShown = false;
    m_shownDilemma = nullptr;
    m_openDilemmas.Free();
}

void DravonDilemmasConfig::SetDilemmaShown(bool shown)
{
    // Lowering the flag also drops the open dilemmas, so an answer that arrives afterwards is
    // ignored by ChooseAnswer. Raising it touches nothing but the flag.
    if (!shown)
        ForgetShownDilemmas();
    m_dilemmaShown = shown;
}

void DravonDilemmasConfig::PrepareForScene()
{
    RecordGameSystemCall("DravonDilemmasConfig::PrepareForScene");
    // The panels of the scene before closed with it: a flag left raised by
    // them would hold the next night's end for ever.
    ForgetShownDilemmas();
    // The copy is made on day 0 only. On later days the run's own list stays, and with it the
    // `m_active` marks that StartDilemma has cleared.
    if (GetDravonGlobalState().GetCurrentDay() == 0)
        CopyRunTimeline();
}

void DravonDilemmasConfig::SelectTimeline()
{
    RecordGameSystemCall("DravonDilemmasConfig::SelectTimeline");
    CopyRunTimeline();
}

void DravonDilemmasConfig::CopyRunTimeline()
{
    // This pointer leads into the list freed below, so it is cleared first. `m_openDilemmas` is
    // left alone: its pointers no longer match an entry, which ChooseAnswer and IsDilemmaOpen test
    // for through DilemmaIsInRunList.
    m_shownDilemma = nullptr;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const NameString& timelineName = campaign.GetGameSetup().GetTimelineName();
    campaign.m_dilemmas.Free();
    for (const DravonDilemmasTimeline& timeline : m_timelines)
    {
        // The first timeline of that name is used and the search ends there. When none matches,
        // the run's list stays empty and no dilemma can start.
        if (timeline.m_timeline != timelineName)
            continue;
        for (const DravoDilemmEntry& dilemma : timeline.m_dilemmas)
            campaign.m_dilemmas.Add(dilemma);
        return;
    }
}

void DravonDilemmasConfig::StartDilemma(bool endOfDay)
{
    RecordGameSystemCall("DravonDilemmasConfig::StartDilemma");
    const char* sceneName = GetEntityManager().GetSceneFileName();
    if (sceneName == nullptr || sceneName[0] == 0)
        return;
    DynarraySafe<DravoDilemmEntry>& list = GetDravonGlobalState().m_dilemmas;
    for (i32 i = 0; i < list.Size(); ++i)
    {
        // A reference, not a copy: its address is kept in `m_openDilemmas` and identifies the
        // dilemma when the answer comes, so the list must not be reallocated while a panel is
        // open.
        DravoDilemmEntry& dilemma = list[i];
        if (!dilemma.m_active || std::strcmp(dilemma.m_location.c_str(), sceneName) != 0)
            continue;
        // A negative day count holds the dilemma back; 0 or more lets it through. A dilemma
        // without a requirement skips the diary lookup.
        if (dilemma.HasRequirement() &&
            GetDravonDiary().GetDaysFromEvent(dilemma.m_reqEventGroupName, dilemma.m_reqEventName) < 0)
            continue;
        if (dilemma.m_onEndDay != endOfDay)
            continue;
        // Open before the panel is, so that a panel answering at once finds
        // its dilemma.
        m_openDilemmas.Add(&dilemma);
        if (!OpenPanel(dilemma))
        {
            m_openDilemmas.RemoveAt(m_openDilemmas.Size() - 1);
            continue;
        }
        // An end-of-day dilemma is used up once its panel has opened, so a later call passes it
        // over. After a failed opening this line is not reached and the dilemma can be tried
        // again.
        if (dilemma.m_onEndDay)
            dilemma.m_active = false;
        m_shownDilemma = &dilemma;
        // Taken from the list rather than set to true, because a panel that answered while it was
        // opening has already removed its dilemma. The loop goes on, so one call can open several
        // panels, and `m_shownDilemma` ends up as the last of them.
        m_dilemmaShown = !m_openDilemmas.IsEmpty();
    }
}

bool DravonDilemmasConfig::OpenPanel(const DravoDilemmEntry& dilemma)
{
    const char* panelName = dilemma.m_onEndDay ? kEndOfDayPanel : kScavengingPanel;
    DravonUIScreenWithPanels* screen = GetDravonGameDelegate().GetGameOverlayScreen();
    // A local whose address goes to the panel: it is valid only until this method returns.
    DravonUIDillemasParams params;
    params.FillFrom(dilemma);
    if (screen == nullptr || screen->OpenPanel(panelName, &params) == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[DravonDilemmasConfig] Cannot open the panel %s for the dilemma %s",
                                         panelName, dilemma.m_title.c_str());
        return false;
    }
    return true;
}

void DravonDilemmasConfig::ChooseAnswerA(const DravoDilemmEntry* dilemma)
{
    ChooseAnswer(dilemma, AnswerChoice::A);
}

void DravonDilemmasConfig::ChooseAnswerB(const DravoDilemmEntry* dilemma)
{
    ChooseAnswer(dilemma, AnswerChoice::B);
}

void DravonDilemmasConfig::ChooseContinue(const DravoDilemmEntry* dilemma)
{
    ChooseAnswer(dilemma, AnswerChoice::Continue);
}

void DravonDilemmasConfig::ChooseAnswer(const DravoDilemmEntry* dilemma, AnswerChoice choice)
{
    // Find compares addresses only, so a null or outdated pointer does no harm here. A second
    // answer to the same dilemma also ends here, since the first one removed it.
    const i32 open = m_openDilemmas.Find(dilemma);
    if (dilemma == nullptr || open < 0)
        return;
    if (!DilemmaIsInRunList(dilemma))
    {
        // The run's list was refilled under the open panel: its dilemma is
        // gone, so the panel closes without an answer.
        m_openDilemmas.RemoveAt(open);
        m_dilemmaShown = !m_openDilemmas.IsEmpty();
        return;
    }
    // GetAnswer can give null for A or B, while the continue answer is a member of the dilemma and
    // always has an address. That is why the message below needs to name only A or B.
    const DravoDilemmAnswer* answer = choice == AnswerChoice::A   ? dilemma->GetAnswer(kDilemmaAnswerA)
                                      : choice == AnswerChoice::B ? dilemma->GetAnswer(kDilemmaAnswerB)
                                                                  : &dilemma->m_continueAnswer;
    if (answer == nullptr)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[DravonDilemmasConfig] The dilemma %s has no answer %s: nothing recorded",
            dilemma->m_title.c_str(), choice == AnswerChoice::A ? "A" : "B");
        // The dilemma stays open and the shown flag stays up, so the panel can still send another
        // choice.
        return;
    }
    GetDravonDiary().LogDilemma(DilemmaFirstDweller(), answer->m_eventGroupName, answer->m_eventName,
                                kDilemmaEntryFlags);
    m_openDilemmas.RemoveAt(open);
    m_dilemmaShown = !m_openDilemmas.IsEmpty();
    // The continue answer is logged like the others but never counted, and neither is any answer
    // given in another timeline.
    if (choice == AnswerChoice::Continue ||
        GetDravonGlobalState().GetGameSetup().GetTimelineName() != NameString(kDilemmaStoryTwoTimeline))
        return;
    const bool truthful = choice == AnswerChoice::A;
    // The choice and the logged id must agree: answer A counts only with the "_true" id of one of
    // the three groups, answer B only with the "_false" id. Other dilemmas of this timeline change
    // no counter.
    if (DilemmaIsStoryTwoAnswer(*answer, truthful ? kDilemmaTruthfulSuffix : kDilemmaLiarSuffix))
        DilemmaCountStoryTwoAnswer(truthful);
}

bool DravonDilemmasConfig::IsDilemmaOpen(const DravoDilemmEntry* dilemma) const
{
    // Both lists are needed: the open list can still hold a pointer from before the run's list was
    // refilled, and the run's list also holds dilemmas that are not open.
    return dilemma != nullptr && m_openDilemmas.Find(dilemma) >= 0 && DilemmaIsInRunList(dilemma);
}

bool DravonDilemmasConfig::IsRequiredEvent(const NameString& group, const NameString& id) const
{
    // Without this, an empty pair would match a dilemma whose requirement names are empty.
    if (group.IsEmpty() || id.IsEmpty())
        return false;
    for (const DravoDilemmEntry& dilemma : GetDravonGlobalState().m_dilemmas)
    {
        // Both names must match on the same dilemma. `m_active` is not looked at, so a used-up
        // dilemma still counts.
        if (dilemma.m_reqEventGroupName == group && dilemma.m_reqEventName == id)
            return true;
    }
    return false;
}

bool DravonDilemmasConfig::IsContinueAnswerEvent(const NameString& group, const NameString& id) const
{
    if (group.IsEmpty() || id.IsEmpty())
        return false;
    for (const DravoDilemmEntry& dilemma : GetDravonGlobalState().m_dilemmas)
    {
        const DravoDilemmAnswer& answer = dilemma.m_continueAnswer;
        // Only the continue answer is compared; the events of answers A and B do not make this
        // true.
        if (answer.m_eventGroupName == group && answer.m_eventName == id)
            return true;
    }
    return false;
}

void DravonDilemmasConfig::FillCharacterCard(DravonGameEntity* dweller, UIElement* card) const
{
    if (dweller == nullptr || card == nullptr)
        return;
    DravonPersonalInfo info;
    // `info` is a local read straight after this call, so the dweller has to fill it while the
    // event is being sent.
    dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    if (auto* name = DilemmaCardChild<UITextBase>(*card, kDilemmaCardName, &UIElement::IsUITextBase))
    {
        Dynarray<unichar> text;
        info.AppendDisplayName(text);
        // An empty array is passed as null instead of its data pointer, which need not lead to a
        // terminated text.
        name->SetTextUnicharPtr(text.IsEmpty() ? nullptr : text.Data);
    }
    if (auto* portrait = DilemmaCardChild<UIPicture>(*card, kDilemmaCardPortrait, &UIElement::IsUIPicture))
    {
        portrait->SetTexture(info.m_portraitTextureName.c_str());
        portrait->SetTextureTileVec(info.GetPortraitTextureTileData());
    }
    auto* state = DilemmaCardChild<UITextBase>(*card, kDilemmaCardState, &UIElement::IsUITextBase);
    DravonItemEntity* character = DravonItemEntity::From(dweller);
    // The state text needs the dweller to be an item entity as well. When it is not, the name and
    // portrait set above stay and the state child is left untouched.
    if (state != nullptr && character != nullptr)
    {
        Dynarray<unichar> text;
        character->GetParameterLevelTexts(text);
        state->SetTextUnicharPtr(text.IsEmpty() ? nullptr : text.Data);
    }
}
