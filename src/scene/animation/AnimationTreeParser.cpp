/*
 * Turns the XML definition of an animation tree into the flat node array of a mesh hierarchy.
 * Elements are collected into a temporary vector that starts with the root, then linked by index,
 * then given their bone ranges, and finally moved into m_treeNodes. The later passes rely on the
 * collected order: a parent stands before its children, and siblings ascend by bone. A faulty
 * element costs only its own subtree, and a definition that cannot be parsed still yields the
 * root.
 */
#include "core/log/GameConsole.h"
#include "reflection/xml/XMLNesting.h"
#include "scene/animation/MeshHierarchy.h"

#include <algorithm>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{
// An element waiting for its visit, with the index its parent has in the node vector. The element
// belongs to the XML document, which must outlive the stack.
struct PendingNode
{
    const TiXmlElement* element;
    i32 parent;
};

// Answers -1 both for a missing attribute and for an unknown bone. It serves only as a sort key
// here; CollectNodes looks again and logs the fault.
i32 BoneOfElement(const MeshHierarchy& hierarchy, const TiXmlElement& element)
{
    const char* bone = element.Attribute("Bone");
    return bone ? hierarchy.FindBone(NameString(bone)) : -1;
}

// Pushes the "Node" children of `element` in descending order of their bone,
// so that popping from the end visits siblings in ascending bone order.
void PushChildren(const MeshHierarchy& hierarchy, const TiXmlElement& element, i32 parent,
                  std::vector<PendingNode>& stack)
{
    std::vector<std::pair<i32, const TiXmlElement*>> children;
    for (const TiXmlElement* child = element.FirstChildElement("Node"); child;
         child = child->NextSiblingElement("Node"))
        children.emplace_back(BoneOfElement(hierarchy, *child), child);
    // Children on bones 2, 5 and an unknown one are pushed as 5, 2, -1 and popped as -1, 2, 5, so
    // faulty elements are met and dropped first.
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& child : children)
        stack.push_back({child.second, parent});
}

// Appends to `nodes` the nodes the fragment names, each after its parent and
// each subtree before its next sibling; logs and drops every faulty element
// with its contents.
void CollectNodes(const MeshHierarchy& hierarchy, const TiXmlElement& top, const char* templateName,
                  std::vector<AnimationTreeNode>& nodes)
{
    std::vector<PendingNode> stack;
    // Parent 0 is the root, which the caller must already have placed in `nodes`.
    PushChildren(hierarchy, top, 0, stack);
    while (!stack.empty())
    {
        // Copied, not referenced, because the pop ends the stack entry and PushChildren may
        // reallocate the stack.
        const PendingNode pending = stack.back();
        stack.pop_back();
        const char* name = pending.element->Attribute("Name");
        const char* bone = pending.element->Attribute("Bone");
        if (name == nullptr || bone == nullptr)
        {
            // The two tests are separate so that an element lacking both attributes gets both
            // messages.
            if (name == nullptr)
                GameConsole::PrintErrorMessage(
                    kChannelEngine,
                    "Error while parsing animation tree definition. Unnamed node detected. Template: %s",
                    templateName);
            if (bone == nullptr)
                GameConsole::PrintErrorMessage(kChannelEngine,
                                               "Error while parsing animation tree definition. Node without "
                                               "a bone detected. Template: %s",
                                               templateName);
            // Skipping before PushChildren is what drops the whole subtree.
            continue;
        }
        const i32 boneIndex = hierarchy.FindBone(NameString(bone));
        if (boneIndex < 0)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Error while parsing animation tree definition. Bone %s not found "
                                           "in the hierarchy. Template: %s",
                                           bone, templateName);
            continue;
        }
        AnimationTreeNode node;
        node.name.Set(name);
        node.firstBone = boneIndex;
        node.parent = pending.parent;
        nodes.push_back(std::move(node));
        // The node just appended is the last one, so its index becomes the parent of its children.
        // They land on top of the stack and are finished before the next sibling is popped.
        PushChildren(hierarchy, *pending.element, static_cast<i32>(nodes.size()) - 1, stack);
    }
}

// Builds the child and sibling links in one pass, remembering the latest child of each parent.
// With parents -1, 0, 1, 0, node 1 becomes the first child of node 0, node 2 the first child of
// node 1, and node 3 the next sibling of node 1. Sibling order is simply array order.
void LinkChildren(std::vector<AnimationTreeNode>& nodes)
{
    std::vector<i32> lastChild(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const i32 parent = nodes[i].parent;
        if (parent < 0)
            continue;
        if (nodes[static_cast<size_t>(parent)].firstChild == -1)
            nodes[static_cast<size_t>(parent)].firstChild = static_cast<i32>(i);
        else
            nodes[static_cast<size_t>(lastChild[static_cast<size_t>(parent)])].nextSibling =
                static_cast<i32>(i);
        lastChild[static_cast<size_t>(parent)] = static_cast<i32>(i);
    }
}

// A node covers its bone and the following bones that descend from it, never
// past its parent's range.
void ComputeCoverage(const MeshHierarchy& hierarchy, std::vector<AnimationTreeNode>& nodes)
{
    const i32 boneCount = static_cast<i32>(hierarchy.GetBoneCount());
    // The root takes every bone without a descent test, so a skeleton with several top bones is
    // covered too.
    nodes[0].boneCount = boneCount;
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        AnimationTreeNode& node = nodes[i];
        // Parents come earlier in the array, so this parent's boneCount is already final.
        const AnimationTreeNode& parent = nodes[static_cast<size_t>(node.parent)];
        const i32 limit = std::min(parent.firstBone + parent.boneCount, boneCount);
        // The node's own bone counts untested, so even a leaf covers one bone.
        node.boneCount = 1;
        for (i32 j = node.firstBone + 1; j < limit; ++j)
        {
            const i32 boneParent = hierarchy.GetBone(j).parent;
            // Bones before j in the run are already known to descend from the node, so comparing
            // indices is enough. For a node at bone 3, with bones 4, 5 and 6 having parents 3, 4
            // and 1, the run ends at 6 and boneCount is 3. A later descendant after such a gap is
            // not covered.
            if (boneParent < node.firstBone || boneParent > j)
                break;
            ++node.boneCount;
        }
    }
}
} // namespace

// Rebuilds the tree from scratch; the bones must be loaded first, since names are resolved and
// ranges measured against them. A null definition logs nothing and gives the root alone.
void MeshHierarchy::ParseAnimationTree(const char* definition, const char* templateName)
{
    m_treeNodes.Free();
    // The messages print this through %s, which must not receive a null pointer.
    const char* messageName = templateName ? templateName : "";
    std::vector<AnimationTreeNode> nodes(1);
    nodes[0].name.Set("root");
    // The wrapper lets a definition hold several top-level nodes under one XML root. It adds no
    // line break, so reported line numbers match the definition.
    const std::string wrapped = std::string("<Top>") + (definition != nullptr ? definition : "") + "</Top>";
    u32 deepLine = 0;
    // The parser and the node walk both recurse per level.
    if (definition != nullptr && !CheckXMLNesting(wrapped.c_str(), kMaxXMLNesting, deepLine))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Animation tree definition nested deeper than %u levels at line %u. "
                                       "Template: %s",
                                       kMaxXMLNesting, deepLine, messageName);
    }
    else if (definition != nullptr)
    {
        TiXmlDocument document;
        document.Parse(wrapped.c_str());
        if (document.Error())
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Error while parsing animation tree definition: %s. Template: %s",
                                           document.ErrorDesc(), messageName);
        }
        else if (const TiXmlElement* top = document.FirstChildElement("Top"))
        {
            // Must run while `document` is in scope, because the pending elements point into it.
            CollectNodes(*this, *top, messageName, nodes);
        }
    }
    LinkChildren(nodes);
    ComputeCoverage(*this, nodes);
    // The array was emptied above, so nodes keep their vector positions here, and the parent,
    // child and sibling indices stay valid.
    if (m_treeNodes.Grow(static_cast<i32>(nodes.size()), true) < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Mesh hierarchy: no memory for %zu tree nodes. Template: %s",
                                       nodes.size(), messageName);
        return;
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        m_treeNodes[static_cast<i32>(i)] = std::move(nodes[i]);
}
