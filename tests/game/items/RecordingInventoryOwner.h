#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"

#include <string>
#include <vector>

// An item entity owning an inventory container, writing down in order what
// the container asks of it:
//   "unequip:<name>:<flag>"  UnEquipItem
//   "untool:<name>"          UnEquipTool
//   "tool?:<name>"           IsToolEquipped
//   "carried?"               DRAVON_EVENT_GETCARRIEDITEM (through its host)
//   "carry:<name>:<value>"   DRAVON_EVENT_CARRYITEM (through its host)
// By default the put-away calls are only written down, and the tools are
// those in m_tools; with m_real set they reach the item entity's own
// operations as well.
namespace inventorytest
{
class RecordingInventoryOwner : public DravonItemEntity
{
public:
    // Answers what is in hand per slot and records the carry events.
    class Hand : public DravonComponent
    {
    public:
        explicit Hand(std::vector<std::string>& calls) : m_calls(calls)
        {
            SubscribeTo(DRAVON_EVENT_GETCARRIEDITEM);
            SubscribeTo(DRAVON_EVENT_CARRYITEM);
        }

        void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
        {
            if (eventId == DRAVON_EVENT_GETCARRIEDITEM)
            {
                m_calls.push_back("carried?");
                auto* query = static_cast<DravonCarriedItemQuery*>(payload);
                for (i32 slot = 0; slot < DravonCarriedItemQuery::kSlotCount; ++slot)
                    query->slotItems[slot] = m_inHand[slot];
                return;
            }
            const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
            m_calls.push_back("carry:" + std::string(request->itemName.c_str()) + ":" +
                              std::to_string(request->value));
        }

        const DravonItemElementConfig* m_inHand[DravonCarriedItemQuery::kSlotCount] = {};

    private:
        std::vector<std::string>& m_calls;
    };

    RecordingInventoryOwner()
    {
        m_hand = new Hand(m_calls);
        AddComponent(m_hand);
    }

    void UnEquipItem(const NameString& name, bool quiet) override
    {
        m_calls.push_back("unequip:" + std::string(name.c_str()) + ":" + (quiet ? "1" : "0"));
        if (m_real)
            DravonItemEntity::UnEquipItem(name, quiet);
    }
    void UnEquipTool(const NameString& name) override
    {
        m_calls.push_back("untool:" + std::string(name.c_str()));
        if (m_real)
            DravonItemEntity::UnEquipTool(name);
    }
    bool IsToolEquipped(const NameString& name) const override
    {
        m_calls.push_back("tool?:" + std::string(name.c_str()));
        if (m_real)
            return DravonItemEntity::IsToolEquipped(name);
        for (const std::string& tool : m_tools)
        {
            if (tool == name.c_str())
                return true;
        }
        return false;
    }

    // Puts the item of `name` in hand for its slot.
    void HoldInHand(const char* name)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(NameString(name));
        if (definition != nullptr && definition->m_slot < static_cast<u32>(DravonCarriedItemQuery::kSlotCount))
            m_hand->m_inHand[definition->m_slot] = definition;
    }

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(m_calls);
        return taken;
    }

    mutable std::vector<std::string> m_calls;
    std::vector<std::string> m_tools;
    bool m_real = false;
    Hand* m_hand = nullptr;
};
} // namespace inventorytest
