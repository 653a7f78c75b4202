/*
 * Reads the text by recursive descent over one shared cursor, point. parse opens the root,
 * parseMembers loops over its name and value pairs, and parseValue chooses by the first character
 * a string, container or word reader, the container readers leading back into it. Scalars and
 * container boundaries go to the callbacks as they are met. A false result passes straight up
 * through the callers, with failure set by the step that stopped. A nested container pushes its
 * entry on stack before its begin callback and pops it before its end callback.
 */
#include "data/JSONParser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace verda {

namespace {

const char* const MissingBrace = "Missing '{'.";
const char* const NameNotAlpha = "The name must be begin with an alpha.";
const char* const BufferOverflow = "Buffer overflow.";
const char* const MissingColon = "Missing ':'.";
const char* const NoMessage = "";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The minus sign and dot let a number such as -0.5 be read as one word; a plus sign ends a word.
bool isWordCharacter(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// Optional sign and leading digits, else 0; saturates at the 32-bit limits.
int32_t wordToInteger(const char* word)
{
    errno = 0;
    const long long n = std::strtoll(word, nullptr, 10);
    // strtoll saturates at the limits of long long, so a number too long even for that still lands
    // outside the 32-bit range and is clamped here.
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

bool contains(const char* word, char c)
{
    for (; *word; ++word)
        if (*word == c)
            return true;
    return false;
}

} // namespace

float JSONValue::asFloat() const
{
    switch (type) {
    case JSONType::Integer:
        return static_cast<float>(integer);
    case JSONType::Real:
        return real;
    default:
        return 0.0f;
    }
}

int32_t JSONValue::asInteger() const
{
    switch (type) {
    case JSONType::Integer:
        return integer;
    case JSONType::Real:
        // INT32_MAX becomes 2147483648 as a float, so the strict comparison keeps out a value the
        // cast could not hold. Written negated, the test also catches NaN, which ends as 0.
        if (!(real > static_cast<float>(INT32_MIN) && real < static_cast<float>(INT32_MAX)))
            return real > 0.0f ? INT32_MAX : (real < 0.0f ? INT32_MIN : 0);
        return static_cast<int32_t>(real);
    case JSONType::Boolean:
        return boolean ? 1 : 0;
    default:
        return 0;
    }
}

bool JSONParser::parse(const char* text)
{
    point = text;
    failure = NoMessage;
    skipBlanks();
    if (*point != '{')
        return fail(MissingBrace);
    ++point;
    // The root gets an entry, which counts toward MaxDepth, but no objectBegin or objectEnd call.
    stack.push_back({std::string(), RootKind});
    return parseMembers();
}

bool JSONParser::fail(const char* why)
{
    failure = why;
    return false;
}

void JSONParser::skipBlanks()
{
    while (isBlank(*point))
        ++point;
}

// Members of the object whose '{' was just read, up to and including its '}'.
bool JSONParser::parseMembers()
{
    for (;;) {
        skipBlanks();
        if (!parseName())
            return false;
        // Copied because the members of a nested object overwrite nameBuffer while this name is
        // still in use.
        const std::string name = nameBuffer;
        skipBlanks();
        if (*point != ':')
            return *point ? fail(MissingColon) : fail(NoMessage);
        ++point;
        if (!parseValue(name))
            return false;
        skipBlanks();
        if (*point == ',') {
            ++point;
            continue;
        }
        if (*point == '}') {
            ++point;
            return true;
        }
        return fail(NoMessage);
    }
}

bool JSONParser::parseName()
{
    char quote = 0;
    if (isQuote(*point))
        quote = *point++;
    if (*point == '\0')
        return fail(NoMessage);
    if (!isLetter(*point))
        return fail(NameNotAlpha);
    int length = 0;
    if (quote) {
        // Inside quotes only the first character has to be a letter; the rest may be anything,
        // blanks included.
        while (*point != quote) {
            if (*point == '\0')
                return fail(NoMessage);
            // Tested before storing, so length never passes MaxNameLength and the closing zero
            // still fits.
            if (length == MaxNameLength)
                return fail(BufferOverflow);
            nameBuffer[length++] = *point++;
        }
        ++point;
    } else {
        while (isWordCharacter(*point)) {
            if (length == MaxNameLength)
                return fail(BufferOverflow);
            nameBuffer[length++] = *point++;
        }
    }
    nameBuffer[length] = '\0';
    return true;
}

bool JSONParser::parseValue(const std::string& name)
{
    skipBlanks();
    const char c = *point;
    if (isQuote(c))
        return parseString(c, name);
    if (c == '{' || c == '[') {
        if (stack.size() >= MaxDepth)
            return fail(NoMessage);
        ++point;
        return c == '{' ? parseObject(name) : parseArray(name);
    }
    return parseWord(name);
}

bool JSONParser::parseString(char quote, const std::string& name)
{
    ++point;
    int length = 0;
    // There are no escapes: a backslash is an ordinary character, and only the kind of quote that
    // opened the string ends it, so the other kind can stand inside.
    while (*point != quote) {
        if (*point == '\0')
            return fail(NoMessage);
        if (length == MaxValueLength)
            return fail(BufferOverflow);
        valueBuffer[length++] = *point++;
    }
    ++point;
    valueBuffer[length] = '\0';
    JSONValue scalar;
    scalar.type = JSONType::String;
    scalar.text = valueBuffer;
    return value(name, scalar) || fail(NoMessage);
}

bool JSONParser::parseObject(const std::string& name)
{
    stack.push_back({name, ObjectKind});
    if (!objectBegin(name))
        return fail(NoMessage);
    if (!parseMembers())
        return false;
    // The copy outlives pop_back, which destroys the entry that objectEnd is about to receive.
    const Entry closing = stack.back();
    stack.pop_back();
    return objectEnd(closing) || fail(NoMessage);
}

bool JSONParser::parseArray(const std::string& name)
{
    stack.push_back({name, ArrayKind});
    if (!arrayBegin(name))
        return fail(NoMessage);
    if (*point == ']') {
        ++point;
    } else {
        // Elements are reported with an empty name, which no member can have, since a member's
        // name starts with a letter.
        if (!parseValue(std::string()))
            return false;
        for (;;) {
            skipBlanks();
            if (*point == ',') {
                ++point;
                if (!parseValue(std::string()))
                    return false;
            } else if (*point == ']') {
                ++point;
                break;
            } else {
                return fail(NoMessage);
            }
        }
    }
    const Entry closing = stack.back();
    stack.pop_back();
    return arrayEnd(closing) || fail(NoMessage);
}

bool JSONParser::parseWord(const std::string& name)
{
    int length = 0;
    while (isWordCharacter(*point)) {
        if (length == MaxValueLength)
            return fail(BufferOverflow);
        valueBuffer[length++] = *point++;
    }
    valueBuffer[length] = '\0';

    JSONValue scalar;
    if (std::string_view(valueBuffer) == "true" || std::string_view(valueBuffer) == "false") {
        scalar.type = JSONType::Boolean;
        scalar.boolean = valueBuffer[0] == 't';
    } else if (contains(valueBuffer, '.')) {
        // The dot alone decides the type: 2.0 is a Real and 2 an Integer. A word such as abc
        // arrives as Integer 0.
        scalar.type = JSONType::Real;
        scalar.real = static_cast<float>(std::strtod(valueBuffer, nullptr));
    } else {
        scalar.type = JSONType::Integer;
        scalar.integer = wordToInteger(valueBuffer);
    }
    return value(name, scalar) || fail(NoMessage);
}

} // namespace verda
