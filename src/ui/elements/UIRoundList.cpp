// Round lists: one entry per integer of a range, the last two placed above
// the first so that the range reads as a wheel around its first value.
#include "core/log/GameConsole.h"
#include "ui/elements/UIList.h"

#include <cstdio>

namespace
{
constexpr u8 kThrowLogSeverity = 0;
constexpr u8 kThrowLogChannel = 9;
// How many entries go above the first one at creation.
constexpr i32 kEntriesThrownUp = 2;
// A dial shows days, minutes or years: a range wider than this is a data
// error, cut (and reported) rather than built entry by entry.
constexpr i64 kMaxRangeEntries = 10000;
constexpr u8 kRecipeLogChannel = 3;
} // namespace

UIRoundList::UIRoundList() = default;

UIRoundList::~UIRoundList() = default;

void UIRoundList::OnRelease()
{
    UIList::OnRelease();
    m_top = nullptr;
    m_bottom = nullptr;
}

void UIRoundList::OnCreatedFromRecipe(u32 mode)
{
    UIElement::OnCreatedFromRecipe(mode);
    // Recipe tools show the recipe as it is.
    if ((mode & 0x1) != 0)
        return;
    const SafePointer<UIElement> self(this);
    // Wide enough for a range that ends at the largest i32.
    i64 last = m_rangeTo;
    if (last - m_rangeFrom + 1 > kMaxRangeEntries)
    {
        last = m_rangeFrom + kMaxRangeEntries - 1;
        GameConsole::PrintErrorMessage(kRecipeLogChannel, "Round list %s: range %d to %d cut to %d entries",
                                       GetName().c_str(), m_rangeFrom, m_rangeTo,
                                       static_cast<i32>(kMaxRangeEntries));
    }
    for (i64 i = m_rangeFrom; i <= last && self; ++i)
    {
        UIElement* entry = AddListElement("RoundListEntry", false, true);
        // Without the entry's recipe no later number makes one either.
        if (entry == nullptr)
            break;
        char number[16];
        std::snprintf(number, sizeof(number), "%d", static_cast<i32>(i));
        m_entryHeight = _RecipeHeight(entry);
        entry->SetTextOfNamedElements("Value", number, false);
    }
    if (!self)
        return;
    UIElement* content = GetContent();
    m_top = content != nullptr ? content->GetFirstChild() : nullptr;
    m_bottom = content != nullptr ? content->GetLastChild() : nullptr;
    m_topY = 0.0f;
    for (i32 i = 0; i < kEntriesThrownUp; ++i)
        ThrowLastElementUp();
}

void UIRoundList::ThrowLastElementUp()
{
    UIElement* thrown = m_bottom.Get();
    if (m_top.Get() == nullptr || thrown == nullptr)
        return;
    thrown->SetPosition(0.0f, m_topY - m_entryHeight, 0.0f);
    m_topY -= m_entryHeight;
    UIElement* content = GetContent();
    UIElement* previous = thrown->GetPrevSibling();
    m_bottom = previous != nullptr ? previous : (content != nullptr ? content->GetLastChild() : nullptr);
    m_top = thrown;
    GameConsole::PrintMessage(kThrowLogSeverity, kThrowLogChannel, "ThrowLastElementUp");
}
