// The delegate's panel rows: panels of the current state's panel screen,
// the message and info boxes, the speech window and the HUD.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/flow/GameDelegateScriptRows.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"

namespace GameDelegatePanelRows
{
DravonUIScreenWithPanels* GetGameOverlayScreenRow(LuaGameDelegate& self)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr ? delegate->GetGameOverlayScreen() : nullptr;
}

// Opens the panel with the script's parameter object (nil or any other
// value: none), hiding the panel it replaces; the panel copies what it
// keeps while it opens. The opened panel's root, nil when nothing opened.
UIElement* OpenUIPanelRow(LuaGameDelegate& self, const char* name, DravonUIPanelParams* params)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (delegate == nullptr)
        return nullptr;
    return delegate->OpenUIPanel(name != nullptr ? name : "", params, true);
}

// Closes the top panel; the one below becomes active again.
void PopUIPanelRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->PopUIPanel(true);
}

void ShowSimpleMessageBoxRow(LuaGameDelegate& self, const char* text, const char* buttonText)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->ShowSimpleMessageBox(text, buttonText);
}

// The text form, which every call that is not exactly (delegate, item
// entity) reaches: the second argument as a text key. Without a text
// (nil, an object, nothing) no box opens: an empty box would only make
// the player click it away.
void ShowInfoBoxTextRow(LuaGameDelegate& self, const char* textKey)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (delegate != nullptr && textKey != nullptr)
        delegate->ShowInfoBox(textKey);
}

// The item form: the item's own info-box texts. Its overload test takes
// any entity, whatever script class it was pushed under (an item's is its
// template's), and nil as the only argument; an entity that is no item, or
// nil, names no item and shows nothing, as the text form would for them.
void ShowInfoBoxItemRow(LuaGameDelegate& self, Entity* item)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (DravonItemEntity* shown = DravonItemEntity::From(item); delegate != nullptr && shown != nullptr)
        delegate->ShowInfoBox(shown);
}

// Kept for old scripts: shows nothing.
void ShowInfoBoxRawRow(LuaGameDelegate& self, const char* first, const char* second)
{
    (void)self;
    (void)first;
    (void)second;
}

void ShowHeritageInfoBoxRow(LuaGameDelegate& self, Entity* item, bool takable)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->ShowHeritageInfoBox(DravonItemEntity::From(item), takable);
}

void StartDilemmaUIRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->StartDilemmaUI();
}

void OnNPCSpeechWindowActionRow(LuaGameDelegate& self, i32 questId, Entity* user, Entity* speaker)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnNPCSpeechWindowAction(questId, DravonGameEntity::From(user),
                                          DravonGameEntity::From(speaker));
}

void ShowHUDRow(LuaGameDelegate& self, bool show)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->ShowHUD(show);
}
} // namespace GameDelegatePanelRows

void RegisterGameDelegatePanelRows(LuaClassBinding<DravonGameDelegate>& delegate)
{
    using namespace GameDelegatePanelRows;
    delegate.Method<&GetGameOverlayScreenRow>("GetGameOverlayScreen");
    delegate.Method<&OpenUIPanelRow>("OpenUIPanel");
    delegate.Method<&PopUIPanelRow>("PopUIPanel");
    delegate.Method<&ShowSimpleMessageBoxRow>("ShowSimpleMessageBox");
    // Three registrations, as scripts have always had them: the text form
    // runs unchecked whenever the item form's test (the delegate, an entity
    // or nil, nothing more) fails.
    delegate.Method<&ShowInfoBoxTextRow>("ShowInfoBox");
    delegate.Method<&ShowInfoBoxItemRow>("ShowInfoBox");
    delegate.Method<&ShowInfoBoxItemRow>("ShowInfoBox");
    delegate.Method<&ShowInfoBoxRawRow>("ShowInfoBoxRaw");
    delegate.Method<&ShowHeritageInfoBoxRow>("ShowHeritageInfoBox");
    delegate.Method<&StartDilemmaUIRow>("StartDilemmaUI");
    delegate.Method<&OnNPCSpeechWindowActionRow>("OnNPCSpeechWindowAction");
    delegate.Method<&ShowHUDRow>("ShowHUD");
}
