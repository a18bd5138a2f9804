// Animation lookups of a mesh template with 300 definitions (0 to 3 variants
// each) and 50 overlay lists (3 overlays each, tagged), over 1,024 queries in
// a fixed shuffled order, against a std::unordered_map of the same names:
//
// - FindAnimationIndex (overlay lists, then definitions, by binary search on
//   case-folded names, then the variant walk) against a map keyed by the
//   lower-cased names (the query lower-cased, then hashed), followed by the
//   same variant walk;
// - GetAnimationPreset (a definition slot by binary search over first slots;
//   an overlay slot by choosing an overlay by tags and finding the chosen
//   animation by name) against a slot table for definitions and, for overlay
//   slots, the same overlay choice followed by a map lookup of the chosen
//   name. Both sides copy the preset out.
//
// "speedup" is the map's time over ours. Goal: at least 0.33 (within 3x).
#include "BenchRatio.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationOverlay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr i32 kDefinitionCount = 300;
constexpr i32 kOverlayListCount = 50;
constexpr u32 kLookups = 1'024;

// A definition takes a leading run of these, so one with two variants has Tired and Wounded, and a
// query for Armed on it falls back to the definition's own slot.
const char* const kVariants[] = {"Tired", "Wounded", "Armed"};
const char* const kTags[] = {"Armed", "Hurt", "Crouched", "Running"};

// Folds ASCII letters only and turns null into an empty string. Map keys and queries must both
// pass through here, or a name spelled in another case would miss.
std::string Lower(const char* text)
{
    std::string key(text != nullptr ? text : "");
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Spellings as data has them: mixed case, underscores, numbers.
std::string DefinitionName(i32 i)
{
    // The number at the end keeps the names distinct after case folding: 9 gives Walk_Rifle009 and
    // 0 gives Idle_pistol000.
    static const char* const kVerbs[] = {"Idle", "Walk",   "run", "Crouch_Walk",
                                         "Aim",  "reload", "Die", "Talk"};
    char name[64];
    std::snprintf(name, sizeof(name), "%s_%s%03d", kVerbs[i % 8], (i / 8) % 2 ? "Rifle" : "pistol", i);
    return name;
}

std::string OverlayListName(i32 i)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Overlay_%s%02d", i % 2 ? "Move" : "stand", i);
    return name;
}

// Orders names by their folded spelling, so that mixed case in the data does not disturb the order
// the template's binary search needs.
bool NameLess(const std::string& a, const std::string& b)
{
    return Lower(a.c_str()) < Lower(b.c_str());
}

struct Query
{
    std::string animation; // as a caller spells it
    // Null for about a quarter of the queries, which then ask for no variant.
    const char* variant;
};

// What a name leads to in the map: for a definition its first slot, with the variants in the slots
// right after it.
struct MapEntry
{
    i32 slot;
    const MeshTemplateAnimationDefinition* definition; // null for an overlay list
};

// Picks the overlay of highest priority whose tags are all among the given ones, or null when none
// fits. With the tags Armed and Hurt, list 0 yields its second overlay, list 1 its first and list
// 2 its third, so the fixture's lists reach every position.
const MeshTemplateAnimationOverlay* ChooseOverlay(const MeshTemplateAnimationOverlayList& list,
                                                  const DynarraySafe<NameString>& tags)
{
    const MeshTemplateAnimationOverlay* chosen = nullptr;
    for (const MeshTemplateAnimationOverlay* overlay : list.m_overlays)
    {
        // The cheap tests come before the tag search. An equal priority does not replace the
        // earlier choice, so the first of equals wins.
        if (overlay == nullptr || overlay->m_tags.Size() > tags.Size() ||
            (chosen != nullptr && overlay->m_priority <= chosen->m_priority))
            continue;
        // An overlay without tags keeps this true and therefore fits any tag set.
        bool all = true;
        for (const NameString& tag : overlay->m_tags)
            all = all && tags.Find(tag) >= 0;
        if (all)
            chosen = overlay;
    }
    return chosen;
}

// The data both sides read, built once and left unchanged afterwards. The maps and the slot table
// hold pointers into the template's definitions, so resizing or reordering those would leave the
// pointers dangling or wrong.
struct Fixture
{
    MeshTemplate meshTemplate;
    std::vector<Query> queries;
    std::vector<i32> slots;
    DynarraySafe<NameString> tags;
    std::unordered_map<std::string, MapEntry> byName;
    // Indexed by slot number: a definition's default preset, then its variants.
    std::vector<const MeshTemplateAnimationPreset*> presetBySlot;
    std::unordered_map<std::string, const MeshTemplateAnimationPreset*> presetByName;

    Fixture()
    {
        std::vector<std::string> definitionNames;
        for (i32 i = 0; i < kDefinitionCount; ++i)
            definitionNames.push_back(DefinitionName(i));
        // Sorted before the template is filled, because position in the arrays decides both the
        // search order and the slot numbers.
        std::sort(definitionNames.begin(), definitionNames.end(), NameLess);
        std::vector<std::string> listNames;
        for (i32 i = 0; i < kOverlayListCount; ++i)
            listNames.push_back(OverlayListName(i));
        std::sort(listNames.begin(), listNames.end(), NameLess);

        auto& definitions = meshTemplate.GetAnimations();
        if (!definitions.SetSize(kDefinitionCount))
            std::abort();
        for (i32 i = 0; i < kDefinitionCount; ++i)
        {
            definitions[i].m_defaultPreset.m_name.Set(definitionNames[i].c_str());
            definitions[i].m_defaultPreset.m_fileName.Set(definitionNames[i].c_str());
            // The variant count cycles 0, 1, 2, 3 over the sorted definitions, which makes 450
            // variants in all and keeps first slots from being plain indices.
            for (i32 v = 0; v < i % 4; ++v)
            {
                MeshTemplateAnimationPreset variant;
                variant.m_name.Set(kVariants[v]);
                variant.m_time = 1.0f + static_cast<float>(v);
                definitions[i].m_presets.Add(variant);
            }
        }
        for (i32 i = 0; i < kOverlayListCount; ++i)
        {
            auto* list = new MeshTemplateAnimationOverlayList();
            list->m_name.Set(listNames[i].c_str());
            for (i32 o = 0; o < 3; ++o)
            {
                auto* overlay = new MeshTemplateAnimationOverlay();
                overlay->m_tags.Add(NameString(kTags[(i + o) % 4]));
                // The third overlay needs two tags at once. In list 2 these are Armed and Hurt,
                // which the fixture's tags satisfy; in list 0 they are Crouched and Running, which
                // they do not.
                if (o == 2)
                    overlay->m_tags.Add(NameString(kTags[(i + o + 1) % 4]));
                overlay->m_priority = o;
                // Wraps round the definitions, so the name is one that exists: list 49, overlay 2
                // takes index 345 % 300 = 45.
                overlay->SetAnimation(NameString(definitionNames[(i * 7 + o) % kDefinitionCount].c_str()));
                overlay->m_timeMultiplier = 1.5f;
                list->m_overlays.Add(overlay);
            }
            meshTemplate.GetOverlayLists().Add(list);
        }
        // Has to follow the filling of definitions and lists and precede the loops below, which
        // read the slot numbers it assigns.
        meshTemplate.ComputeAnimationIndexSpace();

        for (const MeshTemplateAnimationDefinition& definition : definitions)
        {
            byName.emplace(Lower(definition.GetName().GetText()),
                           MapEntry{definition.GetFirstSlot(), &definition});
            presetByName.emplace(Lower(definition.GetName().GetText()), &definition.m_defaultPreset);
            // Appending in definition order makes each preset's index in the table equal its slot.
            for (i32 offset = 0; offset < definition.GetSlotCount(); ++offset)
                presetBySlot.push_back(definition.GetPresetAtOffset(offset));
        }
        // Overlay lists are numbered after the last definition slot. Assignment, unlike emplace,
        // would replace a definition of the same name, which matches the template's rule that
        // lists are searched first.
        for (i32 i = 0; i < kOverlayListCount; ++i)
            byName[Lower(listNames[i].c_str())] = MapEntry{meshTemplate.GetAnimationSlotCount() + i, nullptr};

        // The fixed seed gives the same queries and slots on each run, so results can be compared
        // between runs.
        std::mt19937 random(42);
        for (u32 i = 0; i < kLookups; ++i)
        {
            const bool list = random() % 4 == 0;
            std::string name =
                list ? listNames[random() % kOverlayListCount] : definitionNames[random() % kDefinitionCount];
            // Half of the names are lower-cased, so the lookups cannot rely on the stored
            // spelling.
            if (random() % 2 == 0)
                name = Lower(name.c_str());
            const u32 pick = random() % 4;
            queries.push_back({name, pick < 3 ? kVariants[pick] : nullptr});
            // The draw covers definition and overlay slots evenly, so the 50 overlay slots are a
            // small share beside those of 300 definitions and their variants.
            slots.push_back(static_cast<i32>(
                random() % static_cast<u32>(meshTemplate.GetAnimationAndOverlaySlotCount())));
        }
        tags.Add(NameString("Armed"));
        tags.Add(NameString("Hurt"));
        // Both lookups must agree on every query before anything is timed; a difference ends the
        // program.
        for (const Query& query : queries)
        {
            if (meshTemplate.FindAnimationIndex(query.animation.c_str(), query.variant) !=
                MapFindAnimationIndex(query.animation.c_str(), query.variant))
                std::abort();
        }
    }

    // Returns -1 for an unknown name. An overlay list ignores the variant, and a variant that
    // matches no preset gives the definition's first slot. With first slot 10 and presets Tired
    // and Wounded, Wounded gives 10 + 1 + 1 = 12.
    i32 MapFindAnimationIndex(const char* animation, const char* variant) const
    {
        const auto found = byName.find(Lower(animation));
        if (found == byName.end())
            return -1;
        const MapEntry& entry = found->second;
        if (entry.definition == nullptr)
            return entry.slot;
        for (i32 i = 0; i < entry.definition->m_presets.Size(); ++i)
        {
            if (entry.definition->m_presets[i].m_name.Equals(variant))
                return entry.slot + 1 + i;
        }
        return entry.slot;
    }

    // The slot must lie within the definition and overlay slots, since neither table access checks
    // it.
    void MapGetAnimationPreset(MeshTemplateAnimationPreset& out, i32 slot) const
    {
        const i32 firstList = meshTemplate.GetAnimationSlotCount();
        if (slot < firstList)
        {
            out = *presetBySlot[static_cast<size_t>(slot)];
            return;
        }
        const MeshTemplateAnimationOverlayList& list = *meshTemplate.GetOverlayLists()[slot - firstList];
        const MeshTemplateAnimationOverlay* overlay = ChooseOverlay(list, tags);
        // Without a fitting overlay, or with one that names no animation, the list's own name is
        // looked up instead.
        const NameString& name =
            overlay != nullptr && !overlay->GetAnimation().IsEmpty() ? overlay->GetAnimation() : list.m_name;
        const auto found = presetByName.find(Lower(name.GetText()));
        if (found == presetByName.end())
        {
            out.Reset();
            return;
        }
        out = *found->second;
        // The threshold keeps the division away from zero. Time and speed change inversely, so
        // their product stays the same: time 2 and speed 3 become 3 and 2 at a multiplier of 1.5.
        // Only the copy is scaled, never the shared preset.
        if (overlay != nullptr && overlay->m_timeMultiplier > 0.001f)
        {
            out.m_time *= overlay->m_timeMultiplier;
            out.m_movementSpeed /= overlay->m_timeMultiplier;
        }
    }
};

// Built at the first call and shared by both benchmarks, which fetch it before their measured
// loops so that set-up stays out of the times.
Fixture& GetFixture()
{
    static Fixture s_fixture;
    return s_fixture;
}

void BM_FindAnimationIndexAgainstUnorderedMap(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const Query& query : fixture.queries)
                benchmark::DoNotOptimize(
                    fixture.meshTemplate.FindAnimationIndex(query.animation.c_str(), query.variant));
        },
        [&]
        {
            for (const Query& query : fixture.queries)
                benchmark::DoNotOptimize(
                    fixture.MapFindAnimationIndex(query.animation.c_str(), query.variant));
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kLookups);
}
BENCHMARK(BM_FindAnimationIndexAgainstUnorderedMap);

void BM_GetAnimationPresetAgainstUnorderedMap(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    // Each side reuses one output object for all its slots, so every call writes over the previous
    // preset.
    MeshTemplateAnimationPreset ours;
    MeshTemplateAnimationPreset baseline;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (i32 slot : fixture.slots)
            {
                fixture.meshTemplate.GetAnimationPreset(ours, slot, fixture.tags);
                benchmark::DoNotOptimize(ours.m_time);
            }
        },
        [&]
        {
            for (i32 slot : fixture.slots)
            {
                fixture.MapGetAnimationPreset(baseline, slot);
                benchmark::DoNotOptimize(baseline.m_time);
            }
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kLookups);
}
BENCHMARK(BM_GetAnimationPresetAgainstUnorderedMap);
} // namespace

BENCHMARK_MAIN();
