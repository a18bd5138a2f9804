#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// One layer of a scene: entities name it by its 8-bit id, and its switches
// decide whether they are shown in the scene view, shown in the game or
// frozen. A layer with a non-zero id is the process-wide table's entry for
// that id from the moment it claims the id (EntityLayerTable), until another
// layer claims it or this one lets it go. Main thread only.
class EntityLayer : public RTTIReflected<EntityLayer, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntityLayer";
    static void RegisterRTTI(RTTIClassBuilder<EntityLayer>& builder);

    EntityLayer() = default;
    // Frees the name and leaves the id table, where the table still names it.
    ~EntityLayer() override;
    EntityLayer(const EntityLayer&) = delete;
    EntityLayer& operator=(const EntityLayer&) = delete;

    // "Color": recomputes the proprietary flag (ComputeProprietaryColorFlag).
    void OnPropertyChanged(const char* propertyName) override;

    // Null is the empty name. Searches compare names exactly.
    const char* GetName() const { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name);
    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }

    u8 GetId() const { return m_id; }
    // Leaves the table entry of the old id (only while it holds it), then
    // claims the new id's entry (none for 0). Nothing when the id is unchanged.
    void SetId(u8 id);

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsFrozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    bool IsVisibleInGame() const { return m_visibleInGame; }
    void SetVisibleInGame(bool visible) { m_visibleInGame = visible; }
    bool IsPersistent() const { return m_persistent; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }

    const HDRColor& GetColor() const { return m_color; }
    // Stores the colour and applies the "Color" change rule, as an edit does.
    void SetColor(const HDRColor& color);
    // Stores the colour alone: how a group hands its colour down.
    void InheritColor(const HDRColor& color) { m_color = color; }
    bool IsProprietaryColorSet() const { return m_proprietaryColorSet; }
    void SetProprietaryColorSet(bool set) { m_proprietaryColorSet = set; }

    float GetOptimizationSectorSize() const { return m_optimizationSectorSize; }
    u32 GetUserData() const { return m_userData; }
    void SetUserData(u32 value) { m_userData = value; }
    u32 GetSceneVariationMask() const { return m_sceneVariationMask; }
    const DynarraySafe<NameString>& GetRequiredDistroTags() const { return m_requiredDistroTags; }

    // The colour rule shared by layers and groups: a colour with a non-zero
    // red, green or blue channel and a non-zero intensity is an inherited
    // one (false); any other colour is the layer's own (true).
    static bool ComputeProprietaryColorFlag(const HDRColor& color);

private:
    RTTIText m_name = nullptr;
    SimpleGUID m_guid;
    bool m_visible = true;
    bool m_frozen = false;
    bool m_visibleInGame = true;
    bool m_persistent = false;
    bool m_proprietaryColorSet = false;
    bool m_selectionEditorSelected = true;
    HDRColor m_color{0, 0, 0, 255, 1.0f};
    u8 m_id = 0;
    float m_optimizationSectorSize = 100.0f;
    u32 m_userData = 0;
    u32 m_sceneVariationMask = 0xFFFFFFFFu;
    bool m_presentInIPhoneBuild = true;
    bool m_presentInIPadBuild = true;
    DynarraySafe<NameString> m_requiredDistroTags;
};
