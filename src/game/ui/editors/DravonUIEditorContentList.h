#pragma once

class UIElement;

// The steps the content panels' lists share (the load dialog, the modding
// centre, the translations, the workshop item select and the upload): one
// "CONTENT_BUTTON" per entry made from the list's sub-recipe, one button
// selected at a time, and the list laid out again with its scroll pane.
// Every element argument may be null: the step then does nothing. Main
// thread only.

// A new "CONTENT_BUTTON" from the sub-recipe of `list`, not yet added to
// it. Null when the recipe has none, or when what it makes is no button
// (that element is released).
UIElement* CreateContentListButton(UIElement* list);

// What UnselectOtherListButtons does to each other button besides
// unselecting it, for the panels whose recipes want more than that.
struct ListButtonRelease
{
    // Before unselecting: its running actions removed (on every channel).
    bool removeActions = false;
    // After: the preset "ENABLED" applied (time 0, flags 0).
    bool enabledPreset = false;
    // The removal and the preset reach its descendants too.
    bool descendants = false;
    // The preset sets every value it holds; off, only the ones it lists.
    bool allProperties = true;
};

// Every child of `list` other than `keep` unselected, with `release`'s
// extra steps. `keep` itself is left as it is.
void UnselectOtherListButtons(UIElement* list, const UIElement* keep, const ListButtonRelease& release = {});

// When `element` is a scroll pane: its scroll position and total size
// brought up to date with its content.
void RefreshScrollPane(UIElement* element);

// `list`, when it is a layout, laid out again, then its parent's scroll
// pane refreshed when the parent is one.
void RelayoutContentList(UIElement* list);
