/*
 * Turns stacks of the presenter's container into rows of cells inside one layout element. The
 * constructor measures the row and cell recipes, AddElementInfo then collects infos, and
 * BuildCells replaces the block's children with a title, the item cells and the free or disabled
 * slots. Cells come from the presenter's CreateCell and go through PlaceCell and AddCellToRow into
 * the last row with room. The button cell list runs parallel to the infos after a build, which is
 * what lets IndexOfCell turn a cell back into an info index. Block and presenter are held weakly,
 * and a build without either ends with empty cell lists.
 */
#include "game/ui/panels/DravonUIItemsPresenterHelper.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"

#include <algorithm>
#include <string>

namespace DravonUIItemsPresenterHelperLocal
{
// The recipe named `name` at or below `element`'s own; null without one.
UIElementRecipe* RecipeBelow(const UIElement* element, const char* name)
{
    UIElementRecipe* recipe = element != nullptr ? element->GetRecipe() : nullptr;
    return recipe != nullptr ? recipe->FindRecipeByName(NameString(name)) : nullptr;
}

// Walks the sibling chain and counts children of whatever kind. AddCellToRow compares the result
// with the column count, so a row must hold nothing but cells.
i32 CountChildren(const UIElement& element)
{
    i32 count = 0;
    for (const UIElement* child = element.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ++count;
    return count;
}

// A whole number of units from a recipe's size; 0 for nothing sensible.
i32 WholeUnits(float size)
{
    // The upper bound keeps the cast within the range of i32, and a NaN fails the comparisons and
    // gives 0. The fraction is dropped: 63.9 becomes 63.
    return size >= 1.0f && size < 1.0e6f ? static_cast<i32>(size) : 0;
}
} // namespace DravonUIItemsPresenterHelperLocal

DravonUIItemsPresenterHelper::DravonUIItemsPresenterHelper(UIElement* block, DravonUIItemsPresenter* owner,
                                                           const NameString& cellPreset)
    : m_groupName(), m_block(block), m_cellPreset(cellPreset), m_owner(owner)
{
    using namespace DravonUIItemsPresenterHelperLocal;
    // A block left here keeps the defaults of one column and zero cell size, so PlaceCell puts its
    // cells at the origin of their parent.
    if (block == nullptr || !block->IsUILayout())
        return;
    // The rows' width is the row template's; the cells' size the item
    // cell's. Both are read from the recipes, so a block whose rows were
    // already emptied measures the same.
    const UIElementRecipe* row = RecipeBelow(block, DravonUIItemsPresenter::kRowElement);
    // Without a row recipe of the expected name the first child stands in for it. This has to be
    // read before BuildCells, which deletes the children.
    if (row == nullptr && block->GetFirstChild() != nullptr)
        row = block->GetFirstChild()->GetRecipe();
    if (row != nullptr)
        m_rowWidth = std::max(0.0f, row->m_size.x);
    block->SetSize(m_rowWidth, 0.0f);
    if (const UIElementRecipe* slot = RecipeBelow(block, DravonUIItemsPresenter::kSlotButton))
    {
        m_slotWidth = WholeUnits(slot->m_size.x);
        m_slotHeight = WholeUnits(slot->m_size.y);
    }
    // A row 330 wide with cells 64 wide gives 5.16, so 5 columns. A cell wider than the row gives
    // 0, raised to 1. With no cell width the default of 1 stays and nothing is divided by zero.
    if (m_slotWidth > 0)
        m_columns = std::max(1, WholeUnits(m_rowWidth / static_cast<float>(m_slotWidth)));
}

DravonUIItemsPresenterHelper::~DravonUIItemsPresenterHelper() = default;

// Gives the info made or added to, or null when the presenter, its container or the stack is
// missing. The infos are held by unique_ptr, so the pointer stays good while the list grows;
// CreateCell relies on this when it stores an info's address in the cell.
DravonUIItemElementInfo* DravonUIItemsPresenterHelper::AddElementInfo(i32 elementIndex, i32 entryIndex, i32 count,
                                                                      bool merge)
{
    DravonUIItemsPresenter* owner = m_owner.Get();
    DravonInventoryContainer* container = owner != nullptr ? owner->GetContainer() : nullptr;
    if (container == nullptr || elementIndex < 0 || elementIndex >= container->GetElements().Size())
        return nullptr;
    const DravonInventoryElement& stack = container->GetElements()[elementIndex];
    if (count < 0)
        count = stack.GetCount();
    if (!merge)
    {
        for (const std::unique_ptr<DravonUIItemElementInfo>& info : m_infos)
        {
            if (info->m_itemName == stack.GetName())
            {
                // Three pieces followed by two of the same item end as one info with a count of 5.
                // Its element and entry indices remain those of the first stack.
                info->m_count += count;
                // A cell of several pieces shows no single durability.
                info->m_durability = -1.0f;
                return info.get();
            }
        }
    }
    auto info = std::make_unique<DravonUIItemElementInfo>();
    info->m_elementIndex = elementIndex;
    info->m_itemName = stack.GetName();
    info->m_entryIndex = entryIndex;
    info->m_count = count;
    // A piece that never wears (negative HP), or an item without a full HP,
    // shows no bar.
    const float maxHP = stack.GetMaxHP();
    // The entry index is checked against the stack's count before it is used on the entries below.
    // The full HP must be positive because it is the divisor.
    if (count == 1 && entryIndex >= 0 && entryIndex < stack.GetCount() && maxHP > 0.0f)
    {
        const float hp = stack.GetEntries()[entryIndex].m_hp;
        // 30 HP of 40 gives 0.75, the part of the bar that CreateCell fills. An undamaged piece
        // gives 1.0, for which CreateCell hides the bar.
        if (hp >= 0.0f)
            info->m_durability = hp / maxHP;
    }
    m_infos.push_back(std::move(info));
    return m_infos.back().get();
}

void DravonUIItemsPresenterHelper::BuildCells()
{
    UIElement* block = m_block.Get();
    DravonUIItemsPresenter* owner = m_owner.Get();
    m_buttonCells.Clear();
    m_allCells.Clear();
    if (block == nullptr || owner == nullptr)
        return;
    // The old title goes together with the rows, so SetTitle makes a new one as the first child
    // and the rows follow below it.
    block->DeleteChildren();
    SetTitle();

    const i32 infoCount = static_cast<i32>(m_infos.size());
    for (i32 j = 0; j < infoCount; ++j)
    {
        UIElement* cell = owner->CreateCell(*this, *m_infos[static_cast<size_t>(j)]);
        // One entry per info, so that an info's index finds its cell.
        m_buttonCells.Add(SafePointer<UIElement>(cell != nullptr && cell->IsUIButton() ? cell : nullptr));
        if (cell == nullptr)
            continue;
        PlaceCell(*cell, j);
        if (!m_cellPreset.IsEmpty())
            cell->ApplyRecipePreset(m_cellPreset.c_str(), true, 0.0f, 0, 0, true, false);
        AddCellToRow(cell);
        m_allCells.Add(SafePointer<UIElement>(cell));
    }
    // Free slots up to the slot count, then the slots this grid may not use
    // up to the cell limit. An unlimited container shows neither.
    const i32 lastSlot = infoCount + DravonUIItemsPresenter::kMaxSlotCells;
    // With 7 infos, a slot count of 10 and a cell limit of 12, positions 7 to 9 become empty slots
    // and 10 and 11 disabled ones, as far as lastSlot allows. The position is carried over from
    // the first loop to the second.
    i32 position = infoCount;
    for (; position < std::min(m_slotCount, lastSlot); ++position)
        AddSlot(DravonUIItemsPresenter::kSlotEmpty, position);
    if (m_slotCount >= 0)
    {
        for (; position < std::min(m_cellLimit, lastSlot); ++position)
            AddSlot(DravonUIItemsPresenter::kSlotOff, position);
    }
    if (block->IsUILayout())
        static_cast<UILayout*>(block)->Relayout();
}

void DravonUIItemsPresenterHelper::SetTitle()
{
    UIElement* block = m_block.Get();
    if (block == nullptr || m_groupName.IsEmpty())
        return;
    // An existing title is reused, so calling this again without a rebuild changes the text
    // instead of adding a second title.
    UIElement* title = block->FindChild(NameString(DravonUIItemsPresenter::kTitleElement));
    if (title == nullptr)
    {
        title = UIElement::CreateElementFromSubRecipe(block, DravonUIItemsPresenter::kTitleElement);
        if (title == nullptr)
            return;
        block->AddChild(title);
    }
    if (!title->IsUITextBase())
        return;
    const std::string key = std::string(DravonUIItemsPresenter::kGroupKeyPrefix) + "/" + m_groupName.c_str();
    static_cast<UITextBase*>(title)->SetLocalizedText(key.c_str());
}

UIElement* DravonUIItemsPresenterHelper::GetTitle() const
{
    UIElement* block = m_block.Get();
    return block != nullptr && !m_groupName.IsEmpty()
               ? block->FindChild(NameString(DravonUIItemsPresenter::kTitleElement))
               : nullptr;
}

i32 DravonUIItemsPresenterHelper::IndexOfCell(const UIElement* cell) const
{
    // The list has null entries for infos without a button cell. A null argument would match the
    // first of them and yield a false index.
    if (cell == nullptr)
        return -1;
    for (i32 j = 0; j < m_buttonCells.Size(); ++j)
    {
        if (m_buttonCells[j].Get() == cell)
            return j;
    }
    return -1;
}

void DravonUIItemsPresenterHelper::PlaceCell(UIElement& cell, i32 position) const
{
    // With 5 columns and cells 64 wide, position 7 falls in column 2 and is centred at x = 160.
    // The coordinates are relative to the row, so y is the same in all rows.
    const i32 column = position % std::max(1, m_columns);
    cell.SetPosition(static_cast<float>(m_slotWidth * column) + static_cast<float>(m_slotWidth) * 0.5f,
                     static_cast<float>(m_slotHeight) * 0.5f);
}

// The slot joins m_allCells but not m_buttonCells: SetDropHighlight reaches it, while it has no
// info index and cannot become the selected cell.
void DravonUIItemsPresenterHelper::AddSlot(const char* subRecipe, i32 position)
{
    UIElement* slot = UIElement::CreateElementFromSubRecipe(m_block.Get(), subRecipe);
    if (slot == nullptr)
        return;
    PlaceCell(*slot, position);
    AddCellToRow(slot);
    m_allCells.Add(SafePointer<UIElement>(slot));
}

void DravonUIItemsPresenterHelper::AddCellToRow(UIElement* cell)
{
    using namespace DravonUIItemsPresenterHelperLocal;
    UIElement* block = m_block.Get();
    if (block == nullptr || cell == nullptr)
        return;
    UIElement* row = block->GetLastChild();
    // The name check keeps cells out of the title, which is the last child before the first row
    // exists. With 5 columns the sixth cell finds 5 children and starts a new row.
    if (row == nullptr || !row->IsUILayout() ||
        row->GetName() != NameString(DravonUIItemsPresenter::kRowElement) || CountChildren(*row) >= m_columns)
    {
        row = UIElement::CreateElementFromSubRecipe(block, DravonUIItemsPresenter::kRowElement);
        if (row != nullptr)
        {
            // The recipe may bring sample cells of its own. Left in place they would be shown and
            // would count towards the row's columns.
            row->DeleteChildren();
            block->AddChild(row);
        }
    }
    // Without a row recipe the cells go straight into the block.
    UIElement* parent = row != nullptr ? row : block;
    parent->AddChild(cell);
    if (row != nullptr && row->IsUILayout())
        static_cast<UILayout*>(row)->Relayout();
}
