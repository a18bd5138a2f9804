/*
 * Holds the one global list of item definitions and answers lookups into it by name or by pointer.
 * Reading the configuration ends in RunPostLoad, which derives the largest cooldown, names the
 * recipes and passes the definitions on to the heritage configuration. Stacks elsewhere keep raw
 * pointers into the list, so HoldsEntry lets them test a pointer after the list was freed or
 * rebuilt. The two resource methods walk the same definitions to request templates and gather icon
 * textures.
 */
#include "game/items/DravonItemConfig.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "reflection/SerializationMode.h"
#include "resources/templates/TemplateManager.h"

#include <cstdint>

static const RTTIRegistration<DravonItemConfig> s_itemConfigRegistration;

namespace
{
DravonItemConfig g_itemConfig;

// Saved-game mark of the largest cooldown (stored like any other flag).
constexpr u32 kMaxCooldownTimeFlags = 0x2;

// The templates a definition names, in request order.
constexpr NameString DravonItemElementConfig::* kDefinitionTemplates[] = {
    &DravonItemElementConfig::m_template,
    &DravonItemElementConfig::m_sfxTemplate,
    &DravonItemElementConfig::m_shelterItemName,
    &DravonItemElementConfig::m_incompleteShelterItemName,
};

// The icon textures a definition names, in report order.
constexpr NameString DravonItemElementConfig::* kDefinitionTextures[] = {
    &DravonItemElementConfig::m_iconTextureName,
    &DravonItemElementConfig::m_takeCraftedIconTextureName,
    &DravonItemElementConfig::m_fuelResourceIconTextureName,
    &DravonItemElementConfig::m_useCrafterIconTextureName,
};
} // namespace

void DravonItemConfig::RegisterRTTI(RTTIClassBuilder<DravonItemConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The key list depends on the class version, so version 1 can be described without the crafting
// power key that version 2 adds.
void DravonItemConfig::RegisterKeys(RTTIClassBuilder<DravonItemConfig>& builder, u32 classVersion)
{
    using C = DravonItemConfig;
    builder.Add("Entries", &C::m_entries, kPropertyHintList);
    builder.Add("Classes", &C::m_classes, kPropertyHintList);
    builder.Add("MaxCooldownTime", &C::m_maxCooldownTime, kMaxCooldownTimeFlags);
    builder.Add("PrimaryCategories", &C::m_primaryCategories);
    builder.Add("SecondaryCategories", &C::m_secondaryCategories);
    if (classVersion >= 2)
    {
        builder.Add("MinPowerLevelToRunForCrafting", &C::m_minPowerLevelToRunForCrafting).SinceVersion(2);
    }
}

// Frees the definitions, so pointers taken earlier from FindEntry must not be followed afterwards
// without asking HoldsEntry.
void DravonItemConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_entries.Free();
    m_classes.Free();
    m_primaryCategories.Free();
    m_secondaryCategories.Free();
    // Derived from the definitions, so it follows them to none.
    m_maxCooldownTime = kLeastMaxCooldownTime;
}

void DravonItemConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    DravonConfigStandIn::ReleaseResources(packageName, resources);
    for (const DravonItemElementConfig& definition : m_entries)
    {
        // Each non-empty name is requested for every definition that has it; repeats are not
        // filtered here.
        for (NameString DravonItemElementConfig::*name : kDefinitionTemplates)
        {
            const NameString& templateName = definition.*name;
            if (!templateName.IsEmpty())
            {
                GetTemplateManager().RequestTemplate(templateName.GetText());
            }
        }
    }
}

void DravonItemConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    DravonConfigStandIn::CollectResourceNames(kind, names);
    for (const DravonItemElementConfig& definition : m_entries)
    {
        for (NameString DravonItemElementConfig::*name : kDefinitionTextures)
        {
            const NameString& texture = definition.*name;
            // The search covers names already in the list, including those the base class added,
            // so a texture shared by several definitions appears once. `kind` does not filter the
            // textures.
            if (!texture.IsEmpty() && names.Find(texture) < 0)
            {
                names.Add(texture);
            }
        }
    }
}

void DravonItemConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    RunPostLoad();
}

void DravonItemConfig::RunPostLoad()
{
    // Starts again from the floor, so a stored MaxCooldownTime is replaced by what the definitions
    // give. Cooldowns of 5 and 12 over a lower floor give 12.
    m_maxCooldownTime = kLeastMaxCooldownTime;
    for (DravonItemElementConfig& definition : m_entries)
    {
        // A comparison that fails for NaN keeps the floor.
        if (definition.m_cooldownTime > m_maxCooldownTime)
        {
            m_maxCooldownTime = definition.m_cooldownTime;
        }
        for (DravonItemElementCraftingRecipe& recipe : definition.m_craftingRecipes)
        {
            // Recipes take the name of the item they belong to, overwriting any name they were
            // read with.
            recipe.m_name = definition.m_name;
        }
    }
    GetDravonHeritageConfig().RegisterHeritageItems(m_entries);
}

// A linear search in which the first of two equal names wins. A miss logs an error, so it suits
// names that are expected to exist.
i32 DravonItemConfig::FindEntryIndex(const NameString& name)
{
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        if (m_entries[i].m_name == name)
            return i;
    }
    GameConsole::PrintErrorMessage(kChannelGeneral, "Equipment element with name: %s not found :<", name.c_str());
    return -1;
}

// The pointer leads into the list's own storage and lasts only until the list is freed or rebuilt.
DravonItemElementConfig* DravonItemConfig::FindEntry(const NameString& name)
{
    const i32 index = FindEntryIndex(name);
    return index < 0 ? nullptr : &m_entries[index];
}

bool DravonItemConfig::HoldsEntry(const DravonItemElementConfig* definition) const
{
    // Compared as integers: the pointer may belong to no live array.
    const uintptr_t address = reinterpret_cast<uintptr_t>(definition);
    const uintptr_t first = reinterpret_cast<uintptr_t>(m_entries.begin());
    const uintptr_t bytes = static_cast<uintptr_t>(m_entries.Size()) * sizeof(DravonItemElementConfig);
    // The order of the tests matters: `address >= first` keeps the unsigned subtraction from
    // wrapping. With entries of 100 bytes, first = 1000 and three entries, 1200 passes, 1250 fails
    // the remainder test and 1300 is past the end. A pass shows only that an entry starts there,
    // not that it is the same item, so GetDefinition also compares the name.
    return definition != nullptr && first != 0 && address >= first && address - first < bytes &&
           (address - first) % sizeof(DravonItemElementConfig) == 0;
}

DravonItemConfig& GetDravonItemConfig()
{
    return g_itemConfig;
}
