#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class ContainerPacker;
class RTTIClass;

// Turns the project's readable data sources into what the engine reads at run
// time. Every folder of the source tree named after a data mount becomes one
// container file ("<name>.dat" and its ".idx") in the output folder; a
// missing folder gives an empty container, so a fresh tree still yields every
// container the engine mounts. Inside a folder, an XML file whose top element
// names a reflected class the build knows ("Project.ConfigBin.xml" holding a
// ProjectConfig) is read with the engine's XML serialiser and stored as its
// solid file without the ".xml" ("Project.ConfigBin"), in the mode its reader
// uses; in the textures folder every ".tga" also gives its texture file
// ("Checker.tga" -> "Checker.texture", TextureConversion.h); in the
// animations folder every key table gives its animation file ("Walk.keys" ->
// "Walk.bin", AnimationConversion.h); the master
// string tree ("L10n_QRB.xml", a "StringManager" element) becomes the master
// string collection "L10n_QRB.bin" (ConvertStringTree) and gives the common
// container the dialogue library "Dialogues.bin" (BuildDialoguesFile); in the scenes
// folder a scene source ("Shelter.BinaryScene.xml", a "BinaryScene" element)
// becomes the scene file "Shelter.BinaryScene" (SceneConversion.h), carrying
// the sequences of its sequence source "Shelter.BinarySequences.xml" when
// there is one (which also becomes "Shelter.BinarySequences"), and a
// light-probe map source ("Shelter.lpd.xml", a "LightProbeMap" element) the
// probe map "Shelter.lpd" (ProbeMapConversion.h), a TGA picture a lightmap
// texture ("Shelter_lm0.tga" becomes "Shelter_lm0.texture") and a picture
// named after a patch ("Shelter_lm0.texture.00.patch.tga") that lightmap's
// patch file (TexturePatchConversion.h); in any folder a sound score
// ("Tone440.ogg.score") becomes its Ogg Vorbis file ("Tone440.ogg",
// tools/soundscore/SoundScore.h); every other file
// is packed as it is, but an XML file that does not parse and a TGA that
// cannot be read fail the build. In the templates folder every ".template"
// source becomes its binary template and the folder gets the directory index
// "TemplateInfo.Bin" (TemplateConversion.h). Files and folders whose names
// start with "." (placeholders) are left out. Beside the containers, the
// custom content sources of the "content" folder become record files in
// "CustomContent" and those of "content/samples" in "CustomContentSamples"
// (CustomContentConversion.h).
namespace databuild
{
// One container: its mount name, its file name and its source folder.
struct ContainerSpec
{
    const char* mountName;
    const char* containerName;
    const char* folderName;
    // The reader slot the engine mounts it with.
    u32 readerSlot;
};

// The data containers in the order the engine mounts them; every entry but
// the textures is mandatory.
const std::vector<ContainerSpec>& DataContainers();

// A reflected class whose XML sources the build converts, and the solid mode
// the engine reads its file with.
struct SourceKind
{
    const RTTIClass* record;
    u32 mode;
};
const std::vector<SourceKind>& SourceKinds();

// Converts one XML source text to the solid file image of its class. False,
// with `error` set, when the text does not parse or names no known class.
bool ConvertXMLSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                      std::string& error);

// Converts the editor's XML of the master string tree (a "StringManager"
// element holding "RootGroup") to the solid file of the master string
// collection, which final builds read instead of the tree. False, with
// `error` set, when the text holds no tree or the collection cannot be
// written.
bool ConvertStringTree(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                       std::string& error);

// The dialogue library's file "Dialogues.bin" (packed into the common
// container), made from the master string tree "localizations/L10n_QRB.xml"
// of `sourceFolder`; without that source `image` is empty and the container
// gets no such file (the game then keeps its empty library). False, with
// `error` set, when the source cannot be read or holds no tree.
bool BuildDialoguesFile(const std::string& sourceFolder, std::vector<u8>& image, std::string& error);

// Builds every container from `sourceFolder` into `outputFolder` (host paths;
// the output folder is created when missing). False, with `error` set, at
// the first failure.
bool BuildData(const std::string& sourceFolder, const std::string& outputFolder, std::string& error);

// Packs the container folder `folder` of a mod (host path; its name is the
// mount it goes to: "common", "textures", "localizations" or "sounds") into
// `packer` as the game's own folder of that mount is packed, converting the
// mods' own source kinds too (ModSourceConversion.h). False, with `error`
// set, at the first failure.
bool PackModFolder(const std::string& folder, ContainerPacker& packer, std::string& error);

// Builds the mods of `sourceFolder` into `outputFolder` as a player's "Mods"
// folder holds them (ModsBuild.cpp): every sub-folder is one local mod whose
// name is its key, and each of its container folders "common", "textures",
// "localizations" and "sounds" becomes "<key>_<mount>.dat" with its ".idx";
// a mod's item list "common.dat_items.dat" is copied as
// "<key>_common.dat_items.dat", and the source folder's "Mods.list" as it
// is. Files and folders whose names start with "." are left out. False,
// with `error` set, at the first failure.
bool BuildMods(const std::string& sourceFolder, const std::string& outputFolder, std::string& error);

// The XML form of a class's defaults, as a starting point for a new source.
bool WriteDefaultsXML(const std::string& className, std::string& xml, std::string& error);
} // namespace databuild
