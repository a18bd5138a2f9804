#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

class MeshTemplate;

// One edge of the preset tree: preset name "Name" falls back to preset name
// "Parent" when a definition has no variant of that name.
class MeshTemplateAnimationPresetNode
    : public RTTIReflected<MeshTemplateAnimationPresetNode, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationPresetNode";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPresetNode>& builder);

    NameString m_name;
    NameString m_parent;
};

// The fallback order of preset names shared by every definition of one
// template. Meant to be acyclic; a loop is survived (see
// MeshTemplateAnimationDefinition::FindPreset) and reported once per tree.
class MeshTemplateAnimationPresetTree
    : public RTTIReflected<MeshTemplateAnimationPresetTree, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationPresetTree";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPresetTree>& builder);

    // The first node whose "Name" is `name` (NameString identity), or null.
    const MeshTemplateAnimationPresetNode* FindNode(const NameString& name) const;

    DynarraySafe<MeshTemplateAnimationPresetNode> m_nodes;
    // Set once a loop has been reported, so each template warns once.
    mutable bool m_loopReported = false;
};

// One named animation: its default preset (whose "Name" is the animation's
// name) and named variants. The owning template numbers the presets in its
// animation index space (MeshTemplate::ComputeAnimationIndexSpace), which also
// links each definition to the template and its preset tree.
class MeshTemplateAnimationDefinition
    : public RTTIReflected<MeshTemplateAnimationDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationDefinition";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationDefinition>& builder);

    // The variant named `presetName` (NameString identity; pass the empty
    // name for none); else, while the owner's preset tree has a node of the
    // wanted name, the variant named by its parent; else the default preset.
    // The walk follows at most as many nodes as the tree holds: a loop
    // answers the default preset and logs one warning per tree (channel 2).
    const MeshTemplateAnimationPreset& FindPreset(const NameString& presetName) const;

    const NameString& GetName() const { return m_defaultPreset.m_name; }
    // Slots taken in the index space: the default preset and each variant.
    i32 GetSlotCount() const { return 1 + m_presets.Size(); }
    // The preset at `offset` from the first slot (0: default); null outside.
    const MeshTemplateAnimationPreset* GetPresetAtOffset(i32 offset) const;

    void SetOwner(const MeshTemplate* owner, const MeshTemplateAnimationPresetTree* presetTree)
    {
        m_owner = owner;
        m_presetTree = presetTree;
    }
    const MeshTemplate* GetOwner() const { return m_owner; }
    i32 GetFirstSlot() const { return m_firstSlot; }
    void SetFirstSlot(i32 slot) { m_firstSlot = slot; }

    MeshTemplateAnimationPreset m_defaultPreset;
    DynarraySafe<MeshTemplateAnimationPreset> m_presets;

private:
    const MeshTemplate* m_owner = nullptr;
    const MeshTemplateAnimationPresetTree* m_presetTree = nullptr;
    i32 m_firstSlot = -1;
};

// The "Animations" property of a mesh template: an array of definitions in
// both forms, whose XML reading also accepts entries of the older form that
// held a bare preset (recognised by a "Name" property at the entry's first
// level) and turns each into a definition with that default preset and no
// variants. Register it with
//
//     builder.AddCustom(new MeshTemplateAnimationsProperty("Animations", 0), &Owner::m_animations);
class MeshTemplateAnimationsProperty final : public RTTIProperty
{
public:
    using Definitions = DynarraySafe<MeshTemplateAnimationDefinition>;

    MeshTemplateAnimationsProperty(const char* name, u32 flags, const char* helpText = nullptr);
    ~MeshTemplateAnimationsProperty() override;

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override;
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override;
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override;

private:
    // The plain array property, at offset 0 of the array itself.
    RTTIProperty* m_plain;
};
