#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

struct DravonCraftingCostQuery;

// One rule of a craftsman: for the crafted items listed, ingredients cost
// Multiplier times as much, or (InvertMultiplier) the recipe makes
// 1 / Multiplier times as many pieces per set of ingredients.
// SpecificIngredients is kept with the data; no computation reads it.
class DravonCraftingCostMultiplierEntry
    : public RTTIReflected<DravonCraftingCostMultiplierEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftingCostMultiplierEntry";
    // Version 2 added InvertMultiplier.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftingCostMultiplierEntry>& builder);

    DravonCraftingCostMultiplierEntry() = default;
    DravonCraftingCostMultiplierEntry(const DravonCraftingCostMultiplierEntry& other) { *this = other; }
    DravonCraftingCostMultiplierEntry& operator=(const DravonCraftingCostMultiplierEntry& other);

    // An inverted rule with a multiplier that gives no finite factor (0 or
    // not a number) applies no multiplier at all.
    bool IsUsableInverted() const;

    float m_multiplier = 1.0f;
    bool m_invertMultiplier = false;
    DynarraySafe<NameString> m_items;
    DynarraySafe<NameString> m_specificIngredients;
};

// A character's crafting skills: the rules under which recipes cost him
// less or give him more. Loading warns, naming the entry, about an inverted
// rule whose multiplier is 0 (it then applies no multiplier).
class DravonCraftsmanComponentConfig : public RTTIReflected<DravonCraftsmanComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftsmanComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftsmanComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonCraftsmanComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    void OnPostDeserialize(u32 mode) override;

    // Warns once per inverted entry whose multiplier gives no factor.
    void WarnAboutUnusableEntries() const;

    DynarraySafe<DravonCraftingCostMultiplierEntry> m_multipliers;
};

// Answers DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM for its character: the
// first rule listing the query's item (interned-name identity) applies,
// either as CostMultiplier or, inverted, as ResultMultiplier = 1 /
// Multiplier; CostMultiplier is 1 unless a plain rule sets it. No saved
// state. Main thread only.
class DravonCraftsmanComponent : public RTTIReflected<DravonCraftsmanComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftsmanComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftsmanComponent>&) {}

    // `config` may be null: no rules.
    explicit DravonCraftsmanComponent(DravonCraftsmanComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // Fills `query` from the rules.
    void AnswerCostQuery(DravonCraftingCostQuery& query) const;
};
