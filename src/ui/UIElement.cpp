#include "ui/UIElement.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "script/ScriptCallInterface.h"
#include "ui/UIElementCommands.h"
#include "ui/UIElementPendingRelease.h"
#include "ui/UIScreen.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <algorithm>
#include <cstring>

static const RTTIRegistration<UIElement> s_uiElementRegistration;

namespace
{
// One entry of the interactive table.
struct InteractiveRecord
{
    UIElement* element;
    i32 id;
};

// The element model's global state; main thread only.
u32 g_lastElementId = 0;
UIElement* g_memoryGuard = nullptr;
// Sorted by id ascending, no element twice.
Dynarray<InteractiveRecord> g_interactive;
// Elements visited by linking and unlinking (GetTreeLinkSteps).
u64 g_treeLinkSteps = 0;
// The first of the elements not released yet (UIElement::m_liveNext).
UIElement* g_firstLive = nullptr;

// The first record whose id is above `id` (strictly, or not below it).
i32 FindInteractivePosition(i32 id, bool strictlyAbove)
{
    i32 low = 0;
    i32 high = g_interactive.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const i32 recordId = g_interactive[middle].id;
        if (strictlyAbove ? recordId <= id : recordId < id)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The resource flags that keep the loading screen's resources until the
// screen is evicted.
constexpr u32 kTemporaryLoadingScreenResourceFlags = 0x300;
} // namespace

// The element is reflected for its class record only: recipes, not the class
// factory, create elements, and it has no properties of its own.
void UIElement::RegisterRTTI(RTTIClassBuilder<UIElement>&) {}

UIElement::UIElement()
{
    SetLuaClassName("UIElement");
    m_render.bounds.min = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    m_render.bounds.max = Vector(64.0f, 64.0f, 0.0f, 1.0f);
    m_id = ++g_lastElementId;
    m_liveNext = g_firstLive;
    if (g_firstLive)
        g_firstLive->m_livePrev = this;
    g_firstLive = this;
    if (g_memoryGuard)
        g_memoryGuard->AddChild(this);
    UIElementCounters::NoteConstructed();
}

// ---- Tree ----

UIElement* UIElement::NextInSubtree(UIElement* element, const UIElement* root)
{
    if (element->m_firstChild)
        return element->m_firstChild;
    while (element != root && !element->m_nextSibling)
        element = element->m_parent;
    return element == root ? nullptr : element->m_nextSibling;
}

void UIElement::AddChild(UIElement* child)
{
    if (!child || m_releaseStage != ReleaseStage::Live || child->m_releaseStage != ReleaseStage::Live)
        return;
    if (child->m_parent != this)
    {
        // One walk of the child's subtree finds how far it reaches below the
        // child and whether this element lies in it (linking would then make
        // the tree a cycle that every walk follows for ever). A child
        // without children needs no walk: building a chain downwards costs
        // the same for every new level.
        bool cycle = child == this;
        i32 height = 0;
        if (child->m_firstChild)
        {
            for (UIElement* element = child; element && !cycle; element = NextInSubtree(element, child))
            {
                ++g_treeLinkSteps;
                cycle = element == this;
                height = std::max(height, element->m_depth - child->m_depth);
            }
        }
        if (cycle)
        {
            GameConsole::PrintErrorMessage(
                kChannelEngine, "UIElement %u cannot become a child of its descendant %u", child->m_id, m_id);
            return;
        }
        // Every walk over a tree (drawing, destruction, searches, events)
        // may go as deep as the tree: past the limit it would run out of
        // stack.
        const i32 depth = m_depth + 1;
        if (depth + height > kMaxTreeDepth)
        {
            if (!m_deepChildRefusalLogged)
                GameConsole::PrintErrorMessage(kChannelEngine,
                                               "UIElement %u cannot become a child of %u: the tree would be "
                                               "deeper than %d levels",
                                               child->m_id, m_id, kMaxTreeDepth);
            m_deepChildRefusalLogged = true;
            return;
        }
        if (child->m_parent)
            child->m_parent->Unlink(child, false);
        child->m_parent = this;
        // The child's subtree takes this element's default action flags and
        // its depths below this element.
        const i32 shift = depth - child->m_depth;
        for (UIElement* element = child; element; element = NextInSubtree(element, child))
        {
            ++g_treeLinkSteps;
            element->m_defaultActionFlags = m_defaultActionFlags;
            element->m_depth += shift;
        }
        child->m_prevSibling = m_lastChild;
        child->m_nextSibling = nullptr;
        if (m_lastChild)
            m_lastChild->m_nextSibling = child;
        else
            m_firstChild = child;
        m_lastChild = child;
    }
    RenderTaskWriter writer = BeginElementCommand(kUICommandAddChild, RenderTaskWriter::kPointerBytes);
    writer.WritePointer(child);
}

void UIElement::RemoveChild(UIElement* child)
{
    if (!child || m_releaseStage != ReleaseStage::Live)
        return;
    Unlink(child);
    // Posted even for an element that is no child here: the render side
    // checks again against its own tree.
    RenderTaskWriter writer = BeginElementCommand(kUICommandRemoveChild, RenderTaskWriter::kPointerBytes);
    writer.WritePointer(child);
}

void UIElement::DeleteChildren()
{
    if (m_releaseStage != ReleaseStage::Live)
        return;
    ReleaseSubtree();
    BeginElementCommand(kUICommandDeleteChildren, 0);
}

void UIElement::Unlink(UIElement* child, bool rebaseDepths)
{
    if (!child || child->m_parent != this)
        return;
    // The subtree becomes a tree of its own: its depths count from the
    // child. A subtree on its way to another parent or to its release
    // leaves that to its new place.
    if (rebaseDepths)
    {
        const i32 shift = child->m_depth;
        for (UIElement* element = child; element; element = NextInSubtree(element, child))
        {
            ++g_treeLinkSteps;
            element->m_depth -= shift;
        }
    }
    if (m_firstChild == child)
        m_firstChild = child->m_nextSibling;
    if (m_lastChild == child)
        m_lastChild = child->m_prevSibling;
    if (child->m_prevSibling)
        child->m_prevSibling->m_nextSibling = child->m_nextSibling;
    if (child->m_nextSibling)
        child->m_nextSibling->m_prevSibling = child->m_prevSibling;
    child->m_prevSibling = nullptr;
    child->m_nextSibling = nullptr;
    child->m_parent = nullptr;
}

// Each child is cleaned up before its own subtree. With a render thread the
// render side frees the children with their released ancestor; without one
// nothing posted would run, so each is deleted here once its subtree is gone.
void UIElement::ReleaseSubtree()
{
    while (UIElement* child = m_firstChild)
    {
        Unlink(child, false);
        child->m_releaseStage = ReleaseStage::CleanedUp;
        child->LeaveLiveList();
        child->OnRelease();
        child->ReleaseSubtree();
        if (!RenderTaskStream::HasThread())
        {
            child->m_releaseStage = ReleaseStage::DestructionPosted;
            delete child;
        }
    }
}

void UIElement::Release()
{
    // Already destroyed on the game side: posting again would free the
    // object twice.
    if (m_releaseStage == ReleaseStage::DestructionPosted)
        return;
    // An element cleaned up with its parent's subtree and handed back later
    // by a queued Delete still needs its destruction posted, but not a
    // second clean-up.
    if (m_releaseStage == ReleaseStage::Live)
    {
        ReleaseSubtree();
        if (m_parent)
            m_parent->Unlink(this, false);
        m_releaseStage = ReleaseStage::CleanedUp;
        LeaveLiveList();
        OnRelease();
    }
    m_releaseStage = ReleaseStage::DestructionPosted;
    if (g_memoryGuard == this)
        g_memoryGuard = nullptr;
    if (RenderTaskStream::HasThread())
        BeginElementCommand(kUICommandDestroy, 0);
    else
        delete this;
}

void UIElement::LeaveLiveList()
{
    if (g_firstLive == this)
        g_firstLive = m_liveNext;
    if (m_livePrev)
        m_livePrev->m_liveNext = m_liveNext;
    if (m_liveNext)
        m_liveNext->m_livePrev = m_livePrev;
    m_livePrev = nullptr;
    m_liveNext = nullptr;
}

void UIElement::ReleaseAllElements()
{
    // Each release takes a whole tree off the list: the root of the first
    // live element's tree goes with everything below it.
    while (UIElement* live = g_firstLive)
    {
        live->GetTopParent()->Release();
        // A release that kept the element listed must not stop the close.
        if (g_firstLive == live)
            live->LeaveLiveList();
    }
    g_memoryGuard = nullptr;
    UIPendingRelease::DestroyFinished();
}

void UIElement::OnRelease()
{
    if (IsInteractive())
        _UnregisterInteractive(this);
    SetRecipe(nullptr, nullptr);
    ResetSafePointers(false);
    // ---- Added by the event callbacks ----
    // After the weak pointers: a callback walk running on this element stops
    // before it could read the dropped list.
    ClearEventCallbacks();
    // ---- End of the event callbacks' additions ----
    if (ScriptCallInterface* scripts = ScriptCallInterface::GetInstalled())
        scripts->ReleaseObject(this);
}

UIElement* UIElement::GetTopParent()
{
    UIElement* element = this;
    while (element->m_parent)
        element = element->m_parent;
    return element;
}

void UIElement::SetName(const char* name)
{
    m_name.Set(name);
}

// ---- Searches ----

UIElement* UIElement::FindElementByName(const char* name)
{
    if (m_name.Equals(name))
        return this;
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (UIElement* found = child->FindElementByName(name))
            return found;
    }
    return nullptr;
}

UIElement* UIElement::FindElementByNameString(const NameString& name)
{
    if (m_name == name)
        return this;
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (UIElement* found = child->FindElementByNameString(name))
            return found;
    }
    return nullptr;
}

UIElement* UIElement::FindChild(const NameString& name)
{
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

void UIElement::FindAllElementsByName(const NameString& name, Dynarray<UIElement*>& out)
{
    if (m_name == name)
        out.Add(this);
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
        child->FindAllElementsByName(name, out);
}

UIElement* UIElement::FindAncestorByNameString(const NameString& name)
{
    for (UIElement* element = this; element; element = element->m_parent)
    {
        if (element->m_name == name)
            return element;
    }
    return nullptr;
}

UIElement* UIElement::FindElementById(u32 id)
{
    if (m_id == id)
        return this;
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (UIElement* found = child->FindElementById(id))
            return found;
    }
    return nullptr;
}

bool UIElement::HasElementWithId(u32 id)
{
    return FindElementById(id) != nullptr;
}

UIElement* UIElement::FindElementByFlag(u32 value, u32 mask)
{
    if ((m_flags & mask) == value)
        return this;
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
    {
        if (UIElement* found = child->FindElementByFlag(value, mask))
            return found;
    }
    return nullptr;
}

bool UIElement::IsDescendantOf(const UIElement* other) const
{
    if (!other)
        return false;
    for (const UIElement* element = this; element; element = element->m_parent)
    {
        if (element == other)
            return true;
    }
    return false;
}

bool UIElement::IsHierarchyFocusable() const
{
    for (const UIElement* element = this; element; element = element->m_parent)
    {
        if (!element->IsVisible() || (element->m_flags & UIFLAG_BLOCKFOCUS))
            return false;
    }
    return true;
}

// ---- State ----

// ---- Flags ----

bool UIElement::IsInteractive() const
{
    return (m_flags & (UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD)) != 0;
}

void UIElement::RaiseFlag(u32 bits, bool recursive)
{
    if (m_releaseStage != ReleaseStage::Live)
        return;
    m_flags |= bits;
    if (IsInteractive())
        _RegisterInteractive(this);
    RenderTaskWriter writer = BeginElementCommand(kUICommandRaiseFlag, sizeof(u32) + sizeof(u8));
    writer.Write<u32>(bits);
    writer.Write<u8>(recursive ? 1 : 0);
}

void UIElement::ClearFlag(u32 bits, bool recursive)
{
    if (m_releaseStage != ReleaseStage::Live)
        return;
    m_flags &= ~bits;
    if (!IsInteractive())
        _UnregisterInteractive(this);
    RenderTaskWriter writer = BeginElementCommand(kUICommandClearFlag, sizeof(u32) + sizeof(u8));
    writer.Write<u32>(bits);
    writer.Write<u8>(recursive ? 1 : 0);
}

void UIElement::RaiseExtraFlag(u32 bits, bool recursive)
{
    if (m_releaseStage != ReleaseStage::Live)
        return;
    m_extraFlags |= bits;
    RenderTaskWriter writer = BeginElementCommand(kUICommandRaiseExtraFlag, sizeof(u32) + sizeof(u8));
    writer.Write<u32>(bits);
    writer.Write<u8>(recursive ? 1 : 0);
}

void UIElement::OnCreatedFromRecipe(u32)
{
    if (IsInteractive())
        _RegisterInteractive(this);
}

// ---- Interactive table ----

void UIElement::_RegisterInteractive(UIElement* element)
{
    if (!element)
        return;
    const i32 id = static_cast<i32>(element->m_id);
    const i32 position = FindInteractivePosition(id, true);
    if (position > 0 && g_interactive[position - 1].element == element &&
        g_interactive[position - 1].id == id)
        return;
    g_interactive.InsertAt(InteractiveRecord{element, id}, position);
}

void UIElement::_UnregisterInteractive(UIElement* element)
{
    if (!element)
        return;
    const i32 id = static_cast<i32>(element->m_id);
    const i32 position = FindInteractivePosition(id, false);
    if (position < g_interactive.Size() && g_interactive[position].id == id)
        g_interactive.RemoveAt(position);
}

u64 UIElement::GetTreeLinkSteps()
{
    return g_treeLinkSteps;
}

i32 UIElement::GetInteractiveCount()
{
    return g_interactive.Size();
}

UIElement* UIElement::GetInteractive(i32 index)
{
    return index >= 0 && index < g_interactive.Size() ? g_interactive[index].element : nullptr;
}

// ---- Registration with the screen ----

bool UIElement::RegisterForScreenUpdate()
{
    if (m_registeredForUpdate)
        return true;
    UIElement* root = GetTopParent();
    if (!root->IsUIScreen())
        return false;
    static_cast<UIScreen*>(root)->AddToUpdateList(this);
    m_registeredForUpdate = true;
    return true;
}

void UIElement::UnregisterFromScreenUpdate()
{
    if (!m_registeredForUpdate)
        return;
    UIElement* root = GetTopParent();
    if (root->IsUIScreen())
        static_cast<UIScreen*>(root)->RemoveFromUpdateList(this);
    m_registeredForUpdate = false;
}

// ---- Recipe ----

void UIElement::SetRecipe(UIElementRecipe* recipe, UIRecipeTemplate* recipeTemplate)
{
    // The new use first: the same template handed again must not drop to
    // zero uses (and unload) in between.
    if (recipeTemplate != nullptr)
        recipeTemplate->AddUse();
    if (m_recipeTemplate != nullptr)
        m_recipeTemplate->ReleaseUse();
    m_recipe = recipe;
    m_recipeTemplate = recipeTemplate;
}

const char* UIElement::GetRecipePrefab() const
{
    return m_recipe != nullptr ? m_recipe->m_prefab.c_str() : nullptr;
}

namespace
{
// The property `name` of the element's recipe, or of its preset
// `presetName`, when it holds a V: a pointer to the value, else null.
template <class V>
const V* FindRecipeValue(const UIElementRecipe* recipe, const char* name, const char* presetName)
{
    if (recipe == nullptr || name == nullptr)
        return nullptr;
    const RTTIClass* record = nullptr;
    const RTTIPolyBaseClass* object = recipe->GetPresetOrSelf(presetName, record);
    if (object == nullptr || record == nullptr)
        return nullptr;
    const auto* property = dynamic_cast<const RTTITypedProperty<V>*>(record->FindPropertyInHierarchy(name));
    return property != nullptr ? property->GetValuePointer(RTTIObjectAddress(object)) : nullptr;
}
} // namespace

bool UIElement::GetRecipeBoolProperty(const char* name, const char* presetName) const
{
    const bool* value = FindRecipeValue<bool>(m_recipe, name, presetName);
    return value != nullptr && *value;
}

void UIElement::LoadRecipeVectorProperty(Vector& out, const char* name, const char* presetName) const
{
    if (const Vector* value = FindRecipeValue<Vector>(m_recipe, name, presetName))
        out = *value;
}

void UIElement::LoadRecipeLinearColorProperty(Vector& out, const char* name, const char* presetName) const
{
    if (const HDRColor* value = FindRecipeValue<HDRColor>(m_recipe, name, presetName))
        value->ToLinearVector(out);
}

void UIElement::MarkAsTemporaryLoadingScreenUI()
{
    SetResourcesRequired(kTemporaryLoadingScreenResourceFlags);
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
        child->MarkAsTemporaryLoadingScreenUI();
}

// ---- Memory guard ----

void UIElement::EnableUIMemoryGuard()
{
    if (!g_memoryGuard)
        g_memoryGuard = new UIElement();
}

void UIElement::UIMemoryGuardReportElement(UIElement* element)
{
    if (g_memoryGuard && element)
        g_memoryGuard->RemoveChild(element);
}

void UIElement::DisableUIMemoryGuard()
{
    UIElement* guard = g_memoryGuard;
    g_memoryGuard = nullptr;
    if (guard)
        guard->Release();
}
