/*
 * Checks the path from option words to stored shader definitions. Option texts become 128-bit
 * masks, masks become 32-digit variant names, and those names decode back into words. Parameter
 * definitions go through their text views, XML and binary forms, and whole lists of families go
 * through the definitions file. The helpers build families on the heap: a test either holds one in
 * a unique_ptr or hands it to WriteFamilies, which deletes it after writing. Expected names come
 * from Digits, which uses the same formatter as the mask test, so that test pins the digit layout
 * with literal strings.
 */
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "renderer/shaders/ShaderDefinitionsFile.h"
#include "renderer/shaders/ShaderFamily.h"
#include "renderer/shaders/ShaderNames.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace
{
// One row of a family's option table. The text pointers are borrowed, so the strings behind them
// must live until MakeFamily has returned.
struct OptionSpec
{
    const char* name;
    bool vertex;
    bool pixel;
    // Names of the options this one turns off, or null for none. Matching ignores case: CLAMP
    // lists "alpha" and still removes ALPHA.
    const char* disabled;
    // Names of the options this one turns on, or null for none. Several names are separated by
    // commas, as in "BETA,EPSILON".
    const char* enforced;
};

// A family whose options are given in sorted order (index = position).
ShaderFamily* MakeFamily(const char* name, const std::vector<OptionSpec>& options)
{
    // The caller owns the result.
    auto* family = new ShaderFamily();
    family->m_name.Set(name);
    family->m_options.SetCapacity(static_cast<i32>(options.size()));
    // The loop below assigns to existing elements, so the size must be set first. An empty list
    // gives a family without options.
    family->m_options.SetSize(static_cast<i32>(options.size()));
    for (size_t i = 0; i < options.size(); ++i)
    {
        ShaderOption& option = family->m_options[static_cast<i32>(i)];
        option.m_name.Set(options[i].name);
        option.m_affectsVertexShader = options[i].vertex;
        option.m_affectsPixelShader = options[i].pixel;
        // A null text leaves the field as the constructor made it.
        if (options[i].disabled != nullptr)
            option.m_disabledOptionNames.Set(options[i].disabled);
        if (options[i].enforced != nullptr)
            option.m_enforcedOptionNames.Set(options[i].enforced);
    }
    return family;
}

// Options 0..5 of a family that exercises every rule: stages, disabling and
// enforcing across stages.
ShaderFamily* MakeTestFamily()
{
    return MakeFamily("Test", {
                                  {"ALPHA", true, true, nullptr, nullptr},        // 0
                                  {"BETA", true, false, nullptr, nullptr},        // 1
                                  {"CLAMP", false, true, "alpha", nullptr},       // 2
                                  {"DELTA", true, true, nullptr, "BETA,EPSILON"}, // 3
                                  {"EPSILON", false, true, nullptr, nullptr},     // 4
                                  {"FOO", true, true, "DELTA", "DELTA"},          // 5
                              });
}

// Turns option indices into the digits a variant name should carry. An index must lie in 0..127,
// because it picks one of four 32-bit words. Index 36 gives word 1 (36 / 32) and bit 4 (36 % 32),
// which is the second digit of that word and so the tenth digit of the text.
std::string Digits(std::initializer_list<int> bits)
{
    u32 mask[4] = {};
    for (int bit : bits)
        mask[bit / 32] |= 1u << (bit % 32);
    // 128 bits at four per digit make 32 digits, plus the terminator.
    char digits[33];
    FormatShaderOptionMask(mask, digits);
    return digits;
}
} // namespace

TEST(ShaderOptionMaskTest, DigitsRunFromTheLeastSignificantNibbleOfTheLowestWord)
{
    EXPECT_EQ(Digits({0}), "1" + std::string(31, '0'));
    // Bit 5 is bit 1 of the second nibble, hence the digit 2 after the 1 of bit 0.
    EXPECT_EQ(Digits({0, 5}), "12" + std::string(30, '0'));
    EXPECT_EQ(Digits({36}), std::string(8, '0') + "01" + std::string(22, '0'));
    // Bits 0 to 3 fill the first digit. Bit 127 is the top bit of the last nibble, so the text
    // ends in 8.
    EXPECT_EQ(Digits({0, 1, 2, 3, 127}), "F" + std::string(30, '0') + "8");
    u32 mask[4];
    // Parsing takes both letter cases. The first digit is the low nibble, so "aB" reads as 0xBA
    // and not 0xAB.
    ASSERT_TRUE(ParseShaderOptionMask(("aB" + std::string(30, '0')).c_str(), mask));
    EXPECT_EQ(mask[0], 0xBAu);
}

TEST(ShaderFamilyTest, VariantFileNamesFollowTheOptionRules)
{
    std::unique_ptr<ShaderFamily> family(MakeTestFamily());
    struct Case
    {
        const char* options;
        std::string vertex;
        std::string pixel;
    };
    // Enforcing does not chain. FOO brings in DELTA, but the BETA and EPSILON that DELTA would
    // enforce stay off, so both stages hold only bits 3 and 5.
    const Case cases[] = {
        {nullptr, Digits({}), Digits({})},
        {"", Digits({}), Digits({})},
        {"ALPHA", Digits({0}), Digits({0})},
        // Stage flags, case, separators, unknown words.
        {"beta,\t Clamp  UNKNOWN", Digits({1}), Digits({2})},
        // CLAMP (pixel only) disables ALPHA in both stages where ALPHA
        // takes part.
        {"ALPHA CLAMP", Digits({}), Digits({2})},
        // DELTA enforces BETA (vertex only) and EPSILON (pixel only).
        {"DELTA", Digits({1, 3}), Digits({3, 4})},
        // Disabled and enforced at once: set.
        {"FOO", Digits({3, 5}), Digits({3, 5})},
        // A word repeated counts once.
        {"ALPHA alpha", Digits({0}), Digits({0})},
    };
    for (const Case& c : cases)
    {
        std::string vertex;
        std::string pixel;
        family->GetVariantFileNames(c.options, vertex, pixel);
        const char* label = c.options != nullptr ? c.options : "(none)";
        // A full name is the family name, a slash, 32 digits and the profile of the stage.
        EXPECT_EQ(vertex, "Test/" + c.vertex + ".vs_3_0") << label;
        EXPECT_EQ(pixel, "Test/" + c.pixel + ".ps_3_0") << label;
    }
}

// The cache key is the raw text, not the set of options it selects. Spacing and letter case
// therefore create new records even though option matching ignores them.
TEST(ShaderFamilyTest, VariantsAreCachedPerExactText)
{
    std::unique_ptr<ShaderFamily> family(MakeTestFamily());
    std::string vertex;
    std::string pixel;
    std::string vertex2;
    std::string pixel2;
    family->GetVariantFileNames("ALPHA BETA", vertex, pixel);
    family->GetVariantFileNames("ALPHA BETA", vertex2, pixel2);
    // The second call found the record of the first and added none.
    EXPECT_EQ(family->GetVariantCount(), 1u);
    // Same words, another text: the same names under a record of its own.
    family->GetVariantFileNames("ALPHA BETA ", vertex2, pixel2);
    family->GetVariantFileNames("alpha beta", vertex2, pixel2);
    // The trailing space and the lower case text each add one record: 1 + 2 = 3.
    EXPECT_EQ(family->GetVariantCount(), 3u);
    EXPECT_EQ(vertex2, vertex);
    EXPECT_EQ(pixel2, pixel);
    // Texts match on their first 255 characters.
    const std::string longText = "ALPHA" + std::string(300, ' ');
    // The text is 305 characters long, so the BETA appended in the next call starts beyond the 255
    // that count. Both calls share one record, which takes the count from 3 to 4.
    family->GetVariantFileNames(longText.c_str(), vertex2, pixel2);
    family->GetVariantFileNames((longText + "BETA").c_str(), vertex2, pixel2);
    EXPECT_EQ(family->GetVariantCount(), 4u);
    // BETA affects the vertex stage, so its bit would show here if the tail of the text had been
    // read.
    EXPECT_EQ(vertex2, "Test/" + Digits({0}) + ".vs_3_0");
}

TEST(ShaderFamilyTest, VariantNamesDecodeIntoTheWordsOfTheirStage)
{
    std::unique_ptr<ShaderFamily> family(
        MakeFamily("Test", {{"ALPHA", true, true, nullptr, nullptr},
                            {"BETA", true, false, nullptr, nullptr},
                            {"CLAMP", false, true, nullptr, nullptr},
                            {"hardware_depth", true, true, nullptr, nullptr},
                            {"HARDWARE_DEPTH_RAWZ", true, true, nullptr, nullptr}}));
    // Bit 100 has no option behind it, as the family has only five. Decoding must pass over it and
    // still succeed.
    const std::string all = Digits({0, 1, 2, 3, 4, 100});
    struct Case
    {
        std::string name;
        // Leaves out both hardware depth options, the one spelled in lower case as well as the one
        // in upper case.
        bool skipHardwareDepth;
        bool ok;
        std::vector<std::string> words;
    };
    // The suffix chooses the stage and is matched without regard to case. The digit 7 sets bits 0
    // to 2, and without a suffix these give options of both stages. A digit that is not
    // hexadecimal, a text of 31 digits and an empty name are refused.
    const Case cases[] = {
        {all + ".vs_3_0", false, true, {"ALPHA", "BETA", "hardware_depth", "HARDWARE_DEPTH_RAWZ"}},
        {all + ".PS_3_0", false, true, {"ALPHA", "CLAMP", "hardware_depth", "HARDWARE_DEPTH_RAWZ"}},
        {all + ".ps_3_0", true, true, {"ALPHA", "CLAMP"}},
        // Neither stage: every option whose bit is set.
        {all + ".fx", false, true, {"ALPHA", "BETA", "CLAMP", "hardware_depth", "HARDWARE_DEPTH_RAWZ"}},
        {"7" + std::string(31, '0'), false, true, {"ALPHA", "BETA", "CLAMP"}},
        {"g" + std::string(31, '0') + ".vs_3_0", false, false, {}},
        {std::string(31, '0') + ".vs_3_0", false, false, {}},
        {"", false, false, {}},
    };
    for (const Case& c : cases)
    {
        // The old entry must be gone after the call, also when decoding fails and the expected
        // list is empty.
        std::vector<std::string> words = {"stale"};
        EXPECT_EQ(family->GetVariantOptionNames(c.name.c_str(), words, c.skipHardwareDepth), c.ok) << c.name;
        EXPECT_EQ(words, c.words) << c.name;
    }
    // A name made by the family decodes back to the words that built it.
    std::string vertex;
    std::string pixel;
    // The words come back in option order, not in the order of this text. BETA is missing from the
    // pixel name because it affects only the vertex stage.
    family->GetVariantFileNames("clamp beta alpha", vertex, pixel);
    std::vector<std::string> words;
    // Decoding expects the name without its family, so the five characters of "Test/" are skipped.
    ASSERT_TRUE(family->GetVariantOptionNames(pixel.c_str() + 5, words, false));
    EXPECT_EQ(words, (std::vector<std::string>{"ALPHA", "CLAMP"}));
}

TEST(ShaderParameterDefinitionTest, TextViewsReadAndWriteTheirBits)
{
    // One object serves the whole table, so reordering the cases changes the expected flags.
    ShaderParameterDefinition parameter;
    struct Case
    {
        const char* property;
        const char* text;
        const char* readBack;
        // Value of m_flags after the case. Bit 0 is the pixel stage, the subregister index starts
        // at bit 1 (z is 2), 8 is set when SRGB is "0", 16 is NoAlpha and 32 is Trilinear. After
        // the case that turns SRGB off this gives 4 + 1 + 8 = 13.
        u32 flags;
    };
    // Each case applies to the parameter as left by the ones before.
    const Case cases[] = {
        {"Type", "texture", "texture", 0},
        {"Subregister", "zebra", "z", 2u << 1},
        {"Shader", "pixel", "pixel", (2u << 1) | 1},
        {"SRGB", "0", "0", (2u << 1) | 1 | 8},
        {"NoAlpha", "1", "1", (2u << 1) | 1 | 8 | 16},
        {"Trilinear", "1", "1", (2u << 1) | 1 | 8 | 16 | 32},
        {"SRGB", "1", "1", (2u << 1) | 1 | 16 | 32},
        {"Shader", "vertex", "vertex", (2u << 1) | 16 | 32},
        // Texts a view does not know set bit 31 and change nothing else.
        {"Type", "Texture", "texture", (2u << 1) | 16 | 32 | kShaderParameterBadText},
        {"Subregister", "", "z", (2u << 1) | 16 | 32 | kShaderParameterBadText},
        {"NoAlpha", "yes", "1", (2u << 1) | 16 | 32 | kShaderParameterBadText},
    };
    for (const Case& c : cases)
    {
        const RTTIClass* record = GetRTTIClassOf<ShaderParameterDefinition>();
        // The call returns true for an unknown text as well. The refusal shows only in bit 31 of
        // the flags.
        ASSERT_TRUE(record->SetPropertyFromString(RTTIObjectAddress(&parameter), c.property, c.text))
            << c.property;
        // The text is rebuilt from the stored bits, which is why "zebra" comes back as "z".
        EXPECT_STREQ(record->GetPropertyValueAsString(RTTIObjectAddress(&parameter), c.property), c.readBack)
            << c.property << " " << c.text;
        EXPECT_EQ(parameter.m_flags, c.flags) << c.property << " " << c.text;
    }
    // The refused text "Texture" came after "texture" and must not have replaced the type.
    EXPECT_EQ(parameter.m_parameterType, static_cast<u32>(kShaderParameterTexture));
}

TEST(ShaderParameterDefinitionTest, RegisterViewNamesSpecialCodesAndReadsNumbers)
{
    struct Case
    {
        const char* text;
        i32 code;
        const char* readBack;
    };
    // Special names are matched with their exact case, so "alphatest" is no name and reads as 0.
    // Other texts give their leading number, or 0 if there is none. The code -31 has no name and
    // is shown as a number.
    const Case cases[] = {
        {"AlphaTest", -1, "AlphaTest"},
        {"DiffuseRandomColor", -30, "DiffuseRandomColor"},
        {"DepthRead", -18, "DepthRead"},
        {"12", 12, "12"},
        {"7abc", 7, "7"},
        {"alphatest", 0, "0"},
        {"", 0, "0"},
        {"-31", -31, "-31"},
    };
    for (const Case& c : cases)
    {
        // A fresh object for each case, so no result depends on an earlier text.
        ShaderParameterDefinition parameter;
        parameter.SetRegisterText(c.text);
        EXPECT_EQ(parameter.m_register, c.code) << c.text;
        EXPECT_STREQ(parameter.GetRegisterText(), c.readBack) << c.text;
    }
}

namespace
{
ShaderParameterDefinition MakeParameter()
{
    ShaderParameterDefinition parameter;
    parameter.m_name.Set("DiffuseMap");
    parameter.m_defaultValue.Set("System/White_4x4$cxy.dds");
    parameter.m_associatedOption.Set("TEXTURE");
    parameter.m_requiredOption.Set("ALPHA");
    parameter.m_defaultFlags = 5;
    parameter.m_parameterType = kShaderParameterTexture;
    // This code has the text "SpecularExponent", which the round trip test looks for in both
    // forms.
    parameter.m_register = -22;
    parameter.m_secondaryRegister = 3;
    // Pixel stage, subregister 3, SRGB off and Trilinear on: 1 + 6 + 8 + 32 = 47.
    parameter.m_flags = 1 | (3u << 1) | 8 | 32;
    return parameter;
}

void ExpectSameParameter(const ShaderParameterDefinition& a, const ShaderParameterDefinition& b)
{
    // The reflected comparison gives a single yes or no. The direct comparisons after it tell
    // which field differs.
    EXPECT_TRUE(GetRTTIClassOf<ShaderParameterDefinition>()->PropertiesEqual(RTTIObjectAddress(&a),
                                                                             RTTIObjectAddress(&b)));
    EXPECT_EQ(a.m_parameterType, b.m_parameterType);
    EXPECT_EQ(a.m_flags, b.m_flags);
    EXPECT_EQ(a.m_register, b.m_register);
    EXPECT_EQ(a.m_secondaryRegister, b.m_secondaryRegister);
    EXPECT_STREQ(a.m_requiredOption.c_str(), b.m_requiredOption.c_str());
}
} // namespace

TEST(ShaderParameterDefinitionTest, RoundTripsThroughTheXMLViewsAndTheBinaryNumbers)
{
    const RTTIClass* record = GetRTTIClassOf<ShaderParameterDefinition>();
    const ShaderParameterDefinition original = MakeParameter();

    TiXmlElement element("ShaderParameterDefinition");
    record->XMLSerializeProperties(RTTIObjectAddress(&original), element, 0);
    // The printed text serves only the searches below. Reading back uses the element itself.
    TiXmlPrinter printer;
    element.Accept(&printer);
    const std::string xml = printer.CStr();
    // The readable form shows views, never raw numbers.
    EXPECT_NE(xml.find("SpecularExponent"), std::string::npos) << xml;
    EXPECT_NE(xml.find("texture"), std::string::npos) << xml;
    // The quotes belong to the search text, so only a complete quoted value matches and not a
    // longer word that contains it.
    EXPECT_EQ(xml.find("\"ParamType\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("\"Flags\""), std::string::npos) << xml;
    ShaderParameterDefinition fromXML;
    record->XMLDeserializeProperties(RTTIObjectAddress(&fromXML), element, kModeNoReferenceBatch);
    ExpectSameParameter(fromXML, original);

    // The buffer gets exactly the measured size. No overflow while writing shows that the measure
    // is not too small, and nothing left after reading shows that it is not too large.
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&original), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&original));
    ASSERT_FALSE(writer.HasOverflowed());
    // "Name", "ParamType", "Register" as text, "Flags", ...: the register's
    // text follows the name and the type.
    const std::string registerText = "SpecularExponent";
    ASSERT_GT(bytes.size(), 12 + registerText.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 12 + 4, registerText.size()),
              registerText);
    ShaderParameterDefinition fromBinary;
    SolidReader reader(bytes.data(), size, kModeNoReferenceBatch);
    ASSERT_TRUE(record->SolidDeserializeProperties(reader, RTTIObjectAddress(&fromBinary)));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    ExpectSameParameter(fromBinary, original);
}

namespace
{
// Takes over the families and deletes them once the image is made, so callers can build them
// inside the call. The pointers must not be used afterwards.
std::vector<u8> WriteFamilies(std::vector<ShaderFamily*> families, u64 stamp = 0x1122334455667788ull)
{
    std::vector<u8> image;
    // The writer accepts families that the reader refuses, such as unsorted or overlong ones. The
    // bad file cases depend on this to make their images. EXPECT is used because ASSERT cannot
    // return from a function that has a result.
    EXPECT_TRUE(WriteShaderDefinitions(stamp, families, image));
    DeleteShaderFamilies(families);
    return image;
}

std::vector<u8> ValidImage()
{
    // Families and options must be in sorted order for the reader to accept them: Font before UI,
    // and BLUR_AS_COLOR before NO_TEXTURE.
    ShaderFamily* ui = MakeFamily("UI", {{"BLUR_AS_COLOR", false, true, nullptr, nullptr},
                                         {"NO_TEXTURE", true, true, nullptr, nullptr}});
    ui->m_parameterDefinitions.SetCapacity(1);
    ui->m_parameterDefinitions.SetSize(1);
    ui->m_parameterDefinitions[0] = MakeParameter();
    return WriteFamilies({MakeFamily("Font", {{"OUTLINES", false, true, nullptr, nullptr}}), ui});
}

// Overwrites four bytes, lowest byte first, so the value 3 becomes 03 00 00 00. The image must
// reach at least to at + 3.
void StoreU32(std::vector<u8>& image, size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<u8>(value >> (8 * i));
}
} // namespace

TEST(ShaderDefinitionsFileTest, AWrittenFileReadsBackInFileOrder)
{
    const std::vector<u8> image = ValidImage();
    u64 stamp = 0;
    std::vector<ShaderFamily*> families;
    std::string error;
    ASSERT_EQ(ReadShaderDefinitions(image.data(), static_cast<u32>(image.size()), stamp, families, error),
              ShaderDefinitionsResult::kOk)
        << error;
    EXPECT_EQ(stamp, 0x1122334455667788ull);
    ASSERT_EQ(families.size(), 2u);
    EXPECT_STREQ(families[1]->m_name.c_str(), "UI");
    // The lookup ignores case and returns the position in the option list.
    EXPECT_EQ(families[1]->FindOption("no_texture"), 1);
    EXPECT_FALSE(families[1]->m_options[0].m_affectsVertexShader);
    ASSERT_EQ(families[1]->m_parameterDefinitions.CurrentSize, 1);
    ExpectSameParameter(families[1]->m_parameterDefinitions[0], MakeParameter());
    // The families that were read belong to the caller.
    DeleteShaderFamilies(families);
}

TEST(ShaderDefinitionsFileTest, BadFilesAreRefusedWhole)
{
    const std::vector<u8> valid = ValidImage();
    // Byte 16 starts the size of the first record and byte 12 the number of families, both stored
    // lowest byte first. The damaged images below change these two fields.
    const u32 firstRecordSize = valid[16] | valid[17] << 8 | valid[18] << 16 | valid[19] << 24;
    struct Case
    {
        const char* what;
        std::vector<u8> image;
        ShaderDefinitionsResult result;
    };
    // Damaged cases hold their own copy of the valid image and are edited through back() right
    // after being added, so the edit must stay next to its push_back.
    std::vector<Case> cases;
    cases.push_back({"empty", {}, ShaderDefinitionsResult::kBadMagic});
    cases.push_back({"magic", valid, ShaderDefinitionsResult::kBadMagic});
    cases.back().image[0] ^= 1;
    // Ten bytes keep the magic but cut the header, so the result is kCorrupt. An empty image has
    // no magic to match and gives kBadMagic.
    cases.push_back({"header cut", std::vector<u8>(valid.begin(), valid.begin() + 10),
                     ShaderDefinitionsResult::kCorrupt});
    cases.push_back(
        {"truncated", std::vector<u8>(valid.begin(), valid.end() - 1), ShaderDefinitionsResult::kCorrupt});
    cases.push_back({"trailing byte", valid, ShaderDefinitionsResult::kCorrupt});
    cases.back().image.push_back(0);
    cases.push_back({"huge count", valid, ShaderDefinitionsResult::kCorrupt});
    StoreU32(cases.back().image, 12, 0xFFFFFFFFu);
    cases.push_back({"count too high", valid, ShaderDefinitionsResult::kCorrupt});
    // The image holds two records, so a third would have to start at its end.
    StoreU32(cases.back().image, 12, 3);
    cases.push_back({"record larger than the file", valid, ShaderDefinitionsResult::kCorrupt});
    StoreU32(cases.back().image, 16, 0x7FFFFFF0u);
    cases.push_back({"record shorter than its payload", valid, ShaderDefinitionsResult::kCorrupt});
    // One byte less than the record needs.
    StoreU32(cases.back().image, 16, firstRecordSize - 1);
    // The order ignores case. By plain character codes "UI" would come before "font" and the list
    // would pass as sorted.
    cases.push_back({"unsorted families", WriteFamilies({MakeFamily("UI", {}), MakeFamily("font", {})}),
                     ShaderDefinitionsResult::kCorrupt});
    cases.push_back({"same family twice", WriteFamilies({MakeFamily("UI", {}), MakeFamily("ui", {})}),
                     ShaderDefinitionsResult::kCorrupt});
    cases.push_back({"unsorted options",
                     WriteFamilies({MakeFamily(
                         "UI", {{"b", true, true, nullptr, nullptr}, {"A", true, true, nullptr, nullptr}})}),
                     ShaderDefinitionsResult::kCorrupt});
    cases.push_back({"family name too long", WriteFamilies({MakeFamily(std::string(88, 'F').c_str(), {})}),
                     ShaderDefinitionsResult::kCorrupt});
    cases.push_back({"family name is a path", WriteFamilies({MakeFamily("../UI", {})}),
                     ShaderDefinitionsResult::kCorrupt});
    // These rows point into the strings of names, which must therefore live as long as the rows
    // are used.
    std::vector<OptionSpec> tooMany;
    std::vector<std::string> names;
    for (int i = 0; i < 129; ++i)
    {
        char name[8];
        // The zero padding keeps the names sorted. Without it O10 would come before O2, and the
        // file would be refused for its order instead of its count.
        std::snprintf(name, sizeof(name), "O%03d", i);
        names.push_back(name);
    }
    // The pointers are taken only after names is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (const std::string& name : names)
        tooMany.push_back({name.c_str(), true, true, nullptr, nullptr});
    cases.push_back(
        {"129 options", WriteFamilies({MakeFamily("UI", tooMany)}), ShaderDefinitionsResult::kCorrupt});
    // The names in this text do not matter, only its length of 256 characters.
    const std::string longText(256, 'A');
    cases.push_back({"option text too long",
                     WriteFamilies({MakeFamily("UI", {{"A", true, true, longText.c_str(), nullptr}})}),
                     ShaderDefinitionsResult::kCorrupt});

    for (const Case& c : cases)
    {
        // Starts at a value other than 0, so the check below proves that a failed read resets the
        // stamp.
        u64 stamp = 7;
        std::vector<ShaderFamily*> families;
        std::string error;
        EXPECT_EQ(
            ReadShaderDefinitions(c.image.data(), static_cast<u32>(c.image.size()), stamp, families, error),
            c.result)
            << c.what;
        // A refused file hands out no families, even when its first records were good, so there is
        // nothing to delete here.
        EXPECT_TRUE(families.empty()) << c.what;
        EXPECT_EQ(stamp, 0u) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // 128 options are the limit, not past it.
    tooMany.pop_back();
    const std::vector<u8> full = WriteFamilies({MakeFamily("UI", tooMany)});
    u64 stamp = 0;
    std::vector<ShaderFamily*> families;
    std::string error;
    EXPECT_EQ(ReadShaderDefinitions(full.data(), static_cast<u32>(full.size()), stamp, families, error),
              ShaderDefinitionsResult::kOk)
        << error;
    DeleteShaderFamilies(families);
}
