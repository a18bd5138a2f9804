// Every text key the sample location "Warehouse" names, as the data build
// packs its record, has an English text among the project's strings.
#include "game/shelter/DravonLocationConfigTable.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace samplelocationtextstest
{
// Collects the text keys of the built Warehouse record in one set, the keys of the English source
// file in another, and requires the second to contain the first. The build has to be mounted
// before the table can read the record, while the strings are read straight from the source
// folder.
class SampleLocationTexts : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    static std::set<std::string> EnglishKeys()
    {
        std::set<std::string> keys;
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(file, line))
        {
            // A line counts only with text after its first bar: "Key|Text" gives "Key", but "Key|"
            // gives nothing. A file that does not open yields an empty set, so every key is then
            // reported.
            const size_t bar = line.find('|');
            if (bar != std::string::npos && bar + 1 < line.size())
                keys.insert(line.substr(0, bar));
        }
        return keys;
    }
};

TEST_F(SampleLocationTexts, EveryTextOfTheBuiltWarehouseHasItsEnglishString)
{
    DravonLocationConfigTable table;
    table.LoadLocationConfig("Warehouse");
    ASSERT_EQ(table.GetCount(), 1);
    const DravonLocationConfig& warehouse = *table.GetConfig(0);
    ASSERT_TRUE(warehouse.m_loaded);

    std::set<std::string> named;
    // The location's own keys go in unchecked, so an empty one would fail the lookup; a version
    // may leave its keys empty.
    for (const NameString* key : {&warehouse.m_description, &warehouse.m_bigDescription,
                                  &warehouse.m_shortDescription, &warehouse.m_spokenComment})
        named.insert(key->c_str());
    for (const DravonLocationVersionDef& version : warehouse.m_allVersions)
    {
        for (const NameString* key : {&version.m_description, &version.m_bigDescription,
                                      &version.m_spokenComment, &version.m_versionTitle})
        {
            if (!key->IsEmpty())
                named.insert(key->c_str());
        }
    }
    const std::set<std::string> english = EnglishKeys();
    for (const std::string& key : named)
        EXPECT_TRUE(english.count(key) == 1) << key;
    // Guards against a record that names too few texts to prove anything; repeated keys count
    // once.
    EXPECT_GE(named.size(), 9u);
}
} // namespace samplelocationtextstest
