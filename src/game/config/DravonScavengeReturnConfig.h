#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "platform/Types.h"

// The tags a scavenger gets on coming back from a night's scavenging, and the
// thresholds that decide them; the speech system turns the tags into lines.
// Read from "ScavengeReturnConfig.bin" in the "common" mount. The shelter's
// return handling reads the members directly.
//
// Its Reset does nothing, so a load (which runs it from the pre-read hook)
// overwrites the keys the file holds and keeps the others; the game's close
// empties the tag names through ClearTagTexts. Main thread only.
class DravonScavengeReturnConfig : public RTTIReflected<DravonScavengeReturnConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeReturnConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    // Version 2 added IBroughtBrokenToy; older files keep its default.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeReturnConfig>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonScavengeReturnConfig>& builder, u32 classVersion);

    const char* GetFileName() const override { return "ScavengeReturnConfig"; }
    const char* GetDisplayName() const override { return "Scavenge Return Config"; }
    const char* GetScriptClassName() const override { return "DravonScavengeReturnConfig"; }
    // Nothing: the keys a file leaves out keep their values.
    void Reset() override {}
    // Every load runs Reset first.
    void OnPreDeserialize(u32 mode) override;

    // Empties the eleven tag names the close clears, every one but
    // IBroughtBrokenToy; the thresholds are kept.
    void ClearTagTexts();

    NameString m_valuableGoodsTag{"BackFromScavenge_ValuableGoods"};
    float m_valuableGoodsMinValue = 100.0f;
    NameString m_invaluableGoodsTag{"BackFromScavenge_InvaluableGoods"};
    float m_invaluableGoodsMaxValue = 20.0f;
    NameString m_lotsOfGoodsTag{"BackFromScavenge_LotsOfGoods"};
    float m_lotsOfGoodsMinValue = 10.0f;
    u32 m_lotsOfGoodsMinSlots = 10;
    // Share, 0 to 1, of the scavenger's inventory slots.
    float m_lotsOfGoodsMinInventoryPercentage = 0.8f;
    NameString m_fewGoodsTag{"BackFromScavenge_FewGoods"};
    u32 m_fewGoodsMaxSlots = 4;
    NameString m_iBroughtMedsTag{"BackFromScavenge_IBroughtMeds"};
    NameString m_iBroughtFoodTag{"BackFromScavenge_IBroughtFood"};
    NameString m_iBroughtBandagesTag{"BackFromScavenge_IBroughtBandages"};
    NameString m_iBroughtBrokenToy{"BackFromScavenge_IBroughtBrokenToy"};
    NameString m_cameBackSlightlyWoundedTag{"BackFromScavenge_CameBackSlightlyWounded"};
    NameString m_cameBackSeriouslyWoundedTag{"BackFromScavenge_CameBackSeriouslyWounded"};
    NameString m_cameBackLowerMoraleTag{"BackFromScavenge_CameBackLowerMorale"};
    NameString m_cameBackHigherMoraleTag{"BackFromScavenge_CameBackHigherMorale"};
};

// The game's one DravonScavengeReturnConfig, built before main and destroyed at exit.
DravonScavengeReturnConfig& GetDravonScavengeReturnConfig();
