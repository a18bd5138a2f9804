/*
 * Keeps one node of the layer tree: it edits the node's name, colour and contents, and searches
 * the node and the groups below it recursively. Colour changes run through OnPropertyChanged,
 * which updates the node's own flag and then pushes the colour down with PropagateColor.
 * FindLayerIndex looks at this node alone; FindLayer, FindGroupOfLayer and DeleteLayer build on
 * it. Null entries are skipped throughout.
 */
#include "scene/layers/EntityLayerGroup.h"

#include "core/memory/Memory.h"

#include <cstring>

static const RTTIRegistration<EntityLayerGroup> s_entityLayerGroupRegistration;

namespace
{
bool SameName(const char* name, const char* wanted)
{
    return std::strcmp(name, wanted != nullptr ? wanted : "") == 0;
}
} // namespace

void EntityLayerGroup::RegisterRTTI(RTTIClassBuilder<EntityLayerGroup>& builder)
{
    builder.Add("Name", &EntityLayerGroup::m_name);
    // OnPropertyChanged compares with the text "Color" and SetColor passes it, so the three must
    // change together.
    builder.Add("Color", &EntityLayerGroup::m_color, 0x8);
    builder.Add("Proprietary color set", &EntityLayerGroup::m_proprietaryColorSet, 0x2);
    builder.Add("Expanded", &EntityLayerGroup::m_expanded, 0x2);
    builder.Add("Children", &EntityLayerGroup::m_children);
    builder.Add("Layers", &EntityLayerGroup::m_layers);
}

EntityLayerGroup::~EntityLayerGroup()
{
    MemFree(m_name);
    m_name = nullptr;
}

void EntityLayerGroup::OnPropertyChanged(const char* propertyName)
{
    if (propertyName != nullptr && std::strcmp(propertyName, "Color") == 0)
    {
        // The flag follows the colour here, so a value set earlier through SetProprietaryColorSet
        // is overwritten.
        m_proprietaryColorSet = EntityLayer::ComputeProprietaryColorFlag(m_color);
        PropagateColor(m_color);
    }
}

void EntityLayerGroup::SetName(const char* name)
{
    // The copy is made before the old text is freed, because `name` may point into m_name, as in
    // SetName(GetName()). Empty text is stored as null, which GetName turns back into "".
    char* copy = (name != nullptr && name[0] != 0) ? MemCopyText(name) : nullptr;
    MemFree(m_name);
    m_name = copy;
}

void EntityLayerGroup::SetColor(const HDRColor& color)
{
    m_color = color;
    OnPropertyChanged("Color");
}

bool EntityLayerGroup::AddChild(EntityLayerGroup* group)
{
    if (m_children.Add(group) < 0)
    {
        delete group;
        return false;
    }
    return true;
}

bool EntityLayerGroup::AddLayer(EntityLayer* layer)
{
    if (m_layers.Add(layer) < 0)
    {
        delete layer;
        return false;
    }
    return true;
}

void EntityLayerGroup::Clear()
{
    m_children.Free();
    m_layers.Free();
}

EntityLayerGroup* EntityLayerGroup::FindGroup(const char* name) const
{
    for (EntityLayerGroup* child : m_children)
    {
        if (child != nullptr && SameName(child->GetName(), name))
        {
            return child;
        }
    }
    // Deeper groups are tried only after no direct child has the name. With children A (holding an
    // X) and X, a search for X returns the direct child, although A comes first.
    for (const EntityLayerGroup* child : m_children)
    {
        EntityLayerGroup* found = child != nullptr ? child->FindGroup(name) : nullptr;
        if (found != nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

EntityLayer* EntityLayerGroup::FindLayer(const char* name) const
{
    const i32 index = FindLayerIndex(name);
    if (index >= 0)
    {
        return m_layers[index];
    }
    for (const EntityLayerGroup* child : m_children)
    {
        EntityLayer* found = child != nullptr ? child->FindLayer(name) : nullptr;
        if (found != nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

EntityLayerGroup* EntityLayerGroup::FindGroupOfLayer(const EntityLayer* layer) const
{
    if (layer == nullptr)
    {
        return nullptr;
    }
    if (FindLayerIndex(layer) >= 0)
    {
        return const_cast<EntityLayerGroup*>(this);
    }
    for (const EntityLayerGroup* child : m_children)
    {
        EntityLayerGroup* found = child != nullptr ? child->FindGroupOfLayer(layer) : nullptr;
        if (found != nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

i32 EntityLayerGroup::FindLayerIndex(const char* name) const
{
    for (i32 i = 0; i < m_layers.Size(); ++i)
    {
        if (m_layers[i] != nullptr && SameName(m_layers[i]->GetName(), name))
        {
            return i;
        }
    }
    return -1;
}

i32 EntityLayerGroup::FindLayerIndex(const EntityLayer* layer) const
{
    for (i32 i = 0; i < m_layers.Size(); ++i)
    {
        // Without the null test, a null `layer` would match a null entry of the array.
        if (layer != nullptr && m_layers[i] == layer)
        {
            return i;
        }
    }
    return -1;
}

i32 EntityLayerGroup::FindChildGroupIndex(const char* name) const
{
    for (i32 i = 0; i < m_children.Size(); ++i)
    {
        if (m_children[i] != nullptr && SameName(m_children[i]->GetName(), name))
        {
            return i;
        }
    }
    return -1;
}

void EntityLayerGroup::DeleteLayer(EntityLayer* layer)
{
    const i32 index = FindLayerIndex(layer);
    if (index < 0)
    {
        return;
    }
    delete m_layers[index];
    // Nulled first, so that the array holds no pointer to the deleted layer while RemoveAt closes
    // the gap.
    m_layers[index] = nullptr;
    m_layers.RemoveAt(index);
}

void EntityLayerGroup::PropagateColor(const HDRColor& color)
{
    for (EntityLayerGroup* child : m_children)
    {
        if (child != nullptr && !child->m_proprietaryColorSet)
        {
            // Written directly, not through SetColor, which would recompute the child's flag and
            // start a propagation of its own; the last loop does the descent.
            child->m_color = color;
        }
    }
    for (EntityLayer* layer : m_layers)
    {
        if (layer != nullptr && !layer->IsProprietaryColorSet())
        {
            layer->InheritColor(color);
        }
    }
    for (EntityLayerGroup* child : m_children)
    {
        if (child != nullptr)
        {
            // The same colour goes on below a child that kept its own: if red is propagated and
            // child G is flagged and blue, G stays blue but an unflagged layer inside G becomes
            // red.
            child->PropagateColor(color);
        }
    }
}
