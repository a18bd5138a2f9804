#pragma once
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/CompoundTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Compound templates over a template directory built in memory: templates
// made by the test are entered at the root under a name, so that element
// "Template name"s find them without files.
namespace compoundtest
{
// One call of a drawing operation on a leaf template.
struct DrawCall
{
    std::string leaf;
    Matrix matrix;
    std::string preset;
    void* extra = nullptr;
    bool simple = false;
};

// A leaf template that records what reaches it and answers draws with
// `drawResult`.
class RecordingTemplate : public EntityTemplate
{
public:
    RecordingTemplate(std::string label, std::vector<DrawCall>& draws)
        : m_label(std::move(label)), m_draws(draws)
    {
    }
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override
    {
        (void)color;
        (void)flags;
        m_draws.push_back({m_label, matrix, name != nullptr ? name : "", extra, false});
        return drawResult;
    }
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override
    {
        (void)flags;
        m_draws.push_back({m_label, matrix, "", nullptr, true});
        return drawResult;
    }
    void RequestDependencies() override { ++dependencyRequests; }

    bool drawResult = true;
    i32 dependencyRequests = 0;

private:
    std::string m_label;
    std::vector<DrawCall>& m_draws;
};

inline Matrix Translation(float x, float y, float z)
{
    Matrix m;
    m.LoadTranslation(x, y, z);
    return m;
}

inline CompoundTemplateElement MakeElement(const char* name, const char* templateName,
                                           const Matrix& location = Matrix::ONE)
{
    CompoundTemplateElement element;
    element.m_name = NameString(name);
    element.m_templateName = NameString(templateName);
    element.m_locationMatrix = location;
    return element;
}

// The directory holds only what the test enters; it is ended after each test.
class CompoundTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An index of no stubs and an empty, unnamed root folder.
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        ASSERT_NE(TemplateManager::Get().GetRootFolder(), nullptr);
    }
    void TearDown() override
    {
        // The stubs let go of every template first; the compounds then
        // release their element templates while every template still lives
        // (compounds may name each other, in a cycle too), and only then
        // are they deleted.
        TemplateManager::Get().UnloadAll();
        for (const std::unique_ptr<CompoundTemplate>& compound : Compounds)
            compound->DestroyElements();
        Compounds.clear();
        Leaves.clear();
    }

    // Enters `entityTemplate` at the root as `name`; the stub holds a
    // reference of its own.
    static void Enter(EntityTemplate* entityTemplate, const char* name)
    {
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
    }

    // A leaf entered as `name` whose static box is `bounds`.
    RecordingTemplate* AddLeaf(const char* name, const BoundingBox4& bounds = BoundingBox4::UNITCUBE3D)
    {
        Leaves.push_back(std::make_unique<RecordingTemplate>(name, Draws));
        RecordingTemplate* leaf = Leaves.back().get();
        leaf->SetStaticBounds(bounds);
        Enter(leaf, name);
        return leaf;
    }

    // An empty compound entered as `name`.
    CompoundTemplate* AddCompound(const char* name)
    {
        Compounds.push_back(std::make_unique<CompoundTemplate>());
        CompoundTemplate* compound = Compounds.back().get();
        Enter(compound, name);
        return compound;
    }

    std::vector<DrawCall> Draws;
    std::vector<std::unique_ptr<RecordingTemplate>> Leaves;
    std::vector<std::unique_ptr<CompoundTemplate>> Compounds;
};
} // namespace compoundtest
