#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class UITextBase;

// Shows a string-table text of several lines on one text element, one line
// at a time, the lines spread evenly over a duration, with a cross-fade at
// each change; it also answers the speaker the string's description names.
// Scripts start it with a key, a text element and the total duration, then
// call Update with the seconds passed since the start (their own clock: the
// partitioner reads no clock of its own).
//
// The partitioner keeps its own copy of the lines and holds the element
// weakly, so a language reload or a released element never leaves it
// pointing at freed text or a freed element: with the element gone it goes
// on counting parts and shows nothing. Main thread only.
class GameStringPartitioner
{
public:
    // Longest part shown, in UTF-16 units (a surrogate pair is never split).
    static constexpr u32 kMaxPartUnits = 2047;
    static constexpr i32 kFinished = -1;

    // True when both a key and an element were given, whatever follows. The
    // key's text (current language, falling back to the default language)
    // is cut at its newlines into parts; a trailing newline makes no empty
    // last part, two newlines in a row make an empty one. The speaker is
    // taken from the key's description even without an element. A key
    // without text logs "stringId %s is empty!" and changes nothing else.
    // With text and element, earlier parts are dropped and the first new
    // part is shown.
    bool StartGameStringPartitioning(const char* key, UITextBase* element, float totalSeconds);
    // Shows the part that `secondsSinceStart` falls in (parts may be skipped
    // when time jumps); past the last part or before the start the
    // partitioner finishes and the last part shown stays. Nothing once
    // finished.
    void Update(float secondsSinceStart);
    // Fades the shown text out; the parts and the current part stay, so a
    // later Update into another part shows again.
    void Clear();

    void SetTextFadeTime(float seconds) { m_fadeTime = seconds; }
    // UIACTIONFLAG_ bits of the cross-fades.
    void SetTextFadeFlags(i32 flags) { m_fadeFlags = flags; }
    // The speaker of the last started key's description; null when none.
    const char* GetSpeaker() const { return m_speaker; }

    // kFinished once finished.
    i32 GetCurrentPart() const { return m_currentPart; }
    u32 GetPartCount() const { return static_cast<u32>(m_parts.size()); }
    float GetSecondsPerPart() const { return m_secondsPerPart; }

private:
    void ShowPart(i32 index);

    std::vector<std::u16string> m_parts;
    i32 m_currentPart = 0;
    float m_secondsPerPart = 1.0f;
    float m_fadeTime = 0.3f;
    i32 m_fadeFlags = 0;
    SafePointer<UITextBase> m_textElement;
    // A name from the speaker table: static text, never freed.
    const char* m_speaker = nullptr;
};
