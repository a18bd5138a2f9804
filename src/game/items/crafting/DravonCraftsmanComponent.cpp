/*
 * Answers what a character's crafting skills do to the cost or the yield of one item. The
 * configuration holds the rules and creates a component that points back at it; the component
 * keeps no copy and searches the rules at each query. The query arrives as the event's payload,
 * and the answer is written into that same record for the sender to read after the call. Loading
 * and answering share one test for inverted rules, so an entry that was warned about is also the
 * one that applies no multiplier.
 */
#include "game/items/crafting/DravonCraftsmanComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/crafting/DravonCraftingRecords.h"

#include <cmath>

static const RTTIRegistration<DravonCraftingCostMultiplierEntry> s_costMultiplierEntryRegistration;
static const RTTIRegistration<DravonCraftsmanComponentConfig> s_craftsmanConfigRegistration;
static const RTTIRegistration<DravonCraftsmanComponent> s_craftsmanComponentRegistration;

void DravonCraftingCostMultiplierEntry::RegisterRTTI(RTTIClassBuilder<DravonCraftingCostMultiplierEntry>& builder)
{
    using E = DravonCraftingCostMultiplierEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("Multiplier", &E::m_multiplier);
    // Version 1 data has no such value; the member's initial false makes those rules plain cost
    // multipliers.
    builder.Add("InvertMultiplier", &E::m_invertMultiplier).SinceVersion(2);
    builder.Add("Items", &E::m_items);
    builder.Add("SpecificIngredients", &E::m_specificIngredients);
}

// The copy constructor also works through this operator, so a new member has to be added here to
// be copied at all.
DravonCraftingCostMultiplierEntry& DravonCraftingCostMultiplierEntry::operator=(
    const DravonCraftingCostMultiplierEntry& other)
{
    if (this == &other)
        return *this;
    m_multiplier = other.m_multiplier;
    m_invertMultiplier = other.m_invertMultiplier;
    m_items.Assign(other.m_items);
    m_specificIngredients.Assign(other.m_specificIngredients);
    return *this;
}

bool DravonCraftingCostMultiplierEntry::IsUsableInverted() const
{
    // Zero is ruled out before the division. The last test catches values so small that the
    // inverse overflows: 1e-39 is finite, but 1 / 1e-39 is beyond the range of a float.
    return std::isfinite(m_multiplier) && m_multiplier != 0.0f && std::isfinite(1.0f / m_multiplier);
}

void DravonCraftsmanComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonCraftsmanComponentConfig>& builder)
{
    builder.Add("Multipliers", &DravonCraftsmanComponentConfig::m_multipliers, kPropertyHintList);
}

DravonComponent* DravonCraftsmanComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonCraftsmanComponent(this);
}

void DravonCraftsmanComponentConfig::OnPostDeserialize(u32 mode)
{
    DravonComponentConfig::OnPostDeserialize(mode);
    WarnAboutUnusableEntries();
}

void DravonCraftsmanComponentConfig::WarnAboutUnusableEntries() const
{
    for (i32 i = 0; i < m_multipliers.Size(); ++i)
    {
        const DravonCraftingCostMultiplierEntry& entry = m_multipliers[i];
        // Plain rules are not reported, whatever their multiplier: a plain 0 is a usable factor
        // that makes the cost 0.
        if (!entry.m_invertMultiplier || entry.IsUsableInverted())
            continue;
        const char* firstItem = entry.m_items.IsEmpty() ? "(none)" : entry.m_items[0].c_str();
        GameConsole::PrintWarningMessage(0,
                                         "DravonCraftsmanComponentConfig: multiplier entry %d (first item %s) "
                                         "inverts a multiplier of %f; it applies no multiplier",
                                         i, firstItem, static_cast<double>(entry.m_multiplier));
    }
}

DravonCraftsmanComponent::DravonCraftsmanComponent(DravonCraftsmanComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM);
}

void DravonCraftsmanComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    (void)host;
    (void)result;
    // The cast is unchecked, so a sender of this event must pass a DravonCraftingCostQuery.
    if (eventId == DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM && payload != nullptr)
        AnswerCostQuery(*static_cast<DravonCraftingCostQuery*>(payload));
}

void DravonCraftsmanComponent::AnswerCostQuery(DravonCraftingCostQuery& query) const
{
    // Reset before the configuration is looked at, so it holds for a component without rules too.
    // ResultMultiplier keeps the sender's preset unless an inverted rule applies.
    query.CostMultiplier = 1.0f;
    const auto* config = static_cast<const DravonCraftsmanComponentConfig*>(GetConfig());
    if (config == nullptr)
        return;
    for (const DravonCraftingCostMultiplierEntry& entry : config->m_multipliers)
    {
        if (entry.m_items.Find(query.ItemName) < 0)
            continue;
        // A multiplier of 0.5 halves the cost in a plain rule; inverted, it gives a
        // ResultMultiplier of 2.
        if (!entry.m_invertMultiplier)
            query.CostMultiplier = entry.m_multiplier;
        else if (entry.IsUsableInverted())
            query.ResultMultiplier = 1.0f / entry.m_multiplier;
        // The first rule that lists the item ends the search even when it is unusable, so the
        // order of the entries matters and later ones are not a fallback.
        return;
    }
}
