#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIScreen.h"

class Entity;
class UIElement;

// The in-game HUD screen of the "Game" state: a UI screen whose world-tracked
// layer holds the elements that follow entities (health bars, action-icon
// markers, speech bubbles) and whose own tree carries the HUD's named
// elements ("DebugShelter").
//
// Its content root (DravonUIScreen) is the HUD tree.
//
// Least form until the run's in-game screen exists: it builds its tree from
// the recipe "UI/GameUI" (sub-recipe "InGame"), makes the health bars and
// the action-icon markers, and records the HUD refreshes it does not draw
// yet ("DravonUIScreenInGame::<Operation>" in the game-system call log,
// GameSystemCallLog.h).
//
// Main thread only.
class DravonUIScreenInGame : public DravonUIScreen
{
public:
    // The screen of the game's recipe "UI/GameUI".
    DravonUIScreenInGame();
    // The screen of another recipe template (its sub-recipes named as in
    // "UI/GameUI"); a template that cannot be built leaves the screen without
    // its HUD tree, and its bars and markers null.
    explicit DravonUIScreenInGame(const char* recipePath);
    ~DravonUIScreenInGame() override;

    // The layer to which world-tracked elements are added; whether it is
    // shown is whether the HUD shows them.
    UIElement* GetWorldTrackedLayer() const;

    // Builds "UI/GameUI", sub-recipe "HPBar", with the global UI properties,
    // shows it on the world-tracked layer and anchors it to `entity` at the
    // top of its world bounds. The bar's root, or null (no entity, no
    // recipe). The screen owns the bar; callers only point at it.
    UIElement* CreateHealthBar(Entity* entity);

    // Builds the action-icon marker of `entity`: "UI/GameUI", sub-recipe
    // "ActionIcons", whose child "ACTIVE" holds the icon buttons (`iconCount`
    // of them shown and centred, more made from the recipe's last one when
    // it has fewer, up to 32; the others hidden) and whose
    // child "INACTIVE" stands for no icon (hidden while icons show); added
    // to the world-tracked layer and anchored to the entity at `offset`
    // (local to the entity). The marker's root, or null (no entity, no icon
    // to show, no recipe). The screen owns the marker; callers delete it
    // when they drop it.
    UIElement* CreateActionIconMarker(Entity* entity, const Vector& offset, i32 iconCount);

    // ---- Sight and hearing indicators ----

    // The HUD's template elements of the indicators a character's sensor
    // places over what it sees and hears.
    static constexpr const char* kSightIndicatorName = "SightIndicator";
    static constexpr const char* kHearingIndicatorName = "HearingIndicator";
    // A new element made from the recipe of the HUD's template element
    // `templateName` (kSightIndicatorName, kHearingIndicatorName), placed at
    // the origin, added to the world-tracked layer, shown, and following
    // `entity` without offset at scale 1. Null without an entity, the
    // template element or its recipe. The screen owns the element; callers
    // that drop it release it.
    UIElement* CreateIndicator(const char* templateName, Entity* entity);

    // The first element of the screen's tree named `name` (depth first), or
    // null.
    UIElement* FindHUDElement(const char* name) const;

    // Refreshes the HUD temperature display from the home entity's "Heat".
    // Least form: records its call.
    void UpdateTemperature();
    // Refreshes the HUD weapon button for `entity`. Least form: records its
    // call.
    void UpdateWeaponButton(Entity* entity);

    // ---- The commanded character's HUD: focus marker, movement mode, panels ----
    // Least forms until the HUD has these elements: each records its call.

    // The focus marker follows `entity` and is shown while `focused`, and is
    // hidden otherwise.
    void SetFocusMarker(bool focused, Entity* entity);
    // Applies the recipe preset `presetName` ("CROUCH", "RUN") to the
    // movement-mode button (the name is kept: GetMovementModePreset).
    void ApplyMovementModePreset(const char* presetName);
    const NameString& GetMovementModePreset() const { return m_movementModePreset; }
    // The game's panels refresh after the focused character changed.
    void RefreshPanelsAfterFocusChange();

private:
    // Builds the sub-recipe `subRecipeName` of the screen's recipe with the
    // global UI properties, added to the world-tracked layer and shown; null
    // (logged by the recipe code) when it cannot be built.
    UIElement* CreateWorldTrackedElement(const char* subRecipeName);

    NameString m_recipePath;
    SafePointer<UIElement> m_worldTrackedLayer;
    SafePointer<UIElement> m_hudTree;
    NameString m_movementModePreset;
};
