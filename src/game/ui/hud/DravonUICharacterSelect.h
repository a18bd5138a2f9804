#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonUICharacterInfo;
class DravonUIScreenInGame;
class UIElement;
struct UIEventInfo;

// The HUD's row of dweller portraits: a click on one focuses that dweller.
// The focused dweller's portrait is drawn big, on top, with its own
// character card.
//
// The row is right-aligned in its root: the portraits' widths come from the
// recipe's "DWELLER_ELEM" (its "SIZE" element's size times scale, and the
// same under the preset "BIG" for the focused one). Dead dwellers get no
// portrait but keep their place in the focus index. Each portrait stands
// for its entity only until the row is marked for rebuild: a click on an
// old portrait then does nothing.
//
// Main thread only.
class DravonUICharacterSelect : public SafePointerRoot
{
public:
    static constexpr const char* kElementRecipe = "DWELLER_ELEM";
    static constexpr const char* kBigPreset = "BIG";
    // The camera's glide onto a dweller picked in the row.
    static constexpr float kCentreSeconds = 0.5f;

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

    bool IsMarkedForRebuild() const { return m_rebuild; }
    float GetNormalWidth() const { return m_normalWidth; }
    float GetBigWidth() const { return m_bigWidth; }
    float GetRowWidth() const { return m_rowWidth; }
    // The portraits, in creation order (living entries in scene order).
    i32 GetElementCount() const { return m_elements.Size(); }
    UIElement* GetElement(i32 index) const;
    // The entity a portrait stands for; null once the row is marked or for
    // a gone entity.
    DravonGameEntity* GetElementEntity(i32 index) const;
    // The focused portrait's card; null when no entry is selected.
    DravonUICharacterInfo* GetInfo() const { return m_info; }

private:
    static void OnDwellerClicked(SafePointerRoot* target, UIEventInfo* info);

    void ReleaseElements();
    void ReleaseInfo();

    DravonUICharacterInfo* m_info = nullptr;
    bool m_rebuild = false;
    float m_normalWidth = 0.0f;
    float m_bigWidth = 0.0f;
    float m_rowWidth = 0.0f;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<UIElement> m_root;
    DynarraySafe<SafePointer<UIElement>> m_elements;
    // The entity of each portrait, beside m_elements: a portrait's user
    // value is 1 while it stands for its entry, 0 once cleared.
    DynarraySafe<SafePointer<DravonGameEntity>> m_entities;
};
