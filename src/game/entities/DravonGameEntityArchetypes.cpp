// The archetype walk of a game entity: the components and tags its
// template's archetype and that archetype's parents give it.
#include "core/log/GameConsole.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/entities/DravonArchetypeWalk.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "reflection/NameCompare.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

namespace
{
struct ArchetypeWalk
{
    const DravonArchetypesConfig& config;
    const std::function<void(DravonArchetypeData&)>& visit;
    Dynarray<const DravonArchetypeData*> visited;
    // The archetypes of the chain being walked, from the first to the one
    // whose parent is walked now: a parent among them closes a cycle.
    Dynarray<const DravonArchetypeData*> chain;

    bool WasVisited(const DravonArchetypeData* archetype) const { return visited.Find(archetype) >= 0; }

    void Walk(const NameString& name)
    {
        for (DravonArchetypeData* archetype : config.m_archetypes)
        {
            if (archetype == nullptr || !archetype->m_archetypeName.EqualsNoCase(name))
                continue;
            if (WasVisited(archetype))
            {
                if (chain.Find(archetype) >= 0 && chain.Size() > 0)
                    GameConsole::PrintErrorMessage(0,
                                                   "Archetype \"%s\" names \"%s\" again among its parents: the "
                                                   "cycle is walked once",
                                                   chain[chain.Size() - 1]->m_archetypeName.c_str(),
                                                   archetype->m_archetypeName.c_str());
                continue;
            }
            visited.Add(archetype);
            visit(*archetype);
            if (archetype->m_childOf.IsEmpty())
                continue;
            chain.Add(archetype);
            Walk(archetype->m_childOf);
            chain.SetSize(chain.Size() - 1);
        }
    }
};

// Whether some component of `components` was made from a configuration
// whose class (or an ancestor) has a property named `propertyName`.
bool SomeConfigurationHasProperty(const Dynarray<DravonComponent*>& components, const char* propertyName)
{
    for (const DravonComponent* component : components)
    {
        const DravonComponentConfig* config = component != nullptr ? component->GetConfig() : nullptr;
        if (config != nullptr && config->GetRTTIClass()->FindPropertyInHierarchy(propertyName) != nullptr)
            return true;
    }
    return false;
}

bool SomeComponentHasClassName(const Dynarray<DravonComponent*>& components, const char* className)
{
    for (const DravonComponent* component : components)
    {
        if (component != nullptr && CompareNamesNoCase(component->GetRTTIClass()->GetClassName(), className) == 0)
            return true;
    }
    return false;
}

// The archetype's rule against a second component of the same kind: a
// configuration class with properties of its own is judged by its first
// one, a class without by its name.
bool HasComponentLike(const Dynarray<DravonComponent*>& components, const DravonComponentConfig& config)
{
    const Dynarray<RTTIProperty*>& own = config.GetRTTIClass()->GetProperties();
    if (own.Size() > 0)
        return SomeConfigurationHasProperty(components, own[0]->GetName());
    return SomeComponentHasClassName(components, config.GetClassName());
}
} // namespace

void WalkArchetypeChain(const DravonArchetypesConfig& config, const NameString& name,
                        const std::function<void(DravonArchetypeData&)>& visit)
{
    ArchetypeWalk walk{config, visit, {}, {}};
    walk.Walk(name);
}

void DravonGameEntity::ApplyArchetype(const NameString& name)
{
    WalkArchetypeChain(GetDravonArchetypesConfig(), name,
                       [this](DravonArchetypeData& archetype)
                       {
                           for (DravonComponentConfig* config : archetype.m_components)
                           {
                               if (config == nullptr || HasComponentLike(GetComponents(), *config))
                                   continue;
                               if (DravonComponent* component = config->CreateComponent(0))
                                   AddComponent(component);
                           }
                           for (const DravonTagEntry& entry : archetype.m_additionalTags)
                           {
                               bool present = false;
                               for (i32 i = 0; i < m_tags.Size() && !present; ++i)
                                   present = m_tags[i].EqualsNoCase(entry.m_tag);
                               if (!present)
                                   m_tags.Add(entry.m_tag);
                           }
                       });
}
