// The diary's records.
#include "RecordTableCheck.h"

#include "game/characters/DravonPersonalInfo.h"

const std::vector<RecordRow>& DiaryRecordRows()
{
    static const std::vector<RecordRow> rows = {
        // Keys in the order files hold them (the class is versioned: later
        // keys were inserted where the files of their version put them).
        {"DravonPersonalInfo",
         {"Name", "CustomName", "LocalizedName", "LocalizedProtectorName", "SkillsTxt", "DeathNote", "Bio",
          "BioLogID", "PortraitTextureName", "PortraitEyesClosedTextureName", "PortraitTextureTileData",
          "IsMale", "MoraleEntity", "Character GUID", "GroupTags", "ProtectorsGUIDs", "ChildGUID", "IsKid"},
         {{"Name", DravonPersonalInfo::kUnfilledName},
          {"SkillsTxt", DravonPersonalInfo::kUnfilledSkills},
          {"Bio", DravonPersonalInfo::kUnfilledBio},
          {"IsMale", "1"}},
         &CheckRecordType<DravonPersonalInfo>},
    };
    return rows;
}
