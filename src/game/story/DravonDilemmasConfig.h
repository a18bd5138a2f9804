#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/story/DravonDilemmasTimeline.h"

class DravonGameEntity;
class UIElement;

// The dilemmas of every story timeline: choices put to the player at a
// location, each answer recording a story event in the diary.
//
// The configuration's lists never change at run time. The run's first
// morning copies the running timeline's dilemmas into the campaign state
// (SelectTimeline), where they lose `Active` as end-of-day dilemmas are
// shown and are saved with the game.
//
// Several dilemma panels can be open at once; each is opened with its own
// dilemma and answers for it (dilemmas of one kind share that kind's panel,
// which puts them to the player in turn). A dilemma counts as shown from its panel's
// opening until that panel is answered, and the night's end waits while any
// is (IsDilemmaShown). The open panels are the scene's: a new scene forgets
// them (PrepareForScene).
//
// Main thread only.
class DravonDilemmasConfig : public RTTIReflected<DravonDilemmasConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDilemmasConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonDilemmasConfig>& builder);

    // The panel of end-of-day dilemmas and the one of dilemmas met while
    // scavenging.
    static constexpr const char* kEndOfDayPanel = "Dillemas";
    static constexpr const char* kScavengingPanel = "Escape";

    const char* GetFileName() const override { return "DilemmasConfig"; }
    const char* GetDisplayName() const override { return "Dilemmas Config"; }
    // Empties the timelines and forgets every open dilemma.
    void Reset() override;

    // Readies the dilemmas for a scene that starts (the scene's start-up):
    // the panels of the scene before are gone, so no dilemma is shown any
    // more; on day 0 the run's timeline is selected.
    void PrepareForScene();
    // Refills the campaign state's dilemma list with copies of the dilemmas
    // of the first timeline named like the run's timeline; without one the
    // run has no dilemmas. The day begin calls it on the run's first days.
    // The open dilemmas stay open, but answer nothing once their records
    // are gone.
    void SelectTimeline();
    // Opens a panel for every dilemma of the run's list, in order, that is
    // active, set at the current scene (its name compared as text), whose
    // required event (when both names are set) is in the diary, and whose
    // `OnEndDay` equals `endOfDay`: true at the end of the night's
    // scavenging, false from the script's "StartDilemmaUI". An end-of-day
    // dilemma comes up once. Does nothing without a scene name. A panel that
    // cannot be opened (no panel screen) is logged and leaves its dilemma
    // as it was.
    void StartDilemma(bool endOfDay);

    // The answers of the panel that asked `dilemma` (its parameters'
    // `m_dilemma`): A is the first of its answers, B the second, continue
    // its continue answer. Records a dilemma entry about the scene's first
    // dweller with the answer's event and closes the dilemma; the shown
    // flag drops with the last open one. In the second story answers A and
    // B also count toward their achievements. A dilemma that is not open
    // does nothing; an answer the dilemma does not have is refused (nothing
    // recorded, the dilemma stays open).
    void ChooseAnswerA(const DravoDilemmEntry* dilemma);
    void ChooseAnswerB(const DravoDilemmEntry* dilemma);
    void ChooseContinue(const DravoDilemmEntry* dilemma);

    // Whether a dilemma panel waits for the player's answer.
    bool IsDilemmaShown() const { return m_dilemmaShown; }
    // Raises or drops the flag by hand; dropping it also forgets every open
    // dilemma.
    void SetDilemmaShown(bool shown);
    // The dilemma whose panel opened last, or null; it stays set after its
    // answer.
    const DravoDilemmEntry* GetShownDilemma() const { return m_shownDilemma; }
    i32 GetOpenDilemmaCount() const { return m_openDilemmas.Size(); }
    // Whether `dilemma` waits for its panel's answer and is still one of the
    // run's dilemmas (so that it may be read).
    bool IsDilemmaOpen(const DravoDilemmEntry* dilemma) const;

    // Whether a dilemma of the run (the campaign state's list) requires the
    // diary event (`group`, `id`), and whether a dilemma's continue answer
    // records it. Names compare by identity; an event with an empty name
    // is never one (a dilemma without a requirement requires nothing).
    bool IsRequiredEvent(const NameString& group, const NameString& id) const;
    bool IsContinueAnswerEvent(const NameString& group, const NameString& id) const;

    // Fills a dilemma panel's character card from `dweller`: the text child
    // "NAME" with its shown name, the picture "PORTRAIT" with its portrait
    // and tile, the text "STATE" with its parameters' state. A child that
    // is missing or of another kind is skipped; a null dweller or card does
    // nothing.
    void FillCharacterCard(DravonGameEntity* dweller, UIElement* card) const;

    DynarraySafe<DravonDilemmasTimeline>& GetTimelines() { return m_timelines; }
    const DynarraySafe<DravonDilemmasTimeline>& GetTimelines() const { return m_timelines; }

private:
    enum class AnswerChoice : u8
    {
        A,
        B,
        Continue,
    };
    void ChooseAnswer(const DravoDilemmEntry* dilemma, AnswerChoice choice);
    // SelectTimeline's work, also done by PrepareForScene on day 0.
    void CopyRunTimeline();
    // Opens `dilemma`'s panel; false when it could not be opened.
    bool OpenPanel(const DravoDilemmEntry& dilemma);
    void ForgetShownDilemmas();

    DynarraySafe<DravonDilemmasTimeline> m_timelines;
    // Not stored: what the open panels ask.
    bool m_dilemmaShown = false;
    const DravoDilemmEntry* m_shownDilemma = nullptr;
    // One element per open panel (a dilemma met again while scavenging can
    // be open twice); pointers into the campaign state's list, compared and
    // checked against that list before they are read.
    Dynarray<const DravoDilemmEntry*> m_openDilemmas;
};

// The game's one DravonDilemmasConfig, built before main and destroyed at exit.
DravonDilemmasConfig& GetDravonDilemmasConfig();
