#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

// The dilemma timelines put to the player.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonDilemmasConfig : public RTTIReflected<DravonDilemmasConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDilemmasConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonDilemmasConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "DilemmasConfig"; }
    const char* GetDisplayName() const override { return "Dilemmas Config"; }

    // Readies the dilemmas for a scene that starts; the scene's start-up
    // calls it. Least form: records "DravonDilemmasConfig::PrepareForScene".
    void PrepareForScene();
    // The run's first morning copies the run's timeline into the campaign
    // state. Least form: records "DravonDilemmasConfig::SelectTimeline".
    void SelectTimeline();
    // Opens the panels of the dilemmas that come up now: `endOfDay` true at
    // the end of the night's scavenging, false from the script's
    // "StartDilemmaUI". Least form: records "DravonDilemmasConfig::StartDilemma".
    void StartDilemma(bool endOfDay);
    // Whether a dilemma panel waits for the player's answer; the night's end
    // waits while it does. Least form: the value last set.
    bool IsDilemmaShown() const { return m_dilemmaShown; }
    void SetDilemmaShown(bool shown) { m_dilemmaShown = shown; }
    // Whether a dilemma of the run (the campaign state's list) requires the
    // diary event (`group`, `id`), and whether a dilemma's continue answer
    // records it. Names compare by identity; an event with an empty name
    // is never one (a dilemma without a requirement requires nothing).
    bool IsRequiredEvent(const NameString& group, const NameString& id) const;
    bool IsContinueAnswerEvent(const NameString& group, const NameString& id) const;

private:
    bool m_dilemmaShown = false;
};

// The game's one DravonDilemmasConfig, built before main and destroyed at exit.
DravonDilemmasConfig& GetDravonDilemmasConfig();
