// Location records read beside their scenes: both forms, older class
// versions, the table's marker rule, failures and names that could leave
// the "scenes" mount.
#include "LocationSceneFiles.h"
#include "filesystem/stream/FileWriter.h"
#include "game/shelter/DravonLocationConfigTable.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace locationtabletest
{
// The stored scene name differs from the name the test loads by, only the winter colour is given
// and the spawn entry states no probability. A name override, a missing colour and a missing
// number can therefore each be seen in the record read back. The versions are split over two lists
// so that joining them shows too.
const char* const kDepotSource = R"(<DravonLocationConfig>
    <Properties ClassName="DravonLocationConfig">
        <Prop Name="SceneName" Value="SomewhereElse" />
        <Prop Name="Description" Value="Depot_Desc" />
        <Prop Name="FOV Winter Darken Color" Value="1 2 3 200 0.500000" />
        <Prop Name="Scavenge Time" Value="22.500000" />
        <Prop Name="CharacterSets">
            <Entry>
                <Properties ClassName="DravonLocationCharacterSetDef">
                    <Prop Name="Name" Value="Guards" />
                    <Prop Name="CharacterSpawnList">
                        <Entry>
                            <Properties ClassName="DravonLocationCharacterSpawnDef">
                                <Prop Name="Characters"><Entry Value="Depot_Guard" /></Prop>
                                <Prop Name="SpawnerGroupName" Value="Depot_Gate" />
                            </Properties>
                        </Entry>
                    </Prop>
                    <Prop Name="CharacterAdditionalInfo">
                        <Entry>
                            <Properties ClassName="DravonLocationCharacterInfoDef">
                                <Prop Name="EntityName" Value="Depot_Guard" />
                                <Prop Name="ThreatLevel" Value="Danger" />
                            </Properties>
                        </Entry>
                    </Prop>
                </Properties>
            </Entry>
        </Prop>
        <Prop Name="SceneVersions">
            <Entry><Properties ClassName="DravonLocationVersionDef"><Prop Name="VersionName" Value="Day" /></Properties></Entry>
            <Entry><Properties ClassName="DravonLocationVersionDef"><Prop Name="VersionName" Value="Night" /></Properties></Entry>
        </Prop>
        <Prop Name="AdditionalSceneVersions">
            <Entry><Properties ClassName="DravonLocationVersionDef"><Prop Name="VersionName" Value="Flooded" /></Properties></Entry>
        </Prop>
    </Properties>
</DravonLocationConfig>)";

// Turns the combined version list into plain strings, so that one vector comparison checks count,
// order and repeats together.
std::vector<std::string> VersionNames(const DravonLocationConfig& config)
{
    std::vector<std::string> names;
    for (const DravonLocationVersionDef& version : config.m_allVersions)
        names.emplace_back(version.m_versionName.c_str());
    return names;
}

class LocationRecords : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to read or
    // write without its mounts.
    void SetUp() override { ASSERT_TRUE(Files.IsMounted()); }

    LocationSceneFiles Files;
};

TEST_F(LocationRecords, AuthoredAndSolidFormsReadTheSameRecord)
{
    // The file is stored with its extension, while the load below is given the bare scene name.
    Files.Write("scenes", "Depot.bin", LocationSceneFiles::Converted(kDepotSource));
    DravonLocationConfig depot;
    ASSERT_TRUE(depot.LoadFromScene("Depot"));
    EXPECT_TRUE(depot.m_loaded);
    EXPECT_EQ(depot.m_sceneName, NameString("Depot")) << "the scene's name wins over the stored one";
    EXPECT_EQ(depot.m_description, NameString("Depot_Desc"));
    EXPECT_FLOAT_EQ(depot.m_scavengeTime, 22.5f);
    EXPECT_EQ(depot.m_fovWinterDarkenColor, HDRColor(1, 2, 3, 200, 0.5f));
    EXPECT_EQ(depot.m_fovSummerDarkenColor, HDRColor(0, 0, 0, 255, 1.0f)) << "a missing colour is opaque black";
    EXPECT_EQ(VersionNames(depot), (std::vector<std::string>{"Day", "Night", "Flooded"}));
    const DravonLocationCharacterSetDef* guards = depot.FindCharacterSet(NameString("Guards"));
    ASSERT_NE(guards, nullptr);
    EXPECT_FLOAT_EQ(guards->m_characterSpawnList[0].m_occuranceProbability, 1.0f) << "the default slot always spawns";
    const DravonLocationCharacterInfoDef* guard = guards->FindCharacterInfo(NameString("Depot_Guard"));
    ASSERT_NE(guard, nullptr);
    // The source holds the word "Danger"; the record holds the number 2.
    EXPECT_EQ(guard->m_threatLevel, 2u);
    EXPECT_EQ(guards->FindCharacterInfo(NameString("Depot_Cook")), nullptr);
    EXPECT_EQ(depot.FindCharacterSet(NameString("Cooks")), nullptr);

    // Written in the solid form and read again: the same record, its
    // versions listed once.
    Files.WriteRecord("Copy", depot);
    DravonLocationConfig copy;
    ASSERT_TRUE(copy.LoadFromScene("Copy"));
    // The load has just set this name to "Copy". It must be put back to "Depot" before the
    // comparison, or the two records would differ in that one property.
    copy.m_sceneName = depot.m_sceneName;
    EXPECT_TRUE(DravonLocationConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&copy),
                                                                             RTTIObjectAddress(&depot)));
    EXPECT_EQ(VersionNames(copy), VersionNames(depot));

    // Read into the same record again, by the record's own scene name: the
    // versions are not repeated.
    copy.m_sceneName.Set("Copy");
    // The argument is taken from the very field that the load sets, so this also covers a name
    // argument that belongs to the record being filled.
    ASSERT_TRUE(copy.LoadFromScene(copy.m_sceneName.c_str()));
    // Day, Night and Flooded make 3. Adding to the list left by the first load would give 6.
    EXPECT_EQ(copy.m_allVersions.Size(), 3);
    EXPECT_EQ(copy.m_sceneName, NameString("Copy"));
}

TEST_F(LocationRecords, OlderClassVersionsKeepTheLaterKeysAtTheirDefaults)
{
    // One version in each list and a flag that is not at its default make each key that an older
    // class version lacks visible in the result.
    DravonLocationConfig authored;
    authored.m_sceneVersions.Add(LocationVersion("Day"));
    authored.m_additionalSceneVersions.Add(LocationVersion("Flooded"));
    authored.m_displayGamepadCombatUI = true;
    const struct
    {
        u32 version;
        i32 versionCount;
        bool gamepadUI;
    } cases[] = {{1, 1, false}, {2, 1, true}, {3, 2, true}};
    // Version 1 brings back Day only and the flag at false, version 2 adds the flag, and version 3
    // adds the additional versions, so Day and Flooded make 2.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        // The record as a writer of that class version had it.
        RTTIClass record;
        // The number keeps the name of each pass apart from the others and from the real class.
        const std::string name = "DravonLocationConfigWrittenAtVersion" + std::to_string(c.version);
        record.Register(name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<DravonLocationConfig> builder(&record);
        builder.SetVersion(c.version);
        // The keys are registered for the same version that was just set, so the record describes
        // only what that version would have written.
        DravonLocationConfig::RegisterKeys(builder, c.version);
        const void* address = RTTIObjectAddress(&authored);
        const u32 size = record.MeasureSolidProperties(address, 0);
        // The file is a four-byte little-endian size followed by the properties. The stored size
        // counts the properties alone, which is why the writer starts at byte 4.
        std::vector<u8> bytes(4 + size);
        StoreLE32(bytes.data(), size);
        SolidWriter writer(bytes.data() + 4, size, 0);
        record.SolidSerializeProperties(writer, address);
        // The class object is a local of this pass, so it is taken out of the registry while it
        // still exists.
        RTTIClassRegistry::GetInstance().RemoveClass(&record);
        Files.Write("scenes", "Old.bin", bytes);

        DravonLocationConfig old;
        ASSERT_TRUE(old.LoadFromScene("Old"));
        EXPECT_EQ(old.m_allVersions.Size(), c.versionCount);
        EXPECT_EQ(old.m_displayGamepadCombatUI, c.gamepadUI);
    }
}

TEST_F(LocationRecords, AFileThatFailsHalfWayLeavesTheDefaults)
{
    DravonLocationConfig authored;
    authored.m_description.Set("Half_Desc");
    authored.m_sceneVersions.Add(LocationVersion("Day"));
    std::vector<u8> bytes = LocationSceneFiles::RecordBytes(authored);
    // The stored size fits the shortened file, so the read begins and runs
    // out inside the versions.
    bytes.resize(bytes.size() - 6);
    // The size leaves out its own four bytes: a file of 60 bytes cut to 54 stores 50.
    StoreLE32(bytes.data(), static_cast<u32>(bytes.size() - 4));
    Files.Write("scenes", "Half.bin", bytes);
    LogCapture log;
    DravonLocationConfig half;
    EXPECT_FALSE(half.LoadFromScene("Half"));
    EXPECT_FALSE(half.m_loaded);
    EXPECT_TRUE(half.m_description.IsEmpty()) << "nothing of the broken read is kept";
    EXPECT_TRUE(half.m_allVersions.IsEmpty());
    // The requested name is kept even though the read failed, so a failed record still tells which
    // scene it stands for.
    EXPECT_EQ(half.m_sceneName, NameString("Half"));
    // With no versions there is no index to pick, and -1 says so.
    EXPECT_EQ(half.PickRandomVersion(), -1);
}

TEST_F(LocationRecords, TheTableAppendsOneRecordPerReportOfAMarkedScene)
{
    DravonLocationConfig authored;
    authored.m_description.Set("Depot_Desc");
    // The marker alone decides whether a scene is listed, and the record file only whether the
    // listed entry is loaded. A record without a marker adds nothing.
    const struct
    {
        const char* scene;
        bool marker;
        bool record;
        bool listed;
        bool loaded;
    } cases[] = {
        {"Neither", false, false, false, false},
        {"RecordOnly", false, true, false, false},
        {"MarkerOnly", true, false, true, false},
        {"Both", true, true, true, true},
    };
    // One table serves all cases, so the entries pile up: MarkerOnly gets index 0 and Both gets
    // index 1. The checks further down rely on these places.
    DravonLocationConfigTable table;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        if (c.marker)
            Files.WriteMarker(c.scene);
        if (c.record)
            Files.WriteRecord(c.scene, authored);
        const i32 before = table.GetCount();
        table.LoadLocationConfig(c.scene);
        // This has to be fatal, because the entry at the old count is dereferenced next.
        ASSERT_EQ(table.GetCount(), before + (c.listed ? 1 : 0));
        if (!c.listed)
            continue;
        const DravonLocationConfig& added = *table.GetConfig(before);
        EXPECT_STREQ(table.GetSceneName(before), c.scene);
        EXPECT_EQ(added.m_loaded, c.loaded);
        EXPECT_EQ(added.m_description, c.loaded ? NameString("Depot_Desc") : NameString());
    }

    // A scene reported again is listed again.
    table.LoadLocationConfig("Both");
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_STREQ(table.GetSceneName(2), "Both");

    // Outside the table: the empty text, no record, nothing written.
    for (i32 index : {-1, 3})
    {
        // With three entries, 3 is the first index past the end.
        EXPECT_STREQ(table.GetSceneName(index), "");
        EXPECT_EQ(table.GetConfig(index), nullptr);
    }
    {
        FileWriter writer("Saved.bin", nullptr, "common", kFileFlagNone);
        // The refused save goes first into the same writer, so any byte it wrote would stand ahead
        // of the record that is read back below.
        EXPECT_FALSE(table.SaveEntry(3, writer));
        EXPECT_TRUE(table.SaveEntry(1, writer));
        ASSERT_TRUE(writer.Commit());
    }
    DravonLocationConfig saved;
    ASSERT_TRUE(saved.SolidDeserializeFromBinFile("Saved", "common"));
    EXPECT_EQ(saved.m_sceneName, NameString("Both"));
    EXPECT_EQ(saved.m_description, NameString("Depot_Desc"));
}

TEST_F(LocationRecords, NamesThatCouldLeaveTheScenesMountReadNothing)
{
    DravonLocationConfig authored;
    authored.m_description.Set("Outside_Desc");
    // A good record is placed outside the mount. If a name did get out, the load would succeed, so
    // the failure below cannot come from a missing file.
    Files.Write("common", "Outside.bin", LocationSceneFiles::RecordBytes(authored));
    Files.Write("common", "Outside.xml", {'<', 'a', '/', '>'});
    // The folder has to exist, since some file systems resolve "sub/.." only through a real
    // directory.
    std::filesystem::create_directories(Files.Folder("scenes") + "/sub");
    // The first name climbs out of "scenes" into its neighbour "common", the second stops in the
    // folder above both.
    for (const char* name : {"sub/../../common/Outside", "sub/../../Outside"})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        DravonLocationConfig outside;
        EXPECT_FALSE(outside.LoadFromScene(name));
        EXPECT_TRUE(outside.m_description.IsEmpty());
        EXPECT_TRUE(log.Contains("refusing data path")) << log.All();

        DravonLocationConfigTable table;
        table.LoadLocationConfig(name);
        EXPECT_EQ(table.GetCount(), 0);
    }
    DravonLocationConfig unnamed;
    // A null name must fail without being read as text, and it leaves the scene name empty.
    EXPECT_FALSE(unnamed.LoadFromScene(nullptr));
    EXPECT_TRUE(unnamed.m_sceneName.IsEmpty());
}
} // namespace locationtabletest
