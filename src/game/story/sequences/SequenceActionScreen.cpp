/*
 * Drives the in-game screen during a cutscene through the game delegate, which is asked for the
 * screen anew at each step. The blackout and the fade are single calls on that screen. The HUD
 * step goes further: it also sets the delegate's cutscene flag and then walks the scene's items to
 * rebuild or close their icons, in that order.
 */
#include "game/story/sequences/SequenceActionScreen.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"

void SequenceActionBlackoutGameScreen::RegisterRTTI(
    RTTIClassBuilder<SequenceActionBlackoutGameScreen>& builder)
{
    (void)builder;
}

void SequenceActionBlackoutGameScreen::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->Darken(0.0f, false);
}

void SequenceActionFadeScreen::RegisterRTTI(RTTIClassBuilder<SequenceActionFadeScreen>& builder)
{
    builder.Add("Fade in", &SequenceActionFadeScreen::m_fadeIn);
    builder.Add("Fade time", &SequenceActionFadeScreen::m_fadeTime);
}

void SequenceActionFadeScreen::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen == nullptr)
        return;
    // The time is passed on as it was set; this step neither clamps it nor shortens it when the
    // sequence is being skipped.
    if (m_fadeIn)
        screen->FadeIn(m_fadeTime);
    else
        screen->FadeOut(m_fadeTime);
}

void SequenceActionShowOrHideInGameUI::RegisterRTTI(
    RTTIClassBuilder<SequenceActionShowOrHideInGameUI>& builder)
{
    builder.Add("Show", &SequenceActionShowOrHideInGameUI::m_show);
}

void SequenceActionShowOrHideInGameUI::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // Without a screen only the HUD fade is left out: the flag and the items' icons below are
    // still brought into line.
    if (DravonUIScreenInGame* screen = delegate.GetInGameScreen())
    {
        if (m_show)
            screen->ShowHud(kFadeSeconds);
        else
            screen->HideHud(kFadeSeconds);
    }
    // Set before the icons are rebuilt: the rebuild reads it.
    delegate.SetCutsceneModeFlag(!m_show);
    // With no running scene there are no icons to touch, but the HUD and the flag have already
    // been changed by now.
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // A copy: closing or rebuilding icons may run script that changes the
    // scene's own list.
    DynarraySafe<SafePointer<DravonItemEntity>> items;
    items.Assign(scene->GetItemEntities());
    for (const SafePointer<DravonItemEntity>& pointer : items)
    {
        // An item destroyed by an earlier turn of this loop leaves an empty pointer in the copy
        // and is passed over.
        DravonItemEntity* item = pointer.Get();
        if (item == nullptr)
            continue;
        if (m_show)
            item->RefreshContextMenu(true, false);
        else
            item->CloseContextMenu();
    }
}
