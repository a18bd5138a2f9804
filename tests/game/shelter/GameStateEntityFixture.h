#pragma once
#include "core/math/Matrix.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/shelter/DravonGameStateEntityContainer.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Saved entity states over the sample data: boxes of the sample template
// "Shelter/SearchBox" made by the real entity manager. Each test's box
// template gains a child protector and two more remove-after-use
// components, so that a box's components are, in order:
//   0 loot (keeps no state), 1 remove-after-use, 2 child protector,
//   3 remove-after-use, 4 remove-after-use
// and four of them keep a state. The remove-after-use states (two flags)
// tell the entries apart.
namespace entitystatetest
{
inline constexpr const char* kBoxTemplate = "Shelter/SearchBox";
inline constexpr const char* kBoxTemplateGUID = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F9104";
inline constexpr i32 kBoxSavingComponents = 4;

inline SimpleGUID GUIDOf(const char* text)
{
    SimpleGUID guid;
    guid.FromString(text);
    return guid;
}

// A remove-after-use component's two saved flags.
struct RemoveFlags
{
    bool removed = false;
    bool scavenged = false;
    friend bool operator==(const RemoveFlags&, const RemoveFlags&) = default;
};

// A record's saved-game form (mode 1) through its class record, and the
// same bytes read into a fresh record.
template <class Record> inline std::vector<u8> WriteForm(const Record& record)
{
    const RTTIClass& rtti = *GetRTTIClassOf<Record>();
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&record), kModeSkipFlagged);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, kModeSkipFlagged);
    rtti.SolidSerializeProperties(writer, RTTIObjectAddress(&record));
    EXPECT_FALSE(writer.HasOverflowed());
    return bytes;
}
template <class Record> inline bool ReadForm(const std::vector<u8>& bytes, Record& record)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeSkipFlagged);
    return GetRTTIClassOf<Record>()->SolidDeserializeProperties(reader, RTTIObjectAddress(&record)) &&
           !reader.HasFailed() && reader.GetRemaining() == 0;
}

class GameStateEntities : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_scene = &DravonScene::StartNew();
        DravonGameEntityTemplate* box =
            DravonGameEntityTemplate::Of(TemplateManager::Get().GetTemplate(kBoxTemplate, true));
        ASSERT_NE(box, nullptr) << m_log.All();
        ASSERT_EQ(box->GetComponents().Size(), 2) << "the sample box: loot, then remove-after-use";
        box->GetComponents().Add(new DravonChildProtectorComponentConfig());
        box->GetComponents().Add(new DravonRemoveAfterUseComponentConfig());
        box->GetComponents().Add(new DravonRemoveAfterUseComponentConfig());
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
        DravonScene::StartNew();
    }

    DravonGameEntity* NewBox()
    {
        DravonGameEntity* box =
            DravonGameEntity::From(Manager.CreateEntityInGame(kBoxTemplate, nullptr, Matrix::ONE, 0));
        EXPECT_NE(box, nullptr) << m_log.All();
        if (box == nullptr)
            return nullptr;
        // The scene initialises it: its components are made then.
        m_scene->AddEntity(box);
        EXPECT_EQ(box->GetComponents().Size(), 5);
        return box->GetComponents().Size() == 5 ? box : nullptr;
    }

    // The restore pattern of the scenes: a new entity of the state's
    // template reads the state, takes the state's GUID, then the component
    // states.
    DravonGameEntity* Restore(const DravonGameStateEntityState& state)
    {
        DravonGameEntity* entity =
            DravonGameEntity::From(Manager.CreateEntityInGame(state.m_templateGUID, nullptr, Matrix::ONE, 0));
        if (entity == nullptr)
            return nullptr;
        EXPECT_TRUE(state.ApplyStateData(*entity)) << m_log.All();
        entity->SetGUID(state.m_guid);
        m_scene->AddEntity(entity);
        state.RestoreComponentStates(entity);
        return entity;
    }

    static DravonRemoveAfterUseComponent& RemoveAt(DravonGameEntity& box, i32 index)
    {
        return *static_cast<DravonRemoveAfterUseComponent*>(box.GetComponents()[index]);
    }
    static DravonChildProtectorComponent& ProtectorOf(DravonGameEntity& box)
    {
        return *static_cast<DravonChildProtectorComponent*>(box.GetComponents()[2]);
    }
    static void SetFlags(DravonGameEntity& box, i32 index, RemoveFlags flags)
    {
        RemoveAt(box, index).m_isRemoved = flags.removed;
        RemoveAt(box, index).m_isScavenged = flags.scavenged;
    }
    static RemoveFlags FlagsAt(DravonGameEntity& box, i32 index)
    {
        return {RemoveAt(box, index).m_isRemoved, RemoveAt(box, index).m_isScavenged};
    }
    // The three remove-after-use components' flags, in component order.
    static std::vector<RemoveFlags> AllFlags(DravonGameEntity& box)
    {
        return {FlagsAt(box, 1), FlagsAt(box, 3), FlagsAt(box, 4)};
    }

    // A component entry holding a remove-after-use state with these flags,
    // taken from a scratch box.
    DravonGameStateCompomenetState RemoveEntry(RemoveFlags flags)
    {
        DravonGameEntity* scratch = NewBox();
        DravonGameStateCompomenetState entry;
        if (scratch == nullptr)
            return entry;
        SetFlags(*scratch, 1, flags);
        DravonGameStateEntityState state;
        state.Capture(scratch);
        entry = std::move(state.m_componentData[0]);
        m_scene->RemoveEntityNow(scratch);
        return entry;
    }

    DravonScene* m_scene = nullptr;
    LogCapture m_log;
};
} // namespace entitystatetest
