// The game's script package through the real host: the tests of Package.lua.
#include "GameScriptHost.h"

namespace gamescriptpackagetest
{
class GameScriptPackage : public GameScriptHost
{
};

TEST_F(GameScriptPackage, TheDelegateAndTheDiaryAreThere)
{
    EXPECT_EQ(RunCase("Package", "TheDelegateAndTheDiaryAreThere"), "");
}
} // namespace gamescriptpackagetest
