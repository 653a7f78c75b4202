#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace verda {

// The kind of a scalar handed to JSONParser::value.
enum class JSONType : int {
    String = 0,
    Integer = 1,
    Real = 2,
    Boolean = 3,
};

// One scalar of a document, tagged with its type. The text of a string is valid only during
// the callback that receives it.
struct JSONValue {
    JSONType type = JSONType::Integer;
    const char* text = nullptr;
    int32_t integer = 0;
    float real = 0.0f;
    bool boolean = false;

    // The value as a float: integers converted, reals as they are, anything else 0.
    float asFloat() const;
    // The value as an integer: reals truncated toward zero, booleans 1 or 0, strings 0.
    int32_t asInteger() const;
};

// Reader of the game's brace-and-colon text format (levels and settings):
//
//   { name: value, name: [value, value], name: { ... } }
//
// Values are quoted strings, bare words (true, false, numbers) or nested objects and arrays.
// The parser builds nothing: it reports what it reads through five callbacks, in document
// order, and any callback can stop the parse by answering false.
class JSONParser {
public:
    // One open container.
    struct Entry {
        std::string name;
        int kind = 0; // 0 the root object, 1 an object, 2 an array
    };
    static constexpr int RootKind = 0;
    static constexpr int ObjectKind = 1;
    static constexpr int ArrayKind = 2;

    // Longest member name and longest word or string, in characters.
    static constexpr int MaxNameLength = 99;
    static constexpr int MaxValueLength = 254;
    // The most containers open at once, the root object included: deeper nesting is refused
    // instead of exhausting the stack.
    static constexpr std::size_t MaxDepth = 256;

    JSONParser() = default;
    virtual ~JSONParser() = default;
    JSONParser(const JSONParser&) = delete;
    JSONParser& operator=(const JSONParser&) = delete;

    // Reads one zero-terminated document. True when the whole root object was read and every
    // callback agreed; otherwise message() tells why (empty when a callback refused or the
    // text ended early). The text is never changed and never read past its zero byte.
    bool parse(const char* text);
    const char* message() const { return failure; }
    // Where the reading stopped: after a successful parse, just past the root's '}' (what
    // follows is not read).
    const char* stoppedAt() const { return point; }

protected:
    virtual bool objectBegin(const std::string& /*name*/) { return true; }
    virtual bool objectEnd(const Entry& /*closing*/) { return true; }
    virtual bool arrayBegin(const std::string& /*name*/) { return true; }
    virtual bool arrayEnd(const Entry& /*closing*/) { return true; }
    virtual bool value(const std::string& /*name*/, const JSONValue& /*value*/) { return true; }

private:
    bool parseMembers();
    bool parseName();
    bool parseValue(const std::string& name);
    bool parseString(char quote, const std::string& name);
    bool parseObject(const std::string& name);
    bool parseArray(const std::string& name);
    bool parseWord(const std::string& name);
    void skipBlanks();
    bool fail(const char* why);

    std::vector<Entry> stack;
    const char* point = nullptr;
    char nameBuffer[MaxNameLength + 1] = {};
    char valueBuffer[MaxValueLength + 1] = {};
    const char* failure = "";
};

} // namespace verda
