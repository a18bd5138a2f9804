/*
 * Turns a name and a parameter into a new resource for the shader, animation, font, template and
 * sound pools. Animations and fonts are built directly, while shaders and sounds go through
 * function pointers that other libraries register at run time. Templates go through the class
 * factory unless a creator is registered. The pointers are file-wide atomics shared by all pool
 * objects, and a shader or sound requested before its creator is stored comes back as null.
 */
#include "resources/pools/ResourceTypedPools.h"

#include "core/log/GameConsole.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/ResourceAnimation.h"
#include "resources/fonts/ResourceFont.h"
#include "resources/templates/EntityTemplate.h"

namespace
{
// Set by the later libraries, read by whichever thread creates resources.
std::atomic<ResourceCreator> g_shaderCreator{nullptr};
std::atomic<ResourceCreator> g_templateCreator{nullptr};
std::atomic<ResourceCreator> g_soundCreator{nullptr};
std::atomic<void (*)()> g_releaseSoundMemoryPool{nullptr};
std::atomic<void (*)()> g_dumpSoundMemoryPool{nullptr};

// The pointer is read once into a local, so the null test and the call use the same value even if
// another thread stores a new one in between. The acquire load pairs with the release stores in
// the setters, so whatever the registering thread wrote before storing is visible to the creator.
Resource* CreateThrough(const std::atomic<ResourceCreator>& creator, const char* name, u32 parameter)
{
    const ResourceCreator create = creator.load(std::memory_order_acquire);
    return create != nullptr ? create(name, parameter) : nullptr;
}
} // namespace

Resource* ResourceShaderPool::CreateResource(const char* name, u32 parameter)
{
    return CreateThrough(g_shaderCreator, name, parameter);
}

void ResourceShaderPool::SetCreator(ResourceCreator creator)
{
    g_shaderCreator.store(creator, std::memory_order_release);
}

Resource* ResourceAnimationPool::CreateResource(const char* name, u32 parameter)
{
    (void)parameter;
    return new ResourceAnimation(name);
}

Resource* ResourceFontPool::CreateResource(const char* name, u32 parameter)
{
    (void)parameter;
    return new ResourceFont(name);
}

Resource* ResourceTemplatePool::CreateResource(const char* name, u32 parameter)
{
    // The range test must come first: it keeps an out-of-range parameter from indexing the type
    // table.
    const bool known =
        parameter < kTemplateTypeCount && GetTemplateTypeTable()[parameter].m_className != nullptr;
    Resource* resource = nullptr;
    if (known)
    {
        // A creator set in place of the class factory (tests) takes precedence.
        resource = g_templateCreator.load(std::memory_order_acquire) != nullptr
                       ? CreateThrough(g_templateCreator, name, parameter)
                       : EntityTemplate::CreateOfType(name, parameter);
    }
    // Reached with null both for an unknown type id and for a creator or factory that failed, so
    // one message covers both.
    if (resource == nullptr)
        GameConsole::PrintErrorMessage(kChannelResources, "Resource of name %s not created!", name);
    return resource;
}

void ResourceTemplatePool::SetCreator(ResourceCreator creator)
{
    g_templateCreator.store(creator, std::memory_order_release);
}

// A derived destructor's body runs before the base class destructor, which is what puts the pool
// release ahead of the deletion of the sounds.
ResourceSoundPool::~ResourceSoundPool()
{
    if (void (*release)() = g_releaseSoundMemoryPool.load(std::memory_order_acquire))
        release();
}

Resource* ResourceSoundPool::CreateResource(const char* name, u32 parameter)
{
    return CreateThrough(g_soundCreator, name, parameter);
}

void ResourceSoundPool::SetCreator(ResourceCreator creator)
{
    g_soundCreator.store(creator, std::memory_order_release);
}

void ResourceSoundPool::SetMemoryPoolHooks(const SoundMemoryPoolHooks& hooks)
{
    // The two hooks are stored separately, each replacing its predecessor; a null one turns that
    // operation into a no-op.
    g_releaseSoundMemoryPool.store(hooks.release, std::memory_order_release);
    g_dumpSoundMemoryPool.store(hooks.dump, std::memory_order_release);
}

void ResourceSoundPool::DumpMemoryPool()
{
    if (void (*dump)() = g_dumpSoundMemoryPool.load(std::memory_order_acquire))
        dump();
}
