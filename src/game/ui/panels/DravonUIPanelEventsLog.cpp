/*
 * Gathers what the diary recorded since the last report and runs the panel that shows it. Bind
 * finds the elements and resets the saved moment; Open then empties the content and hands the day
 * and time from its params to Report. Report queries the diary, moves the saved moment to now and
 * appends to m_content, so the order of its calls is the order on the page. The saved moment and
 * the carried-over GUIDs link one report to the next.
 */
#include "game/ui/panels/DravonUIPanelEventsLog.h"

#include "app/game/Game.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonGameSetup.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool DravonUIPanelEventsLog::IsTimeline(const char* name)
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName() == NameString(name);
}

DravonUIPanelEventsLog::DravonUIPanelEventsLog()
{
    SetOpenSound(kOpenSoundName);
}

void DravonUIPanelEventsLog::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    // Day 0 lets the first report's own day win the comparison in Report. The time starts one
    // minute past the configured hour, held to 24 at most: an hour of 8 gives 8:01.
    m_lastDay = 0;
    m_lastHour = std::min<u32>(GetDravonMainParams().m_dayBeginHour, 24u);
    m_lastMinute = 1;
    DravonUIPanelController::Bind(screen, root);
    SetOpenSound(kOpenSoundName);
    if (root == nullptr)
        return;
    UIElement* ok = root->FindButtonAndAddCallback(kOkButtonName, this, &DravonUIPanelEventsLog::OnOkClicked,
                                                   UIEVENT_CLICK, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, ok);
    UIElement* content = root->FindElementByName(kContentName);
    // Kept only as a layout, which is what lets Report cast it to UILayout without a second test.
    // The scroll pane below follows the same rule.
    m_content = content != nullptr && content->IsUILayout() ? content : nullptr;
    UIElement* pane = root->FindElementByName(kScrollPaneName);
    if (pane != nullptr && pane->IsUIScrollPane())
    {
        m_scrollPane = pane;
        AddScrollTarget(pane);
    }
    UpdateScrollHint();
}

void DravonUIPanelEventsLog::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // The previous report's lines go before the params are checked, so an Open with other params
    // leaves the content empty.
    if (UIElement* content = m_content.Get())
        content->DeleteChildren();
    if (params == nullptr || std::strcmp(params->GetClassName(), "DravonUIPanelLogParams") != 0)
        return;
    const auto* log = static_cast<const DravonUIPanelLogParams*>(params);
    Report(log->m_day, log->m_hour, log->m_minute, log->m_lateScavenger != 0);
}

void DravonUIPanelEventsLog::Report(i32 day, i32 hour, i32 minute, bool lateScavenger)
{
    // 2.
    if (!lateScavenger)
        m_carriedOver.Clear();

    // 3. A negative day or time reads as 0.
    const u32 askedDay = static_cast<u32>(std::max(day, 0));
    const DravonTime asked(static_cast<u32>(std::max(hour, 0)), static_cast<u32>(std::max(minute, 0)));
    const DravonTime kept(m_lastHour, m_lastMinute);
    // For an asked time on the saved day the later of the two counts: with day 4, 8:01 saved and
    // day 4, 6:30 asked, the query starts at 8:01.
    const u32 fromDay = std::max(m_lastDay, askedDay);
    const DravonTime from = IsEarlier(asked, kept) || asked == kept ? kept : asked;
    DravonDiary& diary = GetDravonDiary();
    DynarraySafe<const DravonDiaryEntry*> entries;
    diary.GetEntriesSince(fromDay, from, entries, 0, true, true);
    m_lastDay = GetDravonGlobalState().GetCurrentDay();
    m_lastHour = GetDravonCurrentDateTime().m_time.m_hours;
    m_lastMinute = GetDravonCurrentDateTime().m_time.m_minutes;
    // Moved to a local first because AddDilemmaBlock adds to m_carriedOver again further down. A
    // GUID the diary no longer knows is dropped; the entries found go to the end of the list.
    DynarraySafe<SimpleGUID> carried(std::move(m_carriedOver));
    for (const SimpleGUID& guid : carried)
        if (const DravonDiaryEntry* entry = diary.FindEntryByEventGUID(guid))
            entries.Add(entry);

    // 4.
    const bool storyTwo = IsTimeline(kStoryTwoTimeline);
    const NameString group(kStoryTwoClimaxGroup);
    const i32 died = diary.GetDaysFromEvent(group, NameString(kStoryTwoCaptiveDied));
    const i32 taken = diary.GetDaysFromEvent(group, NameString(kStoryTwoCaptiveTaken));
    // The dilemma block is tried when both counts are negative or either is 0 or 1. With died at 3
    // and taken at -1 neither holds, so it is left out.
    const bool recent = died == 0 || died == 1 || taken == 0 || taken == 1;
    if (storyTwo && ((died < 0 && taken < 0) || recent))
    {
        if (AddDilemmaBlock(entries, recent))
            AddSeparator();
    }

    // 5.
    if (!(storyTwo && (died == 1 || taken == 1)))
    {
        AddDayTitle(entries, lateScavenger);
        AddEntryLines(entries);
        AddSeparator();
        AddDwellerLines();
        if (!HasDwellers())
            if (UIElement* root = GetRootElement())
                root->Hide();
        if (UIElement* content = m_content.Get())
            static_cast<UILayout*>(content)->Relayout();
        if (UIElement* pane = m_scrollPane.Get())
        {
            auto* scroll = static_cast<UIScrollPane*>(pane);
            scroll->RefreshScrollPosition();
            scroll->UpdateTotalSize();
        }
        UpdateScrollHint();
    }
}

// The cases are tried in a fixed order and the first that fits wins, the gravest entry coming
// last. A quest title comes back in questTitle with an empty key, so the caller has to test
// questTitle first.
NameString DravonUIPanelEventsLog::ChooseDayTitleKey(const DynarraySafe<const DravonDiaryEntry*>& entries,
                                                     bool lateScavenger, Dynarray<unichar>& questTitle) const
{
    const DravonDiaryConfig& config = GetDravonDiaryConfig();
    questTitle.Clear();
    if (GetDravonGlobalState().GetCurrentDay() == 1)
        return config.m_dayLogFirstDayTitle;
    if (GetDravonGlobalState().m_firstDayAfterMemoryHole)
        return config.m_dayLogMemoryHoleTitle;
    if (lateScavenger)
        return config.m_dayLogLateScavengerTitle;
    // The last shown quest entry with a title: the list is latest first.
    for (i32 i = entries.Size() - 1; i >= 0; --i)
    {
        const DravonDiaryEntry* entry = entries[i];
        if (entry == nullptr || entry->GetEntryType() != kKindQuest || !IsShown(*entry))
            continue;
        Dynarray<unichar> title;
        entry->WriteDayLogTitle(title);
        if (!title.IsEmpty())
        {
            questTitle = std::move(title);
            return NameString();
        }
    }
    // Entries count here whether shown or not. A shelter attack (2) and a trauma without the major
    // flag (1) give 2, the third title; with none of these kinds the grade stays 0. A config with
    // too few titles gives an empty key.
    u32 severity = 0;
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr)
            continue;
        const u32 kind = entry->GetEntryType();
        u32 grade = 0;
        if (kind == kKindDwellerDied || kind == kKindDeathStamp ||
            (kind == kKindTraumaEffect && (entry->m_flags & DRAVON_DIARYFLAG_TYPE_MAJOR) != 0))
            grade = 3;
        else if (kind == kKindShelterAttacked)
            grade = 2;
        else if (kind == kKindTraumaEffect)
            grade = 1;
        severity = std::max(severity, grade);
    }
    if (severity < static_cast<u32>(config.m_dayLogTitles.Size()))
        return config.m_dayLogTitles[static_cast<i32>(severity)];
    return NameString();
}

void DravonUIPanelEventsLog::AddDayTitle(const DynarraySafe<const DravonDiaryEntry*>& entries,
                                         bool lateScavenger)
{
    UIElement* content = m_content.Get();
    if (content == nullptr)
        return;
    Dynarray<unichar> questTitle;
    const NameString key = ChooseDayTitleKey(entries, lateScavenger, questTitle);
    UIElement* line = UIElement::CreateElementFromSubRecipe(content, kDayTitleName);
    if (line == nullptr)
        return;
    UIElement* found = line->FindElementByName(kTitleName);
    if (found != nullptr && found->IsUITextBase())
    {
        auto* title = static_cast<UITextBase*>(found);
        if (!questTitle.IsEmpty())
            title->SetTextUnicharPtr(questTitle.Data);
        else
            title->SetLocalizedText(key.c_str());
    }
    if (line->IsUILayout())
        static_cast<UILayout*>(line)->Relayout();
    content->AddChild(line);
}

void DravonUIPanelEventsLog::Update()
{
    if (!HasDwellers())
        Close(nullptr);
    DravonUIPanelController::Update();
}

void DravonUIPanelEventsLog::ProcessInput()
{
    // The base input may end this panel, so a weak pointer watches it: m_scrollPane is a member
    // and must not be read once the panel is gone.
    SafePointer<DravonUIPanelController> self(this);
    DravonUIPanelController::ProcessInput();
    if (!self)
        return;
    ScrollByPadStick(m_scrollPane.Get(), kStickScrollSpeed);
}

void DravonUIPanelEventsLog::OnChildPanelClosed(DravonUIPanelResult* result)
{
    (void)result;
    // With no dwellers Update closes the panel, so there is no look to restore. Otherwise the null
    // preset with the reset flag undoes the darkening applied by AddEntryLines.
    if (!HasDwellers())
        return;
    if (UIElement* root = GetRootElement())
        root->ApplyRecipePreset(nullptr, false, 0.0f, UIACTIONFLAG_RESETIFNOPRESET);
}

void DravonUIPanelEventsLog::OnInputModeChanged(u32 mode)
{
    DravonUIPanelController::OnInputModeChanged(mode);
    UpdateScrollHint();
}

void DravonUIPanelEventsLog::UpdateScrollHint()
{
    ShowScrollHint(kScrollHintName, kGamepadScrollHint, kPointerScrollHint);
}

bool DravonUIPanelEventsLog::HasDwellers() const
{
    const DravonScene* scene = GetRunningDravonScene();
    // No running scene counts as no dwellers, so Update closes the panel then as well.
    return scene != nullptr && scene->GetDwellerCount() > 0;
}

void DravonUIPanelEventsLog::OnOkClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* log = dynamic_cast<DravonUIPanelEventsLog*>(target))
        log->Close(nullptr);
}

void DravonUIPanelEventsLog::OnMajorEventsShown(SafePointerRoot* target, DravonUIPanelResult* result)
{
    auto* log = dynamic_cast<DravonUIPanelEventsLog*>(target);
    if (log == nullptr)
        return;
    // The page also reports itself left when another page opens over it:
    // it then waits on the return stack, still to be seen over the
    // darkened log.
    if (const DravonUIScreenWithPanels* screen = log->GetPanelScreen())
    {
        const DynarraySafe<NameString>& waiting = screen->GetReturnStack();
        // Only the top name counts. While it is the major event page the darkening stays; a call
        // with another name on top, or with an empty stack, goes on to restore the look.
        if (!waiting.IsEmpty() && waiting[waiting.Size() - 1] == NameString(kMajorEventPanel))
            return;
    }
    log->OnChildPanelClosed(result);
}
