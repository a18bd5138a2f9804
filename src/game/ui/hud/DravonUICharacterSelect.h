#pragma once
#include "core/weak/SafePointer.h"

class DravonUIScreenInGame;
class UIElement;

// The HUD's row of dweller portraits: a click on one focuses that dweller.
// The focused dweller's portrait is drawn big, on top, with its own
// character card.
//
// Main thread only.
class DravonUICharacterSelect : public SafePointerRoot
{
public:
    // Measures the row and its portrait widths from the recipe below `root`.
    DravonUICharacterSelect(UIElement* root, DravonUIScreenInGame* screen);
    ~DravonUICharacterSelect() override;
    DravonUICharacterSelect(const DravonUICharacterSelect&) = delete;
    DravonUICharacterSelect& operator=(const DravonUICharacterSelect&) = delete;

    // The row is rebuilt at the next Update; until then a click on an old
    // portrait does nothing.
    void MarkForRebuild();
    // Rebuilds the row now.
    void Rebuild();
    // Per frame: a marked rebuild, then the focused portrait's card.
    void Update();

    UIElement* GetRoot() const;
};
