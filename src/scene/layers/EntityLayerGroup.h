#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "reflection/RTTIRegistration.h"
#include "scene/layers/EntityLayer.h"

// A named group of layers and of further groups: the layer tree. A group owns
// its child groups and its layers (null entries allowed, as files may hold
// them) and deletes them when it is destroyed or its arrays are read again.
//
// Searches by name compare exactly (case-sensitive), a null name matching the
// empty text. Main thread only.
class EntityLayerGroup : public RTTIReflected<EntityLayerGroup, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntityLayerGroup";
    static void RegisterRTTI(RTTIClassBuilder<EntityLayerGroup>& builder);

    EntityLayerGroup() = default;
    ~EntityLayerGroup() override;
    EntityLayerGroup(const EntityLayerGroup&) = delete;
    EntityLayerGroup& operator=(const EntityLayerGroup&) = delete;

    // "Color": recomputes the proprietary flag by the layers' rule, then hands
    // the colour down (PropagateColor).
    void OnPropertyChanged(const char* propertyName) override;

    const char* GetName() const { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name);
    const HDRColor& GetColor() const { return m_color; }
    // Stores the colour and applies the "Color" change rule, as an edit does.
    void SetColor(const HDRColor& color);
    bool IsProprietaryColorSet() const { return m_proprietaryColorSet; }
    void SetProprietaryColorSet(bool set) { m_proprietaryColorSet = set; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

    i32 GetChildCount() const { return m_children.Size(); }
    EntityLayerGroup* GetChild(i32 index) const { return m_children[index]; }
    i32 GetLayerCount() const { return m_layers.Size(); }
    EntityLayer* GetLayer(i32 index) const { return m_layers[index]; }
    // Takes ownership; false (the object deleted) when memory runs out.
    bool AddChild(EntityLayerGroup* group);
    bool AddLayer(EntityLayer* layer);
    // Deletes every child group and layer.
    void Clear();

    // The first group of that name among the direct children in order, else
    // the first found below each child in turn; this group itself is not a
    // candidate. Null when none.
    EntityLayerGroup* FindGroup(const char* name) const;
    // The first layer of that name among this group's own layers in order,
    // else the first found below each child in turn. Null when none.
    EntityLayer* FindLayer(const char* name) const;
    // The group (this one or below, in FindLayer's order) whose own layers
    // hold `layer`; null when none.
    EntityLayerGroup* FindGroupOfLayer(const EntityLayer* layer) const;
    // Indexes among this group's own layers or direct children; -1 if none.
    i32 FindLayerIndex(const char* name) const;
    i32 FindLayerIndex(const EntityLayer* layer) const;
    i32 FindChildGroupIndex(const char* name) const;
    // Deletes `layer` when it is one of this group's own layers, closing the
    // gap in order; nothing otherwise.
    void DeleteLayer(EntityLayer* layer);

    // Calls `visit` for every layer of this group and of all groups below it:
    // own layers first, then each child's in turn.
    template <class Visit> void ForEachLayer(Visit&& visit) const
    {
        for (EntityLayer* layer : m_layers)
        {
            if (layer != nullptr)
            {
                visit(*layer);
            }
        }
        for (const EntityLayerGroup* child : m_children)
        {
            if (child != nullptr)
            {
                child->ForEachLayer(visit);
            }
        }
    }

    // Gives `color` to every direct child group and layer whose proprietary
    // flag is false, then continues into every child group whatever its flag.
    void PropagateColor(const HDRColor& color);

private:
    HDRColor m_color{0, 0, 0, 255, 1.0f};
    RTTIText m_name = nullptr;
    bool m_expanded = false;
    bool m_proprietaryColorSet = false;
    DynarrayOfPointers<EntityLayerGroup> m_children;
    DynarrayOfPointers<EntityLayer> m_layers;
};
