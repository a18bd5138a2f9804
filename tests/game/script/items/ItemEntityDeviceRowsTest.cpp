// The item rows of devices as scripts use them on real entities: refilling
// and burning fuel by the item's definition and the shelter's stock,
// parameters and their two-result read, the workers of a device and its
// recovery notes, and hostile calls (wrong selves, nil names, NaN and huge
// numbers), which end in a script error or a neutral answer.
#include "ItemScriptHost.h"

#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/shelter/DravonGlobalState.h"

#include <memory>
#include <string>
#include <vector>

namespace itementitydevicerows
{
constexpr const char* kStoveTemplateName = "Shelter/ScriptStove";

class ItemEntityDeviceRows : public ItemScriptHost
{
protected:
    void SetUp() override
    {
        ItemScriptHost::SetUp();
        DravonMainParams& params = GetDravonMainParams();
        m_savedBeginHour = params.m_dayBeginHour;
        m_savedEndHour = params.m_dayEndHour;
        m_savedDuration = params.m_dayDurationInSeconds;
        // One real second is one game hour.
        params.m_dayBeginHour = 7;
        params.m_dayEndHour = 21;
        params.m_dayDurationInSeconds = 14.0f;
        GetDravonGameDelegate().SetScavengeForTesting(false);

        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        m_savedEntryCount = entries.Size();
        DravonItemElementConfig& wood = entries[entries.Grow(1, true)];
        wood.m_name = NameString("ScriptWood");
        DravonItemElementConfig& stove = entries[entries.Grow(1, true)];
        stove.m_name = NameString("ScriptStoveItem");
        stove.m_shelterItemName = NameString(kStoveTemplateName);
        stove.m_fuelResourceItem = NameString("ScriptWood");
        stove.m_fuelResourceCount = 1;
        stove.m_fuelTimeAmount = 6.0f;
        stove.m_looseFuelOnBreak = true;
    }
    void TearDown() override
    {
        ItemScriptHost::TearDown();
        GetDravonGlobalState().Clear();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_savedBeginHour;
        params.m_dayEndHour = m_savedEndHour;
        params.m_dayDurationInSeconds = m_savedDuration;
    }

    // A stove whose definition burns one "ScriptWood" from the shelter's
    // stock for 6 game hours, stored in the script global `global`.
    DravonItemEntity& MakeStove(const char* global) { return MakeItem(global, &m_stoveTemplate); }

    static void StockWood(i32 count)
    {
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        stock.RemoveItems(NameString("ScriptWood"), stock.GetItemCount(NameString("ScriptWood")), false);
        if (count > 0)
            ASSERT_GE(stock.AddItems(NameString("ScriptWood"), count), 0);
    }
    static i32 WoodLeft()
    {
        return GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString("ScriptWood"));
    }

    NamedTemplate m_stoveTemplate{kStoveTemplateName};

private:
    i32 m_savedEntryCount = 0;
    u32 m_savedBeginHour = 0;
    u32 m_savedEndHour = 0;
    float m_savedDuration = 0.0f;
};

// A refill on a fresh stove (no fuel, a full load of 1) with `wood` pieces
// in stock: the answer, the fuel and full load after it, the wood left.
struct RefillCase
{
    const char* call;
    i32 wood;
    const char* answer;
    float fuel;
    float maxFuel;
    i32 woodLeft;
};

TEST_F(ItemEntityDeviceRows, RefillFuelTakesOneNumberOrNothingAndRefillsByTheDefinitionOtherwise)
{
    const std::vector<RefillCase> cases = {
        {"stove:RefillFuel()", 1, "true", 6.0f, 6.0f, 0},
        {"stove:RefillFuel(-5)", 1, "true", 6.0f, 6.0f, 0},
        {"stove:RefillFuel(3)", 2, "true", 3.0f, 3.0f, 1},
        {"stove:RefillFuel(0)", 1, "true", 0.0f, 0.0f, 0},
        // Every other call falls back to the definition's amount.
        {"stove:RefillFuel('plenty')", 1, "true", 6.0f, 6.0f, 0},
        {"stove:RefillFuel(nil)", 1, "true", 6.0f, 6.0f, 0},
        {"stove:RefillFuel(3, 4)", 1, "true", 6.0f, 6.0f, 0},
        {"stove:RefillFuel({})", 1, "true", 6.0f, 6.0f, 0},
        // A number that is none refills as a negative one does.
        {"stove:RefillFuel(0 / 0)", 1, "true", 6.0f, 6.0f, 0},
        // Short of wood: refused, nothing changes.
        {"stove:RefillFuel(3)", 0, "false", 0.0f, 1.0f, 0},
        {"stove:RefillFuel('plenty')", 0, "false", 0.0f, 1.0f, 0},
    };
    for (const RefillCase& test : cases)
    {
        SCOPED_TRACE(test.call);
        StockWood(test.wood);
        DravonItemEntity& stove = MakeStove("stove");
        EXPECT_EQ(Text((std::string("tostring(") + test.call + ")").c_str()), test.answer);
        EXPECT_FLOAT_EQ(stove.GetFuelLeft(), test.fuel);
        EXPECT_FLOAT_EQ(stove.GetMaxFuel(), test.maxFuel);
        EXPECT_EQ(WoodLeft(), test.woodLeft);
    }
}

TEST_F(ItemEntityDeviceRows, FuelBurnsByTheDefinitionAndItsProgressNeverDividesByZero)
{
    DravonItemEntity& stove = MakeStove("stove");
    MakeItem("chair");
    StockWood(3);
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "FuelBurnsAndReportsItsProgress"), "");
    EXPECT_FLOAT_EQ(stove.GetMaxFuel(), 0.0f) << "the case ends on a refill of nothing";
    EXPECT_EQ(WoodLeft(), 0);
}

TEST_F(ItemEntityDeviceRows, ParametersReadBackWithTheirLevelAndTheDefaultLevelLeavesIt)
{
    DravonItemEntity& dweller = MakeItem("dweller");
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "ParametersReadBackWithTheirLevel"), "");

    // One level change: to 2; the writes without a level and the one with
    // the level it already had record none.
    i32 level = -1;
    i32 previous = -1;
    i32 changes = -1;
    EXPECT_FLOAT_EQ(dweller.GetParameterValue(NameString("Hungry"), &level, &previous, &changes), 6.0f);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(changes, 1);
    // Nameless writes and reads added nothing: "Hungry" and the multiplier.
    EXPECT_EQ(dweller.GetParameters().Size(), 2);
    EXPECT_FALSE(dweller.IsParameterSet(NameString()));
}

TEST_F(ItemEntityDeviceRows, AWorkedDeviceKnowsItsWorkersSidesAndRecoveryNotes)
{
    DravonItemEntity& device = MakeItem("device");
    MakeItem("worker");
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "WorkersComeAndGo"), "");
    EXPECT_FALSE(device.IsAccessibleFromLeft());
    EXPECT_TRUE(device.IsAccessibleFromRight());
    EXPECT_TRUE(device.IsCollidingWithConstruction());
    // Two notes kept (duplicates too), then both taken away by key and text;
    // the other note stays.
    ASSERT_EQ(device.GetRecoveryInfos().Size(), 1);
    EXPECT_EQ(std::string(device.GetRecoveryInfos()[0].m_text.c_str()), "Recovery/Rest");
    EXPECT_FALSE(device.GetRecoveryInfos()[0].m_shortForm);
}

TEST_F(ItemEntityDeviceRows, HostileCallsRaiseScriptErrorsOrGetNeutralAnswers)
{
    DravonItemEntity& bench = MakeItem("bench");
    MakeItem("device");
    GetDravonCrafterConsumableRegistry().Add(NameString("ScriptBread"), &bench);
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "WrongSelvesNameTheRow"), "");
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "TheStaticRowIgnoresItsFirstArgument"), "");
    EXPECT_EQ(RunCase("items/ItemEntityDeviceRows", "NilNamesAndBadNumbersAreNeutral"), "");
    GetDravonCrafterConsumableRegistry().RemoveAllOf(&bench);
}
} // namespace itementitydevicerows
