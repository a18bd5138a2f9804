// Compounds hold references on the templates their elements name, so two
// compounds that name each other (a cycle in a modder's data) are never
// evicted and stay until the resource manager shuts down. The sanitizer
// runs of this test show that shutting down lets go of the element
// templates before any template is deleted.
#include "resources/ResourceManager.h"
#include "scene/templates/CompoundTemplate.h"

#include <gtest/gtest.h>

namespace
{
struct NamedCompound : CompoundTemplate
{
    using Resource::SetResourceName;
};

void Name(CompoundTemplate& compound, const char* templateName, CompoundTemplate& named)
{
    CompoundTemplateElement element;
    element.m_templateName = NameString(templateName);
    element.SetTemplate(&named);
    compound.GetElements().Add(element);
}

TEST(CompoundTemplateShutdown, CompoundsNamingEachOtherAreReleasedBeforeAnyIsDeleted)
{
    ResourceManager& manager = ResourceManager::Get();
    ASSERT_TRUE(manager.Init(false));
    auto* first = new NamedCompound();
    first->SetResourceName("Cycle/First");
    auto* second = new NamedCompound();
    second->SetResourceName("Cycle/Second");
    ASSERT_TRUE(manager.RegisterResource(first));
    ASSERT_TRUE(manager.RegisterResource(second));
    Name(*first, "Cycle/Second", *second);
    Name(*second, "Cycle/First", *first);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);

    // Deleting the pools in name order would otherwise have the second
    // compound release the first after it was deleted.
    manager.Close();
}
} // namespace
