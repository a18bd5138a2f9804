#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class ColorEnvelopeEntity;
class DravonItemEntity;
class DravonUIScreenInGame;
class Entity;
class UIElement;
class UIPicture;
class UITextBase;
struct UIEventInfo;

// The character card of the HUD: the shown dweller's name, skills, state
// list and portrait (blinking eyes under a photo tint), with a details button
// that opens the dweller's biography. The HUD keeps one on its "BOX"; the
// portrait row keeps one on the focused dweller's element.
//
// The name, skills and state list go to the UI properties
// "SelectedEntity_Name", "SelectedEntity_Skills" and
// "SelectedEntity_StateList", which the card's texts are bound to in the
// recipe; the per-parameter fields ("Field" + parameter name) are set
// directly.
//
// Main thread only.
class DravonUICharacterInfo : public SafePointerRoot
{
public:
    // The eyes stay open 7 + 2u seconds (u in [0, 1) from the shared
    // generator), then close for 0.07 s.
    static constexpr float kBlinkBaseSeconds = 7.0f;
    static constexpr float kBlinkSpreadSeconds = 2.0f;
    static constexpr float kBlinkClosedSeconds = 0.07f;
    static constexpr float kBlinkOpenPresetSeconds = 0.0015f;
    // The state list's buffer never holds fewer units than this.
    static constexpr i32 kStateListMinCapacity = 128;
    // The panel the details button opens.
    static constexpr const char* kDetailsPanelName = "CharacterDetails";

    // Finds the card's elements below `root` and readies the blink and the
    // photo tint. `screen` is the in-game screen the card belongs to (not
    // owned; may be null in tools and tests).
    DravonUICharacterInfo(UIElement* root, DravonUIScreenInGame* screen);
    // Destroys the card's tint entity and releases the weak pointers.
    ~DravonUICharacterInfo() override;
    DravonUICharacterInfo(const DravonUICharacterInfo&) = delete;
    DravonUICharacterInfo& operator=(const DravonUICharacterInfo&) = delete;

    // Shows `dweller` (a character entity) on the card; null, or an entity
    // that is not a character, clears it.
    void SetDweller(Entity* dweller);
    Entity* GetDweller() const;
    // Per frame: the state list, the tint, the blink, the biography hint,
    // over the game's frame time.
    void Update();
    // Update over a time step of `seconds`.
    void UpdateWithTimeStep(float seconds);
    // Shows the shipped parameter group, or the debug one while the stats
    // view is on.
    void ShowParamsGroup();

    UIElement* GetRoot() const;
    // Seconds until the eyes next close.
    float GetBlinkTimer() const { return m_blinkTimer; }
    // The entity tinting the photo; null when the graphics configuration
    // names no colour envelope.
    ColorEnvelopeEntity* GetPhotoTint() const;
    // Whether the details button is shown for a new biography entry.
    bool IsDetailsShown() const { return m_detailsShown; }

    // The state list as the last Update composed it, zero-terminated (the
    // empty text before any). The buffer is shared by every card and kept
    // for the program's life.
    static const unichar* GetStateListText();
    static const Dynarray<unichar>& GetStateListBuffer();
    // A fresh blink delay: 7 + 2u, one draw of the shared generator.
    static float DrawBlinkDelay();

private:
    static void OnDetailsAction(SafePointerRoot* target, UIEventInfo* info);

    void CreatePhotoTint();
    void DestroyPhotoTint();
    // Every parameter text field of the root gets "%.2f [%d]"; the stamina
    // field "%.2f [%d%%]".
    void FillParameterFields(DravonItemEntity& dweller);
    void ComposeStateList(DravonItemEntity& dweller);
    void ComposeCaredForStateList();
    void UpdateBlink(float seconds);
    void UpdateBiographyHint(DravonItemEntity& dweller);
    // The text element `name` below the root; null when missing or not a text.
    UITextBase* FindText(const char* name) const;

    bool m_detailsShown = false;
    // Whether the root holds the "STATE" text the state list shows in.
    bool m_showsStateList = false;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<UIElement> m_root;
    SafePointer<UIElement> m_name;
    SafePointer<UIElement> m_portrait;
    SafePointer<UIElement> m_portraitParent;
    SafePointer<DravonItemEntity> m_dweller;
    SafePointer<UIElement> m_photoFilter;
    float m_blinkTimer = 0.0f;
    SafePointer<ColorEnvelopeEntity> m_photoTint;
};
