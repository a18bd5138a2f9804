/*
 * Plays effects that contain another effect and checks when the nested one starts and restarts,
 * which masks it passes on and when it is refused. ListEffect builds and validates a small effect,
 * files it with the template manager and returns its GUID. Embedding makes an element that refers
 * to such a GUID, and Play validates, builds and starts a context that Step then moves by hand. An
 * inner effect has to be listed before the one that embeds it, since its GUID is needed to build
 * the outer element.
 */
#include "effects/sfx/elements/SFXEmbeddedSfxElement.h"
#include "effects/EffectTestScene.h"
#include "effects/particles/ParticleTemplate.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXProbeElement.h"
#include "effects/sfx/SFXTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace effecttest;
using sfxprobe::ProbeElementDefinition;

namespace sfxembeddedtest
{
// Effects that embed templates listed in the template directory.
class SFXEmbeddedSfxElementTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        ASSERT_TRUE(TemplateManager::Get().Init());
    }
    // The definitions given to Play are locals of the tests, so the contexts arrive here with
    // their definitions already gone. They are destroyed before the templates, and the base scene
    // is torn down last.
    void TearDown() override
    {
        for (SFXContext* context : m_contexts)
            context->Destroy();
        Sync();
        TemplateManager::Get().UnloadAll();
        // Effects listed later embed those listed before them and release
        // their references as they go: the embedding ones go first.
        while (!m_templates.empty())
            m_templates.pop_back();
        EffectScene::TearDown();
    }

    // Lists `entityTemplate` at the directory's root under a GUID of its own.
    SimpleGUID List(EntityTemplate& entityTemplate, const char* name)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = 0xE7;
        // The counter starts over with each test's fixture and is cut to one byte, so the 257th
        // template listed in a single test would repeat the first one's GUID.
        guid.m_bytes[15] = static_cast<u8>(++m_listed);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(entityTemplate.GetTypeId());
        entityTemplate.SetGUID(guid);
        // Counts a reference for the stub to adopt; the caller's unique_ptr goes on holding the
        // template.
        entityTemplate.AddRef();
        stub->AdoptTemplate(&entityTemplate);
        EXPECT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
        EXPECT_TRUE(TemplateManager::Get().RegisterStub(stub));
        return guid;
    }
    // An effect template "Sparks" holding `elements`, listed.
    SimpleGUID ListEffect(std::initializer_list<SFXElementDefinition*> elements)
    {
        auto effect = std::make_unique<Named<SFXTemplate>>("Sparks");
        for (SFXElementDefinition* element : elements)
            effect->GetDefinition()->AddElement(element);
        // Validated before it is listed, because an embedding element takes its pass and shadow
        // masks from the unions collected here.
        effect->GetDefinition()->ValidateElements(true);
        const SimpleGUID guid = List(*effect, "Sparks");
        // Moving the pointer leaves the template where it is on the heap, so the address given to
        // the stub stays good.
        m_templates.push_back(std::move(effect));
        return guid;
    }
    static SFXEmbeddedSfxElementDefinition* Embedding(const SimpleGUID& guid, const char* delay,
                                                      const char* restart)
    {
        auto* element = new SFXEmbeddedSfxElementDefinition();
        element->SetTemplateGUID(guid);
        EXPECT_TRUE(element->SetPropertyFromString("Start delay", delay));
        EXPECT_TRUE(element->SetPropertyFromString("Restart after", restart));
        return element;
    }
    SFXContext* Play(SFXDefinition& definition)
    {
        definition.ValidateElements(true);
        auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
        context->BuildElementContexts(&definition, Matrix::ONE, false, 0);
        // The start is only posted here; the Sync that follows lets it run, so callers get a
        // context that has already started.
        context->PostStart(1, 0);
        Sync();
        m_contexts.push_back(context);
        return context;
    }
    static void Step(SFXContext& context, float step)
    {
        // The time is the same on each call and for the three clocks, so the progress the tests
        // measure comes from `step` alone.
        const Time now = Time::FromSeconds(1.0);
        context.Update(now, step, now, step, now, step);
    }

    std::vector<std::unique_ptr<EntityTemplate>> m_templates;

private:
    std::vector<SFXContext*> m_contexts;
    u32 m_listed = 0;
};

// The keys at 0 and 1024 span one second. The caller takes over the new element, here by passing
// it on to ListEffect.
ProbeElementDefinition* OneSecondProbe()
{
    auto* element = new ProbeElementDefinition();
    element->EditPosition().AddKey(0, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    element->EditPosition().AddKey(1024, Vector(1.0f, 0.0f, 0.0f, 0.0f));
    return element;
}

TEST_F(SFXEmbeddedSfxElementTest, TheNestedEffectStartsAfterItsDelayAndRestartsOnItsPeriod)
{
    const SimpleGUID sparks = ListEffect({OneSecondProbe()});
    struct Case
    {
        const char* restartAfter;
        // Nested total time after each half-second step; -1: not playing.
        std::vector<float> nestedTime;
        // Read after nine steps, at 4.5 s. Without a restart the parent is finished although the
        // nested effect still reports that it is playing; with a restart period it does not
        // finish.
        bool parentFinished;
    };
    // After three steps the parent stands at exactly 1.5 s and the nested effect is not playing
    // yet; the fourth gives 2.0 - 1.5 = 0.5. With a period of 2 the restart falls due at 1.5 + 2 =
    // 3.5 s. The seventh step still reads 2.0, and the eighth reads 0, not the 0.5 s by which it
    // went past.
    const Case cases[] = {
        {"0", {-1, -1, -1, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, true},
        // Restarted once 3.5 s passed: from 0, 1.5 s into the period again.
        {"2", {-1, -1, -1, 0.5f, 1.0f, 1.5f, 2.0f, 0.0f, 0.5f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("restart after ") + c.restartAfter);
        SFXDefinition definition;
        definition.AddElement(Embedding(sparks, "1.5", c.restartAfter));
        SFXContext* parent = Play(definition);
        SFXContext* nested = parent->GetElementContext(0)->GetEmbeddedContext();
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(parent->GetEmbeddedChildren().Size(), 1);
        EXPECT_TRUE(nested->IsEmbedded());
        for (size_t i = 0; i < c.nestedTime.size(); ++i)
        {
            SCOPED_TRACE(i);
            Step(*parent, 0.5f);
            if (c.nestedTime[i] < 0.0f)
            {
                EXPECT_FALSE(nested->IsPlaying());
                continue;
            }
            EXPECT_TRUE(nested->IsPlaying());
            EXPECT_NEAR(nested->GetTotalTime(), c.nestedTime[i], 1e-4f);
        }
        EXPECT_EQ(parent->IsFinished(), c.parentFinished);
        EXPECT_FALSE(nested->IsRegistered());
    }
}

TEST_F(SFXEmbeddedSfxElementTest, ValidationTakesOnlyEffectTemplatesAndTheirMasks)
{
    auto* light = OneSecondProbe();
    light->PassMask = 0x2;
    light->Shadow = 1;
    const SimpleGUID sparks = ListEffect({light});
    // Held by a local and not by the fixture's list, so it is destroyed when the test body ends,
    // before TearDown runs.
    auto smoke = std::make_unique<Named<ParticleTemplate>>("Smoke");
    const SimpleGUID notAnEffect = List(*smoke, "Smoke");

    LogCapture log;
    SFXEmbeddedSfxElementDefinition good;
    good.SetTemplateGUID(sparks);
    good.Validate(true);
    EXPECT_NE(good.GetTemplate(), nullptr);
    EXPECT_EQ(good.GetPassMask() & 0x2, 0x2u) << "draws where the embedded effect draws";
    EXPECT_EQ(good.CastsShadow(), 1);

    SFXEmbeddedSfxElementDefinition bad;
    bad.SetTemplateGUID(notAnEffect);
    bad.Validate(true);
    EXPECT_EQ(bad.GetTemplate(), nullptr);
    EXPECT_TRUE(log.Contains("Template Smoke is not a SFX while used as such in SFX definition!"))
        << log.All();
    auto* context = bad.CreateContext();
    // The element's context is initialised directly, without a parent effect, and has to cope with
    // a definition whose template was rejected.
    context->Init(bad, Matrix::ONE, 0, 0, 0);
    EXPECT_EQ(context->GetEmbeddedContext(), nullptr) << "no template, no nested effect";
    delete context;
    good.ReleaseResources(false);
    EXPECT_EQ(good.GetTemplate(), nullptr);
    // The manager has to let go of the smoke template before the local that holds it is destroyed.
    // It is initialised again because TearDown unloads it once more.
    TemplateManager::Get().UnloadAll();
    ASSERT_TRUE(TemplateManager::Get().Init());
}

TEST_F(SFXEmbeddedSfxElementTest, ANewTemplateReplacesTheMasksTheOldOneGave)
{
    auto* shadowLight = OneSecondProbe();
    shadowLight->PassMask = 0x2;
    shadowLight->Shadow = 1;
    shadowLight->Probe = 1;
    const SimpleGUID lit = ListEffect({shadowLight});
    const SimpleGUID plain = ListEffect({OneSecondProbe()});

    SFXEmbeddedSfxElementDefinition element;
    element.SetTemplateGUID(lit);
    element.Validate(true);
    // Makes sure the old masks really arrived; otherwise the checks for their absence below would
    // prove nothing. The value is the element's 0x11 with the light's 0x2 added.
    ASSERT_EQ(element.GetPassMask(), 0x13u);
    ASSERT_EQ(element.CastsShadow(), 1);

    struct Case
    {
        const char* what;
        SimpleGUID guid;
    };
    const Case cases[] = {{"another effect", plain}, {"no template", SimpleGUID()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Goes back to the lit effect for each case, so there is a light pass and a shadow to lose
        // each time.
        element.SetTemplateGUID(lit);
        element.Validate(true);
        element.SetTemplateGUID(c.guid);
        element.Validate(true);
        EXPECT_EQ(element.GetPassMask(), 0x11u) << "the old effect's light pass is gone";
        EXPECT_EQ(element.CastsShadow(), 0);
        EXPECT_EQ(element.IsProbeLit(), 0);
    }
    element.ReleaseResources(false);
}

TEST_F(SFXEmbeddedSfxElementTest, AnEffectEmbeddedTwiceDeepIsRefused)
{
    const SimpleGUID inner = ListEffect({OneSecondProbe()});
    const SimpleGUID middle = ListEffect({OneSecondProbe(), Embedding(inner, "0", "0")});
    SFXDefinition definition;
    definition.AddElement(Embedding(middle, "0", "0"));
    // Created after the middle effect was listed and validated, so the count covers only what Play
    // logs.
    LogCapture log;
    SFXContext* parent = Play(definition);
    EXPECT_EQ(log.Count("SFXes with nested SFXes with nested SFXes are not allowed!"), 1);
    SFXContext* nested = parent->GetElementContext(0)->GetEmbeddedContext();
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->GetElementCount(), 2u);
    EXPECT_NE(nested->GetElementContext(0), nullptr);
    // The refused element keeps its slot as a null entry, so indexes still match the definition.
    // Code that walks the element contexts must expect null, as the step below does with this
    // effect.
    EXPECT_EQ(nested->GetElementContext(1), nullptr);
    Step(*parent, 0.5f);
    EXPECT_TRUE(nested->IsPlaying()) << "without a delay it starts with its parent";
}
} // namespace sfxembeddedtest
