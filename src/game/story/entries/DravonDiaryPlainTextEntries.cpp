/*
 * Implements entries that carry their own title and description keys, along with quest, item and
 * dilemma variants. Day-log output goes through FormatText, and the configuration entry supplies a
 * replacement where an entry's own text is empty or a quest calls for it. The m_showInDayLog
 * switch silences the plain text entry completely, leaving out unchanged.
 */
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include "game/story/DravonStoryEventConfigEntry.h"

static const RTTIRegistration<DravonDiaryEntryPlainText> s_diaryEntryPlainTextRegistration;
static const RTTIRegistration<DravonDiaryEntryQuest> s_diaryEntryQuestRegistration;
static const RTTIRegistration<DravonDiaryEntryPlainTextWithItems> s_diaryEntryPlainTextWithItemsRegistration;
static const RTTIRegistration<DravonDiaryEntryDillema> s_diaryEntryDillemaRegistration;

// ---- Plain text ----
void DravonDiaryEntryPlainText::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryPlainText>& builder)
{
    builder.Add("Title", &DravonDiaryEntryPlainText::m_title);
    builder.Add("Description", &DravonDiaryEntryPlainText::m_description);
}

DravonDiaryEntryPlainText::DravonDiaryEntryPlainText(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryPlainText::WriteDayLogTitle(Dynarray<unichar>& out) const
{
    if (m_showInDayLog)
        FormatText(m_title, out, false);
}

// Returns the configuration's title key, not m_title, which WriteDayLogTitle prints. The key is
// empty when the entry is hidden or has no configuration.
NameString DravonDiaryEntryPlainText::GetDayLogTitleKey() const
{
    const DravonStoryEventConfigEntry* config = GetConfigEntry();
    return m_showInDayLog && config != nullptr ? config->GetDayLogLocalizedTitle() : NameString();
}

void DravonDiaryEntryPlainText::WriteDayLogText(Dynarray<unichar>& out) const
{
    if (!m_showInDayLog)
        return;
    // The size is remembered because out may already hold other text. Starting from 10 units, an
    // empty description ends at 11 and is cut back to 10, so its zero does not end up in front of
    // the replacement text.
    const i32 before = out.Size();
    FormatText(m_description, out, false);
    // Only the zero unit came: the description's text is empty, so the
    // configuration's day-log text stands in for it.
    if (out.Size() != before + 1)
        return;
    (void)out.SetSize(before);
    const DravonStoryEventConfigEntry* config = GetConfigEntry();
    if (config != nullptr)
        FormatText(config->GetDayLogLocalizedText(), out, false);
}
// ---- End of plain text ----

void DravonDiaryEntryQuest::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryQuest>& builder)
{
    (void)builder;
}

// The scavenge flag is added to whatever the caller passes, so every quest entry starts with it.
DravonDiaryEntryQuest::DravonDiaryEntryQuest(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

// A major shelter quest takes its title from the configuration, and that path does not look at
// m_showInDayLog. Other quests, and those whose configured title is empty, use the plain text
// title, which does.
void DravonDiaryEntryQuest::WriteDayLogTitle(Dynarray<unichar>& out) const
{
    constexpr u32 kMajorShelter = DRAVON_DIARYFLAG_TYPE_SHELTER | DRAVON_DIARYFLAG_TYPE_MAJOR;
    const DravonStoryEventConfigEntry* config = GetConfigEntry();
    // Comparing with the full mask requires both bits; a plain non-zero test would also accept a
    // quest that is only major or only shelter.
    if ((m_flags & kMajorShelter) == kMajorShelter && config != nullptr &&
        !config->GetDayLogLocalizedTitle().IsEmpty())
    {
        FormatText(config->GetDayLogLocalizedTitle(), out, false);
        return;
    }
    DravonDiaryEntryPlainText::WriteDayLogTitle(out);
}

void DravonDiaryEntryPlainTextWithItems::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryPlainTextWithItems>& builder)
{
    // Only Items is registered here, beside whatever the base class registers for itself.
    builder.Add("Items", &DravonDiaryEntryPlainTextWithItems::m_items);
}

DravonDiaryEntryPlainTextWithItems::DravonDiaryEntryPlainTextWithItems(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDillema::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDillema>& builder)
{
    // The same two field names as in the plain text entry, registered here for this class's own
    // type.
    builder.Add("Title", &DravonDiaryEntryDillema::m_title);
    builder.Add("Description", &DravonDiaryEntryDillema::m_description);
}

// Passes the flags on as given, where the quest constructor adds one.
DravonDiaryEntryDillema::DravonDiaryEntryDillema(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}
