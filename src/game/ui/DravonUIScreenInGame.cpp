/*
 * Builds the in-game screen from a UI recipe and drives its overlays, its HUD and the elements
 * that hang on world entities. The constructor creates the tree first, then looks elements up by
 * name and keeps pointers that the methods test for null, so a recipe lacking an element costs
 * that effect alone. HUD calls are forwarded to m_hud, which is null when the screen has no tree
 * or HUD root, and again after OnRelease. Tick expires standalone messages, toggles the stats view
 * and updates the HUD, while the day card advances through repeated DayNumberStep calls. The
 * card's step and the stats-view flag are globals shared by all instances.
 */
#include "game/ui/DravonUIScreenInGame.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonMajorEventDefinition.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonTimeline.h"
#include "game/flow/DravonTimelineRecords.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/hud/DravonUICharacterSelect.h"
#include "game/ui/hud/DravonUIHud.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "scene/entities/Entity.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

namespace
{
// The darkening overlay's presets run on an action channel of their own, so
// that blending the overlay in or out does not cut them short.
constexpr u32 kInGameDarkenChannel = UIElement::kActionChannelCount - 1;
// The title's presets run beside its blend: a blend replaces what its own
// channel has queued.
constexpr u32 kInGameTitlePresetChannel = 1;
// The speech component marks its speech boxes with this extra flag.
constexpr u32 kInGameSpeechBoxExtraFlag = 0x8;
// An action-button group follows its entity after the entity died, and
// hides while the entity is hidden.
constexpr i32 kInGameActionButtonTracking =
    UIScreen::kTrackSurviveEntityDeath | UIScreen::kTrackHideWithEntity;
// Unlike the action buttons, a bar is not asked to outlive its entity; it just hides along with
// it.
constexpr i32 kInGameBarTracking = UIScreen::kTrackHideWithEntity;
constexpr float kInGameActionBlendSeconds = 0.2f;
constexpr float kInGameHideGameplaySeconds = 0.3f;

// The day card's cumulative step times and how many steps it has.
constexpr float kInGameDayNumberStepTimes[] = {0.5f, 0.75f, 1.0f, 3.25f, 4.75f};
// Must equal the length of kInGameDayNumberStepTimes, since DayNumberStep indexes the array with
// any step below this count.
constexpr i32 kInGameDayNumberSteps = 5;
// Zero-based, so the day changes once 3.25 seconds have passed. The step is odd and therefore
// shows the number, which makes the new day's text appear together with it.
constexpr i32 kInGameDayNumberChangeStep = 3;

// Process-wide: one day card and one stats view for the whole game.
i32 g_inGameDayNumberStep = 0;
// Switched by the stats key in Tick, cleared whenever a screen is constructed and read from
// outside through IsStatsViewOn.
bool g_inGameStatsView = false;

// The action-button layouts.
struct InGameActionLayout
{
    // Used twice: to read the button's size from the recipe and to create the buttons themselves.
    const char* buttonRecipe;
    const char* containerRecipe; // null: a plain transparent element
    // Must be at least 1, or the row loop in CreateActionButtons would make no progress.
    i32 perRow;
    // Added to the button's width between columns and to its height between rows.
    float spacing;
};
// Characters get one long row of up to ten touching buttons inside a recipe-made container.
constexpr InGameActionLayout kInGameCharacterLayout = {"ItemActionButtonDweller", "DwellerButtonParent", 10,
                                                       0.0f};
// Items get rows of two with a gap of 4 and a container made in code.
constexpr InGameActionLayout kInGameItemLayout = {"ItemActionButton", nullptr, 2, 4.0f};
// The height of a character's action buttons above its position.
constexpr float kInGameCharacterButtonHeight = 2.3f;

// Queued actions go first: a hide still pending from an earlier blend-out would otherwise take the
// element away again after it was shown.
void InGameBlendIn(UIElement* element, float seconds)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->ShowAndBlendIn(seconds);
}

// The counterpart of InGameBlendIn. It drops a blend-in that is still running, so the two do not
// work against each other.
void InGameBlendOut(UIElement* element, float seconds)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->BlendOutAndHide(seconds);
}

void InGameHideNow(UIElement* element)
{
    if (element != nullptr)
        element->Hide();
}

void InGameShowNow(UIElement* element)
{
    if (element != nullptr)
        element->Show();
}

// Brings a title time into the range 0 to kMaxTitleSeconds. Negative values and NaN both become 0,
// which the title methods treat as an immediate change.
float InGameClampTitleSeconds(float seconds)
{
    // Not a comparison chain that lets NaN through.
    if (!(seconds > 0.0f))
        return 0.0f;
    return seconds < DravonUIScreenInGame::kMaxTitleSeconds ? seconds
                                                            : DravonUIScreenInGame::kMaxTitleSeconds;
}

// The cast is valid only because the kind is tested first. Null and elements of another kind both
// come back as null, so callers need a single check.
UITextBase* InGameAsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// The day-number string with "Day" = `day`.
void InGameSetDayText(UITextBase& text, u32 day)
{
    StringReplacementContainer replacements;
    replacements.Add("Day", static_cast<int>(day));
    text.SetReplacementContainer(&replacements);
    text.SetLocalizedText(DravonUIScreenInGame::kDayNumberKey);
}

// An entity counts as a character if it has the dweller controller component or carries the
// child-care tag; the tag alone is enough when the component is absent. The two names are static,
// so they are built once and not on each call.
bool InGameIsCharacter(Entity& entity)
{
    static const NameString s_controllerClass("DravonDwellerControllerComponent");
    static const NameString s_deadChildCareTag("DeadChildCare");
    const DravonGameEntity* game = DravonGameEntity::From(&entity);
    if (game == nullptr)
        return false;
    return game->FindComponentByClassName(s_controllerClass, false) != nullptr ||
           game->HasTagName(s_deadChildCareTag);
}

// The recipe `name` below the root of the template `element` was built from.
const UIElementRecipe* InGameSiblingRecipe(const UIElement& element, const char* name)
{
    // Goes from the element to its template, to the template's root recipe and then by name. The
    // result is null if one of these links is missing.
    UIRecipeTemplate* recipeTemplate = element.GetRecipeTemplate();
    UIElementRecipe* root = recipeTemplate != nullptr ? recipeTemplate->GetRootRecipe() : nullptr;
    return root != nullptr ? root->FindRecipeByName(NameString(name)) : nullptr;
}

// Every element of the tree of `root` (itself included) carrying the
// speech-box flag, without the descendants of one already found.
void InGameCollectSpeechBoxes(UIElement* root, DynarraySafe<SafePointer<UIElement>>& out)
{
    // An explicit stack replaces recursion, so the depth of the UI tree does not matter. `root`
    // itself is pushed untested and must not be null.
    DynarraySafe<UIElement*> pending;
    pending.Add(root);
    while (!pending.IsEmpty())
    {
        UIElement* element = pending[pending.Size() - 1];
        pending.RemoveAt(pending.Size() - 1);
        if ((element->GetExtraFlags() & kInGameSpeechBoxExtraFlag) != 0)
        {
            // Skipping the children keeps a box nested in another box off the list; the outer one
            // stands for both.
            out.Add(SafePointer<UIElement>(element));
            continue;
        }
        for (UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            pending.Add(child);
    }
}
} // namespace

DravonUIScreenInGame::DravonUIScreenInGame() : DravonUIScreenInGame(kRecipePath) {}

// The steps depend on each other: Find works only once the content root is set, the HUD is built
// only over an existing tree, and the template elements are taken out after the lookups. A null
// path becomes an empty string.
DravonUIScreenInGame::DravonUIScreenInGame(const char* recipePath)
    : m_recipePath(recipePath != nullptr ? recipePath : "")
{
    // The flag is process-wide, so without this a new screen would start with the stats view the
    // previous one left on.
    g_inGameStatsView = false;

    // 1. The tree, and the action-button container on the content container.
    if (UIElement* root =
            UIElement::CreateFromRecipe(m_recipePath.c_str(), kScreenSubRecipe, &GetUIProperties()))
    {
        AddChild(root);
        // Find searches from the content root, so this has to come before the first lookup below.
        SetContentRoot(root);
    }
    m_contentContainer = Find(kContentContainerName);
    if (UIElement* content = m_contentContainer.Get())
    {
        // Made in code and not by the recipe. It sits inside the content container, so hiding the
        // content hides the action buttons as well.
        auto* container = new UIElement();
        container->RaiseFlag(UIFLAG_TRANSPARENT);
        content->AddChild(container);
        m_actionButtonContainer = container;
    }

    // 2. The members by name; the effects start hidden.
    m_contextContainer = Find(kContextContainerName);
    m_contextList = Find(kContextListName);
    m_cursor = Find(kCursorName);
    m_fadeEffect = Find(kFadeEffectName);
    m_blurEffect = Find(kBlurEffectName);
    m_darkenEffect = Find(kDarkenEffectName);
    m_dayFade = Find(kDayFadeName);
    m_commonFade = Find(kCommonFadeName);
    m_textParent = Find(kTextParentName);
    // The title is looked up below its text parent and not in the whole tree, so an element of the
    // same name elsewhere cannot be picked up.
    if (UIElement* textParent = m_textParent.Get())
        m_title = textParent->FindElementByName(kTitleName);
    m_saveMarker = Find(kSaveMarkerName);
    m_selectionMarker = Find(kSelectionMarkerName);
    m_pauseElement = Find(kPauseElementName);
    m_crouchButton = Find(kCrouchButtonName);
    if (UIElement* cursor = m_cursor.Get())
        cursor->RaiseFlag(UIFLAG_FOLLOWMOUSE);
    InGameHideNow(m_fadeEffect.Get());
    InGameHideNow(m_blurEffect.Get());
    InGameHideNow(m_dayFade.Get());
    InGameHideNow(m_saveMarker.Get());
    InGameHideNow(m_commonFade.Get());
    if (UIElement* darken = m_darkenEffect.Get())
        darken->ApplyRecipePreset("NONE", false, 0.0f, 0, kInGameDarkenChannel);

    // 3. The HUD, above the screen's tree (none for a screen without its
    // tree). The content stays as the recipe has it, so what other parts of
    // the game hang on it shows.
    if (GetContentRoot() != nullptr)
        m_hud = std::make_unique<DravonUIHud>(this);
    if (UIElement* hudRoot = m_hud != nullptr ? m_hud->GetRoot() : nullptr)
    {
        // The HUD root becomes a child of the screen beside the content root, not below it. Find
        // therefore does not reach it, which is why FindHUDElement has a second lookup.
        AddChild(hudRoot);
        m_hud->UpdateTemperature();
        m_hud->UpdateTemperatureIcon();
    }
    else
    {
        // A HUD without a root is dropped, so the other methods can take a non-null m_hud as a HUD
        // that has its elements.
        m_hud.reset();
    }

    // 4. The template elements only serve as recipes.
    for (const char* name :
         {"ItemActionButtonParent", "ShelterItemPlacement", "CROSSHAIR", "InputModeExitButton"})
    {
        // Releasing the live element does not stop later creation, because CreateFromOwnRecipe and
        // CreateCrosshair read the recipe again by path and name. "InstantActionElement" must not
        // join this list: CreateInstantActionElement copies the live element found in the tree.
        if (UIElement* pattern = Find(name))
            pattern->Release();
    }

    // 5.
    InGameHideNow(m_pauseElement.Get());
    InGameHideNow(m_crouchButton.Get());
    if (UIElement* marker = m_selectionMarker.Get())
    {
        // The marker belongs to no entity until SetSelectedCharacter attaches it to one.
        DisableEntityTracking(marker);
        marker->Hide();
    }
}

// Defined in this source file because destroying the unique_ptr to the HUD needs the complete
// DravonUIHud type.
DravonUIScreenInGame::~DravonUIScreenInGame() = default;

// Searches the recipe's tree and nothing else: HUD elements and standalone messages hang on the
// screen itself and are not found here. A missing root or a null name gives null.
UIElement* DravonUIScreenInGame::Find(const char* name) const
{
    UIElement* root = GetContentRoot();
    return root != nullptr && name != nullptr ? root->FindElementByName(name) : nullptr;
}

// The screen's own tree wins when a name exists both there and in the HUD.
UIElement* DravonUIScreenInGame::FindHUDElement(const char* name) const
{
    if (UIElement* element = Find(name))
        return element;
    return m_hud != nullptr ? m_hud->Find(name) : nullptr;
}

// The new element has no parent yet, so the caller has to attach it with AddChild or give it up
// with Release.
UIElement* DravonUIScreenInGame::CreateFromOwnRecipe(const char* subRecipeName) const
{
    return UIElement::CreateFromRecipe(m_recipePath.c_str(), subRecipeName, &GetUIProperties());
}

// ---- Screen-level effects ----

void DravonUIScreenInGame::FadeIn(float seconds)
{
    // Fading the picture in means blending the covering overlay out, so the helper's direction is
    // the opposite of this method's name.
    InGameBlendOut(m_fadeEffect.Get(), seconds);
}

void DravonUIScreenInGame::FadeOut(float seconds)
{
    InGameBlendIn(m_fadeEffect.Get(), seconds);
    // The message and the day card vanish at once instead of blending with the overlay.
    InGameHideNow(m_commonFade.Get());
    InGameHideNow(m_dayFade.Get());
}

void DravonUIScreenInGame::ShowFlowMessage(const unichar* text, float seconds)
{
    static const NameString s_flowMessage(kFlowMessageProperty);
    // The text goes into a shared UI property and not into an element. It is set even when the
    // fade element is missing.
    GetUIProperties().SetTextUnicharPtr(s_flowMessage, text);
    if (UIElement* fade = m_commonFade.Get())
    {
        fade->RemoveAllActions(-1);
        // Alpha returns to 0 before the blend, so a message shown over an earlier one starts
        // transparent again.
        fade->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
        fade->ShowAndBlendIn(seconds);
    }
}

void DravonUIScreenInGame::HideFlowMessage(float seconds)
{
    InGameBlendOut(m_commonFade.Get(), seconds);
}

// Two things run together: the title blends in and plays its SHOW preset over the clamped time,
// while its parent, which also carries the background, has a blend of its own.
void DravonUIScreenInGame::ShowTitle(const unichar* text, float seconds, bool keepBackground)
{
    const float t = InGameClampTitleSeconds(seconds);
    if (UIElement* title = m_title.Get())
    {
        if (UITextBase* titleText = InGameAsText(title))
            titleText->SetTextUnicharPtr(text);
        title->ApplyRecipePreset("SHOW", false, t, 0, kInGameTitlePresetChannel);
        title->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
        title->ShowAndBlendIn(t);
    }
    // With 2 seconds and keepBackground set, the parent appears at once while the title still
    // takes its 2 seconds. Without keepBackground both take 2 seconds.
    InGameBlendIn(m_textParent.Get(), (t <= 0.0f || keepBackground) ? 0.0f : t);
}

void DravonUIScreenInGame::HideTitle(float seconds)
{
    const float t = InGameClampTitleSeconds(seconds);
    // The blend-out is on the parent, which takes the title with it; the title adds its HIDE
    // preset over the same time.
    InGameBlendOut(m_textParent.Get(), t);
    if (UIElement* title = m_title.Get())
        title->ApplyRecipePreset("HIDE", false, t, 0, kInGameTitlePresetChannel);
}

void DravonUIScreenInGame::ShowBlur(float strength)
{
    UIElement* blur = m_blurEffect.Get();
    if (blur == nullptr)
        return;
    // A strength of 0 or less does not turn the blur off. It shows the effect with whatever
    // strength was set before.
    if (strength > 0.0f)
        SetBlurStrength(strength);
    blur->Show();
}

void DravonUIScreenInGame::SetBlurStrength(float strength)
{
    // A dynamic_cast of null gives null, so a missing element and one that is not a UIBlur are
    // both passed over here.
    if (auto* blur = dynamic_cast<UIBlur*>(m_blurEffect.Get()))
        blur->SetBlurParams(strength, 1);
}

void DravonUIScreenInGame::HideBlur()
{
    InGameHideNow(m_blurEffect.Get());
}

void DravonUIScreenInGame::Darken(float seconds, bool full)
{
    UIElement* darken = m_darkenEffect.Get();
    if (darken == nullptr)
        return;
    // ClearDarken returns the overlay to its NONE preset without hiding it, so showing it here
    // matters only if it was hidden in some other way.
    darken->Show();
    darken->ApplyRecipePreset(full ? "FULL" : "HALF", false, seconds, 0, kInGameDarkenChannel);
}

void DravonUIScreenInGame::ClearDarken(float seconds)
{
    if (UIElement* darken = m_darkenEffect.Get())
        darken->ApplyRecipePreset("NONE", false, seconds, 0, kInGameDarkenChannel);
}

// The card itself appears at once and only its frame blends in over `seconds`. The number shown is
// the campaign's current day, so the old day is seen until DayNumberStep changes it.
void DravonUIScreenInGame::ShowDayNumber(float seconds)
{
    UIElement* dayFade = m_dayFade.Get();
    if (dayFade != nullptr)
    {
        if (UITextBase* number = InGameAsText(dayFade->FindElementByName(kDayNumberName)))
            InGameSetDayText(*number, GetDravonGlobalState().GetCurrentDay());
        dayFade->RemoveAllActions(-1);
        dayFade->ShowAndBlendIn(0.0f);
        InGameBlendIn(dayFade->FindElementByName(kDayFrameName), seconds);
    }
    // Outside the test above on purpose of effect: the event update can also unlock an
    // achievement, so it runs even without a day card.
    UpdateMajorEventDisplay();
}

bool DravonUIScreenInGame::DayNumberStep(float secondsSinceStart, i32 newDay)
{
    UIElement* dayFade = m_dayFade.Get();
    UIElement* number = dayFade != nullptr ? dayFade->FindElementByName(kDayNumberName) : nullptr;
    if (g_inGameDayNumberStep >= kInGameDayNumberSteps)
    {
        // Back to the first step, so the next card starts from its beginning.
        g_inGameDayNumberStep = 0;
        InGameShowNow(number);
        return true;
    }
    if (g_inGameDayNumberStep < 0)
        g_inGameDayNumberStep = 0;
    // At most one step is taken per call, so no step is skipped after a long frame. If the first
    // call comes at 5 seconds, five calls work through the steps and the sixth returns true.
    if (secondsSinceStart > kInGameDayNumberStepTimes[g_inGameDayNumberStep])
    {
        // The number blinks: odd steps show it, even ones hide it.
        if ((g_inGameDayNumberStep & 1) != 0)
            InGameShowNow(number);
        else
            InGameHideNow(number);
        if (g_inGameDayNumberStep == kInGameDayNumberChangeStep)
        {
            // The new day begins whether or not the card can show it.
            DravonGlobalState& campaign = GetDravonGlobalState();
            campaign.SetCurrentDay(newDay);
            // The text is read back from the campaign, so the card shows the day the campaign
            // actually holds.
            if (UITextBase* text = InGameAsText(number))
                InGameSetDayText(*text, campaign.GetCurrentDay());
        }
        // Advances whether or not the number element exists, so a screen without the card still
        // reaches the end and returns true.
        ++g_inGameDayNumberStep;
    }
    return false;
}

void DravonUIScreenInGame::HideDayNumber(float seconds)
{
    UIElement* dayFade = m_dayFade.Get();
    if (dayFade == nullptr)
        return;
    InGameBlendOut(dayFade->FindElementByName(kDayFrameName), seconds);
    dayFade->RemoveAllActions(-1);
    // The card waits while its frame blends out and is hidden only then. Without the wait, the
    // card would disappear together with a frame that has barely begun to fade.
    dayFade->Wait(seconds);
    dayFade->BlendOutAndHide(0.0f);
}

i32 DravonUIScreenInGame::GetDayNumberStep()
{
    return g_inGameDayNumberStep;
}

// The step returns to 0 by itself only when a card runs to its end. After a card is broken off
// midway, this keeps the next one from starting in the middle.
void DravonUIScreenInGame::ResetDayNumberStep()
{
    g_inGameDayNumberStep = 0;
}

// ---- Modes ----

void DravonUIScreenInGame::ClearActionButtons()
{
    if (UIElement* container = m_actionButtonContainer.Get())
    {
        // Actions of the whole subtree are dropped before its elements are deleted. The container
        // stays, ready for the next CreateActionButtons.
        container->RemoveAllActionsRecursive(-1);
        container->DeleteChildren();
    }
}

void DravonUIScreenInGame::RemoveSpeechBoxes()
{
    DynarraySafe<SafePointer<UIElement>> boxes;
    // The search starts at the screen, so boxes in the HUD are found as well as those in the
    // content. Collecting first keeps the walk apart from the deletions.
    InGameCollectSpeechBoxes(this, boxes);
    for (SafePointer<UIElement>& box : boxes)
    {
        // Read again for each box, since deleting one element may have taken others with it.
        if (UIElement* element = box.Get())
        {
            element->RemoveAllActionsRecursive(-1);
            element->Hide();
            element->Delete();
        }
    }
}

void DravonUIScreenInGame::EnterDayMode()
{
    // Comes before the context menus are refreshed; clearing afterwards would also remove any
    // buttons that the refresh puts into the container.
    ClearActionButtons();
    if (DravonScene* scene = GetRunningDravonScene())
    {
        // A rebuild may change the scene's item list: walk a copy.
        DynarraySafe<SafePointer<DravonItemEntity>> items;
        for (const SafePointer<DravonItemEntity>& item : scene->GetItemEntities())
            items.Add(item);
        for (SafePointer<DravonItemEntity>& item : items)
        {
            if (DravonItemEntity* entity = item.Get())
                entity->RefreshContextMenu(true, true);
        }
    }
    InGameShowNow(m_contentContainer.Get());
    // Needs its own call because ShowContentOnly hides this container separately from the content
    // around it.
    InGameShowNow(m_actionButtonContainer.Get());
    RemoveSpeechBoxes();
    if (m_hud != nullptr)
        m_hud->SetDayMode();
}

// Unlike day mode, this neither clears the action buttons nor shows their container, so a
// container hidden by ShowContentOnly stays hidden.
void DravonUIScreenInGame::EnterNightMode()
{
    InGameShowNow(m_contentContainer.Get());
    RemoveSpeechBoxes();
    if (m_hud != nullptr)
        m_hud->SetNightMode();
}

// The HUD goes over 0.3 seconds, the content at once. Hiding the content is not permanent:
// EnterDayMode, EnterNightMode and ShowContentOnly show it again.
void DravonUIScreenInGame::HideGameplay()
{
    HideHud(kInGameHideGameplaySeconds);
    InGameHideNow(m_contentContainer.Get());
    ClearActionButtons();
    RemoveSpeechBoxes();
}

void DravonUIScreenInGame::ShowContentOnly()
{
    InGameShowNow(m_contentContainer.Get());
    // The button container is a child of the content, so it would show along with it if it were
    // not hidden on its own.
    InGameHideNow(m_actionButtonContainer.Get());
}

void DravonUIScreenInGame::ShowHud(float seconds)
{
    RecordGameSystemCall("DravonUIScreenInGame::ShowHud");
    if (m_hud != nullptr)
        m_hud->Show(seconds);
}

void DravonUIScreenInGame::HideHud(float seconds)
{
    RecordGameSystemCall("DravonUIScreenInGame::HideHud");
    if (m_hud != nullptr)
        m_hud->Hide(seconds);
}

bool DravonUIScreenInGame::IsHudVisible() const
{
    return m_hud != nullptr && m_hud->IsVisible();
}

void DravonUIScreenInGame::ShowPrologueElement()
{
    RecordGameSystemCall("DravonUIScreenInGame::ShowPrologueElement");
}

// ---- World-attached elements ----

void DravonUIScreenInGame::TrackOnTopOf(UIElement* element, Entity* entity)
{
    // The element stands on the top of the entity's world box, however the
    // entity is turned: the offset is the height of that top above the
    // entity's position (z is up in the world).
    const float top = entity->ComputeWorldBounds().max.z - entity->GetGlobalPosition().z;
    // With the entity at z = 1.0 and the top of its box at 2.8, the offset is 1.8. It is computed
    // once, so a later change in the entity's height does not move the bar. The entity must not be
    // null; both callers test it.
    EnableEntityTracking(element, entity, kInGameBarTracking, Vector(0.0f, 0.0f, top, 0.0f), 1.0f);
}

// The entity and the content container are tested before the bar is created, so an early return
// leaves nothing to release. The bar becomes a child of the content container and hides with it.
UIElement* DravonUIScreenInGame::CreateHealthBar(Entity* entity)
{
    UIElement* content = m_contentContainer.Get();
    if (entity == nullptr || content == nullptr)
        return nullptr;
    UIElement* bar = CreateFromOwnRecipe("HPBar");
    if (bar == nullptr)
        return nullptr;
    bar->Show();
    content->AddChild(bar);
    TrackOnTopOf(bar, entity);
    return bar;
}

// Works like CreateHealthBar with another recipe and gets the same tracking offset.
UIElement* DravonUIScreenInGame::CreateStaminaBar(Entity* entity)
{
    UIElement* content = m_contentContainer.Get();
    if (entity == nullptr || content == nullptr)
        return nullptr;
    UIElement* bar = CreateFromOwnRecipe("StaminaBar");
    if (bar == nullptr)
        return nullptr;
    bar->Show();
    content->AddChild(bar);
    TrackOnTopOf(bar, entity);
    return bar;
}

// Builds a group that follows the entity and holds two children, "INACTIVE" and "ACTIVE"; the
// `count` buttons lie in rows below "ACTIVE". The group, not a single button, is what
// SetActionButtonState expects. A null entity, a count of 0 or less, or a missing container gives
// null.
UIElement* DravonUIScreenInGame::CreateActionButtons(Entity* entity, const Vector& offset, i32 count)
{
    UIElement* container = m_actionButtonContainer.Get();
    if (entity == nullptr || count <= 0 || container == nullptr)
        return nullptr;
    UIElement* group = CreateFromOwnRecipe("ItemActionButtonParent");
    if (group == nullptr || group->GetFirstChild() == nullptr)
        return group;

    if (const DravonItemEntity* item = DravonItemEntity::From(entity))
    {
        // Marks the group itself through its user value. SetActionButtonState later rewrites only
        // the state bits of that value.
        if (item->GetNearestActionIconMode())
            group->SetUserValue(kNearestActionIconGroupValue);
    }

    const bool character = InGameIsCharacter(*entity);
    const InGameActionLayout& layout = character ? kInGameCharacterLayout : kInGameItemLayout;
    Vector trackingOffset = offset;
    // For characters the caller's z is replaced by the fixed height, while x and y are kept.
    if (character)
        trackingOffset.z = kInGameCharacterButtonHeight;

    // The size comes from the recipe, so no button has to be built to measure it. If the recipe is
    // not found the size is zero, and the buttons are only `spacing` apart.
    const UIElementRecipe* buttonRecipe = InGameSiblingRecipe(*group, layout.buttonRecipe);
    const Vector buttonSize = buttonRecipe != nullptr ? buttonRecipe->m_size : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // The children that came with the recipe are not used; the group is filled anew below.
    group->DeleteChildren();
    container->AddChild(group);
    EnableEntityTracking(group, entity, kInGameActionButtonTracking, trackingOffset, 1.0f);

    if (UIElement* inactive = CreateFromOwnRecipe("ItemInactive"))
    {
        // SetActionButtonState finds the two children by the names "INACTIVE" and "ACTIVE", so the
        // names must match in both places.
        inactive->SetName("INACTIVE");
        group->AddChild(inactive);
        inactive->Show();
    }
    UIElement* active =
        layout.containerRecipe != nullptr ? CreateFromOwnRecipe(layout.containerRecipe) : nullptr;
    // Reached both when the layout names no container recipe and when creating from the named
    // recipe failed, so the buttons have a parent in either case.
    if (active == nullptr)
    {
        active = new UIElement();
        active->RaiseFlag(UIFLAG_TRANSPARENT);
        active->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    active->SetName("ACTIVE");
    group->AddChild(active);

    // The distance from one button's position to the next: a width of 40 with a spacing of 4 gives
    // 44.
    const float pitch = buttonSize.x + layout.spacing;
    if (character)
    {
        if (UIElement* background = active->FindElementByName("BG"))
        {
            if (const UIElementRecipe* backgroundRecipe = background->GetRecipe())
            {
                Vector size = backgroundRecipe->m_size;
                // The recipe's background fits one button and grows by one pitch for each further
                // one: with a width of 60, a pitch of 50 and 3 buttons it becomes 160. Starting
                // from the recipe's size avoids adding to an already widened one.
                size.x += pitch * static_cast<float>(count - 1);
                background->SetSize(size);
                // The anchor is set to half the new size, because the old one would no longer be
                // the middle of the widened background.
                background->SetAnchor(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
            }
        }
    }

    float y = 0.0f;
    i32 remaining = count;
    while (remaining > 0)
    {
        const i32 inRow = remaining < layout.perRow ? remaining : layout.perRow;
        // Centres the row on x = 0. Three item buttons with a pitch of 44 give -22 and 22 in the
        // first row and a single button at 0 in the second.
        float x = -static_cast<float>(inRow - 1) * pitch * 0.5f;
        for (i32 i = 0; i < inRow; ++i, x += pitch)
        {
            UIElement* button = CreateFromOwnRecipe(layout.buttonRecipe);
            // The loop still advances x, so a button that could not be made leaves its place empty
            // and the others stay where they are.
            if (button == nullptr)
                continue;
            if (!button->IsUIButton())
            {
                GameConsole::PrintErrorMessage(kChannelScriptFiles, "ItemActionButton ui must be a UIButton");
                // The element has no parent yet, so it must be released here.
                button->Release();
                continue;
            }
            button->SetPosition(x, y, 0.0f);
            active->AddChild(button);
        }
        remaining -= inRow;
        // Rows grow downwards, since y falls by the button's height plus the spacing.
        y -= buttonSize.y + layout.spacing;
    }
    return group;
}

// Reads only the state bits; the user value can hold other marks beside them.
u32 DravonUIScreenInGame::GetActionButtonState(const UIElement& button)
{
    return static_cast<u32>((button.GetUserValue() & kActionButtonStateMask) >> kActionButtonStateShift);
}

// State 1 shows "ACTIVE", 2 shows "INACTIVE", and 0 or 3 hides both. Returns true only if the
// state changed. Despite its name, `button` must be a group directly below the action-button
// container.
bool DravonUIScreenInGame::SetActionButtonState(UIElement* button, u32 state)
{
    UIElement* container = m_actionButtonContainer.Get();
    // The state is a group's: its "ACTIVE" and "INACTIVE" children show it.
    if (button == nullptr || container == nullptr || button->GetParent() != container)
        return false;
    // Two bits are kept, so a passed 5 counts as 1.
    const u32 wanted = state & 0x3u;
    // An unchanged state ends here, so calling this again and again does not restart the blends.
    if (GetActionButtonState(*button) == wanted)
        return false;
    // Only the state bits are replaced. The value is widened to 64 bits before the shift, so bits
    // moved past the 32nd are not lost.
    button->SetUserValue((button->GetUserValue() & ~kActionButtonStateMask) |
                         (static_cast<u64>(wanted) << kActionButtonStateShift));
    // Either child may be missing, as the blend helpers accept null.
    UIElement* active = button->FindChild(NameString("ACTIVE"));
    UIElement* inactive = button->FindChild(NameString("INACTIVE"));
    if (wanted == 1)
    {
        InGameBlendIn(active, kInGameActionBlendSeconds);
        InGameBlendOut(inactive, kInGameActionBlendSeconds);
    }
    else if (wanted == 2)
    {
        InGameBlendOut(active, kInGameActionBlendSeconds);
        InGameBlendIn(inactive, kInGameActionBlendSeconds);
    }
    else
    {
        InGameBlendOut(active, kInGameActionBlendSeconds);
        InGameBlendOut(inactive, kInGameActionBlendSeconds);
    }
    return true;
}

DravonInstantActionElements&
DravonUIScreenInGame::CreateInstantActionElement(DravonInstantActionElements& out)
{
    // Cleared first, so that on an early return the caller sees empty fields and not those of an
    // earlier element.
    out = DravonInstantActionElements();
    UIElement* root = GetContentRoot();
    UIElement* pattern = Find("InstantActionElement");
    if (root == nullptr || pattern == nullptr)
        return out;
    UIElement* element = UIElement::CreateElementFromSubRecipe(pattern, pattern->GetName().c_str());
    if (element == nullptr)
        return out;
    root->AddChild(element);
    out.element = element;
    // The parts are looked up below the new copy. Find would search the whole tree, where the
    // pattern has parts of the same names.
    out.button = element->FindElementByName("Button");
    out.mainText = element->FindElementByName("MainText");
    out.additionalText = element->FindElementByName("AdditionalText");
    out.additionalText2 = element->FindElementByName("AdditionalText2");
    out.additionalText3 = element->FindElementByName("AdditionalText3");
    out.progressBar = element->FindElementByName("ProgressBar");
    out.bar = element->FindElementByName("Bar");
    return out;
}

// Returns the transparent wrapper, not the crosshair, which is its only child at this point. The
// caller may supply its own text properties; null selects the shared ones.
UIElement* DravonUIScreenInGame::CreateCrosshair(UIProperties* texts)
{
    UIElement* content = m_contentContainer.Get();
    if (content == nullptr)
        return nullptr;
    UIElement* crosshair =
        UIElement::CreateFromRecipe(m_recipePath.c_str(), "CROSSHAIR", texts != nullptr ? texts : &GetUIProperties());
    if (crosshair == nullptr)
        return nullptr;
    // Tested before the crosshair gets a parent, so a recipe of the wrong kind can be released
    // with nothing else attached.
    if (!crosshair->IsUIButton())
    {
        crosshair->Release();
        return nullptr;
    }
    auto* wrapper = new UIElement();
    wrapper->RaiseFlag(UIFLAG_TRANSPARENT);
    wrapper->AddChild(crosshair);
    content->AddChild(wrapper);
    return wrapper;
}

void DravonUIScreenInGame::ShowStandaloneMessage(const char* text, Entity* entity, float seconds,
                                                 bool localised)
{
    UIElement* message = CreateFromOwnRecipe("StandaloneMessage");
    if (message == nullptr)
        return;
    if (UITextBase* messageText = InGameAsText(message->FindElementByName("MessageText")))
    {
        // A null text becomes an empty string on both paths.
        if (localised)
            messageText->SetLocalizedText(text != nullptr ? text : "");
        else
            messageText->SetText(text != nullptr ? text : "");
    }
    // Attached to the screen and not to the content container, so HideGameplay does not hide a
    // message that is still running.
    AddChild(message);
    // Without an entity the message stays where its recipe places it.
    if (entity != nullptr)
        EnableEntityTracking(message, entity, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    message->Show();
    StandaloneMessage entry;
    // Tick measures the message's age on this same gameplay timer, so the two must not use
    // different clocks.
    entry.startTicks = GetGame().GetGameplayTimer().GetGameTime().Ticks();
    entry.element = message;
    entry.seconds = seconds;
    // Messages are kept side by side with their own times; a new one does not replace those before
    // it.
    m_standaloneMessages.Add(entry);
}

void DravonUIScreenInGame::SetSelectedCharacter(bool selected, Entity* entity)
{
    UIElement* marker = m_selectionMarker.Get();
    if (marker == nullptr)
        return;
    // Selecting a null entity counts as deselecting, so the marker is never left showing without
    // something to follow.
    if (selected && entity != nullptr)
    {
        EnableEntityTracking(marker, entity, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
        marker->Show();
    }
    else
    {
        DisableEntityTracking(marker);
        marker->Hide();
    }
}

void DravonUIScreenInGame::ClearContextList()
{
    if (UIElement* list = m_contextList.Get())
        list->DeleteChildren();
}

void DravonUIScreenInGame::OpenCharacterDetails(Entity* character)
{
    DravonUIPanelCharacterBioParams params;
    params.m_character = character;
    GetDravonGameDelegate().OpenUIPanel("CharacterDetails", &params, true);
}

// ---- Major events ----

void DravonUIScreenInGame::UpdateMajorEventDisplay()
{
    const i32 day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    // The timeline keeps its events latest first.
    i32 eventId = -1;
    bool today = false;
    for (const DravonMajorEvent& event : GetDravonGlobalState().GetGameSetup().GetTimeline().m_majorEvents)
    {
        // The first match is the latest event only because of the list's order. With events on
        // days 20, 12 and 3 and the current day 15, the loop passes 20 and stops at 12, with
        // `today` false.
        if (static_cast<i32>(event.m_day) <= day)
        {
            eventId = static_cast<i32>(event.m_majorEventId);
            today = static_cast<i32>(event.m_day) == day;
            break;
        }
    }
    // With no event yet the id is still -1, and no lookup is made. An id without a definition ends
    // the same way, with null.
    const DravonMajorEventDefinition* definition =
        eventId >= 0 ? GetDravonScenariosConfig().FindMajorEventDefinition(static_cast<u32>(eventId))
                     : nullptr;
    UITextBase* title = InGameAsText(Find("Title"));
    UIElement* pictureElement = Find("Picture");
    // An element of another kind is treated as missing, which is what makes the static_cast to
    // UIPicture below valid.
    if (pictureElement != nullptr && !pictureElement->IsUIPicture())
        pictureElement = nullptr;
    if (definition == nullptr)
    {
        // Before the war's first major event there is no picture to show:
        // the card keeps its place empty rather than showing the element's
        // blank texture.
        InGameHideNow(title);
        InGameHideNow(pictureElement);
        return;
    }
    if (pictureElement != nullptr)
    {
        InGameShowNow(pictureElement);
        auto* picture = static_cast<UIPicture*>(pictureElement);
        picture->SetTexture(definition->m_picture.c_str());
        const Vector& tile = definition->m_tileData;
        // The four tile values are stored as floats, and the casts drop any fraction.
        picture->SetTextureTile(static_cast<i32>(tile.x), static_cast<i32>(tile.y), static_cast<i32>(tile.z),
                                static_cast<i32>(tile.w));
    }
    if (title != nullptr)
    {
        // The title shows on the event's own day only, while the picture stays until a later event
        // replaces it.
        title->SetVisible(today, true, true);
        title->SetLocalizedText(definition->m_title.c_str());
    }
    const char* achievement = nullptr;
    // Tests the latest event and not `today`, so the achievement is also tried on later days for
    // as long as this event remains the latest.
    if (eventId == static_cast<i32>(DravonMajorEventDefinition::kBanditsAttackEnd))
        achievement = "SURVIVE_BANDITS_ATTACK_ALL_INIT_DWELLERS";
    else if (eventId == static_cast<i32>(DravonMajorEventDefinition::kWinterEnd))
        achievement = "SURVIVE_WINTER_ALL_INIT_DWELLER";
    if (achievement != nullptr && AreInitialDwellersAllPresent())
        GetDravonAchievementList().Unlock(achievement);
}

// ---- HUD forwards ----

void DravonUIScreenInGame::UpdateWeaponButton(Entity* entity)
{
    RecordGameSystemCall("DravonUIScreenInGame::UpdateWeaponButton");
    if (m_hud != nullptr)
        m_hud->RefreshWeaponMenu(entity);
}

void DravonUIScreenInGame::SetWeaponButtonLocked(bool locked)
{
    // A second name for SetWeaponMenuFrozen; both lead to the same HUD state.
    SetWeaponMenuFrozen(locked);
}

void DravonUIScreenInGame::SetWeaponMenuFrozen(bool frozen)
{
    if (m_hud != nullptr)
        m_hud->SetWeaponMenuFrozen(frozen);
}

void DravonUIScreenInGame::ShowWeaponMenu()
{
    if (m_hud != nullptr)
        m_hud->ShowWeaponMenu();
}

void DravonUIScreenInGame::HideWeaponMenu()
{
    if (m_hud != nullptr)
        m_hud->HideWeaponMenu();
}

void DravonUIScreenInGame::ShowCharacterInfo(bool show, Entity* dweller)
{
    if (m_hud != nullptr)
        m_hud->ShowCharacterInfo(show, dweller);
}

void DravonUIScreenInGame::ShowHUDMessage(bool show, u32 type, float seconds, float fadeSeconds)
{
    if (m_hud != nullptr)
        m_hud->ShowHUDMessage(show, type, seconds, fadeSeconds);
}

void DravonUIScreenInGame::UpdateTemperature()
{
    RecordGameSystemCall("DravonUIScreenInGame::UpdateTemperature");
    if (m_hud != nullptr)
    {
        m_hud->UpdateTemperature();
        m_hud->UpdateTemperatureIcon();
    }
}

void DravonUIScreenInGame::RefreshTemperature()
{
    // Goes through UpdateTemperature, so the value, the icon and the call record are all covered.
    UpdateTemperature();
}

void DravonUIScreenInGame::UpdateTemperatureIcon()
{
    // Refreshes the icon alone and, unlike UpdateTemperature, records no call.
    if (m_hud != nullptr)
        m_hud->UpdateTemperatureIcon();
}

void DravonUIScreenInGame::UpdateClock()
{
    if (m_hud != nullptr)
        m_hud->UpdateClock();
}

void DravonUIScreenInGame::SetTimeWarningFraction(float fraction)
{
    if (m_hud != nullptr)
        m_hud->SetTimeWarning(fraction);
}

void DravonUIScreenInGame::SetClockFrozen(bool frozen)
{
    // The value is part of the recorded name, so freezing and unfreezing can be told apart in the
    // log.
    RecordGameSystemCall(frozen ? "DravonUIScreenInGame::SetClockFrozen(true)"
                                : "DravonUIScreenInGame::SetClockFrozen(false)");
    // Kept even when there is no HUD to pass it to.
    m_clockFrozen = frozen;
    if (m_hud != nullptr)
        m_hud->SetClockFrozen(frozen);
}

void DravonUIScreenInGame::StopTimeWarningSound()
{
    RecordGameSystemCall("DravonUIScreenInGame::StopTimeWarningSound");
}

void DravonUIScreenInGame::ApplyStatsViewMode()
{
    // The call carries no state of its own, so g_inGameStatsView has to be switched beforehand, as
    // Tick does.
    if (m_hud != nullptr)
        m_hud->ShowParamsGroup();
}

void DravonUIScreenInGame::ShowHudIcon(bool shown, i32 iconIndex, float seconds, float fadeSeconds)
{
    (void)shown;
    (void)iconIndex;
    (void)seconds;
    (void)fadeSeconds;
}

void DravonUIScreenInGame::ShowNewBioText(bool shown, float seconds)
{
    if (m_hud != nullptr)
        m_hud->ShowNewBioText(shown, seconds);
}

void DravonUIScreenInGame::ShowNewRadioMessageText(bool shown, float seconds)
{
    if (m_hud != nullptr)
        m_hud->ShowNewRadioMessageText(shown, seconds);
}

void DravonUIScreenInGame::ShowVisitorText(bool shown, float seconds)
{
    if (m_hud != nullptr)
        m_hud->ShowVisitorText(shown, seconds);
}

bool DravonUIScreenInGame::IsVisitorTextVisible() const
{
    return m_hud != nullptr && m_hud->IsNoticeVisible(DravonUIHud::kVisitorText);
}

void DravonUIScreenInGame::FlashItemBrokenText()
{
    if (m_hud != nullptr)
        m_hud->FlashItemBrokenText();
}

void DravonUIScreenInGame::FlashNewBroadcastText()
{
    if (m_hud != nullptr)
        m_hud->FlashNewBroadcastText();
}

void DravonUIScreenInGame::FlashNewIntelText()
{
    if (m_hud != nullptr)
        m_hud->FlashNewIntelText();
}

void DravonUIScreenInGame::FlashNewTransmissionText()
{
    if (m_hud != nullptr)
        m_hud->FlashNewTransmissionText();
}

void DravonUIScreenInGame::FlashNoBroadcastText()
{
    if (m_hud != nullptr)
        m_hud->FlashNoBroadcastText();
}

bool DravonUIScreenInGame::IsStatsViewOn()
{
    return g_inGameStatsView;
}

// ---- Input ----

void DravonUIScreenInGame::ProcessNavigationInput()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    // Gamepad navigation works in input mode 0 alone; in other modes the presses are left
    // unconsumed.
    if (input.GetInputMode() != 0)
        return;
    // Each entry's element is read again: a click may release elements.
    for (i32 i = 0; i < m_navigation.Size(); ++i)
    {
        UIElement* element = m_navigation[i].element.Get();
        if (element == nullptr)
            continue;
        const u32 button = GetGamepadActionButton(m_navigation[i].keyIndex);
        // A result of 0 means that the entry's key index has no button, so the entry is skipped.
        if (button == 0 || !input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
            continue;
        // Consumed before the click, so the same press cannot trigger a later entry or something
        // the click opens.
        input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
        SimulateClick(element);
    }
}

// ---- Sight and hearing indicators ----

UIElement* DravonUIScreenInGame::CreateIndicator(const char* templateName, Entity* entity)
{
    UIElement* content = m_contentContainer.Get();
    UIElement* pattern = Find(templateName);
    if (entity == nullptr || content == nullptr || pattern == nullptr)
        return nullptr;
    UIElement* indicator = UIElement::CreateElementFromSubRecipe(pattern, pattern->GetName().c_str());
    if (indicator == nullptr)
        return nullptr;
    indicator->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    content->AddChild(indicator);
    // The template element is hidden in the screen; its copies show.
    indicator->Show();
    // No tracking flags are given, so unlike the bars an indicator is not asked to hide with its
    // entity.
    EnableEntityTracking(indicator, entity, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    return indicator;
}

// ---- The commanded character's HUD ----

void DravonUIScreenInGame::SetFocusMarker(bool focused, Entity* entity)
{
    RecordGameSystemCall("DravonUIScreenInGame::SetFocusMarker");
    if (m_hud == nullptr)
        return;
    // The card shows the focused dweller. A dweller losing the focus clears
    // it only while nobody else holds the focus: the old dweller lets go
    // before the new one takes it.
    if (focused)
    {
        m_hud->ShowCharacterInfo(true, entity);
        return;
    }
    const Entity* holder = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    // If B already holds the focus when A reports losing it, the card stays with B. If nobody
    // holds it, or A is still listed as the holder, the card is cleared.
    if (holder == nullptr || holder == entity)
        m_hud->ShowCharacterInfo(false, nullptr);
}

void DravonUIScreenInGame::ApplyMovementModePreset(const char* presetName)
{
    RecordGameSystemCall("DravonUIScreenInGame::ApplyMovementModePreset");
    m_movementModePreset = NameString(presetName);
}

void DravonUIScreenInGame::RefreshPanelsAfterFocusChange()
{
    RecordGameSystemCall("DravonUIScreenInGame::RefreshPanelsAfterFocusChange");
}

// ---- Character selector ----

void DravonUIScreenInGame::RefreshCharacterSelect()
{
    RecordGameSystemCall("DravonUIScreenInGame::RefreshCharacterSelect");
    if (m_hud != nullptr)
    {
        if (DravonUICharacterSelect* row = m_hud->GetCharacterSelect())
            row->MarkForRebuild();
    }
}

// ---- End of character selector ----

// ---- Screen hooks ----

void DravonUIScreenInGame::Tick(float seconds)
{
    (void)seconds;
    // 1. Messages whose time on the gameplay clock is up go, as do messages
    // released by someone else.
    const i64 now = GetGame().GetGameplayTimer().GetGameTime().Ticks();
    // The index advances only when an entry is kept. After a removal the next entry has moved to
    // the same index and would otherwise be missed.
    for (i32 i = 0; i < m_standaloneMessages.Size();)
    {
        StandaloneMessage& entry = m_standaloneMessages[i];
        UIElement* element = entry.element.Get();
        const float age = Time::ToSeconds(Time(now) - Time(entry.startTicks));
        // A message started at 10 seconds with a time of 3 goes in the first tick at 13 seconds or
        // later. One whose element is already gone only loses its entry.
        if (element == nullptr || age >= entry.seconds)
        {
            if (element != nullptr)
                element->Release();
            m_standaloneMessages.RemoveAt(i);
            continue;
        }
        ++i;
    }

    // 2. F1 toggles the stats view.
    if (GetDravonGameDelegate().GetDelegateInput().IsKeyPressedForTheFirstTime(kStatsViewKey))
    {
        // Reacts to the first press only, so holding the key down does not flip the view every
        // tick. The flag changes before the HUD is told to apply it.
        g_inGameStatsView = !g_inGameStatsView;
        ApplyStatsViewMode();
    }

    // 3. The HUD and its clock.
    if (m_hud != nullptr)
    {
        // Runs after the toggle, so the HUD updates with the new view in the same tick.
        m_hud->Update();
        m_hud->UpdateClock();
    }
}

// Reports the press as handled if the base class took it or if an element of this screen lies
// under the pointer, so a press on the screen's UI does not count as unhandled.
bool DravonUIScreenInGame::OnPointerDown(const Vector& position, u32 tapId, i32 key)
{
    const bool taken = DravonUIScreen::OnPointerDown(position, tapId, key);
    // Holds the base class's answer alone; a press that merely lands on an element returns true
    // but leaves 0 here.
    m_pointerPressTaken = taken ? 1 : 0;
    UIElement* under = GetElementAtScreenPosition(position);
    if (under != nullptr && under->IsDescendantOf(this))
        return true;
    return taken;
}

void DravonUIScreenInGame::RefreshContent()
{
    if (m_hud != nullptr)
        m_hud->Refresh();
}

void DravonUIScreenInGame::OnRelease()
{
    m_standaloneMessages.Clear();
    // The HUD was built with a pointer to this screen, so it goes before the base class releases
    // the screen. Later HUD calls find null and do nothing.
    m_hud.reset();
    DravonUIScreen::OnRelease();
}
