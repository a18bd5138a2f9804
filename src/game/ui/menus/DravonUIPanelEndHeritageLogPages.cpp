/*
 * Finds the elements of the two heritage pages, collects and sorts the items each page lists, and
 * fills the pins for each display. SetPage is the entry: it resets the shared timer, phase and
 * lists, collects the page's records and shows the first display, or moves on when there is
 * nothing to show. Each later call of ShowNextHeritages continues from the page's nextIndex. On
 * the lost page it also notes which pins were filled, and RevealNextLostPin follows that record.
 * BindPages has to run first, as the displays write to the elements it stores.
 */
#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// The two pages of the heritage log: their elements, their lists and what
// each display puts on them.

namespace DravonUIPanelEndHeritageLogPages
{
constexpr const char* kUniquePageName = "HERITAGE_SUMMARY_P1";
constexpr const char* kLostPageName = "HERITAGE_SUMMARY_P2";
constexpr const char* kMainDescriptionName = "MAIN_DESCRIPTION";
// Used in two ways: as an element looked up on each page and as the sub-recipe the picture frames
// are made from. Both must carry this name.
constexpr const char* kMatrixName = "HERITAGE_MATRIX";
constexpr const char* kSlideName = "SLIDE";
constexpr const char* kTitleName = "HERITAGE_TITLE";
constexpr const char* kDescriptionName = "HERITAGE_DESCRIPTION";
constexpr const char* kPictureName = "ItemPicture";
constexpr const char* kUniquePinNames[DravonUIPanelEndHeritageLog::kUniquePins] = {"PIN_01", "PIN_02",
                                                                                   "PIN_03", "PIN_04"};
constexpr const char* kLostPinNames[DravonUIPanelEndHeritageLog::kLostPins] = {"PIN_1", "PIN_2", "PIN_3"};

// The element `name` below `parent`, or null with the error line naming
// both (`parentName` stands for a parent that is itself missing).
UIElement* FindRequired(UIElement* parent, const char* parentName, const char* name)
{
    // A missing parent counts as a missing element, so one absent page logs a line for itself and
    // one for each element looked up below it.
    UIElement* found = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    if (found == nullptr)
        GameConsole::PrintErrorMessage(kChannelGeneral, "Error, can't find element \"%s\" in \"%s\"", name,
                                       parentName);
    return found;
}

// Copies of the page's frame recipe into each pin: the frame whose
// "ItemPicture" later takes a photograph.
template <size_t N> void AddPictureFrames(UIElement* page, std::array<SafePointer<UIElement>, N>& pins)
{
    if (page == nullptr)
        return;
    for (SafePointer<UIElement>& pin : pins)
    {
        UIElement* target = pin.Get();
        if (target == nullptr)
            continue;
        // Each pin gets an instance of its own, made from the page's recipe but attached to the
        // pin, so that SetPhotograph can find "ItemPicture" by searching below the pin.
        if (UIElement* frame = UIElement::CreateElementFromSubRecipe(page, kMatrixName))
        {
            frame->SetVisible(true);
            target->AddChild(frame);
        }
    }
}

void SetKey(UIElement* element, const NameString& key)
{
    // The type test guards the cast: an element that is missing or is not a text is left as it is.
    if (element != nullptr && element->IsUITextBase())
        static_cast<UITextBase*>(element)->SetLocalizedText(key.c_str());
}

// The entry's photograph in the pin's "ItemPicture".
void SetPhotograph(UIElement* pin, const DravonHeritageEntry& entry)
{
    UIElement* found = pin != nullptr ? pin->FindElementByName(kPictureName) : nullptr;
    // Without a picture element the pin keeps its frame and texts; the callers do not depend on
    // the photograph being set.
    if (found == nullptr || !found->IsUIPicture())
        return;
    auto* picture = static_cast<UIPicture*>(found);
    picture->SetTexture(entry.m_artImageTextureName.c_str());
    picture->SetTextureTileVec(entry.m_artImageTextureTileData);
}

void Hide(UIElement* element)
{
    if (element != nullptr)
        element->SetVisible(false);
}

float ValueOf(const DravonEndHeritageRecord& record)
{
    return record.entry != nullptr ? record.entry->m_value : 0.0f;
}

void AddRecord(Dynarray<DravonEndHeritageRecord>& records, i32 state, const DravonHeritageEntry* entry)
{
    DravonEndHeritageRecord record;
    record.state = state;
    record.entry = entry;
    records.Add(record);
}

void SortAll(Dynarray<DravonEndHeritageRecord>& records)
{
    // An empty list passes last = -1, which the sort treats as an empty range.
    SortHeritagesByValue(records, 0, records.Size() - 1);
}

// Sorted by Value and cut to `limit` records.
void SortAndLimit(Dynarray<DravonEndHeritageRecord>& records, i32 limit)
{
    // Sorting has to come before the cut, since the cut drops the tail: Values 5, 1, 3 with a
    // limit of 2 leave 1 and 3. A limit of 0 or less empties the list.
    SortAll(records);
    if (records.Size() > limit)
        ResizeHeritageRecords(records, limit);
}
} // namespace DravonUIPanelEndHeritageLogPages

void SortHeritagesByValue(Dynarray<DravonEndHeritageRecord>& records, i32 first, i32 last)
{
    using DravonUIPanelEndHeritageLogPages::ValueOf;
    // Clamping also covers the recursive calls, which may pass an empty range such as (0, -1).
    first = std::max(first, 0);
    last = std::min(last, records.Size() - 1);
    while (first < last)
    {
        // The middle record is the pivot; it waits at the end while the
        // others are split around its Value.
        std::swap(records[first + (last - first) / 2], records[last]);
        const float pivot = ValueOf(records[last]);
        i32 split = first;
        // Throughout the loop, records from first up to split have a Value no greater than the
        // pivot's, and those from split up to i a greater one. For Values 5, 3, 1 the pivot 3
        // moves to the end (5, 1, 3), the loop gives 1, 5, 3 with split = 1, and the swap after it
        // gives 1, 3, 5. The swaps do not preserve the order of records with equal Values.
        for (i32 i = first; i < last; ++i)
        {
            if (ValueOf(records[i]) <= pivot)
                std::swap(records[i], records[split++]);
        }
        std::swap(records[split], records[last]);
        // The pivot is now in its final place and is left out of both sides. The shorter side, at
        // most half of the range, is sorted by recursion, and the loop goes on with the longer
        // one.
        if (split - first < last - split)
        {
            SortHeritagesByValue(records, first, split - 1);
            first = split + 1;
        }
        else
        {
            SortHeritagesByValue(records, split + 1, last);
            last = split - 1;
        }
    }
}

void ResizeHeritageRecords(Dynarray<DravonEndHeritageRecord>& records, i32 count)
{
    if (count < 0)
        count = 0;
    // Grow takes the number of records to add, not the new size: going from 2 to 5 passes 3.
    if (count > records.Size())
        records.Grow(count - records.Size(), true);
    else
        records.SetSize(count);
}

void DravonUIPanelEndHeritageLog::BindPages(UIElement* root)
{
    using namespace DravonUIPanelEndHeritageLogPages;
    const char* rootName = root != nullptr ? root->GetName().c_str() : "HERITAGE";

    UniquePage& unique = m_unique;
    // The page roots are looked up before the elements inside them, because each result is the
    // parent of the next searches.
    unique.root = FindRequired(root, rootName, kUniquePageName);
    unique.mainDescription = FindRequired(unique.root.Get(), kUniquePageName, kMainDescriptionName);
    unique.matrix = FindRequired(unique.root.Get(), kUniquePageName, kMatrixName);
    unique.slide = FindRequired(unique.root.Get(), kUniquePageName, kSlideName);
    unique.title = FindRequired(unique.slide.Get(), kSlideName, kTitleName);
    unique.description = FindRequired(unique.slide.Get(), kSlideName, kDescriptionName);
    for (i32 i = 0; i < kUniquePins; ++i)
        unique.pins[i] = FindRequired(unique.slide.Get(), kSlideName, kUniquePinNames[i]);

    LostPage& lost = m_lost;
    lost.root = FindRequired(root, rootName, kLostPageName);
    lost.mainDescription = FindRequired(lost.root.Get(), kLostPageName, kMainDescriptionName);
    lost.matrix = FindRequired(lost.root.Get(), kLostPageName, kMatrixName);
    lost.slide = FindRequired(lost.root.Get(), kLostPageName, kSlideName);
    // These pins are searched for below the page root, whereas those of the unique page are
    // searched for below its slide.
    for (i32 i = 0; i < kLostPins; ++i)
        lost.pins[i] = FindRequired(lost.root.Get(), kLostPageName, kLostPinNames[i]);

    // Needs the pins found above; a pin that is missing gets no frame.
    AddPictureFrames(unique.root.Get(), unique.pins);
    AddPictureFrames(lost.root.Get(), lost.pins);
}

void DravonUIPanelEndHeritageLog::SetPage(i32 page)
{
    using namespace DravonUIPanelEndHeritageLogPages;
    m_page = page;
    m_timer = kBlackSeconds;
    m_phase = kPhaseBlack;
    m_done = false;
    // Both lists are emptied whichever page starts, so neither page can show records left from an
    // earlier run.
    m_unique.heritages.Clear();
    m_unique.nextIndex = 0;
    m_lost.heritages.Clear();
    m_lost.nextIndex = 0;

    // May be null. Both collectors then add nothing, so page 0 passes to page 1 and page 1 closes
    // the panel.
    const DravonHeritageTimeline* timeline = GetDravonHeritageManager().GetHeritageTimeline();
    const NameString noText;
    if (page == kPageUnique)
    {
        CollectUniqueHeritages(timeline);
        if (m_unique.heritages.IsEmpty())
        {
            GameConsole::PrintMessage(
                2, kChannelGeneral,
                "[DravonUIPanelEndHeritageLog] Attempt SetState STATE_SHOW_UNIQUE_HERITAGES "
                "but SummaryP1.Heritages.Size() == 0, --> NextState ");
            SetPage(kPageLost);
            // The nested call has already set up page 1 or closed the panel; going on would put
            // page 0's elements on top of that.
            return;
        }
        if (UIElement* shown = m_unique.root.Get())
            shown->SetVisible(true);
        Hide(m_lost.root.Get());
        if (UIElement* fade = m_fade.Get())
            fade->BlendOutAndHide(kFadeSeconds, UIACTIONFLAG_INVHALFSINE);
        SetKey(m_unique.mainDescription.Get(), timeline != nullptr ? timeline->m_endlogStandardText : noText);
        SortAll(m_unique.heritages);
        ShowNextHeritages();
        return;
    }

    CollectLostHeritages(timeline);
    // Runs before the test below because it sets pinsFilled. That count can be 0 with a list that
    // is not empty, when none of the page's pins were found.
    ShowNextHeritages();
    if (m_lost.heritages.IsEmpty() || m_lost.pinsFilled == 0)
    {
        GameConsole::PrintMessage(
            2, kChannelGeneral,
            "[DravonUIPanelEndHeritageLog] Attempt SetState STATE_SHOW_DESTROYED_HERITAGES "
            "but SummaryP2.Heritages.Size() == 0 || PinsToShow == 0, --> NextState ");
        Close(nullptr);
        return;
    }
    Hide(m_unique.root.Get());
    if (UIElement* shown = m_lost.root.Get())
        shown->SetVisible(true);
    if (UIElement* fade = m_fade.Get())
        fade->BlendOutAndHide(kFadeSeconds, UIACTIONFLAG_INVHALFSINE);
    SetKey(m_lost.mainDescription.Get(), timeline != nullptr ? timeline->m_endlogDestroyedText : noText);
    // The first filled pin appears together with the page, without a blend of its own, so the
    // reveal goes on from the second. Index 0 is valid here because pinsFilled is at least 1.
    if (UIElement* first = m_lost.pins[m_lost.filledPins[0]].Get())
        first->SetVisible(true);
    m_lost.nextPinToReveal = 1;
}

void DravonUIPanelEndHeritageLog::CollectUniqueHeritages(const DravonHeritageTimeline* timeline)
{
    using namespace DravonUIPanelEndHeritageLogPages;
    if (timeline == nullptr)
        return;
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    for (const DravonHeritageItem& item : manager.GetItems())
    {
        const DravonHeritageEntry* entry = manager.FindEntryQuietly(item.m_idName);
        // The item's state is recorded but not tested: unique items are listed whether they were
        // kept or lost.
        if (entry != nullptr && entry->m_isUnique)
            AddRecord(m_unique.heritages, item.m_state, entry);
    }
    SortAndLimit(m_unique.heritages, timeline->m_maxEndlogUniqueHeritages);
}

void DravonUIPanelEndHeritageLog::CollectLostHeritages(const DravonHeritageTimeline* timeline)
{
    using namespace DravonUIPanelEndHeritageLogPages;
    if (timeline == nullptr)
        return;
    // Two lists, so that each kind is cut by its own limit and neither can crowd out the other.
    // With limits of 3 and 2, five destroyed items and one otherwise lost give 3 + 1 = 4 records.
    Dynarray<DravonEndHeritageRecord> destroyed;
    Dynarray<DravonEndHeritageRecord> otherwiseLost;
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    for (const DravonHeritageItem& item : manager.GetItems())
    {
        const DravonHeritageEntry* entry = manager.FindEntryQuietly(item.m_idName);
        if (entry == nullptr || entry->m_isUnique || entry->m_endLogNotUseInDestroyedScreen)
            continue;
        const u32 state = static_cast<u32>(item.m_state);
        if (state == kHeritageStateDestroyed)
            AddRecord(destroyed, item.m_state, entry);
        else if (state != kHeritageStateDefault && state != kHeritageStateSecure)
            AddRecord(otherwiseLost, item.m_state, entry);
    }
    SortAndLimit(destroyed, timeline->m_maxEndlogBurnedHeritages);
    SortAndLimit(otherwiseLost, timeline->m_maxEndlogOtherDestroyedHeritages);
    m_lost.heritages.Append(destroyed.begin(), destroyed.Size());
    m_lost.heritages.Append(otherwiseLost.begin(), otherwiseLost.Size());
    // The appended lists are each in order but not as a whole; this sort mixes the two kinds by
    // Value.
    SortAll(m_lost.heritages);
}

void DravonUIPanelEndHeritageLog::ShowNextHeritages()
{
    if (m_page == kPageUnique)
        ShowNextUniqueHeritage();
    else
        ShowNextLostHeritages();
}

void DravonUIPanelEndHeritageLog::ShowNextUniqueHeritage()
{
    using namespace DravonUIPanelEndHeritageLogPages;
    UniquePage& page = m_unique;
    // Past the end, the texts, the pin and followUpKey stay as the last item left them.
    if (page.nextIndex >= page.heritages.Size())
    {
        GameConsole::PrintMessage(2, kChannelGeneral,
                                  "[DravonUIPanelEndHeritageLog] SummaryP1.FirstHeritageIndex(%d) >= "
                                  "SummaryP1.Heritages.Size(%d)",
                                  page.nextIndex, page.heritages.Size());
        return;
    }
    const DravonEndHeritageRecord& record = page.heritages[page.nextIndex];
    const DravonHeritageEntry* entry = record.entry;
    const DravonHeritageEndlogRuleEntry* stage = entry != nullptr ? entry->SelectEndLogRule() : nullptr;
    const NameString noText;
    SetKey(page.description.Get(), stage != nullptr ? stage->m_localizedText : noText);
    SetKey(page.title.Get(), entry != nullptr ? entry->m_strName : noText);
    // Replaced for each item, and emptied when the item has no rule or no follow-up text, so that
    // IsFollowUpDue judges the item now on display.
    page.followUpKey = stage != nullptr ? stage->m_localizedTextFuture : noText;
    for (SafePointer<UIElement>& pin : page.pins)
        Hide(pin.Get());
    // The remainder is an index from 0 to 3: a draw of 10 gives 2, which is "PIN_03". If that pin
    // is missing, the item is shown by its texts alone.
    UIElement* pin = page.pins[RandomMWC() % static_cast<u32>(kUniquePins)].Get();
    if (pin != nullptr && entry != nullptr)
    {
        SetPhotograph(pin, *entry);
        pin->SetVisible(true);
    }
    ++page.nextIndex;
}

void DravonUIPanelEndHeritageLog::ShowNextLostHeritages()
{
    using namespace DravonUIPanelEndHeritageLogPages;
    LostPage& page = m_lost;
    page.nextPinToReveal = 0;
    page.pinsFilled = 0;
    if (UIElement* slide = page.slide.Get())
        slide->SetVisible(true);
    const NameString noText;
    const DravonHeritageTimeline* timeline = GetDravonHeritageManager().GetHeritageTimeline();
    for (i32 slot = 0; slot < kLostPins; ++slot)
    {
        UIElement* pin = page.pins[slot].Get();
        // A missing pin uses up no record; the next pin present takes it.
        if (pin == nullptr)
            continue;
        // Hidden before the list is checked, so pins left over in the last fill do not keep the
        // items of the one before. With four items and three pins, the second fill uses one pin
        // and leaves two hidden.
        pin->SetVisible(false);
        if (page.nextIndex >= page.heritages.Size())
            continue;
        const DravonEndHeritageRecord& record = page.heritages[page.nextIndex];
        const bool destroyed = static_cast<u32>(record.state) == kHeritageStateDestroyed;
        const NameString& text = timeline == nullptr ? noText
                                 : destroyed         ? timeline->m_destroyedBurnedText
                                                     : timeline->m_destroyedOtherText;
        SetKey(pin->FindElementByName(kTitleName),
               record.entry != nullptr ? record.entry->m_strName : noText);
        SetKey(pin->FindElementByName(kDescriptionName), text);
        if (record.entry != nullptr)
            SetPhotograph(pin, *record.entry);
        ++page.nextIndex;
        // Stores the slot, not the record: without "PIN_2", two items give filledPins 0 and 2 and
        // pinsFilled 2. The count cannot exceed the number of slots, so the index stays within the
        // array.
        page.filledPins[page.pinsFilled] = slot;
        ++page.pinsFilled;
    }
}

void DravonUIPanelEndHeritageLog::RevealNextLostPin()
{
    LostPage& page = m_lost;
    // Once the filled pins are used up, further calls do nothing.
    if (page.nextPinToReveal < 0 || page.nextPinToReveal >= page.pinsFilled)
        return;
    if (UIElement* pin = page.pins[page.filledPins[page.nextPinToReveal]].Get())
    {
        // Made fully transparent first, so the blend starts from nothing instead of from the alpha
        // an earlier display left.
        pin->SetLinearColor(1.0f, 1.0f, 1.0f, 0.0f);
        pin->ShowAndBlendIn(kFadeSeconds, UIACTIONFLAG_INVHALFSINE);
    }
    // Advances even when the pin's element no longer exists, so the reveal cannot get stuck on it.
    ++page.nextPinToReveal;
}

UIElement* DravonUIPanelEndHeritageLog::CurrentSlide() const
{
    // Null when the slide was not found at Bind, so callers have to test the result.
    return m_page == kPageUnique ? m_unique.slide.Get() : m_lost.slide.Get();
}

bool DravonUIPanelEndHeritageLog::IsFollowUpDue() const
{
    // A query that changes nothing: it holds while the run's follow-up is still pending, page 0 is
    // current and the item last shown there has a follow-up text.
    return m_followUpPending && m_page == kPageUnique && !m_unique.followUpKey.IsEmpty();
}
