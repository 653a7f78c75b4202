/*
 * Runs small texts through JSONParser and compares the result, the message and the order of
 * callbacks with what is expected. RecordingParser overrides the callbacks and appends each call
 * to one string, so a nested document flattens to text such as "[a;=i:1;]a/2;". A table of
 * documents drives the parameterised test, while separate tests cover buffer lengths, a refusing
 * callback, nesting depth and JSONValue's conversions. Callbacks arrive while the text is still
 * being read, so a document that fails late has already logged its earlier entries.
 */
#include "data/JSONParser.h"

#include <gtest/gtest.h>

#include <string>

namespace verda {
namespace {

// Writes every callback as one line, so a document's whole callback order can be compared.
class RecordingParser : public JSONParser {
public:
    std::string log;
    // No document here uses this name, so nothing is refused until a test sets another.
    std::string refuseName = "\x01"; // a callback for this name answers false

protected:
    bool objectBegin(const std::string& name) override { return record("{" + name); }
    bool objectEnd(const Entry& closing) override
    {
        // The kind is logged as a number: the expected logs show 1 when an object closes and 2
        // when an array does.
        return record("}" + closing.name + "/" + std::to_string(closing.kind));
    }
    bool arrayBegin(const std::string& name) override { return record("[" + name); }
    bool arrayEnd(const Entry& closing) override
    {
        return record("]" + closing.name + "/" + std::to_string(closing.kind));
    }
    bool value(const std::string& name, const JSONValue& v) override
    {
        // Array elements come with an empty name, so their lines start at the equals sign, as in
        // "=i:1;".
        std::string text = name + "=";
        switch (v.type) {
        case JSONType::String: text += "s:" + std::string(v.text); break;
        case JSONType::Integer: text += "i:" + std::to_string(v.integer); break;
        case JSONType::Real: text += "r:" + std::to_string(v.real); break;
        case JSONType::Boolean: text += std::string("b:") + (v.boolean ? "1" : "0"); break;
        }
        // Compared here because record() cuts off one character, which for b would leave "=i:2" to
        // compare; its answer is dropped below.
        const bool refused = name == refuseName;
        record(text);
        return !refused;
    }

private:
    // Logs first and answers afterwards, so a refused callback still shows in the log. Cutting the
    // leading bracket leaves the bare name of an opening container: "[list" becomes "list". A
    // closing line keeps its kind, as in "a/2", so a plain name does not refuse it.
    bool record(const std::string& line)
    {
        log += line + ";";
        return line.substr(1) != refuseName;
    }
};

struct Document {
    const char* text;
    bool parses;
    const char* message;
    // For a text that fails, the calls made before the failure.
    const char* callbacks;
};

// Expected word for word, where a closing brace or a digit stands in place of a name's first
// letter, quoted or not.
const char* const Alpha = "The name must be begin with an alpha.";

// An empty message beside false means the parser fails without explaining, as for a missing comma.
// A missing value reads as integer 0: "[1,]" gives 1 and 0, and "[ ]" gives one 0, yet "[]" gives
// no element. Number reading stops at the first character that does not fit, so 1e5 gives 1, and
// too large an integer is held at 2147483647.
const Document documents[] = {
    {"{a:1}", true, "", "a=i:1;"},
    {"{ 'a b' : 'x y' }", true, "", "a b=s:x y;"},
    {"{ \"q\":\"it's\" }", true, "", "q=s:it's;"},
    // A quoted name ends at its own quote mark only: the other one is part of it.
    {"{\"it's\":1,'say \"hi\"':2}", true, "", "it's=i:1;say \"hi\"=i:2;"},
    {"\n\t{a :1 , b: -2}", true, "", "a=i:1;b=i:-2;"},
    {"{a:1,}", false, Alpha, "a=i:1;"},
    {"{}", false, Alpha, ""},
    {"{1a:2}", false, Alpha, ""},
    {"{'1a':2}", false, Alpha, ""},
    {"a:1", false, "Missing '{'.", ""},
    {"", false, "Missing '{'.", ""},
    {"{a 1}", false, "Missing ':'.", ""},
    {"{a:[]}", true, "", "[a;]a/2;"},
    {"{a:[1,2.5,true]}", true, "", "[a;=i:1;=r:2.500000;=b:1;]a/2;"},
    {"{a:[1,]}", true, "", "[a;=i:1;=i:0;]a/2;"},
    {"{a:[ ]}", true, "", "[a;=i:0;]a/2;"},
    {"{a:[1 2]}", false, "", "[a;=i:1;"},
    {"{a:}", true, "", "a=i:0;"},
    {"{a:1} trailing", true, "", "a=i:1;"},
    {"{a:1 b:2}", false, "", "a=i:1;"},
    {"{a:[{b:1},{c:2}]}", true, "", "[a;{;b=i:1;}/1;{;c=i:2;}/1;]a/2;"},
    {"{o:{p:{q:false}}}", true, "", "{o;{p;q=b:0;}p/1;}o/1;"},
    {"{a:-1.5,b:1e5,c:abc,d:.5,e:-}", true, "", "a=r:-1.500000;b=i:1;c=i:0;d=r:0.500000;e=i:0;"},
    {"{a:99999999999}", true, "", "a=i:2147483647;"},
    // Integers are decimal whatever their leading zeros, and a hexadecimal prefix is no number.
    {"{a:010,b:08,c:-007,d:0x10}", true, "", "a=i:10;b=i:8;c=i:-7;d=i:0;"},
    // The text ends early: inside an array, a string, after a ':' and before a name.
    {"{a:[1,", false, "", "[a;=i:1;=i:0;"},
    {"{a:'abc", false, "", ""},
    {"{a:", false, "", "a=i:0;"},
    {"{a:1,", false, "", "a=i:1;"},
    {"{'ab", false, "", ""},
};

class JSONParserDocuments : public ::testing::TestWithParam<Document> {};

TEST_P(JSONParserDocuments, ReportsCallbacksInDocumentOrder)
{
    const Document& d = GetParam();
    RecordingParser parser;
    EXPECT_EQ(parser.parse(d.text), d.parses) << d.text;
    EXPECT_STREQ(parser.message(), d.message) << d.text;
    EXPECT_EQ(parser.log, d.callbacks) << d.text;
}

INSTANTIATE_TEST_SUITE_P(Grammar, JSONParserDocuments, ::testing::ValuesIn(documents));

// The longest name accepted is 99 characters and the longest value 254; one more of either
// overflows. Quote marks do not count towards the length.
TEST(JSONParser, NameAndValueBufferLimits)
{
    const std::string name99(99, 'n');
    const std::string name100(100, 'n');
    const std::string word254(254, '7');
    const std::string string255 = "'" + std::string(255, 'x') + "'";

    RecordingParser accepts;
    EXPECT_TRUE(accepts.parse(("{" + name99 + ":'" + std::string(254, 'x') + "'}").c_str()));
    RecordingParser quotedName;
    EXPECT_TRUE(quotedName.parse(("{'" + name99 + "':1}").c_str()));

    for (const std::string& text : {"{" + name100 + ":1}", "{'" + name100 + "':1}",
                                    "{a:" + word254 + "7}", "{a:" + string255 + "}"}) {
        RecordingParser parser;
        EXPECT_FALSE(parser.parse(text.c_str()));
        EXPECT_STREQ(parser.message(), "Buffer overflow.");
    }
}

TEST(JSONParser, RefusingCallbackStopsAtOnceWithoutMessage)
{
    RecordingParser parser;
    parser.refuseName = "b";
    EXPECT_FALSE(parser.parse("{a:1,b:2,c:3}"));
    EXPECT_STREQ(parser.message(), "");
    // The refused b is logged, but c is never reached.
    EXPECT_EQ(parser.log, "a=i:1;b=i:2;");

    RecordingParser arrays;
    arrays.refuseName = "list";
    EXPECT_FALSE(arrays.parse("{list:[1,2]}"));
    // Neither the elements nor the closing callback follow a refused opening.
    EXPECT_EQ(arrays.log, "[list;");
}

TEST(JSONParser, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    // These arrays are never closed, so what matters here is that parse returns at all.
    const std::string deep = "{a:" + std::string(100000, '[');
    RecordingParser parser;
    EXPECT_FALSE(parser.parse(deep.c_str()));

    // The limit counts the root: the root and MaxDepth - 1 arrays inside it are the most.
    const std::pair<std::size_t, bool> depths[] = {
        {JSONParser::MaxDepth - 1, true}, {JSONParser::MaxDepth, true}, {JSONParser::MaxDepth + 1, false}};
    for (const auto& [open, parses] : depths) {
        const std::size_t arrays = open - 1;
        // Brackets are balanced, so only the depth can decide the result.
        const std::string text = "{a:" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
        RecordingParser nested;
        EXPECT_EQ(nested.parse(text.c_str()), parses) << open << " containers open at once";
    }
}

TEST(JSONValue, ConvertsByType)
{
    JSONValue integer;
    integer.type = JSONType::Integer;
    integer.integer = 7;
    JSONValue real;
    real.type = JSONType::Real;
    real.real = -2.75f;
    JSONValue boolean;
    boolean.type = JSONType::Boolean;
    boolean.boolean = true;
    JSONValue text;
    text.type = JSONType::String;
    text.text = "12";

    // Only numbers convert to float: true and the text "12" both give 0. As an integer, true gives
    // 1, text still gives 0, and -2.75 is cut towards zero to -2 rather than rounded to -3.
    EXPECT_EQ(integer.asFloat(), 7.0f);
    EXPECT_EQ(real.asFloat(), -2.75f);
    EXPECT_EQ(boolean.asFloat(), 0.0f);
    EXPECT_EQ(text.asFloat(), 0.0f);
    EXPECT_EQ(integer.asInteger(), 7);
    EXPECT_EQ(real.asInteger(), -2);
    EXPECT_EQ(boolean.asInteger(), 1);
    EXPECT_EQ(text.asInteger(), 0);
}

} // namespace
} // namespace verda
