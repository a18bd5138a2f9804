// The quest window's request for its content (event 293).
#include "core/log/GameConsole.h"
#include "game/characters/DravonNPCDialogueServices.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelParams.h"

namespace
{
// Entry flags of the intro's diary entry.
constexpr u32 kNPCSpeechQuestIntroEntryFlags = 1;
} // namespace

void DravonNPCSpeechQuest::FillWindowInfo(void* params)
{
    // The cast is unchecked: the caller must pass the quest window's parameters, already matched
    // to this quest's id.
    auto* window = static_cast<DravonUIPanelNPCSpeechWindowParams*>(params);
    DravonNPCSpeechQuestConfig& config = *m_questConfig;
    window->m_windowData = &config.m_data;
    // Set before any demand is examined, because during a scavenge the demands are paid from this
    // user's equipment.
    config.m_data.m_questUser = window->m_user;

    const NameString& event = config.m_eventOnIntroDialogue;
    const NameString& group = config.m_eventGroupOnIntroDialogue;
    if (!event.IsEmpty())
    {
        if (group.IsEmpty())
        {
            GameConsole::PrintMessage(0, kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %.200s",
                                      event.c_str());
            m_alreadySpoken = true;
            return;
        }
        DravonDiary& diary = GetDravonDiary();
        // A negative count means the event is not in the diary yet; 0 or more skips the entry, so
        // reopening the window adds no duplicate.
        if (diary.GetDaysFromEvent(group, event) < 0)
        {
            // The entry goes to the quest's user, or to the first dweller when that reference is
            // empty.
            DravonGameEntity* character = m_questUserEntity.Get();
            if (character == nullptr)
                character = GetDravonNPCDialogueServices().GetFirstDweller();
            diary.AddQuestEntry(character, group, event, kNPCSpeechQuestIntroEntryFlags);
        }
    }
    m_alreadySpoken = true;
}
