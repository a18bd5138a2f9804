/*
 * Fills the page with the starting group's text and a row of portraits at each opening. Open runs
 * the base first, then ShowIntroText and BuildPortraits, which look up their own elements under
 * the root, so a missing text element does not stop the portraits. BuildPortraits picks a
 * sub-recipe by head count, attaches it and calls ShowPortrait for each slot that has an entity.
 * ShowPortrait asks the entity for its details through a game event and hands the texture and tile
 * to the slot's picture.
 */
#include "game/ui/panels/DravonUIPanelIntroduction.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace
{
// Room for the formatted sub-recipe and portrait names.
constexpr size_t kIntroductionNameSize = 256;

// Makes the portrait known to the texture pool with the picture-file flags
// before the picture asks for it by name; the pool keeps it from here on.
void IntroductionRequestJpegPortrait(const char* name)
{
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsInitialised())
        return;
    // The reference is given up at once because only the request with these flags matters here; a
    // null result leaves nothing to release.
    if (Resource* texture = resources.GetResource(kResourceTexture, name, 0, true,
                                                  DravonUIPanelIntroduction::kJpegPortraitFlags))
        texture->Release();
}
} // namespace

DravonUIPanelIntroduction::DravonUIPanelIntroduction()
{
    SetOpenSound(kOpenSoundName);
}

void DravonUIPanelIntroduction::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    // Repeated after the base Bind but ahead of the null check, so the sound is set even when
    // there is no root.
    SetOpenSound(kOpenSoundName);
    if (root == nullptr)
        return;
    UIElement* ok = root->FindButtonAndAddCallback(
        kOkButtonName, this, &DravonUIPanelIntroduction::OnOkAction, UIEVENT_ACTION, 0, true);
    // Any face button closes the page.
    for (u32 action : {GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_BACK, GAMEPAD_ACTION_X, GAMEPAD_ACTION_Y})
        RegisterNavigationButton(action, ok);
}

void DravonUIPanelIntroduction::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    ShowIntroText();
    BuildPortraits();
}

void DravonUIPanelIntroduction::ShowIntroText()
{
    UIElement* root = GetRootElement();
    UIElement* found = root != nullptr ? root->FindElementByName(kIntroTextName) : nullptr;
    // The type check is what makes the static_cast below valid; an element of another kind under
    // this name is left untouched.
    if (found == nullptr || !found->IsUITextBase())
        return;
    const NameString& key = GetDravonGlobalState().GetGameSetup().GetInitialDwellerSet().m_introLocalizedText;
    static_cast<UITextBase*>(found)->SetLocalizedText(key.IsEmpty() ? kNoIntroTextKey : key.c_str());
}

void DravonUIPanelIntroduction::BuildPortraits()
{
    UIElement* root = GetRootElement();
    UIElement* header = root != nullptr ? root->FindElementByName(kHeaderName) : nullptr;
    if (header == nullptr)
        return;
    // Clearing first keeps a reopened page from gaining a second row. It also means that the
    // header stays empty when one of the later checks returns early.
    header->DeleteChildren();
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;

    static const NameString s_caredForTag(kCaredForItemTag);
    DynarraySafe<DravonItemEntity*> caredFor;
    scene->GetItemsWithTag(s_caredForTag, caredFor);
    DravonItemEntity* caredForItem = caredFor.IsEmpty() ? nullptr : caredFor[0];
    const i32 dwellerCount = scene->GetDwellerCount();
    // Four dwellers and a cared-for item give 5, so "PORTRAITS_5" is requested and the item takes
    // slot 5; without the item it is "PORTRAITS_4". Further items with the tag are ignored.
    const u32 count = static_cast<u32>(dwellerCount) + (caredForItem != nullptr ? 1u : 0u);

    char name[kIntroductionNameSize];
    std::snprintf(name, sizeof(name), kPortraitsRecipeFormat, count);
    UIElement* portraits = UIElement::CreateElementFromSubRecipe(root, name);
    if (portraits == nullptr)
        return;
    header->AddChild(portraits);

    for (u32 index = 1; index <= count; ++index)
    {
        DravonGameEntity* entity = nullptr;
        // Slots count from 1 but dwellers from 0, so slot 1 shows dweller 0. The item is tested
        // first because its slot lies one past the last dweller.
        if (caredForItem != nullptr && index == count)
            entity = caredForItem;
        else
            entity = scene->GetDweller(static_cast<i32>(index) - 1);
        if (entity != nullptr)
            ShowPortrait(*portraits, index, *entity);
    }
}

void DravonUIPanelIntroduction::ShowPortrait(UIElement& portraits, u32 index, DravonGameEntity& entity)
{
    DravonPersonalInfo info;
    // The entity writes its answer into this local, which is read right below, so the event has to
    // be handled before the call returns.
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    char name[kIntroductionNameSize];
    std::snprintf(name, sizeof(name), kPortraitFormat, index);
    UIElement* portrait = portraits.FindElementByName(name);
    UIElement* found = portrait != nullptr ? portrait->FindElementByName(kPictureName) : nullptr;
    if (found == nullptr || !found->IsUIPicture())
        return;
    auto* picture = static_cast<UIPicture*>(found);
    const char* texture = info.m_portraitTextureName.c_str();
    if (DravonScene::IsPortraitToPreload(texture))
        IntroductionRequestJpegPortrait(texture);
    picture->SetTexture(texture);
    picture->SetTextureTileVec(info.GetPortraitTextureTileData());
}

void DravonUIPanelIntroduction::OnOkAction(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelIntroduction*>(target))
        panel->Close(nullptr);
}
