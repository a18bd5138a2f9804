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
    // calls it. Least form: no dilemma is shown or chosen yet, so there is no
    // run-time state to clear; it only records
    // "DravonDilemmasConfig::PrepareForScene".
    void PrepareForScene();
    // ---- Dilemma panel ----
    // Opens the dilemma panel for the current dilemma. Least form until the
    // dilemmas are put to the player: records
    // "DravonDilemmasConfig::OpenCurrentDilemma".
    void OpenCurrentDilemma();
    // ---- End of dilemma panel ----
    // ---- End of scavenging ----
    // Starts the end-of-scavenging dilemma of the location `sceneName` when
    // it has one. Least form until the dilemmas are put to the player: none
    // has one; records "DravonDilemmasConfig::StartEndOfScavengingDilemma".
    void StartEndOfScavengingDilemma(const NameString& sceneName);
    // Whether a dilemma waits for the player's choice. Least form: the value
    // last set (tests hold the night's end with it).
    bool IsDilemmaPending() const { return m_dilemmaPending; }
    void SetDilemmaPending(bool pending) { m_dilemmaPending = pending; }
    // ---- End of end of scavenging ----

    // ---- Morning ----
    // The run's first morning starts the dilemmas' timeline. Least form
    // until the dilemmas are put to the player: records
    // "DravonDilemmasConfig::StartTimeline".
    void StartTimeline();
    // ---- End of morning ----

private:
    bool m_dilemmaPending = false;
};

// The game's one DravonDilemmasConfig, built before main and destroyed at exit.
DravonDilemmasConfig& GetDravonDilemmasConfig();
