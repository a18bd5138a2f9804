/*
 * Decides which extra paragraphs of a scavenge location apply and adds them to its description
 * text. The condition check is shared: AppendAdditionalDescription uses it to build the text,
 * IsAdditionalDescriptionUpdated to tell whether there is news since the last visit. Both look up
 * the location's saved state once and test the entries in list order, asking the diary about
 * events. The overloads taking a pack entry only pass on its name and paragraph list.
 */
#include "game/shelter/DravonLocationAdditionalDescription.h"

#include "core/text/TextBuffer.h"
#include "game/shelter/DravonAditionalLocationDescriptionEntry.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/story/DravonDiary.h"
#include "text/LanguageID.h"
#include "text/LanguageService.h"

namespace
{
// What comes before an appended paragraph: two line breaks and the markup
// that colours the rest of the text.
constexpr unichar kAdditionalDescriptionLead[] = {10,  10,  '|', '#', 'c', 'o', 'l', 'o', 'r',
                                                  '=', 'F', 'F', '3', '8', '0', '0', '|', 0};

// The diary's day count is negative for an event that has not happened, so an event of today, 0
// days ago, counts.
bool AdditionalDescriptionHappened(const NameString& group, const NameString& event)
{
    return GetDravonDiary().GetDaysFromEvent(group, event) >= 0;
}

void AdditionalDescriptionAppendLocalized(Dynarray<unichar>& text, const NameString& key)
{
    LanguageService* language = GetLanguageService();
    const unichar* localized =
        language != nullptr ? language->GetString(key.c_str(), LanguageID(), true, true) : nullptr;
    // Without a language service or a translation nothing is added; the caller has by then already
    // cleared the text or written the lead.
    if (localized != nullptr)
        AppendText(text, localized);
}
} // namespace

bool AdditionalDescriptionApplies(const DravonAditionalLocationDescriptionEntry& entry,
                                  const DravonScavengeLocationState* saved)
{
    const bool happened = AdditionalDescriptionHappened(entry.m_eventGroupName, entry.m_eventName);
    const bool first = entry.m_invertCondition ? !happened : happened;
    bool second = true;
    // InvertCondition turns both tests, so with two events neither may have happened. If the
    // alternate group is set but its event name is empty, the event counts as not happened: a
    // normal entry then never applies, while an inverted one passes this part.
    if (!entry.m_alternateEventGroupName.IsEmpty())
    {
        const bool alternateHappened =
            !entry.m_alternateEventName.IsEmpty() &&
            AdditionalDescriptionHappened(entry.m_alternateEventGroupName, entry.m_alternateEventName);
        second = entry.m_invertCondition ? !alternateHappened : alternateHappened;
    }
    // A minimum of 3 needs a saved state with at least 3 visits; a location without saved state
    // fails any positive minimum.
    const bool visits = entry.m_minCountVisits <= 0 ||
                        (saved != nullptr && static_cast<i64>(saved->m_visitCount) >= entry.m_minCountVisits);
    return first && second && visits;
}

void AppendAdditionalDescription(const NameString& locationName,
                                 const DynarraySafe<DravonAditionalLocationDescriptionEntry>& entries,
                                 Dynarray<unichar>& text)
{
    const DravonScavengeLocationState* saved = GetDravonGlobalState().FindScavengeSceneState(locationName);
    bool appended = false;
    for (const DravonAditionalLocationDescriptionEntry& entry : entries)
    {
        if (entry.m_additionalDescriptionPath.IsEmpty() || !AdditionalDescriptionApplies(entry, saved))
            continue;
        if (!appended)
        {
            // Done once, before the first paragraph that applies, so a text to which nothing is
            // added keeps its ending untouched. The loop takes off several closing zeros if there
            // are that many.
            while (!text.IsEmpty() && text[text.Size() - 1] == 0)
                text.RemoveAt(text.Size() - 1);
        }
        appended = true;
        // Clearing also drops paragraphs added earlier in this loop, so the order of the entries
        // matters: a replacing entry leaves only itself and those after it.
        if (entry.m_replace)
            text.Clear();
        else
            AppendText(text, kAdditionalDescriptionLead);
        AdditionalDescriptionAppendLocalized(text, entry.m_additionalDescriptionPath);
    }
    if (appended)
        text.Add(0);
}

bool IsAdditionalDescriptionUpdated(const NameString& locationName,
                                    const DynarraySafe<DravonAditionalLocationDescriptionEntry>& entries)
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonScavengeLocationState* saved = campaign.FindScavengeSceneState(locationName);
    for (const DravonAditionalLocationDescriptionEntry& entry : entries)
    {
        if (!entry.m_markUpdated || !AdditionalDescriptionApplies(entry, saved))
            continue;
        // Comes before the event's date is looked at, so for a location without saved state any
        // marked paragraph that applies is news, an inverted one included.
        if (saved == nullptr)
            return true;
        const i32 days = GetDravonDiary().GetDaysFromEvent(entry.m_eventGroupName, entry.m_eventName);
        if (days < 0)
            continue;
        // On day 10 an event 3 days ago gives day 7: a last visit on day 6 makes it news, one on
        // day 7 does not. In 64 bits the difference can go below zero instead of wrapping.
        const i64 eventDay = static_cast<i64>(campaign.GetCurrentDay()) - days;
        if (static_cast<i64>(saved->m_visitedOnDay) < eventDay)
            return true;
    }
    return false;
}

void AppendAdditionalDescription(const DravonScavengeLocationEntry& location, Dynarray<unichar>& text)
{
    AppendAdditionalDescription(location.m_name, location.m_additionalDescription, text);
}

bool IsAdditionalDescriptionUpdated(const DravonScavengeLocationEntry& location)
{
    return IsAdditionalDescriptionUpdated(location.m_name, location.m_additionalDescription);
}
