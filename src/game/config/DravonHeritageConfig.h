#pragma once
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonHeritageRecords.h"

class DravonItemElementConfig;

// The heritage items of the story timelines, their theft rules, burning
// milestones and end-log texts, and the tuning of the heritage mechanics.
// Every consumer looks the running game's timeline up with FindTimeline and
// does nothing heritage-related when there is none. Its file only
// overwrites what it holds; nothing of it changes while a game runs.
//
// Main thread only.
class DravonHeritageConfig : public RTTIReflected<DravonHeritageConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // The base is not creatable; configurations are, so that a file can be
    // checked on a fresh object before it is applied.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageConfig>& builder);

    const char* GetFileName() const override { return "HeritageConfig"; }
    const char* GetDisplayName() const override { return "Heritage Config"; }
    // Destroys every timeline.
    void Reset() override;
    // Ties every end-log rule to its heritage entry, after every load.
    void OnPostDeserialize(u32 mode) override;
    // Appends each entry's art texture, then its icon texture, each unless
    // `names` already holds that very name (the empty name included).
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

    // The first timeline named `timelineName`, or null.
    const DravonHeritageTimeline* FindTimeline(const NameString& timelineName) const;
    // Puts one item definition per heritage entry of every timeline into
    // `definitions`, the item configuration's list, after dropping the
    // definitions an earlier call put there (each dropped definition's slot
    // takes the list's last one). An entry without "ItemDescription" or
    // "InventoryIconTextureName" gets none, with an error line per missing
    // field.
    void RegisterHeritageItems(DynarraySafe<DravonItemElementConfig>& definitions) const;
    // Ties every end-log rule to its heritage entry (OnPostDeserialize).
    void TieEndLogRules();

    DynarraySafe<DravonHeritageTimeline>& GetTimelines() { return m_timelines; }
    const DynarraySafe<DravonHeritageTimeline>& GetTimelines() const { return m_timelines; }

private:
    DynarraySafe<DravonHeritageTimeline> m_timelines;
};

// The game's one DravonHeritageConfig, built before main and destroyed at exit.
DravonHeritageConfig& GetDravonHeritageConfig();
