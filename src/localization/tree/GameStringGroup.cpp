#include "localization/tree/GameStringGroup.h"

#include "core/text/TextBuffer.h"
#include "localization/tree/GameString.h"
#include "reflection/SerializationMode.h"

#include <cstring>

static const RTTIRegistration<GameStringGroup> s_groupRegistration;

namespace
{
// The child arrays: created by the group.
constexpr u32 kChildArrayFlags = 0x2;
constexpr u32 kNotesFlags = 0x100;

template <class Map, class Node> void InsertName(Map& map, const NameString& name, Node* node)
{
    typename Map::EntryType entry;
    entry.Key = name;
    entry.Value = node;
    map.Insert(entry);
}

template <class Map> auto FindName(const Map& map, const NameString& name) -> decltype(map[0].Value)
{
    const i32 index = map.Find(name);
    return index >= 0 ? map[index].Value : nullptr;
}

template <class Node> i32 IndexOf(const Dynarray<Node*>& array, const GameStringTreeNode* node)
{
    for (i32 i = 0; i < array.CurrentSize; ++i)
    {
        if (array[i] == node)
            return i;
    }
    return -1;
}
} // namespace

void GameStringGroup::RegisterRTTI(RTTIClassBuilder<GameStringGroup>& builder)
{
    builder.AddSG<NameString>("Id", &GameStringTreeNode::GetIdValue<GameStringGroup>,
                              &GameStringTreeNode::SetIdValue<GameStringGroup>, kIdPropertyFlags);
    builder.AddObjectPointerArray("Groups", &GameStringGroup::m_groups, &GameStringGroup::CreateGroup,
                                  kChildArrayFlags);
    builder.AddObjectPointerArray("Strings", &GameStringGroup::m_strings, &GameStringGroup::CreateString,
                                  kChildArrayFlags);
    builder.Add("Notes", &GameStringGroup::m_notes, kNotesFlags);
}

const RTTIClass* GameStringGroup::GetRTTIClass() const
{
    return GetRTTIClassOf<GameStringGroup>();
}

GameStringGroup::GameStringGroup(GameStringTreeNode* parent) : GameStringTreeNode(parent)
{
    BuildPath();
}

GameStringGroup::~GameStringGroup()
{
    DeleteChildren();
    RTTIValueTraits<RTTIText>::Release(m_notes);
}

GameStringGroup* GameStringGroup::CreateGroup(void* owner)
{
    return new GameStringGroup(RTTIObjectFromAddress<GameStringGroup>(owner));
}

GameString* GameStringGroup::CreateString(void* owner)
{
    return new GameString(RTTIObjectFromAddress<GameStringGroup>(owner));
}

void GameStringGroup::DeleteChildren()
{
    for (GameStringGroup* group : m_groups)
        delete group;
    for (GameString* string : m_strings)
        delete string;
    m_groups.Free();
    m_strings.Free();
    m_groupMap.Clear();
    m_stringMap.Clear();
}

// A repeated name keeps the first node in the map.
void GameStringGroup::RebuildMaps()
{
    m_groupMap.Clear();
    m_stringMap.Clear();
    for (GameStringGroup* group : m_groups)
    {
        if (group != nullptr)
            InsertName(m_groupMap, group->GetId(), group);
    }
    for (GameString* string : m_strings)
    {
        if (string != nullptr)
            InsertName(m_stringMap, string->GetId(), string);
    }
}

void GameStringGroup::OnPreDeserialize(u32 mode)
{
    (void)mode;
    // A read replaces the subtree; the arrays' readers do not delete what
    // they replace.
    DeleteChildren();
}

void GameStringGroup::OnPostDeserialize(u32 mode)
{
    (void)mode;
    RebuildMaps();
}

GameStringGroup* GameStringGroup::FindGroup(const NameString& name) const
{
    return FindName(m_groupMap, name);
}

GameString* GameStringGroup::FindString(const NameString& name) const
{
    return FindName(m_stringMap, name);
}

void GameStringGroup::CollectStringPaths(Dynarray<char>& buffer, DynarraySafe<NameString>& out) const
{
    // The buffer holds the path with its terminator; work on the text only.
    if (buffer.CurrentSize > 0 && buffer.Last() == '\0')
        buffer.SetSize(buffer.CurrentSize - 1);
    const i32 groupLength = buffer.CurrentSize;
    AppendText(buffer, "/");
    const i32 childStart = buffer.CurrentSize;
    for (const GameString* string : m_strings)
    {
        if (string == nullptr)
            continue;
        AppendText(buffer, string->GetId().c_str());
        buffer.Add('\0');
        out.Add(NameString(buffer.Data));
        buffer.SetSize(childStart);
    }
    for (const GameStringGroup* group : m_groups)
    {
        if (group == nullptr)
            continue;
        AppendText(buffer, group->GetId().c_str());
        buffer.Add('\0');
        group->CollectStringPaths(buffer, out);
        buffer.SetSize(childStart);
    }
    buffer.SetSize(groupLength);
    buffer.Add('\0');
}

void GameStringGroup::OnRemoved()
{
    for (GameStringGroup* group : m_groups)
    {
        if (group != nullptr)
            group->OnRemoved();
        delete group;
    }
    for (GameString* string : m_strings)
    {
        if (string != nullptr)
            string->OnRemoved();
        delete string;
    }
    m_groups.Free();
    m_strings.Free();
    m_groupMap.Clear();
    m_stringMap.Clear();
}

void GameStringGroup::OnPathChanged(const char* oldPath, const char* newPath)
{
    (void)oldPath;
    (void)newPath;
    auto visit = [](GameStringTreeNode* child)
    {
        if (child == nullptr)
            return;
        Dynarray<char> previous;
        AppendText(previous, child->GetPath());
        previous.Add('\0');
        child->BuildPath();
        child->OnPathChanged(previous.Data, child->GetPath());
    };
    for (GameStringGroup* group : m_groups)
        visit(group);
    for (GameString* string : m_strings)
        visit(string);
}

void GameStringGroup::OnChildRenamed(GameStringTreeNode* child, const NameString& oldName,
                                     const NameString& newName)
{
    if (FindGroup(oldName) == child)
    {
        m_groupMap.Remove(oldName);
        InsertName(m_groupMap, newName, static_cast<GameStringGroup*>(child));
    }
    else if (FindString(oldName) == child)
    {
        m_stringMap.Remove(oldName);
        InsertName(m_stringMap, newName, static_cast<GameString*>(child));
    }
}

bool GameStringGroup::Contains(const GameStringTreeNode& node) const
{
    return IndexOf(m_groups, &node) >= 0 || IndexOf(m_strings, &node) >= 0;
}

GameStringGroup* GameStringGroup::AddGroup(const char* name)
{
    const NameString id(name);
    if (FindGroup(id) != nullptr)
        return nullptr;
    auto* group = new GameStringGroup(this);
    if (group == nullptr)
        return nullptr;
    group->SetId(id);
    if (!Attach(*group))
    {
        delete group;
        return nullptr;
    }
    return group;
}

GameString* GameStringGroup::AddString(const char* name)
{
    const NameString id(name);
    if (FindString(id) != nullptr)
        return nullptr;
    auto* string = new GameString(this);
    if (string == nullptr)
        return nullptr;
    string->SetId(id);
    if (!Attach(*string))
    {
        delete string;
        return nullptr;
    }
    return string;
}

bool GameStringGroup::Attach(GameStringTreeNode& child)
{
    if (auto* group = dynamic_cast<GameStringGroup*>(&child))
    {
        if (m_groups.Add(group) < 0)
            return false;
        InsertName(m_groupMap, group->GetId(), group);
        return true;
    }
    auto* string = dynamic_cast<GameString*>(&child);
    if (string == nullptr || m_strings.Add(string) < 0)
        return false;
    InsertName(m_stringMap, string->GetId(), string);
    return true;
}

bool GameStringGroup::Detach(GameStringTreeNode& child)
{
    const i32 groupIndex = IndexOf(m_groups, &child);
    if (groupIndex >= 0)
    {
        m_groups.RemoveAt(groupIndex);
        if (FindGroup(child.GetId()) == &child)
            m_groupMap.Remove(child.GetId());
        return true;
    }
    const i32 stringIndex = IndexOf(m_strings, &child);
    if (stringIndex < 0)
        return false;
    m_strings.RemoveAt(stringIndex);
    if (FindString(child.GetId()) == &child)
        m_stringMap.Remove(child.GetId());
    return true;
}

bool GameStringGroup::RenameChild(GameStringTreeNode& child, const char* newName)
{
    const NameString oldName = child.GetId();
    const NameString id(newName);
    const bool isGroup = IndexOf(m_groups, &child) >= 0;
    if (!Contains(child) || (isGroup ? FindGroup(id) != nullptr : FindString(id) != nullptr))
        return false;
    Dynarray<char> oldPath;
    AppendText(oldPath, child.GetPath());
    oldPath.Add('\0');
    child.SetId(id);
    OnChildRenamed(&child, oldName, id);
    child.OnPathChanged(oldPath.Data, child.GetPath());
    return true;
}

bool GameStringGroup::MoveChild(GameStringTreeNode& child, GameStringGroup& target)
{
    if (!Contains(child) || &target == this)
        return false;
    for (const GameStringTreeNode* node = &target; node != nullptr; node = node->GetParent())
    {
        if (node == &child)
            return false;
    }
    const bool isGroup = IndexOf(m_groups, &child) >= 0;
    if (isGroup ? target.FindGroup(child.GetId()) != nullptr : target.FindString(child.GetId()) != nullptr)
        return false;
    Dynarray<char> oldPath;
    AppendText(oldPath, child.GetPath());
    oldPath.Add('\0');
    Detach(child);
    child.m_parent = &target;
    if (!target.Attach(child))
    {
        child.m_parent = this;
        Attach(child);
        return false;
    }
    child.BuildPath();
    child.OnPathChanged(oldPath.Data, child.GetPath());
    return true;
}

bool GameStringGroup::RemoveChild(GameStringTreeNode& child)
{
    if (!Contains(child))
        return false;
    child.OnRemoved();
    Detach(child);
    delete &child;
    return true;
}
