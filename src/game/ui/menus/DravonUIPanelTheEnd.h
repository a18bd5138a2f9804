#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelResult.h"

class DravonCustomEndingDef;

// The closing panel of a finished run, the root "THE_END" of "UI/EndingUI":
// the run's summary lines fade in one after another (line i from 4i to
// 4i + 2 seconds, out again by 4i + 3), and after seven seconds of the game
// clock the panel drives the end screens, one step each time it is active
// again: in the story episodes a lost run first asks whether to retry from
// the previous save; then the end log's photographs, the heritage log when
// the timeline has heritage data, the character summary, and finally the
// music stops, the sound groups go back to the radio and the game switches
// to the main configuration's menu scene.
//
// The summary comes from one of the root's children: "CUSTOM" with the
// run's custom ending (its summary keys), else "VICTORY" or "DEFEAT"
// ("ZK1_VICTORY" and "ZK1_DEFEAT" in the first episode), "ESCAPED" or
// "ZK1_SUICIDE" by the run's result flags; its texts "SUMMARY_TEXT_1" to
// "SUMMARY_TEXT_99" show their keys with "^DayOfWar^" replaced by the
// current day. Escape does nothing. Each step is taken once per Bind.
//
// Main thread only.
class DravonUIPanelTheEnd : public DravonUIPanelController
{
public:
    static constexpr const char* kVictoryElement = "VICTORY";
    static constexpr const char* kDefeatElement = "DEFEAT";
    static constexpr const char* kFirstStoryVictoryElement = "ZK1_VICTORY";
    static constexpr const char* kFirstStoryDefeatElement = "ZK1_DEFEAT";
    static constexpr const char* kCustomElement = "CUSTOM";
    static constexpr const char* kEscapedElement = "ESCAPED";
    static constexpr const char* kSuicideElement = "ZK1_SUICIDE";
    static constexpr const char* kSummaryTextFormat = "SUMMARY_TEXT_%d";
    static constexpr i32 kMaxSummaryTexts = 99;
    static constexpr const char* kFirstStoryTimeline = "ZK_Story1";
    static constexpr const char* kEndLogPanel = "EndLog";
    static constexpr const char* kHeritageLogPanel = "HeritageLog";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kRetryQuestion = "UI/Zenkari/ContinueBox";

    // The summary shows this long before the end screens begin.
    static constexpr float kShowSeconds = 7.0f;
    // Each line waits 4 s more than the one before, fades in over 2 s and
    // out over 1 s.
    static constexpr float kLineStepSeconds = 4.0f;
    static constexpr float kLineFadeInSeconds = 2.0f;
    static constexpr float kLineFadeOutSeconds = 1.0f;
    // The music fades out over this long when the panel opens.
    static constexpr float kMusicFadeSeconds = 6.0f;

    // What decides the summary: the run's results.
    struct RunResult
    {
        NameString timeline;
        bool victory = false;
        bool escaped = false;
        bool alternateVictory = false;
        const DravonCustomEndingDef* customEnding = nullptr;
    };

    DravonUIPanelTheEnd();

    // The step sequence once the summary has shown for seven seconds.
    void Update() override;
    // The base Bind without a back action; every step not yet taken.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Fills and shows the run's summary, then the base Open; the open time
    // is kept and the music fades out.
    void Open(DravonUIPanelParams* params) override;
    // The staggered fades of the summary lines; no sound.
    void PlayOpenSound() override;
    void PlayCloseSound() override {}

    // The retry question's answer: yes (1) re-reads the stories' saved games
    // from their previous copy and continues that run in the "Game" state;
    // anything else leaves the sequence to go on.
    static void OnRetryAnswer(SafePointerRoot* target, DravonUIPanelResult* result);

    // The summary's element names for `run`: the source of the lines and the
    // one child shown.
    static const char* ChooseSummarySource(const RunResult& run);
    // The running game's results.
    static RunResult CurrentRunResult();

    bool IsContinueBoxShown() const { return m_continueBoxShown; }
    bool IsHeritageLogOpened() const { return m_heritageLogOpened; }
    bool IsEndLogOpened() const { return m_endLogOpened; }
    bool IsCharacterSummaryOpened() const { return m_characterSummaryOpened; }
    bool HasLeftForMenu() const { return m_leftForMenu; }
    const DynarraySafe<SafePointer<UIElement>>& GetSummaryTexts() const { return m_summaryTexts; }

private:
    // Open's first half: the texts and the one summary shown.
    void FillSummary();
    // The last step: music, radio and the switch to the menu scene.
    void LeaveForMenu();
    // True when a step opened a panel.
    bool OpenNextScreen();

    DynarraySafe<SafePointer<UIElement>> m_summaryTexts;
    i64 m_openTime = 0;
    bool m_continueBoxShown = false;
    bool m_heritageLogOpened = false;
    bool m_endLogOpened = false;
    bool m_characterSummaryOpened = false;
    bool m_leftForMenu = false;
};
