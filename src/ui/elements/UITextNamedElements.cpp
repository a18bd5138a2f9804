// Texts set by element name (lists number their entries this way).
#include "ui/elements/UITextBase.h"

namespace
{
// A null or empty value only hides the element; its previous text is not cleared.
void ShowTextOn(UITextBase& text, const char* value)
{
    if (value && *value)
    {
        text.SetText(value);
        text.SetVisible(true, true, false);
    }
    else
        text.SetVisible(false, true, false);
}
} // namespace

// Returns the last text element handled, or null if there was none. Matches of other types are
// skipped; without `all` only one match is tried, so a non-text one means nothing is set.
UITextBase* UIElement::SetTextOfNamedElements(const char* name, const char* text, bool all)
{
    NameString wanted;
    wanted.Set(name);
    Dynarray<UIElement*> matches;
    if (all)
        FindAllElementsByName(wanted, matches);
    else if (UIElement* match = FindElementByNameString(wanted))
        matches.Add(match);
    UITextBase* last = nullptr;
    for (UIElement* element : matches)
    {
        if (!element->IsUITextBase())
            continue;
        auto* textElement = static_cast<UITextBase*>(element);
        ShowTextOn(*textElement, text);
        last = textElement;
    }
    return last;
}
