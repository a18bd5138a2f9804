/*
 * Drives the end log from binding to closing. Bind finds the elements and measures them, and must
 * run before Open, whose layout works with those sizes. Open builds the photographs and the
 * summary, which also sets the scroll speed and the remaining scroll time, and then shows one of
 * the two. Update spends that time through UpdateScroll in diary mode, while the player's ways of
 * closing all pass through CloseWhenAllowed, which judges them by m_elapsed.
 */
#include "game/ui/menus/DravonUIPanelEndLog.h"

#include "app/game/Game.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/menus/DravonUIEndScreenPhotoFilter.h"
#include "game/ui/menus/DravonUIPanelEndLogParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIPicture.h"

#include <cmath>

namespace DravonUIPanelEndLogFile
{
// The pad's A, as the gamepad actions number it.
constexpr u32 kAcceptAction = 15;

// The recipe's "Size" of `element`; zero without one.
Vector RecipeSize(const UIElement* element)
{
    Vector size(0.0f, 0.0f, 0.0f, 0.0f);
    if (element != nullptr)
        element->LoadRecipeVectorProperty(size, "Size", nullptr);
    return size;
}

void SetPictureOffset(UIElement* element, float y)
{
    if (element != nullptr && element->IsUIPicture())
        static_cast<UIPicture*>(element)->SetTextureMappingOffset(Vector(0.0f, y, 0.0f, 1.0f));
}
} // namespace DravonUIPanelEndLogFile

DravonUIPanelEndLog::DravonUIPanelEndLog()
{
    // Back and confirm share one handler, so the same lock holds for both as for the OK button.
    SetBackCallback(&DravonUIPanelEndLog::OnCloseKey);
    SetConfirmCallback(&DravonUIPanelEndLog::OnCloseKey);
}

DravonUIPanelEndLog::~DravonUIPanelEndLog()
{
    endscreenfilter::Destroy(m_photoFilterEntity);
}

void DravonUIPanelEndLog::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIPanelEndLogFile;
    DravonUIPanelController::Bind(screen, root);
    if (root != nullptr)
    {
        // Measured before DeleteChildren empties the slide below, so the lookup does not depend on
        // where the entry lies under the root.
        const Vector entrySize = RecipeSize(root->FindElementByName(kEntrySubRecipe));
        m_entryWidth = entrySize.x;
        m_entryHeight = entrySize.y;
        m_slide = root->FindElementByName(kSlideElement);
        if (UIElement* slide = m_slide.Get())
        {
            const Vector slideSize = RecipeSize(slide);
            m_slideWidth = slideSize.x;
            m_slideHeight = slideSize.y;
            slide->DeleteChildren();
            if (!slide->IsVisible())
                slide->SetVisible(true);
        }
        m_photoFilter = root->FindElementByName(kPhotoFilterElement);
        UIElement* background = root->FindElementByName(kBackgroundElement);
        // Kept only when it is a picture, since scrolling it means moving a texture. Without one
        // RecipeSize gives a height of 0, which switches the background step in UpdateScroll off.
        m_background = background != nullptr && background->IsUIPicture() ? background : nullptr;
        m_backgroundHeight = RecipeSize(m_background.Get()).y;
        m_summary = root->FindElementByName(kSummaryElement);
        m_fade = root->FindElementByName(kFadeElement);
        root->FindButtonAndAddCallback(kOkButton, this, &DravonUIPanelEndLog::OnOkClicked, UIEVENT_CLICK, 0,
                                       true);
    }
    m_openFadeTime = kOpenFadeSeconds;
    m_closingFadeTime = kClosingFadeSeconds;
    if (UIElement* fade = m_fade.Get())
        fade->SetVisible(true);

    endscreenfilter::Recreate(m_photoFilterEntity);
    m_elapsed = 0.0f;
}

void DravonUIPanelEndLog::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_slideOffset = 0.0f;
    m_layoutCursor = 0.0f;
    DravonUIPanelEndLogFile::SetPictureOffset(m_background.Get(), 0.0f);

    DynarraySafe<const DravonDiaryEntry*> slides;
    GetDravonDiary().SelectEndLogEntries(slides);
    DynarraySafe<DravonDiaryEntry*> endings;
    GetDravonDiary().GetEndingEntries(endings);
    // LayoutDiaryEntries only adds children, so the slide is emptied here; otherwise a second Open
    // would put new photographs among the old ones.
    if (UIElement* slide = m_slide.Get())
        slide->DeleteChildren();
    LayoutDiaryEntries(slides);
    LayoutCharacterSummary(endings);

    const auto* endLogParams = dynamic_cast<const DravonUIPanelEndLogParams*>(params);
    // Missing parameters, or parameters of another class, mean diary mode, but without starting
    // music, because that needs the PlayMusic flag.
    const bool diaryMode = endLogParams == nullptr || endLogParams->DiaryMode;
    m_diaryMode = diaryMode;
    if (diaryMode)
    {
        if (UIElement* summary = m_summary.Get())
            summary->SetVisible(false);
        // A summary or an earlier scroll's end may have hidden the slide.
        if (UIElement* slide = m_slide.Get())
            slide->SetVisible(true);
    }
    else
    {
        if (UIElement* slide = m_slide.Get())
            slide->SetVisible(false);
        if (UIElement* fade = m_fade.Get())
        {
            // Actions still running from an earlier blend are removed first, so they cannot work
            // against this one.
            fade->RemoveAllActions(-1);
            fade->SetVisible(true);
            fade->BlendOutAndHide(m_closingFadeTime, UIACTIONFLAG_INVHALFSINE);
        }
        // Half the cover's time: the summary is fully blended in after 2 seconds, while the cover
        // needs 4 to go.
        if (UIElement* summary = m_summary.Get())
            summary->ShowAndBlendIn(m_closingFadeTime * 0.5f, UIACTIONFLAG_INVHALFSINE);
    }

    if (endLogParams != nullptr && endLogParams->PlayMusic)
    {
        const char* music = GetDravonGlobalState().IsVictory() ? kPositiveMusic : kMusic;
        GetDravonSoundGroupPlayer().PlayMusic(NameString(music));
    }
    // The close lock counts from here, so each Open starts it again.
    m_elapsed = 0.0f;
}

void DravonUIPanelEndLog::PlayOpenSound()
{
    if (UIElement* fade = m_fade.Get())
        fade->BlendOutAndHide(m_openFadeTime, UIACTIONFLAG_INVHALFSINE);
}

void DravonUIPanelEndLog::PlayCloseSound()
{
    if (UIElement* fade = m_fade.Get())
        fade->ShowAndBlendIn(m_openFadeTime, UIACTIONFLAG_INVHALFSINE);
}

void DravonUIPanelEndLog::CloseWhenAllowed()
{
    if (m_elapsed > kCloseLockSeconds)
        Close(nullptr);
}

void DravonUIPanelEndLog::Update()
{
    const float dt = GetGame().GetGameTimer().GetElapsedGameTime();
    // The press is handled before m_elapsed grows, so the lock is judged by the time reached in
    // the previous tick.
    if (GetDravonGameDelegate().GetDelegateInput().TakePadButtonPress(
            GetGamepadActionButton(DravonUIPanelEndLogFile::kAcceptAction), DravonDelegateInput::kAnyPad))
    {
        CloseWhenAllowed();
    }
    m_elapsed += dt;
    // The scroll time runs down only through this call. In summary mode the time set by
    // LayoutDiaryEntries stays unspent and cannot close the panel.
    if (m_diaryMode)
        UpdateScroll(dt);

    endscreenfilter::Follow(m_photoFilterEntity.Get(), m_photoFilter.Get(), dt);
    DravonUIPanelController::Update();
}

void DravonUIPanelEndLog::UpdateScroll(float dt)
{
    const float remaining = m_remainingScrollTime;
    // True just in the tick that crosses the 2 second mark: with 2.01 left and a dt of 0.02, the
    // two sides are 0.01 and -0.01. A plain less-than test would restart both blends on every
    // later tick.
    if (remaining - kSlideFadeSeconds >= 0.0f && remaining - kSlideFadeSeconds - dt < 0.0f)
    {
        if (UIElement* fade = m_fade.Get())
            fade->ShowAndBlendIn(kSlideFadeSeconds, UIACTIONFLAG_HALFSINE);
        if (UIElement* slide = m_slide.Get())
            slide->BlendOutAndHide(kSlideFadeSeconds, UIACTIONFLAG_LINEAR);
    }
    // The same crossing test at zero, so Close is called once and not again while the time runs on
    // below zero.
    if (remaining >= 0.0f && remaining - dt < 0.0f)
        Close(nullptr);
    if (remaining > 0.0f)
    {
        // At a velocity of 70 and a dt of 0.02 the slide rises 1.4 units. Over the whole scroll it
        // travels about m_layoutCursor, because the time was that cursor divided by this velocity.
        m_slideOffset -= m_scrollVelocity * dt;
        if (UIElement* slide = m_slide.Get())
            slide->SetPosition(0.0f, m_slideOffset, 0.0f);
    }
    if (m_backgroundHeight > 0.0f)
    {
        // The offset is counted in background heights and floor keeps its fraction, from 0 up to
        // 1: a slide offset of -1500 over a height of 1000 gives 1.5, so 0.5 is set.
        const float scrolled = -(m_slideOffset / m_backgroundHeight);
        DravonUIPanelEndLogFile::SetPictureOffset(m_background.Get(), scrolled - std::floor(scrolled));
    }
    m_remainingScrollTime = remaining - dt;
}

float DravonUIPanelEndLog::GetEndLogVelocity(const NameString& timelineName)
{
    const DravonDiaryConfig& config = GetDravonDiaryConfig();
    // Truncated before the check below, so a configured 0.9 becomes 0 and ends as the default of
    // 70. That check is a negated greater-than, which also catches a NaN.
    float velocity = std::trunc(config.m_endLogVelocity);
    for (const DravonKeyValueNameStringInt& entry : config.m_endLogVelocityPerTimeline)
    {
        if (entry.m_key == timelineName)
        {
            velocity = static_cast<float>(entry.m_value);
            break;
        }
    }
    // A speed that is not positive would never end the scroll (or divide the
    // scroll time by zero): the default speed stands in for it.
    if (!(velocity > 0.0f))
        velocity = kDefaultVelocity;
    return velocity;
}

void DravonUIPanelEndLog::OnOkClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // The cast gives null for a null target or another class, and the click is then ignored.
    if (auto* panel = dynamic_cast<DravonUIPanelEndLog*>(target))
        panel->CloseWhenAllowed();
}

void DravonUIPanelEndLog::OnCloseKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* endLog = dynamic_cast<DravonUIPanelEndLog*>(panel))
        endLog->CloseWhenAllowed();
}
