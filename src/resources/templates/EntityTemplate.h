#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/HDRColor.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"
#include "resources/Resource.h"

class Entity;
class EntityRenderingContext;
class EntityTemplateStub;
class SolidReader;
struct Matrix;

// The binary template format that records are read with.
inline constexpr u32 kBinaryTemplateVersion = 61;

// The shared, loadable description of one kind of entity: a reflected object
// (its settings are properties of the template files) and a resource of the
// template pool (type 4, subtype its template type id). Kinds derive from it,
// register a class and a type id, and override the operations their data
// needs; the base answers as a template of no particular kind.
//
// Templates are used on the main thread; they load on the resource worker or
// on the thread that asks. The use count is main-thread only.
class EntityTemplate : public RTTIReflected<EntityTemplate, RTTIPolyBaseClass>, public Resource
{
public:
    static constexpr const char* kRTTIClassName = "EntityTemplate";
    static void RegisterRTTI(RTTIClassBuilder<EntityTemplate>& builder);

    EntityTemplate();
    ~EntityTemplate() override;

    // Builds the class record once and registers the class; later calls
    // return the same record.
    static const RTTIClass* RegisterProperties();

    // A new, unloaded template of the class the template type table names
    // for `typeId`, created by class name; null (nothing logged here) for an
    // id without a class or a class that is not a template.
    static EntityTemplate* CreateOfType(const char* name, u32 typeId);

    // Re-initialises the live entities made from this template.
    void OnPropertyChanged(const char* propertyName) override;

    // The kind's operations, in the order kinds override them.
    virtual const char* GetTemplateClassName() const { return "EntityTemplate"; }
    // Kept so that kinds line up with the stored operation order; does nothing.
    virtual void ReservedOperation() {}
    virtual bool IsMeshKind() const { return false; }
    virtual bool IsParticleKind() const { return false; }
    // A new entity of the kind's class, not yet initialised from the
    // template; the base makes a plain entity through the installed hooks
    // (null when none are installed).
    virtual Entity* CreateEntity();
    virtual const char* GetEntityClassName() const { return "Entity"; }
    virtual void StripDisabledContent() {}
    virtual void RequestDependencies() {}
    // Starts loading, without waiting, what the template's entities will
    // need. Main thread.
    virtual void Precache() {}
    // ORs `flags` into this template's resource (under the resource lock).
    virtual void SetResourceFlags(u32 flags);
    // Draws the kind's shape for editors; true when something was drawn.
    virtual bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                           void* extra);
    virtual bool DrawDebugSimple(const Matrix& matrix, u32 flags);
    virtual EntityRenderingContext* CreateViewContext() { return nullptr; }
    virtual void ReleaseViewContext(EntityRenderingContext* context) { (void)context; }
    virtual void DrawViewContext(const Matrix& matrix, const HDRColor& color,
                                 EntityRenderingContext* context);
    // Asks the script class ("Lua class", else the entity class name) for
    // its static "IsLoadedClientSide"; false when there is no such function
    // or no script host.
    virtual bool IsLoadedClientSide();
    // Whether loading this template may start reading the next preload
    // entry's file.
    virtual bool AllowsReadAhead() const { return true; }
    // The kind's data after the reflected object in a binary record. The
    // base records the version and takes the reader's size as data size.
    virtual bool LoadBinaryExtra(SolidReader& reader, u32 version);
    // Appends the kind's data to a record being written.
    virtual bool SaveBinaryExtra(Dynarray<u8>& record, u32 flags);

    // Resource side.
    u32 GetResourceType() const override { return kResourceTemplate; }
    u32 GetResourceSubtype() const override { return m_typeId; }
    void Preheat() override;
    bool _Load() override;

    // One more user (an entity initialised from it, a view, an animation).
    void AddUse() { ++m_useCount; }
    // One user less; the last one of a template flagged 0x200 asks its stub
    // to unload it.
    void ReleaseUse();
    u32 GetUseCount() const { return m_useCount; }

    void SetStub(EntityTemplateStub* stub) { m_stub = stub; }
    EntityTemplateStub* GetStub() const { return m_stub; }
    // The template's folder path in the template directory (the outermost
    // folder only with `withRoot`) and its name in its folder, such as
    // "Shelter/Bed"; a template outside the directory has its own name
    // alone. Always terminated; cut to `size`.
    void GetFullName(char* buffer, u32 size, bool withRoot) const;
    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    u32 GetTypeId() const { return m_typeId; }
    void SetTypeId(u32 typeId) { m_typeId = typeId; }
    const char* GetLuaClass() const { return m_luaClass; }
    const HDRColor& GetWireframeColor() const { return m_wireframeColor; }
    // Kinds set their own default in their constructors.
    void SetWireframeColor(const HDRColor& color) { m_wireframeColor = color; }
    const BoundingBox4& GetStaticBounds() const { return m_staticBounds; }
    // For kinds whose box derives from their own properties.
    void SetStaticBounds(const BoundingBox4& bounds) { m_staticBounds = bounds; }
    u32 GetFaceCameraMode() const { return m_faceCameraMode; }
    float GetFaceCameraOffset() const { return m_faceCameraOffset; }
    float GetSortOffset() const { return m_sortOffset; }
    u32 GetInitializationPassCount() const { return m_initializationPassCount; }
    u8 GetMinimumQualityLevel() const { return m_minimumQualityLevel; }
    bool IsVisibleInCombatView() const { return m_visibleInCombatView; }
    bool IsVisibleInTacticalView() const { return m_visibleInTacticalView; }
    bool ActivatesTriggers() const { return m_activatesTriggers; }
    u8 GetVisibleInTacticalExtended() const { return m_visibleInTacticalExtended; }
    u32 GetBinaryVersion() const { return m_binaryVersion; }

    // Reads a whole binary record held in memory (GUID, type id, reserved
    // word, the object in solid form, the kind's data) into this template.
    // False, logged, when the record is shorter than its fields say. The
    // template's name is the source being read (SerializationSource.h).
    bool ReadBinaryRecord(const u8* record, u32 size);
    // The binary record of this template, replacing `record`'s bytes.
    bool WriteBinaryRecord(Dynarray<u8>& record);

protected:
    // For kinds whose auxiliary data the base only deletes.
    struct AuxiliaryRecord
    {
        virtual ~AuxiliaryRecord() = default;
    };

private:
    bool LoadFromFile(const char* name);

    SimpleGUID m_guid;
    u32 m_typeId = 0;
    u32 m_useCount = 0;
    EntityTemplateStub* m_stub = nullptr;
    RTTIText m_luaClass = nullptr;
    AuxiliaryRecord* m_auxiliary = nullptr;
    HDRColor m_wireframeColor{0, 0, 0, 1, 1.0f};
    BoundingBox4 m_staticBounds{Vector{-1.0f, -1.0f, -1.0f, 1.0f}, Vector{1.0f, 1.0f, 1.0f, 1.0f}};
    u32 m_faceCameraMode = 0;
    float m_faceCameraOffset = 0.0f;
    float m_sortOffset = 0.0f;
    u32 m_initializationPassCount = 0;
    u8 m_minimumQualityLevel = 0;
    bool m_visibleInCombatView = true;
    bool m_visibleInTacticalView = false;
    bool m_activatesTriggers = false;
    u8 m_visibleInTacticalExtended = 0;
    u32 m_binaryVersion = 0;
};
