#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonInventoryContainer;
class DravonItemConfig;

// The stacks of one container sorted into the item groups an item grid
// shows under titles: one group per primary category of the item
// configuration, in its order, then "Other" (items without a category;
// the configuration's own when it lists one), then one group per unknown
// category in the order met. Within a group the
// stacks are ordered by primary category position, then secondary category
// position (an absent name counts as -1), then item name.
//
// Stacks are named by their index in the container: the list is valid
// until the container changes.
class DravonItemGroupList
{
public:
    static constexpr const char* kOtherGroupName = "Other";

    struct Group
    {
        NameString m_name;
        // Indices into the container's stacks.
        Dynarray<i32> m_elements;
    };

    // Sorts every stack of `container` that has an item definition, by the
    // categories of `config`.
    void Build(const DravonInventoryContainer& container, const DravonItemConfig& config);
    void Clear();

    const DynarraySafe<Group>& GetGroups() const { return m_groups; }
    i32 GetOtherGroupIndex() const { return m_otherGroupIndex; }

private:
    DynarraySafe<Group> m_groups;
    i32 m_otherGroupIndex = -1;
};
