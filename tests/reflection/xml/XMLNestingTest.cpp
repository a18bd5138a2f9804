// The nesting check that runs before any XML text reaches the parser: it
// counts element depth as the parser would build it, skips what holds no
// elements, and refuses a text past the limit with the line of the first
// element too deep, so the readers never recurse past the stack.
#include "../TestClasses.h"
#include "reflection/xml/XMLNesting.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// `levels` nested elements, one opening a line, closed on the last line.
std::string NestedLines(const std::string& top, u32 levels)
{
    std::string text = "<" + top + ">\n";
    for (u32 i = 1; i < levels; ++i)
    {
        text += "<Prop>\n";
    }
    for (u32 i = 1; i < levels; ++i)
    {
        text += "</Prop>";
    }
    return text + "</" + top + ">\n";
}
} // namespace

TEST(XMLNesting, CountsElementsAsTheParserBuildsThem)
{
    struct Case
    {
        const char* text;
        u32 limit;
        bool within;
    };
    const Case cases[] = {
        {"<a><b><c/></b></a>", 3, true},
        {"<a><b><c/></b></a>", 2, false},
        {"<a></a><b></b><c></c>", 1, true},
        {"<?xml version=\"1.0\"?><!DOCTYPE a><a/>", 1, true},
        // Markup inside comments, CDATA and quoted values is no element.
        {"<a><!-- <b><c><d> --></a>", 1, true},
        {"<a><![CDATA[<b><c><d>]]></a>", 1, true},
        {"<a v=\"<b><c>\" w = '>'><d/></a>", 2, true},
        // A quote that opens no value hides nothing from the count.
        {"<a b\"><c><d></d></c></a>", 2, false},
        {"", 0, true},
        {"no markup at all", 0, true},
        {"<a>", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        u32 line = 0;
        EXPECT_EQ(CheckXMLNesting(c.text, c.limit, line), c.within);
    }
}

TEST(XMLNesting, NamesTheLineOfTheFirstElementPastTheLimit)
{
    u32 line = 0;
    EXPECT_TRUE(CheckXMLNesting(NestedLines("EveryKind", 10).c_str(), 10, line));
    ASSERT_FALSE(CheckXMLNesting(NestedLines("EveryKind", 11).c_str(), 10, line));
    EXPECT_EQ(line, 11u);
}

TEST(XMLNesting, TheObjectReaderRefusesADocumentNestedAHundredThousandDeep)
{
    EveryKind object;
    object.m_int = 5;
    LogCapture log;
    EXPECT_FALSE(XMLDeserializeFromText(object, NestedLines("EveryKind", 100000).c_str(), "deep.xml"));
    EXPECT_TRUE(log.Contains("XML nested deeper than 512 elements at line 513 in deep.xml")) << log.All();
    EXPECT_EQ(object.m_int, 5);
}
