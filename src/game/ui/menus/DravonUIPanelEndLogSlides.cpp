// The end log's diary photographs: where each one lies on the slide and
// what it shows.
#include "game/ui/menus/DravonUIPanelEndLog.h"

#include "core/random/RandomMWC.h"
#include "game/config/DravonTextureData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

namespace DravonUIPanelEndLogSlidesFile
{
// The jitter away from the slide's middle and the tilt, in layout units and
// degrees: a draw modulo the range, plus the least value.
constexpr u32 kJitterRange = 20;
// A remainder of 0 to 19 plus this gives a jitter of 50 to 69 units, in whole steps.
constexpr u32 kJitterLeast = 50;
constexpr u32 kTiltRange = 10;
// Likewise the tilt is 5 to 14 degrees; the side the photograph lies on decides its sign.
constexpr u32 kTiltLeast = 5;

// Gives null both for a missing element and for one that is not a text, which ShowText accepts.
// The element searched must not be null.
UITextBase* FindText(UIElement* element, const char* name)
{
    UIElement* found = element->FindElementByName(name);
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}

// The text shows `text` (empty when it holds nothing).
void ShowText(UITextBase* text, const Dynarray<unichar>& units)
{
    if (text == nullptr)
        return;
    // IsEmpty is asked first because an empty array has no first unit to read.
    if (units.IsEmpty() || units[0] == 0)
        text->SetText("");
    else
        text->SetTextUnicharPtr(units.Data);
}
} // namespace DravonUIPanelEndLogSlidesFile

void DravonUIPanelEndLog::LayoutDiaryEntries(const DynarraySafe<const DravonDiaryEntry*>& entries)
{
    using namespace DravonUIPanelEndLogSlidesFile;
    // Starts past the slide's height, so the first photograph comes in from below: a height of
    // 1000 puts it at 1200.
    float cursor = m_slideHeight + kSlideStartMargin;
    bool left = true;
    UIElement* slide = m_slide.Get();
    for (const DravonDiaryEntry* entry : entries)
    {
        // A skipped entry moves neither the cursor nor the side, so it leaves no gap and the
        // alternation holds.
        if (entry == nullptr || slide == nullptr)
            continue;
        UIElement* element = UIElement::CreateElementFromSubRecipe(slide, kEntrySubRecipe);
        if (element == nullptr)
            continue;
        const float jitter = static_cast<float>(RandomMWC() % kJitterRange + kJitterLeast);
        // The jitter is the gap to the middle on either side. With a slide 1000 wide, an entry 300
        // wide and a jitter of 60, a left photograph spans 140 to 440 and a right one starts at
        // 560.
        const float x = left ? m_slideWidth * 0.5f - m_entryWidth - jitter : m_slideWidth * 0.5f + jitter;
        element->SetPosition(x, cursor, 0.0f);
        const float tilt = static_cast<float>(RandomMWC() % kTiltRange + kTiltLeast);
        if (UIElement* rotation = element->FindElementByName(kRotationElement))
            rotation->SetRotation(0.0f, 0.0f, left ? -tilt : tilt);
        // For an entry height of 200 the step is 190 after a left photograph and 210 after a right
        // one, so a pair takes exactly two heights.
        cursor += left ? m_entryHeight - kEntrySpacing : m_entryHeight + kEntrySpacing;
        slide->AddChild(element);
        FillDiaryEntry(*entry, element);
        left = !left;
    }
    m_layoutCursor = cursor;
    m_scrollVelocity = GetEndLogVelocity(GetDravonGameDelegate().GetTimelineName());
    // A cursor of 2100 at a velocity of 70 gives 30 seconds. GetEndLogVelocity returns only
    // positive speeds, so the divisor is not zero.
    m_remainingScrollTime = cursor / m_scrollVelocity;
}

void DravonUIPanelEndLog::FillDiaryEntry(const DravonDiaryEntry& entry, UIElement* element)
{
    using namespace DravonUIPanelEndLogSlidesFile;
    if (element == nullptr)
        return;
    Dynarray<unichar> units;
    entry.WriteEndLogTitle(units);
    ShowText(FindText(element, kTitleElement), units);
    // The array is used again for the text, so nothing of the title may stay in it.
    units.Clear();
    entry.WriteEndLogText(units);
    ShowText(FindText(element, kDescriptionElement), units);

    UIElement* picture = element->FindElementByName(kPictureElement);
    if (picture != nullptr && picture->IsUIPicture())
    {
        DravonTextureData data;
        // Without a named texture the picture keeps what its recipe gave it.
        if (entry.GetEndLogPicture(data) && !data.m_textureName.IsEmpty())
        {
            auto* photo = static_cast<UIPicture*>(picture);
            photo->SetTexture(data.m_textureName.c_str());
            photo->SetTextureTileVec(data.m_textureTileData);
        }
    }

    if (UITextBase* time = FindText(element, kTimeElement))
    {
        StringReplacementContainer replacements;
        replacements.Add("Day", static_cast<int>(entry.m_day));
        time->SetReplacementContainer(&replacements);
        time->SetLocalizedText(kDayKey);
    }
}
