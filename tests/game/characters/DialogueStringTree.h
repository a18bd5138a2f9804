#pragma once
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"

#include <initializer_list>
#include <string>

// Fills a master string tree from string keys ("Dialogues/Meet/A_1"): the
// groups on the way are found or added, then the string; keys are stored in
// the order given, as a writer would add them.
inline void AddTreeStrings(GameStringGroup& root, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
    {
        GameStringGroup* group = &root;
        std::string path = key;
        size_t start = 0;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
        {
            const std::string name = path.substr(start, slash - start);
            GameStringGroup* child = group->FindGroup(name.c_str());
            group = child != nullptr ? child : group->AddGroup(name.c_str());
            start = slash + 1;
        }
        group->AddString(path.substr(start).c_str());
    }
}

// The two sample shapes: a dialogue of its own strings, and one whose
// variants are child groups.
inline void AddMeetAndCheer(GameStringGroup& root)
{
    AddTreeStrings(root, {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/A_2",
                          "Dialogues/Cheer/Sad_00/Mother_01", "Dialogues/Cheer/Sad_00/Mother_02",
                          "Dialogues/Cheer/Sad_00/Kid_01", "Dialogues/Cheer/Sad_01/Kid_01",
                          "Dialogues/Cheer/Sad_01/Mother_01"});
}
