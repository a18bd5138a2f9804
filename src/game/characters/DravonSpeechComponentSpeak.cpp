/*
 * Answers a request to speak by picking one text and handing it to the bubble. OnSpeak drives the
 * work: it settles who is addressed, has the request's keys turned into a candidate list, thins
 * that list of recently spoken texts, asks the speech class whether enough time has passed, and
 * only then stops the current speech and picks. The order matters, because passing the class check
 * and remembering a text both change state that later requests are judged by. Recent texts are
 * kept twice, in the component and in the running scene, so speakers in one scene also avoid each
 * other's lines. The answer goes back through a float, which stays zero unless a step sets it.
 */
#include "game/characters/DravonSpeechComponent.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "core/time/Time.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStoryEventSpeech.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "localization/StringManager.h"

#include <cstring>
#include <string>

// Choosing what a character says: the candidates of the request's keys, the
// recency rules, the class clock and the priority; the bubble itself is
// built in DravonSpeechComponentBubble.cpp.

namespace
{
// The segment names a speech tag may have; a longer one is cut.
constexpr size_t kSpeechTagMaxLength = 255;
// Stands for untagged speech on both sides: as a segment inside a key, and as an entry of
// m_speechTags.
const char* const kSpeechDefaultTag = "Default";
const char* const kSpeechNoTextKey = "DEBUGTEXT_FINAL";
// Warnings of a request without any text go to the error channel.
constexpr u8 kSpeechWarningChannel = 4;

// Pairs a found key with its tag segment while the keys of one text are sorted.
struct SpeechTaggedKey
{
    NameString key;
    NameString tag;
};

// "variant/key" when the speaker speaks a variant, else the key.
std::string SpeechLookupKey(const NameString& variant, const NameString& key)
{
    std::string lookup;
    if (!variant.IsEmpty())
    {
        lookup = variant.c_str();
        lookup += '/';
    }
    lookup += key.c_str();
    return lookup;
}

void SpeechCollectKeys(const std::string& path, DynarraySafe<NameString>& out)
{
    // Without a string manager or a path the list stays as it was, which callers read as nothing
    // found.
    if (g_stringManager != nullptr && !path.empty())
        g_stringManager->CollectStringNames(path.c_str(), out);
}

// The tag of `found` below `lookup`: the text between the first "/" and the
// next one after the lookup key; false when there is no such segment.
bool SpeechTagOfKey(const char* found, size_t lookupLength, std::string& tag)
{
    // The key must be at least lookupLength long, or this points past its end; the caller checks
    // that first. With the lookup "Hello", "Hello/Angry/1" leaves "/Angry/1" and gives "Angry",
    // while "Hello/1" has no second slash and counts as untagged.
    const char* rest = found + lookupLength;
    const char* first = std::strchr(rest, '/');
    if (first == nullptr)
        return false;
    const char* next = std::strchr(first + 1, '/');
    if (next == nullptr)
        return false;
    size_t length = static_cast<size_t>(next - (first + 1));
    if (length > kSpeechTagMaxLength)
    {
        GameConsole::PrintWarningMessage(0, "Speech tag of %s is longer than %d characters: cut", found,
                                         static_cast<int>(kSpeechTagMaxLength));
        length = kSpeechTagMaxLength;
    }
    tag.assign(first + 1, length);
    return true;
}
} // namespace

void DravonSpeechComponent::CollectSpeechCandidates(const DravonSpeechRequest& request,
                                                    const DynarraySafe<NameString>& texts,
                                                    DynarraySafe<NameString>& candidates) const
{
    // Texts that are not localized skip the string table: each becomes a candidate itself.
    if (!request.Localized)
    {
        for (const NameString& text : texts)
            candidates.Add(NameString(SpeechLookupKey(m_currentSpeechVariant, text).c_str()));
        return;
    }

    // Dialogue lines sent by SpeakNextLine take this path. The names found are used as they are,
    // so m_speechTags has no influence on them.
    if (request.ExactKeys)
    {
        for (const NameString& text : texts)
        {
            SpeechCollectKeys(SpeechLookupKey(m_currentSpeechVariant, text), candidates);
            if (candidates.IsEmpty())
                SpeechCollectKeys(text.c_str(), candidates);
        }
        return;
    }

    const NameString defaultTag(kSpeechDefaultTag);
    for (const NameString& text : texts)
    {
        std::string lookup = SpeechLookupKey(m_currentSpeechVariant, text);
        // Empty only when the speaker has no variant and the text is empty too; with a variant the
        // lookup holds at least its name and the slash.
        if (lookup.empty())
            continue;
        DynarraySafe<NameString> found;
        SpeechCollectKeys(lookup, found);
        if (found.IsEmpty() && !text.IsEmpty())
        {
            // The lookup itself is replaced, not just the search repeated, because its length is
            // the offset at which the tag is sought below. Keeping the longer variant form would
            // start that search too far into the plain keys.
            lookup = text.c_str();
            SpeechCollectKeys(lookup, found);
        }

        // Keys under a tag segment other than "Default" move to the tagged
        // list; the last found key takes the place of a moved one.
        DynarraySafe<SpeechTaggedKey> tagged;
        std::string tag;
        // The index advances only when a key stays. After a removal the former last key sits in
        // this slot and has not been looked at yet.
        for (i32 i = 0; i < found.Size();)
        {
            const char* key = found[i].c_str();
            if (std::strlen(key) > lookup.size() && SpeechTagOfKey(key, lookup.size(), tag) &&
                tag != kSpeechDefaultTag)
            {
                SpeechTaggedKey entry;
                entry.key = found[i];
                entry.tag = NameString(tag.c_str());
                tagged.Add(entry);
                found.RemoveAtSwappingLast(i);
                continue;
            }
            ++i;
        }

        // Every tag of the speaker that fits adds its keys, not just the first. With "Hello/1" and
        // "Hello/Angry/1" found, a speaker tagged only "Angry" gets the second key, and one tagged
        // only "Sad" falls back to the first. Tagged keys nobody asked for are dropped, so a text
        // may yield no candidate.
        bool matched = false;
        for (const NameString& speechTag : m_speechTags)
        {
            if (speechTag == defaultTag)
            {
                if (!found.IsEmpty())
                {
                    for (const NameString& key : found)
                        candidates.Add(key);
                    matched = true;
                }
                continue;
            }
            for (const SpeechTaggedKey& entry : tagged)
            {
                if (entry.tag == speechTag)
                {
                    candidates.Add(entry.key);
                    matched = true;
                }
            }
        }
        if (!matched)
        {
            for (const NameString& key : found)
                candidates.Add(key);
        }
    }
}

void DravonSpeechComponent::RemoveRecentSpeechCandidates(DynarraySafe<NameString>& candidates) const
{
    // Takes out one occurrence at most; a text listed twice keeps its other entry.
    auto removeFirst = [&candidates](const NameString& text)
    {
        const i32 index = candidates.Find(text);
        if (index >= 0)
            candidates.RemoveAtSwappingLast(index);
    };
    // Goes from the newest text to the oldest and stops at one candidate, so when everything was
    // said lately the text left over tends to be the one said longest ago.
    for (i32 age = 0; age < kRecentTextCount && candidates.Size() > 1; ++age)
    {
        // m_recentTextPosition is the next slot to write, so the newest text lies one before it.
        // Adding twice the count keeps the dividend positive. In a ring of 4 with position 1, age
        // 0 gives 8 % 4 = 0 and age 1 gives 7 % 4 = 3.
        const i32 index = (m_recentTextPosition - 1 - age + 2 * kRecentTextCount) % kRecentTextCount;
        if (!m_recentTexts[index].IsEmpty())
            removeFirst(m_recentTexts[index]);
    }
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // While scavenging a speaker would rather say nothing than repeat the
    // scene's last texts.
    const i32 minimum = GetDravonGameDelegate().IsScavenge() ? 0 : 1;
    for (i32 age = 0; age < DravonScene::kRecentSpeechTextCount && candidates.Size() > minimum; ++age)
    {
        const NameString& text = scene->GetRecentSpeechText(age);
        if (!text.IsEmpty())
            removeFirst(text);
    }
}

// A passing check also restarts the clock, so this must be asked only when the speech is about to
// go ahead. Classes with a negative interval or without an entry in m_speechClassClock are not
// limited.
bool DravonSpeechComponent::PassSpeechClassInterval(const NameString& speechClass)
{
    if (speechClass.IsEmpty())
        return true;
    const float interval = GetDravonSpeechesConfig().GetMinimalTimeInterval(speechClass);
    if (interval < 0.0f)
        return true;
    for (SpeechClassClock& clock : m_speechClassClock)
    {
        if (clock.className != speechClass)
            continue;
        const i64 now = GetGame().GetGameTimer().GetGameTime().Ticks();
        // The ticks are subtracted as integers before the conversion, so a long running time costs
        // the short difference no precision.
        const float elapsed = static_cast<float>(static_cast<double>(now - clock.lastTicks) /
                                                 static_cast<double>(Time::Frequency()));
        // A refusal leaves lastTicks alone, so repeated attempts do not prolong the wait. With an
        // interval of 10 and a speech at 100, a request at 105 is refused and one at 110 passes.
        if (elapsed < interval)
            return false;
        clock.lastTicks = now;
        return true;
    }
    return true;
}

void DravonSpeechComponent::RememberSpokenText(const NameString& text)
{
    // Once the ring is full this overwrites the oldest text.
    m_recentTexts[m_recentTextPosition] = text;
    m_recentTextPosition = (m_recentTextPosition + 1) % kRecentTextCount;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddRecentSpeechText(text);
}

void DravonSpeechComponent::OnSpeak(const DravonSpeechRequest& request, float* result)
{
    if (result != nullptr)
        *result = 0.0f;
    // The request is stored whole, Delay included; one handed back here with a positive Delay
    // would be queued again.
    if (request.Delay > 0.0f)
    {
        m_delayedRequests.Add(request);
        return;
    }
    // Only a lower priority yields to a showing bubble; an equal one replaces it. Once the bubble
    // is gone, the priority it left behind no longer blocks anything.
    if (m_bubble.Get() != nullptr && request.Priority < m_bubblePriority)
    {
        if (result != nullptr)
            *result = 1.0f;
        return;
    }
    DravonComponentHost* host = GetHost();
    if (host == nullptr)
        return;

    DravonPersonalInfo speakerInfo;
    host->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &speakerInfo, false);
    const bool speakerMale = speakerInfo.m_isMale;

    // An empty name in the list is a valid pick and means no animation this time.
    if (!request.Animations.IsEmpty())
    {
        const u32 pick = RandomMWC() % static_cast<u32>(request.Animations.Size());
        const NameString& animation = request.Animations[static_cast<i32>(pick)];
        if (!animation.IsEmpty())
            PlaySpeechAnimation(animation, false, 0, 0.0f);
    }

    // The listener's form and the text's "CharacterName".
    bool listenerMale = true;
    DynarraySafe<unichar> placeholderName;
    DravonGameEntity* target = request.Target.Get();
    // A dead target is treated like none: name and form then come from the request's own fields.
    if (target != nullptr && target->IsDead())
        target = nullptr;
    if (target != nullptr)
    {
        DravonPersonalInfo targetInfo;
        target->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &targetInfo, false);
        listenerMale = targetInfo.m_isMale;
        DravonChildProtectorQuery protector;
        host->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &protector, false);
        const unichar* protectorText = nullptr;
        // Used when the listener is the speaker's own protector and has a localized protector
        // name. Otherwise, or when the string is not found, the display name is taken.
        if (protector.protector == target && !targetInfo.m_localizedProtectorName.IsEmpty() &&
            g_stringManager != nullptr)
        {
            protectorText = g_stringManager->GetGenderedString(
                targetInfo.m_localizedProtectorName.c_str(), listenerMale ? 0u : 1u, 2u,
                g_stringManager->GetCurrentLanguage(), nullptr, true, true);
        }
        if (protectorText != nullptr)
        {
            for (const unichar* unit = protectorText; *unit != 0; ++unit)
                placeholderName.Add(*unit);
            placeholderName.Add(0);
        }
        else
        {
            Dynarray<unichar> shownName;
            targetInfo.AppendDisplayName(shownName);
            for (const unichar unit : shownName)
                placeholderName.Add(unit);
        }
    }
    else
    {
        listenerMale = request.CharacterIsFemale == 0;
        placeholderName.Assign(request.CharacterName);
    }

    // Story-event comments replace the request's texts when there are any.
    DravonStoryEventSpeechesQuery comments;
    DynarraySafe<NameString> texts;
    texts.Assign(request.Texts);
    if (request.EventText)
    {
        // The query outlives this block because the chosen text is matched against its comments
        // further down. If it brings none, the request's own texts stay.
        comments.maximumCount = request.EventTextsToFetch;
        host->SendGameEvent(DRAVON_EVENT_GETSTORYEVENTSPEECHES, &comments, false);
        if (!comments.speeches.IsEmpty())
        {
            GameConsole::PrintMessage(0, 0, "SpeechComponent: Event text found, removing default texts");
            texts.Clear();
            for (const DravonStoryEventSpeech& comment : comments.speeches)
                texts.Add(comment.TextId);
        }
    }

    DynarraySafe<NameString> candidates;
    CollectSpeechCandidates(request, texts, candidates);
    // Only neighbouring repeats go: A, A, B, A becomes A, B, A. Walking backwards keeps a removal
    // from shifting entries still to be compared.
    for (i32 i = candidates.Size() - 1; i > 0; --i)
    {
        if (candidates[i] == candidates[i - 1])
            candidates.RemoveAt(i);
    }
    if (candidates.IsEmpty())
    {
        // A missing text is made visible by this key instead of ending in silence.
        candidates.Add(NameString(kSpeechNoTextKey));
        GameConsole::PrintWarningMessage(kSpeechWarningChannel,
                                         "DravonSpeechComponent::OnSpeak cannot find text");
        for (i32 i = 0; i < texts.Size(); ++i)
            GameConsole::PrintWarningMessage(kSpeechWarningChannel, "Text %d: %s", i, texts[i].c_str());
    }

    // Sequenced requests keep the full list because SequenceIndex counts positions in it, and a
    // removal would shift them.
    if (!request.Sequenced && !request.KeepRepeats)
        RemoveRecentSpeechCandidates(candidates);
    // Reached only while scavenging, when the scene's recent texts used up the last candidate; the
    // result stays zero.
    if (candidates.IsEmpty())
        return;

    if (!PassSpeechClassInterval(request.SpeechClass))
    {
        if (result != nullptr)
            *result = 1.0f;
        return;
    }

    // Refused requests have returned by now, so they leave the current speech alone. A finished
    // sequence still stops it, although nothing new follows.
    ShutUp();

    // Never zero here, so both remainders are valid. With 3 candidates and SequenceIndex 4, a
    // looping sequence takes index 1, while one that does not loop keeps -1 and says nothing.
    const i32 count = candidates.Size();
    i32 index = -1;
    if (!request.Sequenced)
        index = static_cast<i32>(RandomMWC() % static_cast<u32>(count));
    else if (request.SequenceLoop)
        index = request.SequenceIndex % count;
    else if (request.SequenceIndex < count)
        index = request.SequenceIndex;
    if (index < 0)
        return;
    const NameString chosen = candidates[index];

    // The comment the chosen text came from names its character and gives
    // the listener's form; a name already there stays the one shown.
    for (const DravonStoryEventSpeech& comment : comments.speeches)
    {
        // Compared as a prefix because the string table may have expanded the comment's key, such
        // as "Fire" into "Fire/2". The first comment that fits wins.
        const char* prefix = comment.TextId.c_str();
        if (std::strncmp(chosen.c_str(), prefix, std::strlen(prefix)) != 0)
            continue;
        listenerMale = comment.IsMale;
        for (const unichar unit : comment.CharacterName)
            placeholderName.Add(unit);
        break;
    }

    // The name is read up to its zero: a sender's name without one gets it
    // here rather than the text reading past its end.
    if (!placeholderName.IsEmpty() && placeholderName.Last() != 0)
        placeholderName.Add(0);

    // Done before the screen is checked, so a text that could not be shown also counts as recently
    // spoken.
    RememberSpokenText(chosen);

    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    UIElement* layer = screen != nullptr ? screen->GetContentContainer() : nullptr;
    // Without a visible layer the speech still counts as made: it answers 1 and sets the priority,
    // but builds no bubble.
    if (layer == nullptr || !layer->IsVisible())
    {
        if (result != nullptr)
            *result = 1.0f;
        m_bubblePriority = request.Priority;
        return;
    }

    const float bubbleTime =
        ShowSpeechBubble(request, chosen, placeholderName, speakerMale, listenerMale, *screen, *layer);
    m_bubblePriority = request.Priority;
    // A negative time leaves the result at the zero set on entry.
    if (bubbleTime < 0.0f)
        return;
    if (result != nullptr)
        *result = bubbleTime;
}

float DravonSpeechComponent::GetGameplayStep()
{
    return GetGame().GetGameTimer().GetElapsedGameTime();
}
