#pragma once
#include "core/weak/SafePointer.h"

class DravonUIScreenInGame;
class Entity;
class UIElement;

// The character card of the HUD: the shown dweller's name, skills, state
// list and portrait (blinking eyes under a photo tint), with a details button
// that opens the dweller's biography. The HUD keeps one on its "BOX"; the
// portrait row keeps one on the focused dweller's element.
//
// Main thread only.
class DravonUICharacterInfo : public SafePointerRoot
{
public:
    // Finds the card's elements below `root` and readies the blink and the
    // photo tint. `screen` is the in-game screen the card belongs to (not
    // owned; may be null in tools and tests).
    DravonUICharacterInfo(UIElement* root, DravonUIScreenInGame* screen);
    ~DravonUICharacterInfo() override;
    DravonUICharacterInfo(const DravonUICharacterInfo&) = delete;
    DravonUICharacterInfo& operator=(const DravonUICharacterInfo&) = delete;

    // Shows `dweller` (a character entity) on the card; null, or an entity
    // that is not a character, clears it.
    void SetDweller(Entity* dweller);
    Entity* GetDweller() const;
    // Per frame: the state list, the tint, the blink, the biography hint.
    void Update();
    // Shows the shipped parameter group, or the debug one while the stats
    // view is on.
    void ShowParamsGroup();

    UIElement* GetRoot() const;
};
