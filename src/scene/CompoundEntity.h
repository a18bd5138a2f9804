#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "platform/Types.h"
#include "reflection/records/LightmapMapping.h"
#include "scene/ShaderPresetElement.h"
#include "scene/entities/Entity.h"

class CompoundTemplate;
class CompoundTemplateElement;

// The kind ENTITY_COMPOUND: an entity assembled from other entities. Its
// CompoundTemplate lists elements; the compound makes one entity per element,
// recursively, as its children. These parts carry ENTITYFLAG_PARTOFCOMPOUND,
// are named "~" + the element name, take the compound's layer and local
// colour, and mesh parts take the shader preset the compound's
// "ShaderPresetMapping" gives their element's name. Parts are owned by the
// compound: destroyed with it, rebuilt when a property of it changes or when
// its template's elements change.
//
// A template that reaches itself through its elements is caught on the
// process-wide expansion stack (CompoundExpansionStack.h): the repetition is
// logged and builds nothing, the outer levels keep what they built.
//
// Kinds derived from it (ambient sounds, the game's entities) are compounds
// too. Main thread only.
class CompoundEntity : public RTTIReflected<CompoundEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "CompoundEntity";
    // Made by its template (or as the base of a derived kind), never by name.
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<CompoundEntity>& builder);

    // Creation flag: make the compound without parts (CreateParts builds them
    // later).
    static constexpr u32 kCreationFlagNoParts = 0x80;
    // Entity flag: the compound never gets parts.
    static constexpr u32 kEntityFlagNoParts = 0x20000000;
    // Multiplayer creation bits, which parts never inherit.
    static constexpr u32 kMultiplayerCreationFlags = 0x10 | 0x20 | 0x40;

    CompoundEntity() = default;
    ~CompoundEntity() override;
    CompoundEntity(const CompoundEntity&) = delete;
    CompoundEntity& operator=(const CompoundEntity&) = delete;

    // The compound entity behind `entity` (any kind derived from it); null
    // when it is none.
    static CompoundEntity* From(Entity* entity);
    static const CompoundEntity* From(const Entity* entity);

    // ---- Entity operations ----

    // The base behaviour; a "Shader Preset" edit hands the mapping's presets
    // to the mesh children; then the parts are rebuilt and the rendering
    // state refreshed, whatever changed.
    void OnPropertyChanged(const char* propertyName) override;
    // "ElemLmMappingArr" is resized to the child count (new entries place
    // nothing: zero mapping, lightmap 0xFFFFFFFF); mesh child i takes
    // lightmap entry i and the preset of mapping entry i; then the base and
    // the world bounds.
    void OnPostDeserialize(u32 mode) override;
    // With parts: the local box becomes the union of the parts' boxes under
    // their local matrices, and the world bounds follow.
    void OnPreSerialize(u32 mode) override;
    // The base, then the parts (unless `flags` has kCreationFlagNoParts),
    // created with `flags` less the multiplayer bits.
    void InitFromTemplate(EntityTemplate* entityTemplate, u32 flags) override;
    // "Local color".
    HDRColor GetColor() const override;
    // Every part, nested ones too, that came without a GUID gets a fresh one
    // and a new rendering context; mesh parts take "Local color".
    void OnSceneLoaded() override;
    // The base, then the same layer on every part, recursively.
    u8 SetLayer(u8 layer) override;
    // InitCompoundEntity.
    void InitInGame() override;
    // The base; without parts, a box of the local bounds in the template's
    // "Wireframe color".
    void DrawEditorHelpers(u32 drawFlags) override;
    // Every part's, recursively.
    void RefreshRenderingState() override;
    // The base; then a box, in `colour`, of the parts' boxes under their
    // local matrices (empty without parts).
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override;

    // ---- Parts ----

    // Builds the parts once (a second call does nothing until DestroyParts).
    // A compound with kEntityFlagNoParts, or whose template is already being
    // expanded (a cycle, logged), is marked built without parts.
    void CreateParts(u32 creationFlags);
    // When built: destroys the direct children that are parts, last first,
    // and marks the parts as not built.
    void DestroyParts();
    bool ArePartsCreated() const { return m_partsCreated; }
    // Appends the direct children that are parts, in child order; with
    // `nested`, then the parts of the listed parts, breadth-first.
    void GetParts(Dynarray<Entity*>& out, bool nested) const;
    // The in-game initialisation: the base's, "HiddenInGame" of the
    // top-level elements applied to their parts (with their subtrees), every
    // part initialised in game, then the script's "InitCompoundEntity" when
    // the template has initialisation passes and the game's delegate is
    // script-backed. Derived kinds that override InitInGame call it.
    void InitCompoundEntity();

    // ---- Data ----

    const HDRColor& GetLocalColor() const { return m_localColor; }
    // Stores the colour only; the parts take it when they are rebuilt.
    void SetLocalColor(const HDRColor& colour) { m_localColor = colour; }
    // Lightmap placement per child, by child index.
    DynarraySafe<LightmapMapping>& GetElementLightmapMappings() { return m_elementLightmaps; }
    const DynarraySafe<LightmapMapping>& GetElementLightmapMappings() const { return m_elementLightmaps; }
    // Shader preset per mesh part, by element name.
    DynarraySafe<ShaderPresetElement>& GetShaderPresetMapping() { return m_shaderPresetMapping; }
    const DynarraySafe<ShaderPresetElement>& GetShaderPresetMapping() const { return m_shaderPresetMapping; }
    // The template as a compound template; null when it is none.
    const CompoundTemplate* GetCompoundTemplate() const;

private:
    // Makes the parts of `elements` under `parent`, each followed by its own
    // children.
    void CreateElementParts(const DynarraySafe<CompoundTemplateElement>& elements, Entity* parent,
                            u32 creationFlags);
    // The preset a mesh part of an element named `elementName` uses: the
    // first mapping entry of that name (ignoring case), else `fallback`,
    // which is then recorded under the name.
    NameString TakeShaderPreset(const NameString& elementName, const NameString& fallback);
    // The union of the direct parts' local boxes under their local matrices;
    // false when there are no parts.
    bool ComputePartsBounds(BoundingBox4& box) const;
    void DestroyPartChildren();

    HDRColor m_localColor;
    bool m_partsCreated = false;
    DynarraySafe<LightmapMapping> m_elementLightmaps;
    DynarraySafe<ShaderPresetElement> m_shaderPresetMapping;
};
