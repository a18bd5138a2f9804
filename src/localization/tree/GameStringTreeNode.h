#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIPolyBaseClass.h"

// A node of the master string tree: a group or a string. Its path is the
// names from the top group down to it joined with "/" (the root's children
// have no leading "/"); a string's path is its key in every language table.
// The editing hooks are called by the tree's editing operations after they
// changed names and arrays, never by plain deletion. Main thread only.
class GameStringTreeNode : public RTTIPolyBaseClass
{
public:
    explicit GameStringTreeNode(GameStringTreeNode* parent = nullptr) : m_parent(parent) {}
    ~GameStringTreeNode() override = default;
    GameStringTreeNode(const GameStringTreeNode&) = delete;
    GameStringTreeNode& operator=(const GameStringTreeNode&) = delete;

    const NameString& GetId() const { return m_name; }
    // Stores the name and rebuilds this node's path only.
    void SetId(const NameString& name);
    // Never null; "" for the root.
    const char* GetPath() const { return m_path.CurrentSize > 0 ? m_path.Data : ""; }
    GameStringTreeNode* GetParent() const { return m_parent; }
    // Recomputes the path from the parent's path and the name.
    void BuildPath();

    // The node is being deleted from the tree.
    virtual void OnRemoved() {}
    // The node's path changed from `oldPath` to `newPath`.
    virtual void OnPathChanged(const char* oldPath, const char* newPath)
    {
        (void)oldPath;
        (void)newPath;
    }
    // A child's name changed.
    virtual void OnChildRenamed(GameStringTreeNode* child, const NameString& oldName,
                                const NameString& newName)
    {
        (void)child;
        (void)oldName;
        (void)newName;
    }

protected:
    friend class GameStringGroup;

    // The "Id" property's flags (an editor key shown first) and accessors,
    // shared by both node classes.
    static constexpr u32 kIdPropertyFlags = 0x12;
    template <class Node> static const NameString* GetIdValue(const Node& node) { return &node.m_name; }
    template <class Node> static void SetIdValue(Node& node, const NameString& name) { node.SetId(name); }

    NameString m_name;
    GameStringTreeNode* m_parent;
    Dynarray<char> m_path;
};
