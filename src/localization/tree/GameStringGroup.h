#pragma once
#include "localization/tree/GameStringTreeNode.h"
#include "reflection/RTTIRegistration.h"
#include "text/HashMap.h"
#include "text/HashMapKeys.h"

class GameString;

// A group of the master string tree: child groups and strings, owned, with a
// name map of each kept beside the arrays (rebuilt after every load and kept
// up to date by renames). Deleting a group deletes its subtree.
//
// The editing operations (AddGroup, AddString, RenameChild, MoveChild,
// RemoveChild) change the tree and then call the hooks, which move or clear
// the strings' texts in every table language through the string manager.
class GameStringGroup : public GameStringTreeNode
{
public:
    static constexpr const char* kRTTIClassName = "GameStringGroup";
    using Base = RTTIPolyBaseClass;
    static void RegisterRTTI(RTTIClassBuilder<GameStringGroup>& builder);
    const RTTIClass* GetRTTIClass() const override;

    explicit GameStringGroup(GameStringTreeNode* parent = nullptr);
    ~GameStringGroup() override;

    GameStringGroup* FindGroup(const NameString& name) const;
    GameStringGroup* FindGroup(const char* name) const { return FindGroup(NameString(name)); }
    GameString* FindString(const NameString& name) const;
    GameString* FindString(const char* name) const { return FindString(NameString(name)); }

    // Appends the full path of every string below this group: a group's
    // strings before those of its subgroups. `buffer` holds this group's
    // path (zero-terminated) and is restored on return.
    void CollectStringPaths(Dynarray<char>& buffer, DynarraySafe<NameString>& out) const;

    const Dynarray<GameStringGroup*>& GetGroups() const { return m_groups; }
    const Dynarray<GameString*>& GetStrings() const { return m_strings; }
    const char* GetNotes() const { return m_notes; }

    // Editing. New children take the name given; a name already used among
    // the same kind of children is refused (null).
    GameStringGroup* AddGroup(const char* name);
    GameString* AddString(const char* name);
    // Renames a child group or string of this group; its texts (all table
    // languages) move with it. False when `child` is not a child here or the
    // new name is taken.
    bool RenameChild(GameStringTreeNode& child, const char* newName);
    // Moves a child of this group under `target`, texts and all. False when
    // it is not a child here, when the target lies inside it or already has
    // a child of that name.
    bool MoveChild(GameStringTreeNode& child, GameStringGroup& target);
    // Removes and deletes a child, clearing its strings' texts in every
    // table language. False when it is not a child here.
    bool RemoveChild(GameStringTreeNode& child);

    void OnRemoved() override;
    void OnPathChanged(const char* oldPath, const char* newPath) override;
    void OnChildRenamed(GameStringTreeNode* child, const NameString& oldName,
                        const NameString& newName) override;
    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;

private:
    template <class Node> using NameMap = HashMap<HashMapEntry<NameString, Node*>, NameStringKeys>;

    static GameStringGroup* CreateGroup(void* owner);
    static GameString* CreateString(void* owner);

    void DeleteChildren();
    void RebuildMaps();
    // Takes `child` out of the arrays and maps (not deleted); false when it
    // is not a child here.
    bool Detach(GameStringTreeNode& child);
    bool Attach(GameStringTreeNode& child);
    bool Contains(const GameStringTreeNode& node) const;

    Dynarray<GameStringGroup*> m_groups;
    Dynarray<GameString*> m_strings;
    RTTIText m_notes = nullptr;
    NameMap<GameStringGroup> m_groupMap;
    NameMap<GameString> m_stringMap;
};
