#pragma once
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "ui/actions/UIActionKinds.h"

#include <string>

class UIElement;

// Turns and moves the content of a template view (its content matrix): the
// rotation slerps from the matrix's rotation at the start to the target, the
// offset blends from the matrix's translation row to the target offset.
class UIActionLocalRotateWithOffset : public UIAction
{
public:
    UIActionLocalRotateWithOffset(float seconds, const Quaternion& targetRotation, const Vector& targetOffset,
                                  u32 flags, u32 channel);
    void Start() override;
    void Update(float progress) override;

private:
    Quaternion m_startRotation;
    Quaternion m_targetRotation;
    Vector m_startOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_targetOffset;
};

// Fades a text box's characters in from the first to the last, with a soft
// edge 1 / -slope characters wide (a slope of -1/k: k characters). At the
// start every character is invisible, at the end all are fully visible. A
// cursor element, when given, follows the character being revealed while it
// is in the text's render tree (elsewhere, or once released, it is left
// alone).
class UIActionTextPerCharBlendIn : public UIAction
{
public:
    UIActionTextPerCharBlendIn(float seconds, UIElement* cursor, float fadeSlope, u32 flags, u32 channel);
    void Start() override;
    void Update(float progress) override;
    u32 GetCharacterCount() const { return m_characterCount; }
    float GetFadeSlope() const { return m_fadeSlope; }

private:
    u32 m_characterCount = 0;
    UIElement* m_cursor;
    float m_fadeSlope;
};

// One half of a text cross-fade: the fade-out half fades the old text out
// and clears it (finishing at once when there is no text); the fade-in half
// puts the new text in and fades it in. The two are queued one after the
// other on one channel.
class UIActionTextXFadeHelper : public UIActionBlendAndShowHide
{
public:
    // Fading out: `newText` is ignored. Fading in: `newText` (null for none)
    // is copied.
    UIActionTextXFadeHelper(float seconds, bool fadeOut, const char16_t* newText, u32 flags, u32 channel);
    void Start() override;
    void Update(float progress) override;
    bool IsFadeOut() const { return m_fadeOut; }

private:
    bool m_fadeOut;
    bool m_hasNewText = false;
    std::u16string m_newText;
};
