#pragma once
#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/RecordingComponent.h"
#include "game/shelter/DravonScene.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The spawning components over the program's entity manager, a template
// directory built in memory (templates are made from their XML form and
// entered at the root under a name, so that creation by name finds them),
// the trigger check queue and a running scene. Game steps are 1/15 s of
// gameplay time followed by the scene's update.
namespace spawntest
{
using Calls = std::vector<std::string>;

constexpr float kStep = 1.0f / 15.0f;
// The spawn sound: a 2D entry of one file.
constexpr const char* kSpawnSound = "SpawnTest_Pop";
constexpr const char* kSpawnSoundFile = "spawntest_pop.ogg";

// A configuration whose components record "<label>:<event>" for the
// events of an entity's set-up and spawning.
class SpawnProbeConfig : public RTTIReflected<SpawnProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "SpawnTestProbeConfig";
    static void RegisterRTTI(RTTIClassBuilder<SpawnProbeConfig>&) {}
    SpawnProbeConfig(Calls& calls, const char* label) : m_calls(calls), m_label(label) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        return new RecordingComponent(m_calls, m_label,
                                      {DRAVON_EVENT_ONAFTERINIT, DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT},
                                      nullptr, this);
    }

private:
    Calls& m_calls;
    std::string m_label;
};

inline Matrix At(float x, float y, float z, float scale = 1.0f)
{
    Matrix location;
    location.LoadScale(scale);
    location.rows[3] = Vector(x, y, z, 1.0f);
    return location;
}

class SpawnComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        GetTriggerCheckQueue().Arm();
        GetGame().GetGameplayTimer().ResetTime(Time());
        m_savedSpawnSound = GetDravonMainParams().m_entitySpawnSoundEntryName;
        GetDravonMainParams().m_entitySpawnSoundEntryName.Set(kSpawnSound);
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        SoundEntryParams sound;
        sound.Attenuate = true;
        sound.Volume = 0.75f;
        sound.AddSound(kSpawnSoundFile);
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(kSpawnSound, sound));
        Scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetTriggerCheckQueue().Disarm();
        // Entities first: they hold uses of the templates.
        Manager.Close();
        // The next scene holds none of this test's entities.
        DravonScene::StartNew();
        TemplateManager::Get().UnloadAll();
        Templates.clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        GetDravonMainParams().m_entitySpawnSoundEntryName = m_savedSpawnSound;
    }

    // A game entity template read from the levels' XML, `components` being
    // the entries of its "Components"; entered in the directory as `name`
    // unless it is null. A probe labelled `probe` is added when given.
    DravonGameEntityTemplate* MakeTemplate(const char* name, const std::string& components,
                                           const char* probe = nullptr, bool activatesTriggers = false)
    {
        const std::string xml =
            std::string("<DravonGameEntityTemplate><Properties ClassName=\"EntityTemplate\">"
                        "<Prop Name=\"Activates triggers\" Value=\"") +
            (activatesTriggers ? "1" : "0") +
            "\" /></Properties><Properties ClassName=\"DravonGameEntityTemplate\"><Prop "
            "Name=\"Components\">" +
            components + "</Prop></Properties></DravonGameEntityTemplate>";
        auto made = std::make_unique<DravonGameEntityTemplate>();
        EXPECT_TRUE(XMLDeserializeFromText(*made, xml.c_str(), "fixture")) << Log.All();
        if (probe != nullptr)
            made->GetComponents().Add(new SpawnProbeConfig(ProbeCalls, probe));
        DravonGameEntityTemplate* entityTemplate = made.get();
        Templates.push_back(std::move(made));
        if (name != nullptr)
            Enter(entityTemplate, name);
        return entityTemplate;
    }

    // Enters `entityTemplate` at the root as `name`; the stub holds a
    // reference of its own until the directory is unloaded.
    static void Enter(EntityTemplate* entityTemplate, const char* name)
    {
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetTypeId(entityTemplate->GetTypeId());
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
    }

    // A game entity of the template created in game at `location`, named
    // `name`; the running scene sets it up when `addToScene`.
    DravonGameEntity* Place(DravonGameEntityTemplate* entityTemplate, const char* name,
                            const Matrix& location, bool addToScene = true)
    {
        Entity* made =
            Manager._CreateEntityInGame(entityTemplate, nullptr, location, 0, SafePointer<Player>());
        DravonGameEntity* entity = DravonGameEntity::From(made);
        EXPECT_NE(entity, nullptr);
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        if (addToScene)
            Scene->AddEntity(entity);
        return entity;
    }

    // A box trigger of the engine's trigger kind spanning `position` ± 4,
    // with a delegate that ignores its reports.
    TriggerEntity* PlaceTrigger(const char* name, const Vector& position)
    {
        if (m_triggerTemplate == nullptr)
        {
            auto made = std::make_unique<TriggerTemplate>();
            made->SetTypeId(ENTITY_TRIGGER);
            EXPECT_TRUE(
                made->SetPropertyFromString("Trigger shape", std::to_string(kTriggerShapeBox).c_str()));
            EXPECT_TRUE(made->SetPropertyFromString("Trigger mode",
                                                    std::to_string(kTriggerModePositionInside).c_str()));
            m_triggerTemplate = made.get();
            Templates.push_back(std::move(made));
        }
        Entity* made =
            Manager._CreateEntity(m_triggerTemplate, nullptr, At(position.x, position.y, position.z, 4.0f), 0,
                                  SafePointer<Player>());
        TriggerEntity* trigger = TriggerEntity::From(made);
        EXPECT_NE(trigger, nullptr);
        if (trigger == nullptr)
            return nullptr;
        trigger->SetName(name);
        trigger->SetGameplayDelegate(new EntityGameplayDelegate(), true);
        return trigger;
    }

    // One game step: the gameplay clock advances, then the scene updates.
    void Step()
    {
        GetGame().GetGameplayTimer().Tick(kStep);
        Scene->UpdateScene();
    }

    static void MoveTo(Entity& entity, const Vector& position)
    {
        entity.SetGlobalPosition(Vector(position.x, position.y, position.z, 1.0f));
        GetTriggerCheckQueue().ProcessQueued();
    }

    // The scene's live game entities made from `entityTemplate`.
    std::vector<DravonGameEntity*> EntitiesOf(const EntityTemplate* entityTemplate) const
    {
        std::vector<DravonGameEntity*> found;
        for (const SafePointer<DravonGameEntity>& entity : Scene->GetGameEntities())
        {
            if (entity.Get() != nullptr && entity->GetTemplate() == entityTemplate)
                found.push_back(entity.Get());
        }
        return found;
    }

    Calls TakeProbeCalls()
    {
        Calls taken;
        taken.swap(ProbeCalls);
        return taken;
    }

    // Declared first, destroyed last: entities and stubs use the templates.
    std::vector<std::unique_ptr<EntityTemplate>> Templates;
    LogCapture Log;
    SoundCommandLog SoundCommands;
    Calls ProbeCalls;
    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;

private:
    TriggerTemplate* m_triggerTemplate = nullptr;
    NameString m_savedSpawnSound;
};

// The XML entry of one configuration: `properties` are its level's props.
inline std::string ConfigEntry(const char* className, const std::string& properties)
{
    return std::string("<Entry Class=\"") + className + "\"><Properties ClassName=\"" + className + "\">" +
           properties + "</Properties></Entry>";
}

inline std::string Prop(const char* name, const std::string& value)
{
    return std::string("<Prop Name=\"") + name + "\" Value=\"" + value + "\" />";
}

inline std::string NameList(const char* name, const std::vector<std::string>& values)
{
    std::string xml = std::string("<Prop Name=\"") + name + "\">";
    for (const std::string& value : values)
        xml += "<Entry Value=\"" + value + "\" />";
    return xml + "</Prop>";
}
} // namespace spawntest
