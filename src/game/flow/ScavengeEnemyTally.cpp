/*
 * Builds a list of enemy counts by template name and answers queries from it. Count filters the
 * enemies, then finds or appends the entry for the kind of each one that is left; GetCount and
 * GetTotal walk that list. Callers of GetScavengeEnemyTally share one object, so a count stays
 * readable until the next Count or Clear.
 */
#include "game/flow/ScavengeEnemyTally.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "resources/templates/EntityTemplate.h"

namespace
{
// The kind an enemy is counted under: its template's name.
NameString ScavengeTallyKindOf(const DravonGameEntity& enemy)
{
    const EntityTemplate* entityTemplate = enemy.GetTemplate();
    return entityTemplate != nullptr ? NameString(entityTemplate->GetName()) : NameString();
}

bool ScavengeTallyIgnores(const DravonGameEntity& enemy)
{
    for (const char* tag : ScavengeEnemyTally::kIgnoredTags)
    {
        if (enemy.HasTag(tag))
            return true;
    }
    return false;
}
} // namespace

void ScavengeEnemyTally::Count(const DynarraySafe<SafePointer<DravonGameEntity>>& enemies)
{
    RecordGameSystemCall("ScavengeEnemyTally::Count");
    m_entries.Clear();
    for (const SafePointer<DravonGameEntity>& slot : enemies)
    {
        const DravonGameEntity* enemy = slot.Get();
        // The null test has to come first, since the other two use the enemy.
        if (enemy == nullptr || enemy->IsDead() || ScavengeTallyIgnores(*enemy))
            continue;
        const NameString kind = ScavengeTallyKindOf(*enemy);
        Entry* found = nullptr;
        for (Entry& entry : m_entries)
        {
            if (entry.kind == kind)
            {
                found = &entry;
                break;
            }
        }
        if (found == nullptr)
        {
            Entry entry;
            entry.kind = kind;
            m_entries.Add(entry);
            // Points at the stored entry and not at the local one, so that the increment below
            // reaches the list. It is taken after Add because growing a list can move its
            // elements. Kinds A, B, A end as A with 2 and B with 1.
            found = &m_entries[m_entries.Size() - 1];
        }
        ++found->count;
    }
}

i32 ScavengeEnemyTally::GetCount(const NameString& kind) const
{
    for (const Entry& entry : m_entries)
    {
        if (entry.kind == kind)
            return entry.count;
    }
    return 0;
}

i32 ScavengeEnemyTally::GetTotal() const
{
    i32 total = 0;
    for (const Entry& entry : m_entries)
        total += entry.count;
    return total;
}

ScavengeEnemyTally& GetScavengeEnemyTally()
{
    static ScavengeEnemyTally s_tally;
    return s_tally;
}
