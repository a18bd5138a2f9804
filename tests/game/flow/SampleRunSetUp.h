#pragma once
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace delegatetest
{
// What a run is prepared from: the sample's scenarios, scavenge locations,
// radio and winter, built into `common` and loaded over an emptied game
// set-up world. A failure names the file and carries the log.
inline ::testing::AssertionResult LoadSampleRunSetUp(ScratchCommonMount& common)
{
    if (!common.IsMounted())
        return ::testing::AssertionFailure() << "the scratch common folder is not mounted";
    gamesetuptest::ResetGameSetupWorld();
    for (const char* file : {"ScenariosConfig", "ScavengeLocationsConfig", "RadioConfig", "WinterConfig"})
        common.WriteBuiltSample(std::string(file) + ".bin.xml");
    LogCapture log;
    for (DravonConfigBase* config : std::initializer_list<DravonConfigBase*>{
             &GetDravonScenariosConfig(), &GetDravonScavengeLocationsConfig(), &GetDravonRadioConfig(),
             &GetDravonWinterConfig()})
    {
        if (!config->Load())
            return ::testing::AssertionFailure() << config->GetFileName() << "\n" << log.All();
    }
    return ::testing::AssertionSuccess();
}

// Undoes LoadSampleRunSetUp.
inline void ResetSampleRunSetUp()
{
    gamesetuptest::ResetGameSetupWorld();
    GetDravonWinterConfig().Reset();
    // A prepared run copied the sample's raid rules; they would raid the
    // mornings of later tests.
    DravonShelterAttackSystem& raids = GetDravonShelterAttackSystem();
    raids.GetAttackRules().Free();
    raids.m_ruleSet = nullptr;
}
} // namespace delegatetest
