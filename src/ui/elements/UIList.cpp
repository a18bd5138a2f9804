// The game side of lists: the content container, the entries and their
// places, the fixed entry, and the commands that keep the render side's
// copies of them.
#include "ui/elements/UIList.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/recipes/UIElementRecipe.h"

#include <algorithm>

namespace
{
// How many rows of the average height fit into `height`: every row fits
// when the rows take no room; saturated to the i32 range.
i32 RowsThatFit(i32 entryCount, float height, float totalLength)
{
    if (!(totalLength > 0.0f))
        return entryCount;
    const double rows = static_cast<double>(entryCount) * height / totalLength;
    if (!(rows > 0.0))
        return 0;
    return rows >= 2147483647.0 ? 2147483647 : static_cast<i32>(rows);
}
} // namespace

UIList::UIList()
{
    SetLuaClassName("UIList");
    m_pixelScale = UIReferenceSize::Height;
    Clear(true);
}

UIList::~UIList() = default;

float UIList::_RecipeHeight(const UIElement* element)
{
    const UIElementRecipe* recipe = element != nullptr ? element->GetRecipe() : nullptr;
    return recipe != nullptr ? recipe->m_size.y : 0.0f;
}

void UIList::OnRelease()
{
    UIElement::OnRelease();
    m_entries.Free();
    m_lastClicked = nullptr;
    m_selectedEntry = nullptr;
    m_pressCandidate = nullptr;
    // Released with the list's subtree.
    m_content = nullptr;
    m_fixedEntry = nullptr;
}

// ---- Posting ----

template <typename T> void UIList::PostValue(u32 kind, const T& value)
{
    BeginCommand(&UIList::_OnRenderCommand, kind, sizeof(T)).Write(value);
}

void UIList::PostPointer(u32 kind, const UIElement* element)
{
    BeginCommand(&UIList::_OnRenderCommand, kind, RenderTaskWriter::kPointerBytes).WritePointer(element);
}

void UIList::PostTouch(u32 kind)
{
    BeginCommand(&UIList::_OnRenderCommand, kind, 0);
}

// ---- Entries ----

UIElement* UIList::GetEntry(i32 index) const
{
    return index >= 0 && index < m_entries.Size() ? m_entries[index].element.Get() : nullptr;
}

bool UIList::IsEntrySelectable(i32 index) const
{
    return index >= 0 && index < m_entries.Size() && m_entries[index].selectable;
}

void UIList::Clear(bool releaseEntries)
{
    // A released list owns no tree any more.
    if (IsReleased())
        return;
    if (UIElement* old = m_content)
    {
        RemoveChild(old);
        if (!releaseEntries)
            while (UIElement* child = old->GetFirstChild())
                old->RemoveChild(child);
        old->Release();
    }

    m_content = new UIElement();
    m_content->RaiseFlag(UIFLAG_TRANSPARENT);
    m_content->SetDefaultActionFlags(0, true);
    AddChild(m_content);

    m_totalLength = 0.0f;
    PostValue(kCommandTotalLength, m_totalLength);
    PostValue(kCommandOffset, 0.0f);
    m_entryCount = 0;
    PostValue(kCommandEntryCount, m_entryCount);
    m_entries.Free();

    if (m_fixedEntry != nullptr)
    {
        // Hidden, and moved behind the new content so that it is drawn above
        // it.
        m_fixedEntry->SetVisible(false, true);
        RemoveChild(m_fixedEntry);
        AddChild(m_fixedEntry);
    }
    PostPointer(kCommandContent, m_content);
}

UIElement* UIList::CreateFromOwnRecipe(const char* name)
{
    // Without a name the sub-recipe creation would build a container of all
    // the child recipes: no entry.
    if (name == nullptr || name[0] == 0)
        return nullptr;
    return CreateElementFromSubRecipe(this, name);
}

UIElement* UIList::AddListElement(const char* subRecipeName, bool withFixedEntry, bool selectable)
{
    UIElement* entry = CreateFromOwnRecipe(subRecipeName);
    if (entry == nullptr)
        return nullptr;
    _InsertEntry(entry, m_entries.Size(), selectable);

    if (withFixedEntry && m_fixedEntry == nullptr)
    {
        if (UIElement* fixed = CreateFromOwnRecipe("FixedEntry"))
        {
            m_fixedIndex = m_entries.Size() - 1;
            PostValue(kCommandFixedIndex, m_fixedIndex);

            m_fixedEntry = fixed;
            fixed->RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE, true);
            fixed->SetVisible(false, true);
            AddChild(fixed);
            // The render side queues the fixed entry's fades itself: it takes
            // the default action flags the entry has now, as its own copy.
            RenderTaskWriter writer = BeginCommand(&UIList::_OnRenderCommand, kCommandFixedEntry,
                                                   RenderTaskWriter::kPointerBytes + sizeof(u32));
            writer.WritePointer(fixed);
            writer.Write<u32>(fixed->GetDefaultActionFlags());

            m_visibleCount = RowsThatFit(m_entryCount, _RecipeHeight(this), m_totalLength);
            PostValue(kCommandVisibleCount, m_visibleCount);
            _UpdateFixedEntry();
        }
    }
    return entry;
}

void UIList::_InsertEntry(UIElement* entry, i32 index, bool selectable)
{
    if (entry == nullptr || IsReleased())
        return;
    index = std::clamp(index, 0, m_entries.Size());
    const float height = _RecipeHeight(entry);

    // The entries from `index` on move down by the new entry's height; `y`
    // ends at the top of the slot at `index`.
    float y = m_totalLength;
    for (i32 i = m_entries.Size() - 1; i >= index; --i)
    {
        UIElement* moved = m_entries[i].element.Get();
        if (moved == nullptr)
            continue;
        y -= _RecipeHeight(moved);
        moved->SetPosition(0.0f, y + height, 0.0f);
    }

    entry->RaiseFlag(UIFLAG_VIEWCULLING);
    entry->SetPosition(0.0f, y, 0.0f);

    m_totalLength += height;
    PostValue(kCommandTotalLength, m_totalLength);

    m_content->AddChild(entry);
    UIListEntry record;
    record.element = entry;
    record.selectable = selectable;
    m_entries.InsertAt(record, index);

    ++m_entryCount;
    PostValue(kCommandEntryCount, m_entryCount);
}

void UIList::OnCreatedFromRecipe(u32 mode)
{
    UIElement::OnCreatedFromRecipe(mode);
    // Only the preview of recipe tools fills the list, to show its look.
    if ((mode & 0x3) != 0x3)
        return;
    const UIElementRecipe* recipe = GetRecipe();
    if (recipe == nullptr || recipe->GetChildren().Size() == 0)
        return;
    UIElementRecipe* first = recipe->GetChildren()[0];
    if (first == nullptr || first->GetName().IsEmpty())
        return;
    constexpr i32 kPreviewEntries = 20;
    for (i32 i = 0; i < kPreviewEntries; ++i)
        if (UIElement* entry = first->CreateElement(GetRecipeTemplate(), mode, &GetUIProperties()))
            _InsertEntry(entry, m_entries.Size(), true);
}
