/*
 * Drives the cutscene tools of the cinematics screen, with all the work done at the moment an
 * action begins. Each action fetches the screen afresh, returns quietly when there is none, and
 * otherwise passes its element name, preset or text to it. No action here keeps state between
 * calls: a preset's duration is handed to the screen instead of being stepped by the action. What
 * differs between them is mainly how they treat skipping: showing and text are dropped, while
 * hiding still happens.
 */
#include "game/story/sequences/SequenceActionCinematicTools.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "text/LanguageService.h"

#include <cstring>

namespace SequenceActionCinematicToolsParts
{
// Asked for again at every use and not cached, since the screen exists only in some game states.
// Callers must test the result for null.
DravonUIScreenCinematicsSequences* Screen()
{
    return GetDravonGameDelegate().GetCinematicsScreen();
}

// `key`'s string in the current language; the empty text when it has none,
// so that a caption never keeps the previous scene's words.
const unichar* LocalisedText(const NameString& key)
{
    // Static, so that the pointer returned below is still valid after the function ends.
    static const unichar kNoText[] = {0};
    LanguageService* language = GetLanguageService();
    // A missing language service and an empty key both give null here, which the return turns into
    // the empty text, so callers can pass the result on without a test.
    const unichar* text = language != nullptr && !key.IsEmpty()
                              ? language->GetString(key.c_str(), LanguageID(), true, true)
                              : nullptr;
    return text != nullptr ? text : kNoText;
}
} // namespace SequenceActionCinematicToolsParts

using namespace SequenceActionCinematicToolsParts;

void SequenceActionCinematicApplyPreset::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicApplyPreset>& builder)
{
    builder.Add("Element Name", &SequenceActionCinematicApplyPreset::m_elementName);
    builder.Add("Preset Name", &SequenceActionCinematicApplyPreset::m_presetName);
}

void SequenceActionCinematicApplyPreset::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    // strcmp gives 0 only for an exact, case-sensitive match. While skipping, "HIDE" passes and is
    // applied with duration 0, whereas "hide" or another preset returns here.
    if (skipping && std::strcmp(m_presetName.c_str(), kHidePreset) != 0)
        return;
    if (DravonUIScreenCinematicsSequences* screen = Screen())
        screen->ApplyPresetToCinematicTool(m_elementName.c_str(), m_presetName.c_str(),
                                           skipping ? 0.0f : GetDuration());
}

void SequenceActionCinematicChangeText::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicChangeText>& builder)
{
    builder.Add("Element Name", &SequenceActionCinematicChangeText::m_elementName);
    builder.Add("Text", &SequenceActionCinematicChangeText::m_text);
}

void SequenceActionCinematicChangeText::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    if (skipping)
        return;
    // The caption is looked up when the action begins, so it follows the language current at that
    // moment.
    if (DravonUIScreenCinematicsSequences* screen = Screen())
        screen->ChangeCinematicToolText(m_elementName.c_str(), LocalisedText(m_text));
}

void SequenceActionCinematicHideTools::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicHideTools>& builder)
{
    builder.Add("Postpone", &SequenceActionCinematicHideTools::m_postpone);
}

void SequenceActionCinematicHideTools::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Skipping is not tested, so a skipped cutscene still gets its tools hidden or the hiding
    // postponed.
    DravonUIScreenCinematicsSequences* screen = Screen();
    if (screen == nullptr)
        return;
    if (m_postpone)
        screen->PostponeHideCinematicTools(true);
    else
        screen->HideCinematicTools();
}

void SequenceActionCinematicSetTextBox::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicSetTextBox>& builder)
{
    builder.Add("Element Name", &SequenceActionCinematicSetTextBox::m_elementName);
    builder.Add("Text", &SequenceActionCinematicSetTextBox::m_text);
}

void SequenceActionCinematicSetTextBox::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    if (skipping)
        return;
    // The key itself goes to the screen, unlike the text change above, which passes the string
    // already looked up.
    if (DravonUIScreenCinematicsSequences* screen = Screen())
        screen->SetTextBoxForCinematicTool(m_elementName.c_str(), m_text.c_str());
}

void SequenceActionCinematicShowTools::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicShowTools>& builder)
{
    (void)builder;
}

void SequenceActionCinematicShowTools::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    if (skipping)
        return;
    if (DravonUIScreenCinematicsSequences* screen = Screen())
        screen->ShowCinematicTools();
}

void SequenceActionInstantCinematicApplyPreset::RegisterRTTI(
    RTTIClassBuilder<SequenceActionInstantCinematicApplyPreset>& builder)
{
    builder.Add("Element Name", &SequenceActionInstantCinematicApplyPreset::m_elementName);
    builder.Add("Preset Name", &SequenceActionInstantCinematicApplyPreset::m_presetName);
}

void SequenceActionInstantCinematicApplyPreset::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Zero is passed whatever duration the action has, and every preset is applied while skipping,
    // not just the hiding one.
    if (DravonUIScreenCinematicsSequences* screen = Screen())
        screen->ApplyPresetToCinematicTool(m_elementName.c_str(), m_presetName.c_str(), 0.0f);
}
