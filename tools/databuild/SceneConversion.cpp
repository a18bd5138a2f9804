/*
 * Converts a scene's XML source into its binary image by building the real objects and writing
 * them out again. ConvertSceneSource reads layers, root, entities and sets under a
 * ConversionScope, which directs entity references to the source's own entities and resolves them
 * once everything is read. It then checks the source for keys the objects' classes do not know,
 * and last passes the objects to a BinarySceneWriter. TemplateCatalog supplies each entity's
 * template, and SceneObjects owns what was made and releases it on every return. The walk map is
 * plain data, parsed before any entity is made.
 */
#include "SceneConversion.h"
#include "SourceKeyCheck.h"

#include "game/entities/GameEntityKinds.h"
#include "reflection/EntityLookup.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/SerializationSource.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateDataWriter.h"
#include "resources/templates/TemplateEntityHooks.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/hooks/SceneTemplateHooks.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "scene/loading/SceneTemplateKinds.h"
#include "sequences/SequenceSystem.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <tinyxml.h>

namespace databuild
{
namespace
{
constexpr const char* kSceneElement = "BinaryScene";
constexpr char kWalkableTile = '.';
constexpr char kClosedTile = '#';

// What an entity needs from its template: the GUID that is written with it, and the object that
// creates it and gives its type id.
struct TemplateInfo
{
    SimpleGUID guid;
    std::unique_ptr<EntityTemplate> object;
};

// The templates a scene names, read from their sources once each.
class TemplateCatalog
{
public:
    explicit TemplateCatalog(std::string folder) : m_folder(std::move(folder)) {}

    // Returns a pointer into the map. It stays valid while further templates are added, because
    // std::map does not move its elements, and it ends with the catalog. A failure is not stored,
    // so asking again reads the file again.
    const TemplateInfo* Find(const std::string& path, std::string& error)
    {
        auto found = m_templates.find(path);
        if (found != m_templates.end())
            return &found->second;
        std::ifstream file(m_folder + "/" + path + ".template", std::ios::binary);
        if (!file)
        {
            error = "no template source " + path + ".template below " + m_folder;
            return nullptr;
        }
        std::ostringstream text;
        text << file.rdbuf();
        TemplateInfo info;
        u32 typeId = 0;
        Dynarray<u8> record;
        const std::string source = text.str();
        // Used here for the GUID and the type id; the converted record is dropped when the
        // function returns.
        if (!ConvertTemplateSource(source.c_str(), path.c_str(), info.guid, typeId, record))
        {
            error = "template " + path + " cannot be read (the log says why)";
            return nullptr;
        }
        info.object.reset(EntityTemplate::CreateOfType(path.c_str(), typeId));
        if (!info.object)
        {
            error = "template " + path + " has no template class";
            return nullptr;
        }
        return &m_templates.emplace(path, std::move(info)).first->second;
    }

private:
    std::string m_folder;
    std::map<std::string, TemplateInfo> m_templates;
};

// The source's entities by GUID, for the references among them.
class SourceEntities : public EntityLookup
{
public:
    // A null GUID finds nothing, even if an entity carries one. Should two entities share a GUID,
    // the first in source order is found.
    ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const override
    {
        if (guid.IsNull())
            return nullptr;
        for (Entity* entity : m_entities)
        {
            if (entity->GetGUID() == guid)
                return entity;
        }
        return nullptr;
    }
    // Not owned: the entities belong to SceneObjects, which must outlive this lookup's use.
    // ReadEntities adds each one before reading its element.
    std::vector<Entity*> m_entities;
};

// Installs the scene's template hooks and the source's lookup for the
// conversion, and puts back what was there.
class ConversionScope
{
public:
    // The previous hooks and lookup are fetched in the initializer list, before the body replaces
    // them.
    explicit ConversionScope(const EntityLookup& lookup)
        : m_previousHooks(TemplateEntityHooks::GetInstalled()), m_previousLookup(GetEntityLookup())
    {
        TemplateEntityHooks::Install(&m_hooks);
        SetEntityLookup(&lookup);
        m_openedBatch = BeginEntityPointerDeserialization();
    }
    ~ConversionScope()
    {
        // Resolving comes first, while the source's lookup is still installed; after an early
        // return, references may still be waiting at this point.
        Resolve();
        SetEntityLookup(m_previousLookup);
        TemplateEntityHooks::Install(m_previousHooks);
    }
    // Does its work once: the flag is cleared, so the destructor's call after an explicit one does
    // nothing. If the begin call returned false, this scope has no batch to resolve and leaves it
    // alone.
    void Resolve()
    {
        if (m_openedBatch)
            ResolveDeserializedEntityPointers();
        m_openedBatch = false;
    }

private:
    SceneTemplateHooks m_hooks;
    TemplateEntityHooks* m_previousHooks;
    const EntityLookup* m_previousLookup;
    bool m_openedBatch = false;
};

struct SourceEntity
{
    Entity* entity = nullptr;
    SimpleGUID templateGUID;
    u32 filterBits = kSceneFilterBitsAll;
};

// Everything the conversion made; released in an order that leaves no set or
// parent dangling.
struct SceneObjects
{
    ~SceneObjects()
    {
        for (EntitySet* set : sets)
            delete set;
        // Parents release their children: find the tops first.
        std::vector<Entity*> tops;
        for (SourceEntity& record : records)
        {
            if (record.entity && record.entity->GetParent() == nullptr)
                tops.push_back(record.entity);
        }
        // Releasing only the tops keeps a child from being released twice: with B attached to A, A
        // is released here and B goes with it.
        for (Entity* entity : tops)
            entity->Release();
        if (root)
            root->Release();
    }
    // Destroyed after the destructor's body has run, so the layer system outlives the sets, the
    // entities and the root.
    std::unique_ptr<EntityLayerSystem> layers;
    SceneEntity* root = nullptr;
    std::vector<SourceEntity> records;
    std::vector<EntitySet*> sets;
};

// An absent attribute is a success that leaves `bits` alone, so the entity keeps its default of
// kSceneFilterBitsAll.
bool ParseFilter(const char* text, u32& bits)
{
    if (!text)
        return true;
    char* end = nullptr;
    // Base 0 lets the prefix choose the notation: "0x10" and "16" both give 16, while "010" is
    // octal and gives 8.
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value > 0xFFFFFFFFul)
        return false;
    bits = static_cast<u32>(value);
    return true;
}

// `tiles` holds width * height bytes row by row, 1 for walkable and 0 for closed. A height of 0
// means that there is no walk map to write.
struct WalkMapSource
{
    u32 width = 0;
    u32 height = 0;
    float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float tileSize = 1.0f;
    std::vector<u8> tiles;
};

bool ParseWalkMap(const TiXmlElement& element, WalkMapSource& map, std::string& error)
{
    if (const char* origin = element.Attribute("Origin"))
    {
        std::istringstream parts(origin);
        for (float& part : map.origin)
            parts >> part;
        if (!parts && !parts.eof())
        {
            error = "WalkMap Origin needs four numbers";
            return false;
        }
    }
    if (const char* size = element.Attribute("TileSize"))
        map.tileSize = std::strtof(size, nullptr);
    // Written as a negation so that NaN fails too. Text that is no number makes strtof return 0,
    // which is refused here as well.
    if (!(map.tileSize > 0.0f))
    {
        error = "WalkMap TileSize must be above 0";
        return false;
    }
    for (const TiXmlElement* row = element.FirstChildElement("Row"); row;
         row = row->NextSiblingElement("Row"))
    {
        const std::string text = row->GetText() ? row->GetText() : "";
        // The first row sets the width for the rest. The rows "..#" and ".#." give width 3, height
        // 2 and the tiles 1 1 0 1 0 1. An empty first row would match its own width of 0, hence
        // the separate test for empty text.
        if (map.height == 0)
            map.width = static_cast<u32>(text.size());
        if (text.size() != map.width || text.empty())
        {
            error = "WalkMap rows must be equally long and not empty";
            return false;
        }
        for (char tile : text)
        {
            if (tile != kWalkableTile && tile != kClosedTile)
            {
                error =
                    std::string("WalkMap rows hold only '") + kWalkableTile + "' and '" + kClosedTile + "'";
                return false;
            }
            map.tiles.push_back(tile == kWalkableTile ? 1 : 0);
        }
        ++map.height;
    }
    return true;
}

// Adds one record per Entity element, in source order; the key check in ConvertSceneSource pairs
// records with elements by that order. Stops at the first error, leaving the entities made so far
// to SceneObjects.
bool ReadEntities(const TiXmlElement& scene, TemplateCatalog& catalog, SceneObjects& objects,
                  SourceEntities& lookup, std::string& error)
{
    for (const TiXmlElement* element = scene.FirstChildElement("Entity"); element;
         element = element->NextSiblingElement("Entity"))
    {
        const char* path = element->Attribute("Template");
        if (!path)
        {
            error = "an Entity names no Template";
            return false;
        }
        const TemplateInfo* info = catalog.Find(path, error);
        if (!info)
            return false;
        SourceEntity record;
        record.templateGUID = info->guid;
        // Parsed before the entity is created, so a bad filter leaves no entity behind without an
        // owner.
        if (!ParseFilter(element->Attribute("Filter"), record.filterBits))
        {
            error = std::string("Entity of ") + path + ": Filter is not a 32-bit number";
            return false;
        }
        record.entity = info->object->CreateEntity();
        if (!record.entity)
        {
            error = std::string("Entity of ") + path + ": its class " + info->object->GetEntityClassName() +
                    " cannot be made";
            return false;
        }
        // References that name a kind ("Destination" of flag connections)
        // check it while the source is read, before any template binds.
        record.entity->SetEntityKind(info->object->GetTypeId());
        // Stored before the element is read, so SceneObjects owns the entity and the lookup can
        // find it, even for a reference to itself.
        objects.records.push_back(record);
        lookup.m_entities.push_back(record.entity);
        record.entity->XMLDeserialize(*element, 0);
    }
    return true;
}
} // namespace

bool IsSceneSource(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    return root && std::string(root->Value()) == kSceneElement;
}

// Swaps the scene's ending for that of its sequences and keeps the folder and base name. The
// result is empty when the name does not end as a scene source or has nothing before that ending.
std::string SceneSequencesSourceName(const std::string& sceneSourceName)
{
    static const std::string sceneEnd = std::string(".") + kBinarySceneExtension + ".xml";
    if (sceneSourceName.size() <= sceneEnd.size() ||
        sceneSourceName.compare(sceneSourceName.size() - sceneEnd.size(), sceneEnd.size(), sceneEnd) != 0)
        return std::string();
    return sceneSourceName.substr(0, sceneSourceName.size() - sceneEnd.size()) + "." +
           SequenceSystem::kFileExtension + ".xml";
}

// `image` is assigned only at the very end, so it keeps its old content when the result is false.
// `sequencesBlock` arrives already in binary form and may be empty.
bool ConvertSceneSource(const std::string& xml, const std::string& sourceName,
                        const std::string& templatesFolder, const std::vector<u8>& sequencesBlock,
                        std::vector<u8>& image, std::string& error)
{
    const SerializationSourceScope source(sourceName.c_str());
    LinkSceneTemplateKinds();
    LinkGameEntityKinds();
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* scene = document.Error() ? nullptr : document.RootElement();
    if (!scene || std::string(scene->Value()) != kSceneElement)
    {
        error = sourceName + ": not a scene source";
        return false;
    }
    // Declared before the lookup and the scope, and so destroyed after them: on an early return
    // the scope still resolves references to living entities.
    SceneObjects objects;
    objects.layers = std::make_unique<EntityLayerSystem>();
    objects.root = new SceneEntity();
    if (!objects.root)
    {
        error = sourceName + ": out of memory";
        return false;
    }
    WalkMapSource walkMap;
    const TiXmlElement* walkMapElement = scene->FirstChildElement("WalkMap");
    if (walkMapElement && !ParseWalkMap(*walkMapElement, walkMap, error))
    {
        error = sourceName + ": " + error;
        return false;
    }
    TemplateCatalog catalog(templatesFolder);
    SourceEntities lookup;
    {
        // The block ends the scope before checking and writing, so these run with the previous
        // hooks and lookup back in place.
        ConversionScope scope(lookup);
        if (const TiXmlElement* layers = scene->FirstChildElement("Layers"))
            objects.layers->XMLDeserialize(*layers, 0);
        if (const TiXmlElement* root = scene->FirstChildElement("Root"))
            objects.root->XMLDeserialize(*root, 0);
        if (!ReadEntities(*scene, catalog, objects, lookup, error))
        {
            error = sourceName + ": " + error;
            return false;
        }
        // Sets are read after the entities, when the lookup already holds every entity of the
        // source.
        for (const TiXmlElement* element = scene->FirstChildElement("Set"); element;
             element = element->NextSiblingElement("Set"))
        {
            auto* set = new EntitySet();
            if (!set)
            {
                error = sourceName + ": out of memory";
                return false;
            }
            objects.sets.push_back(set);
            set->XMLDeserialize(*element, 0);
        }
        // Only now is each entity in the lookup, so a reference to one that stands further down
        // the source can be resolved.
        scope.Resolve();
    }
    // Every object the source describes, checked for keys its reader passed
    // over, in the order the source holds them.
    std::string unknownKeys;
    if (const TiXmlElement* layers = scene->FirstChildElement("Layers"))
        CheckObjectKeys(*objects.layers->GetRTTIClass(), *layers, sourceName, unknownKeys);
    if (const TiXmlElement* root = scene->FirstChildElement("Root"))
        CheckObjectKeys(*objects.root->GetRTTIClass(), *root, sourceName, unknownKeys);
    // ReadEntities succeeded, so record n belongs to the nth Entity element. Both must be walked
    // in the same order, or an element would be checked against another entity's class.
    size_t entityIndex = 0;
    for (const TiXmlElement* element = scene->FirstChildElement("Entity");
         element && entityIndex < objects.records.size(); element = element->NextSiblingElement("Entity"))
        CheckObjectKeys(*objects.records[entityIndex++].entity->GetRTTIClass(), *element, sourceName,
                        unknownKeys);
    size_t setIndex = 0;
    for (const TiXmlElement* element = scene->FirstChildElement("Set");
         element && setIndex < objects.sets.size(); element = element->NextSiblingElement("Set"))
        CheckObjectKeys(*objects.sets[setIndex++]->GetRTTIClass(), *element, sourceName, unknownKeys);
    // The findings of all objects are gathered first, so one run reports them together instead of
    // stopping at the first.
    if (!unknownKeys.empty())
    {
        error = unknownKeys;
        return false;
    }

    BinarySceneWriter writer;
    // `written` gathers the results: after one failure the && skips the remaining objects, and the
    // test after the last block turns it into the error.
    bool written = writer.WriteLayers(*objects.layers) && writer.WriteRoot(*objects.root);
    writer.BeginEntities(static_cast<u32>(objects.records.size()));
    for (const SourceEntity& record : objects.records)
        written = written && writer.WriteEntity(record.templateGUID, record.filterBits, record.entity);
    writer.BeginSets(static_cast<u32>(objects.sets.size()));
    for (EntitySet* set : objects.sets)
        written = written && writer.WriteSet(*set);
    // Without a walk map, or with one that has no rows, the writer is still called with null, so
    // the step is not left out of the sequence.
    if (walkMap.height > 0)
        writer.WriteWalkMapBlock(walkMap.width, walkMap.height, walkMap.origin, walkMap.tileSize,
                                 walkMap.tiles.data());
    else
        writer.WriteWalkMap(nullptr);
    writer.WriteSequences(sequencesBlock.empty() ? nullptr : sequencesBlock.data(),
                          static_cast<u32>(sequencesBlock.size()));
    if (!written || writer.HasFailed())
    {
        error = sourceName + ": cannot write the scene";
        return false;
    }
    // Copies the bytes, because the writer and its buffer end with this function.
    image.assign(writer.GetData(), writer.GetData() + writer.GetSize());
    return true;
}
} // namespace databuild
