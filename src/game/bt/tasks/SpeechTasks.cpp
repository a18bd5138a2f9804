/*
 * Makes a character speak from its behaviour tree and lets the tree wait on speech. The speak task
 * gathers text keys, an addressee and its settings into one request, sends it to the agent as an
 * event and takes the first float answered as the seconds the line stays visible. When it has to
 * wait, Start stores the end time in the task data and Execute compares the clock with it, ending
 * early when the player skips. The three wait tasks keep no timers of their own: they ask the
 * agent's components again on each Execute. A separate function builds the text preview for the
 * property editor.
 */
#include "game/bt/tasks/SpeechTasks.h"

#include "core/text/CodePage.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "localization/StringManager.h"
#include "script/LuaWrapper.h"
#include "script/sandbox/ScriptCallAllowList.h"

#include <cstring>

// One registration object for each task class, built during static initialisation and not used by
// name afterwards.
static const DravonTaskRegistration<BTTaskDravonEntitySpeak> s_speakRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForSpeak> s_waitForSpeakRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitAfterSpeech> s_waitAfterSpeechRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitWhileBlockingSpeech>
    s_waitWhileBlockingRegistration;

namespace SpeechTaskHelpers
{
// Marks the speak properties that Start fetches with the ReadBound functions; the others are taken
// from their members as they stand.
constexpr u32 kSpeechInput = kBehaviourPropertyListenable;
constexpr u32 kMouseLeft = 0x10000;
constexpr u32 kMouseRight = 0x10001;

// Registration receives the address of this object, which is why it lives at namespace scope and
// not on the stack of RegisterRTTI.
const DravonTextKeyListPreview kTextsPreview = {&PreviewTextKeyList};

// Appends `text` to the preview, cut to the buffer.
void AppendPreview(char* buffer, u32 size, u32& length, const char* text)
{
    // Needs length < size, so that there is room for the terminator. With size 8 and length 5 the
    // room is 2: of "abc" two characters are copied, length becomes 7 and the terminator lands in
    // buffer[7], the last byte. Once the buffer is full the room is 0 and further calls change
    // nothing. The cut counts bytes, so it can fall inside a multi-byte UTF-8 character.
    const size_t count = std::strlen(text);
    const size_t room = length + 1 < size ? size - 1 - length : 0;
    const size_t copied = count < room ? count : room;
    std::memcpy(buffer + length, text, copied);
    length += static_cast<u32>(copied);
    buffer[length] = '\0';
}

// A bool answer of the agent's components; false when none answers.
bool AskAgent(BehaviourTreeInstance& ctx, i32 eventId)
{
    // The event writes its answer through the pointer, so the starting value is what the caller
    // gets when there is no agent or no component answers. The same parameter carries a bool here
    // and a float below; the variable's type has to match what the event's handlers write.
    bool answer = false;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(eventId, &answer, true);
    return answer;
}

float TimeSinceLastSpeech(BehaviourTreeInstance& ctx)
{
    // Stays 0 without an answer, which the waiting task reads as "spoke just now".
    float seconds = 0.0f;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE, &seconds, true);
    return seconds;
}
} // namespace SpeechTaskHelpers

// Writes the default-language texts of the keys into the buffer, separated by a blank line, and
// returns the length without the terminator. Keys with no text, an empty text or one that cannot
// be converted are left out.
u32 PreviewTextKeyList(const DynarraySafe<NameString>& keys, char* buffer, u32 size)
{
    // Not even a terminator fits here, so the buffer stays untouched.
    if (buffer == nullptr || size == 0)
        return 0;
    buffer[0] = '\0';
    u32 length = 0;
    if (g_stringManager != nullptr)
    {
        const LanguageID& language = g_stringManager->GetDefaultLanguage();
        for (const NameString& key : keys)
        {
            const unichar* text = g_stringManager->GetString(key.c_str(), language, false, false);
            if (text == nullptr || text[0] == 0)
                continue;
            // The conversion writes no terminator: the buffer starts zeroed
            // and keeps its last byte for it.
            char narrow[1024] = {};
            if (!ToNarrow(narrow, static_cast<i32>(sizeof(narrow)) - 1, text, kCodePageUtf8))
                continue;
            // Testing the written length rather than the key's position keeps a separator from
            // appearing before the first text when earlier keys were skipped.
            if (length > 0)
                SpeechTaskHelpers::AppendPreview(buffer, size, length, "\n\n");
            SpeechTaskHelpers::AppendPreview(buffer, size, length, narrow);
        }
    }
    // Reached with length 0 also when there is no string manager, so the editor shows the
    // placeholder instead of an empty field.
    if (length == 0)
        SpeechTaskHelpers::AppendPreview(buffer, size, length, BTTaskDravonEntitySpeak::kNoTextsPreview);
    return length;
}

// ---- Speak ----

void BTTaskDravonEntitySpeak::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySpeak>& builder)
{
    using T = BTTaskDravonEntitySpeak;
    using namespace SpeechTaskHelpers;
    // The class version equals the highest SinceVersion below. A property added later needs the
    // next number in both places.
    builder.SetVersion(3);
    builder.Add("Texts", &T::m_texts, kSpeechInput | kTaskPropertyEditorPreview,
                "Klucze tekstow do wyboru; powiazana zmienna: klucze rozdzielone przecinkami",
                &kTextsPreview);
    builder.Add("Animations", &T::m_animations, 0, "Animacje, z ktorych jedna gra razem z linia");
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czekaj, az linia zniknie");
    builder.Add("CanSkip", &T::m_canSkip, 0, "Gracz moze pominac linie wybranej postaci").SinceVersion(2);
    builder
        .Add("LuaTextFunctionName", &T::m_luaTextFunctionName, 0,
             "Globalna funkcja skryptu gry, ktora zwraca dodatkowy klucz tekstu (pierwszy na liscie)")
        .SinceVersion(3);
    builder.Add("Priority", &T::m_priority, 0, "Priorytet linii wobec linii juz wyswietlanej");
    builder.Add("Localized", &T::m_localized, 0, "Klucze sa kluczami tabeli tekstow");
    builder.Add("SpeechClass", &T::m_speechClass, 0, "Klasa linii w konfiguracji wypowiedzi");
    builder.Add("Event text", &T::m_eventText, 0, "Linie z biezacego wydarzenia fabularnego");
    builder.Add("Event texts to fetch", &T::m_eventTextsToFetch, 0, "Ile linii wydarzenia pobrac");
    builder.Add("RememberedTargetName", &T::m_rememberedTargetName, 0,
                "Nazwa zapamietanego wroga, do ktorego postac mowi (wielkosc liter bez znaczenia)");
    builder.Add("TakeTargetAsSpeechTarget", &T::m_takeTargetAsSpeechTarget, 0, "Mow do celu ataku");
    builder.Add("EnableSequencedSpeak", &T::m_enableSequencedSpeak, kSpeechInput,
                "Teksty po kolei, jeden na uruchomienie, zamiast losowego");
    builder.Add("SequencedSpeakWithLoop", &T::m_sequencedSpeakWithLoop, kSpeechInput,
                "Po ostatnim tekscie zacznij od poczatku; inaczej porazka");
    builder.Add("Delay", &T::m_delay, kSpeechInput,
                "Sekundy do wypowiedzenia linii; z opoznieniem bez czekania");
    builder
        .Add("TargetBlockingSpeak", &T::m_targetBlockingSpeak, 0, "Adresat jest zablokowany, gdy linia trwa")
        .SinceVersion(2);
    builder
        .Add("Min Visible Time", &T::m_minVisibleTime, 0,
             "Najkrotszy czas wyswietlania w sekundach; 0: z dlugosci tekstu")
        .SinceVersion(2);
}

// Asks the named script function for one more key, passing it the agent. Once a function is named,
// exactly one key is added whatever the call does, so the keys that follow keep their positions in
// a sequence.
void BTTaskDravonEntitySpeak::AppendScriptTextKey(DravonGameEntity* agent,
                                                  DynarraySafe<NameString>& texts) const
{
    if (m_luaTextFunctionName.c_str()[0] == '\0')
        return;
    NameString key;
    if (g_luaWrapper.IsOpen())
    {
        // One argument is pushed in either case, because the call below announces exactly one.
        if (agent != nullptr)
            g_luaWrapper.PushObject(agent);
        else
            g_luaWrapper.PushString(nullptr);
        // On a refusal or a failed call the argument is gone and nothing is
        // left to read or pop; only a call that ran left its one result.
        if (CallDataNamedScriptFunction(g_luaWrapper, m_luaTextFunctionName.c_str(), 1, 1))
        {
            // The text belongs to the script's stack entry, so it is copied into the key before
            // the pop releases that entry.
            if (const char* text = g_luaWrapper.ToString(-1))
                key = NameString(text);
            g_luaWrapper.Pop(1);
        }
    }
    // After a closed script, a failed call or a result that is no string, this adds an empty key.
    texts.Add(key);
}

// The first setting that applies decides alone: the attack target, then the remembered name, then
// the default for enemies. A chosen target that is gone gives null and does not fall through to
// the next rule.
DravonGameEntity* BTTaskDravonEntitySpeak::ChooseAddressee(DravonGameEntity& agent) const
{
    AIBlackboard& blackboard = agent.GetAIBlackboard();
    if (m_takeTargetAsSpeechTarget)
    {
        const DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardAttackTarget);
        return target != nullptr ? target->entity.Get() : nullptr;
    }
    if (m_rememberedTargetName.c_str()[0] != '\0')
    {
        const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(blackboard);
        if (remembered == nullptr)
            return nullptr;
        for (const DravonRememberedEntity& entry : remembered->entries)
        {
            // The first entry with the name ends the search, even when its entity no longer exists
            // and null is returned.
            if (entry.rememberedAs.EqualsNoCase(m_rememberedTargetName))
                return entry.entity.Get();
        }
        return nullptr;
    }
    // An enemy with no addressee set speaks to the first dweller of the running scene; any other
    // character gets none.
    if (agent.IsInGroups(DRAVON_GROUP_ENEMY))
    {
        const DravonScene* scene = GetRunningDravonScene();
        if (scene != nullptr && scene->GetDwellerCount() > 0)
            return scene->GetDweller(0);
    }
    return nullptr;
}

// Builds and sends the request, then turns the answer into a result: running while a visible line
// is waited for, otherwise success, or failure when a sequence without loop gets no line.
i32 BTTaskDravonEntitySpeak::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntitySpeakData* data = TaskData(ctx, base);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const bool sequenced = ReadBoundBool(*this, &ctx, "EnableSequencedSpeak", m_enableSequencedSpeak);
    const bool loop = ReadBoundBool(*this, &ctx, "SequencedSpeakWithLoop", m_sequencedSpeakWithLoop);
    const float delay = ReadBoundFloat(*this, &ctx, "Delay", m_delay);

    DravonSpeechRequest request;
    // The script's key has to go in first. The bound texts are read into their own list and
    // appended, so the read cannot disturb the key already placed.
    AppendScriptTextKey(agent, request.Texts);
    DynarraySafe<NameString> texts;
    ReadBoundNameList(*this, &ctx, "Texts", m_texts, texts);
    for (const NameString& text : texts)
        request.Texts.Add(text);
    request.Animations.Assign(m_animations);
    request.ShowBubble = agent == nullptr || agent->ShowsSpeechBubble();
    request.Priority = m_priority;
    request.Localized = m_localized;
    request.Delay = delay;
    request.SpeechClass = m_speechClass;
    request.EventText = m_eventText;
    request.EventTextsToFetch = static_cast<i32>(m_eventTextsToFetch);
    request.Sequenced = sequenced;
    request.SequenceLoop = loop;
    // The request gets the index as it was before this run. If the data holds 2, this run asks for
    // index 2 and leaves 3 for the next.
    request.SequenceIndex = data->sequenceIndex;
    request.TargetBlockingSpeech = m_targetBlockingSpeak;
    request.MinVisibleTime = m_minVisibleTime;
    // Counts every start, whether or not the line is shown and even with sequencing off. Keeping
    // the index within the list, or wrapping it for a loop, is not done here.
    ++data->sequenceIndex;

    // One clock reading serves both the skip delay and the end of the line, so the two are
    // measured from the same moment.
    const Time now = GetTaskClockNow();
    m_skipAllowedAt = AddSecondsToTime(now, kSkipDelaySeconds);

    Dynarray<float> answers;
    if (agent != nullptr)
    {
        // The addressee is held weakly, so the request does not keep it alive.
        request.Target = SafePointer<DravonGameEntity>(ChooseAddressee(*agent));
        agent->SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, &request, &answers, true);
    }
    const float shown = answers.Size() > 0 ? answers[0] : 0.0f;
    // No answer means that nobody handled the request. An answer of 0 counts as "not shown" only
    // without a delay, since a delayed line may have no visible time yet. With a delay of 2 and an
    // answer of 0 the code goes on; if it is also told to wait, speechEnd is now and the next
    // Execute ends the task.
    if (answers.Size() == 0 || (shown <= 0.0f && delay <= 0.0f))
    {
        // Failure is how a sequence without loop tells the tree that it has no line to give, so
        // that a selector can move on.
        if (sequenced)
            return loop ? kBehaviourSuccess : kBehaviourFailure;
        return kBehaviourSuccess;
    }
    if (!m_waitForCompletion)
        return kBehaviourSuccess;
    // Execute relies on this value; it is set on the one path that returns running.
    data->speechEnd = AddSecondsToTime(now, static_cast<double>(shown));
    return kBehaviourRunning;
}

// Asking has a side effect: an accepted pad press is consumed, so call this only when a skip would
// be allowed for the agent. Mouse presses are checked first and not consumed, and one of them
// leaves the pad untouched.
bool BTTaskDravonEntitySpeak::IsSkipPressed() const
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (input.IsMouseButtonPressedForTheFirstTime(SpeechTaskHelpers::kMouseLeft) ||
        input.IsMouseButtonPressedForTheFirstTime(SpeechTaskHelpers::kMouseRight))
        return true;
    // A button code of 0 means that no button is assigned to the action, so there is nothing to
    // test.
    const u32 button = GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT);
    // A press another system consumed this frame is not seen here.
    if (button == 0 || !input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
        return false;
    // Consumed so that the same press does not also trigger another action in this frame.
    input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
    return true;
}

i32 BTTaskDravonEntitySpeak::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    const BTTaskDravonEntitySpeakData* data = TaskData(ctx, base);
    const Time now = GetTaskClockNow();
    // The end time is tested before the agent, so the wait ends on time even when the agent is
    // gone.
    if (now >= data->speechEnd)
        return kBehaviourSuccess;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // These tests come before the input is read. A press made while another dweller is focused, or
    // while this line cannot be skipped, is therefore not consumed here.
    if (agent == nullptr || !m_canSkip || !agent->HasTag(kSkippableDwellerTag) ||
        GetDravonGameDelegate().GetFocusData().GetFocusedDweller() != agent)
        return kBehaviourRunning;
    // The press is read before the time is compared, so a pad press made too early is used up
    // without skipping; the player has to press again after the delay.
    if (!IsSkipPressed() || now < m_skipAllowedAt)
        return kBehaviourRunning;
    // Ends the line itself; returning success alone would let the tree go on while the text stayed
    // visible.
    agent->SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
    return kBehaviourSuccess;
}

// ---- Waits ----

void BTTaskDravonEntityWaitForSpeak::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForSpeak>& builder)
{
    (void)builder;
}

// The question defaults to false, so a missing agent or one without a speech component ends the
// wait at once.
i32 BTTaskDravonEntityWaitForSpeak::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return SpeechTaskHelpers::AskAgent(ctx, DRAVON_EVENT_ISDURINGSPEECH) ? kBehaviourRunning
                                                                         : kBehaviourSuccess;
}

void BTTaskDravonEntityWaitAfterSpeech::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitAfterSpeech>& builder)
{
    builder.Add("TimeToWait", &BTTaskDravonEntityWaitAfterSpeech::m_timeToWait, 0,
                "Sekundy od ostatniej linii lub dialogu postaci");
}

// Has the opposite sense of Execute: enough time passed means there is nothing to wait for, so the
// task is not entered. With a TimeToWait of 5 and 3 seconds since the last line the condition
// passes, and Execute keeps running until the answer reaches 5.
i32 BTTaskDravonEntityWaitAfterSpeech::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return SpeechTaskHelpers::TimeSinceLastSpeech(ctx) >= m_timeToWait ? kBehaviourFailure
                                                                       : kBehaviourSuccess;
}

// The time is asked for anew on each call, so a line spoken during the wait brings the answer back
// down and prolongs it.
i32 BTTaskDravonEntityWaitAfterSpeech::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return SpeechTaskHelpers::TimeSinceLastSpeech(ctx) >= m_timeToWait ? kBehaviourSuccess
                                                                       : kBehaviourRunning;
}

void BTTaskDravonEntityWaitWhileBlockingSpeech::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitWhileBlockingSpeech>& builder)
{
    (void)builder;
}

// Lets the task in only while a blocking line is going on. Without an agent the answer is false
// and the condition fails.
i32 BTTaskDravonEntityWaitWhileBlockingSpeech::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return SpeechTaskHelpers::AskAgent(ctx, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH) ? kBehaviourSuccess
                                                                                 : kBehaviourFailure;
}

// The same question with the results turned round: the answer that let the task in keeps it
// running, and the first false ends it with success.
i32 BTTaskDravonEntityWaitWhileBlockingSpeech::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return SpeechTaskHelpers::AskAgent(ctx, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH) ? kBehaviourRunning
                                                                                 : kBehaviourSuccess;
}
