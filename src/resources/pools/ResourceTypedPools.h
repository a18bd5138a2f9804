#pragma once
#include "resources/ResourcePool.h"

#include <atomic>

// The six pools, one per resource type. Each creates the resources of its
// type by name; the pools whose resources belong to a library above this one
// (shaders, sounds, entity templates) create through a ResourceCreator that
// library registers, and create nothing (null) until it has.

class ResourceTexturePool final : public ResourcePool
{
public:
    Resource* CreateResource(const char* name, u32 parameter) override;
};

class ResourceShaderPool final : public ResourcePool
{
public:
    Resource* CreateResource(const char* name, u32 parameter) override;
    static void SetCreator(ResourceCreator creator);
};

class ResourceAnimationPool final : public ResourcePool
{
public:
    Resource* CreateResource(const char* name, u32 parameter) override;
};

class ResourceFontPool final : public ResourcePool
{
public:
    Resource* CreateResource(const char* name, u32 parameter) override;
};

// Creates an entity template of the kind whose template type id is the
// creation parameter; a type id without a class name in the template type
// table, or no creator yet, is logged ("Resource of name %s not created!")
// and gives null.
class ResourceTemplatePool final : public ResourcePool
{
public:
    Resource* CreateResource(const char* name, u32 parameter) override;
    // The creator is handed the name and the type id.
    static void SetCreator(ResourceCreator creator);
};

// What the sound subsystem does with its memory pool, which sound resources
// load into: release it when the sound pool goes (before the sounds
// themselves), and log its chunk list. Each may be null.
struct SoundMemoryPoolHooks
{
    void (*release)() = nullptr;
    void (*dump)() = nullptr;
};

class ResourceSoundPool final : public ResourcePool
{
public:
    // Releases the sound memory pool, then deletes the sounds.
    ~ResourceSoundPool() override;
    Resource* CreateResource(const char* name, u32 parameter) override;
    static void SetCreator(ResourceCreator creator);
    // Registered by the sound subsystem before the manager starts.
    static void SetMemoryPoolHooks(const SoundMemoryPoolHooks& hooks);
    // Logs the sound memory pool's chunk list; nothing without a hook.
    static void DumpMemoryPool();
};
