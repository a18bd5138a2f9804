// The closing panel's summary of the run: which summary shows, its lines'
// texts and their staggered fades.
#include "game/ui/menus/DravonUIPanelTheEnd.h"

#include "game/content/DravonCustomEndingDef.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <cstdio>

namespace DravonUIPanelTheEndSummaryFile
{
// Accepting a null root lets FillSummary run without one: the source is then null, no text is
// filled and no element is switched.
UIElement* FindIn(UIElement* root, const char* name)
{
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

// The key the text's recipe holds (empty without a text recipe).
NameString RecipeKey(const UITextBase& text)
{
    const auto* recipe = dynamic_cast<const UITextRecipe*>(text.GetRecipe());
    return recipe != nullptr ? recipe->m_text : NameString();
}

bool IsFirstStory(const NameString& timeline)
{
    return timeline == NameString(DravonUIPanelTheEnd::kFirstStoryTimeline);
}
} // namespace DravonUIPanelTheEndSummaryFile

DravonUIPanelTheEnd::RunResult DravonUIPanelTheEnd::CurrentRunResult()
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    RunResult run;
    run.timeline = GetDravonGameDelegate().GetTimelineName();
    run.victory = campaign.IsVictory();
    run.escaped = campaign.IsEscaped();
    run.alternateVictory = campaign.IsZK1AlternateVictory();
    run.customEnding = campaign.GetCustomEnding();
    return run;
}

// The order of the tests is the rule: a custom ending beats everything, and the escaped and
// alternate results count only for a won run. A run that escaped without victory therefore gets a
// defeat summary, and one with victory, escape and alternate victory gets "ESCAPED".
const char* DravonUIPanelTheEnd::ChooseSummarySource(const RunResult& run)
{
    const bool firstStory = DravonUIPanelTheEndSummaryFile::IsFirstStory(run.timeline);
    if (run.customEnding != nullptr)
        return kCustomElement;
    if (!run.victory)
        return firstStory ? kFirstStoryDefeatElement : kDefeatElement;
    if (run.escaped)
        return kEscapedElement;
    if (run.alternateVictory)
        return kSuicideElement;
    return firstStory ? kFirstStoryVictoryElement : kVictoryElement;
}

void DravonUIPanelTheEnd::FillSummary()
{
    using namespace DravonUIPanelTheEndSummaryFile;
    UIElement* root = GetRootElement();
    const RunResult run = CurrentRunResult();
    const bool firstStory = IsFirstStory(run.timeline);
    const char* sourceName = ChooseSummarySource(run);
    UIElement* source = FindIn(root, sourceName);

    m_summaryTexts.Clear();
    const i32 day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    // A missing number is skipped, not taken as the end, so a layout with texts 1 and 3 but no 2
    // still shows both.
    for (i32 n = 1; source != nullptr && n <= kMaxSummaryTexts; ++n)
    {
        char name[32];
        std::snprintf(name, sizeof(name), kSummaryTextFormat, n);
        UIElement* found = source->FindElementByName(name);
        if (found == nullptr || !found->IsUITextBase())
            continue;
        auto* text = static_cast<UITextBase*>(found);
        // Lines start fully transparent; PlayOpenSound brings them in later.
        text->SetColor(0.0f, 0.0f, 0.0f, 0.0f);
        NameString key;
        if (run.customEnding != nullptr)
        {
            const DynarraySafe<NameString>& keys = run.customEnding->m_texts;
            // Numbers count from 1 and keys from 0. With three keys, text 3 takes keys[2], while
            // text 4 is emptied and left out of m_summaryTexts, so it uses up no time in the
            // fades.
            if (n > keys.Size())
            {
                text->SetText("");
                continue;
            }
            key = keys[n - 1];
        }
        else
        {
            key = RecipeKey(*text);
        }
        StringReplacementContainer replacements;
        replacements.Add("DayOfWar", day);
        // Attached before the text is set, so the day is available when the key is resolved.
        text->SetReplacementContainer(&replacements);
        text->SetLocalizedText(key.c_str());
        m_summaryTexts.Add(SafePointer<UIElement>(text));
    }

    // Exactly one summary shows.
    const char* candidates[] = {kCustomElement, firstStory ? kFirstStoryDefeatElement : kDefeatElement,
                                kEscapedElement, kSuicideElement,
                                firstStory ? kFirstStoryVictoryElement : kVictoryElement};
    // The list picks its victory and defeat names by the same first story test as
    // ChooseSummarySource, so the source is among them. If the source was not found, each
    // candidate that exists is hidden.
    for (const char* candidate : candidates)
    {
        if (UIElement* element = FindIn(root, candidate))
            element->SetVisible(element == source);
    }
}

// Queues a wait, a fade in and a fade out on each line. The third line has index 2: it waits 8
// seconds, is fully visible at 10 and gone at 11.
void DravonUIPanelTheEnd::PlayOpenSound()
{
    i32 index = 0;
    for (const SafePointer<UIElement>& entry : m_summaryTexts)
    {
        UIElement* text = entry.Get();
        if (text == nullptr)
            continue;
        // White is the target colour unless the recipe's "Color" replaces it.
        Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
        text->LoadRecipeLinearColorProperty(colour, "Color", nullptr);
        text->Wait(kLineStepSeconds * static_cast<float>(index));
        text->ChangeLinearColor(kLineFadeInSeconds, colour, UIACTIONFLAG_HALFSINESLOW);
        text->ChangeLinearColor(kLineFadeOutSeconds, Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                UIACTIONFLAG_HALFSINESLOW);
        // Counted only for elements that still exist, so a vanished line leaves no four second
        // gap.
        ++index;
    }
}
