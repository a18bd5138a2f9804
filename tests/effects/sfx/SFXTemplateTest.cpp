/*
 * Checks that an effect template and the definition it owns survive saving and loading as XML, as
 * a binary image and as a record converted from source text, and that damaged images are refused.
 * Fill sets known values and ExpectFilled reads them back after a load, so the two must change
 * together. The later tests follow calls from the template to its elements, and view contexts from
 * creation through drawing to release. In those tests Sync comes before the results of the render
 * side are read.
 */
#include "effects/EffectKinds.h"
#include "effects/EffectTestScene.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXBeamTemplate.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/SFXProbeElement.h"
#include "reflection/SolidStream.h"
#include "resources/templates/TemplateDataWriter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace effecttest;

namespace
{
// An element kind that records the calls its definition passes on.
class RecordingElement : public SFXElementDefinition
{
public:
    // Keeps a reference to the caller's list, and the elements still write to it while their
    // template is being destroyed. The list must therefore outlive the template.
    explicit RecordingElement(std::vector<std::string>& calls) : m_calls(calls) {}
    void ReleaseResources(bool now) override { m_calls.push_back(now ? "release now" : "release"); }
    void PreloadResources() override { m_calls.push_back("preload"); }
    void AddResourceFlags(u32 flags) override { m_calls.push_back("flags " + std::to_string(flags)); }

private:
    std::vector<std::string>& m_calls;
};

// Returns a bare pointer that the caller hands to AddElement. After that the definition is the
// element's owner, which ExpectFilled checks through GetOwner.
SFXElementDefinition* MakeElement(const char* description, bool enabled)
{
    auto* element = new SFXElementDefinition();
    EXPECT_TRUE(element->SetPropertyFromString("Description", description));
    element->SetEnabled(enabled);
    return element;
}

// An effect of three elements, the middle one disabled, and non-default
// template and definition values.
void Fill(SFXTemplate& effect)
{
    // Enumerations and flags are set by their number as text: "2" reads back as
    // kSFXActivityTimerGame, and "0" in the colour multiplier property reads back as false.
    ASSERT_TRUE(effect.SetPropertyFromString("Activity timer", "2"));
    ASSERT_TRUE(effect.SetPropertyFromString("Activation at start delay", "0.25"));
    ASSERT_TRUE(effect.SetPropertyFromString("Use FSE SFX Color Multiplier", "0"));
    SFXDefinition* definition = effect.GetDefinition();
    definition->AddElement(MakeElement("Flash", true));
    definition->AddElement(MakeElement("Smoke", false));
    definition->AddElement(MakeElement("Sparks", true));
    ASSERT_TRUE(definition->SetPropertyFromString("Delete timeout", "2.5"));
}

// Turns the elements into strings so that one comparison covers their count, order, description
// and enabled state. A disabled element gets a suffix, as in "Smoke (off)", and a missing
// description becomes an empty string because std::string must not be built from null.
std::vector<std::string> Describe(const SFXDefinition& definition)
{
    std::vector<std::string> described;
    for (i32 i = 0; i < definition.GetElementCount(); ++i)
    {
        const SFXElementDefinition* element = definition.GetElement(i);
        described.push_back(
            std::string(element->GetDescription() != nullptr ? element->GetDescription() : "") +
            (element->IsEnabled() ? "" : " (off)"));
    }
    return described;
}

// The counterpart of Fill: a value added there is only covered once it is checked here as well.
void ExpectFilled(const SFXTemplate& effect)
{
    EXPECT_EQ(effect.GetActivityTimer(), kSFXActivityTimerGame);
    EXPECT_FLOAT_EQ(effect.GetActivationAtStartDelay(), 0.25f);
    EXPECT_FALSE(effect.UsesFSESFXColorMultiplier());
    EXPECT_FLOAT_EQ(effect.GetDefinition()->GetDeleteTimeout(), 2.5f);
    EXPECT_EQ(Describe(*effect.GetDefinition()),
              (std::vector<std::string>{"Flash", "Smoke (off)", "Sparks"}));
    // Loaded elements must point to the definition that now holds them, not merely carry the right
    // values.
    for (i32 i = 0; i < effect.GetDefinition()->GetElementCount(); ++i)
        EXPECT_EQ(effect.GetDefinition()->GetElement(i)->GetOwner(), effect.GetDefinition());
}

// The XML form without class levels that carry no property.
std::string XMLText(SFXTemplate& effect)
{
    TiXmlElement top("Template");
    effect.XMLSerialize(top, 0);
    TiXmlElement* level = top.FirstChildElement("Properties");
    while (level != nullptr)
    {
        // RemoveChild deletes the node, so its sibling has to be fetched before the level may go.
        TiXmlElement* next = level->NextSiblingElement("Properties");
        // A derived class that adds no property of its own still may write an empty level.
        // Dropping such levels lets the text of a beam template equal that of a plain effect
        // template.
        if (level->FirstChild() == nullptr)
            top.RemoveChild(level);
        level = next;
    }
    TiXmlPrinter printer;
    top.Accept(&printer);
    return printer.CStr();
}
} // namespace

TEST(SFXTemplateTest, XMLFormCarriesTheDefinitionInItsOwnChild)
{
    SFXTemplate saved;
    Fill(saved);
    TiXmlElement top("Template");
    saved.XMLSerialize(top, 0);
    ASSERT_NE(top.FirstChildElement(SFXTemplate::kDefinitionElement), nullptr);

    SFXTemplate loaded;
    loaded.XMLDeserialize(top, 0);
    ExpectFilled(loaded);

    // Without the child the definition stays as it was.
    top.RemoveChild(top.FirstChildElement(SFXTemplate::kDefinitionElement));
    // Loads into the template that is already filled. The count must stay 3: a missing child
    // neither clears the elements nor adds them a second time.
    loaded.XMLDeserialize(top, 0);
    EXPECT_EQ(loaded.GetDefinition()->GetElementCount(), 3);
}

TEST(SFXTemplateTest, BinaryFormIsTheTemplateFollowedByTheDefinition)
{
    SFXTemplate saved;
    Fill(saved);
    Dynarray<u8> image;
    ASSERT_TRUE(saved.SolidSerializeToImage(image, 0));
    SFXTemplate loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectFilled(loaded);

    // Measuring measures both parts.
    SolidWriter whole(nullptr, 0, 0);
    saved.SolidSerializeProperties(whole);
    SolidWriter templatePart(nullptr, 0, 0);
    // The qualified call bypasses the override in SFXTemplate, so only the template's own part is
    // measured.
    saved.EntityTemplate::SolidSerializeProperties(templatePart);
    SolidWriter definitionPart(nullptr, 0, 0);
    saved.GetDefinition()->SolidSerializeProperties(definitionPart);
    // Without this the sum below would also hold if the definition wrote nothing at all.
    EXPECT_GT(definitionPart.GetSize(), 0u);
    EXPECT_EQ(whole.GetSize(), templatePart.GetSize() + definitionPart.GetSize());
}

TEST(SFXTemplateTest, BinaryFormWhoseDefinitionClaimsMoreThanItHoldsIsRefused)
{
    SFXTemplate saved;
    Fill(saved);
    Dynarray<u8> good;
    ASSERT_TRUE(saved.SolidSerializeToImage(good, 0));
    // The image is the payload size, the template part, then the definition,
    // led by its element count and the first element's presence byte and
    // class name.
    SolidWriter templatePart(nullptr, 0, 0);
    saved.EntityTemplate::SolidSerializeProperties(templatePart);
    // The first 4 bytes hold the payload size, so the definition starts right after them and the
    // template part. Its element count takes 4 bytes at countAt, the presence byte sits at countAt
    // + 4 and the class name begins at countAt + 5.
    const u32 countAt = 4 + templatePart.GetSize();
    ASSERT_LT(countAt + 6, static_cast<u32>(good.Size()));
    // These two checks prove the computed offset before anything is overwritten: the low byte of
    // the count is 3, and the name starts with the S of SFXElementDefinition. If the layout
    // changes, the test stops here instead of damaging unrelated bytes.
    ASSERT_EQ(good.Data[countAt], 3u);
    ASSERT_EQ(good.Data[countAt + 5], 'S');

    struct Case
    {
        const char* name;
        u32 elementCount;
        char classNameStart;
        u32 bytesCut;
        const char* logged;
    };
    // Each row changes one thing from the good image, whose values are a count of 3, the letter S
    // and no bytes cut. The logged text shows that loading failed for the intended reason.
    const Case cases[] = {
        {"count beyond the payload", 0x10000000u, 'S', 0, "element count exceeds the payload"},
        {"one element more than stored", 4, 'S', 0, "payload ends early"},
        {"element of an unknown class", 3, 'X', 0, "polymorphic object of an unknown class"},
        {"payload cut inside the definition", 3, 'S', 5, "payload ends early"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh copy, so damage from one does not carry over into the
        // next.
        std::vector<u8> image(good.Data, good.Data + good.Size());
        std::memcpy(image.data() + countAt, &c.elementCount, 4);
        image[countAt + 5] = static_cast<u8>(c.classNameStart);
        image.resize(image.size() - c.bytesCut);
        // The size field is rewritten to match the shortened image. With 5 bytes cut, the reader
        // thus meets the end inside the definition rather than a size that disagrees with the
        // image.
        const u32 payloadSize = static_cast<u32>(image.size()) - 4;
        std::memcpy(image.data(), &payloadSize, 4);

        LogCapture log;
        SFXTemplate loaded;
        EXPECT_FALSE(loaded.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        // Whatever was read before the fault belongs to the definition.
        const SFXDefinition& definition = *loaded.GetDefinition();
        EXPECT_LE(definition.GetElementCount(), 4);
        for (i32 i = 0; i < definition.GetElementCount(); ++i)
        {
            // A slot may be null after a failed load, so the owner is checked only where an
            // element exists.
            if (const SFXElementDefinition* element = definition.GetElement(i))
            {
                EXPECT_EQ(element->GetOwner(), &definition);
            }
        }
    }
}

TEST(SFXTemplateTest, ATemplateSourceBuildsARecordThatCarriesTheDefinition)
{
    LinkEffectKinds();
    const char* source =
        "<TemplateStub GUID=\"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F7701\" Type=\"7\"/>\n"
        "<SFXTemplate>\n"
        "  <Properties ClassName=\"SFXTemplate\"><Prop Name=\"Activity timer\" Value=\"1\" /></Properties>\n"
        "  <SFXDefinition><Properties ClassName=\"SFXDefinition\">\n"
        "    <Prop Name=\"Element definitions\"><Entry Class=\"SFXElementDefinition\">\n"
        "      <Properties ClassName=\"SFXElementDefinition\"><Prop Name=\"Description\" Value=\"Glow\" />"
        "</Properties>\n"
        "    </Entry></Prop>\n"
        "    <Prop Name=\"Delete timeout\" Value=\"3.0\" />\n"
        "  </Properties></SFXDefinition>\n"
        "</SFXTemplate>\n";
    SimpleGUID guid;
    u32 typeId = 0;
    Dynarray<u8> record;
    ASSERT_TRUE(ConvertTemplateSource(source, "Effects/Glow", guid, typeId, record));
    // Type 7 in the stub line of the source has to arrive as ENTITY_SFX.
    EXPECT_EQ(typeId, static_cast<u32>(ENTITY_SFX));

    SFXTemplate loaded;
    ASSERT_TRUE(loaded.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())));
    EXPECT_EQ(loaded.GetActivityTimer(), kSFXActivityTimerSystem);
    EXPECT_FLOAT_EQ(loaded.GetDefinition()->GetDeleteTimeout(), 3.0f);
    EXPECT_EQ(Describe(*loaded.GetDefinition()), std::vector<std::string>{"Glow"});
}

TEST(SFXTemplateTest, ABeamTemplateSerialisesAsAnEffectTemplateAndMakesBeams)
{
    SFXTemplate effect;
    SFXBeamTemplate beam;
    Fill(effect);
    Fill(beam);
    // Both templates were filled alike, so any difference in the text would come from the beam
    // class itself.
    EXPECT_EQ(XMLText(beam), XMLText(effect));

    Dynarray<u8> image;
    ASSERT_TRUE(beam.SolidSerializeToImage(image, 0));
    SFXBeamTemplate loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectFilled(loaded);

    std::unique_ptr<Entity> made(beam.CreateEntity());
    EXPECT_NE(SFXBeamEntity::From(made.get()), nullptr);
    EXPECT_STREQ(beam.GetEntityClassName(), "SFXBeamEntity");
    EXPECT_NE(SFXTemplate::Of(&beam), nullptr);
}

TEST(SFXTemplateTest, TemplateCallsReachEveryElement)
{
    // Declared outside the inner scope because the elements add their last entries when the effect
    // is destroyed at its end.
    std::vector<std::string> calls;
    {
        SFXTemplate effect;
        effect.GetDefinition()->AddElement(new RecordingElement(calls));
        effect.GetDefinition()->AddElement(new RecordingElement(calls));
        effect.SetResourceFlags(0x40);
        effect.RequestDependencies();
        effect.OnManagerShutdown(0);
        // Both elements get one call before the next call starts, and 0x40 appears as decimal 64.
        // Shutdown with 0 arrives as a plain "release", not "release now".
        EXPECT_EQ(calls, (std::vector<std::string>{"flags 64", "flags 64", "preload", "preload", "release",
                                                   "release"}));
        calls.clear();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "release"})) << "destruction releases them too";
}

class SFXViewTest : public EffectScene
{
};

TEST_F(SFXViewTest, StrippingKeepsEnabledElementsInOrderAndRebuildsLiveContexts)
{
    Named<SFXTemplate> effect("Blast");
    const char* const names[] = {"Flash", "Smoke", "Sparks"};
    for (const char* name : names)
    {
        auto* element = new sfxprobe::ProbeElementDefinition();
        ASSERT_TRUE(element->SetPropertyFromString("Description", name));
        // Compares pointers, not text. That works because name is copied from the same array, so
        // only the middle element is disabled.
        element->SetEnabled(name != names[1]);
        effect.GetDefinition()->AddElement(element);
    }
    EntityRenderingContext* view = effect.CreateViewContext();
    auto* context = static_cast<SFXContext*>(view);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(effect.GetDefinition()->GetContextCount(), 1);
    Sync();
    ASSERT_EQ(context->GetElementCount(), 3u);
    EXPECT_NE(context->GetElementContext(0), nullptr);
    EXPECT_EQ(context->GetElementContext(1), nullptr) << "a disabled element gets no context";
    EXPECT_TRUE(context->IsPlaying());

    effect.StripDisabledContent();
    EXPECT_EQ(Describe(*effect.GetDefinition()), (std::vector<std::string>{"Flash", "Sparks"}));
    Sync();
    // The same context object is rebuilt in place. Index 1 was empty while it stood for the
    // disabled Smoke; now it stands for Sparks and must have a context.
    ASSERT_EQ(context->GetElementCount(), 2u);
    EXPECT_NE(context->GetElementContext(0), nullptr);
    EXPECT_NE(context->GetElementContext(1), nullptr);
    EXPECT_TRUE(context->IsPlaying()) << "a rebuild does not stop the effect";
    effect.ReleaseViewContext(view);
    EXPECT_EQ(effect.GetDefinition()->GetContextCount(), 0);
}

TEST_F(SFXViewTest, ViewContextsStartAndDrawThroughTheRenderer)
{
    Named<SFXTemplate> effect("Blast");
    EntityRenderingContext* view = effect.CreateViewContext();
    ASSERT_NE(view, nullptr);
    Sync();
    EXPECT_TRUE(static_cast<SFXContext*>(view)->IsPlaying());

    Matrix placed = Matrix::ONE;
    placed.rows[3] = Vector(1.0f, 2.0f, 3.0f, 1.0f);
    const HDRColor colour(255, 255, 255, 255, 1.0f);
    effect.DrawViewContext(placed, colour, view);
    Sync();
    ASSERT_EQ(Draws.Objects.size(), 1u);
    EXPECT_EQ(Draws.Objects[0].Context, view);
    EXPECT_EQ(Draws.Objects[0].Value, SFXTemplate::kViewDrawSelector);
    EXPECT_EQ(view->GetWorldMatrix().rows[3], placed.rows[3]);

    // Without a context only the debug shape is drawn.
    effect.DrawViewContext(placed, colour, nullptr);
    EXPECT_EQ(Draws.Objects.size(), 1u);
    effect.ReleaseViewContext(view);
}

TEST_F(SFXViewTest, DestructionLetsQueuedRenderCommandsRunFirst)
{
    static bool s_ran = false;
    // The lambda has no captures and so can only reach a static variable. A static keeps its value
    // when the test is repeated in one process, hence the explicit reset.
    s_ran = false;
    auto effect = std::make_unique<SFXTemplate>();
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader&) { s_ran = true; }, 0, 0);
    // No Sync follows, so the queued call can only have run because the destructor waited for it.
    effect.reset();
    EXPECT_TRUE(s_ran);
}
